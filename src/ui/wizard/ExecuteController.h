#pragma once
// The run of the wizard's session from its run page: the run works on a worker thread with
// its own connection (TSessionRunner), and its output and progress reach the page's
// controls on the window's thread. A stopped run ends with "Stopped" as its last line.
#include <memory>

#include "wizard/PartControllers.h"

class QLabel;
class QProgressBar;

namespace pentra {

class TConvertExecuteUIPackage;
class TSessionRunner;
struct TProgressState;
struct TRunDisplayChanges;

class TConvertSessionExecuteController : public TSessionExecuteController {
public:
  TConvertSessionExecuteController();
  ~TConvertSessionExecuteController() override;

  void InitUI() override;
  void Run(TFinished finished) override;
  void Stop() override;
  bool Running() const override;

protected:
  virtual void ShowChanges(const TRunDisplayChanges& changes);
  static void ShowProgress(const TProgressState& state, QProgressBar* bar, QLabel* message, QLabel* notify, QLabel* percent);

private:
  // Takes the run's changes on the window's thread; ends the run when the worker has.
  void Update();
  TConvertExecuteUIPackage& Controls();

  std::unique_ptr<TSessionRunner> runner_;
  TFinished finished_;
};

// The run of an N To 1 session also shows the progress over its files.
class TNItemConvertSessionExecuteController : public TConvertSessionExecuteController {
protected:
  void ShowChanges(const TRunDisplayChanges& changes) override;
};

}  // namespace pentra
