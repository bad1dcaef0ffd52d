// The frame host's exit codes as a table of cause and subcommand: every online subcommand ends
// with one exit code and one message per cause, as README's table lists them.

#include <gtest/gtest.h>

#include <string>

#include "frame/host/testing/DtmframeRun.h"

namespace qv {
namespace {

using testing::ProgramRun;
using testing::RunDtmframe;
using testing::TempFolder;

// The lines of standard error that are the host's own ("dtmframe: ..."), Qt's notes left out.
int HostLines(const std::string& err) {
  int lines = 0;
  for (std::size_t at = err.find("dtmframe: "); at != std::string::npos; at = err.find("dtmframe: ", at + 1)) {
    if (at == 0 || err[at - 1] == '\n') ++lines;
  }
  return lines;
}

TEST(ExitCodeTable, EachCauseEndsEveryOnlineSubcommandWithItsCodeAndOneMessage) {
  TempFolder folder;
  const std::string dataSet = "'" + folder.File("q.ds") + "'";
  ASSERT_EQ(RunDtmframe(folder, "upload -o " + dataSet).exitCode, 0);
  const std::string picture = "'" + folder.File("g.png") + "'";
  const std::string subcommands[] = {"read",  "upload -o '" + folder.File("new.ds") + "'",
                                     "download " + dataSet, "compare " + dataSet, "status",
                                     "method transmitter_loop_test </dev/null",
                                     "gui --function online --screenshot " + picture};
  struct Cause {
    const char* name;
    const char* options;
    int exitCode;
    const char* says;
  };
  const Cause causes[] = {
      {"no device", "--sim-fault no-answer:all:always", 3, "dtmframe: no device: "},
      {"wrong device", "--sim-fault wrong-identity:0:always", 4, "dtmframe: wrong device: "},
  };
  for (const auto& cause : causes) {
    for (const auto& subcommand : subcommands) {
      SCOPED_TRACE(std::string(cause.name) + " / " + subcommand);
      const ProgramRun run = RunDtmframe(folder, std::string(cause.options) + " " + subcommand);
      EXPECT_EQ(run.exitCode, cause.exitCode) << run.err;
      const auto first = run.err.find("dtmframe: ");
      ASSERT_NE(first, std::string::npos) << run.err;
      EXPECT_EQ(run.err.find(cause.says), first) << run.err;
      // The window adds the DTM's own account after the cause; the console commands say it once.
      if (subcommand.rfind("gui", 0) != 0) {
        EXPECT_EQ(HostLines(run.err), 1) << run.err;
      }
    }
  }
  EXPECT_EQ(RunDtmframe(folder, "download " + dataSet).exitCode, 0) << "the data set is left as it was";

  // The other causes, one subcommand each.
  struct Other {
    const char* arguments;
    int exitCode;
    const char* says;
  };
  const Other others[] = {
      {"--user-level observer upload -o x.ds", 1, "dtmframe: The DTM refused the upload. It said: User role too low"},
      {"--user-level observer download ", 1, "dtmframe: The DTM refused the download. It said: User role too low"},
      {"--sim-fault refusal:3:always read", 5, "values were not read"},
      {"upload", 2, "dtmframe: --output is required"},
  };
  for (const auto& other : others) {
    SCOPED_TRACE(other.arguments);
    std::string arguments = other.arguments;
    if (arguments.ends_with(' ')) arguments += dataSet;
    const ProgramRun run = RunDtmframe(folder, arguments);
    EXPECT_EQ(run.exitCode, other.exitCode) << run.err;
    EXPECT_NE(run.err.find(other.says), std::string::npos) << run.err;
    EXPECT_EQ(HostLines(run.err), 1) << run.err;
  }
  ASSERT_EQ(RunDtmframe(folder, "set " + dataSet + " tag=CHANGED").exitCode, 0);
  const ProgramRun differs = RunDtmframe(folder, "compare " + dataSet);
  EXPECT_EQ(differs.exitCode, 6) << differs.err;
  EXPECT_NE(differs.out.find("differ (1 value(s))"), std::string::npos) << differs.out;
}

}  // namespace
}  // namespace qv
