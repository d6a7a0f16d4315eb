/*
 * Registers the classes created by name in the values, database and session modules, in that
 * order.
 */
#include "program/CoreClasses.h"

#include "db/DBObjectFactory.h"
#include "session/SessionObjectFactory.h"
#include "values/ValuesClasses.h"

namespace pentra {

void RegisterCoreClasses() {
  RegisterValuesClasses();
  RegisterDBClasses();
  RegisterSessionClasses();
}

}  // namespace pentra
