// What a hive path may be: a regular file or nothing, a symbolic link written through; anything
// else is refused without being touched or blocked on.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include "platform/com/errors/ComError.h"
#include "platform/com/errors/tests/CaughtError.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/tests/TempHive.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::CaughtError;
using testing::ReadFile;
using testing::TempFolder;

const char* const kKey = "HKCR\\QvTest.Class";
const std::string kStored = "Windows Registry Editor Version 5.00\n\n[HKEY_CLASSES_ROOT\\QvTest.Class]\n@=\"stored\"\n";

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// What a path is, as lstat sees it, and the text of what it leads to when that is a file.
struct PathState {
  fs::file_type type = fs::file_type::none;
  std::string text;
  bool operator==(const PathState&) const = default;
};

PathState StateOf(const std::string& path) {
  PathState state;
  std::error_code error;
  state.type = fs::symlink_status(path, error).type();
  if (fs::is_regular_file(fs::status(path, error))) state.text = ReadFile(path);
  return state;
}

std::string MakeSocket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const int bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  ::close(fd);
  return bound == 0 ? std::string() : std::strerror(errno);
}

// A character device like /dev/null, where this process may make one; else the reason it may not.
std::string MakeNullDevice(const std::string& path) {
  if (::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0) return {};
  return std::string("cannot make a character device here: ") + std::strerror(errno);
}

struct HiveCase {
  const char* name;
  // Makes the path in the folder; returns a reason to skip the case, or "".
  std::function<std::string(const TempFolder&, const std::string&)> make;
  const char* readError;   // "": reads as a hive holding readValue
  const char* readValue;   // the key's default value read, "" when the hive is empty
  const char* writeError;  // "": a change is saved
};

std::string Nothing(const TempFolder&, const std::string&) { return {}; }

const HiveCase kCases[] = {
    {"regular", [](auto&, auto& path) { WriteText(path, kStored); return std::string(); }, "", "stored", ""},
    {"missing", Nothing, "", "", ""},
    {"empty", [](auto&, auto& path) { WriteText(path, ""); return std::string(); }, "", "", ""},
    {"garbage",
     [](auto&, auto& path) { WriteText(path, "Windows Registry Editor Version 5.00\n\ngarbage\n"); return std::string(); },
     ": line 3: not a registry file", "", ": line 3: not a registry file"},
    {"symlink",
     [](auto& folder, auto& path) {
       WriteText(folder.File("target.reg"), kStored);
       fs::create_symlink("target.reg", path);
       return std::string();
     },
     "", "stored", ""},
    {"dangling symlink", [](auto& folder, auto& path) { fs::create_symlink(folder.File("new/target.reg"), path); return std::string(); },
     "", "", ""},
    {"fifo", [](auto&, auto& path) { return ::mkfifo(path.c_str(), 0666) == 0 ? std::string() : std::strerror(errno); },
     ": not a regular file", "", ": not a regular file"},
    {"socket", [](auto&, auto& path) { return MakeSocket(path); }, ": not a regular file", "", ": not a regular file"},
    {"directory", [](auto&, auto& path) { fs::create_directory(path); return std::string(); }, ": not a regular file", "",
     ": not a regular file"},
    {"read-only",
     [](auto&, auto& path) {
       WriteText(path, kStored);
       fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
       return std::string();
     },
     "", "stored", ": permission denied"},
    {"character device", [](auto&, auto& path) { return MakeNullDevice(path); }, ": not a regular file", "",
     ": not a regular file"},
    {"symlink to a character device",
     [](auto& folder, auto& path) {
       const auto reason = MakeNullDevice(folder.File("null"));
       if (reason.empty()) fs::create_symlink(folder.File("null"), path);
       return reason;
     },
     ": not a regular file", "", ": not a regular file"},
};

class HivePath : public ::testing::TestWithParam<HiveCase> {};

TEST_P(HivePath, IsReadAndWrittenOnlyAsARegularFile) {
  const HiveCase& c = GetParam();
  TempFolder folder;
  const std::string path = folder.File("registry.reg");
  if (const auto reason = c.make(folder, path); !reason.empty()) GTEST_SKIP() << reason;
  const PathState before = StateOf(path);
  auto hive = RegistryHive::FromFile(path);

  if (*c.readError) {
    const auto error = CaughtError([&] { hive->KeyExists(kKey); });
    EXPECT_EQ(error.Description().rfind("registry hive " + path, 0), 0u) << error.Description();
    EXPECT_NE(error.Description().find(c.readError), std::string::npos) << error.Description();
  } else {
    const auto value = hive->FindValue(RegistryKeyPath::Parse(kKey), "");
    EXPECT_EQ(value ? value->Text() : "", c.readValue);
  }

  if (*c.writeError) {
    const auto error = CaughtError([&] { hive->SetString(kKey, "", "changed"); });
    EXPECT_EQ(error.Description().rfind("registry hive " + path, 0), 0u) << error.Description();
    EXPECT_NE(error.Description().find(c.writeError), std::string::npos) << error.Description();
    EXPECT_EQ(StateOf(path), before) << "touched";
  } else {
    hive->SetString(kKey, "", "changed");
    // A link stays a link; a missing file becomes one.
    const PathState after = StateOf(path);
    EXPECT_EQ(after.type, before.type == fs::file_type::not_found ? fs::file_type::regular : before.type);
    EXPECT_NE(after.text.find("@=\"changed\""), std::string::npos) << after.text;
    EXPECT_EQ(RegistryHive::FromFile(path)->Value(kKey, "").Text(), "changed");
  }
}

INSTANTIATE_TEST_SUITE_P(Kinds, HivePath, ::testing::ValuesIn(kCases), [](const auto& info) {
  std::string name = info.param.name;
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// A change that leaves the contents as they were writes nothing, so a read-only hive that already
// holds the value is no error.
TEST(HiveFile, AnUnchangedHiveIsNotWritten) {
  TempFolder folder;
  const std::string path = folder.File("registry.reg");
  WriteText(path, kStored);
  fs::permissions(path, fs::perms::owner_read);
  struct stat before {};
  ::stat(path.c_str(), &before);

  auto hive = RegistryHive::FromFile(path);
  hive->SetString(kKey, "", "stored");
  hive->Update([&] {
    hive->SetString(kKey, "", "for a moment");
    hive->SetString(kKey, "", "stored");
  });
  struct stat after {};
  ::stat(path.c_str(), &after);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(ReadFile(path), kStored);
}

// A symbolic link shares the lock of its target: writers through either lose nothing.
TEST(HiveFile, WritersThroughALinkAndItsTargetShareOneFile) {
  TempFolder folder;
  const std::string target = folder.File("target.reg");
  fs::create_symlink(target, folder.File("link.reg"));
  auto direct = RegistryHive::FromFile(target);
  auto linked = RegistryHive::FromFile(folder.File("link.reg"));
  direct->SetString("HKLM\\A", "direct", "1");
  linked->SetString("HKLM\\A", "linked", "2");
  EXPECT_EQ(direct->Values("HKLM\\A").size(), 2u);
  EXPECT_TRUE(fs::exists(target + ".lock"));
  EXPECT_FALSE(fs::exists(folder.File("link.reg.lock")));
  EXPECT_TRUE(fs::is_symlink(folder.File("link.reg")));
}

// A hive a user named is never given a folder: one missing where the file or its link's target
// would stand is refused, also when it went after the hive was named; the default hive's is made.
TEST(HiveFile, ANamedHiveInAMissingFolderIsRefusedAndTheFolderNotMade) {
  TempFolder folder;
  const std::string missing = folder.File("nofolder/sub");
  const std::string link = folder.File("l.reg");
  fs::create_symlink(missing + "/h.reg", link);
  const auto linked = CaughtError([&] { RegistryHive::FromNamedFile(link); });
  EXPECT_EQ(linked.Number(), E_INVALIDARG);
  EXPECT_EQ(linked.Description(), "registry hive " + link + " (" + missing + "/h.reg): no such folder " + missing);

  fs::create_directories(folder.File("gone"));
  auto named = RegistryHive::FromNamedFile(folder.File("gone/h.reg"));
  auto made = RegistryHive::FromFile(folder.File("gone/made.reg"));
  fs::remove(folder.File("gone"));
  const auto write = CaughtError([&] { named->SetString("HKLM\\A", "x", "1"); });
  EXPECT_EQ(write.Description(),
            "registry hive " + folder.File("gone/h.reg") + ": no such folder " + folder.File("gone"));
  EXPECT_FALSE(fs::exists(folder.File("gone")));
  made->SetString("HKLM\\A", "x", "1");
  EXPECT_TRUE(fs::is_regular_file(folder.File("gone/made.reg")));
}

TEST(HiveFile, ALoopOfLinksIsRefused) {
  TempFolder folder;
  fs::create_symlink(folder.File("b.reg"), folder.File("a.reg"));
  fs::create_symlink(folder.File("a.reg"), folder.File("b.reg"));
  auto hive = RegistryHive::FromFile(folder.File("a.reg"));
  const auto error = CaughtError([&] { hive->KeyExists(kKey); });
  EXPECT_NE(error.Description().find("too many levels of symbolic links"), std::string::npos) << error.Description();
}

}  // namespace
}  // namespace qv
