#include "sqlrun/SqlRunView.h"

#include "sqlrun/SqlExecution.h"
#include "sqlrun/SqlRunTexts.h"

namespace pentra {

TSqlRunView RunView(const TSqlRunResult& result) {
  TSqlRunView view;
  if (result.hasResult && !result.failed) {
    view.showGrid = true;
    // The count follows when the records are counted; until then the time alone.
    view.status = ResultStatusText(nullptr, result.milliseconds);
    return view;
  }
  if (result.failed) view.memo = {{result.error, true}, {"", true}};
  view.memo.push_back({AffectedText(result.affected)});
  view.memo.push_back({SecondsLine(result.milliseconds)});
  return view;
}

}  // namespace pentra
