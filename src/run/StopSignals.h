#pragma once
// SIGINT and SIGTERM as a request to stop a long command-line run between two pieces of
// work: while the object lives, the first of them sets the request and makes the
// descriptor readable (for poll); a second one ends the program as it always would.
namespace pentra {

class TStopSignals {
public:
  // Raises when another object of this class lives.
  TStopSignals();
  // Puts back what the signals did before.
  ~TStopSignals();
  TStopSignals(const TStopSignals&) = delete;
  TStopSignals& operator=(const TStopSignals&) = delete;

  int Fd() const;
  bool Requested() const;
};

}  // namespace pentra
