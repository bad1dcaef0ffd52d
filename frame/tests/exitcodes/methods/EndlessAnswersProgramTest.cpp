// An answer stream that never ends (`yes '' |`) into every method the program lists: each run
// ends by itself within a minute and a megabyte of output, however many blank lines it is given.
// A test a slice of the methods, so that the runs spread over the program's shards.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "frame/tests/exitcodes/ProgramCells.h"

namespace qv::testing {
namespace {

constexpr int kSlices = 4;
constexpr int kLongestRunSeconds = 60;
constexpr std::size_t kMostOutput = 1 << 20;

struct EndlessRun {
  ProgramRun run;
  double seconds = 0;
};

// Blank lines for ever on standard input; the output is cut after kMostOutput bytes and one
// more, which ends a run that goes on writing.
EndlessRun RunOnEndlessBlankLines(const std::string& method) {
  TempFolder own;
  const std::string command = "{ yes '' | timeout " + std::to_string(kLongestRunSeconds) + " '" +
                              std::string(QV_DTMFRAME_PATH) + "' --hive '" + own.File("registry.reg") + "' method " +
                              method + " 2>'" + own.File("err.txt") + "'; echo $? >'" + own.File("rc") +
                              "'; } | head -c " + std::to_string(kMostOutput + 1) + " >'" + own.File("out.txt") + "'";
  const auto start = std::chrono::steady_clock::now();
  const int status = std::system(command.c_str());
  EndlessRun result;
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.run.exitCode = status == 0 ? std::atoi(ReadFile(own.File("rc")).c_str()) : -1;
  result.run.out = ReadFile(own.File("out.txt"));
  result.run.err = ReadFile(own.File("err.txt"));
  return result;
}

class EndlessAnswers : public ::testing::TestWithParam<int> {
protected:
  TempFolder folder;
};

TEST_P(EndlessAnswers, EveryListedMethodEndsWithinAMinuteAndAMegabyte) {
  const auto methods = ListedMethods(folder);
  ASSERT_GT(methods.size(), 10U);
  std::vector<std::string> slice;
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < methods.size(); i += kSlices) {
    slice.push_back(methods[i]);
  }
  std::vector<EndlessRun> endless(slice.size());
  RunSideBySide(slice.size(), [&](std::size_t i) {
    endless[i] = RunOnEndlessBlankLines(slice[i]);
    return endless[i].run;
  });
  for (std::size_t i = 0; i < slice.size(); ++i) {
    SCOPED_TRACE(slice[i]);
    const auto& [run, seconds] = endless[i];
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << "exit " << run.exitCode << "\n" << run.err;
    EXPECT_LE(run.out.size(), kMostOutput) << run.out.substr(run.out.size() - 400);
    EXPECT_LT(seconds, kLongestRunSeconds);
  }
}

INSTANTIATE_TEST_SUITE_P(ExitCodeTable, EndlessAnswers, ::testing::Range(0, kSlices),
                         [](const auto& info) { return "Slice" + std::to_string(info.param); });

}  // namespace
}  // namespace qv::testing
