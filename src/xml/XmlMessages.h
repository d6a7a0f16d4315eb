#pragma once
// Parse messages: formatting and delivery to the document's listener. Texts are only built
// when a listener is attached.
#include <cstdarg>
#include <string>

#include "xml/XmlDocument.h"

namespace pentra {

// printf-style formatting into a std::string.
std::string FormatXmlMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

class TXmlMessenger {
public:
  TXmlMessenger(const TXmlDocument& sender, const TXmlDocument::TDebugMessageHandler& handler)
      : sender_(sender), handler_(handler) {}
  bool Enabled() const { return bool(handler_); }
  void Send(TXmlMessageLevel level, const std::string& text) const {
    if (handler_) handler_(sender_, level, text);
  }

private:
  const TXmlDocument& sender_;
  const TXmlDocument::TDebugMessageHandler& handler_;
};

}  // namespace pentra
