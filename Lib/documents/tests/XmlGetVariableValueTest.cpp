/*
 * Reads variable values out of small XML fragments and checks both the value and the type that
 * comes back. The first tests feed hand-written elements, good and malformed, to the converter;
 * the last lets the converter write variables and reads its own output again. Both wrap the markup
 * in a root element that declares the fdt prefix, which the fragments use but do not declare.
 */
#include <gtest/gtest.h>

#include "Lib/documents/CXSimpleVariable.h"
#include "Lib/documents/clsXmlConverter.h"
#include "Lib/documents/tests/ConverterTestSupport.h"
#include "platform/com/errors/ComError.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

namespace qv {
namespace {

Variant Read(const std::string& fragment) {
  auto doc = XmlDocument::Create();
  // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
  // value.
  EXPECT_TRUE(doc->LoadXml("<fdt:Value xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">" + fragment + "</fdt:Value>")) << fragment;
  return clsXmlConverter().xmlGetVariableValue(doc->documentElement());
}

// The data goes in unescaped, so a caller can pass child elements or bare text.
std::string Variant_(const char* type, const std::string& data) {
  return std::string("<fdt:Variant dataType=\"") + type + "\">" + data + "</fdt:Variant>";
}

TEST(XmlGetVariableValue, ValuesByDataType) {
  // Numbers are read from their leading part, so " -.25x" gives -0.25, and text without a number
  // stays text. An unsigned 40000 fits a Long, while 4294967295 does not and becomes a Double.
  // Halves go to the even neighbour: 12.5 gives 12 and 13.5 gives 14. A bit enumerator adds up its
  // entries, 1 + 4 + 16 = 21, and gives 0 when it has none.
  struct Case {
    std::string fragment;
    Variant value;
  } cases[] = {
      {Variant_("float", "<fdt:NumberData number=\"23.5\"/>"), Variant(23.5)},
      {Variant_("double", "<fdt:NumberData number=\" -.25x\"/>"), Variant(-0.25)},
      {Variant_("unsigned", "<fdt:NumberData number=\"40000\"/>"), Variant(40000)},
      {Variant_("unsigned", "<fdt:NumberData number=\"4294967295\"/>"), Variant(4294967295.0)},
      {Variant_("int", "<fdt:NumberData number=\"12.5\"/>"), Variant(12)},
      {Variant_("index", "<fdt:NumberData number=\"13.5\"/>"), Variant(14)},
      {Variant_("int", "<fdt:NumberData number=\"abc\"/>"), Variant("abc")},
      {Variant_("ascii", "<fdt:StringData string=\"a&lt;b\"/>"), Variant("a<b")},
      {Variant_("ascii", "<fdt:StringData/>"), Variant::Null()},
      {Variant_("date", "<fdt:TimeData time=\"2004-12-31\"/>"), Variant("2004-12-31")},
      {Variant_("binary", "<fdt:BinaryVariable binData=\" 414280 \"/>"), Variant("AB\xE2\x82\xAC")},
      {Variant_("enumerator", "<fdt:EnumeratorVariable><fdt:Variable><fdt:EnumeratorEntry index=\"251\" name=\"mA\"/></fdt:Variable></fdt:EnumeratorVariable>"), Variant(251)},
      {Variant_("bitEnumerator", "<fdt:BitEnumeratorVariable><fdt:BitVariable><fdt:Variable><fdt:EnumeratorEntry index=\"1\" name=\"a\"/>"
                                  "<fdt:EnumeratorEntry index=\"4\" name=\"b\"/><fdt:EnumeratorEntry index=\"16\" name=\"c\"/></fdt:Variable>"
                                  "</fdt:BitVariable></fdt:BitEnumeratorVariable>"),
       Variant(21)},
      {Variant_("bitEnumerator", "<fdt:Variable/>"), Variant(0)},
      {Variant_("structured", "<x/>"), Variant()},
  };
  for (const auto& c : cases) {
    const Variant value = Read(c.fragment);
    EXPECT_EQ(value.VarType(), c.value.VarType()) << c.fragment;
    // A Null has nothing to compare beyond its type.
    if (!c.value.IsNull()) {
      EXPECT_TRUE(ValueEquals(value, c.value)) << c.fragment << " gave " << value.ToString();
    }
  }
  // An element without a Variant child gives Nothing, but a null element gives Empty; callers can
  // tell the two apart.
  EXPECT_TRUE(Read("<fdt:Display string=\"x\"/>").IsNothing());
  EXPECT_TRUE(clsXmlConverter().xmlGetVariableValue(nullptr).IsEmpty());
}

TEST(XmlGetVariableValue, MalformedFragmentsFail) {
  // In turn: no dataType, text where an element is expected, an enumerator without its own
  // element, and a digit that is not hexadecimal.
  for (const std::string& fragment : {std::string("<fdt:Variant><fdt:NumberData number=\"1\"/></fdt:Variant>"),
                                     Variant_("int", "text first"), Variant_("enumerator", "<fdt:Other/>"),
                                     Variant_("binary", "<fdt:BinaryVariable binData=\"4G\"/>")})
    EXPECT_THROW(Read(fragment), ComError) << fragment;
}

class WrittenValuesReadBack : public testing::ConverterFixture {};

TEST_F(WrittenValuesReadBack, WhatTheConverterWritesReadsBack) {
  auto check = [&](const DDVariablePtr& v, const Variant& expected) {
    auto doc = XmlDocument::Create();
    // A failed ASSERT leaves only this lambda, so the remaining variables are still checked.
    ASSERT_TRUE(doc->LoadXml("<r xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">" + converter.xmlConvertDtmVariable(v, false, "") + "</r>"));
    const Variant back = converter.xmlGetVariableValue(doc->documentElement());
    EXPECT_TRUE(ValueEquals(back, expected)) << v->Definition()->Name() << ": " << back.ToString();
  };
  // The XML does not keep the Single type, so the value returns as a Double. 0.5 is exact in both
  // and can be compared directly.
  check(testing::MakeVariable("f", 0, Variant(0.5f)), Variant(0.5));
  check(testing::MakeVariable("u", 3, Variant(40000)), Variant(40000));
  check(testing::MakeVariable("s", 7, Variant("\xE2\x82\xAC & <x>")), Variant("\xE2\x82\xAC & <x>"));
  auto e = testing::MakeVariable("e", 4, Variant(2));
  // Gives the value 2 an enumerator entry that the converter can write.
  testing::AddEnum(e, 2, "two");
  check(e, Variant(2));
  CXSimpleVariable simple;
  simple.SetName("n");
  simple.SetValue(Variant(3));
  EXPECT_EQ(simple.Value().ToLong(), 3);
}

}  // namespace
}  // namespace qv
