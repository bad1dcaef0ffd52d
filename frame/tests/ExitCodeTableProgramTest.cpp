// The frame host's exit codes as a table of cause and subcommand: every online subcommand ends
// with one exit code and one message per cause, as README's table lists them. The runs are
// separate processes, each in a folder of its own with its own copy of the data set, and run side
// by side (most of them wait for a device that does not answer).

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "frame/host/testing/DtmframeRun.h"

namespace qv {
namespace {

using testing::ProgramRun;
using testing::RunDtmframe;
using testing::TempFolder;

// The lines of standard error that start so; by default the host's own ("dtmframe: ..."), Qt's
// notes left out.
int HostLines(const std::string& err, const std::string& start = "dtmframe: ") {
  int lines = 0;
  for (std::size_t at = err.find(start); at != std::string::npos; at = err.find(start, at + 1)) {
    if (at == 0 || err[at - 1] == '\n') ++lines;
  }
  return lines;
}

struct Case {
  std::string arguments;  // "DS" stands for the case's data set, "DIR" for its folder
  int exitCode;
  std::string says;         // the first line of the host's own on standard error starts so
  bool oneMessage = true;   // the window follows its cause with the DTM's own account
  std::string reason = {};  // the first line names it too
};

class ExitCodeTable : public ::testing::Test {
protected:
  // Runs every case side by side, each with its own folder and a copy of the uploaded data set.
  std::vector<ProgramRun> RunAll(const std::vector<Case>& cases) {
    std::vector<ProgramRun> results;
    constexpr std::size_t kAtOnce = 12;
    for (std::size_t from = 0; from < cases.size(); from += kAtOnce) {
      const std::vector<Case> batch(
          cases.begin() + static_cast<std::ptrdiff_t>(from),
          cases.begin() + static_cast<std::ptrdiff_t>(std::min(cases.size(), from + kAtOnce)));
      for (auto& run : RunSideBySide(batch)) results.push_back(std::move(run));
    }
    return results;
  }

  std::vector<ProgramRun> RunSideBySide(const std::vector<Case>& cases) {
    std::vector<std::future<ProgramRun>> runs;
    for (const auto& c : cases) {
      runs.push_back(std::async(std::launch::async, [this, c] {
        TempFolder own;
        std::filesystem::copy_file(dataSet, own.File("q.ds"));
        // The loop test's answers: 4 mA, then exit.
        std::ofstream(own.File("answers")) << "\n1\n\n4\n\n\n";
        std::string arguments = c.arguments;
        for (const auto& [mark, path] :
             {std::pair<std::string, std::string>{"DS", own.File("q.ds")}, {"DIR", own.Path().string()}}) {
          for (auto at = arguments.find(mark); at != std::string::npos; at = arguments.find(mark, at + path.size())) {
            arguments.replace(at, mark.size(), "'" + path + "'");
          }
        }
        return RunDtmframe(own, arguments);
      }));
    }
    std::vector<ProgramRun> results;
    for (auto& run : runs) results.push_back(run.get());
    return results;
  }

  void SetUp() override { ASSERT_EQ(RunDtmframe(folder, "upload -o '" + dataSet + "'").exitCode, 0); }

  TempFolder folder;
  std::string dataSet = folder.File("q.ds");
};

TEST_F(ExitCodeTable, EachCauseEndsEveryOnlineSubcommandWithItsCodeAndOneMessage) {
  const std::vector<std::string> subcommands = {"read",
                                                "upload -o DIR/new.ds",
                                                "download DS",
                                                "compare DS",
                                                "status",
                                                "method transmitter_loop_test </dev/null",
                                                "gui --function online --screenshot DIR/g.png"};
  // The subcommands that read the tag (command 13); the others never send it.
  const std::vector<std::string> readingTheTag = {"read", "upload -o DIR/new.ds", "compare DS"};
  // A cause: its options, its exit code, how the host's line starts and the reason it names in
  // every subcommand it reaches (all online ones unless named).
  struct Cause {
    const char* options;
    int exitCode;
    const char* says;
    const char* reason;
    const std::vector<std::string>* reaches = nullptr;
    const char* alsoTheDtm = "gui";  // the subcommand that follows a channel's cause with the DTM's own account
  };
  const Cause causes[] = {
      {"--sim-fault no-answer:all:always", 3, "dtmframe: no device: ", "No device answered at polling address 0"},
      {"--sim-fault wrong-identity:0:always", 4,
       "dtmframe: wrong device: ", "The connected device does not match to the current DTM."},
      {"--sim-fault busy:0:always", 3, "dtmframe: no device: ", "stayed busy"},
      {"--sim-fault comm-error:0:always", 3, "dtmframe: no device: ", "communication error 0x88"},
      // The channel took the reply; the DTM's check did not, in its own words.
      {"--sim-fault short-reply:0:always", 3, "dtmframe: no device: ", "Device does not respond!"},
      {"--sim-fault refusal:0:always", 3, "dtmframe: no device: ", "answered command 0 with response code 16"},
      {"--sim-fault delayed:0:always", 3, "dtmframe: no device: ", "did not end its delayed response"},
      {"--hart-ip 127.0.0.1:1", 3, "dtmframe: no device: ", "could not be opened"},
      // Connected, then the tag's command is refused, or never answered.
      {"--sim-fault refusal:13:always", 5, "dtmframe: ", "values", &readingTheTag, "upload"},
      {"--sim-fault no-answer:13:always", 3, "dtmframe: no device: the device stopped answering", "", &readingTheTag},
  };
  std::vector<Case> cases;
  for (const Cause& cause : causes) {
    for (const auto& subcommand : cause.reaches ? *cause.reaches : subcommands) {
      const bool oneMessage = subcommand.rfind("gui", 0) != 0 && subcommand.rfind(cause.alsoTheDtm, 0) != 0;
      cases.push_back(
          {std::string(cause.options) + " " + subcommand, cause.exitCode, cause.says, oneMessage, cause.reason});
    }
  }
  // The other causes, one subcommand each.
  cases.push_back({"--user-level observer upload -o DIR/x.ds", 1,
                   "dtmframe: The DTM refused the upload. It said: User role too low"});
  cases.push_back(
      {"--user-level observer download DS", 1, "dtmframe: The DTM refused the download. It said: User role too low"});
  cases.push_back({"--sim-fault refusal:3:always read", 5, "dtmframe: 4 of 23 values were not read"});
  cases.push_back({"upload", 2, "dtmframe: --output is required"});
  cases.push_back({"download DIR/none.ds", 1, "dtmframe: data set "});

  const auto runs = RunAll(cases);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    const auto& run = runs[i];
    SCOPED_TRACE(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    const auto first = run.err.find("dtmframe: ");
    ASSERT_NE(first, std::string::npos) << run.err;
    EXPECT_EQ(run.err.find(c.says), first) << run.err;
    if (c.oneMessage) {
      EXPECT_EQ(HostLines(run.err), 1) << run.err;
    }
    // The host's own line names the reason, whatever follows it.
    const std::string firstLine = run.err.substr(first, run.err.find('\n', first) - first);
    EXPECT_NE(firstLine.find(c.reason), std::string::npos) << run.err;
  }

  // A data set changed offline differs from the device: 6, the count on standard output.
  ASSERT_EQ(RunDtmframe(folder, "set '" + dataSet + "' tag=CHANGED").exitCode, 0);
  const ProgramRun differs = RunDtmframe(folder, "compare '" + dataSet + "'");
  EXPECT_EQ(differs.exitCode, 6) << differs.err;
  EXPECT_NE(differs.out.find("differ (1 value(s))"), std::string::npos) << differs.out;
}

// After the connect one rule: a request the work needs ends the run with the code of its cause (3
// no answer, 5 a read, 1 a write), naming the cause; the connect's own read of the tag, which
// status, download, method and gui do not need, is one warning line and the run ends with the code
// of its work; a device busy once is asked again. A row a command and its role, each row a test of
// its own so that the rows spread over the program's shards.
enum class Role { Connect, Read, NotNeeded, Write, NotSent };

struct RequestRow {
  const char* name;
  int command;
  Role role;
  std::vector<std::string> subcommands;
};

void PrintTo(const RequestRow& row, std::ostream* os) { *os << row.name; }

const std::string kLoopTest = "method transmitter_loop_test --answers DIR/answers";
const std::string kOnlineWindow = "gui --function online --screenshot DIR/g.png";

const RequestRow kRequestRows[] = {
    {"Command0AtTheConnect",
     0,
     Role::Connect,
     {"read", "upload -o DIR/new.ds", "download DS", "compare DS", "status", kLoopTest, kOnlineWindow}},
    {"Command13Read", 13, Role::Read, {"read", "upload -o DIR/new.ds", "compare DS"}},
    {"Command13NotNeeded", 13, Role::NotNeeded, {"status", "download DS", kLoopTest, kOnlineWindow}},
    {"Command1Read", 1, Role::Read, {"read", "upload -o DIR/new.ds", "compare DS"}},
    {"Command3Read", 3, Role::Read, {"read", "compare DS"}},
    {"Command15Read", 15, Role::Read, {"read", "upload -o DIR/new.ds", "compare DS"}},
    {"Command48NotSent", 48, Role::NotSent, {"read", "status"}},
    {"Command40Write", 40, Role::Write, {kLoopTest}},
    {"Command17Write", 17, Role::Write, {"download DS"}},
    {"Command18Write", 18, Role::Write, {"download DS"}},
};

class RequestAfterTheConnect : public ExitCodeTable, public ::testing::WithParamInterface<RequestRow> {};

TEST_P(RequestAfterTheConnect, EndsByItsCause) {
  struct Cause {
    const char* kind;
    const char* count;
    std::vector<std::string> words;  // one of them is on standard output or error (any case)
  };
  const Cause causes[] = {
      {"no-answer", "always", {"stopped answering", "did not answer"}},
      {"refusal", "always", {"access restricted"}},
      {"busy", "1", {}},  // asked again: no failure
      {"busy", "always", {"busy"}},
      {"comm-error", "always", {"0x88", "parity"}},
      {"short-reply", "always", {"cut short", "not enough bytes", "impossible to communicate"}},
      {"delayed", "always", {"did not end"}},
      {"code-35", "1", {}},  // sent again as a new request: no failure
      {"code-35", "always", {"response code 35"}},
      {"code-36", "always", {"response code 36"}},
  };
  const RequestRow& row = GetParam();
  struct Cell {
    Case run;
    const Cause* cause;
  };
  std::vector<Cell> cells;
  for (const Cause& cause : causes) {
    // The connect's faults but these are in the table above.
    const std::string kind = cause.kind;
    const bool once = std::string(cause.count) == "1";
    if (row.role == Role::Connect && kind != "code-35" && kind != "code-36" && !once) continue;
    for (const auto& subcommand : row.subcommands) {
      int exitCode = 0;
      if (!once) {
        switch (row.role) {
          case Role::Connect:
            exitCode = 3;
            break;
          case Role::Read:
            exitCode = kind == "no-answer" ? 3 : 5;
            break;
          case Role::Write:
            exitCode = kind == "no-answer" ? 3 : 1;
            break;
          case Role::NotNeeded:
          case Role::NotSent:
            break;
        }
      }
      const std::string options =
          "--sim-fault " + kind + ":" + std::to_string(row.command) + ":" + cause.count + " " + subcommand;
      cells.push_back({{options, exitCode, "dtmframe: "}, &cause});
    }
  }
  std::vector<Case> cases;
  for (const auto& cell : cells) cases.push_back(cell.run);
  const auto runs = RunAll(cases);
  const auto lower = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
  };
  const std::string warning = "dtmframe: warning: command 13 (the connect's read of the tag): ";
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto& cell = cells[i];
    const auto& run = runs[i];
    SCOPED_TRACE(cell.run.arguments);
    EXPECT_EQ(run.exitCode, cell.run.exitCode) << run.err;
    const bool warned = run.err.find(warning) != std::string::npos;
    const bool failed = cell.run.exitCode != 0;
    const bool warns = row.role == Role::NotNeeded && !cell.cause->words.empty();
    EXPECT_EQ(warned, warns) << run.err;
    if (!failed && !warns) {
      EXPECT_EQ(HostLines(run.err), 0) << run.err;
      continue;
    }
    if (warns) {
      // The window also names each value it could not show, one warning line each.
      if (cell.run.arguments.find(" gui ") != std::string::npos) {
        EXPECT_EQ(HostLines(run.err), HostLines(run.err, "dtmframe: warning: ")) << run.err;
      } else {
        EXPECT_EQ(HostLines(run.err), 1) << run.err;
      }
    }
    const std::string said = lower(warns ? run.err.substr(run.err.find(warning)) : run.out + run.err);
    EXPECT_TRUE(std::any_of(cell.cause->words.begin(), cell.cause->words.end(),
                            [&](const std::string& word) { return said.find(word) != std::string::npos; }))
        << run.out << run.err;
  }
}

INSTANTIATE_TEST_SUITE_P(ExitCodeTable, RequestAfterTheConnect, ::testing::ValuesIn(kRequestRows),
                         [](const ::testing::TestParamInfo<RequestRow>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
