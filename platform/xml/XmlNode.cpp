/*
 * Implements the DOM operations on a handle made of a shared XmlDom and a raw node pointer. Reads
 * go straight to the library and convert its UTF-16 results to UTF-8; nodes that come back are
 * wrapped in new handles on the same tree. Insertions first pass through Adopt, which brings a
 * node from another tree into this one, and changes run inside GuardDom so that library exceptions
 * become ComError. Path selection uses the namespace prefixes stored with the tree, so handles on
 * one tree share them.
 */
#include "platform/xml/XmlNode.h"

#include <vector>

#include <xercesc/dom/DOM.hpp>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlGuard.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/XmlPath.h"
#include "platform/xml/XmlSerializer.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

using namespace xercesc;

namespace {

// Node types whose content is a value of their own. The value and text methods branch on this:
// these types are read and written directly, the others through their children or not at all.
bool HasValue(short type) {
  switch (type) {
    case DOMNode::ATTRIBUTE_NODE:
    case DOMNode::TEXT_NODE:
    case DOMNode::CDATA_SECTION_NODE:
    case DOMNode::COMMENT_NODE:
    case DOMNode::PROCESSING_INSTRUCTION_NODE:
      return true;
    default:
      return false;
  }
}

bool HasNamespaceName(short type) {
  return type == DOMNode::ELEMENT_NODE || type == DOMNode::ATTRIBUTE_NODE;
}

// A view must not be built from a null pointer, so a missing name becomes an empty view.
std::u16string_view NameOf(const DOMNode* node) {
  const XMLCh* name = node->getNodeName();
  return name ? std::u16string_view(name) : std::u16string_view();
}

// Collects text depth first, in document order, passing over comments and processing instructions:
// <a>x<b>y</b><!--z--></a> gives "xy". The recursion goes as deep as the elements are nested.
void AppendText(const DOMNode* node, std::u16string& out) {
  for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
    switch (child->getNodeType()) {
      case DOMNode::TEXT_NODE:
      case DOMNode::CDATA_SECTION_NODE:
        if (const XMLCh* value = child->getNodeValue()) out += value;
        break;
      case DOMNode::ELEMENT_NODE:
      case DOMNode::ENTITY_REFERENCE_NODE:
      case DOMNode::DOCUMENT_FRAGMENT_NODE:
        AppendText(child, out);
        break;
      default:
        break;
    }
  }
}

// Names a type for error messages. Types that have a value do not get here, as the callers have
// dealt with them before.
std::string TypeName(short type) {
  switch (type) {
    case DOMNode::ELEMENT_NODE: return "ELEMENT";
    case DOMNode::DOCUMENT_NODE: return "DOCUMENT";
    case DOMNode::DOCUMENT_TYPE_NODE: return "DOCUMENTTYPE";
    case DOMNode::DOCUMENT_FRAGMENT_NODE: return "DOCUMENTFRAGMENT";
    case DOMNode::ENTITY_REFERENCE_NODE: return "ENTITYREFERENCE";
    default: return "NODE";
  }
}

}  // namespace

XmlNode::XmlNode(std::shared_ptr<XmlDom> dom, DOMNode* node) : dom_(std::move(dom)), node_(node) {}

std::shared_ptr<XmlNode> XmlNode::Wrap(DOMNode* node) const { return WrapNode(dom_, node); }

// The cast relies on XmlNodeType using the same numbers as the library's node type codes, so the
// enum values must not be changed.
XmlNodeType XmlNode::nodeType() const { return static_cast<XmlNodeType>(node_->getNodeType()); }

std::string XmlNode::nodeName() const { return XmlToUtf8(node_->getNodeName()); }

std::optional<std::string> XmlNode::nodeValue() const {
  if (!HasValue(node_->getNodeType())) return std::nullopt;
  return XmlToUtf8(node_->getNodeValue());
}

void XmlNode::setNodeValue(std::string_view value) {
  const short type = node_->getNodeType();
  if (!HasValue(type))
    RaiseXmlError(E_FAIL, "This operation can not be performed with a Node of type " + TypeName(type) + ".");
  const std::u16string text = Utf8ToXml(value);
  GuardDom([&] { node_->setNodeValue(text.c_str()); });
}

std::string XmlNode::baseName() const {
  const short type = node_->getNodeType();
  if (type == DOMNode::PROCESSING_INSTRUCTION_NODE || type == DOMNode::ENTITY_REFERENCE_NODE) return nodeName();
  if (!HasNamespaceName(type)) return {};
  // Nodes made without a namespace have no local name in the library, so the qualified name is cut
  // at its first colon: "fdt:tag" gives "tag", and "tag" stays whole.
  if (const XMLCh* local = node_->getLocalName()) return XmlToUtf8(local);
  const std::u16string_view name = NameOf(node_);
  const auto colon = name.find(u':');
  return XmlToUtf8(colon == std::u16string_view::npos ? name : name.substr(colon + 1));
}

std::string XmlNode::prefix() const {
  const short type = node_->getNodeType();
  if (!HasNamespaceName(type)) return {};
  // Tests the local name, not the prefix, because a missing prefix is also normal for a node made
  // with namespace support. Only nodes without a local name have their prefix cut from the
  // qualified name.
  if (node_->getLocalName()) return XmlToUtf8(node_->getPrefix());
  const std::u16string_view name = NameOf(node_);
  const auto colon = name.find(u':');
  return colon == std::u16string_view::npos ? std::string() : XmlToUtf8(name.substr(0, colon));
}

std::string XmlNode::namespaceURI() const { return XmlToUtf8(node_->getNamespaceURI()); }

std::string XmlNode::text() const {
  if (HasValue(node_->getNodeType())) return XmlToUtf8(node_->getNodeValue());
  std::u16string out;
  AppendText(node_, out);
  return XmlToUtf8(out);
}

// Replaces the whole content of an element or fragment, child elements included, with at most one
// text node. Types with a value are passed on to setNodeValue; others, such as the document, raise
// E_FAIL.
void XmlNode::setText(std::string_view text) {
  const short type = node_->getNodeType();
  if (HasValue(type)) {
    setNodeValue(text);
    return;
  }
  if (type != DOMNode::ELEMENT_NODE && type != DOMNode::DOCUMENT_FRAGMENT_NODE)
    RaiseXmlError(E_FAIL, "This operation can not be performed with a Node of type " + TypeName(type) + ".");
  const std::u16string value = Utf8ToXml(text);
  GuardDom([&] {
    while (DOMNode* child = node_->getFirstChild()) node_->removeChild(child);
    // Empty text adds no node, so hasChildNodes is false afterwards. The text node has to be
    // created by this tree's own document, since the DOM refuses nodes of another one.
    if (!value.empty()) node_->appendChild(dom_->Document()->createTextNode(value.c_str()));
  });
}

std::string XmlNode::xml() const { return SerializeNode(*dom_, node_); }

// Wrap maps null to null, so walking past the edge of the tree ends with a null handle. The parent
// of the root element is the document object itself.
std::shared_ptr<XmlNode> XmlNode::parentNode() const { return Wrap(node_->getParentNode()); }
std::shared_ptr<XmlNode> XmlNode::firstChild() const { return Wrap(node_->getFirstChild()); }
std::shared_ptr<XmlNode> XmlNode::lastChild() const { return Wrap(node_->getLastChild()); }
std::shared_ptr<XmlNode> XmlNode::nextSibling() const { return Wrap(node_->getNextSibling()); }
std::shared_ptr<XmlNode> XmlNode::previousSibling() const { return Wrap(node_->getPreviousSibling()); }
bool XmlNode::hasChildNodes() const { return node_->hasChildNodes(); }

std::shared_ptr<XmlNodeList> XmlNode::childNodes() const {
  std::vector<std::shared_ptr<XmlNode>> nodes;
  for (DOMNode* child = node_->getFirstChild(); child; child = child->getNextSibling()) nodes.push_back(Wrap(child));
  return std::make_shared<XmlNodeList>(std::move(nodes));
}

std::shared_ptr<XmlNamedNodeMap> XmlNode::attributes() const {
  if (node_->getNodeType() != DOMNode::ELEMENT_NODE) return nullptr;
  // Shares this handle when it already is an XmlElement; a plain XmlNode on an element node gets a
  // new one. shared_from_this needs the handle to be owned by a shared_ptr and throws otherwise.
  auto self = std::dynamic_pointer_cast<const XmlElement>(shared_from_this());
  if (!self) self = std::make_shared<const XmlElement>(dom_, node_);
  return std::make_shared<XmlNamedNodeMap>(std::move(self));
}

std::shared_ptr<XmlDocument> XmlNode::ownerDocument() const {
  if (node_->getNodeType() == DOMNode::DOCUMENT_NODE) return nullptr;
  return dom_->Owner(dom_);
}

// Returns a node that belongs to this tree, ready for insertion but not yet inserted. A node
// already in this tree is returned as it is, still at its old place, from which the library moves
// it on insertion. From another tree, a deep copy is made first and the original is then detached;
// the caller's handle goes on pointing to that original.
DOMNode* XmlNode::Adopt(const std::shared_ptr<XmlNode>& node) const {
  if (!node) RaiseXmlError(E_INVALIDARG, "The node argument is null.");
  if (node->dom_->Document() == dom_->Document()) return node->node_;
  DOMNode* source = node->node_;
  DOMNode* copy = GuardDom([&] { return dom_->Document()->importNode(source, true); });
  // The recorded orders are keyed by element pointer, so the copy, which has new elements, would
  // fall back to library order without this.
  node->dom_->CopyAttributeOrder(source, *dom_, copy);
  // An attribute has no parent in the DOM; it hangs on its owner element and is detached from
  // there. A source with neither owner nor parent needs no detaching.
  if (source->getNodeType() == DOMNode::ATTRIBUTE_NODE) {
    if (DOMElement* owner = static_cast<DOMAttr*>(source)->getOwnerElement())
      GuardDom([&] { owner->removeAttributeNode(static_cast<DOMAttr*>(source)); });
  } else if (DOMNode* parent = source->getParentNode()) {
    GuardDom([&] { parent->removeChild(source); });
  }
  return copy;
}

std::shared_ptr<XmlNode> XmlNode::appendChild(const std::shared_ptr<XmlNode>& newChild) {
  DOMNode* child = Adopt(newChild);
  GuardDom([&] { node_->appendChild(child); });
  // The caller's handle is returned while it still names the inserted node; after a copy, a new
  // handle on the copy takes its place.
  return child == newChild->node_ ? newChild : Wrap(child);
}

std::shared_ptr<XmlNode> XmlNode::insertBefore(const std::shared_ptr<XmlNode>& newChild,
                                               const std::shared_ptr<XmlNode>& refChild) {
  if (!refChild) return appendChild(newChild);
  // Checked before Adopt, so that a wrong position raises the error while the new node is still
  // untouched in its old tree.
  if (refChild->node_->getParentNode() != node_)
    RaiseXmlError(E_INVALIDARG, "Insert position node not found.");
  DOMNode* child = Adopt(newChild);
  GuardDom([&] { node_->insertBefore(child, refChild->node_); });
  return child == newChild->node_ ? newChild : Wrap(child);
}

std::shared_ptr<XmlNode> XmlNode::removeChild(const std::shared_ptr<XmlNode>& oldChild) {
  if (!oldChild) RaiseXmlError(E_INVALIDARG, "The node argument is null.");
  if (oldChild->node_->getParentNode() != node_ || oldChild->node_->getNodeType() == DOMNode::ATTRIBUTE_NODE)
    RaiseXmlError(E_INVALIDARG, "The node to remove is not a child of this node.");
  GuardDom([&] { node_->removeChild(oldChild->node_); });
  // The removed node stays in the document's memory and the handle keeps the tree, so it can still
  // be read or inserted again.
  return oldChild;
}

std::shared_ptr<XmlNode> XmlNode::replaceChild(const std::shared_ptr<XmlNode>& newChild,
                                               const std::shared_ptr<XmlNode>& oldChild) {
  if (!oldChild) RaiseXmlError(E_INVALIDARG, "The node argument is null.");
  if (oldChild->node_->getParentNode() != node_ || oldChild->node_->getNodeType() == DOMNode::ATTRIBUTE_NODE)
    RaiseXmlError(E_INVALIDARG, "The node to replace is not a child of this node.");
  DOMNode* child = Adopt(newChild);
  // Replacing a node by itself leaves the tree as it is. As in the other case, the result is the
  // old node, not the new one.
  if (child == oldChild->node_) return oldChild;
  GuardDom([&] { node_->replaceChild(child, oldChild->node_); });
  return oldChild;
}

// A document copy is a tree of its own, so it gets its own XmlDom, which takes ownership, along
// with the prefixes, declaration and attribute orders; Owner then makes its document object. Any
// other copy stays in this tree without a parent until it is inserted.
std::shared_ptr<XmlNode> XmlNode::cloneNode(bool deep) const {
  if (node_->getNodeType() == DOMNode::DOCUMENT_NODE) {
    auto* copy = GuardDom([&] { return static_cast<DOMDocument*>(node_->cloneNode(deep)); });
    auto dom = std::make_shared<XmlDom>(copy);
    dom->selectionNamespaces = dom_->selectionNamespaces;
    dom->hasDeclaration = dom_->hasDeclaration;
    dom->declaration = dom_->declaration;
    dom_->CopyAttributeOrder(node_, *dom, copy);
    return dom->Owner(dom);
  }
  DOMNode* copy = GuardDom([&] { return node_->cloneNode(deep); });
  // Source and target are the same XmlDom here: the orders are added under the pointers of the
  // copied elements.
  dom_->CopyAttributeOrder(node_, *dom_, copy);
  return Wrap(copy);
}

std::shared_ptr<XmlNode> XmlNode::selectSingleNode(std::string_view path) const {
  // The path is parsed anew on each call, and the full selection is made even though only its
  // first node is returned.
  const auto nodes = XmlPath::Parse(path).Select(node_, dom_->selectionNamespaces);
  return nodes.empty() ? nullptr : Wrap(nodes.front());
}

std::shared_ptr<XmlNodeList> XmlNode::selectNodes(std::string_view path) const {
  const auto nodes = XmlPath::Parse(path).Select(node_, dom_->selectionNamespaces);
  std::vector<std::shared_ptr<XmlNode>> handles;
  handles.reserve(nodes.size());
  for (DOMNode* node : nodes) handles.push_back(Wrap(node));
  return std::make_shared<XmlNodeList>(std::move(handles));
}

// Compares the raw nodes, as two handles on one node are usually different objects. A null
// argument gives false.
bool XmlNode::isSameNode(const std::shared_ptr<XmlNode>& other) const { return other && other->node_ == node_; }

}  // namespace qv
