#pragma once
// XML Schema (XSD) validation with grammars loaded once into a grammar pool of the XML library and
// shared by every parse made from the set: DOM parses (ValidateFile/ValidateText, CreateDomParser)
// and SAX2 readers (CreateSaxReader).
//
// Parses made from the set validate always, namespace-aware, with schema checking, and use only
// the grammars of the pool: the schema locations that documents name are not followed, no external
// DTD or entity is opened. Schema files may include or import other local schema files; resources
// named by a network URL are never fetched.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/xml/XercesForward.h"

namespace qv {

class XmlDocument;

struct XmlValidationIssue {
  enum class Severity { Warning, Error, FatalError };
  Severity severity = Severity::Error;
  std::string systemId;
  long line = 0;    // 1-based; 0 when unknown
  long column = 0;  // 1-based; 0 when unknown
  std::string message;
};

struct XmlValidationResult {
  std::vector<XmlValidationIssue> issues;  // in the order reported
  // The parsed document when it was well-formed (valid or not); null otherwise.
  std::shared_ptr<XmlDocument> document;

  // Errors and fatal errors; warnings do not count.
  long ErrorCount() const;
  bool Valid() const { return ErrorCount() == 0; }
};

class XmlSchemaSet : public Object {
public:
  XmlSchemaSet();
  ~XmlSchemaSet() override;
  XmlSchemaSet(const XmlSchemaSet&) = delete;
  XmlSchemaSet& operator=(const XmlSchemaSet&) = delete;

  // One set per list of schema files for the whole process, loaded on first request (thread-safe).
  // Raises ComError E_FAIL when a schema cannot be loaded, with the first problem as description.
  static std::shared_ptr<XmlSchemaSet> Shared(const std::vector<std::string>& schemaFiles);

  // Load a schema into the pool; the issues found, empty on success.
  std::vector<XmlValidationIssue> AddSchemaFile(const std::string& path);
  std::vector<XmlValidationIssue> AddSchemaText(std::string_view text, const std::string& systemId);

  XmlValidationResult ValidateFile(const std::string& path, bool fullSchemaChecking = true) const;
  XmlValidationResult ValidateText(std::string_view text, const std::string& systemId = {},
                                   bool fullSchemaChecking = true) const;

  // Parsers for callers that work with the XML library directly. Each keeps the pool alive; the
  // caller installs its own error and content handlers. Settings: validation always, namespaces,
  // schema, schema full checking as asked, cached grammars only.
  std::shared_ptr<xercesc::XercesDOMParser> CreateDomParser(bool fullSchemaChecking = true) const;
  std::shared_ptr<xercesc::SAX2XMLReader> CreateSaxReader(bool fullSchemaChecking = false) const;

  xercesc::XMLGrammarPool* GrammarPool() const;

private:
  struct State;
  std::vector<XmlValidationIssue> LoadSchema(const std::string& bytes, bool fromMemory, const std::string& systemId);
  XmlValidationResult Validate(const std::string& bytes, const std::string& systemId, bool forceUtf8,
                               bool fullSchemaChecking) const;

  std::shared_ptr<State> state_;
};

}  // namespace qv
