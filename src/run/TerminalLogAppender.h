#pragma once
// Shows the messages of a logger on the terminal's progress display, one line each.
#include "app/Log.h"
#include "run/TerminalProgress.h"

namespace pentra {

class TTerminalLogAppender : public TLogAppender {
public:
  explicit TTerminalLogAppender(TTerminalProgress& terminal) : terminal_(terminal) {}
  void Append(const std::string& text) override { terminal_.Line(text); }

private:
  TTerminalProgress& terminal_;
};

}  // namespace pentra
