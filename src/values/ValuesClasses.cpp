/*
 * Registers the SQLite date parser with the class registry once per process, even across threads.
 */
#include "values/ValuesClasses.h"

#include <mutex>

#include "app/RttiUtil.h"
#include "values/SqliteDateFormatParser.h"

namespace pentra {

void RegisterValuesClasses() {
  static std::once_flag once;
  std::call_once(once, [] { TRttiUtil::Register<TSqliteDateFormatParser>(); });
}

}  // namespace pentra
