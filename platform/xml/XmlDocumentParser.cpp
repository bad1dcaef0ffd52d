/*
 * Turns document bytes into an XmlDom or a parse error. ParseXmlBytes borrows a configured Xerces
 * parser under a Use guard; during the parse RecordingParser notes the first error, the order of
 * attributes and whether blank text occurred. These notes must be read before the guard clears
 * them at the end of the call. Blank text is removed afterwards, in a walk over the finished tree.
 */
#include "platform/xml/XmlDocumentParser.h"

#include <memory>
#include <unordered_map>
#include <vector>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLAttr.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/com/errors/Boundary.h"
#include "platform/xml/XercesRuntime.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

using namespace xercesc;

namespace {

// Errors reach the parser's error() only while a handler is installed; this one stays silent.
class SilentErrorHandler : public ErrorHandler {
public:
  void warning(const SAXParseException&) override {}
  void error(const SAXParseException&) override {}
  void fatalError(const SAXParseException&) override {}
  void resetErrors() override {}
};

// Listens in on the parser's callbacks and passes each one on to the base class, which builds the
// tree as usual.
class RecordingParser : public XercesDOMParser {
public:
  // Holds the first error only. The flag seen is needed because no value of code is reserved for
  // "no error".
  struct Failure {
    bool seen = false;
    unsigned int code = 0;
    std::u16string domain;
    std::string message;
    long line = 0;
    long column = 0;
  };

  // Source order of the attribute names, kept because a DOM attribute map promises no order. Only
  // elements with two or more attributes have an entry. The keys point into the tree being built,
  // so the entries must not outlive it.
  std::unordered_map<const DOMElement*, std::vector<std::u16string>> attributeOrder;
  Failure failure;
  // Whether some character data was whitespace only: without it no text node can be blank.
  bool blankTextSeen = false;

  // Only a hint: a blank piece of a longer text also sets the flag, which costs a needless walk
  // but removes nothing wrongly. CDATA is left out because DropBlankText removes plain text nodes
  // only.
  void docCharacters(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override {
    if (!cdataSection && !blankTextSeen && IsXmlBlank(std::u16string_view(chars, length))) blankTextSeen = true;
    XercesDOMParser::docCharacters(chars, length, cdataSection);
  }

  void ignorableWhitespace(const XMLCh* const chars, const XMLSize_t length, const bool cdataSection) override {
    blankTextSeen = true;
    XercesDOMParser::ignorableWhitespace(chars, length, cdataSection);
  }

  void error(const unsigned int errCode, const XMLCh* const msgDomain, const XMLErrorReporter::ErrTypes errType,
             const XMLCh* const errorText, const XMLCh* const systemId, const XMLCh* const publicId,
             const XMLFileLoc lineNum, const XMLFileLoc colNum) override {
    // Later errors are often consequences of the first, so they do not overwrite it; warnings
    // never fail a parse.
    if (errType != XMLErrorReporter::ErrType_Warning && !failure.seen) {
      failure.seen = true;
      failure.code = errCode;
      failure.domain = msgDomain ? msgDomain : u"";
      failure.message = XmlToUtf8(errorText);
      failure.line = static_cast<long>(lineNum);
      failure.column = static_cast<long>(colNum);
    }
    XercesDOMParser::error(errCode, msgDomain, errType, errorText, systemId, publicId, lineNum, colNum);
  }

  void startElement(const XMLElementDecl& elemDecl, const unsigned int urlId, const XMLCh* const elemPrefix,
                    const RefVectorOf<XMLAttr>& attrList, const XMLSize_t attrCount, const bool isEmpty,
                    const bool isRoot) override {
    // Read before the base call, which makes the new element the current parent when it has
    // content.
    DOMNode* parent = fCurrentParent;
    XercesDOMParser::startElement(elemDecl, urlId, elemPrefix, attrList, attrCount, isEmpty, isRoot);
    if (attrCount < 2 || !parent) return;
    // The base has just appended the new element, so it is the last child of the former parent.
    DOMNode* element = parent->getLastChild();
    if (!element || element->getNodeType() != DOMNode::ELEMENT_NODE) return;
    std::vector<std::u16string> names;
    names.reserve(attrCount);
    for (XMLSize_t i = 0; i < attrCount; ++i) names.emplace_back(attrList.elementAt(i)->getQName());
    attributeOrder[static_cast<const DOMElement*>(element)] = std::move(names);
  }
};

// A parser set up once for the documents of this system, with its per-parse records cleared
// before and after each use; documents it did not hand over are released after each parse.
struct ConfiguredParser {
  // Validation, schemas and external DTDs are turned off, and so is the default opening of
  // external entities. Entity references are replaced by their content instead of becoming nodes,
  // with the security manager limiting the expansion.
  ConfiguredParser() {
    parser.setErrorHandler(&handler);
    parser.setValidationScheme(XercesDOMParser::Val_Never);
    parser.setDoNamespaces(true);
    parser.setDoSchema(false);
    parser.setLoadExternalDTD(false);
    parser.setLoadSchema(false);
    parser.setDisableDefaultEntityResolution(true);
    parser.setCreateEntityReferenceNodes(false);
    parser.setSecurityManager(&security);
  }
  // Not copyable, since the parser holds pointers to this object's own handler and security
  // members.
  ConfiguredParser(const ConfiguredParser&) = delete;
  ConfiguredParser& operator=(const ConfiguredParser&) = delete;

  // Marks the parser as busy for the length of one parse and resets it on every way out,
  // exceptions included.
  class Use {
  public:
    explicit Use(ConfiguredParser& owner) : owner_(owner) {
      owner_.busy = true;
      Clear();
    }
    ~Use() {
      Clear();
      // Frees the documents the parser still owns; one taken with adoptDocument is no longer among
      // them.
      owner_.parser.resetDocumentPool();
      owner_.busy = false;
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

  private:
    void Clear() {
      owner_.parser.attributeOrder.clear();
      owner_.parser.failure = RecordingParser::Failure{};
      owner_.parser.blankTextSeen = false;
    }
    ConfiguredParser& owner_;
  };

  // handler and security are declared before parser so that they are destroyed after it.
  SilentErrorHandler handler;
  SecurityManager security;
  RecordingParser parser;
  bool busy = false;
};

// Removes whitespace-only text nodes below node. The nearest xml:space decides: "default" on an
// inner element switches removal on again inside a "preserve" one. Any other value, or none,
// leaves the inherited setting in force.
void DropBlankText(DOMNode* node, bool preserve) {
  if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
    const XMLCh* space = static_cast<DOMElement*>(node)->getAttribute(u"xml:space");
    if (space && std::u16string_view(space) == u"preserve") preserve = true;
    if (space && std::u16string_view(space) == u"default") preserve = false;
  }
  DOMNode* child = node->getFirstChild();
  while (child) {
    // Fetched first, because release() may destroy child and its sibling link with it.
    DOMNode* next = child->getNextSibling();
    const short type = child->getNodeType();
    if (type == DOMNode::TEXT_NODE && !preserve && IsXmlBlank(child->getNodeValue())) {
      node->removeChild(child)->release();
    } else if (type == DOMNode::ELEMENT_NODE) {
      DropBlankText(child, preserve);
    }
    child = next;
  }
}

std::string SourceLine(const std::string& bytes, long line) {
  if (line <= 0) return {};
  if (bytes.size() >= 2 && ((bytes[0] == '\xFF' && bytes[1] == '\xFE') || (bytes[0] == '\xFE' && bytes[1] == '\xFF')))
    return {};  // UTF-16: not shown
  std::size_t start = 0;
  for (long i = 1; i < line; ++i) {
    start = bytes.find('\n', start);
    if (start == std::string::npos) return {};
    ++start;
  }
  std::size_t end = bytes.find('\n', start);
  if (end == std::string::npos) end = bytes.size();
  if (end > start && bytes[end - 1] == '\r') --end;
  constexpr std::size_t kMaximum = 1024;
  if (end - start > kMaximum) end = start + kMaximum;
  return XmlToUtf8(Utf8ToXml(std::string_view(bytes).substr(start, end - start)));
}

}  // namespace

// Gives each of three message domains its own block of 0x400 codes above 0xC00CE000. Code 5 of the
// validity domain becomes 0xC00CE000 + 0x400 + 5 = 0xC00CE405. A null or other domain gives
// XML_E_UNKNOWN.
HRESULT XmlParseErrorCode(const char16_t* domain, unsigned int code) {
  const std::u16string_view name = domain ? std::u16string_view(domain) : std::u16string_view();
  std::uint32_t base = 0;
  if (name == std::u16string_view(XMLUni::fgXMLErrDomain))
    base = 0x000;
  else if (name == std::u16string_view(XMLUni::fgValidityDomain))
    base = 0x400;
  else if (name == std::u16string_view(XMLUni::fgExceptDomain))
    base = 0x800;
  else
    return XML_E_UNKNOWN;
  // A larger code would run into the next domain's block and read as a different error.
  if (code >= 0x400) return XML_E_UNKNOWN;
  return static_cast<HRESULT>(0xC00CE000u + base + code);
}

XmlParseOutcome ParseXmlBytes(const std::string& bytes, const std::string& url, bool forceUtf8, bool preserveWhiteSpace) {
  EnsureXercesInitialized();
  // Making and tearing down a parser costs more than parsing a short document: each thread keeps
  // one for its parses (a nested parse, which nothing does today, gets a parser of its own).
  thread_local std::unique_ptr<ConfiguredParser> kept;
  // Declared before the Use guard, so that the guard's destructor still finds the parser alive.
  std::unique_ptr<ConfiguredParser> own;
  ConfiguredParser* configured = nullptr;
  if (!kept) kept = std::make_unique<ConfiguredParser>();
  if (!kept->busy) {
    configured = kept.get();
  } else {
    own = std::make_unique<ConfiguredParser>();
    configured = own.get();
  }
  const ConfiguredParser::Use use(*configured);
  RecordingParser& parser = configured->parser;

  XmlParseOutcome outcome;
  outcome.error.url = url;

  const std::u16string systemId = Utf8ToXml(url);
  // The last argument leaves the buffer with the caller: the source reads bytes in place, so they
  // must stay unchanged during the parse.
  MemBufInputSource source(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), systemId.c_str(), false);
  if (forceUtf8) source.setEncoding(u"UTF-8");

  auto fail = [&](HRESULT code, std::string reason, long line, long column) {
    outcome.dom.reset();
    outcome.error.errorCode = code;
    outcome.error.reason = std::move(reason);
    outcome.error.line = line;
    outcome.error.linepos = column;
    outcome.error.srcText = SourceLine(bytes, line);
  };

  // The parser's own exceptions become the outcome's error; what else it raises (SAX and DOM
  // exceptions) ends the parse at this boundary and counts as an unknown parse error, unless the
  // parser reported the failure first.
  bool failed = false;
  const auto swallowed = CatchAtBoundary([&] {
    try {
      parser.parse(source);
    } catch (const OutOfMemoryException&) {
      fail(E_OUTOFMEMORY, "Out of memory.", 0, 0);
      failed = true;
    } catch (const XMLException& error) {
      // An error the parser has already reported is preferred, since it carries a line and column;
      // it is picked up below.
      if (!parser.failure.seen) {
        fail(XmlParseErrorCode(XMLUni::fgExceptDomain, error.getCode()), XmlToUtf8(error.getMessage()), 0, 0);
        failed = true;
      }
    }
  });
  if (failed) return outcome;
  if (swallowed && !parser.failure.seen) {
    fail(XML_E_UNKNOWN, "The document could not be parsed.", 0, 0);
    return outcome;
  }
  // The silent handler does not throw, so parse() can return normally after an error. The recorded
  // failure, not the return, decides whether the tree is usable.
  if (parser.failure.seen) {
    const auto& failure = parser.failure;
    fail(XmlParseErrorCode(failure.domain.c_str(), failure.code), failure.message, failure.line, failure.column);
    return outcome;
  }
  // Ownership passes to this function: the guard will no longer free the document, so it must be
  // released here or given to an XmlDom.
  DOMDocument* document = parser.adoptDocument();
  if (!document || !document->getDocumentElement()) {
    if (document) document->release();
    fail(XML_E_UNKNOWN, "The document has no root element.", 0, 0);
    return outcome;
  }
  outcome.dom = std::make_shared<XmlDom>(document);
  if (!preserveWhiteSpace && parser.blankTextSeen) DropBlankText(document, false);
  // The recorded element pointers are still valid, because dropping blank text removes text nodes
  // only.
  for (auto& [element, names] : parser.attributeOrder) outcome.dom->RecordAttributeOrder(element, std::move(names));
  if (const XMLCh* version = document->getXmlVersion(); version && *version) {
    outcome.dom->hasDeclaration = true;
    outcome.dom->declaration = "<?xml version=\"" + XmlToUtf8(version) + "\"";
    if (document->getXmlStandalone()) outcome.dom->declaration += " standalone=\"yes\"";
    outcome.dom->declaration += "?>";
  }
  return outcome;
}

}  // namespace qv
