#pragma once
// Nodes of a parsed XML document (see XmlDocument.h for how to walk them).
//
// Nodes are small value handles (like iterators): a document pointer and the position of
// the node's record in the document's node store. They stay valid as long as the document
// is neither reloaded nor destroyed; copy them freely. A default-constructed handle is
// "none" and tests false.
//
// The design's node classes map onto the handles like this: TXmlNode is any node;
// TXmlContainerNode is a node with a child list (element, declaration, document type and
// its declarations); TXmlElement is a container whose kind is Element; TXmlAttribute is an
// attribute. Text-like nodes (CharData, CData, Comment, Instruction, StyleSheet,
// QuotedText) are plain TXmlNode handles told apart by Kind().
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "xml/XmlStringTable.h"
#include "xml/XmlText.h"

namespace pentra {

class TXmlDocument;
class TXmlContainerNode;
class TXmlElement;
class TXmlAttribute;

enum class TXmlNodeKind : uint8_t {
  Element = 0,
  Attribute = 1,
  Comment = 2,
  CData = 3,
  ConditionalSection = 4,
  Declaration = 5,
  StyleSheet = 6,
  DocType = 7,
  DtdElement = 8,
  DtdAttList = 9,
  DtdEntity = 10,
  DtdNotation = 11,
  Instruction = 12,
  CharData = 13,
  WhiteSpace = 14,
  QuotedText = 15,
  Unknown = 16,
};

// "Element", "Attribute", ... "Unknown".
std::string_view XmlNodeKindName(TXmlNodeKind kind);

class TXmlNode {
public:
  TXmlNode() = default;
  explicit operator bool() const { return doc_ != nullptr; }
  bool operator==(const TXmlNode& other) const = default;

  const TXmlDocument* Document() const { return doc_; }
  TXmlNodeKind Kind() const;
  bool IsContainer() const;  // element, declaration, document type or its declarations
  bool IsElement() const { return doc_ && Kind() == TXmlNodeKind::Element; }

  // Element, attribute and declaration names exactly as written (prefix included); the
  // kind name for text-like nodes.
  std::string_view Name() const;
  TXmlStringId NameId() const;        // 0 for text-like nodes
  TXmlStringId FoldedNameId() const;  // equal for names that match ignoring case; 0 for none
  bool NameMatches(std::string_view name) const;  // ignoring case

  // The value by the reader's value rules (XmlText.h): an element's text runs and CDATA
  // sections joined (comments, instructions and child elements left out) and trimmed, an
  // attribute's value (untrimmed), entities and character references decoded in both
  // unless refs keeps the references as written; a comment's or instruction's raw text.
  // Line ends are LF.
  std::string Value(TXmlCharRefs refs = TXmlCharRefs::Decode) const;
  // The same value without allocating when the stored text needs no rewriting: the result
  // points into the document, or into scratch when it had to be made (decoded or joined).
  // Valid until scratch changes or the document is reloaded.
  std::string_view ValueView(std::string& scratch, TXmlCharRefs refs = TXmlCharRefs::Decode) const;
  // The node's text as a whole: for an element with child elements, every text run and CDATA
  // section within it, its descendants' too, joined in document order (comments and
  // instructions left out) and trimmed, by the same rules; otherwise its value (ValueView).
  std::string_view TextView(std::string& scratch, TXmlCharRefs refs = TXmlCharRefs::Decode) const;
  // The text exactly as stored in the document (no entity decoding, no line-end rewriting);
  // a container's is that of its first text run or CDATA section.
  std::string_view RawText() const;

  TXmlContainerNode Parent() const;  // none for top-level nodes
  // The next node in the parent's child list (attributes come first in that list).
  TXmlNode NextSibling() const;
  // True when the node has no children at all and its value is empty.
  bool IsEmpty() const;

protected:
  friend class TXmlDocument;
  friend class TXmlNodeAccess;
  TXmlNode(const TXmlDocument* doc, uint32_t index, uint32_t parent)
      : doc_(doc), index_(index), parent_(parent) {}

  const TXmlDocument* doc_ = nullptr;
  uint32_t index_ = 0;   // position of the record (or attribute) in the node store
  uint32_t parent_ = 0;  // position of the parent's record
};

using TXmlNodeList = std::vector<TXmlNode>;

class TXmlAttribute : public TXmlNode {
public:
  TXmlAttribute() = default;
  char QuoteChar() const;           // '"' or '\''
  TXmlAttribute NextAttribute() const;  // none after the last attribute

private:
  friend class TXmlContainerNode;
  friend class TXmlNodeAccess;
  using TXmlNode::TXmlNode;
};

class TXmlContainerNode : public TXmlNode {
public:
  TXmlContainerNode() = default;

  // All children, attributes first, in list order; an index out of range gives none.
  size_t NodeCount() const;
  TXmlNode GetNodes(size_t i) const;
  TXmlNode FirstNode() const;  // first child of the list (an attribute when there are any)

  // Attributes: count and indexed access are O(1).
  size_t AttributeCount() const;
  TXmlAttribute GetAttributes(size_t i) const;
  TXmlAttribute FirstAttribute() const;
  std::string GetAttributeName(size_t i) const;   // empty when there is none
  std::string GetAttributeValue(size_t i) const;  // empty when there is none
  TXmlAttribute GetAttributeByName(std::string_view name) const;  // first match ignoring case
  std::string GetAttributeValueByName(std::string_view name) const;

  // Children that are not attributes, in document order.
  TXmlNode FirstChild() const;
  // Container children (in an element: the child elements). Count and index walk the list.
  size_t ContainerCount() const;
  TXmlContainerNode GetContainers(size_t i) const;
  TXmlContainerNode FirstContainer() const;
  TXmlContainerNode NextContainer() const;  // next sibling container

  // Clears list, then adds every child (attributes included) whose name matches name
  // ignoring case, in order.
  void FindNodes(std::string_view name, TXmlNodeList& list) const;

  // The first child that carries the value (the first non-blank text run or CDATA section).
  TXmlNode ValueNode() const;

protected:
  friend class TXmlNode;
  friend class TXmlDocument;
  friend class TXmlNodeAccess;
  using TXmlNode::TXmlNode;
};

class TXmlElement : public TXmlContainerNode {
public:
  TXmlElement() = default;
  // Cheap walk over child elements: for (auto c = e.FirstChildElement(); c; c = c.NextSiblingElement())
  TXmlElement FirstChildElement() const;
  TXmlElement NextSiblingElement() const;
  bool HasChildElements() const { return bool(FirstChildElement()); }

private:
  friend class TXmlDocument;
  friend class TXmlNodeAccess;
  using TXmlContainerNode::TXmlContainerNode;
};

// Converts a handle known to be an element (Kind() == Element); none otherwise.
TXmlElement AsElement(const TXmlNode& node);
TXmlContainerNode AsContainer(const TXmlNode& node);

}  // namespace pentra
