/*
 * Checks the text that nodes produce through xml() and Save, and the DOM changes that lead to it.
 * Many tests load a document, write it and load the output again, so they show both the exact form
 * and that no content is lost. The others build trees by hand, provoke the errors the DOM must
 * raise, and copy nodes within and between documents.
 */
#include <gtest/gtest.h>

#include "platform/xml/XmlAttribute.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlEscape.h"
#include "platform/xml/XmlNodeList.h"
#include "platform/xml/tests/XmlFdtSamples.h"
#include "platform/xml/tests/XmlTestDocuments.h"
#include "platform/xml/tests/XmlTestFiles.h"

namespace qv {
namespace {


TEST(XmlEscape, TextAndAttributeForms) {
  // Quotes stay as they are in text but are escaped in attributes, where one of them delimits the
  // value.
  EXPECT_EQ(XmlEscapeText("a<b>&c\"d'e"), "a&lt;b&gt;&amp;c\"d'e");
  EXPECT_EQ(XmlEscapeAttribute("a<b>&c\"d'e"), "a&lt;b&gt;&amp;c&quot;d&apos;e");
  // A carriage return is written as a reference because a parser would turn a literal one into a
  // line feed. The control character has no legal form in XML 1.0 and becomes a space.
  EXPECT_EQ(XmlEscapeText("l1\nl2\tx\r\x01"), "l1\nl2\tx&#xD; ");
  // The length is given explicitly and the null is added separately, so that it becomes part of
  // the string. The four control characters give four spaces.
  EXPECT_EQ(XmlEscapeAttribute(std::string("a\x01\x0B\x1F", 4) + '\0' + "b"), "a    b");
  // Line breaks and tabs need references here, since a parser replaces literal ones in attribute
  // values with spaces.
  EXPECT_EQ(XmlEscapeAttribute("l1\nl2\tx\r"), "l1&#xA;l2&#x9;x&#xD;");
  EXPECT_EQ(XmlEscapeText("\xC3\xA4\xE2\x82\xAC"), "\xC3\xA4\xE2\x82\xAC");
  EXPECT_EQ(XmlEscapeAttribute(""), "");
}

TEST(XmlSerialize, RoundTripsDocumentsByteForByte) {
  for (const char* text :
       {testing::kDataExchangeResponse, testing::kConnectResponse, testing::kFunctionCall,
        "<a x=\"&lt;&amp;&quot;&apos;&gt;\">1 &lt; 2 &amp;&amp; \"q\" 'a' &gt;<b/><c></c><!--note--><?pi x?>"
        "<![CDATA[<raw>&]]></a>",
        "<a t=\"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\">\xC3\xBC\xE2\x82\xAC</a>"}) {
    QV_ASSERT_LOAD(doc, text);
    // The output may differ from the input in two ways only: the short form of empty elements and
    // a line break after the declaration.
    std::string expected = text;
    // empty elements are written short
    for (auto at = expected.find("<c></c>"); at != std::string::npos; at = expected.find("<c></c>"))
      expected.replace(at, 7, "<c/>");
    // The declaration is 21 characters long, so the line break goes directly behind it. The rfind
    // with position 0 tests whether the text starts with it.
    if (expected.rfind("<?xml version=\"1.0\"?>", 0) == 0) expected.insert(21, "\n");
    EXPECT_EQ(doc->xml(), expected);
    // Writing the reread document must give the same text again, so the output is stable after one
    // pass.
    QV_ASSERT_LOAD(again, doc->xml());
    EXPECT_EQ(again->xml(), doc->xml());
  }
}

TEST(XmlSerialize, DeclarationKeptWithoutEncoding) {
  // The encoding is dropped on output while standalone is kept.
  QV_ASSERT_LOAD(declared, "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><a/>");
  EXPECT_EQ(declared->xml(), "<?xml version=\"1.0\" standalone=\"yes\"?>\n<a/>");
  QV_ASSERT_LOAD(plain, "<a/>");
  EXPECT_EQ(plain->xml(), "<a/>");
  // The entity's declaration stays in the document type, now in double quotes, but its use in the
  // content is replaced by the value.
  QV_ASSERT_LOAD(withEntity, "<!DOCTYPE a [<!ENTITY e 'v'>]><a>&e;</a>");
  EXPECT_EQ(withEntity->xml(), "<!DOCTYPE a [<!ENTITY e \"v\">]><a>v</a>");
}

TEST(XmlSerialize, EscapesValuesSetThroughTheDom) {
  QV_ASSERT_LOAD(doc, "<a/>");
  auto a = doc->documentElement();
  a->setAttribute("v", "x<y & \"z\"\n");
  a->appendChild(doc->createTextNode("1 < 2 & 3 > 2\r\n"));
  // A CDATA section cannot contain its own end mark, so the text is split between the brackets and
  // the closing sign into two sections. Reading joins them again to the original text.
  a->appendChild(doc->createCDATASection("a]]>b"));
  const std::string expected = "<a v=\"x&lt;y &amp; &quot;z&quot;&#xA;\">1 &lt; 2 &amp; 3 &gt; 2&#xD;\n<![CDATA[a]]]]><![CDATA[>b]]></a>";
  EXPECT_EQ(a->xml(), expected);
  QV_ASSERT_LOAD(reread, doc->xml());
  EXPECT_EQ(reread->documentElement()->getAttribute("v"), "x<y & \"z\"\n");
  EXPECT_EQ(reread->documentElement()->text(), "1 < 2 & 3 > 2\r\na]]>b");
}

TEST(XmlSerialize, ControlCharactersNeverMakeAnUnloadableDocument) {
  QV_ASSERT_LOAD(doc, "<a/>");
  auto a = doc->documentElement();
  // The DOM accepts control characters that no XML 1.0 text may hold. They are replaced with
  // spaces on writing, so the output loads but the original characters are lost.
  a->setAttribute("v", "x\x01y");
  a->appendChild(doc->createTextNode("p\x02q\x1Fr"));
  QV_ASSERT_LOAD(reread, doc->xml());
  EXPECT_EQ(reread->documentElement()->getAttribute("v"), "x y");
  EXPECT_EQ(reread->documentElement()->text(), "p q r");
}

TEST(XmlSerialize, NodeTextStandsOnItsOwn) {
  QV_ASSERT_LOAD(doc, testing::kDataExchangeResponse);
  auto data = doc->selectSingleNode("FDT/DataExchangeResponse/fdt:CommunicationData");
  // Written alone, a node must declare the namespace its prefix needs, since the ancestor that
  // declared it is not part of the output. The declaration comes before the other attributes.
  EXPECT_EQ(data->xml(), "<fdt:CommunicationData xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\" byteArray=\"0A0B\"/>");
  auto status = doc->selectSingleNode("FDT/DataExchangeResponse/Status");
  // Only the default namespace is added, because nothing inside Status uses fdt, and the children
  // do not repeat it.
  EXPECT_EQ(status->xml().rfind("<Status xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\"><CommandResponse value=", 0), 0u);
  EXPECT_EQ(status->firstChild()->xml(),
            "<CommandResponse xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" value=\"0\"/>");
  QV_ASSERT_LOAD(connect, testing::kConnectResponse);
  auto tag = std::dynamic_pointer_cast<XmlElement>(connect->selectSingleNode("FDT/ConnectResponse"));
  // An attribute is written as name and value only, without a declaration for its prefix.
  EXPECT_EQ(tag->getAttributeNode("fdt:tag")->xml(), "fdt:tag=\"TT-101\"");
}

TEST(XmlSerialize, BuildsDocumentsWithTheDom) {
  auto doc = XmlDocument::Create();
  // No xmlns attribute is set by hand; the serializer derives it from the element's namespace and
  // writes it ahead of the declaration set explicitly below.
  auto root = doc->createElementNS("x-schema:FDTHARTCommunicationSchema.xml", "FDT");
  doc->appendChild(root);
  root->setAttribute("xmlns:fdt", "x-schema:FDTDataTypesSchema.xml");
  auto request = doc->createElement("Plain");
  root->appendChild(request);
  auto variable = doc->createElementNS("x-schema:FDTDataTypesSchema.xml", "fdt:Variable");
  // Added after Plain but placed in front of it, which the expected text confirms.
  root->insertBefore(variable, request);
  std::dynamic_pointer_cast<XmlElement>(variable)->setAttribute("fdt:tag", "T1");
  root->appendChild(doc->createComment("done"));
  EXPECT_EQ(doc->xml(),
            "<FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
            "<fdt:Variable fdt:tag=\"T1\"/><Plain/><!--done--></FDT>");
  QV_ASSERT_LOAD(reread, doc->xml());
  EXPECT_EQ(reread->selectSingleNode("FDT/fdt:Variable")->namespaceURI(), "x-schema:FDTDataTypesSchema.xml");

  // a prefix declared nowhere is declared on the element that uses it
  auto lone = doc->createElementNS("urn:p", "p:item");
  std::dynamic_pointer_cast<XmlElement>(lone)->setAttribute("a", "1");
  EXPECT_EQ(lone->xml(), "<p:item xmlns:p=\"urn:p\" a=\"1\"/>");

  // Pointer equality holds: removing a node returns the very object that was passed in, as does
  // replacing one below.
  EXPECT_EQ(root->removeChild(request), request);
  EXPECT_EQ(request->parentNode(), nullptr);
  auto replacement = doc->createProcessingInstruction("pi", "");
  EXPECT_EQ(root->replaceChild(replacement, variable), variable);
  EXPECT_EQ(doc->documentElement()->xml().find("<?pi?>") != std::string::npos, true);
}

TEST(XmlSerialize, DomRulesRaise) {
  QV_ASSERT_LOAD(doc, "<r><a><b/></a></r>");
  auto a = doc->documentElement()->firstChild();
  auto b = a->firstChild();
  // Runs a step that has to raise a ComError with the given code. Finishing without an error is
  // recorded as a failure, and an exception of another type is not caught here.
  auto expect = [](HRESULT code, auto&& step) {
    try {
      step();
      ADD_FAILURE() << "no error";
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), code) << error.Description();
    }
  };
  // Changes that would break the tree's structure give E_FAIL. The wrong arguments below, such as
  // null, a bad name or a reference node that is not a child, give E_INVALIDARG.
  expect(E_FAIL, [&] { b->appendChild(a); });                     // a node into its own subtree
  expect(E_FAIL, [&] { doc->appendChild(doc->createElement("second")); });  // one document element
  expect(E_INVALIDARG, [&] { a->appendChild(nullptr); });
  expect(E_INVALIDARG, [&] { doc->documentElement()->removeChild(b); });    // not its child
  expect(E_INVALIDARG, [&] { doc->createElement("bad name"); });
  expect(E_INVALIDARG, [&] { std::dynamic_pointer_cast<XmlElement>(a)->setAttribute("1x", "v"); });
  expect(E_INVALIDARG, [&] { a->insertBefore(doc->createElement("n"), doc->documentElement()); });
}

TEST(XmlSerialize, CloneAndImportKeepAttributeOrder) {
  QV_ASSERT_LOAD(doc, "<r><a z='1' b='2' m='3'><c y='1' x='2'/></a></r>");
  auto a = doc->documentElement()->firstChild();
  // A shallow copy keeps the attributes in written order but leaves out the child element, and it
  // has no parent.
  auto shallow = a->cloneNode(false);
  EXPECT_EQ(shallow->xml(), "<a z=\"1\" b=\"2\" m=\"3\"/>");
  EXPECT_EQ(shallow->parentNode(), nullptr);
  auto deep = a->cloneNode(true);
  EXPECT_EQ(deep->xml(), a->xml());
  // Changing the copy must leave the original alone, which shows that the attributes are not
  // shared.
  std::dynamic_pointer_cast<XmlElement>(deep)->setAttribute("z", "changed");
  EXPECT_EQ(std::dynamic_pointer_cast<XmlElement>(a)->getAttribute("z"), "1");

  QV_ASSERT_LOAD(other, "<target/>");
  // Importing only makes a copy owned by the other document; it joins the tree with the append
  // that follows.
  auto imported = other->importNode(a, true);
  EXPECT_EQ(imported->ownerDocument(), other);
  other->documentElement()->appendChild(imported);
  EXPECT_EQ(other->xml(), "<target><a z=\"1\" b=\"2\" m=\"3\"><c y=\"1\" x=\"2\"/></a></target>");
  EXPECT_EQ(doc->documentElement()->childNodes()->length(), 1);  // import copies

  // appending a node of another document moves a copy of it
  auto moved = other->documentElement()->appendChild(doc->documentElement()->firstChild());
  // Unlike the import, appending directly takes the node out of its old document, which is left
  // with an empty root. The returned node is the one to go on using.
  EXPECT_EQ(moved->ownerDocument(), other);
  EXPECT_EQ(doc->xml(), "<r/>");
  EXPECT_EQ(other->documentElement()->childNodes()->length(), 2);

  auto copy = std::dynamic_pointer_cast<XmlDocument>(other->cloneNode(true));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->xml(), other->xml());
  // Compares the underlying nodes, so the cloned document must have its own tree and not a second
  // wrapper around the same one.
  EXPECT_NE(copy->documentElement()->Native(), other->documentElement()->Native());
}

TEST(XmlSerialize, SavesUtf8Files) {
  testing::TempFolder folder;
  // The text holds UTF-8 bytes in spite of the encoding it names. The single character must
  // survive loading, saving and reloading; reading the two bytes as ISO-8859-1 would make two
  // characters of it.
  QV_ASSERT_LOAD(doc, "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><a>\xC3\xA4</a>");
  const std::string path = folder.Path("out.xml");
  doc->Save(path);
  auto reread = XmlDocument::Create();
  ASSERT_TRUE(reread->Load(path));
  EXPECT_EQ(reread->documentElement()->text(), "\xC3\xA4");
  // Saving does not create missing folders and reports the failure by throwing.
  EXPECT_THROW(doc->Save(folder.Path("no/such/dir/out.xml")), ComError);
}

}  // namespace
}  // namespace qv
