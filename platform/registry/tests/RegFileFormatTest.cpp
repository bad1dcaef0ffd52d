/*
 * Checks the .reg text format in both directions, through hives held in memory. Writing is
 * compared with the exact expected text; reading is checked by importing text and asking the hive
 * for keys and values. The round trip joins the two: what one hive writes, a second must import to
 * equal values and write again unchanged. Malformed input must raise an error that gives the line
 * and the reason.
 */
#include <gtest/gtest.h>

#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

namespace qv {
namespace {

// The leading backslash is optional in a path and does not appear in the written section headers.
const char* const kHart = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART";

// Storing under the deep key also creates SOFTWARE and Quorvane, which get sections of their own
// though they hold no values; the root itself gets none. HKEY_CLASSES_ROOT comes first although
// its key was created last. 20000 is written as eight lower-case hexadecimal digits, 00004e20, and
// the backslashes and quotes in Path are each escaped.
TEST(RegFileFormat, WritesTheExportForm) {
  auto hive = RegistryHive::InMemory();
  hive->SetString(kHart, "", "default");
  hive->SetString(kHart, "Path", "C:\\dir\\\"x\"");
  hive->SetDword(kHart, "Timeout", 20000);
  hive->CreateKey("HKCR\\Empty.Key");
  EXPECT_EQ(hive->Text(),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_CLASSES_ROOT\\Empty.Key]\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane]\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART]\n"
            "@=\"default\"\n"
            "\"Path\"=\"C:\\\\dir\\\\\\\"x\\\"\"\n"
            "\"Timeout\"=dword:00004e20\n"
            "\n");
}

// The values are picked for what could get lost: escapes at the end of a text, line breaks,
// non-ASCII letters, empty data, the largest dword, an empty text inside a multi-string and a type
// number outside the enum.
TEST(RegFileFormat, EveryKindOfValueSurvivesARoundTrip) {
  auto hive = RegistryHive::InMemory();
  const auto path = RegistryKeyPath::Parse(kHart);
  std::vector<std::uint8_t> many(100);
  // The cast keeps the low eight bits: index 36 gives 252, and index 37 gives 259, stored as 3. A
  // hundred bytes are too many for one line of at most 80, so the writer has to continue the
  // value.
  for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<std::uint8_t>(i * 7);
  const std::vector<RegistryValue> values = {
      RegistryValue::String("", "default"),
      RegistryValue::String("Escapes", "back\\slash \"quoted\" \\\" end\\"),
      RegistryValue::String("Name with \"quotes\" and \\", "x"),
      RegistryValue::String("Lines", "first\r\nsecond\ttab"),
      RegistryValue::String("German", "Der Gerätetyp wird nicht unterstützt"),
      RegistryValue::String("Empty", ""),
      RegistryValue::Dword("Zero", 0),
      RegistryValue::Dword("All", 0xFFFFFFFFu),
      RegistryValue::Qword("Big", 0x0123456789ABCDEFull),
      RegistryValue::ExpandString("Expand", "%HOME%/x"),
      RegistryValue::MultiString("Multi", {"one", "", "three"}),
      RegistryValue::Raw("Binary", 3, many),
      RegistryValue::Raw("NoData", 0, {}),
      RegistryValue::Raw("Odd", 0x42, {1, 2, 3}),
  };
  for (const auto& value : values) hive->SetValue(path, value);

  const std::string text = hive->Text();
  auto copy = RegistryHive::InMemory();
  copy->Import(text);
  // Vector equality uses the operator== of RegistryValue, so the order of the values and the
  // spelling of their names must survive as well as type and data.
  EXPECT_EQ(copy->Values(path), values);
  EXPECT_EQ(copy->Text(), text);
  // Every line of the file stays short and a text with a line break stays on its line.
  std::size_t start = 0;
  while (start < text.size()) {
    const auto end = text.find('\n', start);
    // The length is counted in bytes without the newline, so a letter such as ä counts as two.
    EXPECT_LE(end - start, 80u) << text.substr(start, end - start);
    start = end + 1;
  }
}

// One import covers a byte order mark, CRLF line ends, a comment, DWORD in capitals with only two
// digits, and hex data continued on a second line. The last section names the first key again in
// lower case and must add to it.
TEST(RegFileFormat, ReadsExportsOfTheRegistryEditor) {
  const std::string text =
      "\xEF\xBB\xBFWindows Registry Editor Version 5.00\r\n"
      "\r\n"
      "; a comment\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\Tracer]\r\n"
      "\"ClassName\"=\"Tracer.External\"\r\n"
      "\"Level\"=DWORD:1E\r\n"
      "\"Path\"=hex(2):25,00,48,00,4f,00,4d,00,45,00,25,00,2f,00,\\\r\n"
      "  78,00,00,00\r\n"
      "\"Gone\"=\"x\"\r\n"
      "\"Gone\"=-\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\SOFTWARE\\Removed\\Below]\r\n"
      "[-HKEY_LOCAL_MACHINE\\SOFTWARE\\Removed]\r\n"
      "[hkey_local_machine\\software\\quorvane\\hart\\tracer]\r\n"
      "\"Unquoted\\path\"=\"C:\\dir\"\r\n";
  auto hive = RegistryHive::InMemory();
  hive->Import(text);
  const auto key = hive->OpenKey("\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\Tracer");
  const auto values = key.Values();
  // ClassName, Level, Path and the unquoted path make four; Gone was set and then deleted by its
  // "-" line.
  ASSERT_EQ(values.size(), 4u);
  EXPECT_EQ(values[0].Text(), "Tracer.External");
  EXPECT_EQ(values[1].Number(), 30u);
  EXPECT_EQ(values[2].Type(), RegistryValueType::ExpandString);
  EXPECT_EQ(values[2].Text(), "%HOME%/x");
  // A backslash before anything but a backslash or a quote is kept as it stands.
  EXPECT_EQ(values[3].Name(), "Unquoted\\path");
  EXPECT_EQ(values[3].Text(), "C:\\dir");
  // Deleting Removed takes its subkey Below with it, although only the parent is named.
  EXPECT_FALSE(hive->KeyExists("HKLM\\SOFTWARE\\Removed"));

  auto old = RegistryHive::InMemory();
  // The older header line is accepted too, and the value stored as "A" is found as "a".
  old->Import("REGEDIT4\n\n[HKEY_CURRENT_USER\\X]\n\"A\"=\"B\"\n");
  EXPECT_EQ(old->Value("HKCU\\X", "a").Text(), "B");
}

TEST(RegFileFormat, ReadsAUtf16File) {
  const std::string utf8 = "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Ä]\r\n\"Wert\"=\"größer\"\r\n";
  std::vector<std::uint8_t> bytes = {0xFF, 0xFE};
  const auto value = RegistryValue::String("", utf8).Bytes();
  // Bytes() serves here as the UTF-16LE encoder. Its last two bytes are the value's terminator and
  // are left out, as they would put a NUL at the end of the file. FF FE in front is the byte order
  // mark.
  bytes.insert(bytes.end(), value.begin(), value.end() - 2);
  auto hive = RegistryHive::InMemory();
  // Import is handed the bare bytes and no encoding, so it has to tell UTF-16 from UTF-8 by the
  // content.
  hive->Import(std::string(bytes.begin(), bytes.end()));
  EXPECT_EQ(hive->Value("HKCU\\Ä", "Wert").Text(), "größer");
}

TEST(RegFileFormat, MalformedFilesAreRejectedWithTheirLine) {
  struct Case {
    const char* text;
    int line;
    const char* says;
  };
  const Case cases[] = {
      {"[HKEY_LOCAL_MACHINE\\X]\n", 1, "first line"},
      {"Windows Registry Editor Version 5.00\n\n\"A\"=\"B\"\n", 3, "outside a key"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n\"A\"=\"B\n", 3, "closing quote"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n\"A\"=\"B\" C\n", 3, "after the closing quote"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n\"A\"=dword:123456789\n", 3, "1 to 8"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n\"A\"=dword:12g\n", 3, "hexadecimal digit"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n\"A\"=hex:01,1g\n", 3, "hex byte"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n\"A\"=hex:01,123\n", 3, "hex byte"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n\"A\"=hex(4):01,02,03\n", 3, "4 bytes"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n\"A\"=hex:01,\\\n", 3, "end of the file"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n\"A\"=yes\n", 3, "unrecognised"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n\"A\" \"B\"\n", 3, "\"=\""},
      {"Windows Registry Editor Version 5.00\n[HKEY_USERS\\X]\n", 2, "must begin with"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X\n", 2, "malformed key"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n[-HKLM\\X]\n\"A\"=\"B\"\n", 4, "deleted key"},
      {"Windows Registry Editor Version 5.00\nHKLM\\X\n", 2, "unexpected"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n[HKLM\\X\\\\Y]\n", 3, "empty key name"},
      {"Windows Registry Editor Version 5.00\n[HKLM\\X]\n[HKLM\\X\\\x01]\n", 3, "control characters"},
  };
  for (const auto& c : cases) {
    auto hive = RegistryHive::InMemory();
    try {
      hive->Import(c.text);
      // Without this an accepted file would pass unnoticed, since the checks stand in the catch
      // block.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), HRESULT_ERROR_INVALID_DATA) << c.text;
      EXPECT_NE(error.Description().find("line " + std::to_string(c.line) + ":"), std::string::npos)
          << error.Description();
      EXPECT_NE(error.Description().find(c.says), std::string::npos) << error.Description();
    }
  }
}

// Short and long root names, a leading or trailing backslash and another letter case must all lead
// to the same keys. Deleting C removes D and E below it; the next section then creates C and D
// afresh for F, so E is absent from that branch in the result.
TEST(RegFileFormat, KeysMeetInOneTreeWhateverTheirOrderAndSpelling) {
  auto hive = RegistryHive::InMemory();
  hive->Import(
      "Windows Registry Editor Version 5.00\n"
      "[HKLM\\A]\n\"v\"=\"1\"\n"
      "[HKLM\\A\\B]\n"
      "[HKLM\\A\\C\\]\n"
      "[HKLM\\a\\c\\D]\n"
      "[HKEY_LOCAL_MACHINE\\A\\E]\n"
      "[HKLM\\A\\C\\D\\E]\n"
      "[-HKLM\\A\\C]\n"
      "[HKLM\\A\\C\\D\\F]\n\"w\"=\"2\"\n"
      "[\\HKLM\\A\\B\\G]\n\"p\"=\"a\\b\\\\c\\\"d\"\n");
  EXPECT_EQ(hive->Value("HKLM\\A\\B\\G", "p").Text(), "a\\b\\c\"d");  // a lone backslash stays
  // Removing the only value leaves G itself in place, as an empty section in the text below.
  hive->DeleteValue("HKLM\\A\\B\\G", "p");
  EXPECT_EQ(hive->Text(),
            "Windows Registry Editor Version 5.00\n\n"
            "[HKEY_LOCAL_MACHINE\\A]\n\"v\"=\"1\"\n\n"
            "[HKEY_LOCAL_MACHINE\\A\\B]\n\n"
            "[HKEY_LOCAL_MACHINE\\A\\B\\G]\n\n"
            "[HKEY_LOCAL_MACHINE\\A\\C]\n\n"
            "[HKEY_LOCAL_MACHINE\\A\\C\\D]\n\n"
            "[HKEY_LOCAL_MACHINE\\A\\C\\D\\F]\n\"w\"=\"2\"\n\n"
            "[HKEY_LOCAL_MACHINE\\A\\E]\n\n");
}

// A file with no content, or only blank lines, needs no header. The roots can be listed though
// nothing was stored under them, whereas a missing key below a root would raise.
TEST(RegFileFormat, AnEmptyFileIsAnEmptyHive) {
  auto hive = RegistryHive::InMemory();
  hive->Import("");
  EXPECT_TRUE(hive->SubKeyNames("HKLM").empty());
  hive->Import("\n\n");
  EXPECT_TRUE(hive->SubKeyNames("HKCR").empty());
}

}  // namespace
}  // namespace qv
