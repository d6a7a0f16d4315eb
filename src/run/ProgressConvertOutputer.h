#pragma once
// The outputer of a windowed run: the row loop's progress on a bar with its percentage,
// information and status lines, and the run's messages in the window's text pane (and in
// the run's log file when one is set).
#include <string_view>

#include "run/ConvertOutputer.h"
#include "run/GUIProgressMonitor.h"

namespace pentra {

// The window's text pane of run messages.
class TMessagePane {
public:
  virtual ~TMessagePane() = default;
  virtual void Clear() = 0;
  virtual void AddLine(std::string_view line) = 0;
};

class TProgressConvertOutputer : public TConvertOutputer {
public:
  // Neither the view nor the pane is owned.
  TProgressConvertOutputer(TProgressView& progressView, TMessagePane& pane, TGUIProgressMonitor::TClock clock = {});

  TGUIProgressMonitor& Monitor() { return monitor_; }

  // Empties the pane and the progress display.
  void Clear() override;
  // A line in the pane, then in the log file.
  void Output(std::string_view text) override;

protected:
  void OnError(TConvertStatus& status) override;
  // The display starts over for the source's total rows.
  void OnBegin(TConvertStatus& status) override;
  void OnEnd(TConvertStatus& status) override;
  // A total not known at the start (-1) is shown once it comes.
  void OnProgress(TConvertStatus& status) override;

private:
  // The bar's total and the update interval it sets.
  void ShowTotal(int total);

  TGUIProgressMonitor monitor_;
  TMessagePane& pane_;
  int shownTotal_ = -1;
};

}  // namespace pentra
