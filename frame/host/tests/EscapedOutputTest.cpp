// What dtmframe prints from a data set or a device is escaped as show escapes it, and printed
// whole: a control character never reaches the terminal raw, a long text is never cut.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/host/commands/DiagnosisCommands.h"
#include "frame/host/common/ReadingRows.h"
#include "frame/host/console/MethodConsoleContainer.h"
#include "frame/host/testing/DtmframeRun.h"
#include "platform/automation/Variant.h"
#include "platform/propertybag/PropertyBag.h"

namespace qv {
namespace {

// A terminal's title, a screen clear and a forged row.
constexpr const char* kHostile = "\x1b]0;owned\x07\x1b[2J";
// The expected form of the same bytes: a control byte becomes a backslash, an x and two upper-case
// hex digits, so 0x1b is shown as \x1B and 0x07 as \x07, while printable text such as ]0;owned
// stays as it is.
constexpr const char* kHostileShown = "\\x1B]0;owned\\x07\\x1B[2J";

TEST(EscapedOutput, TheMethodConsoleShowsTheMessagesTextsEscapedAndItsLinesKept) {
  // One empty line waits in the input as the user's answer to the prompt that follows the message.
  std::istringstream answers("\n");
  std::ostringstream out;
  MethodConsoleContainer console(answers, &out, &out);
  std::int32_t id = 0;
  // The tabs and the CR LF pair are the message's own layout and must pass unchanged. The lone
  // carriage return before "forged" would send the cursor back to the line's start and let the
  // text overwrite it, so it must come out as \x0D.
  console.ShowUserMessage(id, MessageKind::Kind{0}, std::string("Tag ") + kHostile,
                          std::string("High Alarm:\t\t21.75 mA\r\nTag ") + kHostile + "\rforged", "", -1, nullptr);
  // Only the output before the first "> " is compared, which keeps the prompt itself out of the
  // expected text.
  EXPECT_EQ(
      out.str().substr(0, out.str().find("> ")),
      std::string("[Tag ") + kHostileShown + "] High Alarm:\t\t21.75 mA\r\nTag " + kHostileShown + "\\x0Dforged\n");
}

TEST(EscapedOutput, ReadRowsShowTheDevicesTextsEscaped) {
  // The hostile bytes sit in a different field in each row: the value, the unit, the reason a read
  // was refused, and the label. A field that skipped the escaping would let a raw ESC through to
  // the first check below.
  const std::vector<ReadingRow> rows = {{"Tag", std::string("T") + kHostile, "", std::nullopt, false},
                                        {"PV", "21.5", std::string("degC") + kHostile, std::nullopt, false},
                                        {"Message", "", "", std::string("refused: ") + kHostile, false},
                                        {std::string("PV  ") + kHostile, "1", "", std::nullopt, false}};
  const std::string text = FormatRows("Device", rows);
  EXPECT_EQ(text.find('\x1b'), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("  Tag                      T") + kHostileShown + "\n"), std::string::npos) << text;
  EXPECT_NE(text.find(std::string("21.5 degC") + kHostileShown + "\n"), std::string::npos) << text;
  // A row that carries a refusal shows it in parentheses where the value would stand, and that
  // text comes from the device too.
  EXPECT_NE(text.find(std::string("(not read: refused: ") + kHostileShown + ")"), std::string::npos) << text;
}

// doc's lines from the DTM's document: texts escaped (a C1 control is as hostile as ESC), a long
// value whole, the value column after an accented name in place.
TEST(EscapedOutput, DocumentationLinesAreEscapedWholeAndInTheirColumns) {
  const std::string wide(600, 'd');
  // U+009B is a one-character control sequence introducer, so "&#x9B;2J" clears a screen just as
  // ESC [2J does. It stands in the title and in a display value, and U+0085 stands in a unit, so
  // each of these paths through the formatter is covered.
  const std::string document =
      "<FDT xmlns=\"x-schema:DTMDocumentationSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">"
      "<DtmDocumentation title=\"Q480&#x9B;2J\" date=\"2026-12-19\"><DocumentVariables fdt:name=\"Offline\">"
      "<DocumentVariable fdt:name=\"R\u00E9f\u00E9rence\" fdt:display=\"TT&#x9B;2J\" fdt:statusFlag=\"ok\"/>"
      "<DocumentVariable fdt:name=\"Message\" fdt:display=\"" +
      wide +
      "\" fdt:statusFlag=\"ok\"/>"
      "<DocumentVariable fdt:name=\"Range\" fdt:display=\"0.0\" fdt:statusFlag=\"ok\"><fdt:Unit>"
      "<fdt:EnumeratorEntry name=\"\u00B0C&#x85;\"/></fdt:Unit></DocumentVariable>"
      "</DocumentVariables></DtmDocumentation></FDT>";
  // Labels are padded to 32 characters, not bytes: "Référence" has 9 characters and gets 23
  // spaces, although its UTF-8 form takes 11 bytes; "Message" gets 25 and "Range" 27. C1 controls
  // are escaped byte by byte, U+009B as \xC2\x9B, while printable letters such as é and the degree
  // sign stay readable.
  EXPECT_EQ(FormatDocumentation(document),
            "Q480\\xC2\\x9B2J  2026-12-19\n"
            "\nOffline\n"
            "  R\u00E9f\u00E9rence" +
                std::string(23, ' ') +
                " TT\\xC2\\x9B2J\n"
                "  Message" +
                std::string(25, ' ') + " " + wide +
                "\n"
                "  Range" +
                std::string(27, ' ') + " 0.0 \u00B0C\\xC2\\x85\n");
}

class EscapedProgramOutput : public ::testing::Test {
protected:
  // Online runs name the same state file in the test's folder, so the upload and the later compare
  // work against one simulated device state.
  testing::ProgramRun Run(const std::string& arguments, bool online) {
    return testing::RunDtmframe(folder, (online ? "--sim-state '" + folder.File("s.state") + "' " : "") + arguments);
  }

  testing::TempFolder folder;
};

// The tag's stored unit text, the attribute record beside its value, holds the hostile bytes and
// more than a row buffer would keep: show and compare print it escaped and whole.
TEST_F(EscapedProgramOutput, AStoredUnitTextIsEscapedAndWholeInEverySubcommand) {
  const std::string file = folder.File("q.ds");
  // The program itself writes a valid data set first; the test then changes a single text in it,
  // so the file still loads.
  ASSERT_EQ(Run("upload -o '" + file + "'", true).exitCode, 0);
  const std::string bytes = testing::ReadFile(file);
  PropertyBag bag = PropertyBag::FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  const std::string marker = "Unit\xE2\x80\xA0";
  const std::string wide(600, 'u');
  std::string entry;
  // An entry's name and its content are stored under two keys with the same ending, so a match in
  // FDTDATA_NAME7 would lead to FDTDATA_DATA7. The literal is split before "Attrs" because A is a
  // hex digit and would otherwise be read as part of the \xA0 escape.
  for (const auto& [name, value] : bag.Entries())
    if (name.starts_with("FDTDATA_NAME") && value.IsString() &&
        value.AsString() ==
            "KVX\xE2\x80\xA0tag\xE2\x80\xA0"
            "Attrs\xE2\x80\xA0")
      entry = "FDTDATA_DATA" + name.substr(std::string("FDTDATA_NAME").size());
  ASSERT_FALSE(entry.empty());
  std::string attributes = bag.Read(entry).AsString();
  // Without the marker, find gives npos, and adding the marker's 7 bytes would wrap round to
  // position 6 and insert the text in the wrong place.
  ASSERT_NE(attributes.find(marker), std::string::npos) << attributes;
  // The new text goes in front of the stored unit, which stays behind it; the searches below
  // therefore look for the inserted part only.
  attributes.insert(attributes.find(marker) + marker.size(), std::string("U") + kHostile + wide);
  bag.Write(entry, Variant(attributes));
  const auto rewritten = bag.ToBytes();
  // The stream is a temporary that closes at the end of this statement, so the bytes are on file
  // before the program is run again.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(rewritten.begin(), rewritten.end());

  struct Case {
    const char* command;
    bool online;
  };
  // show runs on the file alone, compare also needs the simulated device.
  for (const Case& c : {Case{"show", false}, Case{"compare", true}}) {
    const auto run = Run(std::string(c.command) + " '" + file + "'", c.online);
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << c.command;
    EXPECT_EQ(run.out.find('\x1b'), std::string::npos) << c.command << "\n" << run.out;
    EXPECT_EQ(run.out.find('\x07'), std::string::npos) << c.command;
    int shown = 0;
    // The search text includes all 600 letters, so a row cut short does not count as a match.
    for (auto at = run.out.find(std::string("U") + kHostileShown + wide); at != std::string::npos;
         at = run.out.find(std::string("U") + kHostileShown + wide, at + 1))
      ++shown;
    // One whole appearance is enough. The exit code is printed as a help on failure but not
    // checked.
    EXPECT_GE(shown, 1) << c.command << " exit " << run.exitCode << "\n" << run.out << run.err;
  }
}

}  // namespace
}  // namespace qv
