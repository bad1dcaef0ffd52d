#pragma once
// A DOM document: loaded from text or a file, namespace-aware, checked for well-formedness only.
// No DTD or schema is validated and nothing outside the text is ever fetched: an external DTD is
// skipped and a reference to an external entity is a load error. Entity expansion is limited.
//
// As in the DOM the system was written against: whitespace-only text between elements is dropped
// on load unless SetPreserveWhiteSpace(true) or xml:space="preserve" applies; a failed load leaves
// an empty document and keeps its parse error; xml() of the document starts with the XML
// declaration, without its encoding, when the source had one (followed by a line break), then the
// top-level nodes without separators.

#include <memory>
#include <string>
#include <string_view>

#include "platform/xml/XmlNode.h"
#include "platform/xml/XmlParseError.h"

namespace qv {

class XmlAttribute;
class XmlElement;

class XmlDocument : public XmlNode {
public:
  static std::shared_ptr<XmlDocument> Create();
  // A document object for an existing tree (used when a node's document object has gone).
  static std::shared_ptr<XmlDocument> Adopt(const std::shared_ptr<XmlDom>& dom);

  // Loads UTF-8 text (an encoding named by its declaration is ignored); false on a parse error.
  bool LoadXml(std::string_view text);
  // Loads a file in the encoding its declaration or byte-order mark names; false on failure.
  bool Load(const std::string& path);
  // Writes xml() to the file as UTF-8; raises E_FAIL when the file cannot be written.
  void Save(const std::string& path) const;
  const XmlParseError& parseError() const { return parseError_; }

  bool preserveWhiteSpace() const { return preserveWhiteSpace_; }
  void SetPreserveWhiteSpace(bool preserve) { preserveWhiteSpace_ = preserve; }

  // Namespace bindings for path selection: "xmlns:fdt='x-schema:FDTDataTypesSchema.xml' xmlns='...'"
  // (either quotation mark). A binding given here wins over the document's own bindings. Raises
  // E_INVALIDARG for text of another form.
  void SetSelectionNamespaces(std::string_view declarations);
  const std::string& selectionNamespaces() const { return selectionNamespacesText_; }

  std::shared_ptr<XmlElement> documentElement() const;
  std::shared_ptr<XmlNodeList> getElementsByTagName(std::string_view name) const;

  std::shared_ptr<XmlElement> createElement(std::string_view name);
  std::shared_ptr<XmlElement> createElementNS(std::string_view namespaceURI, std::string_view qualifiedName);
  std::shared_ptr<XmlAttribute> createAttribute(std::string_view name);
  std::shared_ptr<XmlNode> createTextNode(std::string_view text);
  std::shared_ptr<XmlNode> createComment(std::string_view text);
  std::shared_ptr<XmlNode> createCDATASection(std::string_view text);
  std::shared_ptr<XmlNode> createProcessingInstruction(std::string_view target, std::string_view data);
  std::shared_ptr<XmlNode> createDocumentFragment();
  // A copy of a node of any document, owned by this document and not yet placed.
  std::shared_ptr<XmlNode> importNode(const std::shared_ptr<XmlNode>& node, bool deep);

private:
  explicit XmlDocument(std::shared_ptr<XmlDom> dom);
  bool Parse(const std::string& bytes, const std::string& url, bool forceUtf8);
  void Replace(std::shared_ptr<XmlDom> dom);

  XmlParseError parseError_;
  bool preserveWhiteSpace_ = false;
  std::string selectionNamespacesText_;
};

}  // namespace qv
