/*
 * Turns one page's markdown into a list of failures by running its console blocks against the
 * given programs. RunPage reads the blocks, makes the folders and hands each block to RunBlock,
 * which starts the block's server if it needs one, runs the steps and compares what they printed.
 * Blocks share the folders and the result, while a server and its PORT last for one block. A
 * failing step is recorded and the next one still runs.
 */
#include "frame/tests/transcripts/PageRun.h"

#include <cstdlib>
#include <filesystem>

#include "frame/tests/transcripts/ConsoleBlocks.h"
#include "frame/tests/transcripts/TranscriptProcess.h"
#include "platform/files/testing/TempFolder.h"

namespace qv::testing {
namespace {

// A step of a method or window in a sanitized build takes some seconds; the bound is far above.
constexpr int kStepBoundSeconds = 240;
constexpr int kServerEndBoundSeconds = 30;

struct PageFolders {
  std::string page;
  std::string scratch;
  std::vector<std::string> environment;
};

// The result is the whole environment of a step, so a variable not listed here does not reach it.
// An unset or empty PATH gives way to a fixed list, so that the shell still finds the system's
// tools.
std::vector<std::string> EnvironmentOf(const std::filesystem::path& root, const std::string& bin) {
  const char* path = std::getenv("PATH");
  std::vector<std::string> environment = {
      "PATH=" + bin + ":" + (path && *path ? path : "/usr/local/bin:/usr/bin:/bin"),
      "HOME=" + (root / "home").string(),
      "QUORVANE_REGISTRY=hive.reg",
      "QT_QPA_PLATFORM=offscreen",
  };
  for (const char* name : {"TMPDIR", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
    if (const char* value = std::getenv(name); value && *value) environment.push_back(std::string(name) + "=" + value);
  }
  return environment;
}

PageFolders MakeFolders(const std::filesystem::path& root, const TranscriptPrograms& programs) {
  for (const char* folder : {"page", "home", "scratch", "bin"}) std::filesystem::create_directory(root / folder);
  // A link keeps its target as given, so the program paths must be absolute: a relative one would
  // be looked up from bin.
  std::filesystem::create_symlink(programs.dtmframe, root / "bin" / "dtmframe");
  std::filesystem::create_symlink(programs.testServer, root / "bin" / "hartip_test_server");
  std::filesystem::create_symlink(programs.registerTool, root / "bin" / "qvregister");
  return {(root / "page").string(), (root / "scratch").string(), EnvironmentOf(root, (root / "bin").string())};
}

void RunBlock(const std::string& page, const ConsoleBlock& block, const PageFolders& folders,
              const TranscriptPrograms& programs, PageRunResult& result) {
  const auto fail = [&](int line, const std::string& what) {
    result.failures.push_back(page + ":" + std::to_string(line) + ": " + what);
  };
  // A copy for each block, so that one block's PORT is not seen by the next.
  std::vector<std::string> environment = folders.environment;
  TranscriptServer server;
  if (block.serverArguments) {
    std::string failure;
    const std::string port =
        server.Start(programs.testServer, *block.serverArguments, folders.page, folders.scratch, environment, &failure);
    if (port.empty()) {
      fail(block.pageLine, failure);
      return;
    }
    environment.push_back("PORT=" + port);
  }
  for (const auto& step : block.steps) {
    const StepRun run =
        RunTranscriptCommand(folders.page, folders.scratch, environment, step.command, kStepBoundSeconds);
    ++result.stepsRun;
    if (!run.failure.empty()) {
      fail(step.pageLine, "`$ " + step.command + "`: " + run.failure);
      continue;
    }
    // The mismatch already starts with its own "LINE: ", so only the page goes before it; fail
    // would add a second line number.
    if (const auto mismatch = MismatchOf(step, run.output)) result.failures.push_back(page + ":" + *mismatch);
  }
  if (block.serverArguments) {
    if (const std::string failure = server.Stop(kServerEndBoundSeconds); !failure.empty())
      fail(block.pageLine, failure);
  }
}

}  // namespace

PageRunResult RunPage(const std::string& page, const std::string& markdown, const TranscriptPrograms& programs) {
  PageRunResult result;
  const PageTranscript transcript = ReadConsoleBlocks(markdown);
  for (const auto& error : transcript.errors) result.failures.push_back(page + ":" + error);
  // One error in reading the blocks keeps the whole page from running, and stepsRun stays 0.
  if (!transcript.errors.empty()) return result;
  TempFolder root("qv-docs");
  const PageFolders folders = MakeFolders(root.Path(), programs);
  for (const auto& block : transcript.blocks) RunBlock(page, block, folders, programs, result);
  return result;
}

}  // namespace qv::testing
