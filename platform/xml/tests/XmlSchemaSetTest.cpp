/*
 * Validates documents against schemas held in an XmlSchemaSet and checks the issues reported and
 * the DOM returned. Schemas have to be added before validation, and an empty issue list from
 * adding one means it was accepted. The tests cover text and file input, sets shared by file list,
 * and the SAX reader and DOM parser that a set creates, whose errors are collected by
 * CountingHandler.
 */
#include <gtest/gtest.h>

#include <xercesc/dom/DOM.hpp>
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/sax2/DefaultHandler.hpp>
#include <xercesc/sax2/SAX2XMLReader.hpp>

#include "platform/com/errors/ComError.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/XmlSchemaSet.h"
#include "platform/xml/XmlStrings.h"
#include "platform/xml/tests/XmlTestFiles.h"

namespace qv {
namespace {

// LAYOUT needs at least one VAR_DEC, each with an ID and optionally an integer WIDTH. The content
// holds only elements, which is what makes the whitespace between them ignorable.
const char* const kLayoutSchema = R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:element name="LAYOUT">
    <xs:complexType>
      <xs:sequence>
        <xs:element name="VAR_DEC" maxOccurs="unbounded">
          <xs:complexType>
            <xs:attribute name="ID" type="xs:string" use="required"/>
            <xs:attribute name="WIDTH" type="xs:int"/>
          </xs:complexType>
        </xs:element>
      </xs:sequence>
    </xs:complexType>
  </xs:element>
</xs:schema>
)";

const char* const kValid = "<LAYOUT>\n  <VAR_DEC ID=\"a\" WIDTH=\"3\"/>\n  <VAR_DEC ID=\"b\"/>\n</LAYOUT>";
const char* const kInvalid = "<LAYOUT>\n  <VAR_DEC WIDTH=\"wide\"/>\n  <OTHER/>\n</LAYOUT>";

TEST(XmlSchemaSet, ValidDocumentGivesItsDom) {
  XmlSchemaSet set;
  ASSERT_TRUE(set.AddSchemaText(kLayoutSchema, "layout.xsd").empty());
  const XmlValidationResult result = set.ValidateText(kValid, "layout.xml");
  EXPECT_TRUE(result.Valid());
  EXPECT_TRUE(result.issues.empty());
  ASSERT_NE(result.document, nullptr);
  auto root = result.document->documentElement();
  // The text has line breaks around the two VAR_DEC elements, which would otherwise add text nodes
  // to the count.
  EXPECT_EQ(root->childNodes()->length(), 2);  // ignorable whitespace dropped
  EXPECT_EQ(result.document->getElementsByTagName("VAR_DEC")->length(), 2);
}

TEST(XmlSchemaSet, InvalidDocumentReportsEachErrorWithItsPlace) {
  XmlSchemaSet set;
  ASSERT_TRUE(set.AddSchemaText(kLayoutSchema, "layout.xsd").empty());
  const XmlValidationResult result = set.ValidateText(kInvalid, "layout.xml");
  EXPECT_FALSE(result.Valid());
  // A lower bound, because the parser may report more than one error for a single mistake.
  ASSERT_GE(result.ErrorCount(), 3);  // missing ID, bad WIDTH, unexpected OTHER
  EXPECT_EQ(result.issues.front().line, 2);
  EXPECT_GT(result.issues.front().column, 0);
  EXPECT_EQ(result.issues.front().systemId, "layout.xml");
  bool sawOther = false;
  for (const auto& issue : result.issues) sawOther |= issue.line == 3;
  EXPECT_TRUE(sawOther);
  EXPECT_NE(result.document, nullptr);  // well-formed, so still read

  // The mismatched end tag ends the parse, so the fatal error is the last issue and there is no
  // document. An invalid but well-formed text, as above, still gives one.
  const XmlValidationResult broken = set.ValidateText("<LAYOUT><VAR_DEC ID='a'></LAYOUT>");
  EXPECT_FALSE(broken.Valid());
  EXPECT_EQ(broken.issues.back().severity, XmlValidationIssue::Severity::FatalError);
  EXPECT_EQ(broken.document, nullptr);
}

TEST(XmlSchemaSet, OnlyThePoolsGrammarsCount) {
  testing::TempFolder folder;
  // a document naming another schema is still checked against the pool only
  const std::string lax = folder.Write("lax.xsd",
                                       "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'>"
                                       "<xs:element name='LAYOUT'/></xs:schema>");
  XmlSchemaSet set;
  ASSERT_TRUE(set.AddSchemaText(kLayoutSchema, "layout.xsd").empty());
  // The lax schema declares LAYOUT without a type and would accept any content. If the hint in the
  // document were followed, this text would pass; checked against the set alone, it must fail.
  const std::string named = "<LAYOUT xmlns:xsi='http://www.w3.org/2001/XMLSchema-instance' xsi:noNamespaceSchemaLocation='" +
                            lax + "'><ANY/></LAYOUT>";
  EXPECT_FALSE(set.ValidateText(named).Valid());

  // without any grammar, validation always fails
  XmlSchemaSet empty;
  // The document is the one that passes with the layout schema, so only the absence of a grammar
  // can make it fail.
  EXPECT_FALSE(empty.ValidateText(kValid).Valid());
}

TEST(XmlSchemaSet, FilesAndSharedSets) {
  testing::TempFolder folder;
  const std::string xsd = folder.Write("layout.xsd", kLayoutSchema);
  const std::string good = folder.Write("good.xml", kValid);
  const std::string bad = folder.Write("bad.xml", kInvalid);
  auto shared = XmlSchemaSet::Shared({xsd});
  ASSERT_NE(shared, nullptr);
  // The same file list must give the same object, not merely an equal set.
  EXPECT_EQ(XmlSchemaSet::Shared({xsd}), shared);
  EXPECT_TRUE(shared->ValidateFile(good).Valid());
  const auto result = shared->ValidateFile(bad);
  EXPECT_FALSE(result.Valid());
  ASSERT_FALSE(result.issues.empty());
  EXPECT_EQ(result.issues.front().systemId, bad);
  // A file that cannot be read comes back as an invalid result and not as an exception.
  EXPECT_FALSE(shared->ValidateFile(folder.Path("missing.xml")).Valid());

  // The schema element is never closed and its element has no name. Shared reports such a schema
  // by throwing, whereas AddSchemaFile returns the problems to its caller.
  const std::string broken = folder.Write("broken.xsd", "<xs:schema xmlns:xs='http://www.w3.org/2001/XMLSchema'><xs:element/>");
  EXPECT_THROW(XmlSchemaSet::Shared({broken}), ComError);
  XmlSchemaSet set;
  EXPECT_FALSE(set.AddSchemaFile(folder.Path("missing.xsd")).empty());
}

// Records local element names, each followed by a space, and counts errors. Serves the SAX reader
// as content and error handler and the DOM parser as error handler only.
class CountingHandler : public xercesc::DefaultHandler {
public:
  void startElement(const XMLCh* const, const XMLCh* const localname, const XMLCh* const,
                    const xercesc::Attributes&) override {
    names += XmlToUtf8(localname) + " ";
  }
  void error(const xercesc::SAXParseException&) override { ++errors; }
  // The base class throws on a fatal error; this override counts it like any other error.
  void fatalError(const xercesc::SAXParseException&) override { ++errors; }
  std::string names;
  int errors = 0;
};

TEST(XmlSchemaSet, SaxReaderAndDomParserShareThePool) {
  auto set = std::make_shared<XmlSchemaSet>();
  ASSERT_TRUE(set->AddSchemaText(kLayoutSchema, "layout.xsd").empty());
  auto reader = set->CreateSaxReader();
  set.reset();  // the reader keeps the grammars alive

  CountingHandler handler;
  reader->setContentHandler(&handler);
  reader->setErrorHandler(&handler);
  // The input source refers to these bytes without copying them, so the string has to outlive the
  // parse. The same holds for the invalid text below.
  const std::string valid = kValid;
  xercesc::MemBufInputSource good(reinterpret_cast<const XMLByte*>(valid.data()), valid.size(), u"good.xml");
  reader->parse(good);
  EXPECT_EQ(handler.errors, 0);
  EXPECT_EQ(handler.names, "LAYOUT VAR_DEC VAR_DEC ");

  const std::string invalid = kInvalid;
  xercesc::MemBufInputSource bad(reinterpret_cast<const XMLByte*>(invalid.data()), invalid.size(), u"bad.xml");
  // The handler still had no errors after the first parse, so the count checked next comes from
  // this one alone.
  reader->parse(bad);
  EXPECT_GE(handler.errors, 3);
  EXPECT_GT(reader->getErrorCount(), 0u);

  XmlSchemaSet again;
  ASSERT_TRUE(again.AddSchemaText(kLayoutSchema, "layout.xsd").empty());
  // The set is declared before the parser and therefore outlives it.
  auto parser = again.CreateDomParser();
  CountingHandler domErrors;
  parser->setErrorHandler(&domErrors);
  xercesc::MemBufInputSource bad2(reinterpret_cast<const XMLByte*>(invalid.data()), invalid.size(), u"bad.xml");
  parser->parse(bad2);
  EXPECT_GE(domErrors.errors, 3);
  EXPECT_GT(parser->getErrorCount(), 0u);
}

}  // namespace
}  // namespace qv
