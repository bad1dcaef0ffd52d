/*
 * Loads XML Schema grammars into one Xerces grammar pool and validates documents against that
 * pool. Schemas enter through LoadSchema; documents go through Validate, which takes a parser from
 * CreateDomParser, collects the issues and keeps the parsed tree if it was well-formed. The pool
 * and the security manager are shared by the set and the parsers and readers it hands out, so
 * these may outlive the set. Schemas have to be added before the documents that need them are
 * parsed, because parsers use only grammars already in the pool. Shared keeps finished sets for
 * the whole process.
 */
#include "platform/xml/XmlSchemaSet.h"

#include <map>
#include <mutex>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/framework/XMLGrammarPoolImpl.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax/ErrorHandler.hpp>
#include <xercesc/sax/SAXParseException.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>
#include <xercesc/sax2/XMLReaderFactory.hpp>
#include <xercesc/util/OutOfMemoryException.hpp>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/SecurityManager.hpp>
#include <xercesc/util/XMLEntityResolver.hpp>
#include <xercesc/util/XMLException.hpp>
#include <xercesc/util/XMLResourceIdentifier.hpp>
#include <xercesc/util/XMLUni.hpp>
#include <xercesc/validators/common/Grammar.hpp>

#include "platform/com/errors/ComError.h"
#include "platform/files/RegularFile.h"
#include "platform/xml/XercesRuntime.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlDom.h"
#include "platform/xml/XmlFileInput.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

using namespace xercesc;

// Parsers hold plain pointers to both members, so the two live together in one shared object that
// stays alive as long as the set or a parser made from it.
struct XmlSchemaSet::State {
  std::unique_ptr<XMLGrammarPoolImpl> pool;
  SecurityManager security;
};

namespace {

// Records problems in the caller's vector and never throws, so the library can carry on after an
// error and report further ones. The vector must outlive the handler.
class CollectingErrorHandler : public ErrorHandler {
public:
  explicit CollectingErrorHandler(std::vector<XmlValidationIssue>& issues) : issues_(issues) {}
  void warning(const SAXParseException& e) override { Add(XmlValidationIssue::Severity::Warning, e); }
  void error(const SAXParseException& e) override { Add(XmlValidationIssue::Severity::Error, e); }
  void fatalError(const SAXParseException& e) override { Add(XmlValidationIssue::Severity::FatalError, e); }
  // Left empty so that issues already collected stay when the library asks for a reset.
  void resetErrors() override {}

private:
  void Add(XmlValidationIssue::Severity severity, const SAXParseException& e) {
    issues_.push_back({severity, XmlToUtf8(e.getSystemId()), static_cast<long>(e.getLineNumber()),
                       static_cast<long>(e.getColumnNumber()), XmlToUtf8(e.getMessage())});
  }
  std::vector<XmlValidationIssue>& issues_;
};

// Schema files may include or import local files; anything named by a network URL is replaced by
// an empty resource, which then fails to load.
class LocalOnlyResolver : public XMLEntityResolver {
public:
  InputSource* resolveEntity(XMLResourceIdentifier* resource) override {
    const XMLCh* id = resource->getSystemId();
    const std::u16string_view systemId = id ? std::u16string_view(id) : std::u16string_view();
    const auto colon = systemId.find(u':');
    const bool hasScheme = colon != std::u16string_view::npos && colon > 1 && systemId.substr(colon, 3) == u"://";
    if (hasScheme && systemId.substr(0, colon) != u"file") {
      static const XMLByte kNothing[] = {0};
      // The parser takes ownership of the returned source. The false argument keeps it from
      // freeing the buffer, which is static.
      return new MemBufInputSource(kNothing, 0, id ? id : u"", false);
    }
    // Null hands the name back to the library, which resolves it in its usual way.
    return nullptr;
  }
};

// For problems that come without a position: line and column are 0, and the severity is fatal,
// which Validate relies on when it decides whether to keep the document.
void AddException(std::vector<XmlValidationIssue>& issues, const std::string& systemId, const std::string& message) {
  issues.push_back({XmlValidationIssue::Severity::FatalError, systemId, 0, 0, message});
}

bool ReadFile(const std::string& path, std::string& bytes) {
  auto read = ReadRegularFile(path);
  if (!read) return false;
  bytes = std::move(*read);
  return true;
}

}  // namespace

long XmlValidationResult::ErrorCount() const {
  long count = 0;
  for (const auto& issue : issues)
    if (issue.severity != XmlValidationIssue::Severity::Warning) ++count;
  return count;
}

XmlSchemaSet::XmlSchemaSet() : state_(std::make_shared<State>()) {
  // The library sets fgMemoryManager when it is initialised, so this must run before the pool is
  // created with it.
  EnsureXercesInitialized();
  state_->pool = std::make_unique<XMLGrammarPoolImpl>(XMLPlatformUtils::fgMemoryManager);
}

XmlSchemaSet::~XmlSchemaSet() = default;

XMLGrammarPool* XmlSchemaSet::GrammarPool() const { return state_->pool.get(); }

std::shared_ptr<XmlSchemaSet> XmlSchemaSet::Shared(const std::vector<std::string>& schemaFiles) {
  static std::mutex mutex;
  // Held by pointer and never deleted, so no grammar pool is torn down during static destruction.
  static auto* sets = new std::map<std::string, std::shared_ptr<XmlSchemaSet>>();  // lives until exit
  std::string key;
  // Each name ends with a newline, so the list a.xsd, b.xsd gives "a.xsd\nb.xsd\n". Order counts:
  // the same files listed the other way round make a second set.
  for (const auto& file : schemaFiles) key += file + '\n';
  // Held while the schemas load, so two threads asking for the same list cannot load it twice;
  // requests for other lists wait as well.
  std::lock_guard<std::mutex> lock(mutex);
  if (auto found = sets->find(key); found != sets->end()) return found->second;
  auto set = std::make_shared<XmlSchemaSet>();
  for (const auto& file : schemaFiles) {
    // The first issue above a warning ends the load. The set is stored only after the loop, so a
    // failed list is not cached and the next request reads the files again.
    for (const auto& issue : set->AddSchemaFile(file)) {
      if (issue.severity == XmlValidationIssue::Severity::Warning) continue;
      throw ComError(E_FAIL, "XmlSchemaSet",
                     "The schema \"" + file + "\" cannot be loaded: " + ReportedFile(issue.systemId, file) + " (" +
                         std::to_string(issue.line) + ", " + std::to_string(issue.column) + "): " + issue.message);
    }
  }
  (*sets)[key] = set;
  return set;
}

std::vector<XmlValidationIssue> XmlSchemaSet::AddSchemaFile(const std::string& path) {
  return LoadSchema(path, false, path);
}

std::vector<XmlValidationIssue> XmlSchemaSet::AddSchemaText(std::string_view text, const std::string& systemId) {
  return LoadSchema(std::string(text), true, systemId);
}

// The flag decides what source means: the schema text itself when fromMemory is true, otherwise
// the path of the file to read. Failures come back as issues, not as library exceptions.
std::vector<XmlValidationIssue> XmlSchemaSet::LoadSchema(const std::string& source, bool fromMemory,
                                                         const std::string& systemId) {
  std::vector<XmlValidationIssue> issues;
  CollectingErrorHandler handler(issues);
  LocalOnlyResolver resolver;
  XercesDOMParser parser(nullptr, XMLPlatformUtils::fgMemoryManager, state_->pool.get());
  parser.setErrorHandler(&handler);
  parser.setXMLEntityResolver(&resolver);
  parser.setDoNamespaces(true);
  parser.setDoSchema(true);
  parser.setValidationScheme(XercesDOMParser::Val_Always);
  parser.setValidationSchemaFullChecking(true);
  // Lets several schema documents with the same target namespace be imported; otherwise the
  // library would ignore the later ones.
  parser.setHandleMultipleImports(true);
  parser.setLoadExternalDTD(false);
  parser.setSecurityManager(&state_->security);
  const std::u16string id = Utf8ToXml(systemId);
  Grammar* grammar = nullptr;
  try {
    if (fromMemory) {
      MemBufInputSource input(reinterpret_cast<const XMLByte*>(source.data()), source.size(), id.c_str(), false);
      // The last argument puts the grammar into the pool, where the parsers made later find it.
      grammar = parser.loadGrammar(input, Grammar::SchemaGrammarType, true);
    } else {
      // Read by the name's own bytes: the library opens files only by a UTF-16 name.
      const XmlFileInput file(source);
      if (!file.Read()) {
        AddException(issues, systemId, "The schema file cannot be opened.");
        return issues;
      }
      grammar = parser.loadGrammar(file.Source(), Grammar::SchemaGrammarType, true);
    }
  } catch (const XMLException& error) {
    AddException(issues, systemId, XmlToUtf8(error.getMessage()));
  } catch (const OutOfMemoryException&) {
    AddException(issues, systemId, "Out of memory.");
  } catch (const SAXParseException& error) {
    AddException(issues, systemId, XmlToUtf8(error.getMessage()));
  }
  // Makes sure that a missing grammar never comes back as an empty list, which callers read as
  // success.
  if (!grammar && issues.empty()) AddException(issues, systemId, "The schema could not be loaded.");
  return issues;
}

std::shared_ptr<XercesDOMParser> XmlSchemaSet::CreateDomParser(bool fullSchemaChecking) const {
  auto state = state_;
  auto parser = std::shared_ptr<XercesDOMParser>(
      new XercesDOMParser(nullptr, XMLPlatformUtils::fgMemoryManager, state->pool.get()),
      [state](XercesDOMParser* p) { delete p; });
  parser->setValidationScheme(XercesDOMParser::Val_Always);
  parser->setDoNamespaces(true);
  parser->setDoSchema(true);
  parser->setValidationSchemaFullChecking(fullSchemaChecking);
  // These three settings belong together: grammars come from the pool, a parse adds none to it,
  // and schema locations named in a document are not loaded.
  parser->useCachedGrammarInParse(true);
  parser->cacheGrammarFromParse(false);
  parser->setLoadSchema(false);
  parser->setLoadExternalDTD(false);
  // With no resolver installed, this keeps the library from opening external entities by itself.
  parser->setDisableDefaultEntityResolution(true);
  parser->setCreateEntityReferenceNodes(false);
  parser->setSecurityManager(&state->security);
  return parser;
}

std::shared_ptr<SAX2XMLReader> XmlSchemaSet::CreateSaxReader(bool fullSchemaChecking) const {
  auto state = state_;
  SAX2XMLReader* raw = XMLReaderFactory::createXMLReader(XMLPlatformUtils::fgMemoryManager, state->pool.get());
  // Owned before the settings below are made, so the reader is freed if one of them throws.
  auto reader = std::shared_ptr<SAX2XMLReader>(raw, [state](SAX2XMLReader* r) { delete r; });
  reader->setFeature(XMLUni::fgSAX2CoreValidation, true);
  // Dynamic validation would skip documents that name no grammar; switched off, each document is
  // validated.
  reader->setFeature(XMLUni::fgXercesDynamic, false);
  reader->setFeature(XMLUni::fgSAX2CoreNameSpaces, true);
  reader->setFeature(XMLUni::fgXercesSchema, true);
  reader->setFeature(XMLUni::fgXercesSchemaFullChecking, fullSchemaChecking);
  reader->setFeature(XMLUni::fgSAX2CoreNameSpacePrefixes, false);
  reader->setFeature(XMLUni::fgXercesUseCachedGrammarInParse, true);
  reader->setFeature(XMLUni::fgXercesCacheGrammarFromParse, false);
  reader->setFeature(XMLUni::fgXercesLoadSchema, false);
  reader->setFeature(XMLUni::fgXercesLoadExternalDTD, false);
  reader->setFeature(XMLUni::fgXercesDisableDefaultEntityResolution, true);
  reader->setProperty(XMLUni::fgXercesSecurityManager, &state->security);
  return reader;
}

XmlValidationResult XmlSchemaSet::ValidateFile(const std::string& path, bool fullSchemaChecking) const {
  std::string bytes;
  if (!ReadFile(path, bytes)) {
    XmlValidationResult result;
    AddException(result.issues, path, "The file cannot be opened.");
    return result;
  }
  // The encoding is not forced for a file, so its byte order mark or XML declaration decides.
  return Validate(bytes, path, false, fullSchemaChecking);
}

XmlValidationResult XmlSchemaSet::ValidateText(std::string_view text, const std::string& systemId,
                                               bool fullSchemaChecking) const {
  // Text is already UTF-8, so the encoding is forced and a declaration naming another one has no
  // effect.
  return Validate(std::string(text), systemId, true, fullSchemaChecking);
}

XmlValidationResult XmlSchemaSet::Validate(const std::string& bytes, const std::string& systemId, bool forceUtf8,
                                           bool fullSchemaChecking) const {
  XmlValidationResult result;
  CollectingErrorHandler handler(result.issues);
  auto parser = CreateDomParser(fullSchemaChecking);
  parser->setErrorHandler(&handler);
  // Leaves out whitespace that the grammar shows to be mere layout between child elements.
  parser->setIncludeIgnorableWhitespace(false);
  const std::u16string id = Utf8ToXml(systemId);
  MemBufInputSource input(reinterpret_cast<const XMLByte*>(bytes.data()), bytes.size(), id.c_str(), false);
  if (forceUtf8) input.setEncoding(u"UTF-8");
  bool fatal = false;
  try {
    parser->parse(input);
  } catch (const XMLException& error) {
    AddException(result.issues, systemId, XmlToUtf8(error.getMessage()));
  } catch (const OutOfMemoryException&) {
    AddException(result.issues, systemId, "Out of memory.");
  } catch (const SAXParseException& error) {
    AddException(result.issues, systemId, XmlToUtf8(error.getMessage()));
  }
  // Checked after the handlers above because they add fatal issues too. Plain validation errors do
  // not set the flag, so an invalid but well-formed document is still returned along with its
  // issues.
  for (const auto& issue : result.issues)
    if (issue.severity == XmlValidationIssue::Severity::FatalError) fatal = true;
  // Ownership passes from the parser to this method, so each path below must either release the
  // document or hand it to an XmlDom.
  DOMDocument* document = parser->adoptDocument();
  if (fatal || !document || !document->getDocumentElement()) {
    if (document) document->release();
    return result;
  }
  auto dom = std::make_shared<XmlDom>(document);
  result.document = dom->Owner(dom);
  return result;
}

}  // namespace qv
