/*
 * Builds the word-array node records of a store from the tokenizer's callbacks. Parse reserves
 * words, calls Reset to lay down the none word and the document record, then runs the tokenizer,
 * which calls Container, Attribute, Text, Open and Close. open_ is the stack of open containers,
 * each with the slot where its last child's next-sibling link belongs, and Link chains every new
 * record into the top one.
 */
#include "xml/XmlParser.h"

#include "app/Error.h"
#include "xml/XmlText.h"
#include "xml/XmlTokenizer.h"

namespace pentra {

using namespace xmlrec;

TXmlParser::TXmlParser(TXmlStore& store, TXmlStringTable& strings, const TXmlMessenger& messenger)
    : store_(store), strings_(strings), messenger_(messenger), textBase_(store.text.data()) {}

void TXmlParser::Parse() {
  store_.words.Reserve(store_.text.size() / 2 + 64);  // a guess: untouched words cost nothing
  Reset();
  const char* text = store_.text.data();
  TXmlTokenizer<TXmlParser>(*this, messenger_, text, text + store_.text.size()).Parse();
  store_.words.ShrinkToFit();
}

void TXmlParser::Reset() {
  TWordArena& words = store_.words;
  words.Truncate(0);
  // The none word makes the document record land at position 1, which is kDocumentRecord.
  words.Append(1);  // position 0 stands for "none"
  uint32_t document = words.Append(kContainerWords);
  words.Data()[document] = static_cast<uint32_t>(TXmlNodeKind::Unknown);
  store_.elementCount = 0;
  open_.assign(1, {document, 0});
  last_ = document;
}

// ---- records --------------------------------------------------------------------------

void TXmlParser::Container(TXmlNodeKind kind, std::string_view name) {
  uint32_t parent = open_.back().record;
  uint32_t at = store_.words.Append(kContainerWords);
  uint32_t* w = store_.words.Data();
  w[at] = static_cast<uint32_t>(kind);
  w[at + 1] = Intern(name);
  w[at + 2] = parent;
  // The new record's own next-sibling word is [3], so that slot receives the position of whichever
  // sibling comes next.
  Link(at, at + 3);
  last_ = at;
  if (kind == TXmlNodeKind::Element) ++store_.elementCount;
}

// A text node for the run [begin, end). Character data of blanks only leaves no node; any
// other run is kept whole, so that the runs of a value join with the blanks between them
// (a value is trimmed as a whole).
void TXmlParser::Text(TXmlNodeKind kind, const char* begin, const char* end) {
  if (kind == TXmlNodeKind::CharData && TrimXmlBlanks(std::string_view(begin, end - begin)).empty()) return;
  uint32_t at = store_.words.Append(kTextWords);
  uint32_t* w = store_.words.Data();
  w[at] = static_cast<uint32_t>(kind);
  w[at + 2] = Offset(begin);
  w[at + 3] = static_cast<uint32_t>(end - begin);
  Link(at, at + 1);
}

void TXmlParser::Attribute(std::string_view name, const char* begin, const char* end, char quote) {
  size_t length = static_cast<size_t>(end - begin);
  // The top bit of the length word marks a single quote, so a longer value could not be stored.
  if (length > kLengthMask) throw Error("XML attribute value too long at pos " + std::to_string(Offset(begin)));
  if (store_.AttributeCount(last_) == kMaxAttributes)
    throw Error("XML element with too many attributes at pos " + std::to_string(Offset(begin)));
  uint32_t at = store_.words.Append(kAttributeWords);
  uint32_t* w = store_.words.Data();
  w[at] = Intern(name);
  w[at + 1] = Offset(begin);
  w[at + 2] = static_cast<uint32_t>(length) | (quote == '\'' ? kSingleQuote : 0);
  // The count sits above kAttributeCountShift in the kind word. Attributes must follow their
  // container's record before any child, because readers find the first child right after the
  // attribute words.
  w[last_] += 1u << kAttributeCountShift;
}

TXmlStringId TXmlParser::Intern(std::string_view name) { return strings_.Add(XmlName(name, scratch_)); }

void TXmlParser::Link(uint32_t record, uint32_t nextSlot) {
  TOpen& parent = open_.back();
  uint32_t* w = store_.words.Data();
  if (parent.lastNextSlot)
    w[parent.lastNextSlot] = record;
  else
    w[parent.record] |= kHasChildren;
  parent.lastNextSlot = nextSlot;
}

}  // namespace pentra
