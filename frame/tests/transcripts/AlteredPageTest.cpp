// A page that runs as shown, and copies of it altered as a writer might get them wrong: each copy
// fails, naming the page and the line where it goes wrong.

#include <gtest/gtest.h>

#include <string>

#include "frame/tests/transcripts/PageRun.h"

namespace qv::testing {
namespace {

// Kept apart from the page because two alterations search for this exact text, one to put dots in
// its place and one to move it. It carries no newline, so whoever joins it to other lines adds
// one.
constexpr const char* kWarning =
    "dtmframe: warning: the PV Differential Temp reads both sensors, but sensor 1 (PT500, a=385) and sensor 2 "
    "(Millivolts) share no unit, which the device refuses: choose a PV of one sensor, or sensor types that share a "
    "unit (download them with the PV on one sensor, then the PV)";

// The steps build on one another: the first writes q.ds, which both set steps then name, so their
// order matters. The text also has to hold what the alterations below search for, such as a fence
// indented by three spaces inside a list.
std::string Page() {
  return std::string(
             "# A tour\n"
             "\n"
             "```console\n"
             "$ dtmframe --sim-state s.state upload -o q.ds\n"
             "Uploaded the data set into q.ds\n"
             "$ dtmframe set q.ds sensor1_damping_value=NaN\n"
             "dtmframe: sensor1_damping_value: a decimal number, not \"NaN\"\n"
             "[exit 1]\n"
             "$ dtmframe set q.ds \"sensor_1_type=PT500, a=385\" sensor_2_type=Millivolts "
             "\"primary_variable_code=Differential Temp\"\n"
             "Changed 3 value(s) in q.ds\n") +
         kWarning +
         "\n"
         "$ dtmframe --sim-state s.state status\n"
         "Device status  ok\n"
         "  no status bit set\n"
         "```\n"
         "\n"
         "1. A device that refuses every read:\n"
         "\n"
         "   ```console\n"
         "   $ dtmframe --sim-state s.state --sim-fault refusal:all:always@4 read\n"
         "   ...\n"
         "   dtmframe: 16 of 23 values were not read\n"
         "   [exit 5]\n"
         "   ```\n"
         "\n"
         "Over HART-IP:\n"
         "\n"
         "```console\n"
         "# needs: hartip_test_server --sim-state t.state\n"
         "$ dtmframe --hart-ip 127.0.0.1:$PORT status\n"
         "Device status  ok\n"
         "  no status bit set\n"
         "```\n";
}

// The 1-based line of the first line of text holding what.
int LineOf(const std::string& text, const std::string& what) {
  // Zero means not found; it cannot be mistaken for a result, as lines count from 1, and the
  // caller asserts on it.
  const auto at = text.find(what);
  if (at == std::string::npos) return 0;
  int line = 1;
  for (std::size_t i = 0; i < at; ++i) line += text[i] == '\n';
  return line;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  // Only the first match changes, so a text that occurs twice on the page needs enough context in
  // `from` to hit the intended one. Without a match the text comes back as it was.
  const auto at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

TranscriptPrograms Programs() { return {QV_DTMFRAME_PATH, QV_TEST_SERVER_PATH, QV_REGISTER_TOOL_PATH}; }

// The control for the altered copies: if the plain page failed, a failing copy would prove nothing
// about its alteration.
TEST(AlteredPage, TheFixturePageRunsAsShown) {
  const auto result = RunPage("tour.md", Page(), Programs());
  for (const auto& failure : result.failures) ADD_FAILURE() << failure;
  // Four steps in the first block, one in the list and one over HART-IP. The count catches a block
  // that is passed over without a failure.
  EXPECT_EQ(result.stepsRun, 6);
}

struct Alteration {
  // Becomes part of the test's name, so it must be unique and hold letters, digits and underscores
  // only.
  const char* name;
  std::string from;
  std::string to;
  std::string failsAt;  // the altered page's first line holding this is the line named
};

// GoogleTest finds this through the argument's namespace, so it has to stay in the same one as the
// type.
void PrintTo(const Alteration& alteration, std::ostream* out) { *out << alteration.name; }

class AlteredPageCopy : public ::testing::TestWithParam<Alteration> {};

TEST_P(AlteredPageCopy, FailsNamingThePageAndLine) {
  const Alteration& alteration = GetParam();
  const std::string page = Replaced(Page(), alteration.from, alteration.to);
  // Guards against a `from` that no longer occurs after the page is edited; the copy would then be
  // the plain page.
  ASSERT_NE(page, Page()) << "the alteration changed nothing";
  // Searched in the altered copy, since an alteration can add or drop lines and so shift the
  // numbers.
  const int line = LineOf(page, alteration.failsAt);
  ASSERT_GT(line, 0);
  const auto result = RunPage("tour.md", page, Programs());
  ASSERT_FALSE(result.failures.empty()) << "the altered page passed";
  const std::string named = "tour.md:" + std::to_string(line) + ": ";
  EXPECT_EQ(result.failures.front().rfind(named, 0), 0u) << "expected it to start " << named << ":\n"
                                                         << result.failures.front();
}

const std::string kNaNLine = "dtmframe: sensor1_damping_value: a decimal number, not \"NaN\"\n";

INSTANTIATE_TEST_SUITE_P(
    , AlteredPageCopy,
    ::testing::Values(
        Alteration{"AnOutputLineChanged", "into q.ds\n", "into r.ds\n", "into r.ds"},
        Alteration{"ARowDroppedWithoutDots", "  no status bit set\n", "", "Device status  ok"},
        Alteration{"TheExitDroppedFromARefusedStep", kNaNLine + "[exit 1]\n", kNaNLine, "sensor1_damping_value=NaN"},
        Alteration{"AnExitAddedUnderAStepThatEndsZero", "into q.ds\n", "into q.ds\n[exit 1]\n", "[exit 1]"},
        Alteration{"AMessagesCauseReplacedByDots", "a decimal number, not \"NaN\"", "...",
                   "dtmframe: sensor1_damping_value: ..."},
        Alteration{"DotsOverAWarningLine", kWarning, "...", "...\n$ dtmframe --sim-state s.state status"},
        Alteration{"AnExitWrittenWithDots", "[exit 5]", "[exit ...]", "[exit ...]"},
        Alteration{"AWarningShownAboveItsChangedLine", "Changed 3 value(s) in q.ds\n" + std::string(kWarning),
                   std::string(kWarning) + "\nChanged 3 value(s) in q.ds", "dtmframe: warning:"},
        Alteration{"AWrongLineInAFenceIndentedInAList", "16 of 23 values", "15 of 23 values", "15 of 23"},
        Alteration{"AFenceNamedConsoleInCapitals", "```console\n$ dtmframe --sim-state s.state upload",
                   "```Console\n$ dtmframe --sim-state s.state upload", "```Console"},
        Alteration{"AConsoleFenceWithATitle", "```console\n$ dtmframe --sim-state s.state upload",
                   "```console title=\"x\"\n$ dtmframe --sim-state s.state upload", "```console title="},
        Alteration{"AFenceNamedShellSession", "```console\n$ dtmframe --sim-state s.state upload",
                   "```shell-session\n$ dtmframe --sim-state s.state upload", "```shell-session"},
        Alteration{"DotsOverAMessageLineOnStandardOutput", "s.state status\nDevice status  ok\n  no status bit set\n",
                   "s.state status && echo 'dtmframe: warning: planted'\nDevice status  ok\n...\n", "status && echo"},
        Alteration{"AFenceNamedSh", "```console\n$ dtmframe --sim-state s.state upload",
                   "```sh\n$ dtmframe --sim-state s.state upload", "```sh"},
        Alteration{"AFenceNamedConsoleWithBraces", "```console\n$ dtmframe --sim-state s.state upload",
                   "```console{title=x}\n$ dtmframe --sim-state s.state upload", "```console{"},
        Alteration{"AFenceNamedTerminalInAList", "   ```console\n   $ dtmframe", "   ```terminal\n   $ dtmframe",
                   "```terminal"},
        Alteration{"AWrongLineOverHartIp", "$PORT status\nDevice status  ok", "$PORT status\nDevice status  failed",
                   "Device status  failed"}),
    [](const ::testing::TestParamInfo<Alteration>& info) { return info.param.name; });

}  // namespace
}  // namespace qv::testing
