#pragma once
// The one libcurl set-up every request of the program uses: web addresses only (a redirect
// never reaches local files or other protocols), certificates verified, redirects
// followed, and time limits so that a server that holds the connection never holds an
// unattended run.
#include <memory>
#include <string>

typedef void CURL;

namespace pentra {

struct TWebLimits {
  long connectTimeoutSeconds = 30;
  // The transfer fails when it moves under 1 byte a second for this long.
  long lowSpeedSeconds = 60;
  long maxRedirects = 15;
  // The whole request; 0 is no limit (a large download may take long while it moves).
  long totalTimeoutSeconds = 0;
};

struct TCurlDeleter {
  void operator()(CURL* curl) const;
};
using TCurlHandle = std::unique_ptr<CURL, TCurlDeleter>;

// A new handle (libcurl is initialised once per process); empty when libcurl cannot make one.
TCurlHandle NewCurlHandle();

// Resets the handle to a GET of the address with the program's settings.
void ConfigureWebRequest(CURL* curl, const std::string& url, const std::string& userAgent, const TWebLimits& limits);

}  // namespace pentra
