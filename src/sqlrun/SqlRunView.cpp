#include "sqlrun/SqlRunView.h"

#include "sqlrun/SqlExecution.h"
#include "sqlrun/SqlRunTexts.h"

namespace pentra {

TSqlRunView RunView(const TSqlRunResult& result) {
  TSqlRunView view;
  const std::string transaction = ScriptTransactionText(result.transaction);
  if (result.hasResult && !result.failed) {
    view.showGrid = true;
    // The count follows when the records are counted; until then the time alone.
    view.status = ResultStatusText(nullptr, result.milliseconds);
    view.warning = transaction;
    return view;
  }
  if (result.failed) view.memo = {{result.error, true}, {"", true}};
  if (!transaction.empty()) view.memo.insert(view.memo.end(), {{transaction, true}, {"", true}});
  // A query reports the rows it fetched, as it changes none.
  view.memo.push_back({result.query ? FetchedText(static_cast<int64_t>(result.firstRows.Rows()), result.stopped)
                                        : AffectedText(result.affected)});
  view.memo.push_back({SecondsLine(result.milliseconds)});
  return view;
}

}  // namespace pentra
