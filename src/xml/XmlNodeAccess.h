/*
 * Lets internal code build node handles from node-store positions and read a handle's store
 * positions back, which the handles' protected constructor and fields otherwise keep out of reach.
 */
#pragma once
// Internal: builds node handles from store positions and reads them back.
#include "xml/XmlDocument.h"
#include "xml/XmlNode.h"

namespace pentra {

class TXmlNodeAccess {
public:
  // Position 0 is the store's "none" word, so a zero index gives a default handle, which tests
  // false.
  static TXmlNode Node(const TXmlDocument* doc, uint32_t index, uint32_t parent) {
    return index ? TXmlNode(doc, index, parent) : TXmlNode();
  }
  static TXmlContainerNode Container(const TXmlDocument* doc, uint32_t index, uint32_t parent) {
    return index ? TXmlContainerNode(doc, index, parent) : TXmlContainerNode();
  }
  static TXmlElement Element(const TXmlDocument* doc, uint32_t index, uint32_t parent) {
    return index ? TXmlElement(doc, index, parent) : TXmlElement();
  }
  static TXmlAttribute Attribute(const TXmlDocument* doc, uint32_t index, uint32_t parent) {
    return index ? TXmlAttribute(doc, index, parent) : TXmlAttribute();
  }
  static uint32_t Index(const TXmlNode& node) { return node.index_; }
  static uint32_t ParentIndex(const TXmlNode& node) { return node.parent_; }
};

}  // namespace pentra
