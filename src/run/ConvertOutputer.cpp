/*
 * Binds a row loop's status events to this outputer's virtual handlers through lambdas that hold
 * this outputer; with no status set, Attach does nothing.
 */
#include "run/ConvertOutputer.h"

namespace pentra {

void TConvertOutputer::Attach() {
  if (!status_) return;
  status_->OnError = [this](TConvertStatus& status) { OnError(status); };
  status_->OnStop = [this](TConvertStatus& status) { OnStop(status); };
  status_->OnBegin = [this](TConvertStatus& status) { OnBegin(status); };
  status_->OnEnd = [this](TConvertStatus& status) { OnEnd(status); };
  status_->OnProgress = [this](TConvertStatus& status) { OnProgress(status); };
}

}  // namespace pentra
