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

// Builds the elements from the scan's events. Adjacent character data forms one text node, as in
// the DOM; a text node that is whitespace only is left out unless xml:space="preserve" holds.
class XmlScanTreeBuilder : public DefaultHandler {
public:
  XmlScanTree* tree = nullptr;
  bool failed = false;

  void Reset(XmlScanTree& target) {
    tree = &target;
    failed = false;
    open_.clear();
    preserve_.clear();
    pendingText_ = false;
    pendingBlank_ = true;
    inCdata_ = false;
  }

  void startElement(const XMLCh* const, const XMLCh* const, const XMLCh* const qname, const Attributes& attributes) override {
    FlushText();
    auto& elements = tree->elements_;
    if (!open_.empty()) AddChild(XmlScanTree::FirstChild::Element);
    XmlScanTree::Element element;
    element.nameLength = Append(qname, element.name);
    const XMLSize_t count = attributes.getLength();
    element.firstAttribute = tree->attributes_.size();
    element.attributeCount = count;
    bool preserve = !preserve_.empty() && preserve_.back();
    for (XMLSize_t i = 0; i < count; ++i) {
      const XMLCh* name = attributes.getQName(i);
      const XMLCh* value = attributes.getValue(i);
      if (std::u16string_view(name) == u"xml:space") {
        if (std::u16string_view(value) == u"preserve") preserve = true;
        if (std::u16string_view(value) == u"default") preserve = false;
      }
      XmlScanTree::AttributeText text;
      text.nameLength = Append(name, text.name);
      text.valueLength = Append(value, text.value);
      tree->attributes_.push_back(text);
    }
    open_.push_back(elements.size());
    preserve_.push_back(preserve);
    elements.push_back(element);
  }

  void endElement(const XMLCh* const, const XMLCh* const, const XMLCh* const) override {
    FlushText();
    tree->elements_[open_.back()].end = tree->elements_.size();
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
    if (pendingBlank_ && !IsXmlBlank(std::u16string_view(chars, length))) pendingBlank_ = false;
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
  // Appends the text as UTF-8 to the tree's text; returns its length, its start in at.
  std::size_t Append(const XMLCh* text, std::size_t& at) {
    std::string& out = tree->text_;
    at = out.size();
    const std::u16string_view view(text ? text : u"");
    for (std::size_t i = 0; i < view.size(); ++i) {
      if (view[i] >= 0x80) {
        out.resize(at);
        out += XmlToUtf8(view);
        break;
      }
      out.push_back(static_cast<char>(view[i]));
    }
    return out.size() - at;
  }
  void AddChild(XmlScanTree::FirstChild kind) {
    auto& parent = tree->elements_[open_.back()];
    if (parent.firstChild == XmlScanTree::FirstChild::None) parent.firstChild = kind;
  }
  void AddOther() {
    FlushText();
    if (!open_.empty()) AddChild(XmlScanTree::FirstChild::Other);
  }
  void FlushText() {
    if (!pendingText_) return;
    const bool keep = !pendingBlank_ || preserve_.back();
    pendingText_ = false;
    pendingBlank_ = true;
    if (keep) AddChild(XmlScanTree::FirstChild::Other);
  }

  std::vector<std::size_t> open_;
  std::vector<bool> preserve_;
  bool pendingText_ = false;
  bool pendingBlank_ = true;
  bool inCdata_ = false;
};

namespace {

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
  XmlScanTreeBuilder builder;
  std::unique_ptr<SAX2XMLReader> reader;
  bool busy = false;
};

}  // namespace

std::optional<XmlScanTree> XmlScanTree::Parse(std::string_view text) {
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
  tree.attributes_.reserve(text.size() / 32);
  tree.text_.reserve(text.size() / 2);
  configured->builder.Reset(tree);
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
  configured->builder.tree = nullptr;
  configured->busy = false;
  if (failed) return std::nullopt;
  return tree;
}

std::vector<const XmlScanTree::Element*> XmlScanTree::Descendants(const Element* element, std::string_view name) const {
  std::vector<const Element*> found;
  const std::size_t first = element ? IndexOf(*element) + 1 : 0;
  const std::size_t last = element ? element->end : elements_.size();
  for (std::size_t i = first; i < last; ++i)
    if (Name(elements_[i]) == name) found.push_back(&elements_[i]);
  return found;
}

const XmlScanTree::Element* XmlScanTree::FirstDescendant(const Element& element, std::string_view name) const {
  for (std::size_t i = IndexOf(element) + 1; i < element.end; ++i)
    if (Name(elements_[i]) == name) return &elements_[i];
  return nullptr;
}

const XmlScanTree::Element* XmlScanTree::FirstChildElement(const Element& element) const {
  if (element.firstChild != FirstChild::Element) return nullptr;
  return &elements_[IndexOf(element) + 1];
}

std::vector<const XmlScanTree::Element*> XmlScanTree::ChildElements(const Element& element) const {
  std::vector<const Element*> children;
  for (std::size_t i = IndexOf(element) + 1; i < element.end; i = elements_[i].end) children.push_back(&elements_[i]);
  return children;
}

std::optional<std::string> XmlScanTree::Attribute(const Element& element, std::string_view name) const {
  const std::string_view text(text_);
  for (std::size_t i = 0; i < element.attributeCount; ++i) {
    const AttributeText& attribute = attributes_[element.firstAttribute + i];
    if (text.substr(attribute.name, attribute.nameLength) == name)
      return std::string(text.substr(attribute.value, attribute.valueLength));
  }
  return std::nullopt;
}

std::vector<std::pair<std::string_view, std::string_view>> XmlScanTree::Attributes(const Element& element) const {
  std::vector<std::pair<std::string_view, std::string_view>> list;
  const std::string_view text(text_);
  for (std::size_t i = 0; i < element.attributeCount; ++i) {
    const AttributeText& attribute = attributes_[element.firstAttribute + i];
    list.emplace_back(text.substr(attribute.name, attribute.nameLength), text.substr(attribute.value, attribute.valueLength));
  }
  return list;
}

std::optional<std::string> XmlScanTree::FirstAttributeValue(const Element& element) const {
  if (element.attributeCount == 0) return std::nullopt;
  const AttributeText& attribute = attributes_[element.firstAttribute];
  return text_.substr(attribute.value, attribute.valueLength);
}

}  // namespace qv
