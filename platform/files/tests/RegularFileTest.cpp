// A file only read: its bytes where it is a regular file, else nothing and why, never blocking.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/RegularFile.h"
#include "platform/files/testing/TempFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(RegularFile, IsReadWholeOrNothingAndTheRefusalSaysWhy) {
  const testing::TempFolder folder("qv-regularfile");
  // The length 4 is given because the literal starts with a NUL, which would otherwise end it at
  // once. The NUL, the line end and the byte above ASCII must come back unchanged.
  const std::string bytes = std::string(100000, 'x') + std::string("\0\r\n\xE9", 4);
  std::ofstream(folder.Path() / "file", std::ios::binary) << bytes;
  std::ofstream(folder.Path() / "empty", std::ios::binary).flush();
  fs::create_directory(folder.Path() / "folder");
  ASSERT_EQ(::mkfifo((folder.Path() / "fifo").c_str(), 0600), 0);
  // Relative links, resolved from the folder they lie in; nothing named gone exists there.
  fs::create_symlink("file", folder.Path() / "link");
  fs::create_symlink("gone", folder.Path() / "dangling");
  struct Case {
    const char* name;
    std::optional<std::string> read;
    std::string refusal;
  };
  // An empty file reads as an empty string, distinct from the nothing of a refused one. The
  // system's reasons keep their capital here, and /dev/null is refused although it could be
  // opened.
  const Case cases[] = {{"file", bytes, ""},
                        {"empty", std::string(), ""},
                        {"link", bytes, ""},
                        {"missing", std::nullopt, "No such file or directory"},
                        {"dangling", std::nullopt, "No such file or directory"},
                        {"folder", std::nullopt, "not a regular file"},
                        {"fifo", std::nullopt, "not a regular file"},
                        {"/dev/null", std::nullopt, "not a regular file"}};
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    // An absolute name is used as it is; the others lie in the test's folder.
    const std::string path = row.name[0] == '/' ? std::string(row.name) : (folder.Path() / row.name).string();
    EXPECT_EQ(ReadRegularFile(path), row.read);
    EXPECT_EQ(RegularFileReadRefusal(path), row.refusal);
  }
}

}  // namespace
}  // namespace qv
