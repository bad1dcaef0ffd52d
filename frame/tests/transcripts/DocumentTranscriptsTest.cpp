// Every ```console block of README.md and docs/*.md, run as a transcript: a test a page.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "frame/tests/transcripts/PageRun.h"

namespace qv::testing {
namespace {

struct DocumentPage {
  const char* name;  // the test's name: the path with letters, digits and '_' only
  const char* path;  // below the project's folder
};

constexpr DocumentPage kPages[] = {
#include "DocumentPages.inc"
};

std::string ReadPage(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void PrintTo(const DocumentPage& page, std::ostream* out) { *out << page.path; }

class DocumentTranscripts : public ::testing::TestWithParam<DocumentPage> {};

TEST_P(DocumentTranscripts, EveryConsoleExampleRunsAsShown) {
  const DocumentPage page = GetParam();
  const std::string markdown = ReadPage(std::string(QV_PROJECT_SOURCE_DIR) + "/" + page.path);
  ASSERT_FALSE(markdown.empty()) << page.path << " could not be read";
  const auto result = RunPage(page.path, markdown, {QV_DTMFRAME_PATH, QV_TEST_SERVER_PATH, QV_REGISTER_TOOL_PATH});
  for (const auto& failure : result.failures) ADD_FAILURE() << failure;
  if (std::string(page.path) == "README.md") {
    EXPECT_GT(result.stepsRun, 0) << "README.md runs no step";
  }
}

INSTANTIATE_TEST_SUITE_P(, DocumentTranscripts, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<DocumentPage>& info) { return info.param.name; });

}  // namespace
}  // namespace qv::testing
