/*
 * Compares the light XmlScanTree with the DOM by turning the same text into an outline through
 * each and requiring equal strings. An outline lists the elements in document order with their
 * attributes and the kind of their first child. A second test checks the lookups by name, which
 * hand out pointers to elements of the tree.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNamedNodeMap.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/XmlScanTree.h"

namespace qv {
namespace {

// Each element as the DOM shows it: name, attributes in order, the kind of its first child.
std::string DomOutline(const std::string& text) {
  // For a root r holding one empty element a with z=1, the outline is "r[]E a[z=1;]- ".
  auto document = XmlDocument::Create();
  // ScanOutline returns the same words for rejected text, so agreement on what is malformed is
  // tested by the same comparison.
  if (!document->LoadXml(text)) return "not well-formed";
  std::string out;
  const auto elements = document->getElementsByTagName("*");
  for (const auto& node : *elements) {
    const auto element = std::dynamic_pointer_cast<XmlElement>(node);
    out += element->nodeName() + "[";
    const auto attributes = element->attributes();
    for (long i = 0; i < attributes->length(); ++i) {
      const auto attribute = attributes->item(i);
      out += attribute->nodeName() + "=" + attribute->nodeValue().value_or("") + ";";
    }
    const auto first = element->firstChild();
    // The mark is "-" for no child, "E" for an element and "O" for anything else, such as text or
    // a comment. Whitespace that one reader kept and the other dropped would show up here.
    out += std::string("]") + (!first ? "-" : first->nodeType() == XmlNodeType::Element ? "E" : "O") + " ";
  }
  return out;
}

// Must produce exactly the format of DomOutline, down to the trailing space; a change to one needs
// the same change in the other.
std::string ScanOutline(const std::string& text) {
  const auto tree = XmlScanTree::Parse(text);
  if (!tree) return "not well-formed";
  std::string out;
  for (const auto& element : tree->Elements()) {
    out += std::string(tree->Name(element)) + "[";
    for (const auto& [name, value] : tree->Attributes(element)) out.append(name).append("=").append(value).append(";");
    out += element.firstChild == XmlScanTree::FirstChild::None      ? "]- "
           : element.firstChild == XmlScanTree::FirstChild::Element ? "]E "
                                                                    : "]O ";
  }
  return out;
}

TEST(XmlScanTree, ShowsTheElementsAsTheDomDoes) {
  // Many of the texts differ in where whitespace is written, as plain blanks, character
  // references, an entity or under xml:space. The last four are an unclosed element, an undeclared
  // prefix, a repeated attribute and an empty text.
  const char* documents[] = {
      "<r/>",
      "<r><a/><!--c--><b>t<i>x</i>u</b><?pi data?></r>",
      "<r>  <a/>\n  <b> </b></r>",
      "<r xml:space=\"preserve\">  <a/><b xml:space=\"default\"> <c/></b></r>",
      "<r><![CDATA[]]><a/></r>",
      "<r><a>&amp;</a><b>&#32;<c/></b><d> &lt; </d></r>",
      "<r xmlns=\"x-schema:a.xml\" xmlns:fdt=\"x-schema:b.xml\"><fdt:V dataType=\"int\"><fdt:N number=\"1\"/></fdt:V></r>",
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY e \"  \">]><r><a>&e;</a></r>",
      "<r><a z=\"1\" b=\"2\" m=\"\xC3\xA4\xE2\x82\xAC\"/></r>",
      "<r><a></r>",
      "<r><p:a/></r>",
      "<r a=\"1\" a=\"2\"/>",
      "",
  };
  for (const char* text : documents) EXPECT_EQ(ScanOutline(text), DomOutline(text)) << text;
}

TEST(XmlScanTree, FindsAttributesAndElements) {
  const auto tree = XmlScanTree::Parse(
      "<r><d z=\"9\" a=\"&lt;\xC3\xA4\"><x n=\"1\"><x n=\"2\"/></x>t<x n=\"3\"/></d><x n=\"4\"/></r>");
  ASSERT_TRUE(tree);
  const auto& root = tree->Elements().front();
  // A null start searches the whole tree and so finds all four x elements, the nested one
  // included.
  const auto all = tree->Descendants(nullptr, "x");
  ASSERT_EQ(all.size(), 4u);
  const auto* d = tree->FirstDescendant(root, "d");
  ASSERT_TRUE(d);
  // First means first as written, so z is taken although a sorts before it.
  EXPECT_EQ(tree->FirstAttributeValue(*d), "9");
  EXPECT_EQ(tree->Attribute(*d, "a"), "<\xC3\xA4");
  EXPECT_FALSE(tree->Attribute(*d, "b"));
  // Starting from d leaves out the x with n=4, which is a child of the root.
  EXPECT_EQ(tree->Descendants(d, "x").size(), 3u);
  const auto children = tree->ChildElements(*d);
  // The x with n=2 lies one level deeper and the text between the children is skipped, leaving
  // numbers 1 and 3.
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(tree->Attribute(*children[0], "n"), "1");
  EXPECT_EQ(tree->Attribute(*children[1], "n"), "3");
  // Compares addresses: both calls must point at the same element and not at copies.
  EXPECT_EQ(tree->FirstChildElement(*d), children[0]);
  EXPECT_FALSE(tree->FirstAttributeValue(root));
  EXPECT_FALSE(tree->FirstDescendant(*all[3], "x"));
}

}  // namespace
}  // namespace qv
