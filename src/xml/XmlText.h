#pragma once
// The reader's text rules: trimming, the five predefined entities, character references and
// line ends. Stored texts are slices of the document as read; these functions turn a slice
// into the value handed out, writing into scratch only when the slice needs rewriting.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace pentra {

// What a value makes of a character reference (&#233; or &#xE9;): the character it stands
// for, or the reference as written.
enum class TXmlCharRefs : uint8_t { Decode, Keep };

// Removes every byte below 33 (control characters and the space) from both ends.
std::string_view TrimXmlBlanks(std::string_view text);

// Read-time line ends: every CR LF pair becomes LF.
std::string_view NormalizeLineEnds(std::string_view raw, std::string& scratch);

// A name as written in a tag: trimmed, CR LF read as LF.
std::string_view XmlName(std::string_view raw, std::string& scratch);

// An attribute value: line ends as read, the five entities and (unless kept) character
// references decoded, not trimmed.
std::string_view AttributeValue(std::string_view raw, TXmlCharRefs refs, std::string& scratch);

// An element value from the one text that carries it: line ends as read, the entities and
// (unless kept) character references decoded where it is character data, not in CDATA; the
// result trimmed.
std::string_view ElementValue(std::string_view raw, bool characterData, TXmlCharRefs refs, std::string& scratch);
// An element value of several texts: each appended to out as ElementValue reads it, then
// the whole trimmed once all are in.
void AppendElementText(std::string_view raw, bool characterData, TXmlCharRefs refs, std::string& out);
void TrimXmlBlanks(std::string& text);

// The character a reference stands for: the code point of &#NNN; or &#xHHH;, and the
// reference's length up to and with the ";". The code point is U+FFFD when the number
// names no character (NUL, a surrogate, beyond U+10FFFF).
struct TXmlCharRef {
  char32_t codePoint = 0;
  size_t length = 0;   // 0: no reference stands there
  bool valid = false;  // the number names a character
};
// The reference at the start of raw (its "&").
TXmlCharRef ReadXmlCharRef(std::string_view raw);

// Reads a character reference one character at a time after its "&", so that a reference
// cut between two parts of a text is read whole.
class TXmlCharRefScan {
public:
  enum class TStep { Open, Done, NoRef };
  // Done: c was the ";" of a reference; NoRef: c ends what is no reference (and may begin
  // something else).
  TStep Feed(char c);
  // The reference once Done, without its length.
  TXmlCharRef Result() const;

private:
  enum class TState : uint8_t { Hash, Radix, FirstDigit, Digits };
  TState state_ = TState::Hash;
  bool hex_ = false;
  char32_t value_ = 0;
};

}  // namespace pentra
