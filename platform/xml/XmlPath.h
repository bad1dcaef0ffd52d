#pragma once
// The path language of node selection.
//
//   path      := ["/" | "//"] step (("/" | "//") step)*
//   step      := ("." | ".." | "*" | name | prefix ":*" | "@" name | "@*" | "text()" | "node()") predicate*
//   predicate := "[" (number | ["@"] name ["=" literal]) "]"
//
// Steps select children (elements for names and "*"); "//" selects at any depth below; a leading
// "/" starts at the document. A number predicate counts from 1 among the nodes its step selected
// from one context node. Results are in document order, without repeats.
//
// Names: a prefixed name matches the nodes of the namespace the prefix stands for: the selection
// namespaces first, else the binding in force at the candidate node; a prefix bound nowhere matches
// the qualified name as written. An unprefixed name matches nodes without prefix (elements in the
// default namespace in force where they stand), or, when the selection namespaces bind a default
// namespace, elements of that namespace.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/xml/XercesForward.h"
#include "platform/xml/XmlDom.h"

namespace qv {

class XmlPath {
public:
  // Raises ComError E_FAIL for a path that cannot be read.
  static XmlPath Parse(std::string_view text);

  std::vector<xercesc::DOMNode*> Select(xercesc::DOMNode* context, const XmlNamespaceMap& namespaces) const;

  struct Predicate;
  struct Step;

  XmlPath();
  XmlPath(XmlPath&&) noexcept;
  XmlPath& operator=(XmlPath&&) noexcept;
  ~XmlPath();

private:
  bool absolute_ = false;
  std::vector<Step> steps_;
};

}  // namespace qv
