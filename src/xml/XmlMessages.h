#pragma once
// Parse messages: formatting, the document's record of its problems, and delivery to the
// document's listener. A text is only built when someone keeps it: the listener, or the
// record while it holds fewer than its first few problems (later ones are only counted).
#include <cstdarg>
#include <string>

#include "xml/XmlDocument.h"

namespace pentra {

// printf-style formatting into a std::string.
std::string FormatXmlMessage(const char* format, ...) __attribute__((format(printf, 1, 2)));

class TXmlMessenger {
public:
  TXmlMessenger(const TXmlDocument& sender, const TXmlDocument::TDebugMessageHandler& handler,
                TXmlProblems& problems)
      : sender_(sender), handler_(handler), problems_(problems) {}
  // True when a message of this level is to be built and sent; a problem that is not is
  // counted here.
  bool Take(TXmlMessageLevel level) const {
    if (handler_) return true;
    if (level < TXmlMessageLevel::Warn) return false;
    if (problems_.first.size() < TXmlProblems::kKept) return true;
    if (level == TXmlMessageLevel::Fail && problems_.failure.empty()) return true;
    ++problems_.count;
    return false;
  }
  void Send(TXmlMessageLevel level, const std::string& text) const {
    if (level >= TXmlMessageLevel::Warn) {
      ++problems_.count;
      if (problems_.first.size() < TXmlProblems::kKept) problems_.first.push_back({level, text});
      if (level == TXmlMessageLevel::Fail && problems_.failure.empty()) problems_.failure = text;
    }
    if (handler_) handler_(sender_, level, text);
  }

private:
  const TXmlDocument& sender_;
  const TXmlDocument::TDebugMessageHandler& handler_;
  TXmlProblems& problems_;
};

}  // namespace pentra
