/*
 * Loads short documents and checks what the DOM wrappers report about the tree: sibling and parent
 * links, names, namespaces, attributes and text. Expected lists are compared as comma-joined
 * strings built by Names, which shows both the members and their order. The later tests also
 * change nodes and read the result back through xml(), so they rely on the serializer's short form
 * for empty elements.
 */
#include <gtest/gtest.h>

#include "platform/xml/XmlAttribute.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/tests/XmlFdtSamples.h"
#include "platform/xml/tests/XmlTestDocuments.h"

namespace qv {
namespace {


// Joins the node names, or the values of one attribute when a name is given, as in "1,2,3". The
// attribute form casts each node to an element without checking, so such a list must hold elements
// only. An element lacking the attribute shows as "?".
std::string Names(const std::shared_ptr<XmlNodeList>& list, const char* attribute = nullptr) {
  std::string out;
  for (const auto& node : *list) {
    if (!out.empty()) out += ',';
    if (attribute)
      out += std::dynamic_pointer_cast<XmlElement>(node)->getAttribute(attribute).value_or("?");
    else
      out += node->nodeName();
  }
  return out;
}

TEST(XmlNavigation, WalksTheTree) {
  QV_ASSERT_LOAD(doc, "<r><a/><!--c--><b>t<i>x</i>u</b><?pi data?></r>");
  auto r = doc->documentElement();
  EXPECT_EQ(r->nodeType(), XmlNodeType::Element);
  EXPECT_EQ(Names(r->childNodes()), "a,#comment,b,pi");
  auto a = r->firstChild();
  // Two steps are needed because the comment between the elements counts as a sibling.
  auto b = a->nextSibling()->nextSibling();
  EXPECT_EQ(b->nodeName(), "b");
  EXPECT_EQ(b->previousSibling()->nodeType(), XmlNodeType::Comment);
  EXPECT_EQ(r->lastChild()->nodeType(), XmlNodeType::ProcessingInstruction);
  EXPECT_EQ(r->lastChild()->nodeValue(), "data");
  EXPECT_EQ(a->previousSibling(), nullptr);
  EXPECT_EQ(r->lastChild()->nextSibling(), nullptr);
  EXPECT_TRUE(b->parentNode()->isSameNode(r));
  EXPECT_TRUE(r->parentNode()->isSameNode(doc));
  EXPECT_EQ(r->parentNode(), doc);  // the document node is the document object
  EXPECT_EQ(a->firstChild(), nullptr);
  EXPECT_FALSE(a->hasChildNodes());
  // The list has four nodes at 0 to 3, so 4 is just past the end. An index out of range on either
  // side gives null instead of raising.
  EXPECT_EQ(r->childNodes()->item(4), nullptr);
  EXPECT_EQ(r->childNodes()->item(-1), nullptr);
  // Text is gathered from all depths in document order: "t", then "x" from the inner element, then
  // "u".
  EXPECT_EQ(b->text(), "txu");
  EXPECT_EQ(r->text(), "txu");  // comments and instructions are not text
  EXPECT_EQ(b->firstChild()->nodeType(), XmlNodeType::Text);
  EXPECT_EQ(b->firstChild()->nodeValue(), "t");
  // An element has no value at all, which is kept distinct from an empty one.
  EXPECT_EQ(b->nodeValue(), std::nullopt);
  EXPECT_EQ(doc->nodeType(), XmlNodeType::Document);
  EXPECT_EQ(doc->nodeName(), "#document");
  EXPECT_EQ(a->ownerDocument(), doc);
}

TEST(XmlNavigation, AttributesAbsentEmptyAndInWrittenOrder) {
  QV_ASSERT_LOAD(doc, "<a z=\"1\" b=\"\" xmlns:q=\"urn:q\" m=\"&lt;&amp;&quot;\" q:k=\"v\"/>");
  auto a = doc->documentElement();
  // A missing attribute gives nullopt while one written as empty gives "", so callers can tell the
  // two apart.
  EXPECT_EQ(a->getAttribute("missing"), std::nullopt);
  EXPECT_EQ(a->getAttribute("b"), "");
  EXPECT_TRUE(a->hasAttribute("b"));
  EXPECT_EQ(a->getAttribute("m"), "<&\"");
  EXPECT_EQ(a->getAttribute("q:k"), "v");
  auto attributes = a->attributes();
  // The namespace declaration counts as an attribute, which brings the total to five.
  ASSERT_EQ(attributes->length(), 5);
  std::string order;
  for (long i = 0; i < attributes->length(); ++i) order += attributes->item(i)->nodeName() + " ";
  EXPECT_EQ(order, "z b xmlns:q m q:k ");
  EXPECT_EQ(attributes->getNamedItem("z")->text(), "1");
  EXPECT_EQ(attributes->getNamedItem("nope"), nullptr);
  auto k = a->getAttributeNode("q:k");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->nodeType(), XmlNodeType::Attribute);
  EXPECT_EQ(k->baseName(), "k");
  EXPECT_EQ(k->prefix(), "q");
  EXPECT_EQ(k->namespaceURI(), "urn:q");
  EXPECT_EQ(k->nodeTypedValue(), "v");
  EXPECT_TRUE(k->ownerElement()->isSameNode(a));
  EXPECT_EQ(a->getAttributeNode("missing"), nullptr);
  EXPECT_EQ(a->firstChild(), nullptr);
  // Only elements carry an attribute map here; the document node answers null, not an empty map.
  EXPECT_EQ(doc->attributes(), nullptr);

  // A new attribute goes to the end, while z is changed where it stands and stays first. Removing
  // a name that is not there does nothing and does not raise.
  a->setAttribute("new", "n");
  a->setAttribute("z", "2");
  a->removeAttribute("b");
  a->removeAttribute("never-there");
  EXPECT_EQ(a->xml(), "<a z=\"2\" xmlns:q=\"urn:q\" m=\"&lt;&amp;&quot;\" q:k=\"v\" new=\"n\"/>");
}

TEST(XmlNavigation, NamesOfNamespacedNodes) {
  QV_ASSERT_LOAD(doc, testing::kDataExchangeResponse);
  auto root = doc->documentElement();
  EXPECT_EQ(root->nodeName(), "FDT");
  EXPECT_EQ(root->baseName(), "FDT");
  // Without a prefix the answer is an empty string, yet the element still reports the default
  // namespace.
  EXPECT_EQ(root->prefix(), "");
  EXPECT_EQ(root->namespaceURI(), "x-schema:FDTHARTCommunicationSchema.xml");
  auto data = doc->getElementsByTagName("fdt:CommunicationData")->item(0);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->nodeName(), "fdt:CommunicationData");
  EXPECT_EQ(data->baseName(), "CommunicationData");
  EXPECT_EQ(data->localName(), "CommunicationData");
  EXPECT_EQ(data->prefix(), "fdt");
  EXPECT_EQ(data->namespaceURI(), "x-schema:FDTDataTypesSchema.xml");
  EXPECT_EQ(doc->getElementsByTagName("CommunicationData")->length(), 0);  // by qualified name
}

TEST(XmlNavigation, ElementsByTagNameInDocumentOrder) {
  QV_ASSERT_LOAD(doc, "<r><x n='1'><x n='2'/><y><x n='3'/></y></x><x n='4'/></r>");
  EXPECT_EQ(Names(doc->getElementsByTagName("x"), "n"), "1,2,3,4");
  EXPECT_EQ(Names(doc->getElementsByTagName("*")), "r,x,x,y,x,x");
  // The search starts at the element with n=1, which matches the name itself but must not appear
  // in its own result.
  auto first = std::dynamic_pointer_cast<XmlElement>(doc->documentElement()->firstChild());
  EXPECT_EQ(Names(first->getElementsByTagName("x"), "n"), "2,3");  // descendants only
  EXPECT_EQ(doc->getElementsByTagName("none")->length(), 0);
}

TEST(XmlNavigation, SetTextAndNodeValue) {
  QV_ASSERT_LOAD(doc, "<r><a>old<b/></a></r>");
  auto a = doc->documentElement()->firstChild();
  // Setting text replaces the whole content, including the child element b, and markup characters
  // are stored as plain text.
  a->setText("new & <fresh>");
  EXPECT_EQ(a->xml(), "<a>new &amp; &lt;fresh&gt;</a>");
  a->setText("");
  EXPECT_EQ(a->xml(), "<a/>");
  // FAIL leaves the test at once, so the handler is reached only through a ComError. The code
  // matters as well as the type.
  try {
    a->setNodeValue("x");
    FAIL() << "an element has no value";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_FAIL);
  }
  auto attribute = doc->createAttribute("x");
  attribute->setText("v");
  EXPECT_EQ(attribute->value(), "v");
  // Attributes accept text, but the document node refuses it.
  EXPECT_THROW(doc->setText("x"), ComError);
}

}  // namespace
}  // namespace qv
