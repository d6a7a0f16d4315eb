#pragma once
// The reader's text rules: trimming, the five predefined entities, and line ends.
// Stored texts are slices of the document as read; these functions turn a slice into the
// value handed out, writing into scratch only when the slice needs rewriting.
#include <string>
#include <string_view>

namespace pentra {

// Removes every byte below 33 (control characters and the space) from both ends.
std::string_view TrimXmlBlanks(std::string_view text);

// Read-time line ends: every CR LF pair becomes LF.
std::string_view NormalizeLineEnds(std::string_view raw, std::string& scratch);

// A name as written in a tag: trimmed, CR LF read as LF.
std::string_view XmlName(std::string_view raw, std::string& scratch);

// An attribute value: line ends as read, the five entities decoded, not trimmed.
std::string_view AttributeValue(std::string_view raw, std::string& scratch);

// An element value from the text that carries it: trimmed, entities decoded (not for
// CDATA), then every line feed written as CR LF.
std::string_view ElementValue(std::string_view raw, bool decodeEntities, std::string& scratch);

}  // namespace pentra
