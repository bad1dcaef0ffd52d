#pragma once
// clsXml: an FDT XML document received from the frame or the communication DTM, loaded and
// queried by paths. The FDT schemas are XDR ("x-schema:") and nothing here validates them: a
// document loads when it is well-formed. The schema path is kept for callers that ask for it.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class XmlDocument;
class XmlElement;
class XmlNode;
class XmlNodeList;

class clsXml : public Object {
public:
  // Shows the "XML Parser Error" message to the user; without one (the default) the message is
  // written to the standard error stream.
  using ParserErrorPresenter = std::function<void(const std::string& message)>;
  static void SetParserErrorPresenter(ParserErrorPresenter presenter);
  static bool HasParserErrorPresenter();

  clsXml();

  std::shared_ptr<XmlDocument> DomObj() const { return document_; }

  // The first element the path selects from root (the document when root is null, which the
  // caller's variable then holds); the document element for an empty path. E_FAIL when the path
  // cannot be read or selects a node that is not an element.
  std::shared_ptr<XmlElement> GetFirstElement(const std::string& path, std::shared_ptr<XmlNode>& rootnode) const;
  std::shared_ptr<XmlNodeList> FindElements(const std::string& tagName) const;
  // The next sibling as an element; null after the last child, E_FAIL when it is no element.
  std::shared_ptr<XmlElement> GetNextElement(const std::shared_ptr<XmlNode>& element) const;
  // item is "path/attribute"; "" when no element or attribute is found.
  std::string GetInformation(const std::string& item, const std::shared_ptr<XmlNode>& rootnode,
                             const std::optional<std::string>& defval = std::nullopt) const;
  std::string GetInformationByElement(const std::shared_ptr<XmlNode>& element, const std::string& attribute,
                                      const std::optional<std::string>& defval = std::nullopt) const;
  void SetSchemaPath(const std::string& path) { schemaPath_ = path; }
  const std::string& SchemaPath() const { return schemaPath_; }
  // Loads a whole document. A document that is not well-formed is shown to the user as an
  // "XML Parser Error" and fails with E_FAIL; the object then holds an empty document.
  void SetXmlStream(const std::string& text);
  // The first node the path selects whose attribute has the value; null when none, also for a
  // path that cannot be read.
  std::shared_ptr<XmlElement> SearchNodeWithAttrValue(const std::string& path, const std::string& Attr,
                                                      const std::string& value) const;

private:
  std::shared_ptr<XmlDocument> document_;
  std::string schemaPath_;
};

}  // namespace qv
