#pragma once
// A node of a DOM tree, with the operations and property names of the DOM the system was written
// against. A handle holds its tree, so it stays valid while it is held. Handles are created for each
// access: compare nodes with isSameNode, not by pointer. A null shared_ptr is "Nothing".
//
// Node text (text()) is the concatenation of the descendant text and CDATA nodes, untrimmed.
// Node lists and attribute maps are snapshots taken when asked for.
// Failures raise ComError (E_INVALIDARG for a null or foreign argument, E_FAIL for a DOM rule
// that forbids the operation, with the library's message as description).

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/automation/Object.h"
#include "platform/xml/XercesForward.h"

namespace qv {

class XmlDom;
class XmlDocument;
class XmlNamedNodeMap;
class XmlNodeList;

enum class XmlNodeType {
  Element = 1,
  Attribute = 2,
  Text = 3,
  CDataSection = 4,
  EntityReference = 5,
  Entity = 6,
  ProcessingInstruction = 7,
  Comment = 8,
  Document = 9,
  DocumentType = 10,
  DocumentFragment = 11,
  Notation = 12,
};

class XmlNode : public Object, public std::enable_shared_from_this<XmlNode> {
public:
  XmlNode(std::shared_ptr<XmlDom> dom, xercesc::DOMNode* node);

  XmlNodeType nodeType() const;
  std::string nodeName() const;
  // The value of an attribute, text, CDATA, comment or processing instruction; null otherwise.
  std::optional<std::string> nodeValue() const;
  void setNodeValue(std::string_view value);
  // Without schema typing the typed value is the node's text.
  std::string nodeTypedValue() const { return text(); }

  std::string baseName() const;  // the local name, also for nodes created without namespace
  std::string localName() const { return baseName(); }
  std::string prefix() const;        // "" without prefix
  std::string namespaceURI() const;  // "" without namespace

  std::string text() const;
  void setText(std::string_view text);
  std::string xml() const;

  std::shared_ptr<XmlNode> parentNode() const;
  std::shared_ptr<XmlNode> firstChild() const;
  std::shared_ptr<XmlNode> lastChild() const;
  std::shared_ptr<XmlNode> nextSibling() const;
  std::shared_ptr<XmlNode> previousSibling() const;
  std::shared_ptr<XmlNodeList> childNodes() const;
  bool hasChildNodes() const;
  // The attributes of an element in document order (namespace declarations included); null for
  // other nodes.
  std::shared_ptr<XmlNamedNodeMap> attributes() const;
  // The document the node belongs to; null for the document itself.
  std::shared_ptr<XmlDocument> ownerDocument() const;

  // A node of another document is copied into this one and removed from its old place; the
  // result is then the copy.
  std::shared_ptr<XmlNode> appendChild(const std::shared_ptr<XmlNode>& newChild);
  std::shared_ptr<XmlNode> insertBefore(const std::shared_ptr<XmlNode>& newChild,
                                        const std::shared_ptr<XmlNode>& refChild);
  std::shared_ptr<XmlNode> removeChild(const std::shared_ptr<XmlNode>& oldChild);
  std::shared_ptr<XmlNode> replaceChild(const std::shared_ptr<XmlNode>& newChild,
                                        const std::shared_ptr<XmlNode>& oldChild);
  std::shared_ptr<XmlNode> cloneNode(bool deep) const;

  // Path selection (see XmlPath.h); a path that cannot be read raises E_FAIL.
  std::shared_ptr<XmlNode> selectSingleNode(std::string_view path) const;
  std::shared_ptr<XmlNodeList> selectNodes(std::string_view path) const;

  bool isSameNode(const std::shared_ptr<XmlNode>& other) const;

  xercesc::DOMNode* Native() const { return node_; }
  const std::shared_ptr<XmlDom>& Dom() const { return dom_; }

protected:
  std::shared_ptr<XmlNode> Wrap(xercesc::DOMNode* node) const;
  // Brings a node into this node's tree (copying it from another tree) for insertion.
  xercesc::DOMNode* Adopt(const std::shared_ptr<XmlNode>& node) const;

  std::shared_ptr<XmlDom> dom_;
  xercesc::DOMNode* node_;
};

}  // namespace qv
