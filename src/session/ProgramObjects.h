#pragma once
// The long-lived objects of the import program, which the application object owns: the
// session object factory, the destination's database objects, the batch-file creator and
// the session manager. InstallProgramHooks plugs their making and freeing, and the
// command-line run, into the application object; the program entries call it first.
#include <memory>

#include "db/DBObjectFactory.h"
#include "session/BatchFileCreator.h"
#include "session/SessionManager.h"
#include "session/SessionObjectFactory.h"

namespace pentra {

struct TProgramObjects {
  std::unique_ptr<TConvertSessionObjectFactory> sessionObjectFactory;
  std::unique_ptr<TDBObjectFactory> destDBFactory;  // absent when the program has no destination kind
  std::unique_ptr<TLogonBatchFileCreator> batchFileCreator;
  std::unique_ptr<TSessionManager> sessionManager;
};

// The process's objects; empty before the application object makes them.
TProgramObjects& ProgramObjects();

void InstallProgramHooks();

}  // namespace pentra
