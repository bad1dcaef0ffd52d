// What dtmframe prints in German and French: the DTM's texts and units in the language asked for,
// and columns that stay in place beside an accented label.

#include <gtest/gtest.h>

#include <string>

#include "frame/host/common/ShownText.h"
#include "frame/host/testing/DtmframeRun.h"

namespace qv {
namespace {

class LanguageOutput : public ::testing::Test {
protected:
  void SetUp() override {
    const auto upload = Run("upload -o " + dataSet);
    ASSERT_EQ(upload.exitCode, 0) << upload.err;
  }

  // The subcommands that meet the device meet the simulated transmitter of the upload.
  testing::ProgramRun Run(const std::string& arguments) {
    const bool online = arguments.find("upload") != std::string::npos ||
                        arguments.find("compare") != std::string::npos || arguments.find("read") != std::string::npos;
    return testing::RunDtmframe(folder, (online ? "--sim-state '" + folder.File("s.state") + "' " : "") + arguments);
  }

  // The line of the output holding the text, "(no line)" without one.
  static std::string LineWith(const std::string& output, const std::string& text) {
    const auto at = output.find(text);
    if (at == std::string::npos) return "(no line)";
    const auto start = output.rfind('\n', at) + 1;
    return output.substr(start, output.find('\n', at) - start);
  }

  // The column, in characters shown, at which the text starts in the line.
  static std::size_t ColumnOf(const std::string& line, const std::string& text) {
    const auto at = line.find(text);
    return at == std::string::npos ? std::string::npos : ShownWidth(line.substr(0, at));
  }

  testing::TempFolder folder;
  std::string dataSet = "'" + folder.File("q.ds") + "'";
};

TEST_F(LanguageOutput, TheDtmsTextsAndUnitsAreInTheLanguage) {
  struct Case {
    const char* language;
    const char* command;
    const char* shown;     // a text of the DTM in the language
    const char* notShown;  // the same text in English
  };
  const Case cases[] = {
      {"de", "show", "Drei-Leiter", "3 Wire"},         {"de", "compare", "Drei-Leiter", "3 Wire"},
      {"de", "doc", "Drei-Leiter", "3 Wire"},          {"de", "read", "100.000 \u00B0C", "degC"},
      {"fr", "show", "R\u00E9f\u00E9rence", "3 Wire"}, {"fr", "compare", "3 fils", "3 Wire"},
      {"fr", "doc", "R\u00E9f\u00E9rence", "3 Wire"},  {"fr", "read", "Lin\u00E9aire", "Linear"},
  };
  for (const Case& c : cases) {
    const std::string file = std::string(c.command) == "read" ? "" : " " + dataSet;
    const auto run = Run(std::string("--language ") + c.language + " " + c.command + file);
    const std::string name = std::string(c.language) + " " + c.command;
    EXPECT_EQ(run.exitCode, 0) << name << run.err;
    EXPECT_NE(run.out.find(c.shown), std::string::npos) << name << "\n" << run.out;
    EXPECT_EQ(run.out.find(c.notShown), std::string::npos) << name << "\n" << run.out;
    // A unit in the language's text wherever one is shown, the range's among them.
    EXPECT_NE(LineWith(run.out, "100.000").find("100.000 \u00B0C"), std::string::npos) << name << "\n" << run.out;
    EXPECT_EQ(run.out.find("degC"), std::string::npos) << name << "\n" << run.out;
  }
}

TEST_F(LanguageOutput, ColumnsBesideAnAccentedLabelStayInPlace) {
  const auto show = Run("--language fr show " + dataSet);
  ASSERT_EQ(show.exitCode, 0) << show.err;
  EXPECT_EQ(ColumnOf(LineWith(show.out, "R\u00E9f\u00E9rence"), "tag "), 35u) << show.out;
  EXPECT_EQ(ColumnOf(LineWith(show.out, "Message "), "message "), 35u) << show.out;

  const auto compare = Run("--language fr compare " + dataSet);
  ASSERT_EQ(compare.exitCode, 0) << compare.err;
  const std::string header = compare.out.substr(0, compare.out.find('\n'));
  const std::string tag = LineWith(compare.out, "R\u00E9f\u00E9rence");
  EXPECT_EQ(ColumnOf(tag, "tag "), ColumnOf(header, "Name")) << header << "\n" << tag;
  EXPECT_EQ(ColumnOf(tag, "TT-480"), ColumnOf(header, "Data set")) << header << "\n" << tag;

  const auto doc = Run("--language fr doc " + dataSet);
  ASSERT_EQ(doc.exitCode, 0) << doc.err;
  const std::string documented = LineWith(doc.out, "R\u00E9f\u00E9rence");
  EXPECT_EQ(ColumnOf(documented, "TT-480"), documented.find("R") + 33) << documented;

  const auto functions = Run("--language de functions");
  ASSERT_EQ(functions.exitCode, 0) << functions.err;
  EXPECT_EQ(ColumnOf(LineWith(functions.out, "Info \u00FCber"), "window"), 42u) << functions.out;
}

}  // namespace
}  // namespace qv
