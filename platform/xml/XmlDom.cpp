/*
 * Owns one DOM tree, remembers the order of its attributes and makes the handles that reach its
 * nodes. WrapNode gives a raw node a handle sharing the XmlDom; a document node goes through
 * Owner, which finds or makes the document object. Attribute orders are name lists keyed by
 * element pointer, which OrderedAttributes merges with what the element holds now.
 */
#include "platform/xml/XmlDom.h"

#include <algorithm>

#include <xercesc/dom/DOM.hpp>

#include "platform/xml/XmlAttribute.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

namespace qv {

using namespace xercesc;

XmlDom::XmlDom(DOMDocument* document) : document_(document) {}

// Releasing the document frees its nodes too, so raw node pointers end here. An exception leaving
// a destructor would end the program, hence the catch.
XmlDom::~XmlDom() {
  try {
    if (document_) document_->release();
  } catch (const DOMException&) {
    // A document the DOM refuses to release is left to the parser's memory manager.
  }
}

// self must point to this very object. The link back is weak, as a strong one would form a cycle
// that keeps both alive.
std::shared_ptr<XmlDocument> XmlDom::Owner(const std::shared_ptr<XmlDom>& self) {
  if (auto owner = owner_.lock()) return owner;
  auto owner = XmlDocument::Adopt(self);
  owner_ = owner;
  return owner;
}

void XmlDom::RecordAttributeOrder(const DOMElement* element, std::vector<std::u16string> names) {
  attributeOrder_[element] = std::move(names);
}

// Has to run before an attribute is added: with a and c present, adding b later gives a, c, b,
// where the library alone would give a, b, c. An order already recorded is kept.
void XmlDom::SnapshotAttributeOrder(const DOMElement* element) {
  if (attributeOrder_.count(element)) return;
  std::vector<std::u16string> names;
  for (DOMAttr* attribute : OrderedAttributes(element)) names.emplace_back(attribute->getName());
  attributeOrder_[element] = std::move(names);
}

void XmlDom::AppendAttributeName(const DOMElement* element, const std::u16string& name) {
  auto& names = attributeOrder_[element];
  if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
}

// Recorded names come first, skipping those the element no longer has; attributes without a record
// follow in library order. A record of b, a on an element holding a, b, c gives b, a, c.
std::vector<DOMAttr*> XmlDom::OrderedAttributes(const DOMElement* element) const {
  std::vector<DOMAttr*> result;
  const DOMNamedNodeMap* map = element->getAttributes();
  const XMLSize_t count = map ? map->getLength() : 0;
  result.reserve(count);
  const auto found = attributeOrder_.find(element);
  if (found != attributeOrder_.end()) {
    for (const auto& name : found->second) {
      DOMAttr* attribute = element->getAttributeNode(name.c_str());
      if (attribute && std::find(result.begin(), result.end(), attribute) == result.end()) result.push_back(attribute);
    }
  }
  for (XMLSize_t i = 0; i < count; ++i) {
    auto* attribute = static_cast<DOMAttr*>(map->item(i));
    if (std::find(result.begin(), result.end(), attribute) == result.end()) result.push_back(attribute);
  }
  return result;
}

// Walks both trees in step, pairing children by position. A shallow copy without children ends the
// walk after the top node.
void XmlDom::CopyAttributeOrder(const DOMNode* source, XmlDom& target, const DOMNode* copy) const {
  if (!source || !copy || attributeOrder_.empty()) return;
  if (source->getNodeType() == DOMNode::ELEMENT_NODE && copy->getNodeType() == DOMNode::ELEMENT_NODE) {
    const auto found = attributeOrder_.find(static_cast<const DOMElement*>(source));
    if (found != attributeOrder_.end()) target.attributeOrder_[static_cast<const DOMElement*>(copy)] = found->second;
  }
  const DOMNode* a = source->getFirstChild();
  const DOMNode* b = copy->getFirstChild();
  for (; a && b; a = a->getNextSibling(), b = b->getNextSibling()) CopyAttributeOrder(a, target, b);
}

std::vector<DOMNode*> ElementsByTagName(DOMNode* root, std::u16string_view name) {
  // Walked without getParentNode, which costs the XML library a dynamic cast per call: the next
  // siblings of the elements being descended into wait on a stack.
  std::vector<DOMNode*> result;
  std::vector<DOMNode*> resume;
  const bool all = name == u"*";
  DOMNode* node = root->getFirstChild();
  while (node) {
    if (node->getNodeType() == DOMNode::ELEMENT_NODE && (all || name == std::u16string_view(node->getNodeName())))
      result.push_back(node);
    if (DOMNode* child = node->getFirstChild()) {
      resume.push_back(node->getNextSibling());
      node = child;
      continue;
    }
    node = node->getNextSibling();
    // A last sibling left a null on the stack, so popping goes on until a real node turns up or
    // the stack is empty, which ends the walk. The root's own sibling is not pushed, so the walk
    // stays below root.
    while (!node && !resume.empty()) {
      node = resume.back();
      resume.pop_back();
    }
  }
  return result;
}

std::shared_ptr<XmlNode> WrapNode(const std::shared_ptr<XmlDom>& dom, DOMNode* node) {
  if (!node) return nullptr;
  switch (node->getNodeType()) {
    case DOMNode::ELEMENT_NODE: return std::make_shared<XmlElement>(dom, node);
    case DOMNode::ATTRIBUTE_NODE: return std::make_shared<XmlAttribute>(dom, node);
    case DOMNode::DOCUMENT_NODE: return dom->Owner(dom);
    default: return std::make_shared<XmlNode>(dom, node);
  }
}

}  // namespace qv
