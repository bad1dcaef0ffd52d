// dtmframe's --sim-state file end to end: what each kind of name is written as or refused for,
// the end at once that a second Ctrl-C takes, and a Ctrl-C after a data set was saved.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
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

// The names in the folder that start with the prefix (a temporary file left beside a file), sorted.
std::vector<std::string> Beside(const TempFolder& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    const std::string leaf = entry.path().filename().string();
    if (leaf.starts_with(prefix)) names.push_back(leaf);
  }
  std::sort(names.begin(), names.end());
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
  std::ofstream(folder.File(hidden + "qvAb12Cd")) << "left";
  // A user's file of the shape an older run's temporary file had stays.
  std::ofstream(folder.File(hidden + "Ab12Cd")) << "notes";
  fs::create_symlink("victim.txt", folder.File(hidden + "qvZz99Yy"));
  const std::string before = Standing(target), nameBefore = Standing(named);
  const std::string victimBefore = Standing(folder.File("victim.txt"));
  const auto run = testing::RunDtmframe(folder, "--sim-state '" + named + "' upload -o '" + folder.File("q.ds") + "'");
  EXPECT_EQ(Standing(folder.File("victim.txt")), victimBefore);
  EXPECT_EQ(Standing(folder.File(hidden + "qvZz99Yy")), "link to victim.txt");
  EXPECT_EQ(ReadFile(folder.File(hidden + "Ab12Cd")), "notes");
  if (named != target) {
    EXPECT_EQ(Standing(named), nameBefore);
  }
  if (!row.refusedFor) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "Uploaded the data set into " + folder.File("q.ds") + "\n");
    EXPECT_EQ(Standing(target), "file " + std::to_string(0640) + " " + StateText());
    EXPECT_TRUE(fs::exists(target + ".lock"));
    // The leftover removed under the lock, the run's own temporary file gone, the link left alone.
    EXPECT_EQ(Beside(folder, hidden), (std::vector<std::string>{hidden + "Ab12Cd", hidden + "qvZz99Yy"}));
    return;
  }
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.err, "dtmframe: simulated transmitter state " + named + ": " + row.refusedFor + "\n");
  EXPECT_EQ(run.out, "");
  EXPECT_FALSE(fs::exists(folder.File("q.ds")));
  EXPECT_EQ(Standing(target), before);
  EXPECT_FALSE(fs::exists(target + ".lock") || fs::exists(named + ".lock"));
  EXPECT_TRUE(fs::exists(folder.File(hidden + "qvAb12Cd")));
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
  // A download holds the data set's temporary file too: the end at once writes the state and
  // removes that file, neither in place of the other.
  const TempFolder folder;
  const std::string dataSet = folder.File("q.ds");
  ASSERT_EQ(testing::RunDtmframe(folder, "upload -o '" + dataSet + "'").exitCode, 0);
  ASSERT_EQ(testing::RunDtmframe(folder, "set '" + dataSet + "' tag=ATONCE").exitCode, 0);
  const std::string edited = ReadFile(dataSet);
  std::ofstream(folder.File("s.state"), std::ios::binary) << WithCrLf(StateText());
  const auto run =
      testing::RunDtmframe(folder, "--sim-state '" + folder.File("s.state") + "' download '" + dataSet + "'",
                           {.environment = "QV_TEST_CTRL_C_AT=state-kept"});
  EXPECT_EQ(run.exitCode, 1) << run.err;
  EXPECT_NE(run.err.find("dtmframe: stopped at once (Ctrl-C"), std::string::npos) << run.err;
  EXPECT_EQ(ReadFile(folder.File("s.state")), StateText());
  EXPECT_EQ(ReadFile(dataSet), edited);
  EXPECT_EQ(Beside(folder, ".q.ds."), std::vector<std::string>{});
  EXPECT_EQ(Beside(folder, ".s.state."), std::vector<std::string>{});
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

  // Two Ctrl-Cs once the picture is saved change nothing either: exit 0 with every line.
  const std::string picture = folder.File("w.png");
  const auto gui = testing::RunDtmframe(folder, state + "gui --function online --screenshot '" + picture + "'",
                                        {.environment = "QV_TEST_CTRL_C_AT=picture-saved"});
  EXPECT_EQ(gui.exitCode, 0) << gui.err;
  EXPECT_EQ(gui.out.rfind("Function     online", 0), 0u) << gui.out;
  EXPECT_NE(gui.out.find("\nPicture      " + picture + "\n"), std::string::npos) << gui.out;
  EXPECT_EQ(gui.err.find("Ctrl-C"), std::string::npos) << gui.err;
  EXPECT_TRUE(fs::is_regular_file(picture));
}

// The requests a clean download of the data set sends up to the first of `command`, counted from
// 1 as the channel's "request-N" test point counts them (over the test server, which sends as the
// simulated transmitter is sent to); 0 when it sends none.
int RequestsUpToTheFirst(const TempFolder& folder, const std::string& dataSet, int command) {
  const std::string copy = folder.File("clean.ds");
  fs::copy_file(dataSet, copy, fs::copy_options::overwrite_existing);
  HartIpTestServer server(std::make_shared<SimulatedQ480>());
  server.StartThread();
  const auto run =
      testing::RunDtmframe(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " download '" + copy + "'");
  server.StopThread();
  fs::remove(copy);
  const auto commands = server.Counters().commands;
  const auto found = std::find(commands.begin(), commands.end(), command);
  return run.exitCode != 0 || found == commands.end() ? 0 : static_cast<int>(found - commands.begin()) + 1;
}

// Two Ctrl-Cs right after the download's first write the device took end it at once, naming what
// the device took, and so do two with a write on the wire unanswered, naming what it carries as
// possibly taken; the data set keeps its marks, the state file holds a write taken.
TEST(SimStateFileProgram, ADownloadEndedAtOnceNamesWhatTheDeviceTook) {
  const TempFolder folder;
  const std::string state = "--sim-state '" + folder.File("s.state") + "' ";
  const std::string dataSet = folder.File("q.ds");
  ASSERT_EQ(testing::RunDtmframe(folder, state + "upload -o '" + dataSet + "'").exitCode, 0);
  struct Row {
    std::string changes;
    std::string says;
    bool onTheWire;  // two Ctrl-Cs once the tag's write (18) is out, never answered
  };
  const Row rows[] = {
      {"tag=HT1 descriptor=DESCHT1", "the device took Tag (tag) and Description (descriptor)", false},
      {"tag=HT2 message=MESSAGE2", "the device took Tag (tag) and might be in a non-consistent state", false},
      {"tag=HT3 descriptor=DESCHT3", "the device may have taken Tag (tag) and Description (descriptor)", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.changes);
    ASSERT_EQ(testing::RunDtmframe(folder, "set '" + dataSet + "' " + row.changes).exitCode, 0);
    const std::string edited = ReadFile(dataSet);
    std::string environment = "QV_TEST_CTRL_C_AT=download-taken-1";
    std::string fault;
    if (row.onTheWire) {
      const int write = RequestsUpToTheFirst(folder, dataSet, 18);
      ASSERT_GT(write, 0);
      environment = "QV_TEST_CTRL_C_AT=request-" + std::to_string(write) + "-twice";
      fault = "--sim-fault no-answer:18:always ";
    }
    const auto run =
        testing::RunDtmframe(folder, state + fault + "download '" + dataSet + "'", {.environment = environment});
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("dtmframe: stopped at once (Ctrl-C twice)\ndtmframe: " + row.says + "; " + dataSet +
                           " was left as it was\n"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadFile(dataSet), edited);
    EXPECT_EQ(Beside(folder, ".q.ds."), std::vector<std::string>{});
    const std::string tag = row.changes.substr(4, 3);
    if (!row.onTheWire) {
      EXPECT_NE(ReadFile(folder.File("s.state")).find("\ntag=" + tag + " "), std::string::npos);
    }
    // The next download's writes are taken, and it ends well.
    ASSERT_EQ(testing::RunDtmframe(folder, state + "download '" + dataSet + "'").exitCode, 0);
  }
}

// The test server with --sim-state FILE: once it prints its port it is ended as a person ends it
// (SIGTERM). Its exit code, and what it printed.
testing::ProgramRun ServeAndEnd(const TempFolder& folder, const std::string& file) {
  int out[2];
  if (::pipe(out) != 0) return {};
  const pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    const int err = ::open(folder.File("server-err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ::dup2(err, STDERR_FILENO);
    ::execl(QV_HARTIP_TEST_SERVER_PATH, "hartip_test_server", "--sim-state", file.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  testing::ProgramRun run;
  char byte = 0;
  // Its first line, or the end of its output when it ended without listening.
  while (::read(out[0], &byte, 1) == 1 && byte != '\n') run.out += byte;
  if (!run.out.empty()) ::kill(child, SIGTERM);
  ::close(out[0]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile(folder.File("server-err.txt"));
  return run;
}

// The test server keeps its state as dtmframe does: a user's file beside it stays, however it is
// named, and a name its temporary file cannot be made beside is refused before it listens.
TEST(SimStateFileProgram, TheTestServerKeepsItsStateBesideAUsersFiles) {
  const TempFolder folder;
  const std::string file = folder.File("X.state");
  std::ofstream(folder.File(".X.state.backup")) << "notes";
  std::ofstream(folder.File(".X.state.qvAb12Cd")) << "left";
  const auto served = ServeAndEnd(folder, file);
  EXPECT_EQ(served.exitCode, 0) << served.err;
  EXPECT_FALSE(served.out.empty());
  EXPECT_EQ(ReadFile(folder.File(".X.state.backup")), "notes");
  EXPECT_FALSE(fs::exists(folder.File(".X.state.qvAb12Cd")));
  EXPECT_EQ(Beside(folder, ".X.state."), std::vector<std::string>{".X.state.backup"});
  EXPECT_TRUE(fs::is_regular_file(file));

  // Room for the lock beside it, none for the temporary file.
  const std::string longName = folder.File(std::string(243, 'n') + ".state");
  const auto refused = ServeAndEnd(folder, longName);
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.out, "");
  EXPECT_EQ(refused.err, "hartip_test_server: simulated transmitter state " + longName +
                             ": cannot create a temporary file beside it: file name too long\n");
  EXPECT_FALSE(fs::exists(longName));
}

}  // namespace
}  // namespace qv
