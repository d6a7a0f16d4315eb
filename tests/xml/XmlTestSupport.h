#pragma once
// Helpers shared by the XML reader tests.
#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlDocument.h"

namespace pentra::xmltest {

inline std::string Fixture(std::string_view name) { return std::string(PENTRA_FIXTURES) + "/" + std::string(name); }

// Loads a fixture and collects its messages.
struct TLoaded {
  TXmlDocument document;
  std::vector<TXmlMessage> messages;

  explicit TLoaded(std::string_view fixture) {
    document.SetOnDebugMessage([this](const TXmlDocument&, TXmlMessageLevel level, const std::string& text) {
      messages.push_back({level, text});
    });
    document.LoadFromFile(Fixture(fixture));
  }
  bool HasMessage(TXmlMessageLevel level, std::string_view text) const {
    for (const TXmlMessage& m : messages)
      if (m.level == level && m.text.find(text) != std::string::npos) return true;
    return false;
  }
};

// The node at a path of element names from the root ("r/v"), optionally ending in an
// attribute ("r/v@a"). Names compare exactly; the first match is taken.
inline TXmlNode At(const TXmlDocument& document, std::string_view path) {
  std::string_view attribute;
  if (size_t at = path.find('@'); at != std::string_view::npos) {
    attribute = path.substr(at + 1);
    path = path.substr(0, at);
  }
  TXmlElement e = document.Root();
  size_t slash = path.find('/');
  if (!e || e.Name() != path.substr(0, slash)) return {};
  while (slash != std::string_view::npos) {
    path = path.substr(slash + 1);
    slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    TXmlElement child = e.FirstChildElement();
    while (child && child.Name() != name) child = child.NextSiblingElement();
    if (!child) return {};
    e = child;
  }
  if (attribute.empty()) return e;
  for (TXmlAttribute a = e.FirstAttribute(); a; a = a.NextAttribute())
    if (a.Name() == attribute) return a;
  return {};
}

}  // namespace pentra::xmltest
