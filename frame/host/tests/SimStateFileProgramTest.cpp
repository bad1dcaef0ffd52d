// dtmframe's --sim-state file end to end: what each kind of name is written as or refused for,
// the end at once that a second Ctrl-C takes, and a Ctrl-C after a data set was saved.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

#include "frame/host/testing/DtmframeRun.h"
#include "frame/simdevice/SimStateText.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/registry/tests/TempHive.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::TempFolder;

// A whole state a fresh transmitter does not hold (its tag), and the same written with CRLF line
// ends, which a run reads and writes back with LF.
std::string StateText() {
  SimulatedQ480 device;
  device.State().configuration.tag = "KEPTTAG";
  return SimConfigurationText(device.State().configuration);
}
std::string WithCrLf(const std::string& text) {
  std::string crlf;
  for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

// The names in the folder that start with the prefix (a temporary file left beside a file).
std::vector<std::string> Beside(const TempFolder& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    const std::string leaf = entry.path().filename().string();
    if (leaf.starts_with(prefix)) names.push_back(leaf);
  }
  return names;
}

// What stands at a path, as the test compares it before and after a run: its kind, and a regular
// file's mode and bytes.
std::string Standing(const std::string& path) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) != 0) return "nothing";
  if (S_ISLNK(info.st_mode)) return "link to " + fs::read_symlink(path).string();
  if (S_ISDIR(info.st_mode)) return "folder of " + std::to_string(std::distance(fs::directory_iterator(path), {}));
  if (S_ISFIFO(info.st_mode)) return "fifo";
  if (S_ISCHR(info.st_mode)) return "device " + std::to_string(info.st_rdev);
  return "file " + std::to_string(info.st_mode & 07777) + " " + ReadFile(path);
}

// One kind of name given as --sim-state: the upload after it is written with the state kept, or
// refused before anything is sent with the state file's line, nothing changed and no lock made.
struct StateRow {
  std::string kind;
  // Makes the name "s.state" in the folder (and what it stands for); returns the target's name.
  std::function<std::string(const TempFolder&)> make;
  const char* refusedFor = nullptr;  // nullptr: written
};

void CheckRow(const StateRow& row) {
  SCOPED_TRACE(row.kind);
  const TempFolder folder;
  const std::string named = folder.File("s.state");
  const std::string target = folder.File(row.make(folder));
  // A temporary file a killed run left beside the target, and a link planted in the form of one.
  const std::string hidden = "." + fs::path(target).filename().string() + ".";
  std::ofstream(folder.File("victim.txt")) << "victim";
  std::ofstream(folder.File(hidden + "Ab12Cd")) << "left";
  fs::create_symlink("victim.txt", folder.File(hidden + "Zz99Yy"));
  const std::string before = Standing(target), nameBefore = Standing(named);
  const std::string victimBefore = Standing(folder.File("victim.txt"));
  const auto run = testing::RunDtmframe(folder, "--sim-state '" + named + "' upload -o '" + folder.File("q.ds") + "'");
  EXPECT_EQ(Standing(folder.File("victim.txt")), victimBefore);
  EXPECT_EQ(Standing(folder.File(hidden + "Zz99Yy")), "link to victim.txt");
  if (named != target) {
    EXPECT_EQ(Standing(named), nameBefore);
  }
  if (!row.refusedFor) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Uploaded the data set into " + folder.File("q.ds") + "\n");
    EXPECT_EQ(Standing(target), "file " + std::to_string(0640) + " " + StateText());
    EXPECT_TRUE(fs::exists(target + ".lock"));
    // The leftover removed under the lock, the run's own temporary file gone, the link left alone.
    EXPECT_EQ(Beside(folder, hidden), std::vector<std::string>{hidden + "Zz99Yy"});
    return;
  }
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.err, "dtmframe: simulated transmitter state " + named + ": " + row.refusedFor + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists(folder.File("q.ds")));
  EXPECT_EQ(Standing(target), before);
  EXPECT_FALSE(fs::exists(target + ".lock") || fs::exists(named + ".lock"));
  EXPECT_TRUE(fs::exists(folder.File(hidden + "Ab12Cd")));
}

// Makes t.state a regular file of the mode holding the state with CRLF line ends.
std::string RegularTarget(const TempFolder& folder, mode_t mode) {
  const std::string target = folder.File("t.state");
  std::ofstream(target, std::ios::binary) << WithCrLf(StateText());
  ::chmod(target.c_str(), mode);
  return "t.state";
}
// s.state named as the target itself, or as a link to it.
std::string Named(const TempFolder& folder, const std::string& target, bool link) {
  if (link) fs::create_symlink(target, folder.File("s.state"));
  else fs::rename(folder.File(target), folder.File("s.state"));
  return link ? target : "s.state";
}

TEST(SimStateFileProgram, TheStateFileIsWrittenOrRefusedByItsKind) {
  std::vector<StateRow> rows;
  for (const bool link : {false, true}) {
    const std::string through = link ? "link to " : "";
    rows.push_back(
        {through + "regular", [link](const TempFolder& f) { return Named(f, RegularTarget(f, 0640), link); }});
    rows.push_back({through + "mode 444",
                    [link](const TempFolder& f) { return Named(f, RegularTarget(f, 0444), link); },
                    "permission denied"});
    rows.push_back({through + "folder",
                    [link](const TempFolder& f) {
                      fs::create_directory(f.File("t.state"));
                      return Named(f, "t.state", link);
                    },
                    "not a regular file"});
    rows.push_back({through + "FIFO",
                    [link](const TempFolder& f) {
                      EXPECT_EQ(::mkfifo(f.File("t.state").c_str(), 0600), 0) << std::strerror(errno);
                      return Named(f, "t.state", link);
                    },
                    "not a regular file"});
  }
  rows.push_back({"loop of links",
                  [](const TempFolder& f) {
                    fs::create_symlink("s.state", f.File("s.state"));
                    return std::string("s.state");
                  },
                  "too many levels of symbolic links"});
  for (const auto& row : rows) CheckRow(row);
}

// A private device node (never a system one), named and through a link.
TEST(SimStateFileProgram, ADeviceNodeAsTheStateFileIsRefused) {
  {
    const TempFolder probe;
    if (::mknod(probe.File("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
      GTEST_SKIP() << "no device node may be made here: " << std::strerror(errno);
    }
  }
  for (const bool link : {false, true}) {
    CheckRow({link ? "link to device node" : "device node",
              [link](const TempFolder& f) {
                EXPECT_EQ(::mknod(f.File("t.state").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0) << std::strerror(errno);
                return Named(f, "t.state", link);
              },
              "not a regular file"});
  }
}

// A second Ctrl-C ends the run at once with the state it kept (both raised as the state is first
// kept): written through a temporary file of its own, over the file or the regular file its link
// names, with the file's mode; a link and a file planted at the name an end at once once used are
// neither followed nor in the way.
TEST(SimStateFileProgram, AnEndAtOnceWritesTheStateThroughATemporaryFileOfItsOwn) {
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "through a link" : "named");
    const TempFolder folder;
    const std::string named = folder.File("s.state");
    RegularTarget(folder, 0640);
    const std::string target = folder.File(Named(folder, "t.state", link));
    std::ofstream(folder.File("victim.txt")) << "victim";
    const std::string planted = folder.File("." + fs::path(target).filename().string() + ".at-once");
    if (link) std::ofstream(planted) << "planted";
    else fs::create_symlink("victim.txt", planted);
    const std::string plantedBefore = Standing(planted), nameBefore = Standing(named);
    const std::string victimBefore = Standing(folder.File("victim.txt"));
    const auto run = testing::RunDtmframe(folder, "--sim-state '" + named + "' read",
                                          {.environment = "QV_TEST_CTRL_C_AT=state-kept"});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("dtmframe: stopped at once (Ctrl-C"), std::string::npos) << run.err;
    EXPECT_EQ(Standing(folder.File("victim.txt")), victimBefore);
    EXPECT_EQ(Standing(planted), plantedBefore);
    if (link) {
      EXPECT_EQ(Standing(named), nameBefore);
    }
    EXPECT_EQ(Standing(target), "file " + std::to_string(0640) + " " + StateText());
    // Renamed over the file: no temporary file stays.
    EXPECT_EQ(Beside(folder, "." + fs::path(target).filename().string() + ".").size(), 1u);
  }
}

// A Ctrl-C, and a second one, heard once the data set was saved change nothing: the run ends 0 with
// its line, the data set, the device and the state written.
TEST(SimStateFileProgram, CtrlCAfterTheDataSetIsSavedChangesNothing) {
  const TempFolder folder;
  const std::string state = "--sim-state '" + folder.File("s.state") + "' ";
  const std::string dataSet = folder.File("q.ds");
  const testing::RunSetting afterTheSave{.environment = "QV_TEST_CTRL_C_AT=saved"};
  const auto upload = testing::RunDtmframe(folder, state + "upload -o '" + dataSet + "'", afterTheSave);
  EXPECT_EQ(upload.exitCode, 0) << upload.err;
  EXPECT_EQ(upload.out, "Uploaded the data set into " + dataSet + "\n");
  EXPECT_EQ(upload.err.find("Ctrl-C"), std::string::npos) << upload.err;
  ASSERT_TRUE(fs::is_regular_file(dataSet));
  ASSERT_EQ(testing::RunDtmframe(folder, "set '" + dataSet + "' tag=SAVED").exitCode, 0);
  const std::string edited = ReadFile(dataSet);
  const auto download = testing::RunDtmframe(folder, state + "download '" + dataSet + "'", afterTheSave);
  EXPECT_EQ(download.exitCode, 0) << download.err;
  EXPECT_EQ(download.out, "Downloaded " + dataSet + "\n");
  EXPECT_EQ(download.err.find("Ctrl-C"), std::string::npos) << download.err;
  EXPECT_NE(ReadFile(dataSet), edited);
  EXPECT_NE(ReadFile(folder.File("s.state")).find("\ntag=SAVED "), std::string::npos);
}

}  // namespace
}  // namespace qv
