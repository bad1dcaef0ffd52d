#include "platform/xml/XmlQuickDocument.h"

#include <set>
#include <utility>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

namespace qv {

namespace {

std::string_view PrefixOf(std::string_view name) {
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? std::string_view() : name.substr(0, colon);
}

// True when every element is unprefixed or carries the prefix, and no default namespace is one
// the prefix stands for: then a qualified name selects what the DOM's rules select.
bool SelectsByQualifiedName(const XmlScanTree& tree, std::string_view prefix) {
  const std::string binding = "xmlns:" + std::string(prefix);
  std::set<std::string_view> defaults;
  std::set<std::string_view> prefixBindings;
  for (const auto& element : tree.Elements()) {
    const auto elementPrefix = PrefixOf(tree.Name(element));
    if (!elementPrefix.empty() && elementPrefix != prefix) return false;
    for (const auto& [name, value] : tree.Attributes(element)) {
      if (name == "xmlns") defaults.insert(value);
      if (name == binding) prefixBindings.insert(value);
    }
  }
  for (const auto& uri : prefixBindings)
    if (defaults.count(uri) != 0) return false;
  return true;
}

std::pair<std::string_view, std::string_view> SplitFirstStep(std::string_view path) {
  const auto slash = path.find('/');
  if (slash == std::string_view::npos) return {path, std::string_view()};
  return {path.substr(0, slash), path.substr(slash + 1)};
}

std::shared_ptr<XmlElement> SelectedElement(const XmlNode& from, std::string_view path) {
  return std::dynamic_pointer_cast<XmlElement>(from.selectSingleNode(path));
}

}  // namespace

XmlQuickDocument::Loaded XmlQuickDocument::Load(std::string_view text, std::string_view prefix) {
  Loaded loaded;
  XmlQuickDocument document;
  document.tree_ = XmlScanTree::Parse(text);
  if (!document.tree_ || !SelectsByQualifiedName(*document.tree_, prefix)) {
    document.tree_.reset();
    auto dom = XmlDocument::Create();
    if (!dom->LoadXml(text)) {
      loaded.failed = std::move(dom);
      return loaded;
    }
    document.document_ = std::move(dom);
  }
  loaded.document = std::move(document);
  return loaded;
}

XmlQuickDocument::Node XmlQuickDocument::Select(std::string_view path) const {
  if (document_) return Node{nullptr, SelectedElement(*document_, path)};
  const auto& root = tree_->Elements().front();
  const auto [step, rest] = SplitFirstStep(path);
  if (tree_->Name(root) != step) return Node{};
  return Node{rest.empty() ? &root : SelectBelow(root, rest), nullptr};
}

XmlQuickDocument::Node XmlQuickDocument::Select(const Node& from, std::string_view path) const {
  if (from.dom) return Node{nullptr, SelectedElement(*from.dom, path)};
  if (!from.scanned) return Node{};
  return Node{SelectBelow(*from.scanned, path), nullptr};
}

std::optional<std::string> XmlQuickDocument::Attribute(const Node& element, std::string_view name) const {
  if (element.dom) return element.dom->getAttribute(name);
  if (!element.scanned) return std::nullopt;
  return tree_->Attribute(*element.scanned, name);
}

const XmlScanTree::Element* XmlQuickDocument::SelectBelow(const XmlScanTree::Element& element,
                                                          std::string_view path) const {
  const auto [step, rest] = SplitFirstStep(path);
  for (const auto* child : tree_->ChildElements(element)) {
    if (tree_->Name(*child) != step) continue;
    if (rest.empty()) return child;
    if (const auto* found = SelectBelow(*child, rest)) return found;
  }
  return nullptr;
}

}  // namespace qv
