/*
 * Turns a DOM node and what lies below it into UTF-8 XML text. Writer walks the tree recursively,
 * appending to one string, while a stack of namespace bindings follows the elements that are open.
 * Each element pushes its own declarations, adds those its names still lack, writes itself and its
 * children, then restores the stack. XmlDom supplies the order of the attributes and the XML
 * declaration.
 */
#include "platform/xml/XmlSerializer.h"

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/xml/XmlDom.h"
#include "platform/xml/XmlEscape.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

using namespace xercesc;

namespace {

std::u16string_view View(const XMLCh* text) { return text ? std::u16string_view(text) : std::u16string_view(); }

bool IsDeclaration(const DOMAttr* attribute) {
  // An attribute with a namespace is judged by that alone; the name decides only for attributes
  // created without one.
  if (const XMLCh* uri = attribute->getNamespaceURI()) return View(uri) == View(XMLUni::fgXMLNSURIName);
  const std::u16string_view name = View(attribute->getNodeName());
  return name == u"xmlns" || name.substr(0, 6) == u"xmlns:";
}

// The prefix a namespace declaration binds ("" for the default namespace).
std::u16string DeclaredPrefix(const DOMAttr* attribute) {
  const std::u16string_view name = View(attribute->getNodeName());
  // Only for attributes that passed IsDeclaration: the six characters cut off are "xmlns:", so
  // "xmlns:x" gives "x".
  return name == u"xmlns" ? std::u16string() : std::u16string(name.substr(6));
}

class Writer {
public:
  explicit Writer(const XmlDom& dom) : dom_(dom) {}

  std::string Take() { return std::move(out_); }

  void Node(const DOMNode* node) {
    switch (node->getNodeType()) {
      case DOMNode::ELEMENT_NODE:
        Element(static_cast<const DOMElement*>(node));
        break;
      case DOMNode::ATTRIBUTE_NODE:
        out_ += XmlToUtf8(node->getNodeName());
        out_ += "=\"";
        out_ += XmlEscapeAttribute(XmlToUtf8(node->getNodeValue()));
        out_ += '"';
        break;
      case DOMNode::TEXT_NODE:
        out_ += XmlEscapeText(XmlToUtf8(node->getNodeValue()));
        break;
      case DOMNode::CDATA_SECTION_NODE: {
        std::string text = XmlToUtf8(node->getNodeValue());
        out_ += "<![CDATA[";
        // A CDATA section cannot contain its own end mark, so each one is split over two sections.
        // For the value a]]>b the first section gets a]] and the second >b, and reading them back
        // joins to the same text.
        for (std::size_t at = 0;;) {
          const std::size_t end = text.find("]]>", at);
          if (end == std::string::npos) {
            out_.append(text, at, std::string::npos);
            break;
          }
          out_.append(text, at, end - at);
          out_ += "]]]]><![CDATA[>";
          at = end + 3;
        }
        out_ += "]]>";
        break;
      }
      case DOMNode::COMMENT_NODE:
        out_ += "<!--";
        out_ += XmlToUtf8(node->getNodeValue());
        out_ += "-->";
        break;
      case DOMNode::PROCESSING_INSTRUCTION_NODE: {
        out_ += "<?";
        out_ += XmlToUtf8(node->getNodeName());
        const std::string data = XmlToUtf8(node->getNodeValue());
        if (!data.empty()) out_ += ' ' + data;
        out_ += "?>";
        break;
      }
      case DOMNode::ENTITY_REFERENCE_NODE:
        out_ += '&';
        out_ += XmlToUtf8(node->getNodeName());
        out_ += ';';
        break;
      case DOMNode::DOCUMENT_TYPE_NODE:
        DocumentType(static_cast<const DOMDocumentType*>(node));
        break;
      case DOMNode::DOCUMENT_NODE:
        // Written only for the document node, so the text of a single element never starts with a
        // declaration.
        if (dom_.hasDeclaration) {
          out_ += dom_.declaration;
          out_ += '\n';
        }
        Children(node);
        break;
      case DOMNode::DOCUMENT_FRAGMENT_NODE:
        Children(node);
        break;
      default:
        break;
    }
  }

private:
  void Children(const DOMNode* node) {
    for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) Node(child);
  }

  // The namespace a prefix has in the serialised scope; nullopt when undeclared.
  std::optional<std::u16string_view> Lookup(std::u16string_view prefix) const {
    // Searched from the back, so the innermost binding of a prefix wins. The returned view points
    // into scope_ and is valid only until the stack changes.
    for (auto it = scope_.rbegin(); it != scope_.rend(); ++it)
      if (it->first == prefix) return std::u16string_view(it->second);
    return std::nullopt;
  }

  // Adds a binding when the scope does not already give the prefix this namespace. An element
  // without namespace below a default namespace "u" finds "u" bound to the empty prefix, so an
  // empty default declaration is added to undo it.
  void Require(std::u16string_view prefix, std::u16string_view uri, std::vector<std::pair<std::u16string, std::u16string>>& added) {
    // Both prefixes are bound by the XML namespaces standard itself and need no declaration.
    if (prefix == u"xml" || prefix == u"xmlns") return;
    const auto bound = Lookup(prefix);
    // An undeclared prefix counts as having no namespace, so an empty uri then needs nothing.
    if (bound ? *bound == uri : uri.empty()) return;
    if (!prefix.empty() && uri.empty()) return;  // a prefix cannot be unbound
    // The stack entry serves the descendants, so they do not declare it again; the entry in added
    // makes this element write it.
    scope_.emplace_back(prefix, uri);
    added.emplace_back(prefix, uri);
  }

  void Element(const DOMElement* element) {
    const std::size_t mark = scope_.size();
    const auto attributes = dom_.OrderedAttributes(element);
    // The element's own declarations enter the scope before any name is checked; otherwise they
    // would be written twice.
    for (const DOMAttr* attribute : attributes)
      if (IsDeclaration(attribute)) scope_.emplace_back(DeclaredPrefix(attribute), std::u16string(View(attribute->getValue())));

    std::vector<std::pair<std::u16string, std::u16string>> added;
    // The DOM gives no local name to nodes created without namespace support; their names are
    // written as they stand.
    if (element->getLocalName()) {
      Require(View(element->getPrefix()), View(element->getNamespaceURI()), added);
      for (const DOMAttr* attribute : attributes) {
        if (IsDeclaration(attribute) || !attribute->getLocalName()) continue;
        const std::u16string_view prefix = View(attribute->getPrefix());
        // An attribute without prefix is in no namespace, so the default namespace does not
        // concern it.
        if (!prefix.empty()) Require(prefix, View(attribute->getNamespaceURI()), added);
      }
    }

    const std::string name = XmlToUtf8(element->getNodeName());
    out_ += '<';
    out_ += name;
    for (const auto& [prefix, uri] : added) {
      out_ += prefix.empty() ? " xmlns" : " xmlns:" + XmlToUtf8(prefix);
      out_ += "=\"";
      out_ += XmlEscapeAttribute(XmlToUtf8(uri));
      out_ += '"';
    }
    for (const DOMAttr* attribute : attributes) {
      out_ += ' ';
      Node(attribute);
    }
    // Any child, even an empty text node, leads to separate start and end tags.
    if (!element->getFirstChild()) {
      out_ += "/>";
    } else {
      out_ += '>';
      Children(element);
      out_ += "</";
      out_ += name;
      out_ += '>';
    }
    // Drops what this element added, so its following siblings do not rely on declarations that
    // are no longer in force.
    scope_.resize(mark);
  }

  void DocumentType(const DOMDocumentType* type) {
    out_ += "<!DOCTYPE ";
    out_ += XmlToUtf8(type->getName());
    const std::string publicId = XmlToUtf8(type->getPublicId());
    const std::string systemId = XmlToUtf8(type->getSystemId());
    if (!publicId.empty()) {
      // A public identifier is always followed by a system identifier, so the second pair of
      // quotes is written even when it is empty.
      out_ += " PUBLIC \"" + publicId + "\" \"" + systemId + '"';
    } else if (!systemId.empty()) {
      out_ += " SYSTEM \"" + systemId + '"';
    }
    const std::string subset = XmlToUtf8(type->getInternalSubset());
    // The internal subset is markup already and is copied without escaping.
    if (!subset.empty()) out_ += " [" + subset + ']';
    out_ += '>';
  }

  const XmlDom& dom_;
  std::string out_;
  // Pairs of prefix and namespace, outermost first; an empty prefix stands for the default
  // namespace.
  std::vector<std::pair<std::u16string, std::u16string>> scope_;
};

}  // namespace

// The node must not be null. Each call starts with an empty scope, so bindings made by ancestors
// outside the node are declared again where they are used.
std::string SerializeNode(const XmlDom& dom, const DOMNode* node) {
  Writer writer(dom);
  writer.Node(node);
  return writer.Take();
}

}  // namespace qv
