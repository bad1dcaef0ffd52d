/*
 * Presents an XmlDom tree as a document object. Loading runs through Parse, which has the bytes
 * parsed and then swaps the whole tree with Replace; the create methods and importNode make nodes
 * in whatever tree is current. dom_ and the inherited node_ must refer to the same tree, so
 * Replace changes them together. Creating calls into the library run inside GuardDom.
 */
#include "platform/xml/XmlDocument.h"

#include <fstream>
#include <sstream>

#include <xercesc/dom/DOM.hpp>

#include "platform/files/RegularFile.h"
#include "platform/xml/XercesRuntime.h"
#include "platform/xml/XmlAttribute.h"
#include "platform/xml/XmlDocumentParser.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlGuard.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

using namespace xercesc;

namespace {

// Initialisation has to come first, because the DOM implementation is part of the library it sets
// up. The new document has no root element, so documentElement() is null on it.
std::shared_ptr<XmlDom> EmptyDom() {
  EnsureXercesInitialized();
  DOMImplementation* implementation = DOMImplementation::getImplementation();
  return std::make_shared<XmlDom>(GuardDom([&] { return implementation->createDocument(); }));
}

// Scans the declarations from left to right into a map from prefix to URI, with the default
// namespace under the empty prefix. For "xmlns:a='u1' xmlns='u2'" the map holds a with u1 and the
// empty prefix with u2. Blank text gives an empty map, and a prefix declared twice keeps its last
// URI.
XmlNamespaceMap ParseSelectionNamespaces(std::string_view text) {
  XmlNamespaceMap map;
  const std::u16string source = Utf8ToXml(text);
  std::size_t pos = 0;
  auto blank = [&] {
    while (pos < source.size() && (source[pos] == u' ' || source[pos] == u'\t' || source[pos] == u'\r' || source[pos] == u'\n')) ++pos;
  };
  // Must not return: the steps after each check index source at pos as if the check had held.
  // RaiseXmlError ends the scan by throwing.
  auto fail = [&]() {
    RaiseXmlError(E_INVALIDARG, "Invalid selection namespaces \"" + std::string(text) + "\".");
  };
  for (blank(); pos < source.size(); blank()) {
    if (source.compare(pos, 5, u"xmlns") != 0) fail();
    pos += 5;
    std::u16string prefix;
    if (pos < source.size() && source[pos] == u':') {
      const std::size_t start = ++pos;
      while (pos < source.size() && source[pos] != u'=' && source[pos] != u' ' && source[pos] != u'\t') ++pos;
      prefix = source.substr(start, pos - start);
      // Refuses "xmlns:='u'", where the prefix is empty, and "xmlns:a:b='u'", where it holds a
      // second colon.
      if (prefix.empty() || prefix.find(u':') != std::u16string::npos) fail();
    }
    blank();
    if (pos >= source.size() || source[pos] != u'=') fail();
    ++pos;
    blank();
    if (pos >= source.size() || (source[pos] != u'\'' && source[pos] != u'"')) fail();
    // Only the same mark closes the value, so the other kind of quotation mark may stand inside
    // the URI.
    const char16_t quote = source[pos++];
    const std::size_t end = source.find(quote, pos);
    if (end == std::u16string::npos) fail();
    map[prefix] = source.substr(pos, end - pos);
    pos = end + 1;
  }
  return map;
}

}  // namespace

// The base gets a copy of dom, not a moved one, because the second argument reads dom as well.
XmlDocument::XmlDocument(std::shared_ptr<XmlDom> dom) : XmlNode(dom, dom->Document()) {}

// The owner can be set only after construction, when a shared_ptr to the document exists. Plain
// new is used since make_shared cannot reach the private constructor.
std::shared_ptr<XmlDocument> XmlDocument::Create() {
  std::shared_ptr<XmlDocument> document(new XmlDocument(EmptyDom()));
  document->dom_->SetOwner(document);
  return document;
}

// Leaves the owner recorded in the tree as it is, unlike Create.
std::shared_ptr<XmlDocument> XmlDocument::Adopt(const std::shared_ptr<XmlDom>& dom) {
  return std::shared_ptr<XmlDocument>(new XmlDocument(dom));
}

// Puts another tree under this document object. The selection namespaces live in the tree and must
// be carried over, or a load would lose them. shared_from_this() requires that a shared_ptr
// already holds the document. node_ is set last, from the new dom_, since it would otherwise still
// point into the old tree.
void XmlDocument::Replace(std::shared_ptr<XmlDom> dom) {
  dom->selectionNamespaces = dom_->selectionNamespaces;
  dom_->SetOwner({});
  dom->SetOwner(std::static_pointer_cast<XmlDocument>(shared_from_this()));
  dom_ = std::move(dom);
  node_ = dom_->Document();
}

bool XmlDocument::Parse(const std::string& bytes, const std::string& url, bool forceUtf8) {
  XmlParseOutcome outcome = ParseXmlBytes(bytes, url, forceUtf8, preserveWhiteSpace_);
  parseError_ = std::move(outcome.error);
  if (!outcome.dom) {
    Replace(EmptyDom());
    return false;
  }
  // The outcome's error carries the URL even when the parse succeeded, so it is cleared here.
  parseError_ = XmlParseError{};
  Replace(std::move(outcome.dom));
  return true;
}

bool XmlDocument::LoadXml(std::string_view text) { return Parse(std::string(text), std::string(), true); }

bool XmlDocument::Load(const std::string& path) {
  // An empty result is reported as a missing object whatever its cause, and the document is
  // emptied just as after a parse error.
  const auto bytes = ReadRegularFile(path);
  if (!bytes) {
    parseError_ = XmlParseError{};
    parseError_.errorCode = XML_E_RESOURCE_NOT_FOUND;
    parseError_.url = path;
    parseError_.reason = "The system cannot locate the object specified.";
    Replace(EmptyDom());
    return false;
  }
  return Parse(*bytes, path, false);
}

void XmlDocument::Save(const std::string& path) const {
  // The text is made before the file is opened, because opening truncates it: if xml() throws, the
  // old contents remain.
  const std::string text = xml();
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (file) file.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (!file) RaiseXmlError(E_FAIL, "The file \"" + path + "\" could not be written.");
}

void XmlDocument::SetSelectionNamespaces(std::string_view declarations) {
  // Parsing comes first, so malformed declarations throw before the stored text or the tree's map
  // has changed.
  XmlNamespaceMap map = ParseSelectionNamespaces(declarations);
  selectionNamespacesText_ = std::string(declarations);
  dom_->selectionNamespaces = std::move(map);
}

std::shared_ptr<XmlElement> XmlDocument::documentElement() const {
  DOMElement* root = dom_->Document()->getDocumentElement();
  return root ? std::make_shared<XmlElement>(dom_, root) : nullptr;
}

// Collects the matches at the time of the call; elements added to the document later are not in
// the returned list.
std::shared_ptr<XmlNodeList> XmlDocument::getElementsByTagName(std::string_view name) const {
  std::vector<std::shared_ptr<XmlNode>> nodes;
  for (DOMNode* node : ElementsByTagName(node_, Utf8ToXml(name))) nodes.push_back(Wrap(node));
  return std::make_shared<XmlNodeList>(std::move(nodes));
}

// The element has no namespace, even if the name contains a colon; createElementNS binds one. It
// belongs to the current tree but has no parent until it is inserted.
std::shared_ptr<XmlElement> XmlDocument::createElement(std::string_view name) {
  const std::u16string text = Utf8ToXml(name);
  DOMElement* element = GuardDom([&] { return dom_->Document()->createElement(text.c_str()); });
  return std::make_shared<XmlElement>(dom_, element);
}

std::shared_ptr<XmlElement> XmlDocument::createElementNS(std::string_view namespaceURI, std::string_view qualifiedName) {
  const std::u16string uri = Utf8ToXml(namespaceURI);
  const std::u16string name = Utf8ToXml(qualifiedName);
  // An empty URI is passed as null, the DOM's way of saying that the element is in no namespace.
  DOMElement* element = GuardDom(
      [&] { return dom_->Document()->createElementNS(uri.empty() ? nullptr : uri.c_str(), name.c_str()); });
  return std::make_shared<XmlElement>(dom_, element);
}

std::shared_ptr<XmlAttribute> XmlDocument::createAttribute(std::string_view name) {
  const std::u16string text = Utf8ToXml(name);
  DOMAttr* attribute = GuardDom([&] { return dom_->Document()->createAttribute(text.c_str()); });
  return std::make_shared<XmlAttribute>(dom_, attribute);
}

std::shared_ptr<XmlNode> XmlDocument::createTextNode(std::string_view text) {
  const std::u16string value = Utf8ToXml(text);
  return Wrap(GuardDom([&] { return dom_->Document()->createTextNode(value.c_str()); }));
}

std::shared_ptr<XmlNode> XmlDocument::createComment(std::string_view text) {
  const std::u16string value = Utf8ToXml(text);
  return Wrap(GuardDom([&] { return dom_->Document()->createComment(value.c_str()); }));
}

std::shared_ptr<XmlNode> XmlDocument::createCDATASection(std::string_view text) {
  const std::u16string value = Utf8ToXml(text);
  return Wrap(GuardDom([&] { return dom_->Document()->createCDATASection(value.c_str()); }));
}

std::shared_ptr<XmlNode> XmlDocument::createProcessingInstruction(std::string_view target, std::string_view data) {
  const std::u16string name = Utf8ToXml(target);
  const std::u16string value = Utf8ToXml(data);
  return Wrap(GuardDom([&] { return dom_->Document()->createProcessingInstruction(name.c_str(), value.c_str()); }));
}

std::shared_ptr<XmlNode> XmlDocument::createDocumentFragment() {
  return Wrap(GuardDom([&] { return dom_->Document()->createDocumentFragment(); }));
}

std::shared_ptr<XmlNode> XmlDocument::importNode(const std::shared_ptr<XmlNode>& node, bool deep) {
  if (!node) RaiseXmlError(E_INVALIDARG, "The node argument is null.");
  DOMNode* copy = GuardDom([&] { return dom_->Document()->importNode(node->Native(), deep); });
  // The order of attributes is recorded in the XmlDom beside the tree, so the library's importNode
  // does not bring it along and it is copied separately.
  node->Dom()->CopyAttributeOrder(node->Native(), *dom_, copy);
  return Wrap(copy);
}

}  // namespace qv
