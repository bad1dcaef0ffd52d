#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files/testing/TempFolder.h"
#include "platform/ini/PrivateProfile.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class PrivateProfileTest : public ::testing::Test {
protected:
  std::string PathOf(const std::string& name) const { return (dir / name).string(); }
  std::string Write(const std::string& name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary) << bytes;
    return PathOf(name);
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }

  qv::testing::TempFolder folder{"qv-ini"};
  const fs::path dir = folder.Path();
};

const char* const kSample =
    "; device defaults\n"
    "stray=before any section\n"
    "[Default]\n"
    "  burst_mode.TYPE = 2   \n"
    "burst_mode.Value=3\n"
    "Quoted=\"  spaced  \"\n"
    "Single='x'\n"
    "Mismatch=\"abc'\n"
    "NoEquals\n"
    "Empty=\n"
    "\tdup=first\n"
    "; dup=comment\n"
    "DUP=second\n"
    "\n"
    "[ other ]  \n"
    "key=other\n"
    "[DEFAULT]\n"
    "late=second section of the same name\n";

std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST_F(PrivateProfileTest, ReadingRulesWithLfAndCrLfLineEnds) {
  struct Case {
    const char* section;
    const char* key;
    const char* defaultText;
    std::string expected;
  };
  const Case cases[] = {
      {"Default", "burst_mode.TYPE", "-1", "2"},
      {"default", "BURST_MODE.value", "", "3"},
      {" Default ", " dup ", "", "first"},       // names trimmed, first key wins, comments not read
      {"Default", "Quoted", "", "  spaced  "},   // quotes removed, blanks inside kept
      {"Default", "Single", "", "x"},
      {"Default", "Mismatch", "", "\"abc'"},
      {"Default", "NoEquals", "dflt", "dflt"},
      {"Default", "Empty", "dflt", ""},
      {"OTHER", "KEY", "", "other"},
      {"Default", "late", "none", "none"},       // only the first section of a name is read
      {"Default", "stray", "none", "none"},
      {"", "stray", "none", "none"},
      {"Missing", "x", "d  ", "d"},             // trailing blanks of the default dropped
      {"Default", "absent", "", ""},
  };
  for (const std::string& text : {std::string(kSample), WithCrLf(kSample)}) {
    const std::string file = Write("sample.ini", text);
    for (const auto& c : cases) {
      EXPECT_EQ(GetPrivateProfileString(c.section, c.key, c.defaultText, file), c.expected)
          << "[" << c.section << "] " << c.key << (text.find('\r') == std::string::npos ? " (LF)" : " (CR LF)");
    }
    EXPECT_EQ(GetPrivateProfileSectionNames(file), (std::vector<std::string>{"Default", "other"}));
    EXPECT_EQ(GetPrivateProfileKeys("default", file),
              (std::vector<std::string>{"burst_mode.TYPE", "burst_mode.Value", "Quoted", "Single", "Mismatch",
                                        "NoEquals", "Empty", "dup", "DUP"}));
  }
}

TEST_F(PrivateProfileTest, SectionAsNulSeparatedTextAndAsLines) {
  const std::string file = Write("sample.ini", WithCrLf(kSample));
  std::string expected;
  for (const char* entry : {"burst_mode.TYPE=2", "burst_mode.Value=3", "Quoted=\"  spaced  \"", "Single='x'",
                            "Mismatch=\"abc'", "NoEquals", "Empty=", "dup=first", "DUP=second"}) {
    expected += entry;
    expected += '\0';
  }
  expected += '\0';
  EXPECT_EQ(GetPrivateProfileSection("DEFAULT", file), expected);
  EXPECT_EQ(GetPrivateProfileSectionLines("Other", file), (std::vector<std::string>{"key=other"}));
  EXPECT_EQ(GetPrivateProfileSection("Missing", file), "");
}

TEST_F(PrivateProfileTest, MissingFileGivesDefaultsAndEmptyResults) {
  const std::string file = PathOf("none.ini");
  EXPECT_EQ(GetPrivateProfileString("Default", "x.TYPE", "-1", file), "-1");
  EXPECT_EQ(GetPrivateProfileSection("Default", file), "");
  EXPECT_TRUE(GetPrivateProfileSectionLines("Default", file).empty());
  EXPECT_TRUE(GetPrivateProfileSectionNames(file).empty());
  EXPECT_TRUE(GetPrivateProfileKeys("Default", file).empty());
  EXPECT_EQ(GetPrivateProfileString("Default", "x", "d", dir.string()), "d");  // a folder is no file
}

TEST_F(PrivateProfileTest, ValuesAreCutToTheBufferThenAtTheFirstNul) {
  const std::string longValue(300, 'a');
  std::string bytes = "[S]\r\nlong=" + longValue + "\r\numlauts=" + std::string(300, '\xFC') + "\r\n";
  bytes += std::string("nul=ab\0cd\r\n", 11);
  const std::string file = Write("long.ini", bytes);
  EXPECT_EQ(GetPrivateProfileString("S", "long", "", file), std::string(255, 'a'));
  EXPECT_EQ(GetPrivateProfileString("S", "long", "", file, 10), std::string(9, 'a'));
  // 255 characters of the ANSI file, each ü two bytes of UTF-8.
  std::string umlauts;
  for (int i = 0; i < 255; ++i) umlauts += "\xC3\xBC";
  EXPECT_EQ(GetPrivateProfileString("S", "umlauts", "", file), umlauts);
  EXPECT_EQ(GetPrivateProfileString("S", "nul", "", file), "ab");
  EXPECT_EQ(GetPrivateProfileString("S", "missing", longValue, file), std::string(255, 'a'));
  EXPECT_EQ(GetPrivateProfileString("S", "long", "", file, 0), "");
}

TEST_F(PrivateProfileTest, AnsiFilesAreReadAsWindows1252) {
  const std::string file = Write("ansi.ini", "[Gr\xF6\xDF" "e]\r\nL\xC4NGE=5 \xB5m \x80\r\n");
  EXPECT_EQ(GetPrivateProfileString("GRÖßE", "länge", "", file), "5 µm €");
  EXPECT_EQ(GetPrivateProfileSectionNames(file), (std::vector<std::string>{"Größe"}));
}

TEST_F(PrivateProfileTest, WriteCreatesFileAndSectionAsAnsiWithCrLf) {
  const std::string file = PathOf("new.ini");
  EXPECT_TRUE(WritePrivateProfileString("Default", "x.TYPE", "5", file));
  EXPECT_TRUE(WritePrivateProfileString("Default", "x.Value", "1,5 µm", file));
  EXPECT_TRUE(WritePrivateProfileString("Größe", "Ω", "€", file));  // Ω has no ANSI code: "?"
  EXPECT_EQ(Read("new.ini"), "[Default]\r\nx.TYPE=5\r\nx.Value=1,5 \xB5m\r\n[Gr\xF6\xDF" "e]\r\n?=\x80\r\n");
  EXPECT_EQ(GetPrivateProfileString("default", "X.VALUE", "", file), "1,5 µm");
}

TEST_F(PrivateProfileTest, WriteEditsOnlyTheLinesConcerned) {
  const std::string original =
      "; keep this comment\n"
      "[Default]\n"
      "a = 1\n"
      "; inside\n"
      "B=2\n"
      "\n"
      "[Other]\n"
      "raw=\xA7\xFF\x81\n";
  Write("edit.ini", original);
  const std::string file = PathOf("edit.ini");

  EXPECT_TRUE(WritePrivateProfileString("DEFAULT", "A", "10", file));  // in place, the file's spelling kept
  EXPECT_TRUE(WritePrivateProfileString("Default", "c", "3", file));   // behind the last non-blank line
  EXPECT_TRUE(WritePrivateProfileString("Third", "d", " 4 ", file));   // a new section at the end
  EXPECT_EQ(Read("edit.ini"),
            "; keep this comment\n[Default]\na=10\n; inside\nB=2\nc=3\n\n[Other]\nraw=\xA7\xFF\x81\n[Third]\nd= 4 \n");
  EXPECT_EQ(GetPrivateProfileString("Third", "d", "", file), "4");

  EXPECT_TRUE(WritePrivateProfileString("default", "b", std::nullopt, file));  // delete a key
  EXPECT_TRUE(WritePrivateProfileString("default", "missing", std::nullopt, file));
  EXPECT_TRUE(WritePrivateProfileString("other", std::nullopt, std::nullopt, file));  // delete a section
  EXPECT_TRUE(WritePrivateProfileString("missing", std::nullopt, std::nullopt, file));
  EXPECT_EQ(Read("edit.ini"), "; keep this comment\n[Default]\na=10\n; inside\nc=3\n\n[Third]\nd= 4 \n");
}

TEST_F(PrivateProfileTest, WriteRefusesWhatWouldBreakTheFileAndReportsIoFailures) {
  const std::string file = PathOf("safe.ini");
  EXPECT_TRUE(WritePrivateProfileString("S", "k", "v", file));
  const std::string before = Read("safe.ini");
  EXPECT_FALSE(WritePrivateProfileString("S", "k", "line\r\nbreak", file));
  EXPECT_FALSE(WritePrivateProfileString("S", "k=x", "v", file));
  EXPECT_FALSE(WritePrivateProfileString("S", ";k", "v", file));
  EXPECT_FALSE(WritePrivateProfileString("S", "[k", "v", file));
  EXPECT_FALSE(WritePrivateProfileString("S]", "k", "v", file));
  EXPECT_FALSE(WritePrivateProfileString("S\n", "k", "v", file));
  EXPECT_FALSE(WritePrivateProfileString("S", "k", std::string_view("a\0b", 3), file));
  EXPECT_EQ(Read("safe.ini"), before);

  EXPECT_FALSE(WritePrivateProfileString("S", "k", "v", PathOf("no/such/folder/x.ini")));
  EXPECT_TRUE(WritePrivateProfileString("S", std::nullopt, std::nullopt, PathOf("absent.ini")));
  EXPECT_FALSE(fs::exists(PathOf("absent.ini")));  // deleting from a missing file writes nothing
}

TEST_F(PrivateProfileTest, Utf8FilesWithByteOrderMarkStayUtf8) {
  const std::string file = Write("utf8.ini", "\xEF\xBB\xBF[S]\nname=Ω\n");
  EXPECT_EQ(GetPrivateProfileString("s", "NAME", "", file), "Ω");
  EXPECT_TRUE(WritePrivateProfileString("S", "other", "ü", file));
  EXPECT_EQ(Read("utf8.ini"), "\xEF\xBB\xBF[S]\nname=Ω\nother=ü\n");
}

}  // namespace
}  // namespace qv
