#pragma once
// What the options models of a session take from the program they run in, handed to each
// model when the session object factory makes it.
#include "net/WebRequest.h"

namespace pentra {

class TDBObjectFactory;

struct TSessionContext {
  // The logged-on destination database; absent in a program without one.
  TDBObjectFactory* destDBFactory = nullptr;
  // A run with a window downloads a URL source on load only when its local file is
  // missing; an unattended run always downloads first.
  bool windowed = false;
  // Loading only reads the session file: no download (used to compare with the saved file).
  bool readOnly = false;
  // The time limits of a download.
  TWebLimits webLimits;
};

}  // namespace pentra
