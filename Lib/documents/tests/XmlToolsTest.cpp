/*
 * Checks how values become XML attribute text and how template files are read. Encoding is
 * compared with fixed texts first and then confirmed by letting the XML parser load the result,
 * while the template test works on a file in a temporary folder of its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <unistd.h>
#include <string>

#include "Lib/documents/xmlTools.h"
#include "platform/automation/OleDate.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

namespace qv {
namespace {

using xmlTools::EncodeXmlValue;

TEST(EncodeXmlValue, NumbersAndDatesInTheirPlainForms) {
  // Numbers come without a leading zero or space, except the byte, which keeps one space. Currency
  // counts ten-thousandths, so -15000 gives -1.5. The 0.1f case shows that a Single is formatted
  // as a Single, without the extra digits a Double would bring.
  struct Case {
    Variant value;
    const char* text;
  } cases[] = {
      {Variant(), ""},
      {Variant::Null(), ""},
      {Variant(std::int16_t{-7}), "-7"},
      {Variant(std::int32_t{40000}), "40000"},
      {Variant(0.5), ".5"},
      {Variant(-0.25), "-.25"},
      {Variant(12.5f), "12.5"},
      {Variant(0.1f), ".1"},
      {Variant(1e20), "1E+20"},
      {Variant(std::numeric_limits<double>::quiet_NaN()), ""},
      {Variant(std::numeric_limits<float>::infinity()), ""},
      {Variant::Date(MakeOleDate(2004, 12, 31, 13, 5, 0)), "2004-12-31"},
      {Variant(std::uint8_t{5}), " 5"},
      {Variant::Currency(-15000), "-1.5"},
      {Variant(true), "True"},
      {Variant(Variant(VariantArray{Variant(1)})), ""},
      {Variant::Nothing(), ""},
  };
  for (const auto& c : cases) EXPECT_EQ(EncodeXmlValue(c.value), c.text) << c.text;
}

TEST(EncodeXmlValue, TextIsEscapedByUnicodeCodePoint) {
  EXPECT_EQ(EncodeXmlValue(Variant("a\"b&c'd/e<f=g>h")), "a&quot;b&amp;c&apos;d&#47;e&lt;f&#61;g&gt;h");
  EXPECT_EQ(EncodeXmlValue(Variant("t\x01\tx\n")), "t  x ");
  EXPECT_EQ(EncodeXmlValue(Variant("\xE2\x82\xAC \xC3\xA4")), "&#8364; &#228;");
  // outside the code page: kept whole, not cut to the low byte of its code
  EXPECT_EQ(EncodeXmlValue(Variant("\xD0\x96\xF0\x9F\x98\x80")), "&#1046;&#128512;");
}

TEST(EncodeXmlValue, EveryEncodedTextLoadsBackUnchanged) {
  // Control characters below 32 are not among these texts, because they are encoded as spaces and
  // could not come back.
  for (const char* text : {"plain", "\xE2\x82\xAC <&> \"q\" 'a' / =", "\xD0\x96\xE4\xB8\xAD", "\x7F"}) {
    auto doc = XmlDocument::Create();
    ASSERT_TRUE(doc->LoadXml("<a v=\"" + EncodeXmlValue(Variant(text)) + "\"/>")) << text;
    EXPECT_EQ(doc->documentElement()->getAttribute("v"), text);
  }
}

TEST(ReadTemplateFile, ReadsThroughTheAnsiCodePage) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("qv-documents-template-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // read.
  std::ofstream(folder / "t.xml", std::ios::binary) << "<a>\x80\xE4</a>";
  EXPECT_EQ(xmlTools::ReadTemplateFile("t.xml", folder.string()), "<a>\xE2\x82\xAC\xC3\xA4</a>");
  EXPECT_EQ(xmlTools::ReadTemplateFile("missing.xml", folder.string()), "");
  std::filesystem::remove_all(folder);
  // Holds as long as no template folder has been set in this process.
  EXPECT_EQ(std::filesystem::path(xmlTools::TemplateFolder()).filename(), "DtmCoreLib");
}

}  // namespace
}  // namespace qv
