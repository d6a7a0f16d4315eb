#pragma once
// Runs a session and reports through an outputer. The calling order of a run: SetSession,
// SetOutputer, Execute; Stop may come during Execute.
namespace pentra {

class TTaskSession;
class TOutputer;

class TSessionExecutor {
public:
  virtual ~TSessionExecutor() = default;

  // Neither is owned.
  virtual void SetSession(TTaskSession& session) = 0;
  virtual void SetOutputer(TOutputer* outputer) { outputer_ = outputer; }
  // False when an error outside the items ended the run.
  virtual bool Execute() = 0;
  virtual void Stop() = 0;

protected:
  TOutputer* Outputer() const { return outputer_; }

private:
  TOutputer* outputer_ = nullptr;
};

}  // namespace pentra
