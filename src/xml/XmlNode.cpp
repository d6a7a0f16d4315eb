/*
 * Implements the node handles over the document's store, a flat array of 32-bit words. A handle
 * holds the document, the position of its record, and the position of its parent, and every
 * accessor reads the words there. Position 0 means none, so lists end at 0. Attributes are
 * fixed-size slots that the store tells apart with IsAttributeSlot, read before a container's
 * child list. The name is at word 0 of an attribute and word 1 of a container; word 2 is an
 * attribute's text length with flags and a container's parent. Reading never changes the store.
 */
#include "xml/XmlNode.h"

#include "app/TextUtils.h"
#include "xml/XmlDocument.h"
#include "xml/XmlNodeAccess.h"
#include "xml/XmlStore.h"
#include "xml/XmlText.h"

namespace pentra {

using namespace xmlrec;

namespace {

using TAccess = TXmlNodeAccess;

// Calls visit(child position) for each non-attribute child of a container until it
// returns false.
template <typename F>
void ForEachChild(const TXmlStore& s, uint32_t container, F visit) {
  // Attributes are not in this list; callers that want them read them first.
  for (uint32_t c = s.FirstChildAt(container); c; c = s.NextAt(c))
    if (!visit(c)) return;
}

uint32_t NextOfKind(const TXmlStore& s, uint32_t from, TXmlNodeKind kind) {
  while (from && s.KindAt(from) != kind) from = s.NextAt(from);
  return from;
}

uint32_t NextContainerAt(const TXmlStore& s, uint32_t from) {
  while (from && !s.IsContainerAt(from)) from = s.NextAt(from);
  return from;
}

// A container's value: its text runs and CDATA sections joined, the comments, instructions
// and child elements between them left out. One run is read where it stands.
std::string_view JoinedValue(const TXmlStore& s, uint32_t container, TXmlCharRefs refs, std::string& scratch) {
  const uint32_t first = s.ValueChildAt(container);
  if (!first) return {};
  const auto isCharData = [&s](uint32_t run) { return s.KindAt(run) == TXmlNodeKind::CharData; };
  // A single run is decoded alone, so it can be viewed without being joined into scratch.
  if (!s.NextTextRunAt(first)) return ElementValue(s.TextOf(first), isCharData(first), refs, scratch);
  scratch.clear();
  for (uint32_t run = first; run; run = s.NextTextRunAt(run))
    AppendElementText(s.TextOf(run), isCharData(run), refs, scratch);
  // The joined text is trimmed once, after all runs are appended.
  TrimXmlBlanks(scratch);
  return scratch;
}

// Appends every text run and CDATA section below container, in document order, as a
// value's runs are appended. The walk climbs back through the containers' parent words, so it
// needs no stack however deep the elements nest.
void AppendTextWithin(const TXmlStore& s, uint32_t container, TXmlCharRefs refs, std::string& out) {
  uint32_t open = container;
  uint32_t at = s.FirstChildAt(container);
  for (;;) {
    // Climbing: go on after the finished container, then make its parent, read from word 2, the
    // open one. Ending at the starting container keeps the walk inside it.
    while (!at) {  // the open container's children are done
      if (open == container) return;
      at = s.NextAt(open);
      open = s.W()[open + 2];
    }
    const TXmlNodeKind kind = s.KindAt(at);
    // Only elements with children are entered; comments, instructions and empty elements add
    // nothing.
    if (kind == TXmlNodeKind::Element && s.FirstChildAt(at)) {
      open = at;
      at = s.FirstChildAt(at);
      continue;
    }
    if (kind == TXmlNodeKind::CharData || kind == TXmlNodeKind::CData)
      AppendElementText(s.TextOf(at), kind == TXmlNodeKind::CharData, refs, out);
    at = s.NextAt(at);
  }
}

}  // namespace

std::string_view XmlNodeKindName(TXmlNodeKind kind) {
  // Indexed by the enum's value, so this list must stay in the enum's order.
  static constexpr std::string_view kNames[] = {
      "Element",  "Attribute",  "Comment",     "CData",       "ConditionalSection", "Declaration",
      "Stylesheet", "DocType",  "DtdElement",  "DtdAttList",  "DtdEntity",          "DtdNotation",
      "Instruction", "CharData", "WhiteSpace", "QuotedText",  "Unknown"};
  size_t i = static_cast<size_t>(kind);
  return i < std::size(kNames) ? kNames[i] : "Unknown";
}

// ---- TXmlNode -------------------------------------------------------------------------

TXmlNodeKind TXmlNode::Kind() const {
  if (!doc_) return TXmlNodeKind::Unknown;
  const TXmlStore& s = doc_->Store();
  // Checked first: an attribute slot's first word is its name, not a kind.
  if (s.IsAttributeSlot(index_, parent_)) return TXmlNodeKind::Attribute;
  return s.KindAt(index_);
}

bool TXmlNode::IsContainer() const { return doc_ && IsContainerKind(Kind()); }

TXmlStringId TXmlNode::NameId() const {
  if (!doc_) return 0;
  const TXmlStore& s = doc_->Store();
  if (s.IsAttributeSlot(index_, parent_)) return s.W()[index_];
  if (s.IsContainerAt(index_)) return s.W()[index_ + 1];
  // Nodes other than attributes and containers have no interned name.
  return 0;
}

std::string_view TXmlNode::Name() const {
  TXmlStringId id = NameId();
  if (id) return doc_->StringTable().Get(id);
  // An unnamed node is named by its kind, so a comment's Name() is "Comment".
  return doc_ ? XmlNodeKindName(Kind()) : std::string_view();
}

TXmlStringId TXmlNode::FoldedNameId() const {
  TXmlStringId id = NameId();
  return id ? doc_->StringTable().FoldedId(id) : 0;
}

bool TXmlNode::NameMatches(std::string_view name) const {
  if (!doc_) return false;
  TXmlStringId id = NameId();
  // Unnamed nodes are compared by their kind name.
  if (!id) return SameText(XmlNodeKindName(Kind()), name);
  auto folded = doc_->StringTable().FindFolded(name);
  // An empty FindFolded result means no match. Otherwise the names are compared by their folded
  // ids.
  return folded && *folded == doc_->StringTable().FoldedId(id);
}

std::string_view TXmlNode::RawText() const {
  if (!doc_) return {};
  const TXmlStore& s = doc_->Store();
  const uint32_t* w = s.W();
  // The length word also holds flags, so the mask keeps only the length.
  if (s.IsAttributeSlot(index_, parent_)) return s.TextAt(w[index_ + 1], w[index_ + 2] & kLengthMask);
  if (s.IsContainerAt(index_)) {
    uint32_t value = s.ValueChildAt(index_);
    return value ? s.TextOf(value) : std::string_view();
  }
  return s.TextOf(index_);
}

std::string_view TXmlNode::ValueView(std::string& scratch, TXmlCharRefs refs) const {
  if (!doc_) return {};
  switch (Kind()) {
    case TXmlNodeKind::Attribute:
      // Attributes and text runs decode references; comments, CDATA, instructions, stylesheets and
      // quoted text only get their line ends normalized.
      return AttributeValue(RawText(), refs, scratch);
    case TXmlNodeKind::CharData:
      return ElementValue(RawText(), true, refs, scratch);
    case TXmlNodeKind::Comment:
    case TXmlNodeKind::CData:
    case TXmlNodeKind::Instruction:
    case TXmlNodeKind::StyleSheet:
    case TXmlNodeKind::QuotedText:
      return NormalizeLineEnds(RawText(), scratch);
    default:
      return JoinedValue(doc_->Store(), index_, refs, scratch);
  }
}

std::string_view TXmlNode::TextView(std::string& scratch, TXmlCharRefs refs) const {
  const TXmlElement element = AsElement(*this);
  // Without child elements the text is the node's own value; otherwise it is the text of every run
  // below it.
  if (!element.HasChildElements()) return ValueView(scratch, refs);
  scratch.clear();
  AppendTextWithin(doc_->Store(), index_, refs, scratch);
  TrimXmlBlanks(scratch);
  return scratch;
}

std::string TXmlNode::Value(TXmlCharRefs refs) const {
  std::string scratch;
  std::string_view value = ValueView(scratch, refs);
  // When the view starts at scratch, scratch is returned and not copied again. A view that is only
  // part of scratch, or that points into the store, is copied.
  if (value.data() == scratch.data()) return scratch;
  return std::string(value);
}

TXmlContainerNode TXmlNode::Parent() const {
  // Top-level nodes have the document record as their parent, which gives no parent handle.
  if (!doc_ || parent_ == kDocumentRecord) return {};
  return TAccess::Container(doc_, parent_, doc_->Store().W()[parent_ + 2]);
}

TXmlNode TXmlNode::NextSibling() const {
  if (!doc_) return {};
  const TXmlStore& s = doc_->Store();
  if (s.IsAttributeSlot(index_, parent_)) {
    uint32_t next = index_ + kAttributeWords;
    // After the last attribute the walk goes on to the first child, so FirstNode and NextSibling
    // go through attributes and then children.
    return TAccess::Node(doc_, s.IsAttributeSlot(next, parent_) ? next : s.FirstChildAt(parent_), parent_);
  }
  return TAccess::Node(doc_, s.NextAt(index_), parent_);
}

bool TXmlNode::IsEmpty() const {
  if (!doc_) return true;
  const TXmlStore& s = doc_->Store();
  // A container with attributes or children is never empty, whatever its value.
  if (!s.IsAttributeSlot(index_, parent_) && s.IsContainerAt(index_) &&
      (s.AttributeCount(index_) || s.FirstChildAt(index_)))
    return false;
  std::string scratch;
  return ValueView(scratch).empty();
}

// ---- TXmlAttribute --------------------------------------------------------------------

char TXmlAttribute::QuoteChar() const {
  // The quote flag sits in the attribute's length word.
  return doc_ && (doc_->Store().W()[index_ + 2] & kSingleQuote) ? '\'' : '"';
}

TXmlAttribute TXmlAttribute::NextAttribute() const {
  if (!doc_) return {};
  uint32_t next = index_ + kAttributeWords;
  // Unlike NextSibling, this stops at the last attribute.
  return doc_->Store().IsAttributeSlot(next, parent_) ? TAccess::Attribute(doc_, next, parent_) : TXmlAttribute();
}

// ---- TXmlContainerNode ----------------------------------------------------------------

size_t TXmlContainerNode::AttributeCount() const { return doc_ ? doc_->Store().AttributeCount(index_) : 0; }

TXmlAttribute TXmlContainerNode::GetAttributes(size_t i) const {
  if (i >= AttributeCount()) return {};
  // Slots lie next to each other: attribute i starts at first + i * kAttributeWords.
  return TAccess::Attribute(doc_, doc_->Store().FirstAttributeAt(index_) + kAttributeWords * uint32_t(i), index_);
}

TXmlAttribute TXmlContainerNode::FirstAttribute() const { return GetAttributes(0); }

std::string TXmlContainerNode::GetAttributeName(size_t i) const {
  TXmlAttribute a = GetAttributes(i);
  return a ? std::string(a.Name()) : std::string();
}

std::string TXmlContainerNode::GetAttributeValue(size_t i) const {
  TXmlAttribute a = GetAttributes(i);
  return a ? a.Value() : std::string();
}

TXmlAttribute TXmlContainerNode::GetAttributeByName(std::string_view name) const {
  if (!doc_ || !AttributeCount()) return {};
  auto folded = doc_->StringTable().FindFolded(name);
  if (!folded) return {};
  for (TXmlAttribute a = FirstAttribute(); a; a = a.NextAttribute())
    if (a.FoldedNameId() == *folded) return a;
  return {};
}

std::string TXmlContainerNode::GetAttributeValueByName(std::string_view name) const {
  TXmlAttribute a = GetAttributeByName(name);
  return a ? a.Value() : std::string();
}

TXmlNode TXmlContainerNode::FirstNode() const {
  return AttributeCount() ? TXmlNode(FirstAttribute()) : FirstChild();
}

TXmlNode TXmlContainerNode::FirstChild() const {
  return doc_ ? TAccess::Node(doc_, doc_->Store().FirstChildAt(index_), index_) : TXmlNode();
}

size_t TXmlContainerNode::NodeCount() const {
  if (!doc_) return 0;
  size_t count = AttributeCount();
  // Counts attributes and then each child, one step per child.
  ForEachChild(doc_->Store(), index_, [&](uint32_t) { return ++count, true; });
  return count;
}

TXmlNode TXmlContainerNode::GetNodes(size_t i) const {
  size_t attributes = AttributeCount();
  if (i < attributes) return GetAttributes(i);
  if (!doc_) return {};
  i -= attributes;
  uint32_t found = 0;
  // Child positions are never 0, so found == 0 means not yet found. An index past the end leaves
  // 0, which gives an empty node.
  ForEachChild(doc_->Store(), index_, [&](uint32_t c) {
    if (i-- == 0) found = c;
    return found == 0;
  });
  return TAccess::Node(doc_, found, index_);
}

size_t TXmlContainerNode::ContainerCount() const {
  if (!doc_) return 0;
  const TXmlStore& s = doc_->Store();
  size_t count = 0;
  // Adds 1 for each container child and 0 for any other child.
  ForEachChild(s, index_, [&](uint32_t c) { return count += s.IsContainerAt(c), true; });
  return count;
}

TXmlContainerNode TXmlContainerNode::GetContainers(size_t i) const {
  TXmlContainerNode c = FirstContainer();
  while (c && i-- > 0) c = c.NextContainer();
  return c;
}

TXmlContainerNode TXmlContainerNode::FirstContainer() const {
  if (!doc_) return {};
  const TXmlStore& s = doc_->Store();
  return TAccess::Container(doc_, NextContainerAt(s, s.FirstChildAt(index_)), index_);
}

TXmlContainerNode TXmlContainerNode::NextContainer() const {
  if (!doc_) return {};
  const TXmlStore& s = doc_->Store();
  return TAccess::Container(doc_, NextContainerAt(s, s.NextAt(index_)), parent_);
}

// Searches only this container's attributes and direct children, not deeper nodes, and clears list
// first.
void TXmlContainerNode::FindNodes(std::string_view name, TXmlNodeList& list) const {
  list.clear();
  if (!doc_) return;
  auto folded = doc_->StringTable().FindFolded(name);
  for (TXmlNode n = FirstNode(); n; n = n.NextSibling()) {
    TXmlStringId id = n.FoldedNameId();
    // Named nodes compare by folded id; unnamed ones compare their kind name with name by
    // SameText.
    bool match = id ? folded && id == *folded : SameText(n.Name(), name);
    if (match) list.push_back(n);
  }
}

TXmlNode TXmlContainerNode::ValueNode() const {
  return doc_ ? TAccess::Node(doc_, doc_->Store().ValueChildAt(index_), index_) : TXmlNode();
}

// ---- TXmlElement ----------------------------------------------------------------------

TXmlElement TXmlElement::FirstChildElement() const {
  if (!doc_) return {};
  const TXmlStore& s = doc_->Store();
  // Skips text, comments and other non-element children.
  return TAccess::Element(doc_, NextOfKind(s, s.FirstChildAt(index_), TXmlNodeKind::Element), index_);
}

TXmlElement TXmlElement::NextSiblingElement() const {
  if (!doc_) return {};
  const TXmlStore& s = doc_->Store();
  return TAccess::Element(doc_, NextOfKind(s, s.NextAt(index_), TXmlNodeKind::Element), parent_);
}

TXmlElement AsElement(const TXmlNode& node) {
  // A node of any other kind, or an empty node, gives an empty element.
  if (node.Kind() != TXmlNodeKind::Element || !node) return {};
  return TAccess::Element(node.Document(), TAccess::Index(node), TAccess::ParentIndex(node));
}

TXmlContainerNode AsContainer(const TXmlNode& node) {
  if (!node.IsContainer()) return {};
  return TAccess::Container(node.Document(), TAccess::Index(node), TAccess::ParentIndex(node));
}

}  // namespace pentra
