/*
 * Checks that XmlQuickDocument finds the same elements and attribute values as the full DOM for a
 * fixed set of paths. Each text is loaded both ways and the answers are compared as optionals, so
 * a missing value and an empty one count as different. Further tests select relative to an element
 * already found and check that malformed text yields a parse error in place of a document.
 */
#include "platform/xml/XmlQuickDocument.h"

#include <gtest/gtest.h>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

namespace qv {
namespace {

// Stops inside the root's start tag, so whatever follows must supply the prefix declaration and
// the closing bracket.
constexpr const char* kHead = R"(<?xml version="1.0"?><FDT xmlns="x-schema:FDTHARTCommunicationSchema.xml" )";
constexpr const char* kDataTypes = R"(xmlns:fdt="x-schema:FDTDataTypesSchema.xml">)";
// Pairs of path and attribute name, all tried on each document. Many of them find nothing there,
// which checks that both readers also agree on absence.
constexpr const char* kPaths[][2] = {
    {"FDT/fdt:CommunicationError", "communicationError"},
    {"FDT/DataExchangeResponse/Status", "deviceStatus"},
    {"FDT/DataExchangeResponse/Status/CommandResponse", "value"},
    {"FDT/DataExchangeResponse/fdt:CommunicationData", "byteArray"},
    {"FDT", "xmlns"},
};

// Gives nullopt both when no element matches and when the element lacks the attribute.
std::optional<std::string> DomAttribute(const XmlDocument& document, const char* path, const char* name) {
  const auto element = std::dynamic_pointer_cast<XmlElement>(document.selectSingleNode(path));
  return element ? element->getAttribute(name) : std::nullopt;
}

// Whichever way a document is read, a path selects the element the DOM's selection selects.
TEST(XmlQuickDocument, SelectsWhatTheDomSelects) {
  // In the second case the first Status has an empty deviceStatus and no child. The status path
  // must therefore give "", while the CommandResponse path must go on to the second Status and
  // give "5".
  const std::string cases[] = {
      // the usual reply
      std::string(kHead) + kDataTypes +
          R"(<DataExchangeResponse><Status deviceStatus="40"><CommandResponse value="0"/></Status>)"
          R"(<fdt:CommunicationData byteArray="01 02"/></DataExchangeResponse></FDT>)",
      // the first match in document order is below the second of two parents; an empty value
      std::string(kHead) + kDataTypes +
          R"(<DataExchangeResponse/><DataExchangeResponse><Status deviceStatus=""/>)"
          R"(<Status deviceStatus="7"><CommandResponse value="5"/></Status></DataExchangeResponse></FDT>)",
      // another prefix for the namespace of "fdt"
      std::string(kHead) +
          R"(xmlns:x="x-schema:FDTDataTypesSchema.xml"><x:CommunicationError communicationError="G"/></FDT>)",
      // an unprefixed element in the namespace that "fdt" stands for
      R"(<FDT xmlns:fdt="urn:t"><CommunicationError xmlns="urn:t" communicationError="A"/></FDT>)",
      // a prefixed root
      R"(<fdt:FDT xmlns:fdt="urn:t"><fdt:CommunicationError communicationError="B"/></fdt:FDT>)",
  };
  for (const auto& text : cases) {
    SCOPED_TRACE(text);
    const auto loaded = XmlQuickDocument::Load(text, "fdt");
    ASSERT_TRUE(loaded.document);
    auto dom = XmlDocument::Create();
    ASSERT_TRUE(dom->LoadXml(text));
    for (const auto& [path, name] : kPaths) {
      const auto& document = *loaded.document;
      // Select may find nothing, and its result is passed on unchecked; Attribute must then answer
      // nullopt as the DOM helper does.
      EXPECT_EQ(document.Attribute(document.Select(path), name), DomAttribute(*dom, path, name))
          << path << " @" << name;
    }
  }
}

TEST(XmlQuickDocument, SelectsFromAnElement) {
  const auto loaded = XmlQuickDocument::Load(
      R"(<FDT xmlns:fdt="urn:t"><R n="1"><fdt:D b="x"/></R><R n="2"><fdt:D b="y"/></R></FDT>)", "fdt");
  ASSERT_TRUE(loaded.document);
  const auto& document = *loaded.document;
  // Two R elements match and the first is taken, so the selection below it must give x and not y.
  const auto request = document.Select("FDT/R");
  EXPECT_EQ(document.Attribute(request, "n"), "1");
  EXPECT_EQ(document.Attribute(document.Select(request, "fdt:D"), "b"), "x");
  // The plain name D does not match the prefixed element, and a path without a start element
  // begins at the document, whose only child is FDT.
  EXPECT_FALSE(document.Select(request, "D"));
  EXPECT_FALSE(document.Select("R"));
  EXPECT_EQ(document.Attribute(request, "missing"), std::nullopt);
}

TEST(XmlQuickDocument, TextNotWellFormedKeepsTheParseError) {
  const auto loaded = XmlQuickDocument::Load("<FDT><open></FDT>", "fdt");
  EXPECT_FALSE(loaded.document);
  // On malformed text the document is empty and failed is set, and through failed the caller still
  // reaches the error and its reason.
  ASSERT_TRUE(loaded.failed);
  EXPECT_TRUE(loaded.failed->parseError().Failed());
  EXPECT_FALSE(loaded.failed->parseError().reason.empty());
}

}  // namespace
}  // namespace qv
