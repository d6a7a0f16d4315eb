#include "xml/XmlParser.h"

#include <array>
#include <cstring>

#include "app/Error.h"
#include "xml/CodePages.h"
#include "xml/XmlText.h"

namespace pentra {

using namespace xmlrec;

namespace {

// Byte classes of the scan loops.
enum : uint8_t { kBlank = 1, kTagBlank = 2, kNameEnd = 4 };

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 33; ++c) table[c] |= kBlank;
  for (unsigned char c : {'\t', '\n', '\r', ' '}) table[c] |= kTagBlank | kNameEnd;
  for (unsigned char c : {'/', '>', '['}) table[c] |= kNameEnd;
  return table;
}
constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

inline bool Is(char c, uint8_t cls) { return kClasses[static_cast<unsigned char>(c)] & cls; }

const char* Find(const char* from, const char* end, char c) {
  const void* hit = std::memchr(from, c, end - from);
  return hit ? static_cast<const char*>(hit) : end;
}

const char* Find(const char* from, const char* end, std::string_view what) {
  std::string_view rest(from, end - from);
  size_t at = rest.find(what);
  return at == std::string_view::npos ? end : from + at;
}

}  // namespace

TXmlParser::TXmlParser(TXmlStore& store, TXmlStringTable& strings, const TXmlMessenger& messenger)
    : store_(store),
      strings_(strings),
      messenger_(messenger),
      begin_(store.text.data()),
      p_(begin_),
      end_(begin_ + store.text.size()) {}

void TXmlParser::Parse() {
  TWordArena& words = store_.words;
  words.Reserve(store_.text.size() / 2 + 64);  // a guess: untouched words cost nothing
  words.Append(1);                             // position 0 stands for "none"
  uint32_t document = words.Append(kContainerWords);
  words.Data()[document] = static_cast<uint32_t>(TXmlNodeKind::Unknown);
  open_.push_back({document, 0});
  for (;;) {
    bool more = open_.size() == 1 ? TopLevelStep() : ContentStep();
    if (!more) break;
  }
  words.ShrinkToFit();
}

// ---- levels ---------------------------------------------------------------------------

bool TXmlParser::TopLevelStep() {
  const char* lt = Find(p_, end_, '<');
  NewText(TXmlNodeKind::CharData, p_, lt);
  p_ = lt;
  if (AtEnd()) return false;
  TTag tag = Classify();
  switch (tag) {
    case TTag::Element:
      if (ParseStartTag() == TTagEnd::Ended) return false;
      return true;
    case TTag::Comment: ParseDelimited(TXmlNodeKind::Comment, 4, "-->"); return true;
    case TTag::Instruction: ParseDelimited(TXmlNodeKind::Instruction, 2, "?>"); return true;
    case TTag::StyleSheet: ParseDelimited(TXmlNodeKind::StyleSheet, 2, "?>"); return true;
    case TTag::Declaration: ParseDeclaration(); return true;
    case TTag::DocType: ParseDocType(); return true;
    case TTag::EndTag:
      if (messenger_.Take(TXmlMessageLevel::Warn))
        Message(TXmlMessageLevel::Warn, FormatXmlMessage("unsupported tag (\"%s\") at pos %zu", "EndTag", Pos()));
      return false;
    case TTag::Illegal:
      IllegalTag(TXmlMessageLevel::Warn, std::string_view(p_ + 2 < end_ ? p_ + 2 : p_, 1));
      return false;
    default:
      IllegalTag(TXmlMessageLevel::Warn, XmlNodeKindName(KindOf(tag)));
      return false;
  }
}

bool TXmlParser::ContentStep() {
  while (p_ < end_ && Is(*p_, kBlank)) ++p_;
  if (AtEnd()) {
    Premature();
    return false;
  }
  if (*p_ != '<') {
    const char* lt = Find(p_, end_, '<');
    NewText(TXmlNodeKind::CharData, p_, lt);
    p_ = lt;
    if (AtEnd()) {
      Premature();
      return false;
    }
  }
  TTag tag = Classify();
  switch (tag) {
    case TTag::Element: return ParseStartTag() != TTagEnd::Ended;
    case TTag::EndTag: ParseEndTag(); return true;
    case TTag::Comment: ParseDelimited(TXmlNodeKind::Comment, 4, "-->"); return true;
    case TTag::Instruction: ParseDelimited(TXmlNodeKind::Instruction, 2, "?>"); return true;
    case TTag::CData: ParseDelimited(TXmlNodeKind::CData, 9, "]]>"); return true;
    case TTag::Illegal:
      IllegalTag(TXmlMessageLevel::Fail, std::string_view(p_ + 2 < end_ ? p_ + 2 : p_, 1));
      CloseAllElements("Error");
      return true;
    default:
      CloseAllElements(XmlNodeKindName(KindOf(tag)));
      return true;
  }
}

// A tag that no element may hold ends every open element; the top level takes it up.
void TXmlParser::CloseAllElements(std::string_view tagName) {
  IllegalTag(TXmlMessageLevel::Warn, tagName);
  while (open_.size() > 1) {
    if (messenger_.Take(TXmlMessageLevel::Warn)) {
      std::string name(strings_.Get(store_.words.Data()[open_.back().record + 1]));
      size_t pos = Pos();
      Message(TXmlMessageLevel::Warn,
              FormatXmlMessage("level mismatch between subnode \"%s\" and endnode \"%s\" at line %d (pos %zu)",
                               name.c_str(), "nil", LineAt(pos), pos));
    }
    open_.pop_back();
  }
}

TXmlParser::TTag TXmlParser::Classify() const {
  if (p_ + 1 >= end_) return TTag::Element;
  switch (p_[1]) {
    case '/': return TTag::EndTag;
    case '?':
      if (StartsWith("<?xml-stylesheet")) return TTag::StyleSheet;
      if (StartsWith("<?xml")) return TTag::Declaration;
      return TTag::Instruction;
    case '!':
      if (StartsWith("<!--")) return TTag::Comment;
      if (StartsWith("<![CDATA[")) return TTag::CData;
      if (StartsWith("<!ATTLIST")) return TTag::DtdAttList;
      if (StartsWith("<!DOCTYPE")) return TTag::DocType;
      if (StartsWith("<!ELEMENT")) return TTag::DtdElement;
      if (StartsWith("<!ENTITY")) return TTag::DtdEntity;
      if (StartsWith("<!NOTATION")) return TTag::DtdNotation;
      return TTag::Illegal;
    default: return TTag::Element;
  }
}

TXmlNodeKind TXmlParser::KindOf(TTag tag) {
  switch (tag) {
    case TTag::Element: return TXmlNodeKind::Element;
    case TTag::Comment: return TXmlNodeKind::Comment;
    case TTag::CData: return TXmlNodeKind::CData;
    case TTag::Declaration: return TXmlNodeKind::Declaration;
    case TTag::StyleSheet: return TXmlNodeKind::StyleSheet;
    case TTag::Instruction: return TXmlNodeKind::Instruction;
    case TTag::DocType: return TXmlNodeKind::DocType;
    case TTag::DtdElement: return TXmlNodeKind::DtdElement;
    case TTag::DtdAttList: return TXmlNodeKind::DtdAttList;
    case TTag::DtdEntity: return TXmlNodeKind::DtdEntity;
    case TTag::DtdNotation: return TXmlNodeKind::DtdNotation;
    default: return TXmlNodeKind::Unknown;
  }
}

// ---- elements -------------------------------------------------------------------------

TXmlParser::TTagEnd TXmlParser::ParseStartTag() {
  const char* name = ++p_;
  while (p_ < end_ && !Is(*p_, kNameEnd)) ++p_;
  uint32_t record = NewContainer(TXmlNodeKind::Element, Intern(name, p_));
  ++store_.elementCount;
  TTagEnd end = ParseAttributes(record, false);
  if (end == TTagEnd::Open) open_.push_back({record, 0});
  if (end == TTagEnd::Ended) Premature();
  return end;
}

// Attributes up to the end of a start tag ("/>" or ">") or of a declaration ("?>").
TXmlParser::TTagEnd TXmlParser::ParseAttributes(uint32_t record, bool declaration) {
  for (;;) {
    SkipTagBlanks();
    if (AtEnd()) return TTagEnd::Ended;
    char c = *p_;
    if (c == '>') {
      ++p_;
      return declaration ? TTagEnd::Closed : TTagEnd::Open;
    }
    if (c == '/' || (declaration && c == '?')) {
      if (p_ + 1 < end_ && p_[1] == '>') {
        p_ += 2;
        return TTagEnd::Closed;
      }
      ++p_;
      if (messenger_.Take(TXmlMessageLevel::Warn)) {
        size_t pos = Pos();
        std::string what(p_, p_ < end_ ? 1 : 0);
        Message(TXmlMessageLevel::Warn, FormatXmlMessage("illegal end tag (\"%s\") at line %d (streampos %zu)",
                                                         what.c_str(), LineAt(pos), pos));
      }
      return TTagEnd::Closed;
    }
    // an attribute name runs up to the next "=", wherever that is
    const char* eq = Find(p_, end_, '=');
    if (eq == end_) {
      p_ = end_;
      return TTagEnd::Ended;
    }
    TXmlStringId name = Intern(p_, eq);
    p_ = eq + 1;
    SkipTagBlanks();
    if (AtEnd()) return TTagEnd::Ended;
    char quote = *p_;
    if (quote != '"' && quote != '\'') {
      if (messenger_.Take(TXmlMessageLevel::Warn))
        Message(TXmlMessageLevel::Warn, FormatXmlMessage("quote char expected at pos %zu", Pos()));
      AddAttribute(record, name, p_, p_, '"');
      ++p_;  // the character is dropped
      continue;
    }
    const char* close = Find(p_ + 1, end_, quote);
    if (close == end_) {
      p_ = end_;
      return TTagEnd::Ended;
    }
    AddAttribute(record, name, p_ + 1, close, quote);
    p_ = close + 1;
  }
}

void TXmlParser::SkipTagBlanks() {
  const char* run = p_;
  while (p_ < end_ && Is(*p_, kTagBlank)) ++p_;
  if (p_ - run > 1 || (p_ - run == 1 && *run != ' ')) {
    if (messenger_.Take(TXmlMessageLevel::Hint)) {
      size_t pos = static_cast<size_t>(run - begin_);
      Message(TXmlMessageLevel::Hint,
              FormatXmlMessage("non-default chardata at line %d (pos %zu)", LineAt(pos), pos));
    }
  }
}

void TXmlParser::ParseEndTag() {
  const char* name = p_ + 2;
  const char* gt = Find(name, end_, '>');
  std::string_view written = TrimXmlBlanks(std::string_view(name, gt - name));
  uint32_t element = open_.back().record;
  std::string_view expected = strings_.Get(store_.words.Data()[element + 1]);
  if (written != expected && messenger_.Take(TXmlMessageLevel::Warn)) {
    size_t pos = Pos();
    Message(TXmlMessageLevel::Warn,
            FormatXmlMessage("begin and end tag mismatch: \"%s\" and \"%s\" at line %d (pos %zu)",
                             std::string(expected).c_str(), std::string(written).c_str(), LineAt(pos), pos));
  }
  p_ = gt < end_ ? gt + 1 : end_;
  open_.pop_back();
}

// ---- other nodes ----------------------------------------------------------------------

// Comments, CDATA sections and instructions: the raw text up to the closing string (the
// rest of the data when it never comes).
void TXmlParser::ParseDelimited(TXmlNodeKind kind, size_t openLength, std::string_view close) {
  const char* text = p_ + openLength < end_ ? p_ + openLength : end_;
  const char* stop = Find(text, end_, close);
  NewText(kind, text, stop);
  p_ = stop < end_ ? stop + close.size() : end_;
}

void TXmlParser::ParseDeclaration() {
  p_ += 5;
  uint32_t record = NewContainer(TXmlNodeKind::Declaration, strings_.Add("xml"));
  ParseAttributes(record, true);
  if (!messenger_.Take(TXmlMessageLevel::Info)) return;
  std::string encoding;
  const uint32_t* w = store_.words.Data();
  for (uint32_t i = 0, at = record + kContainerWords; i < store_.AttributeCount(record); ++i, at += kAttributeWords) {
    if (strings_.Get(w[at]) == "encoding") {
      std::string scratch;
      encoding = AttributeValue(store_.TextAt(w[at + 1], w[at + 2] & kLengthMask), scratch);
      break;
    }
  }
  Message(TXmlMessageLevel::Info, FormatXmlMessage("declaration with encoding \"%s\" and codepage %d",
                                                   encoding.c_str(), CodePageOfEncoding(encoding)));
}

void TXmlParser::ParseDocType() {
  p_ += 9;
  SkipTagBlanks();
  const char* name = p_;
  while (p_ < end_ && !Is(*p_, kTagBlank) && *p_ != '[' && *p_ != '>') ++p_;
  uint32_t record = NewContainer(TXmlNodeKind::DocType, Intern(name, p_));
  open_.push_back({record, 0});
  auto literal = [this] {
    SkipTagBlanks();
    if (AtEnd() || (*p_ != '"' && *p_ != '\'')) return;
    const char* close = Find(p_ + 1, end_, *p_);
    NewText(TXmlNodeKind::QuotedText, p_ + 1, close);
    p_ = close < end_ ? close + 1 : end_;
  };
  SkipTagBlanks();
  if (StartsWith("SYSTEM")) {
    p_ += 6;
    literal();
  } else if (StartsWith("PUBLIC")) {
    p_ += 6;
    literal();
    literal();
  }
  SkipTagBlanks();
  if (!AtEnd() && *p_ == '[') {
    ++p_;
    ParseInternalSubset();
    SkipTagBlanks();
  }
  open_.pop_back();
  if (AtEnd()) {
    Premature();
  } else if (*p_ == '>') {
    ++p_;
  } else {
    IllegalTag(TXmlMessageLevel::Warn, std::string_view(p_, 1));
  }
}

// Declarations, comments and instructions up to "]"; any other text is skipped.
void TXmlParser::ParseInternalSubset() {
  while (!AtEnd()) {
    char c = *p_;
    if (c == ']') {
      ++p_;
      return;
    }
    if (c != '<') {
      ++p_;
      continue;
    }
    switch (Classify()) {
      case TTag::Comment: ParseDelimited(TXmlNodeKind::Comment, 4, "-->"); break;
      case TTag::Instruction:
      case TTag::StyleSheet: ParseDelimited(TXmlNodeKind::Instruction, 2, "?>"); break;
      case TTag::DtdElement: ParseDtdDeclaration(TTag::DtdElement, 9); break;
      case TTag::DtdAttList: ParseDtdDeclaration(TTag::DtdAttList, 9); break;
      case TTag::DtdEntity: ParseDtdDeclaration(TTag::DtdEntity, 8); break;
      case TTag::DtdNotation: ParseDtdDeclaration(TTag::DtdNotation, 10); break;
      default: ++p_; break;
    }
  }
}

// A declaration is its name, then blanks, quoted strings and single characters up to ">".
// Content-model characters ("?", "*", "+", "|", ...) are reported and skipped like any
// other unquoted character.
void TXmlParser::ParseDtdDeclaration(TTag tag, size_t keywordLength) {
  p_ += keywordLength;
  SkipTagBlanks();
  const char* name = p_;
  while (p_ < end_ && !Is(*p_, kTagBlank) && *p_ != '>' && *p_ != '"' && *p_ != '\'') ++p_;
  uint32_t record = NewContainer(KindOf(tag), Intern(name, p_));
  open_.push_back({record, 0});
  for (;;) {
    if (AtEnd()) RaiseIllegalEnd();
    char c = *p_;
    if (c == '>') {
      ++p_;
      break;
    }
    if (c == '"' || c == '\'') {
      const char* close = Find(p_ + 1, end_, c);
      if (close == end_) {
        p_ = end_;
        RaiseIllegalEnd();
      }
      NewText(TXmlNodeKind::QuotedText, p_ + 1, close);
      p_ = close + 1;
      continue;
    }
    if (!Is(c, kTagBlank) && messenger_.Take(TXmlMessageLevel::Warn))
      Message(TXmlMessageLevel::Warn, FormatXmlMessage("quote char expected at pos %zu", Pos()));
    ++p_;
  }
  open_.pop_back();
}

// ---- records --------------------------------------------------------------------------

uint32_t TXmlParser::NewContainer(TXmlNodeKind kind, TXmlStringId name) {
  uint32_t parent = open_.back().record;
  uint32_t at = store_.words.Append(kContainerWords);
  uint32_t* w = store_.words.Data();
  w[at] = static_cast<uint32_t>(kind);
  w[at + 1] = name;
  w[at + 2] = parent;
  Link(at, at + 3);
  return at;
}

// A text node for the trimmed run [begin, end); none (0) when nothing is left.
uint32_t TXmlParser::NewText(TXmlNodeKind kind, const char* begin, const char* end) {
  if (kind == TXmlNodeKind::CharData) {
    while (begin < end && Is(*begin, kBlank)) ++begin;
    while (end > begin && Is(end[-1], kBlank)) --end;
    if (begin == end) return kNone;
  }
  uint32_t at = store_.words.Append(kTextWords);
  uint32_t* w = store_.words.Data();
  w[at] = static_cast<uint32_t>(kind);
  w[at + 2] = Offset(begin);
  w[at + 3] = static_cast<uint32_t>(end - begin);
  Link(at, at + 1);
  return at;
}

void TXmlParser::AddAttribute(uint32_t record, TXmlStringId name, const char* begin, const char* end, char quote) {
  size_t length = static_cast<size_t>(end - begin);
  if (length > kLengthMask) throw Error("XML attribute value too long at pos " + std::to_string(Pos()));
  if (store_.AttributeCount(record) == kMaxAttributes)
    throw Error("XML element with too many attributes at pos " + std::to_string(Pos()));
  uint32_t at = store_.words.Append(kAttributeWords);
  uint32_t* w = store_.words.Data();
  w[at] = name;
  w[at + 1] = Offset(begin);
  w[at + 2] = static_cast<uint32_t>(length) | (quote == '\'' ? kSingleQuote : 0);
  w[record] += 1u << kAttributeCountShift;
}

void TXmlParser::Link(uint32_t record, uint32_t nextSlot) {
  TOpen& parent = open_.back();
  uint32_t* w = store_.words.Data();
  if (parent.lastNextSlot)
    w[parent.lastNextSlot] = record;
  else
    w[parent.record] |= kHasChildren;
  parent.lastNextSlot = nextSlot;
}

TXmlStringId TXmlParser::Intern(const char* begin, const char* end) {
  std::string_view name = TrimXmlBlanks(std::string_view(begin, end - begin));
  if (name.find('\r') == std::string_view::npos) return strings_.Add(name);
  std::string scratch;
  return strings_.Add(NormalizeLineEnds(name, scratch));
}

bool TXmlParser::StartsWith(std::string_view prefix) const {
  if (static_cast<size_t>(end_ - p_) < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    unsigned char a = p_[i], b = prefix[i];
    if (a != b && !(a >= 'a' && a <= 'z' && a - 32 == b) && !(a >= 'A' && a <= 'Z' && a + 32 == b)) return false;
  }
  return true;
}

// ---- messages -------------------------------------------------------------------------

int TXmlParser::LineAt(size_t pos) {
  if (pos < linePos_) {
    linePos_ = 0;
    line_ = 1;
  }
  const char* from = begin_ + linePos_;
  const char* to = begin_ + pos;
  for (const char* q = from; (q = Find(q, to, '\n')) < to; ++q) ++line_;
  linePos_ = pos;
  return line_;
}

void TXmlParser::Premature() {
  if (messenger_.Take(TXmlMessageLevel::Fail))
    Message(TXmlMessageLevel::Fail, FormatXmlMessage("stream terminated prematurely at pos %zu", Pos()));
}

void TXmlParser::IllegalTag(TXmlMessageLevel level, std::string_view what) {
  if (messenger_.Take(level))
    Message(level, FormatXmlMessage("illegal tag (\"%s\") at pos %zu", std::string(what).c_str(), Pos()));
}

void TXmlParser::RaiseIllegalEnd() {
  size_t pos = std::min(Pos(), store_.text.size());
  std::string what = pos > 0 ? std::string(1, begin_[pos - 1]) : std::string();
  throw Error(FormatXmlMessage("illegal end tag (\"%s\") at line %d (streampos %zu)", what.c_str(), LineAt(pos), pos));
}

}  // namespace pentra
