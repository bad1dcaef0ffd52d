/*
 * Tests how XmlDocument loads text and files: the parse error it reports, the encoding it assumes,
 * its refusal to read external resources, its whitespace handling and the lifetime of its nodes.
 * Several tests load into the same document repeatedly, so each step also checks that nothing
 * remains from the load before. Tests that need files write them into a temporary folder.
 */
#include <gtest/gtest.h>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/tests/XmlTestFiles.h"

namespace qv {
namespace {

TEST(XmlDocumentLoad, LoadsTextAndResetsTheParseError) {
  auto doc = XmlDocument::Create();
  EXPECT_EQ(doc->documentElement(), nullptr);
  // The failure comes first so that the successful load after it has an error to clear.
  ASSERT_FALSE(doc->LoadXml("<a><b></a>"));
  EXPECT_TRUE(doc->parseError().Failed());
  ASSERT_TRUE(doc->LoadXml("<a><b/></a>"));
  EXPECT_EQ(doc->parseError().errorCode, 0);
  EXPECT_EQ(doc->parseError().reason, "");
  ASSERT_NE(doc->documentElement(), nullptr);
  EXPECT_EQ(doc->documentElement()->nodeName(), "a");
}

// One malformed text with the error expected for it. A linepos of 0 means that the column is not
// checked, and an empty reasonPart matches any reason.
struct BadDocument {
  const char* text;
  long line;
  long linepos;
  const char* reasonPart;
  const char* srcText;
};

class XmlParseErrors : public ::testing::TestWithParam<BadDocument> {};

TEST_P(XmlParseErrors, KeepCodeLinePositionReasonAndSource) {
  const BadDocument& bad = GetParam();
  auto doc = XmlDocument::Create();
  // A good document is loaded first, so the null root at the end shows that the failed load
  // removed it.
  ASSERT_TRUE(doc->LoadXml("<ok/>"));
  EXPECT_FALSE(doc->LoadXml(bad.text));
  const XmlParseError& error = doc->parseError();
  EXPECT_NE(error.errorCode, 0);
  // The mask ignores the low 12 bits, so codes from 0xC00CE000 to 0xC00CEFFF pass.
  EXPECT_EQ(static_cast<std::uint32_t>(error.errorCode) & 0xFFFFF000u, 0xC00CE000u);
  EXPECT_EQ(error.line, bad.line);
  if (bad.linepos) {
    EXPECT_EQ(error.linepos, bad.linepos);
  }
  EXPECT_NE(error.reason.find(bad.reasonPart), std::string::npos) << error.reason;
  EXPECT_EQ(error.srcText, bad.srcText);
  EXPECT_EQ(error.url, "");
  // a failed load leaves an empty document
  EXPECT_EQ(doc->documentElement(), nullptr);
}

// In the first case the wrong end tag is on the third line, and column 3 is the name after its two
// opening characters. The source text expected is that line alone, not the whole document.
INSTANTIATE_TEST_SUITE_P(
    Cases, XmlParseErrors,
    ::testing::Values(BadDocument{"<a>\n  <b>\n</a>", 3, 3, "expected end of tag 'b'", "</a>"},
                      BadDocument{"<a><x:b/></a>", 1, 0, "prefix 'x'", "<a><x:b/></a>"},
                      BadDocument{"", 1, 0, "", ""},
                      BadDocument{"<a>&undefined;</a>", 1, 0, "undefined", "<a>&undefined;</a>"},
                      BadDocument{"<a/><b/>", 1, 0, "", "<a/><b/>"},
                      BadDocument{"<a x='1' x='2'/>", 1, 0, "x", "<a x='1' x='2'/>"}));

// Two different texts with mismatched tags must give the same code, and an undeclared prefix a
// different one, so callers can tell faults apart by code.
TEST(XmlDocumentLoad, ParseErrorCodesAreStablePerFault) {
  auto doc = XmlDocument::Create();
  doc->LoadXml("<a><b></a>");
  const HRESULT mismatch = doc->parseError().errorCode;
  doc->LoadXml("<root>\n<c></d></root>");
  EXPECT_EQ(doc->parseError().errorCode, mismatch);
  doc->LoadXml("<a><x:b/></a>");
  EXPECT_NE(doc->parseError().errorCode, mismatch);
}

TEST(XmlDocumentLoad, LoadsFilesAndReportsMissingOnes) {
  testing::TempFolder folder;
  // The byte E4 is a-umlaut in Latin-1 and not valid UTF-8 here, so the load succeeds only if the
  // declared encoding is followed.
  const std::string path = folder.Write("doc.xml", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a t=\"\xE4\"/>");
  auto doc = XmlDocument::Create();
  ASSERT_TRUE(doc->Load(path));
  EXPECT_EQ(doc->documentElement()->getAttribute("t"), "\xC3\xA4");  // Latin-1 read as declared

  const std::string broken = folder.Write("broken.xml", "<a>\n<b>\n</a>\n");
  EXPECT_FALSE(doc->Load(broken));
  EXPECT_EQ(doc->parseError().url, broken);
  EXPECT_EQ(doc->parseError().line, 3);
  EXPECT_EQ(doc->parseError().srcText, "</a>");

  EXPECT_FALSE(doc->Load(folder.Path("missing.xml")));
  EXPECT_EQ(doc->parseError().errorCode, XML_E_RESOURCE_NOT_FOUND);
  EXPECT_EQ(doc->parseError().url, folder.Path("missing.xml"));
  EXPECT_FALSE(doc->parseError().reason.empty());
}

TEST(XmlDocumentLoad, TextIsUtf8WhateverTheDeclarationSays) {
  auto doc = XmlDocument::Create();
  // The five bytes are two characters in UTF-8, a-umlaut and the euro sign. Read as the declared
  // Latin-1 they would become five characters, and the comparison would fail.
  ASSERT_TRUE(doc->LoadXml("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3\xA4\xE2\x82\xAC</a>"));
  EXPECT_EQ(doc->documentElement()->text(), "\xC3\xA4\xE2\x82\xAC");
}

TEST(XmlDocumentLoad, NeverOpensExternalEntitiesOrDtds) {
  testing::TempFolder folder;
  const std::string secret = folder.Write("secret.txt", "SECRET");
  const std::string dtd = folder.Write("ext.dtd", "<!ENTITY leak 'LEAKED'>");
  auto doc = XmlDocument::Create();

  // A reference to an external entity must fail the load, not just expand to nothing.
  EXPECT_FALSE(doc->LoadXml("<!DOCTYPE a [<!ENTITY e SYSTEM 'file://" + secret + "'>]><a>&e;</a>"));
  EXPECT_TRUE(doc->parseError().Failed());
  EXPECT_EQ(doc->xml().find("SECRET"), std::string::npos);

  // The same through a parameter entity, which would bring in the declaration of leak if it were
  // read.
  EXPECT_FALSE(doc->LoadXml("<!DOCTYPE a [<!ENTITY % p SYSTEM 'file://" + dtd + "'> %p;]><a>&leak;</a>"));

  // an external DTD subset is skipped, not read
  ASSERT_TRUE(doc->LoadXml("<!DOCTYPE a SYSTEM 'file://" + dtd + "'><a>t</a>"));
  EXPECT_EQ(doc->documentElement()->text(), "t");
  // an entity that only the unread DTD declares stays unexpanded
  doc->LoadXml("<!DOCTYPE a SYSTEM 'file://" + dtd + "'><a>&leak;</a>");
  EXPECT_EQ(doc->xml().find("LEAKED"), std::string::npos);

  // internal entities still work
  ASSERT_TRUE(doc->LoadXml("<!DOCTYPE a [<!ENTITY who 'world'>]><a>hello &who;</a>"));
  EXPECT_EQ(doc->documentElement()->text(), "hello world");
}

TEST(XmlDocumentLoad, LimitsEntityExpansion) {
  // Each entity refers ten times to the one before it, starting from ten characters, so e9 would
  // expand to 10 to the power of 10 characters from a very short text. The load has to stop with
  // an error instead.
  std::string text = "<!DOCTYPE a [<!ENTITY e0 'xxxxxxxxxx'>";
  for (int i = 1; i <= 9; ++i)
    text += "<!ENTITY e" + std::to_string(i) + " '" + [&] {
      std::string refs;
      for (int k = 0; k < 10; ++k) refs += "&e" + std::to_string(i - 1) + ";";
      return refs;
    }() + "'>";
  text += "]><a>&e9;</a>";
  auto doc = XmlDocument::Create();
  EXPECT_FALSE(doc->LoadXml(text));
  EXPECT_TRUE(doc->parseError().Failed());
}

TEST(XmlDocumentLoad, DropsWhitespaceOnlyTextUnlessKept) {
  const std::string text = "<a>\n  <b> x </b>\n  <c xml:space=\"preserve\">  <d/>  </c>\n</a>";
  auto doc = XmlDocument::Create();
  ASSERT_TRUE(doc->LoadXml(text));
  auto a = doc->documentElement();
  // Only b and c remain below the root. Inside c, xml:space keeps the blanks on both sides of d,
  // which makes three children.
  ASSERT_EQ(a->childNodes()->length(), 2);
  EXPECT_EQ(a->firstChild()->nodeName(), "b");
  EXPECT_EQ(a->firstChild()->text(), " x ");  // text is kept as written
  EXPECT_EQ(a->lastChild()->childNodes()->length(), 3);

  // The text is loaded again because the setting acts while parsing. The root now has five
  // children: b, c and the three runs of whitespace around them.
  doc->SetPreserveWhiteSpace(true);
  ASSERT_TRUE(doc->LoadXml(text));
  EXPECT_EQ(doc->documentElement()->childNodes()->length(), 5);
  // With all whitespace kept, the output equals the input; the text uses double quotes and the
  // short empty tag, as the serialiser does.
  EXPECT_EQ(doc->xml(), text);
}

TEST(XmlDocumentLoad, NodesOutliveReloadsAndTheDocumentObject) {
  std::shared_ptr<XmlElement> kept;
  {
    auto doc = XmlDocument::Create();
    ASSERT_TRUE(doc->LoadXml("<first><x v='1'/></first>"));
    kept = std::dynamic_pointer_cast<XmlElement>(doc->documentElement()->firstChild());
    ASSERT_TRUE(doc->LoadXml("<second/>"));
    EXPECT_EQ(doc->documentElement()->nodeName(), "second");
    EXPECT_EQ(kept->getAttribute("v"), "1");
    // The reload gave doc a new tree, while the kept node still belongs to the old one and so has
    // another owner.
    EXPECT_NE(kept->ownerDocument(), doc);
  }
  ASSERT_NE(kept, nullptr);
  // Here the document object is gone, yet the node still reaches its parent and, through its
  // owner, the root of its tree.
  EXPECT_EQ(kept->parentNode()->nodeName(), "first");
  auto owner = kept->ownerDocument();
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner->documentElement()->nodeName(), "first");
  EXPECT_EQ(owner->ownerDocument(), nullptr);
}

}  // namespace
}  // namespace qv
