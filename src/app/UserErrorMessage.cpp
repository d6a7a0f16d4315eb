#include "app/UserErrorMessage.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "app/Log.h"
#include "app/TextUtils.h"

namespace pentra {

namespace {

bool IsPlaceChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// The length of a place in the program at the start of text: a dotted name that begins
// with a capital letter, with an optional argument list, as "TConvertItem.Prepare" or
// "ConvertSession.ConfigOne(1)"; 0 when text does not begin with one.
size_t PlaceLength(std::string_view text) {
  if (text.empty() || !std::isupper(static_cast<unsigned char>(text[0]))) return 0;
  size_t end = 0;
  while (end < text.size() && IsPlaceChar(text[end])) ++end;
  if (text.substr(0, end).find('.') == std::string_view::npos) return 0;
  if (end < text.size() && text[end] == '(') {
    const size_t close = text.find(')', end);
    if (close == std::string_view::npos || text.substr(end, close - end).find(' ') != std::string_view::npos) return 0;
    end = close + 1;
  }
  return end;
}

// A class's own name: "T" and a capital letter.
bool IsClassPlace(std::string_view place) {
  return place.size() > 2 && place[0] == 'T' && std::isupper(static_cast<unsigned char>(place[1]));
}

// text without one leading "In <place>, ", "Class: <place>, " or "<TClass.Method>" with the
// ": ", ", " or blank after it; text itself when it has none.
std::string_view WithoutOnePlace(std::string_view text) {
  for (const std::string_view lead : {"In ", "Class: "}) {
    if (!text.starts_with(lead)) continue;
    const std::string_view rest = text.substr(lead.size());
    const size_t place = PlaceLength(rest);
    if (place > 0 && rest.substr(place).starts_with(", ")) return rest.substr(place + 2);
  }
  const size_t place = PlaceLength(text);
  if (place == 0 || !IsClassPlace(text.substr(0, place))) return text;
  for (const std::string_view separator : {": ", ", ", " "})
    if (text.substr(place).starts_with(separator)) return text.substr(place + separator.size());
  return text;
}

std::string_view WithoutPlaces(std::string_view text) {
  for (std::string_view shorter = WithoutOnePlace(text); shorter != text; shorter = WithoutOnePlace(text))
    text = shorter;
  return text;
}

// A line of the error log without the time and level tag it was logged with ("<time>\t[error]\t");
// the further lines of a message that spans lines have neither.
std::string_view WithoutTimeAndLevel(std::string_view line) {
  const size_t tab = line.find('\t');
  if (tab == std::string_view::npos) return line;
  const std::string_view tagged = line.substr(tab + 1);
  for (const TLogLevel level : {TLogLevel::Error, TLogLevel::Fatal})
    if (tagged.starts_with(LogLevelTag(level))) return tagged.substr(LogLevelTag(level).size());
  return line;
}

// The lines that only show the program's own workings: a row's values dumped for debugging
// and the statement the program wrote for a row (as its statement builder writes them).
bool IsWorkingsLine(std::string_view line) {
  for (const std::string_view lead : {"All Date: ", "insert into ", "update ", "values (", "where "})
    if (line.starts_with(lead)) return true;
  return false;
}

}  // namespace

std::string UserErrorMessage(std::string_view errorLogText, std::string_view caption) {
  std::vector<std::string> lines;
  for (const std::string& raw : Split(errorLogText, '\n')) {
    const std::string line = Trim(WithoutPlaces(WithoutTimeAndLevel(raw)));
    if (line.empty() || IsWorkingsLine(line)) continue;
    if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
  }
  return lines.empty() ? std::string(caption) : Join(lines, "\n");
}

}  // namespace pentra
