#pragma once
// The parser: turns the document's UTF-8 text into node records. It never recurses: open
// containers live on an explicit stack, so nesting depth is bounded by memory only.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlMessages.h"
#include "xml/XmlNode.h"
#include "xml/XmlStore.h"
#include "xml/XmlStringTable.h"

namespace pentra {

class TXmlParser {
public:
  TXmlParser(TXmlStore& store, TXmlStringTable& strings, const TXmlMessenger& messenger);
  // Parses store.text into store.words. Raises pentra::Error only when the data ends inside
  // a declaration of the document type.
  void Parse();

private:
  enum class TTag {
    Element, EndTag, Comment, CData, Declaration, StyleSheet, Instruction, DocType,
    DtdElement, DtdAttList, DtdEntity, DtdNotation, Illegal
  };
  enum class TTagEnd { Open, Closed, Ended };  // content follows / no content / data ended
  struct TOpen {
    uint32_t record;
    uint32_t lastNextSlot;  // the "next sibling" word of the last child, 0 before the first
  };

  bool TopLevelStep();
  bool ContentStep();
  TTag Classify() const;
  static TXmlNodeKind KindOf(TTag tag);

  TTagEnd ParseStartTag();
  TTagEnd ParseAttributes(uint32_t record, bool declaration);
  void ParseEndTag();
  void ParseDelimited(TXmlNodeKind kind, size_t openLength, std::string_view close);
  void ParseDeclaration();
  void ParseDocType();
  void ParseInternalSubset();
  void ParseDtdDeclaration(TTag tag, size_t keywordLength);
  void CloseAllElements(std::string_view tagName);

  uint32_t NewContainer(TXmlNodeKind kind, TXmlStringId name);
  uint32_t NewText(TXmlNodeKind kind, const char* begin, const char* end);
  void AddAttribute(uint32_t record, TXmlStringId name, const char* begin, const char* end, char quote);
  void Link(uint32_t record, uint32_t nextSlot);
  TXmlStringId Intern(const char* begin, const char* end);
  uint32_t Offset(const char* p) const { return static_cast<uint32_t>(p - begin_); }

  void SkipTagBlanks();
  bool StartsWith(std::string_view prefix) const;  // at p_, ignoring case
  bool AtEnd() const { return p_ >= end_; }

  // messages
  size_t Pos() const { return static_cast<size_t>(p_ - begin_); }
  int LineAt(size_t pos);
  void Message(TXmlMessageLevel level, const std::string& text) const { messenger_.Send(level, text); }
  void Premature();
  void IllegalTag(TXmlMessageLevel level, std::string_view what);
  [[noreturn]] void RaiseIllegalEnd();

  TXmlStore& store_;
  TXmlStringTable& strings_;
  const TXmlMessenger& messenger_;
  const char* begin_;
  const char* p_;
  const char* end_;
  std::vector<TOpen> open_;
  size_t linePos_ = 0;  // line counting for messages moves forward only
  int line_ = 1;
};

}  // namespace pentra
