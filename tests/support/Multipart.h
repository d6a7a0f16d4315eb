#pragma once
// Splits a posted multipart/form-data request into its parts, for tests that check what a
// form sent.
#include <string>
#include <vector>

namespace pentra::test {

struct TFormPart {
  std::string headers;  // the part's header lines
  std::string name;     // from its Content-Disposition
  std::string body;
};

inline std::vector<TFormPart> FormParts(const std::string& request) {
  std::vector<TFormPart> parts;
  const size_t at = request.find("boundary=");
  if (at == std::string::npos) return parts;
  const std::string boundary = "--" + request.substr(at + 9, request.find("\r\n", at) - at - 9);
  size_t start = request.find(boundary, request.find("\r\n\r\n"));
  while (start != std::string::npos) {
    start += boundary.size();
    if (request.compare(start, 2, "--") == 0) break;
    const size_t next = request.find(boundary, start);
    if (next == std::string::npos) break;
    const std::string raw = request.substr(start + 2, next - start - 4);  // without CR LF around it
    const size_t split = raw.find("\r\n\r\n");
    TFormPart part{raw.substr(0, split), "", raw.substr(split + 4)};
    const size_t name = part.headers.find("name=\"") + 6;
    part.name = part.headers.substr(name, part.headers.find('"', name) - name);
    parts.push_back(part);
    start = next;
  }
  return parts;
}

inline const TFormPart* FindPart(const std::vector<TFormPart>& parts, const std::string& name) {
  for (const TFormPart& part : parts)
    if (part.name == name) return &part;
  return nullptr;
}

}  // namespace pentra::test
