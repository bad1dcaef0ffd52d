#pragma once
// XmlQuickDocument: a document read for selecting elements along simple paths ("A/p:B/C", names
// only) and reading their attributes. A document whose elements are unprefixed or carry the one
// prefix given is read in one scan without building the DOM: there, comparing qualified names
// selects what the DOM's selection selects. Any other document is loaded as a DOM and selected
// through it, so that both ways give the same elements.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/xml/XmlScanTree.h"

namespace qv {

class XmlDocument;
class XmlElement;

class XmlQuickDocument {
public:
  // An element of either way of reading; false when nothing was selected.
  struct Node {
    const XmlScanTree::Element* scanned = nullptr;
    std::shared_ptr<XmlElement> dom;
    explicit operator bool() const { return scanned || dom; }
  };
  // The document, or the DOM that holds the parse error of a text that is not well-formed.
  struct Loaded;
  static Loaded Load(std::string_view text, std::string_view prefix);

  // The first element in document order that the path selects, from the document or from an
  // element; the DOM's selection may raise ComError for a path it cannot read.
  Node Select(std::string_view path) const;
  Node Select(const Node& from, std::string_view path) const;
  // An attribute by its qualified name; nullopt when the element has no such attribute.
  std::optional<std::string> Attribute(const Node& element, std::string_view name) const;

private:
  const XmlScanTree::Element* SelectBelow(const XmlScanTree::Element& element, std::string_view path) const;

  std::optional<XmlScanTree> tree_;
  std::shared_ptr<XmlDocument> document_;
};

struct XmlQuickDocument::Loaded {
  std::optional<XmlQuickDocument> document;
  std::shared_ptr<XmlDocument> failed;  // set when the text is not well-formed
};

}  // namespace qv
