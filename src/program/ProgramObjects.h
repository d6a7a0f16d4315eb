#pragma once
// The long-lived objects of the import program, which the application object owns: the
// session object factory, the destination's database objects, the batch-file creator and
// the session manager.
#include <memory>

#include "automation/BatchFileCreator.h"
#include "automation/SessionManager.h"
#include "db/DBObjectFactory.h"
#include "session/SessionObjectFactory.h"

namespace pentra {

struct TProgramObjects {
  // Made in this order and freed in the reverse one.
  std::unique_ptr<TConvertSessionObjectFactory> sessionObjectFactory;
  std::unique_ptr<TDBObjectFactory> destDBFactory;  // absent when the program has no destination kind
  std::unique_ptr<TLogonBatchFileCreator> batchFileCreator;
  std::unique_ptr<TSessionManager> sessionManager;
};

}  // namespace pentra
