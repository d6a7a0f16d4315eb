#pragma once
// The reader's scanning rules: which characters open which tag, where names, attributes,
// texts, comments, CDATA sections, instructions and document types end, and what is
// reported on the way. A builder decides what the tokens become: the document parser
// stores every node; the streaming record reader keeps only the records it is after.
//
// What the tokenizer asks of its builder:
//   void Container(TXmlNodeKind kind, std::string_view name);  // a container node under the open one
//   void Attribute(std::string_view name, const char* begin, const char* end, char quote);
//                                                               // of the last container
//   void Open();    // the last container holds what follows
//   void Close();   // the open container is complete
//   void Text(TXmlNodeKind kind, const char* begin, const char* end);  // character data untrimmed
//   size_t Depth() const;               // containers open; 0 at the top level
//   std::string_view OpenName() const;  // the innermost open container's name (messages only)
// Names arrive as written; XmlName (XmlText.h) gives the name they stand for.
//
// The text never moves while it is read. Without a feed the tokenizer reads [begin, end);
// with one it asks the feed for more wherever it reaches the end, so a file read in blocks
// gives the same tokens as the whole text. The scan never recurses: open containers live
// with the builder, so nesting depth is bounded by memory only.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "app/Error.h"
#include "app/TextUtils.h"
#include "xml/CodePages.h"
#include "xml/XmlMessages.h"
#include "xml/XmlNode.h"
#include "xml/XmlText.h"

namespace pentra {

// More text for a tokenizer that reached the end of what it has.
class TXmlTextFeed {
public:
  virtual ~TXmlTextFeed() = default;
  // Appends text at end (the text before it stays where it is) and moves end behind it;
  // false once the text has ended.
  virtual bool Extend(const char*& end) = 0;
  // The text before upTo is not read again.
  virtual void GiveUp(const char* upTo) = 0;
};

namespace xmlscan {

// Byte classes of the scan loops.
enum : uint8_t { kBlank = 1, kTagBlank = 2, kNameEnd = 4 };

constexpr std::array<uint8_t, 256> MakeClasses() {
  std::array<uint8_t, 256> table{};
  for (int c = 0; c < 33; ++c) table[c] |= kBlank;
  for (unsigned char c : {'\t', '\n', '\r', ' '}) table[c] |= kTagBlank | kNameEnd;
  for (unsigned char c : {'/', '>', '['}) table[c] |= kNameEnd;
  return table;
}
inline constexpr std::array<uint8_t, 256> kClasses = MakeClasses();

inline bool Is(char c, uint8_t cls) { return kClasses[static_cast<unsigned char>(c)] & cls; }

}  // namespace xmlscan

template <typename TBuilder>
class TXmlTokenizer {
public:
  TXmlTokenizer(TBuilder& builder, const TXmlMessenger& messenger, const char* begin, const char* end,
                TXmlTextFeed* feed = nullptr)
      : builder_(builder), messenger_(messenger), begin_(begin), p_(begin), end_(end), feed_(feed) {}

  // Reads one tag or text run at the top level or inside the open container; false when
  // the text has ended or a tag at the top level ended the parse. Raises pentra::Error only
  // when the text ends inside a declaration of the document type.
  bool Step() { return builder_.Depth() == 0 ? TopLevelStep() : ContentStep(); }
  void Parse() {
    while (Step()) {
    }
  }

  // Where the scan stands.
  const char* Current() const { return p_; }
  // The text before p is no longer needed: later messages count their lines on from there.
  void ForgetBefore(const char* p) {
    if (p > begin_ + linePos_) LineAt(static_cast<size_t>(p - begin_));
  }

private:
  enum class TTag {
    Element, EndTag, Comment, CData, Declaration, StyleSheet, Instruction, DocType,
    DtdElement, DtdAttList, DtdEntity, DtdNotation, Illegal
  };
  enum class TTagEnd { Open, Closed, Ended };  // content follows / no content / data ended

  // ---- the text ---------------------------------------------------------------------

  // Out of line: the scan loops only reach it at the end of what has been read.
  [[gnu::noinline]] bool More() { return feed_ && feed_->Extend(end_); }
  bool AtEnd() { return p_ >= end_ && !More(); }
  bool AtChar() { return p_ < end_ || More(); }
  // At least n characters from the scan position on, as far as the text goes.
  bool Has(size_t n) {
    while (static_cast<size_t>(end_ - p_) < n)
      if (!More()) return false;
    return true;
  }
  // The next "<" from the scan position on. Character data the builder does not keep is
  // given up as the scan passes it, so text of any length between the tags a builder is
  // after costs no memory; the builder then hears only its last part.
  const char* FindTag() {
    if (!feed_ || builder_.KeepsText()) return Find(p_, '<');
    for (;;) {
      if (const void* hit = std::memchr(p_, '<', end_ - p_)) return static_cast<const char*>(hit);
      p_ = end_;
      Pass(p_);
      if (!More()) return end_;
    }
  }
  const char* Find(const char* from, char c) {
    for (;;) {
      if (const void* hit = std::memchr(from, c, end_ - from)) return static_cast<const char*>(hit);
      from = end_;
      if (!More()) return end_;
    }
  }
  // With passed, text the builder does not keep is given up as the search passes it, and
  // passed moves to the first text still held.
  const char* Find(const char* from, std::string_view what, const char** passed = nullptr) {
    for (;;) {
      const std::string_view rest(from, end_ - from);
      const size_t at = rest.find(what);
      if (at != std::string_view::npos) return from + at;
      // a match may begin in the part already searched
      from = std::max(from, end_ - std::min<size_t>(what.size() - 1, end_ - from));
      if (passed && Pass(from)) *passed = from;
      if (!More()) return end_;
    }
  }
  // Gives up the text before p unless the builder keeps text; whether it did.
  bool Pass(const char* p) {
    if (!feed_ || builder_.KeepsText()) return false;
    ForgetBefore(p);
    feed_->GiveUp(p);
    return true;
  }
  // Moves the scan past blanks in content; blanks the builder does not keep are given up as
  // they are passed, and from, where they began, moves with them.
  void SkipContentBlanks(const char*& from) {
    for (;;) {
      while (p_ < end_ && xmlscan::Is(*p_, xmlscan::kBlank)) ++p_;
      if (p_ < end_) return;
      if (Pass(p_)) from = p_;
      if (!More()) return;
    }
  }
  bool StartsWith(std::string_view prefix) {  // at p_, ignoring case
    if (!Has(prefix.size())) return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
      unsigned char a = p_[i], b = prefix[i];
      if (a != b && !(a >= 'a' && a <= 'z' && a - 32 == b) && !(a >= 'A' && a <= 'Z' && a + 32 == b)) return false;
    }
    return true;
  }
  static std::string_view Raw(const char* begin, const char* end) { return std::string_view(begin, end - begin); }
  void SkipTagBlanks() {
    const char* run = p_;
    while (AtChar() && xmlscan::Is(*p_, xmlscan::kTagBlank)) ++p_;
    if (p_ - run > 1 || (p_ - run == 1 && *run != ' ')) NonDefaultBlanks(run);
  }
  [[gnu::cold, gnu::noinline]] void NonDefaultBlanks(const char* run) {
    if (!messenger_.Take(TXmlMessageLevel::Hint)) return;
    size_t pos = static_cast<size_t>(run - begin_);
    Message(TXmlMessageLevel::Hint, FormatXmlMessage("non-default chardata at line %d (pos %zu)", LineAt(pos), pos));
  }

  // ---- levels -----------------------------------------------------------------------

  bool TopLevelStep() {
    const char* lt = FindTag();
    builder_.Text(TXmlNodeKind::CharData, p_, lt);
    p_ = lt;
    if (AtEnd()) return false;
    TTag tag = Classify();
    switch (tag) {
      case TTag::Element: return ParseStartTag() != TTagEnd::Ended;
      case TTag::Comment: ParseDelimited(TXmlNodeKind::Comment, 4, "-->"); return true;
      case TTag::Instruction: ParseDelimited(TXmlNodeKind::Instruction, 2, "?>"); return true;
      case TTag::StyleSheet: ParseDelimited(TXmlNodeKind::StyleSheet, 2, "?>"); return true;
      case TTag::Declaration: ParseDeclaration(); return true;
      case TTag::DocType: ParseDocType(); return true;
      case TTag::EndTag:
        if (messenger_.Take(TXmlMessageLevel::Warn))
          Message(TXmlMessageLevel::Warn, FormatXmlMessage("unsupported tag (\"%s\") at pos %zu", "EndTag", Pos()));
        return false;
      case TTag::Illegal: IllegalTag(TXmlMessageLevel::Warn, IllegalCharacter()); return false;
      default: IllegalTag(TXmlMessageLevel::Warn, XmlNodeKindName(KindOf(tag))); return false;
    }
  }

  bool ContentStep() {
    const char* blanks = p_;
    SkipContentBlanks(blanks);
    if (AtEnd()) {
      Premature();
      return false;
    }
    if (*p_ != '<') {
      p_ = blanks;  // a text keeps the blanks it starts with: they stand between it and what came before
      const char* lt = FindTag();
      builder_.Text(TXmlNodeKind::CharData, p_, lt);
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
        IllegalTag(TXmlMessageLevel::Fail, IllegalCharacter());
        CloseAllElements("Error");
        return true;
      default: CloseAllElements(XmlNodeKindName(KindOf(tag))); return true;
    }
  }

  // A tag that no element may hold ends every open element; the top level takes it up.
  void CloseAllElements(std::string_view tagName) {
    IllegalTag(TXmlMessageLevel::Warn, tagName);
    while (builder_.Depth() > 0) {
      if (messenger_.Take(TXmlMessageLevel::Warn)) {
        std::string name(builder_.OpenName());
        size_t pos = Pos();
        Message(TXmlMessageLevel::Warn,
                FormatXmlMessage("level mismatch between subnode \"%s\" and endnode \"%s\" at line %d (pos %zu)",
                                 name.c_str(), "nil", LineAt(pos), pos));
      }
      builder_.Close();
    }
  }

  TTag Classify() {
    if (!Has(2)) return TTag::Element;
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

  static TXmlNodeKind KindOf(TTag tag) {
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

  // The character after "<!" of an illegal tag (the "<" itself when the text ends there).
  std::string_view IllegalCharacter() { return std::string_view(Has(3) ? p_ + 2 : p_, 1); }

  // ---- elements -----------------------------------------------------------------------

  TTagEnd ParseStartTag() {
    const char* name = ++p_;
    while (AtChar() && !xmlscan::Is(*p_, xmlscan::kNameEnd)) ++p_;
    builder_.Container(TXmlNodeKind::Element, Raw(name, p_));
    TTagEnd end = ParseAttributes(false);
    if (end == TTagEnd::Open) builder_.Open();
    if (end == TTagEnd::Ended) Premature();
    return end;
  }

  // Attributes up to the end of a start tag ("/>" or ">") or of a declaration ("?>"). In a
  // declaration the raw value of the first attribute named encoding is kept for its message.
  TTagEnd ParseAttributes(bool declaration) {
    for (;;) {
      SkipTagBlanks();
      if (AtEnd()) return TTagEnd::Ended;
      char c = *p_;
      if (c == '>') {
        ++p_;
        return declaration ? TTagEnd::Closed : TTagEnd::Open;
      }
      if (c == '/' || (declaration && c == '?')) {
        if (Has(2) && p_[1] == '>') {
          p_ += 2;
          return TTagEnd::Closed;
        }
        ++p_;
        IllegalEndTag();
        return TTagEnd::Closed;
      }
      // an attribute name runs up to the next "=", wherever that is
      const char* eq = Find(p_, '=');
      if (eq == end_) {
        p_ = end_;
        return TTagEnd::Ended;
      }
      const std::string_view name = Raw(p_, eq);
      const bool encoding = declaration && !encodingFound_ && XmlName(name, nameScratch_) == "encoding";
      p_ = eq + 1;
      SkipTagBlanks();
      if (AtEnd()) return TTagEnd::Ended;
      char quote = *p_;
      if (quote != '"' && quote != '\'') {
        QuoteExpected();
        builder_.Attribute(name, p_, p_, '"');
        if (encoding) KeepEncoding(p_, p_);
        ++p_;  // the character is dropped
        continue;
      }
      const char* close = Find(p_ + 1, quote);
      if (close == end_) {
        p_ = end_;
        return TTagEnd::Ended;
      }
      builder_.Attribute(name, p_ + 1, close, quote);
      if (encoding) KeepEncoding(p_ + 1, close);
      p_ = close + 1;
    }
  }

  [[gnu::cold, gnu::noinline]] void IllegalEndTag() {
    if (!messenger_.Take(TXmlMessageLevel::Warn)) return;
    size_t pos = Pos();
    std::string what(p_, AtChar() ? 1 : 0);
    Message(TXmlMessageLevel::Warn,
            FormatXmlMessage("illegal end tag (\"%s\") at line %d (streampos %zu)", what.c_str(), LineAt(pos), pos));
  }

  [[gnu::cold, gnu::noinline]] void QuoteExpected() {
    if (messenger_.Take(TXmlMessageLevel::Warn))
      Message(TXmlMessageLevel::Warn, FormatXmlMessage("quote char expected at pos %zu", Pos()));
  }

  void KeepEncoding(const char* begin, const char* end) {
    encodingFound_ = true;
    if (messenger_.Take(TXmlMessageLevel::Info)) {  // an info message is only built for a listener
      std::string scratch;
      encoding_ = AttributeValue(std::string_view(begin, end - begin), TXmlCharRefs::Decode, scratch);
    }
  }

  void ParseEndTag() {
    const char* name = p_ + 2;
    const char* gt = Find(name, '>');
    CheckEndTag(TrimXmlBlanks(std::string_view(name, gt - name)));
    p_ = gt < end_ ? gt + 1 : end_;
    builder_.Close();
  }

  void CheckEndTag(std::string_view written) {
    std::string_view expected = builder_.OpenName();
    if (written != expected) EndTagMismatch(expected, written);
  }
  [[gnu::cold, gnu::noinline]] void EndTagMismatch(std::string_view expected, std::string_view written) {
    if (!messenger_.Take(TXmlMessageLevel::Warn)) return;
    size_t pos = Pos();
    Message(TXmlMessageLevel::Warn,
            FormatXmlMessage("begin and end tag mismatch: \"%s\" and \"%s\" at line %d (pos %zu)",
                             std::string(expected).c_str(), std::string(written).c_str(), LineAt(pos), pos));
  }

  // ---- other nodes --------------------------------------------------------------------

  // Comments, CDATA sections and instructions: the raw text up to the closing string (the
  // rest of the data when it never comes).
  void ParseDelimited(TXmlNodeKind kind, size_t openLength, std::string_view close) {
    Has(openLength);
    const char* text = std::min(p_ + openLength, end_);
    const char* stop = Find(text, close, &text);
    builder_.Text(kind, text, stop);
    p_ = stop < end_ ? stop + close.size() : end_;
  }

  void ParseDeclaration() {
    p_ += 5;
    builder_.Container(TXmlNodeKind::Declaration, "xml");
    encodingFound_ = false;
    encoding_.clear();
    ParseAttributes(true);
    if (!messenger_.Take(TXmlMessageLevel::Info)) return;
    Message(TXmlMessageLevel::Info, FormatXmlMessage("declaration with encoding \"%s\" and codepage %d",
                                                     encoding_.c_str(), CodePageOfEncoding(encoding_)));
  }

  void ParseDocType() {
    p_ += 9;
    SkipTagBlanks();
    const char* name = p_;
    while (AtChar() && !xmlscan::Is(*p_, xmlscan::kTagBlank) && *p_ != '[' && *p_ != '>') ++p_;
    builder_.Container(TXmlNodeKind::DocType, Raw(name, p_));
    builder_.Open();
    auto literal = [this] {
      SkipTagBlanks();
      if (AtEnd() || (*p_ != '"' && *p_ != '\'')) return;
      const char* close = Find(p_ + 1, *p_);
      builder_.Text(TXmlNodeKind::QuotedText, p_ + 1, close);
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
    builder_.Close();
    if (AtEnd()) {
      Premature();
    } else if (*p_ == '>') {
      ++p_;
    } else {
      IllegalTag(TXmlMessageLevel::Warn, std::string_view(p_, 1));
    }
  }

  // Declarations, comments and instructions up to "]"; any other text is skipped.
  void ParseInternalSubset() {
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
  void ParseDtdDeclaration(TTag tag, size_t keywordLength) {
    p_ += keywordLength;
    SkipTagBlanks();
    const char* name = p_;
    while (AtChar() && !xmlscan::Is(*p_, xmlscan::kTagBlank) && *p_ != '>' && *p_ != '"' && *p_ != '\'') ++p_;
    builder_.Container(KindOf(tag), Raw(name, p_));
    builder_.Open();
    for (;;) {
      if (AtEnd()) RaiseIllegalEnd();
      char c = *p_;
      if (c == '>') {
        ++p_;
        break;
      }
      if (c == '"' || c == '\'') {
        const char* close = Find(p_ + 1, c);
        if (close == end_) {
          p_ = end_;
          RaiseIllegalEnd();
        }
        builder_.Text(TXmlNodeKind::QuotedText, p_ + 1, close);
        p_ = close + 1;
        continue;
      }
      if (!xmlscan::Is(c, xmlscan::kTagBlank) && messenger_.Take(TXmlMessageLevel::Warn))
        Message(TXmlMessageLevel::Warn, FormatXmlMessage("quote char expected at pos %zu", Pos()));
      ++p_;
    }
    builder_.Close();
  }

  // ---- messages -----------------------------------------------------------------------

  size_t Pos() const { return static_cast<size_t>(p_ - begin_); }
  void Message(TXmlMessageLevel level, const std::string& text) const { messenger_.Send(level, text); }

  // Line counting for messages moves forward only.
  int LineAt(size_t pos) {
    if (pos < linePos_) {
      linePos_ = 0;
      line_ = 1;
    }
    line_ += static_cast<int>(CountLineFeeds(std::string_view(begin_ + linePos_, pos - linePos_)));
    linePos_ = pos;
    return line_;
  }

  void Premature() {
    if (messenger_.Take(TXmlMessageLevel::Fail))
      Message(TXmlMessageLevel::Fail, FormatXmlMessage("stream terminated prematurely at pos %zu", Pos()));
  }

  void IllegalTag(TXmlMessageLevel level, std::string_view what) {
    if (messenger_.Take(level))
      Message(level, FormatXmlMessage("illegal tag (\"%s\") at pos %zu", std::string(what).c_str(), Pos()));
  }

  [[noreturn]] void RaiseIllegalEnd() {
    size_t pos = static_cast<size_t>(std::min(p_, end_) - begin_);
    std::string what = pos > 0 ? std::string(1, begin_[pos - 1]) : std::string();
    throw Error(FormatXmlMessage("illegal end tag (\"%s\") at line %d (streampos %zu)", what.c_str(), LineAt(pos), pos));
  }

  TBuilder& builder_;
  const TXmlMessenger& messenger_;
  const char* const begin_;
  const char* p_;
  const char* end_;
  TXmlTextFeed* const feed_;
  std::string nameScratch_;
  bool encodingFound_ = false;
  std::string encoding_;  // of the declaration being read, for its message
  size_t linePos_ = 0;
  int line_ = 1;
};

}  // namespace pentra
