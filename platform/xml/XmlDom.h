#pragma once
// One parsed or created DOM tree, shared by the document object and by every node handle taken
// from it, so that handles stay valid while they are held, even after the document object has
// loaded another text or has been released.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/xml/XercesForward.h"

namespace qv {

class XmlDocument;
class XmlNode;

// Prefix -> namespace name; the key "" is the default namespace.
using XmlNamespaceMap = std::map<std::u16string, std::u16string>;

class XmlDom {
public:
  explicit XmlDom(xercesc::DOMDocument* document);  // takes ownership
  ~XmlDom();
  XmlDom(const XmlDom&) = delete;
  XmlDom& operator=(const XmlDom&) = delete;

  xercesc::DOMDocument* Document() const { return document_; }

  // The document object that currently shows this tree; a new one is made when it has gone.
  std::shared_ptr<XmlDocument> Owner(const std::shared_ptr<XmlDom>& self);
  void SetOwner(const std::weak_ptr<XmlDocument>& owner) { owner_ = owner; }

  XmlNamespaceMap selectionNamespaces;
  bool hasDeclaration = false;
  std::string declaration;  // "<?xml ...?>" as serialised, when the source had one

  // The XML library keeps attributes sorted by name; the order written in the source, and the
  // order in which attributes were added later, is kept here.
  void RecordAttributeOrder(const xercesc::DOMElement* element, std::vector<std::u16string> names);
  void SnapshotAttributeOrder(const xercesc::DOMElement* element);
  void AppendAttributeName(const xercesc::DOMElement* element, const std::u16string& name);
  std::vector<xercesc::DOMAttr*> OrderedAttributes(const xercesc::DOMElement* element) const;
  // Copies the recorded orders of a subtree onto its copy (same shape), which may live in another tree.
  void CopyAttributeOrder(const xercesc::DOMNode* source, XmlDom& target, const xercesc::DOMNode* copy) const;

private:
  xercesc::DOMDocument* document_;
  std::weak_ptr<XmlDocument> owner_;
  std::unordered_map<const xercesc::DOMElement*, std::vector<std::u16string>> attributeOrder_;
};

// The descendant elements of root whose qualified name is name ("*": all), in document order.
std::vector<xercesc::DOMNode*> ElementsByTagName(xercesc::DOMNode* root, std::u16string_view name);

// The handle of a node: an XmlElement, XmlAttribute, the XmlDocument, or an XmlNode; null for null.
std::shared_ptr<XmlNode> WrapNode(const std::shared_ptr<XmlDom>& dom, xercesc::DOMNode* node);

}  // namespace qv
