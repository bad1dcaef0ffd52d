// A kept file's temporary file: made under the project's mark, renamed over the file, and the only
// kind of file beside it that a later writer removes as a leftover.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>
#include <sys/stat.h>

#include "platform/files/KeptFileTemporary.h"
#include "platform/files/testing/TempFolder.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as "", the same as an empty one.
std::string Read(const std::string& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), {}};
}

// Sorted, since a folder lists its entries in no fixed order; hidden names are included.
std::vector<std::string> Names(const testing::TempFolder& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(KeptFileTemporaryTest, OnlyANameOfTheMarkedShapeIsALeftover) {
  const testing::TempFolder folder;
  const std::string target = folder.File("q.ds");
  // Just the first name is a leftover of q.ds. The others lack the mark, have five or seven
  // characters after it, hold a hyphen there, or belong to x.ds.
  for (const char* name : {".q.ds.qvAb12Cd", ".q.ds.Ab12Cd", ".q.ds.backup", ".q.ds.qvAb12C", ".q.ds.qvAb-2Cd",
                           ".q.ds.qvAb12Cde", ".x.ds.qvAb12Cd"})
    std::ofstream(folder.File(name)) << "kept";
  // Link00 and Dir000 are six letters and digits after the mark, so these two fit by name and are
  // kept for what they are.
  fs::create_symlink("q.ds", folder.File(".q.ds.qvLink00"));
  fs::create_directory(folder.File(".q.ds.qvDir000"));
  RemoveKeptFileLeftovers(target);
  EXPECT_EQ(Names(folder), (std::vector<std::string>{".q.ds.Ab12Cd", ".q.ds.backup", ".q.ds.qvAb-2Cd", ".q.ds.qvAb12C",
                                                     ".q.ds.qvAb12Cde", ".q.ds.qvDir000", ".q.ds.qvLink00",
                                                     ".x.ds.qvAb12Cd"}));
}

TEST(KeptFileTemporaryTest, ItReplacesTheFileWithItsModeAndLeavesNothingBeside) {
  const testing::TempFolder folder;
  const std::string target = folder.File("q.ds");
  const KeptFileName name{"data set", "test", target};
  // Longer than the new bytes, so that an old tail left behind would show in the comparison below.
  std::ofstream(target) << "an old data set, longer than the new one";
  ::chmod(target.c_str(), 0640);
  {
    KeptFileTemporary temporary(target, name, KeptFileMode(target, name));
    EXPECT_EQ(fs::path(temporary.Path()).filename().string().rfind(".q.ds.qv", 0), 0u) << temporary.Path();
    // The 4 bytes of q.ds and the 10 added make a name of 14.
    EXPECT_EQ(fs::path(temporary.Path()).filename().string().size(), 4 + kKeptFileTemporaryExtra);
    temporary.ReplaceTarget("new");
  }
  EXPECT_EQ(Read(target), "new");
  struct stat info {};
  ASSERT_EQ(::stat(target.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // After the rename the destructor has nothing to remove: the target is the one entry left.
  EXPECT_EQ(Names(folder), std::vector<std::string>{"q.ds"});
  // Not used: removed, the file as it was.
  { KeptFileTemporary unused(target, name, 0600); }
  EXPECT_EQ(Names(folder), std::vector<std::string>{"q.ds"});
  EXPECT_EQ(Read(target), "new");
}

// The longest name it fits beside, and one byte more.
TEST(KeptFileTemporaryTest, ANameWithoutRoomForItIsRefusedWithTheReason) {
  const testing::TempFolder folder;
  // 255 bytes is the usual limit for one name on Linux, so 245 bytes leave room for the 10 added.
  const std::size_t longest = 255 - kKeptFileTemporaryExtra;
  const std::string fits = folder.File(std::string(longest, 'n'));
  const KeptFileName fitsName{"data set", "test", fits};
  EXPECT_NO_THROW(KeptFileTemporary(fits, fitsName, 0600));
  // At 246 bytes the target's own name would still be allowed; it is the temporary name, at 256,
  // that is too long.
  const std::string tooLong = folder.File(std::string(longest + 1, 'n'));
  try {
    KeptFileTemporary(tooLong, {"data set", "test", "F"}, 0600);
    FAIL() << "made";
  } catch (const ComError& error) {
    // The message shows F because errors take the shown name and not the target's path.
    EXPECT_EQ(error.Description(), "data set F: cannot create a temporary file beside it: file name too long");
  }
  // The first temporary file went with its object, and the second was not made.
  EXPECT_TRUE(fs::is_empty(folder.Path()));
}

}  // namespace
}  // namespace qv
