#pragma once
// An outputer that listens to the counters and events of one row loop.
#include "engine/ConvertStatus.h"
#include "run/Outputer.h"

namespace pentra {

class TConvertOutputer : public TOutputer {
public:
  // The status of the row loop to listen to (not owned).
  void SetStatus(TConvertStatus* status) { status_ = status; }
  TConvertStatus* Status() const { return status_; }

  // Binds the status's five events to OnError, OnStop, OnBegin, OnEnd and OnProgress.
  void Attach() override;

protected:
  virtual void OnError(TConvertStatus& status) {}
  virtual void OnStop(TConvertStatus& status) {}
  virtual void OnBegin(TConvertStatus& status) {}
  virtual void OnEnd(TConvertStatus& status) {}
  virtual void OnProgress(TConvertStatus& status) {}

private:
  TConvertStatus* status_ = nullptr;
};

}  // namespace pentra
