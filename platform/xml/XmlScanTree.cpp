#include "platform/xml/XmlScanTree.h"

#include <memory>

#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/xml/XercesRuntime.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

using namespace xercesc;

namespace {

bool IsBlank(std::u16string_view text) {
  for (const char16_t c : text)
    if (c != u' ' && c != u'\t' && c != u'\r' && c != u'\n') return false;
  return true;
}

// Builds the elements from the scan's events. Adjacent character data forms one text node, as in
// the DOM; a text node that is whitespace only is left out unless xml:space="preserve" holds.
class TreeBuilder : public DefaultHandler {
public:
  std::vector<XmlScanTree::Element>* elements = nullptr;
  bool failed = false;

  void Reset(std::vector<XmlScanTree::Element>& target) {
    elements = &target;
    failed = false;
    open_.clear();
    preserve_.clear();
    pendingText_ = false;
    pendingBlank_ = true;
  }

  void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname, const Attributes& attributes) override {
    FlushText();
    const std::size_t index = elements->size();
    if (!open_.empty()) AddChild(index, XmlScanTree::FirstChild::Element);
    XmlScanTree::Element element;
    element.name = XmlToUtf8(qname);
    const XMLSize_t count = attributes.getLength();
    element.attributes.reserve(count);
    bool preserve = !preserve_.empty() && preserve_.back();
    for (XMLSize_t i = 0; i < count; ++i) {
      const std::u16string_view name(attributes.getQName(i));
      const std::u16string_view value(attributes.getValue(i));
      if (name == u"xml:space") {
        if (value == u"preserve") preserve = true;
        if (value == u"default") preserve = false;
      }
      element.attributes.emplace_back(XmlToUtf8(name), XmlToUtf8(value));
    }
    elements->push_back(std::move(element));
    open_.push_back(index);
    preserve_.push_back(preserve);
  }

  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    FlushText();
    (*elements)[open_.back()].end = elements->size();
    open_.pop_back();
    preserve_.pop_back();
  }

  void characters(const XMLCh* const chars, const XMLSize_t length) override {
    if (open_.empty()) return;
    if (inCdata_) {
      AddOther();
      return;
    }
    pendingText_ = true;
    if (pendingBlank_ && !IsBlank(std::u16string_view(chars, length))) pendingBlank_ = false;
  }

  void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length) override { characters(chars, length); }

  void processingInstruction(const XMLCh* const, const XMLCh* const) override { AddOther(); }
  void comment(const XMLCh* const, const XMLSize_t) override { AddOther(); }
  void startCDATA() override {
    FlushText();
    inCdata_ = true;
    AddOther();  // an empty section is a node too
  }
  void endCDATA() override { inCdata_ = false; }

  void error(const SAXParseException&) override { failed = true; }
  void fatalError(const SAXParseException&) override { failed = true; }

private:
  void AddChild(std::size_t index, XmlScanTree::FirstChild kind) {
    auto& parent = (*elements)[open_.back()];
    if (parent.firstChild == XmlScanTree::FirstChild::None) parent.firstChild = kind;
    if (kind == XmlScanTree::FirstChild::Element) parent.children.push_back(index);
  }
  void AddOther() {
    FlushText();
    if (!open_.empty()) AddChild(0, XmlScanTree::FirstChild::Other);
  }
  void FlushText() {
    if (!pendingText_) return;
    const bool keep = !pendingBlank_ || preserve_.back();
    pendingText_ = false;
    pendingBlank_ = true;
    if (keep) AddChild(0, XmlScanTree::FirstChild::Other);
  }

  std::vector<std::size_t> open_;
  std::vector<bool> preserve_;
  bool pendingText_ = false;
  bool pendingBlank_ = true;
  bool inCdata_ = false;
};

// A reader set up once per thread, as the DOM parser is.
struct ConfiguredReader {
  ConfiguredReader() : reader(XMLReaderFactory::createXMLReader()) {
    reader->setFeature(XMLUni::fgSAX2CoreValidation, false);
    reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
    reader->setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, true);
    reader->setFeature(XMLUni::fgXercesSchema, false);
    reader->setFeature(XMLUni::fgXercesLoadSchema, false);
    reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
    reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
    reader->setProperty(XMLUni::fgXercesSecurityManager, &security);
    reader->setContentHandler(&builder);
    reader->setLexicalHandler(&builder);
    reader->setErrorHandler(&builder);
  }
  SecurityManager security;
  TreeBuilder builder;
  std::unique_ptr<SAX2XMLReader> reader;
  bool busy = false;
};

}  // namespace

std::optional<XmlScanTree> XmlScanTree::Parse(const std::string& text) {
  EnsureXercesInitialized();
  thread_local std::unique_ptr<ConfiguredReader> kept;
  std::unique_ptr<ConfiguredReader> own;
  if (!kept) kept = std::make_unique<ConfiguredReader>();
  ConfiguredReader* configured = kept.get();
  if (configured->busy) {
    own = std::make_unique<ConfiguredReader>();
    configured = own.get();
  }
  configured->busy = true;
  XmlScanTree tree;
  tree.elements_.reserve(text.size() / 64);
  configured->builder.Reset(tree.elements_);
  MemBufInputSource source(reinterpret_cast<const XMLByte*>(text.data()), text.size(), u"", false);
  source.setEncoding(u"UTF-8");
  bool failed = false;
  try {
    configured->reader->parse(source);
  } catch (const XMLException&) {
    failed = true;  // a scan that did not finish has no tree
  } catch (const SAXException&) {
    failed = true;
  } catch (const OutOfMemoryException&) {
    failed = true;
  }
  failed = failed || configured->builder.failed || tree.elements_.empty();
  configured->builder.elements = nullptr;
  configured->busy = false;
  if (failed) return std::nullopt;
  return tree;
}

std::vector<const XmlScanTree::Element*> XmlScanTree::Descendants(const Element* element, std::string_view name) const {
  std::vector<const Element*> found;
  std::size_t first = 0;
  std::size_t last = elements_.size();
  if (element) {
    first = static_cast<std::size_t>(element - elements_.data()) + 1;
    last = element->end;
  }
  for (std::size_t i = first; i < last; ++i)
    if (elements_[i].name == name) found.push_back(&elements_[i]);
  return found;
}

const XmlScanTree::Element* XmlScanTree::FirstDescendant(const Element& element, std::string_view name) const {
  const std::size_t first = static_cast<std::size_t>(&element - elements_.data()) + 1;
  for (std::size_t i = first; i < element.end; ++i)
    if (elements_[i].name == name) return &elements_[i];
  return nullptr;
}

const XmlScanTree::Element* XmlScanTree::FirstChildElement(const Element& element) const {
  if (element.firstChild != FirstChild::Element) return nullptr;
  return &elements_[element.children.front()];
}

std::vector<const XmlScanTree::Element*> XmlScanTree::ChildElements(const Element& element) const {
  std::vector<const Element*> children;
  children.reserve(element.children.size());
  for (const std::size_t index : element.children) children.push_back(&elements_[index]);
  return children;
}

std::optional<std::string> XmlScanTree::Attribute(const Element& element, std::string_view name) {
  for (const auto& [key, value] : element.attributes)
    if (key == name) return value;
  return std::nullopt;
}

}  // namespace qv
