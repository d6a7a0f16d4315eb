#include "db/UniSqlExecutor.h"

#include "app/Log.h"
#include "db/SqliteConnection.h"

namespace pentra {

bool TUniSqlExecutor::Execute(std::string_view script) {
  TLog::Global().Debug(script);
  const bool wasInTransaction = connection_.InTransaction();
  try {
    std::string_view rest = script;
    while (!rest.empty()) {
      TSqliteStatement statement = connection_.PrepareFirst(rest, rest);
      statement.Execute();
    }
  } catch (...) {
    if (!wasInTransaction && connection_.InTransaction()) connection_.ExecSql("rollback");
    throw;
  }
  return true;
}

}  // namespace pentra
