// How a transcript's shown lines stand for what a step printed, and how a page's blocks are read.

#include <gtest/gtest.h>

#include <utility>

#include "frame/tests/transcripts/ConsoleBlocks.h"
#include "frame/tests/transcripts/TranscriptMatch.h"

namespace qv::testing {
namespace {

// One shown line, one printed line and whether the first stands for the second.
struct LineCase {
  const char* shown;
  const char* printed;
  bool matches;
};

// The refused cases mark the limits of a wildcard. In "Changed value(s) in q.ds" only a space lies
// between "Changed" and the "v", so there is no figure to stand for; in "a 1 b x c" the second
// wildcard meets the letter "x". The date and time show that one wildcard may span a space between
// figures.
TEST(TranscriptLine, AWildcardInsideALineStandsForAFigureWithoutLetters) {
  const LineCase cases[] = {
      {"Uploaded the data set into q.ds", "Uploaded the data set into q.ds", true},
      {"Uploaded the data set into q.ds", "Uploaded the data set into r.ds", false},
      {"Uploaded the data set into q.ds   ", "Uploaded the data set into q.ds", true},  // end spaces
      {"took ... s", "took 1.25 s", true},
      {"took ... s", "took    12 s", true},  // the spaces around the figure
      {"took ... s", "took 1.25 ms", false},
      {"port ...", "port 40123", true},
      {"port ...", "port 40123 (refused)", false},
      {"... Sensor 1", "12:00:01 Sensor 1", true},
      {"dtmframe: no device: ...", "dtmframe: no device: the device did not answer", false},  // a cause
      {"a...b", "ab", false},  // "..." stands for at least one character
      {"a...b", "a b", false},
      {"a...b", "a1b", true},
      {"Changed ... value(s) in q.ds", "Changed value(s) in q.ds", false},
      {"Changed ... value(s) in q.ds", "Changed 3 value(s) in q.ds", true},
      {"at ...", "at 2026-12-31 04:30:00", true},
      {"a...b...c", "a 1 b 2 c", true},
      {"a...b...c", "a 1 b x c", false},
      {"exact", "exact and more", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LineMatches(c.shown, c.printed), c.matches)
        << "shown \"" << c.shown << "\", printed \"" << c.printed << "\"";
  }
}

TranscriptStep StepShowing(const std::vector<std::string>& lines, int exitCode = 0) {
  TranscriptStep step{10, "cmd", {}, exitCode, exitCode ? 99 : 0};
  int line = 11;
  for (const auto& text : lines) step.shown.push_back({line++, text});
  return step;
}

// Each case is a whole step, run through MismatchOf. The wildcard cases show both sides of the
// border between the streams: "..." may cover "out 2" when "warning" is shown after it, but may
// not cover "warning" itself. The two message cases show the same lines and differ only in the
// stream that printed "dtmframe: warning".
TEST(TranscriptStepMatch, StandardOutputComesFirstAndOnlyItsLinesMayBeLeftOut) {
  struct Case {
    const char* name;
    std::vector<std::string> shown;
    StepOutput printed;
    bool matches;
  };
  const Case cases[] = {
      {"both streams in order", {"out 1", "out 2", "err 1"}, {{"out 1", "out 2"}, {"err 1"}, 0}, true},
      {"error shown above output", {"err 1", "out 1"}, {{"out 1"}, {"err 1"}, 0}, false},
      {"a row left out without ...", {"out 1", "out 3"}, {{"out 1", "out 2", "out 3"}, {}, 0}, false},
      {"rows left out with ...", {"out 1", "...", "out 3"}, {{"out 1", "out 2", "x", "out 3"}, {}, 0}, true},
      {"... for no row", {"out 1", "...", "out 2"}, {{"out 1", "out 2"}, {}, 0}, true},
      {"... over an error line", {"out 1", "..."}, {{"out 1"}, {"warning"}, 0}, false},
      {"... at the end of output", {"out 1", "...", "warning"}, {{"out 1", "out 2"}, {"warning"}, 0}, true},
      {"a line more than shown", {"out 1"}, {{"out 1", "out 2"}, {}, 0}, false},
      {"a line less than shown", {"out 1", "out 2"}, {{"out 1"}, {}, 0}, false},
      {"an exit not shown", {"out 1"}, {{"out 1"}, {}, 1}, false},
      {"a message line printed on standard output",
       {"out 1", "dtmframe: warning"},
       {{"out 1", "dtmframe: warning"}, {}, 0},
       false},
      {"a message line printed on standard error",
       {"out 1", "dtmframe: warning"},
       {{"out 1"}, {"dtmframe: warning"}, 0},
       true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(!MismatchOf(StepShowing(c.shown), c.printed).has_value(), c.matches) << c.name;
  }
  // A shown non-zero exit passes when the command ends with that very code; another failing code,
  // here 1 for 5, is still a mismatch.
  EXPECT_FALSE(MismatchOf(StepShowing({"e"}, 5), {{}, {"e"}, 5}).has_value());
  EXPECT_TRUE(MismatchOf(StepShowing({"e"}, 5), {{}, {"e"}, 1}).has_value());
}

// In these cases the shown lines would otherwise hide the message under a "...", so only the
// separate check on standard output can fail the step. The third case prints the message on both
// streams: showing it for standard error does not excuse the copy on standard output.
TEST(TranscriptStepMatch, AMessageLineOnStandardOutputFailsTheStepWhereverItStands) {
  struct Case {
    const char* name;
    const char* command;
    std::vector<std::string> shown;
    StepOutput printed;
  };
  const Case cases[] = {
      {"under ... at the end of output",
       "dtmframe show q.ds",
       {"out 1", "..."},
       {{"out 1", "dtmframe: warning: x"}, {}, 0}},
      {"under ... between rows",
       "dtmframe show q.ds",
       {"out 1", "...", "out 3"},
       {{"out 1", "dtmframe: warning: x", "out 3"}, {}, 0}},
      {"under ... beside the same line on standard error",
       "dtmframe show q.ds",
       {"...", "dtmframe: warning: x"},
       {{"dtmframe: warning: x"}, {"dtmframe: warning: x"}, 0}},
      {"a program started by its path after env and assignments",
       "env HOME=h QUORVANE_REGISTRY=r build/bin/dtmframe read",
       {"..."},
       {{"dtmframe: 1 of 23 values were not read"}, {}, 0}},
      {"the register tool's prefix", "qvregister m.so", {"..."}, {{"qvregister: m.so: x"}, {}, 0}},
  };
  for (const auto& c : cases) {
    TranscriptStep step = StepShowing(c.shown);
    // The real command has to replace "cmd", because the prefix looked for is taken from the
    // program that the command starts.
    step.command = c.command;
    const auto mismatch = MismatchOf(step, c.printed);
    ASSERT_TRUE(mismatch.has_value()) << c.name;
    // The command's line is named, not a shown line, since the message may lie under a wildcard.
    EXPECT_EQ(mismatch->rfind("10: ", 0), 0u) << c.name << ": " << *mismatch;
    EXPECT_NE(mismatch->find("on standard output"), std::string::npos) << c.name << ": " << *mismatch;
  }
}

TEST(TranscriptStepMatch, AMismatchNamesThePageLineWhereItShows) {
  const auto mismatch = MismatchOf(StepShowing({"out 1", "out 2", "out 3"}), {{"out 1", "out X", "out 3"}, {}, 0});
  ASSERT_TRUE(mismatch.has_value());
  EXPECT_EQ(mismatch->rfind("12: ", 0), 0u) << *mismatch;
  const auto exit = MismatchOf(StepShowing({"out 1"}, 1), {{"out 1"}, {}, 0});
  ASSERT_TRUE(exit.has_value());
  // The lines agree and only the exit differs, so the line of the shown exit is named.
  EXPECT_EQ(exit->rfind("99: ", 0), 0u) << *exit;
}

TEST(ConsoleBlocks, ReadsStepsExitsAndServerNeedsOfConsoleFencesOnly) {
  const auto page = ReadConsoleBlocks(
      "Text\n"
      "```sh\n"
      "$ not run\n"
      "```\n"
      "```console\n"
      "$ a one\n"
      "one\n"
      "$ a two\n"
      "two\n"
      "[exit 3]\n"
      "```\n"
      "1. In a list:\n"
      "   ```console\n"
      "   # needs: hartip_test_server --sim-state s.state\n"
      "   $ b\n"
      "     indented\n"
      "   ```\n");
  // The message is evaluated only when the assertion fails, so front() is not called on an empty
  // list.
  ASSERT_TRUE(page.errors.empty()) << page.errors.front();
  // The sizes are asserted, not just expected, because the indexing below would go out of range
  // after a wrong count.
  ASSERT_EQ(page.blocks.size(), 2u);
  const auto& first = page.blocks[0];
  ASSERT_EQ(first.steps.size(), 2u);
  EXPECT_EQ(first.steps[0].command, "a one");
  EXPECT_EQ(first.steps[0].pageLine, 6);
  EXPECT_EQ(first.steps[1].exitCode, 3);
  EXPECT_EQ(first.steps[1].exitPageLine, 10);
  EXPECT_FALSE(first.serverArguments.has_value());
  const auto& second = page.blocks[1];
  EXPECT_EQ(second.serverArguments.value_or("none"), "--sim-state s.state");
  ASSERT_EQ(second.steps.size(), 1u);
  ASSERT_EQ(second.steps[0].shown.size(), 1u);
  // The fence's own indent of three spaces is taken off and the rest kept: five spaces before
  // "indented" leave two.
  EXPECT_EQ(second.steps[0].shown[0].text, "  indented");
}

// Each page breaks one rule: output before the first command, an exit without a number, lines
// after the exit, an unknown need, a block without steps, a fence left open, and three spellings
// of the fence's opening line that are not plain "console".
TEST(ConsoleBlocks, RefusesWhatCannotBeATranscript) {
  const char* pages[] = {
      "```console\noutput before a command\n$ a\n```\n",
      "```console\n$ a\n[exit ...]\n```\n",
      "```console\n$ a\n[exit 1]\nmore\n```\n",
      "```console\n# needs: something-else\n$ a\n```\n",
      "```console\n```\n",
      "```console\n$ a\n",
      "```Console\n$ a\n```\n",
      "```console title=\"x\"\n$ a\n```\n",
      "```shell-session\n$ a\n```\n",
  };
  for (const char* text : pages) EXPECT_FALSE(ReadConsoleBlocks(text).errors.empty()) << text;
}

// Pairs each of the nine fences with each of the four steps, 36 pages in all. A step of one of the
// programs under a fence that is not run must be an error, or the page would show output that
// nothing checks.
TEST(ConsoleBlocks, AFenceOtherThanConsoleOrTextHoldingAProgramsStepFailsAtItsFence) {
  const char* fences[] = {"sh", "bash", "shell", "terminal", "console{title=x}", "console,x", "consoles", "", "~~~sh"};
  const char* steps[] = {"$ dtmframe --sim-state s.state status", "  $ env -u X HOME=h build/bin/dtmframe read",
                         "$ QUORVANE_REGISTRY=hive.reg qvregister --help", "$ ./hartip_test_server --port 0"};
  for (const std::string fence : fences) {
    for (const std::string step : steps) {
      const bool tilde = fence.rfind("~~~", 0) == 0;
      const std::string page = "Text\n\n" + (tilde ? fence : "```" + fence) + "\nscripts/run.sh\n" + step + "\n" +
                               (tilde ? "~~~" : "```") + "\n";
      const auto read = ReadConsoleBlocks(page);
      ASSERT_EQ(read.errors.size(), 1u) << page;
      EXPECT_EQ(read.errors.front().rfind("3: ", 0), 0u) << read.errors.front();
    }
  }
  // These must stay free of errors: a "text" fence may hold a program's step, and an "sh" fence
  // may hold a program without the "$ " or steps of other programs.
  const char* kept[] = {
      "```text\n$ dtmframe --sim-state s.state status\n```\n",
      "```sh\nscripts/run.sh\nbuild/bin/qvregister build/bin/SDKManager.so\n```\n",
      "```sh\n$ make\n$ env X=1 cmake ..\n```\n",
  };
  for (const char* text : kept) EXPECT_TRUE(ReadConsoleBlocks(text).errors.empty()) << text;
}

// The program is the first word after an optional env with its options and any assignments,
// without its folder. "=x" has no name before the sign, so it counts as the program and not as an
// assignment; "A=1" alone leaves no program and gives an empty string.
TEST(ConsoleBlocks, TheProgramOfACommand) {
  const std::pair<const char*, const char*> cases[] = {
      {"dtmframe read", "dtmframe"},
      {"build/bin/dtmframe read", "dtmframe"},
      {"env dtmframe read", "dtmframe"},
      {"env -i -u HOME PATH=/bin /x/qvregister m.so", "qvregister"},
      {"A=1 B_2=x hartip_test_server", "hartip_test_server"},
      {"printf 'a=b' > f", "printf"},
      {"=x dtmframe", "=x"},
      {"A=1", ""},
  };
  for (const auto& [command, program] : cases) EXPECT_EQ(ProgramOf(command), program) << command;
}

}  // namespace
}  // namespace qv::testing
