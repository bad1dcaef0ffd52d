#include "platform/xml/XmlPath.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/util/XMLUni.hpp>

#include "platform/xml/XmlGuard.h"
#include "platform/xml/XmlStrings.h"

namespace qv {

using namespace xercesc;

struct XmlPath::Predicate {
  enum class Kind { Position, Attribute, Child };
  Kind kind = Kind::Position;
  long position = 0;
  std::u16string prefix;
  std::u16string local;
  std::optional<std::u16string> value;
};

struct XmlPath::Step {
  enum class Kind { Self, Parent, Child, Attribute, Text, Node };
  Kind kind = Kind::Child;
  bool descendant = false;  // preceded by "//"
  std::u16string prefix;
  std::u16string local;  // "*" for any name
  std::vector<Predicate> predicates;
};

XmlPath::XmlPath() = default;
XmlPath::XmlPath(XmlPath&&) noexcept = default;
XmlPath& XmlPath::operator=(XmlPath&&) noexcept = default;
XmlPath::~XmlPath() = default;

namespace {

bool IsNameStart(char16_t c) {
  return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_' || c >= 0x80;
}

bool IsNameChar(char16_t c) {
  return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

class PathReader {
public:
  PathReader(std::string_view original, std::u16string text) : original_(original), text_(std::move(text)) {}

  bool AtEnd() const { return pos_ >= text_.size(); }
  char16_t Peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : u'\0'; }
  void Skip(std::size_t count = 1) { pos_ += count; }
  void SkipBlanks() {
    while (!AtEnd() && IsBlank(Peek())) ++pos_;
  }
  bool Accept(char16_t c) {
    if (Peek() != c || AtEnd()) return false;
    ++pos_;
    return true;
  }
  void Expect(char16_t c, const char* what) {
    if (!Accept(c)) Fail(what);
  }

  std::u16string ReadNcName() {
    if (!IsNameStart(Peek()) || AtEnd()) Fail("a name expected");
    const std::size_t start = pos_;
    while (!AtEnd() && IsNameChar(Peek())) ++pos_;
    return text_.substr(start, pos_ - start);
  }

  // name, prefix:name or prefix:* ; "*" alone when allowStar.
  void ReadNameTest(std::u16string& prefix, std::u16string& local) {
    prefix.clear();
    if (Accept(u'*')) {
      local.assign(1, u'*');
      return;
    }
    local = ReadNcName();
    if (Peek() == u':' && !AtEnd()) {
      Skip();
      prefix = local;
      if (Accept(u'*'))
        local.assign(1, u'*');
      else
        local = ReadNcName();
    }
  }

  [[noreturn]] void Fail(const char* what) const {
    RaiseXmlError(E_FAIL, "Invalid path \"" + std::string(original_) + "\": " + what + " at position " +
                              std::to_string(pos_ + 1) + ".");
  }

private:
  std::string_view original_;
  std::u16string text_;
  std::size_t pos_ = 0;
};

XmlPath::Predicate ReadPredicate(PathReader& reader) {
  XmlPath::Predicate predicate;
  reader.SkipBlanks();
  if (reader.Peek() >= u'0' && reader.Peek() <= u'9' && !reader.AtEnd()) {
    long number = 0;
    while (!reader.AtEnd() && reader.Peek() >= u'0' && reader.Peek() <= u'9') {
      number = std::min<long>(number * 10 + (reader.Peek() - u'0'), 1000000000L);
      reader.Skip();
    }
    predicate.kind = XmlPath::Predicate::Kind::Position;
    predicate.position = number;
  } else {
    predicate.kind = reader.Accept(u'@') ? XmlPath::Predicate::Kind::Attribute : XmlPath::Predicate::Kind::Child;
    reader.ReadNameTest(predicate.prefix, predicate.local);
    reader.SkipBlanks();
    if (reader.Accept(u'=')) {
      reader.SkipBlanks();
      const char16_t quote = reader.Peek();
      if ((quote != u'\'' && quote != u'"') || reader.AtEnd()) reader.Fail("a quoted value expected");
      reader.Skip();
      std::u16string value;
      while (!reader.AtEnd() && reader.Peek() != quote) {
        value += reader.Peek();
        reader.Skip();
      }
      reader.Expect(quote, "an unterminated value");
      predicate.value = std::move(value);
    }
  }
  reader.SkipBlanks();
  reader.Expect(u']', "\"]\" expected");
  return predicate;
}

XmlPath::Step ReadStep(PathReader& reader) {
  using Kind = XmlPath::Step::Kind;
  XmlPath::Step step;
  reader.SkipBlanks();
  if (reader.AtEnd()) reader.Fail("a step expected");
  if (reader.Peek() == u'.') {
    reader.Skip();
    step.kind = reader.Accept(u'.') ? Kind::Parent : Kind::Self;
  } else if (reader.Accept(u'@')) {
    step.kind = Kind::Attribute;
    reader.ReadNameTest(step.prefix, step.local);
  } else {
    reader.ReadNameTest(step.prefix, step.local);
    if (step.prefix.empty() && reader.Peek() == u'(' && !reader.AtEnd()) {
      if (step.local == u"text")
        step.kind = Kind::Text;
      else if (step.local == u"node")
        step.kind = Kind::Node;
      else
        reader.Fail("an unknown node test");
      reader.Skip();
      reader.SkipBlanks();
      reader.Expect(u')', "\")\" expected");
    }
  }
  reader.SkipBlanks();
  while (reader.Accept(u'[')) {
    step.predicates.push_back(ReadPredicate(reader));
    reader.SkipBlanks();
  }
  return step;
}

// --- evaluation ---

struct NameParts {
  std::u16string_view prefix;
  std::u16string_view local;
  bool namespaceAware;
};

NameParts PartsOf(const DOMNode* node) {
  if (const XMLCh* local = node->getLocalName()) {
    const XMLCh* prefix = node->getPrefix();
    return {prefix ? std::u16string_view(prefix) : std::u16string_view(), std::u16string_view(local), true};
  }
  const std::u16string_view name(node->getNodeName());
  const auto colon = name.find(u':');
  if (colon == std::u16string_view::npos) return {{}, name, false};
  return {name.substr(0, colon), name.substr(colon + 1), false};
}

bool IsNamespaceDeclaration(const DOMNode* attribute) {
  const XMLCh* uri = attribute->getNamespaceURI();
  if (uri) return std::u16string_view(uri) == std::u16string_view(XMLUni::fgXMLNSURIName);
  const std::u16string_view name(attribute->getNodeName());
  return name == u"xmlns" || name.substr(0, 6) == u"xmlns:";
}

const XMLCh* ResolvePrefix(const std::u16string& prefix, const DOMNode* node, bool attribute,
                           const XmlNamespaceMap& namespaces) {
  const auto bound = namespaces.find(prefix);
  if (bound != namespaces.end()) return bound->second.c_str();
  if (prefix == u"xml") return XMLUni::fgXMLURIName;
  if (prefix == u"xmlns") return XMLUni::fgXMLNSURIName;
  const DOMNode* scope = attribute ? static_cast<const DOMAttr*>(node)->getOwnerElement() : node;
  return scope ? scope->lookupNamespaceURI(prefix.c_str()) : nullptr;
}

bool MatchesName(const DOMNode* node, const std::u16string& prefix, const std::u16string& local, bool attribute,
                 const XmlNamespaceMap& namespaces) {
  const NameParts parts = PartsOf(node);
  if (local != u"*" && parts.local != local) return false;
  if (prefix.empty()) {
    if (local == u"*") return true;
    if (!attribute) {
      const auto fallback = namespaces.find(std::u16string());
      if (fallback != namespaces.end()) {
        const XMLCh* uri = node->getNamespaceURI();
        return parts.namespaceAware && std::u16string_view(uri ? uri : u"") == fallback->second;
      }
    }
    return parts.prefix.empty();
  }
  const XMLCh* uri = ResolvePrefix(prefix, node, attribute, namespaces);
  if (!uri || !parts.namespaceAware) return parts.prefix == prefix;
  const XMLCh* own = node->getNamespaceURI();
  return own && std::u16string_view(own) == std::u16string_view(uri);
}

void AppendText(const DOMNode* node, std::u16string& out) {
  for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
    const short type = child->getNodeType();
    if (type == DOMNode::TEXT_NODE || type == DOMNode::CDATA_SECTION_NODE) {
      if (const XMLCh* value = child->getNodeValue()) out += value;
    } else if (type == DOMNode::ELEMENT_NODE || type == DOMNode::ENTITY_REFERENCE_NODE) {
      AppendText(child, out);
    }
  }
}

std::u16string TextOf(const DOMNode* node) {
  std::u16string out;
  AppendText(node, out);
  return out;
}

bool AttributeMatches(const DOMNode* element, const XmlPath::Predicate& predicate, const XmlNamespaceMap& namespaces) {
  if (element->getNodeType() != DOMNode::ELEMENT_NODE) return false;
  const DOMNamedNodeMap* map = element->getAttributes();
  for (XMLSize_t i = 0; map && i < map->getLength(); ++i) {
    const DOMNode* attribute = map->item(i);
    if (predicate.local == u"*" && predicate.prefix.empty() && IsNamespaceDeclaration(attribute)) continue;
    if (!MatchesName(attribute, predicate.prefix, predicate.local, true, namespaces)) continue;
    if (!predicate.value || std::u16string_view(attribute->getNodeValue()) == *predicate.value) return true;
  }
  return false;
}

bool ChildMatches(const DOMNode* node, const XmlPath::Predicate& predicate, const XmlNamespaceMap& namespaces) {
  for (const DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) {
    if (child->getNodeType() != DOMNode::ELEMENT_NODE) continue;
    if (!MatchesName(child, predicate.prefix, predicate.local, false, namespaces)) continue;
    if (!predicate.value || TextOf(child) == *predicate.value) return true;
  }
  return false;
}

std::vector<DOMNode*> ApplyStep(const XmlPath::Step& step, DOMNode* base, const XmlNamespaceMap& namespaces) {
  using Kind = XmlPath::Step::Kind;
  std::vector<DOMNode*> matches;
  switch (step.kind) {
    case Kind::Self:
      matches.push_back(base);
      break;
    case Kind::Parent: {
      DOMNode* parent = base->getNodeType() == DOMNode::ATTRIBUTE_NODE ? static_cast<DOMAttr*>(base)->getOwnerElement()
                                                                       : base->getParentNode();
      if (parent) matches.push_back(parent);
      break;
    }
    case Kind::Child:
      for (DOMNode* child = base->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == DOMNode::ELEMENT_NODE && MatchesName(child, step.prefix, step.local, false, namespaces))
          matches.push_back(child);
      break;
    case Kind::Text:
      for (DOMNode* child = base->getFirstChild(); child; child = child->getNextSibling())
        if (child->getNodeType() == DOMNode::TEXT_NODE || child->getNodeType() == DOMNode::CDATA_SECTION_NODE)
          matches.push_back(child);
      break;
    case Kind::Node:
      for (DOMNode* child = base->getFirstChild(); child; child = child->getNextSibling()) matches.push_back(child);
      break;
    case Kind::Attribute: {
      if (base->getNodeType() != DOMNode::ELEMENT_NODE) break;
      DOMNamedNodeMap* map = base->getAttributes();
      for (XMLSize_t i = 0; map && i < map->getLength(); ++i) {
        DOMNode* attribute = map->item(i);
        if (step.local == u"*" && step.prefix.empty() && IsNamespaceDeclaration(attribute)) continue;
        if (MatchesName(attribute, step.prefix, step.local, true, namespaces)) matches.push_back(attribute);
      }
      break;
    }
  }
  for (const auto& predicate : step.predicates) {
    std::vector<DOMNode*> kept;
    switch (predicate.kind) {
      case XmlPath::Predicate::Kind::Position:
        if (predicate.position >= 1 && static_cast<std::size_t>(predicate.position) <= matches.size())
          kept.push_back(matches[static_cast<std::size_t>(predicate.position) - 1]);
        break;
      case XmlPath::Predicate::Kind::Attribute:
        for (DOMNode* node : matches)
          if (AttributeMatches(node, predicate, namespaces)) kept.push_back(node);
        break;
      case XmlPath::Predicate::Kind::Child:
        for (DOMNode* node : matches)
          if (ChildMatches(node, predicate, namespaces)) kept.push_back(node);
        break;
    }
    matches = std::move(kept);
  }
  return matches;
}

void AppendDescendantsOrSelf(DOMNode* node, std::vector<DOMNode*>& out) {
  out.push_back(node);
  for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling())
    AppendDescendantsOrSelf(child, out);
}

DOMNode* RootOf(DOMNode* node) {
  if (node->getNodeType() == DOMNode::ATTRIBUTE_NODE) {
    if (DOMNode* owner = static_cast<DOMAttr*>(node)->getOwnerElement()) node = owner;
  }
  while (DOMNode* parent = node->getParentNode()) node = parent;
  return node;
}

void NumberTree(DOMNode* node, std::unordered_map<const DOMNode*, std::size_t>& order) {
  order.emplace(node, order.size());
  if (node->getNodeType() == DOMNode::ELEMENT_NODE) {
    const DOMNamedNodeMap* map = node->getAttributes();
    for (XMLSize_t i = 0; map && i < map->getLength(); ++i) order.emplace(map->item(i), order.size());
  }
  for (DOMNode* child = node->getFirstChild(); child; child = child->getNextSibling()) NumberTree(child, order);
}

// Document order without repeats; nodes of separate trees keep the order of their trees' first use.
void SortInDocumentOrder(std::vector<DOMNode*>& nodes) {
  if (nodes.size() < 2) return;
  std::unordered_map<const DOMNode*, std::size_t> order;
  for (DOMNode* node : nodes)
    if (!order.count(node)) NumberTree(RootOf(node), order);
  std::stable_sort(nodes.begin(), nodes.end(),
                   [&](const DOMNode* a, const DOMNode* b) { return order.at(a) < order.at(b); });
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
}

}  // namespace

XmlPath XmlPath::Parse(std::string_view text) {
  PathReader reader(text, Utf8ToXml(text));
  XmlPath path;
  reader.SkipBlanks();
  if (reader.AtEnd()) reader.Fail("an empty path");
  bool descendant = false;
  if (reader.Peek() == u'/') {
    path.absolute_ = true;
    reader.Skip();
    if (reader.Accept(u'/')) descendant = true;
    reader.SkipBlanks();
    if (reader.AtEnd()) {
      if (descendant) reader.Fail("a step expected");
      return path;  // "/": the document
    }
  }
  for (;;) {
    Step step = ReadStep(reader);
    step.descendant = descendant;
    path.steps_.push_back(std::move(step));
    reader.SkipBlanks();
    if (reader.AtEnd()) break;
    if (!reader.Accept(u'/')) reader.Fail("\"/\" expected");
    descendant = reader.Accept(u'/');
  }
  return path;
}

std::vector<DOMNode*> XmlPath::Select(DOMNode* context, const XmlNamespaceMap& namespaces) const {
  std::vector<DOMNode*> current;
  if (absolute_) {
    DOMNode* document = context->getNodeType() == DOMNode::DOCUMENT_NODE ? context : context->getOwnerDocument();
    current.push_back(document ? document : RootOf(context));
  } else {
    current.push_back(context);
  }
  for (const Step& step : steps_) {
    std::vector<DOMNode*> bases;
    if (step.descendant) {
      for (DOMNode* node : current) AppendDescendantsOrSelf(node, bases);
    } else {
      bases = current;
    }
    std::vector<DOMNode*> next;
    for (DOMNode* base : bases) {
      auto matches = ApplyStep(step, base, namespaces);
      next.insert(next.end(), matches.begin(), matches.end());
    }
    if (bases.size() > 1 || step.kind == Step::Kind::Parent) SortInDocumentOrder(next);
    current = std::move(next);
    if (current.empty()) break;
  }
  return current;
}

}  // namespace qv
