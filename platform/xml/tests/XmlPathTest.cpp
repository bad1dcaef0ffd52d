/*
 * Runs path expressions against small documents and compares the selected nodes, turned into one
 * string by Show, with the expected text. The parameterized part checks selectNodes and
 * selectSingleNode together from the document node. The separate tests cover selection from an
 * inner node, prefixes bound through SetSelectionNamespaces, prefixes resolved from the document's
 * own declarations, and paths that must raise.
 */
#include <gtest/gtest.h>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/tests/XmlFdtSamples.h"
#include "platform/xml/tests/XmlTestDocuments.h"

namespace qv {
namespace {


// Each selected node shown as its name, or name=id for elements with an id.
std::string Show(const std::shared_ptr<XmlNodeList>& nodes) {
  // Items are separated by one space. An element a with id 1 becomes "a=1", an attribute k with
  // value x becomes "k:x", and a text node t becomes "#text:t".
  std::string out;
  for (const auto& node : *nodes) {
    if (!out.empty()) out += ' ';
    out += node->nodeName();
    if (auto element = std::dynamic_pointer_cast<XmlElement>(node))
      if (auto id = element->getAttribute("id")) out.append("=").append(*id);
    // Only attributes and text nodes show their content; an element's text would make the expected
    // strings long and could bring in spaces.
    if (node->nodeType() == XmlNodeType::Attribute || node->nodeType() == XmlNodeType::Text) out.append(":").append(node->text());
  }
  return out;
}

// One case: the document text, the path, and the expected Show output. An empty expected string
// means that nothing is selected.
struct Selection {
  const char* document;
  const char* path;
  const char* expected;
};

class XmlPathSelection : public ::testing::TestWithParam<Selection> {};

// One expected string serves both calls, since the single node must be the first of the full
// selection. Everything before the first space is that node: "a=1 a=4" gives "a=1". With one item,
// find returns npos and substr keeps the whole string. This works only while no single item
// contains a space.
TEST_P(XmlPathSelection, SelectsFromTheDocument) {
  const Selection& c = GetParam();
  QV_ASSERT_LOAD(doc, c.document);
  EXPECT_EQ(Show(doc->selectNodes(c.path)), c.expected) << c.path;
  auto single = doc->selectSingleNode(c.path);
  // The single node is wrapped in a list so that Show can format it the same way; a null node
  // becomes the empty string.
  const std::string first = single ? Show(std::make_shared<XmlNodeList>(std::vector{single})) : "";
  EXPECT_EQ(first, std::string(c.expected).substr(0, std::string(c.expected).find(' '))) << c.path;
}

// The GUI named deep is one level lower than the others, so a child step must miss it and a
// descendant step must find it between them.
const char* const kSdkConf =
    "<SDKConf><GUI functionID=\"20001\" id=\"a\"/><Other><GUI id=\"deep\"/></Other><GUI functionID=\"20002\" id=\"b\"/></SDKConf>";
// An a nested within another a tests that descendant steps return a node once and in document
// order. The comment splits the text of the second a into two nodes, t and u.
const char* const kTree =
    "<r><a id=\"1\"><b id=\"2\"><a id=\"3\"/></b></a><a id=\"4\" k=\"x\">t<!--c-->u</a><c id=\"5\"/></r>";

// A position counts the matches of its step under one parent: GUI[2] is the third child of SDKConf
// but its second GUI, hence b. A path without a match gives an empty list and does not raise.
// Descendant results follow document order, so the nested a=3 comes before a=4.
INSTANTIATE_TEST_SUITE_P(
    CallerPaths, XmlPathSelection,
    ::testing::Values(
        Selection{testing::kDataExchangeResponse, "FDT/DataExchangeResponse/Status/CommandResponse",
                  "CommandResponse"},
        Selection{testing::kDataExchangeResponse, "FDT/DataExchangeResponse/fdt:CommunicationData",
                  "fdt:CommunicationData"},
        Selection{testing::kDataExchangeResponse, "FDT/DataExchangeResponse/Status", "Status"},
        Selection{testing::kDataExchangeResponse, "FDT/DataExchangeResponse/CommunicationData", ""},
        Selection{testing::kDataExchangeResponse, "FDT/fdt:CommunicationError", ""},
        Selection{testing::kConnectResponse, "FDT/ConnectResponse/LongAddress", "LongAddress"},
        Selection{testing::kConnectResponse, "FDT/ConnectResponse/ShortAddress", ""},
        Selection{testing::kConnectResponse, "FDT/ConnectResponse/@fdt:tag", "fdt:tag:TT-101"},
        Selection{testing::kFunctionCall, "FDT/FDTFunctionCall", "FDTFunctionCall"},
        Selection{testing::kFunctionCall, "FDT/FDTFunctionCall/@func:functionId", "func:functionId:32"},
        // "fdt" is not bound in this document: only the name as written would match
        Selection{testing::kFunctionCall, "FDT/fdt:CommunicationError", ""},
        Selection{testing::kFunctionCall, "FDT/dt:CommunicationError", "dt:CommunicationError"},
        Selection{kSdkConf, "*/GUI", "GUI=a GUI=b"},
        Selection{kSdkConf, "SDKConf/GUI[@functionID='20002']", "GUI=b"},
        Selection{kSdkConf, "//GUI", "GUI=a GUI=deep GUI=b"},
        Selection{kSdkConf, "*/GUI[2]", "GUI=b"},
        Selection{testing::kChannels, "//FDTChannel", "FDTChannel=pv FDTChannel=nested FDTChannel=unit"},
        Selection{testing::kChannels, "FDT//FDTChannel", "FDTChannel=pv FDTChannel=nested FDTChannel=unit"},
        Selection{testing::kChannels, "//Group/FDTChannel/..", "Group"},
        Selection{kTree, "r/a", "a=1 a=4"},
        Selection{kTree, "/r/*", "a=1 a=4 c=5"},
        Selection{kTree, "//a", "a=1 a=3 a=4"},
        Selection{kTree, "//a//a", "a=3"},
        Selection{kTree, "r//b/..", "a=1"},
        Selection{kTree, "//*[@k]", "a=4"},
        Selection{kTree, "//a[b]", "a=1"},
        Selection{kTree, "r/a[2]/text()", "#text:t #text:u"},
        Selection{kTree, "//@id", "id:1 id:2 id:3 id:4 id:5"},
        Selection{kTree, "r/a/@*", "id:1 id:4 k:x"},
        Selection{kTree, "r/./a[1]/.", "a=1"},
        Selection{kTree, "/", "#document"},
        Selection{kTree, "r/missing/a", ""}));

TEST(XmlPath, SelectsRelativeToANode) {
  QV_ASSERT_LOAD(doc, kTree);
  // Gives the a with id 1, the first in document order, which is the context for the selections
  // below.
  auto a = doc->selectSingleNode("r/a");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(Show(a->selectNodes("b/a")), "a=3");
  EXPECT_EQ(Show(a->selectNodes("//c")), "c=5");  // "//" searches the whole document
  EXPECT_EQ(Show(a->selectNodes("/r/c")), "c=5");
  EXPECT_EQ(Show(a->selectNodes("..")), "r");
  // A relative path starts at the context node's children, so the root's name finds nothing from
  // here.
  EXPECT_EQ(a->selectSingleNode("r"), nullptr);
}

TEST(XmlPath, SelectionNamespacesBindPrefixesAndTheDefault) {
  QV_ASSERT_LOAD(doc, testing::kFunctionCall);
  // The two bindings use different quotes and are parted by two spaces; both forms must be read.
  doc->SetSelectionNamespaces("xmlns:fdt='x-schema:FDTDataTypesSchema.xml'  xmlns:f=\"x-schema:DTMFunctionCallSchema.xml\"");
  // The document writes this element with the prefix dt. It matches because the path's prefix is
  // bound to the same namespace, and the result still shows the name as written.
  EXPECT_EQ(Show(doc->selectNodes("FDT/fdt:CommunicationError")), "dt:CommunicationError");
  EXPECT_EQ(Show(doc->selectNodes("f:FDT/f:FDTFunctionCall")), "FDTFunctionCall");
  EXPECT_EQ(Show(doc->selectNodes("FDT/fdt:*")), "dt:CommunicationError");
  EXPECT_EQ(doc->selectionNamespaces(), "xmlns:fdt='x-schema:FDTDataTypesSchema.xml'  xmlns:f=\"x-schema:DTMFunctionCallSchema.xml\"");

  // the bindings stay with the document object across loads
  ASSERT_TRUE(doc->LoadXml("<x:FDT xmlns:x='x-schema:DTMFunctionCallSchema.xml'/>"));
  EXPECT_EQ(Show(doc->selectNodes("f:FDT")), "x:FDT");

  // With a default binding, even an unprefixed name in a path is compared by namespace, so it
  // reaches an element written with a prefix.
  doc->SetSelectionNamespaces("xmlns='x-schema:DTMFunctionCallSchema.xml'");
  EXPECT_EQ(Show(doc->selectNodes("FDT")), "x:FDT");

  // In turn: no value, a quote left open, an attribute that is not a namespace declaration, and an
  // empty prefix.
  for (const char* bad : {"xmlns:a", "xmlns:a='unterminated", "foo='bar'", "xmlns:='x'"}) {
    try {
      doc->SetSelectionNamespaces(bad);
      ADD_FAILURE() << bad;
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), E_INVALIDARG) << bad;
    }
  }
}

TEST(XmlPath, PrefixesFollowTheDocumentsBindings) {
  // the same prefix bound to another namespace further down does not match
  QV_ASSERT_LOAD(doc,
      "<FDT xmlns:fdt='x-schema:FDTDataTypesSchema.xml'><fdt:V id='1'/>"
      "<inner xmlns:fdt='urn:other'><fdt:V id='2'/></inner>"
      "<inner xmlns:d='x-schema:FDTDataTypesSchema.xml'><d:V id='3'/></inner></FDT>");
  // Number 2 matches because fdt means urn:other at that point. Number 3 matches because the
  // root's binding of fdt is still in scope there and equals that of d.
  EXPECT_EQ(Show(doc->selectNodes("//fdt:V")), "fdt:V=1 fdt:V=2 d:V=3");  // each resolved where it stands
  EXPECT_EQ(Show(doc->selectNodes("FDT/inner/fdt:V")), "fdt:V=2 d:V=3");
  // An explicit binding fixes one namespace for the whole search, so number 2, in urn:other, drops
  // out.
  doc->SetSelectionNamespaces("xmlns:fdt='x-schema:FDTDataTypesSchema.xml'");
  EXPECT_EQ(Show(doc->selectNodes("//fdt:V")), "fdt:V=1 d:V=3");
}

TEST(XmlPath, UnprefixedNamesMatchElementsWithoutPrefix) {
  // Both prefixless A elements are found by the plain name although one is in urn:default and the
  // other in no namespace. The prefixed path goes by namespace, so it takes number 1 as well as
  // number 2.
  QV_ASSERT_LOAD(doc, "<FDT xmlns='urn:default' xmlns:p='urn:default'><A id='1'/><p:A id='2'/><B xmlns=''><A id='3'/></B></FDT>");
  EXPECT_EQ(Show(doc->selectNodes("FDT/A")), "A=1");
  EXPECT_EQ(Show(doc->selectNodes("FDT/B/A")), "A=3");
  EXPECT_EQ(Show(doc->selectNodes("FDT/p:A")), "A=1 p:A=2");
}

TEST(XmlPath, UnreadablePathsRaise) {
  QV_ASSERT_LOAD(doc, kTree);
  // A malformed path must raise E_FAIL and not look like an empty selection. Malformed namespace
  // bindings are told apart by E_INVALIDARG.
  for (const char* bad : {"", "r/", "//", "r//", "r[", "r[@a='x]", "r/a b", "f(", "r/@", "r[@a=x]", "r/(a)"}) {
    try {
      doc->selectNodes(bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), E_FAIL) << bad;
    }
  }
}

}  // namespace
}  // namespace qv
