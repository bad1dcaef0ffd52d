/*
 * Holds one XML document per object, fills it from text and answers queries by path, tag name and
 * attribute. SetXmlStream comes before the lookups, which search that document or start from a
 * node the caller hands in. GetFirstElement and GetNextElement pass what a path or sibling step
 * yields through AsElement, which keeps "nothing there" (null) apart from "there, but no element"
 * (E_FAIL). The presenter for parser errors is one setting shared by all objects.
 */
#include "Lib/documents/clsXml.h"

#include <cstdio>
#include <utility>

#include "Lib/common/FileUtil.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {

namespace {

clsXml::ParserErrorPresenter& Presenter() {
  // The local static is built on first use, so a presenter can be set during start-up from another
  // file. Until one is set the std::function is empty and tests false.
  static clsXml::ParserErrorPresenter presenter;
  return presenter;
}

std::string HexUpper(HRESULT code) {
  char text[16];
  // The cast prints a negative HRESULT as its bit pattern: E_FAIL becomes "80004005", eight digits
  // that fit the buffer.
  std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(code));
  return text;
}

std::shared_ptr<XmlElement> AsElement(const std::shared_ptr<XmlNode>& node) {
  if (!node) return nullptr;
  auto element = std::dynamic_pointer_cast<XmlElement>(node);
  if (!element) throw ComError(E_FAIL, "clsXml", "The node \"" + node->nodeName() + "\" is not an element.");
  return element;
}

}  // namespace

void clsXml::SetParserErrorPresenter(ParserErrorPresenter presenter) { Presenter() = std::move(presenter); }

bool clsXml::HasParserErrorPresenter() { return static_cast<bool>(Presenter()); }

clsXml::clsXml() : document_(XmlDocument::Create()) {}

std::shared_ptr<XmlElement> clsXml::GetFirstElement(const std::string& path, std::shared_ptr<XmlNode>& rootnode) const {
  // The caller's variable is set before the path is read, so it holds the document even when the
  // lookup then throws.
  if (!rootnode) rootnode = document_;
  if (path.empty()) {
    auto document = std::dynamic_pointer_cast<XmlDocument>(rootnode);
    if (!document) throw ComError(E_FAIL, "clsXml", "An empty path needs a document.");
    return document->documentElement();
  }
  return AsElement(rootnode->selectSingleNode(path));
}

std::shared_ptr<XmlNodeList> clsXml::FindElements(const std::string& tagName) const {
  return document_->getElementsByTagName(tagName);
}

std::shared_ptr<XmlElement> clsXml::GetNextElement(const std::shared_ptr<XmlNode>& element) const {
  return AsElement(element->nextSibling());
}

std::string clsXml::GetInformation(const std::string& item, const std::shared_ptr<XmlNode>& rootnode,
                                   const std::optional<std::string>& defval) const {
  std::string path = GetFolder(item);
  // The separator is cut so that "a/b/name" queries "a/b". If nothing is left, the root node
  // itself is asked for the attribute.
  if (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
  const std::string attribute = GetFileName(item);
  std::shared_ptr<XmlNode> element;
  if (rootnode) element = path.empty() ? rootnode : rootnode->selectSingleNode(path);
  else if (!path.empty()) element = document_->selectSingleNode(path);
  if (!element) return {};
  return GetInformationByElement(element, attribute, defval);
}

std::string clsXml::GetInformationByElement(const std::shared_ptr<XmlNode>& element, const std::string& attribute,
                                            const std::optional<std::string>& defval) const {
  auto asElement = std::dynamic_pointer_cast<XmlElement>(element);
  if (!asElement) return element && defval ? *defval : std::string();
  return asElement->getAttribute(attribute).value_or(std::string());
}

void clsXml::SetXmlStream(const std::string& text) {
  if (document_->LoadXml(text)) return;
  const XmlParseError& error = document_->parseError();
  const std::string message = "XML Parser Error\r\n\r\nError: " + HexUpper(error.errorCode) +
                              "\r\nDesc: " + error.reason + "\r\nFile: " + error.url;
  if (Presenter()) {
    Presenter()(message);
  } else {
    std::fprintf(stderr, "%s\n", message.c_str());
  }
  // The exception carries no text, because the message has already gone to the presenter or to
  // stderr.
  throw ComError(E_FAIL, "", "");
}

std::shared_ptr<XmlElement> clsXml::SearchNodeWithAttrValue(const std::string& path, const std::string& Attr,
                                                           const std::string& value) const {
  auto nodes = TryValue([&] { return document_->selectNodes(path); }).value_or(nullptr);
  if (!nodes) return nullptr;
  for (long i = 0; i < nodes->length(); ++i) {
    auto element = std::dynamic_pointer_cast<XmlElement>(nodes->item(i));
    // A missing attribute is an empty optional and never equals value, not even when value is "".
    // Nodes that are no elements are passed over without an error.
    if (element && element->getAttribute(Attr) == value) return element;
  }
  return nullptr;
}

}  // namespace qv
