// The frame host program end to end: its exit codes, where its messages go, and the hive it is
// given, run as a separate process against the simulated transmitter.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <netinet/in.h>
#include <span>
#include <string>
#include <thread>
#include <tuple>
#include <vector>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "frame/host/common/GuiFunctions.h"
#include "frame/host/common/HostCommandLine.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/host/testing/FileTimes.h"
#include "platform/propertybag/PropertyBag.h"
#include "platform/propertybag/tests/BagEdits.h"
#include "platform/registry/tests/TempHive.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::ReadFile;
using testing::Rewritten;
using testing::RewrittenRecord;
using testing::TempFolder;
using testing::Without;

// A blank name as a message echoes it: a tab as \x09.
std::string EchoedForTest(const std::string& name) { return name == "\t" ? "\\x09" : name; }

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string err;
};

class DtmframeProgram : public ::testing::Test {
protected:
  // Runs dtmframe with the arguments (already quoted as needed), its standard output going to
  // standardOutput when given. A run that hangs is ended by the time-out and fails.
  Outcome Run(const std::string& arguments, const std::string& environment = {},
              const std::string& standardOutput = {}) {
    const std::string out = standardOutput.empty() ? folder.File("out.txt") : standardOutput;
    const std::string command = environment + " timeout 60 '" + std::string(QV_DTMFRAME_PATH) + "' " + arguments +
                                " >'" + out + "' 2>'" + folder.File("err.txt") + "'";
    const int status = testing::RunShell(command);
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (standardOutput.empty()) outcome.out = ReadFile(out);
    outcome.err = ReadFile(folder.File("err.txt"));
    return outcome;
  }

  std::string HiveOption() const { return "--hive '" + hive + "'"; }

  // Runs dtmframe with the arguments (unquoted) and presses Ctrl-C once its standard error shows
  // the text. The exit code is -1 when the run ended by a signal; interrupted tells whether the text came.
  Outcome RunInterrupted(const std::vector<std::string>& arguments, const std::string& heard, bool& interrupted) {
    const auto quoted = [](const std::string& word) {
      std::string text = "'";
      for (const char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
      return text + "'";
    };
    std::string command = "exec " + quoted(QV_DTMFRAME_PATH);
    for (const auto& argument : arguments) command += " " + quoted(argument);
    auto run = testing::RunInterruptedWhen(command + " >/dev/null", heard);
    const std::string never = "(never interrupted)";
    interrupted = !run.err.ends_with(never);
    if (!interrupted) run.err.resize(run.err.size() - never.size());
    Outcome outcome;
    outcome.exitCode = run.exitCode;
    outcome.err = run.err;
    return outcome;
  }

  // A run of dtmframe with its standard output on a pipe (and its standard input on one, when
  // asked), its standard error into errorFile, or thrown away.
  struct Spawned {
    pid_t pid = -1;
    int out = -1;
    int in = -1;
  };
  static Spawned Spawn(const std::vector<std::string>& arguments, bool withInput, const std::string& errorFile = {}) {
    int outPipe[2] = {-1, -1}, inPipe[2] = {-1, -1};
    if (pipe(outPipe) != 0 || (withInput && pipe(inPipe) != 0)) return {};
    std::vector<char*> argv{const_cast<char*>("dtmframe")};
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
      testing::ChildHearsInterrupts();
      dup2(outPipe[1], STDOUT_FILENO);
      if (withInput) dup2(inPipe[0], STDIN_FILENO);
      for (const int end : {outPipe[0], outPipe[1], inPipe[0], inPipe[1]}) {
        if (end >= 0) close(end);
      }
      const int error =
          errorFile.empty() ? open("/dev/null", O_WRONLY) : open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      dup2(error, STDERR_FILENO);
      execv(QV_DTMFRAME_PATH, argv.data());
      _exit(127);
    }
    close(outPipe[1]);
    if (withInput) close(inPipe[0]);
    return {child, outPipe[0], inPipe[1]};
  }
  // Waits for the spawned run's end, its descriptors closed; its exit code, -1 after a signal.
  static int Reap(const Spawned& run) {
    for (const int end : {run.out, run.in}) {
      if (end >= 0) close(end);
    }
    int status = 0;
    if (waitpid(run.pid, &status, 0) != run.pid) return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  TempFolder folder;
  std::string hive = folder.File("registry.reg");
};

TEST_F(DtmframeProgram, HelpAndUsageErrors) {
  const auto help = Run("--help");
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--hive FILE"), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("5  connected, but values could not be read"), std::string::npos) << help.out;
  EXPECT_EQ(help.err, "");

  struct Case {
    const char* arguments;
    const char* says;
  };
  for (const auto& c :
       {Case{"--bogus", "--bogus"}, Case{"--offline --hart-timing", "--hart-timing excludes --offline"},
        Case{"--simulate --offline", "--simulate excludes --offline"},
        Case{"--hart-ip nowhere", "--hart-ip: needs HOST:PORT"},
        Case{"upload -o ''", "upload needs a file name after -o"},
        Case{"--hart-ip \"$(printf 'x\\033[2J')\"", "not \"x\\x1B[2J\""},
        Case{"set x.ds \"$(printf 'no equals \\377')\"", "needs NAME=VALUE, not \"no equals \\xFF\""},
        Case{"show", "FILE is required"}, Case{"--simulate show x.ds", "show works on the data set alone"}}) {
    const auto bad = Run(c.arguments);
    EXPECT_EQ(bad.exitCode, 2) << c.arguments;
    EXPECT_EQ(bad.out, "") << c.arguments;
    EXPECT_EQ(bad.err.rfind("dtmframe: ", 0), 0u) << bad.err;
    EXPECT_NE(bad.err.find(c.says), std::string::npos) << bad.err;
    EXPECT_NE(bad.err.find("\nRun dtmframe --help for the options.\n"), std::string::npos) << bad.err;
  }
}

// The documentation's header takes the device type's identifiers from the DD class's registry key,
// which the registration of a fresh hive writes.
TEST_F(DtmframeProgram, TheDocumentationNamesTheDeviceTypeFromAFreshlyRegisteredHive) {
  const std::string file = folder.File("q.ds");
  ASSERT_FALSE(std::filesystem::exists(hive));
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + file + "'").exitCode, 0);
  const auto doc = Run(HiveOption() + " doc --xml '" + file + "'");
  EXPECT_EQ(doc.exitCode, 0) << doc.err;
  EXPECT_NE(doc.out.find(" manufacturerId=\"249\" "), std::string::npos) << doc.out.substr(0, 400);
  EXPECT_NE(doc.out.find(" deviceTypeId=\"23422\" "), std::string::npos) << doc.out.substr(0, 400);
}

// Standard output holds what the subcommand was asked for, so that it can be piped; --verbose
// names the hive and the channel on standard error.
TEST_F(DtmframeProgram, StandardOutputHoldsOnlyWhatWasAskedFor) {
  const std::string file = folder.File("q.ds");
  const auto upload = Run(HiveOption() + " upload -o '" + file + "'");
  ASSERT_EQ(upload.exitCode, 0) << upload.err;
  EXPECT_EQ(upload.out, "Uploaded the data set into " + file + "\n");
  for (const char* command : {" show --xml '", " doc --xml '"}) {
    const auto xml = Run(HiveOption() + command + file + "'");
    EXPECT_EQ(xml.exitCode, 0) << xml.err;
    EXPECT_EQ(xml.out.rfind("<", 0), 0u) << command << xml.out.substr(0, 200);
    EXPECT_EQ(xml.err, "") << command;
  }
  const auto verbose = Run(HiveOption() + " --verbose status");
  EXPECT_EQ(verbose.exitCode, 0) << verbose.err;
  EXPECT_EQ(verbose.out.find("Registry"), std::string::npos) << verbose.out;
  EXPECT_NE(verbose.err.find("Registry     " + hive + "\n"), std::string::npos) << verbose.err;
  EXPECT_NE(verbose.err.find("Channel      "), std::string::npos) << verbose.err;
}

TEST_F(DtmframeProgram, RunsAndFailsWithTheirOwnCodes) {
  const auto online = Run(HiveOption());
  EXPECT_EQ(online.exitCode, 0) << online.err;
  EXPECT_NE(online.out.find("  Final assembly number    480001\n"), std::string::npos) << online.out;
  EXPECT_NE(online.out.find("  Loop current             "), std::string::npos) << online.out;

  const auto offline = Run("--offline --no-register " + HiveOption());
  EXPECT_EQ(offline.exitCode, 0) << offline.err;
  EXPECT_NE(offline.out.find("Items of the device model"), std::string::npos) << offline.out;

  // Output that cannot be written: said once, also where it is flushed before the close.
  for (const char* arguments : {"", "status", "--offline", "--help"}) {
    const auto full = Run(std::string(arguments) + " " + HiveOption(), {}, "/dev/full");
    EXPECT_EQ(full.exitCode, 1) << arguments;
    const std::string line = "dtmframe: cannot write the output: No space left on device\n";
    EXPECT_NE(full.err.find(line), std::string::npos) << full.err;
    EXPECT_EQ(full.err.find(line), full.err.rfind(line)) << full.err;
  }

  // No device at a HART-IP port nobody listens on.
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  ASSERT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(probe);
  const auto absent = Run("--hart-ip 127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + " " + HiveOption());
  EXPECT_EQ(absent.exitCode, 3);
  EXPECT_NE(absent.err.find("dtmframe: no device"), std::string::npos) << absent.err;
}

// What the hive may be, through the program: errors name the file and the reason, and whatever is
// not a regular file is left as it was.
TEST_F(DtmframeProgram, RefusesHivesItMayNotUseAndLeavesThemAlone) {
  ASSERT_EQ(Run(HiveOption()).exitCode, 0);
  const std::string registered = ReadFile(hive);
  const std::string garbage = "Windows Registry Editor Version 5.00\n\nnot a line of a registry file\n";
  const auto writeFile = [](const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  };
  const auto readOnly = [](const std::string& path) {
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
  };

  struct Case {
    const char* name;
    std::function<std::string(const std::string&)> make;  // a reason to skip, or ""
    int exitCode;
    const char* says;  // on standard error after "registry hive <path>"
  };
  const Case cases[] = {
      {"fifo", [](auto& path) { return ::mkfifo(path.c_str(), 0666) == 0 ? std::string() : std::strerror(errno); }, 1,
       ": not a regular file"},
      {"directory",
       [](auto& path) {
         fs::create_directory(path);
         return std::string();
       },
       1, ": not a regular file"},
      {"character device",
       [](auto& path) {
         return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
                    ? std::string()
                    : std::string("cannot make a character device here: ") + std::strerror(errno);
       },
       1, ": not a regular file"},
      {"garbage",
       [&](auto& path) {
         writeFile(path, garbage);
         return std::string();
       },
       1, ": line 3: not a registry file"},
      {"read-only, registered",
       [&](auto& path) {
         writeFile(path, registered);
         readOnly(path);
         return std::string();
       },
       0, ""},
      {"read-only, empty",
       [&](auto& path) {
         writeFile(path, "");
         readOnly(path);
         return std::string();
       },
       1, ": permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File(std::string("case.") + std::to_string(&c - cases));
    if (const auto reason = c.make(path); !reason.empty()) {
      std::cout << "[ SKIPPED  ] " << c.name << ": " << reason << "\n";
      continue;
    }
    struct stat before {};
    ::lstat(path.c_str(), &before);
    const std::string textBefore = S_ISREG(before.st_mode) ? ReadFile(path) : "";

    // The environment names the hive as well as the option does.
    const auto outcome = Run("", "QUORVANE_REGISTRY='" + path + "'");
    EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
    if (*c.says) {
      EXPECT_EQ(outcome.err.rfind("dtmframe: registry hive " + path + c.says, 0), 0u) << outcome.err;
      EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    }

    struct stat after {};
    ::lstat(path.c_str(), &after);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_ino, before.st_ino);
    if (S_ISREG(after.st_mode)) {
      EXPECT_EQ(ReadFile(path), textBefore);
    }
  }
}

TEST_F(DtmframeProgram, WritesAHiveThroughItsLink) {
  const std::string link = folder.File("link.reg");
  fs::create_symlink(hive, link);
  const auto outcome = Run("--hive '" + link + "'");
  EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_NE(ReadFile(hive).find("TxDevDesc.DDDataModel"), std::string::npos);
}

// The language asked for is the DTM's: the methods' labels in German, else in English.
TEST_F(DtmframeProgram, TheDtmTakesTheLanguageOfTheCommandLine) {
  struct Case {
    const char* options;
    const char* shown;
    const char* notShown;
  };
  for (const Case& c : {Case{"--language de", "Ende Fest-Stromausgang", "Leaving fixed crnt mode"},
                        Case{"", "Leaving fixed crnt mode", "Ende Fest-Stromausgang"},
                        Case{"--language en", "Leaving fixed crnt mode", "Ende Fest-Stromausgang"}}) {
    const auto list = Run(HiveOption() + " " + c.options + " method --list");
    EXPECT_EQ(list.exitCode, 0) << c.options << list.err;
    EXPECT_NE(list.out.find(c.shown), std::string::npos) << c.options << list.out;
    EXPECT_EQ(list.out.find(c.notShown), std::string::npos) << c.options;
  }
  // The data set's values in the language, in show and compare alike.
  const std::string file = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + file + "'").exitCode, 0);
  for (const char* command : {" show '", " compare '"}) {
    const auto german = Run(HiveOption() + " --language de" + command + file + "'");
    EXPECT_EQ(german.exitCode, 0) << command << german.err;
    EXPECT_NE(german.out.find("Drei-Leiter"), std::string::npos) << command << german.out;
    EXPECT_EQ(german.out.find("3 Wire"), std::string::npos) << command;
    const auto english = Run(HiveOption() + command + file + "'");
    EXPECT_NE(english.out.find("3 Wire"), std::string::npos) << command << english.out;
  }
  const auto refused = Run(HiveOption() + " --language it method --list");
  EXPECT_EQ(refused.exitCode, 2);
  EXPECT_EQ(refused.out, "");
  EXPECT_NE(refused.err.find("--language"), std::string::npos) << refused.err;
}

// An observer may only look: it runs no method, and the list says so on every row.
TEST_F(DtmframeProgram, AnObserverRunsNoMethod) {
  const auto refused = Run(HiveOption() + " --user-level observer method transmitter_loop_test");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_NE(refused.err.find("dtmframe: transmitter_loop_test: the user level observer may run no method"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(refused.out.find("Warning - Loop"), std::string::npos) << "no prompt of the method was shown";

  const auto list = Run(HiveOption() + " --user-level observer method --list");
  EXPECT_EQ(list.exitCode, 0) << list.err;
  const auto row = list.out.find("transmitter_loop_test");
  ASSERT_NE(row, std::string::npos) << list.out;
  EXPECT_NE(list.out.find("(the user level observer may run no method)", row), std::string::npos) << list.out;
}

// Writers of one data set take turns: every change of ten parallel runs is kept. A data set
// nobody may write is refused before anything is done, and left as it was.
TEST_F(DtmframeProgram, WritersOfOneDataSetTakeTurnsAndAReadOnlyOneIsRefused) {
  const std::string file = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + file + "'").exitCode, 0);

  struct Change {
    const char* assignment;
    const char* name;
    const char* shown;
  };
  const Change changes[] = {{"tag=T1", "tag", "T1"},
                            {"descriptor=D2", "descriptor", "D2"},
                            {"message=M3", "message", "M3"},
                            {"sensor1_damping_value=2.5", "sensor1_damping_value", "2.5 sec"},
                            {"lowerRange_value=-10", "lowerRange_value", "-10.000 degC"},
                            {"upperRange_value=90", "upperRange_value", "90.000 degC"},
                            {"drift_damping_value=7", "drift_damping_value", "7.0 sec"},
                            {"drift_limit=4", "drift_limit", "4.00 degC"},
                            {"output_response_threshold=2", "output_response_threshold", "2.00 %"},
                            {"meter_bar_graph=On", "meter_bar_graph", "On"}};
#ifdef __SANITIZE_ADDRESS__
  // Each writer holds the lock for a whole instrumented run: on a loaded machine more than one run
  // ahead outlasts the bounded wait.
  constexpr std::size_t kWriters = 2;
#else
  constexpr std::size_t kWriters = std::size(changes);
#endif
  std::string together;
  for (std::size_t i = 0; i < kWriters; ++i) {
    together += "timeout 60 '" + std::string(QV_DTMFRAME_PATH) + "' " + HiveOption() + " set '" + file + "' " +
                changes[i].assignment + " >'" + folder.File("set" + std::to_string(i)) + "' 2>&1 & ";
  }
  ASSERT_EQ(std::system((together + "wait").c_str()), 0);
  for (std::size_t i = 0; i < kWriters; ++i) {
    const std::string said = ReadFile(folder.File("set" + std::to_string(i)));
    EXPECT_NE(said.find("Changed 1 value(s)"), std::string::npos) << changes[i].assignment << ": " << said;
  }
  const auto shown = Run(HiveOption() + " show '" + file + "'");
  for (const auto& change : std::span(changes, kWriters)) {
    const auto row = shown.out.find(std::string(" ") + change.name + " ");
    ASSERT_NE(row, std::string::npos) << change.name;
    const std::string line = shown.out.substr(row, shown.out.find('\n', row) - row);
    EXPECT_NE(line.find(std::string(change.shown) + "  (changed)"), std::string::npos) << line;
  }

  const std::string before = ReadFile(file);
  fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  for (const std::string& command : {" set '" + file + "' tag=X", " upload -o '" + file + "'"}) {
    const auto refused = Run(HiveOption() + command);
    EXPECT_EQ(refused.exitCode, 1) << command;
    EXPECT_NE(refused.err.find("dtmframe: data set " + file + ": permission denied"), std::string::npos) << refused.err;
  }
  EXPECT_EQ(ReadFile(file), before);
}

// A data set that is not one is refused by name and reason; a huge one before it is read.
TEST_F(DtmframeProgram, ADamagedDataSetIsRefusedByName) {
  const std::string good = folder.File("good.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + good + "'").exitCode, 0);
  const std::string bytes = ReadFile(good);
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* says;
  };
  const auto write = [](const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  };
  const Case cases[] = {
      {"damaged",
       [&](auto& path) {
         std::string d = bytes;
         d[d.size() / 2] ^= 0x5a;
         write(path, d);
       },
       ": its checksum does not match"},
      {"cut short", [&](auto& path) { write(path, bytes.substr(0, bytes.size() / 3)); },
       ": its checksum does not match"},
      {"foreign", [&](auto& path) { write(path, "name,value\ntag,TT\n"); }, ": not a data set of this program"},
      // Valid checksums, damaged records: the DTM's reason with the entry it found damaged.
      {"record count", [&](auto& path) { write(path, Rewritten(bytes, "FDTDATA_COUNT", Variant(30000))); },
       ": Cannot read persistent data. The entry \"FDTDATA_NAME"},
      {"record type", [&](auto& path) { write(path, Rewritten(bytes, "FDTDATA_TYPE2", Variant("text"))); },
       ": Cannot read persistent data. The entry \"FDTDATA_TYPE2\" is damaged: "},
      {"huge",
       [&](auto& path) {
         write(path, "QVPB");
         fs::resize_file(path, std::uintmax_t{1} << 30);
       },
       ": larger than 64 MB, not a data set"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File(std::string(c.name) + ".ds");
    c.make(path);
    for (const char* command : {" show '", " compare '"}) {
      const auto refused = Run(HiveOption() + command + path + "'");
      EXPECT_EQ(refused.exitCode, 1) << command;
      EXPECT_EQ(refused.err.rfind("dtmframe: data set " + path + c.says, 0), 0u) << refused.err;
    }
  }
}

// The data entry ("FDTDATA_DATA" n) of the offline record of a variable.
std::string DataEntryOf(const std::string& bytes, const std::string& variable) {
  const std::string entry = testing::RecordEntry(bytes, "FDTDATA", "KVX\xE2\x80\xA0" + variable);
  if (entry.empty()) ADD_FAILURE() << "no record of " << variable;
  return entry;
}

// A data set is taken whole or refused: a record count that does not match its records, a value
// its variable cannot hold, a file of another device or none; refused by name and entry, and the
// file stays as it was.
TEST_F(DtmframeProgram, ADataSetIsTakenWholeOrRefused) {
  const std::string good = folder.File("good.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + good + "'").exitCode, 0);
  const std::string bytes = ReadFile(good);
  const std::string typeEntry = DataEntryOf(bytes, "sensor_1_type");
  const std::string tagEntry = DataEntryOf(bytes, "tag");
  struct Case {
    const char* name;
    std::string contents;
    std::string says;
  };
  const std::string notThisDevice = ": not a data set of this device: the entry \"DDCLASS\" ";
  const Case cases[] = {
      {"count missing", Without(bytes, "FDTDATA_COUNT"),
       ": Cannot read persistent data. The entry \"FDTDATA_COUNT\" is missing, but the data set holds more"},
      {"count 0", Rewritten(bytes, "FDTDATA_COUNT", Variant(0)),
       ": Cannot read persistent data. The entry \"FDTDATA_COUNT\" counts 0 record(s), but the data set holds more"},
      {"count 1", Rewritten(bytes, "FDTDATA_COUNT", Variant(1)),
       ": Cannot read persistent data. The entry \"FDTDATA_COUNT\" counts 1 record(s), but the data set holds more"},
      {"count -1", Rewritten(bytes, "FDTDATA_COUNT", Variant(-1)),
       ": Cannot read persistent data. The entry \"FDTDATA_COUNT\" holds a negative record count (-1)."},
      {"online count 0", Rewritten(bytes, "FDTONLINEDATA_COUNT", Variant(0)),
       ": Cannot read persistent data. The entry \"FDTONLINEDATA_COUNT\" counts 0 record(s)"},
      {"sensor type as text", RewrittenRecord(bytes, typeEntry, Variant("abc")),
       ": Cannot read persistent data. The entry \"" + typeEntry +
           "\" is damaged: the value of sensor_1_type is a text, the variable holds a number."},
      {"tag of 40 characters", Rewritten(bytes, tagEntry, Variant(std::string(40, 'T'))),
       ": Cannot read persistent data. The entry \"" + tagEntry +
           "\" is damaged: the value of tag is a text of 40 characters, the variable holds at most 8."},
      {"no DD class", Without(bytes, "DDCLASS"), notThisDevice + "is missing"},
      {"no entries", Without(bytes, ""), notThisDevice + "is missing"},
      {"another device", Rewritten(bytes, "DDCLASS", Variant("OtherDevice")),
       notThisDevice + "names \"OtherDevice\", not TxDevDesc"},
      {"damaged class",
       Rewritten(bytes, "DDCLASS",
                 Variant(std::string("Tx\0\x1b"
                                     "Dev",
                                     7))),
       notThisDevice + "names \"Tx\\x00\\x1BDev\", not TxDevDesc"},
  };
  // set, which would save over the file, reads it as show does; a PV change first loads it in a
  // DTM of its own, the values after it on the data set that change gives.
  for (const char* change : {"tag=X", "primary_variable_code=3", "primary_variable_code=3 tag=X"}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", set " + change);
      const std::string path = folder.File(std::string(c.name) + ".ds");
      std::ofstream(path, std::ios::binary | std::ios::trunc) << c.contents;
      const auto started = std::chrono::steady_clock::now();
      const auto refused = Run(HiveOption() + " set '" + path + "' " + change);
      // A DTM refused before it had its frame is released at once, not after the release's time-out.
      EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
      EXPECT_EQ(refused.exitCode, 1);
      EXPECT_EQ(refused.err.rfind("dtmframe: data set " + path + c.says, 0), 0u) << refused.err;
      EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
      EXPECT_EQ(ReadFile(path), c.contents);
    }
  }
  // What the device holds is kept: an enumeration value no item names loads and shows.
  const std::string unnamed = folder.File("unnamed.ds");
  std::ofstream(unnamed, std::ios::binary) << Rewritten(bytes, typeEntry, Variant(std::int32_t{250}));
  const auto shown = Run(HiveOption() + " show '" + unnamed + "'");
  EXPECT_EQ(shown.exitCode, 0) << shown.err;
}

// An ASCII text as UTF-16LE after a byte-order mark, as a registry editor may store a hive.
std::string Utf16Le(const std::string& text) {
  std::string wide = "\xFF\xFE";
  for (const char c : text) wide += std::string{c, '\0'};
  return wide;
}

// upload -o writes a new data set only where there is none, an empty file or a data set of this
// program (damaged or not); anything else, the hive among it, is refused and left as it was. A
// refused file gets no lock beside it.
TEST_F(DtmframeProgram, AnUploadWritesOverNothingButADataSet) {
  const std::string good = folder.File("good.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + good + "'").exitCode, 0);
  const std::string bytes = ReadFile(good);
  const auto write = [](const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  };
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    std::string says;  // "" when the upload writes the file
  };
  const Case cases[] = {
      {"text", [&](auto& path) { write(path, "notes\n"); }, ": a file that is not a data set of this program"},
      {"hive copy", [&](auto& path) { write(path, ReadFile(hive)); }, ": a registry hive"},
      {"hive in UTF-16", [&](auto& path) { write(path, Utf16Le(ReadFile(hive))); }, ": a registry hive"},
      {"folder", [](auto& path) { fs::create_directory(path); }, ": not a regular file"},
      {"fifo", [](auto& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0); }, ": not a regular file"},
      {"link to a folder",
       [&](auto& path) {
         fs::create_directory(path + ".target");
         fs::create_symlink(path + ".target", path);
       },
       ": not a regular file"},
      {"empty", [&](auto& path) { write(path, ""); }, ""},
      {"damaged data set", [&](auto& path) { write(path, bytes.substr(0, bytes.size() / 2)); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File(std::string(c.name) + ".ds");
    c.make(path);
    const std::string before = fs::is_regular_file(path) ? ReadFile(path) : "";
    const auto outcome = Run(HiveOption() + " upload -o '" + path + "'");
    if (c.says.empty()) {
      EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
      EXPECT_EQ(Run(HiveOption() + " show '" + path + "'").exitCode, 0);
      continue;
    }
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err.rfind("dtmframe: data set " + path + c.says, 0), 0u) << outcome.err;
    if (fs::is_regular_file(path)) {
      EXPECT_EQ(ReadFile(path), before);
    }
    EXPECT_FALSE(fs::exists(path + ".lock"));
    EXPECT_FALSE(fs::exists(path + ".target.lock"));
    // set and download refuse it too, without a lock.
    for (const char* command : {" set '", " download '"}) {
      const auto refused = Run(HiveOption() + command + path + "'" + (command[2] == 'e' ? " tag=X" : ""));
      EXPECT_EQ(refused.exitCode, 1) << command << refused.err;
      EXPECT_FALSE(fs::exists(path + ".lock")) << command;
      if (fs::is_regular_file(path)) {
        EXPECT_EQ(ReadFile(path), before);
      }
    }
  }
  // The very hive this run uses.
  const std::string hiveBefore = ReadFile(hive);
  const auto overHive = Run(HiveOption() + " upload -o '" + hive + "'");
  EXPECT_EQ(overHive.exitCode, 1);
  EXPECT_EQ(overHive.err.rfind("dtmframe: data set " + hive + ": a registry hive", 0), 0u) << overHive.err;
  EXPECT_EQ(ReadFile(hive), hiveBefore);
  EXPECT_EQ(Run(HiveOption() + " info").exitCode, 0);
  // A file in a folder that does not exist names the folder.
  const std::string missing = folder.File("nodir");
  const auto noFolder = Run(HiveOption() + " upload -o '" + missing + "/x.ds'");
  EXPECT_EQ(noFolder.exitCode, 1);
  EXPECT_EQ(noFolder.err, "dtmframe: data set " + missing + "/x.ds: no such folder " + missing + "\n");
  const auto noStateFolder = Run(HiveOption() + " --sim-state '" + missing + "/s.state' read");
  EXPECT_EQ(noStateFolder.exitCode, 1);
  EXPECT_EQ(noStateFolder.err,
            "dtmframe: simulated transmitter state " + missing + "/s.state: no such folder " + missing + "\n");
  EXPECT_FALSE(fs::exists(missing));
}

// A name as a message shows it: the bytes that are not UTF-8 of the table's names as \xNN.
std::string ShownName(const std::string& name) {
  std::string shown;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte == 0xFF || byte == 0xC0 || byte == 0xAF) {
      const char* digits = "0123456789ABCDEF";
      shown += std::string("\\x") + digits[byte >> 4] + digits[byte & 15];
    } else {
      shown += c;
    }
  }
  return shown;
}

// Every file the program writes (the picture, the data set, the hive) is a regular file at the
// name's bytes, a link written through and kept, its mode kept; whatever else stands at the name is
// refused with its name, before anything is done, and left as it was. The picture may not be the
// hive, however that is named.
TEST_F(DtmframeProgram, EveryFileItWritesIsARegularFileOrNothing) {
  const std::string good = folder.File("good.ds");
  // The window's modules registered once: the picture's and the data set's runs take the hive as it is.
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + good + "'").exitCode, 0);
  ASSERT_EQ(Run(HiveOption() + " gui --function about --screenshot '" + folder.File("first.png") + "'").exitCode, 0);
  // A change marked: a download that is not refused would write the device.
  ASSERT_EQ(Run(HiveOption() + " set '" + good + "' tag=MARKED").exitCode, 0);
  const std::string dataSet = ReadFile(good);
  const std::string registered = ReadFile(hive);

  // Makes a kind of name at the path, a file holding the text; a reason to skip, or "".
  using Make = std::function<std::string(const std::string& path, const std::string& text)>;
  const auto regular = [](fs::perms mode) -> Make {
    return [mode](const std::string& path, const std::string& text) {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
      fs::permissions(path, mode);
      return std::string();
    };
  };
  const Make directory = [](const std::string& path, const std::string&) {
    fs::create_directory(path);
    return std::string();
  };
  const Make fifo = [](const std::string& path, const std::string&) {
    return ::mkfifo(path.c_str(), 0666) == 0 ? std::string() : std::string(std::strerror(errno));
  };
  // A private node of the null device, never a system node.
  const Make device = [](const std::string& path, const std::string&) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0
               ? std::string()
               : std::string("cannot make a character device here: ") + std::strerror(errno);
  };
  const auto linkTo = [](Make target) -> Make {
    return [target](const std::string& path, const std::string& text) {
      const std::string reason = target(path + ".target", text);
      if (reason.empty()) fs::create_symlink(fs::path(path).filename().string() + ".target", path);
      return reason;
    };
  };
  const Make loop = [](const std::string& path, const std::string&) {
    fs::create_symlink(fs::path(path).filename(), path);
    return std::string();
  };
  const Make none = [](const std::string&, const std::string&) { return std::string(); };

  constexpr auto kMode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
  constexpr auto kReadOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const std::string notRegular = "not a regular file";
  const std::string denied = "permission denied";
  const std::string loops = "too many levels of symbolic links";
  const std::string notUtf8 = std::string("B\xFF\xC0\xAF") + "B";
  const std::string tooLong = "cannot create a temporary file beside it: file name too long";
  // What a run does with the file: 0, written; else refused with that exit code, saying the reason.
  struct Expect {
    int exitCode;
    std::string says;
  };
  struct Row {
    std::string name;  // in the file's name
    Make make;
    Expect picture, dataSet, hive;
  };
  const Expect written{0, ""};
  const Row rows[] = {
      {"regular", regular(kMode), written, written, written},
      {"mode-444", regular(kReadOnly), {1, denied}, {1, denied}, {1, denied}},
      {"folder-\xFF", directory, {1, notRegular}, {1, notRegular}, {1, notRegular}},
      {"fifo", fifo, {1, notRegular}, {1, notRegular}, {1, notRegular}},
      {"device", device, {1, notRegular}, {1, notRegular}, {1, notRegular}},
      {"link-regular", linkTo(regular(kMode)), written, written, written},
      {"link-444", linkTo(regular(kReadOnly)), {1, denied}, {1, denied}, {1, denied}},
      {"link-folder", linkTo(directory), {1, notRegular}, {1, notRegular}, {1, notRegular}},
      {"link-fifo", linkTo(fifo), {1, notRegular}, {1, notRegular}, {1, notRegular}},
      {"link-device", linkTo(device), {1, notRegular}, {1, notRegular}, {1, notRegular}},
      {"loop", loop, {1, loops}, {1, loops}, {1, loops}},
      {notUtf8, regular(kMode), written, written, written},
      {"nodir/x", none, {1, "no such folder"}, {1, "no such folder"}, {1, "no such folder"}},
      // 249 or 250 bytes: room for "F.lock" beside it, none for the temporary file.
      {std::string(241, 'n'), regular(kMode), {1, tooLong}, {1, tooLong}, {1, tooLong}},
  };
  // The columns: a file's kind as messages name it, its ending, what it holds where it is a file,
  // and the runs that write it.
  struct Column {
    std::string kind, ending, text;
    Expect Row::*expect;
    std::vector<std::string> runs;  // "%" stands for the file's name
  };
  const std::string taken = HiveOption() + " --no-register ";
  // The runs that connect keep a state file, absent before each: a refused run leaves it absent.
  const std::string state = folder.File("kinds.state");
  const std::string stated = taken + "--sim-state '" + state + "' ";
  const std::vector<std::string> writers = {taken + "set % tag=T1", stated + "download %", stated + "upload -o %"};
  const Column columns[] = {
      {"picture", ".png", "old picture", &Row::picture, {taken + "gui --function about --screenshot %"}},
      {"data set", ".ds", dataSet, &Row::dataSet, writers},
      {"registry hive", ".reg", "", &Row::hive, {"--hive % info"}},
  };
  const auto quoted = [](const std::string& path) { return "'" + path + "'"; };
  const auto replaced = [](std::string run, const std::string& with) { return run.replace(run.find('%'), 1, with); };
  struct Seen {
    struct stat link {};
    struct stat file {};
    std::string text;
  };
  const auto look = [](const std::string& path) {
    Seen seen;
    ::lstat(path.c_str(), &seen.link);
    ::stat(path.c_str(), &seen.file);
    if (S_ISREG(seen.file.st_mode)) seen.text = ReadFile(path);
    return seen;
  };
  for (const Column& column : columns) {
    for (const Row& row : rows) {
      const Expect& expect = row.*column.expect;
      const std::string path = folder.File(column.kind.substr(0, 4) + "-" + row.name + column.ending);
      SCOPED_TRACE(ShownName(path));
      if (const auto reason = row.make(path, column.text); !reason.empty()) {
        std::cout << "[ SKIPPED  ] " << row.name << " " << column.kind << ": " << reason << "\n";
        continue;
      }
      const bool link = fs::is_symlink(path);
      for (const std::string& run : column.runs) {
        SCOPED_TRACE(run);
        const Seen before = look(path);
        fs::remove(state);
        const auto outcome = Run(replaced(run, quoted(path)));
        const Seen after = look(path);
        EXPECT_EQ(outcome.exitCode, expect.exitCode) << outcome.err;
        if (expect.exitCode != 0) {
          EXPECT_EQ(outcome.out, "");
          EXPECT_FALSE(fs::exists(state)) << "the device was used";
          EXPECT_EQ(outcome.err.rfind("dtmframe: " + column.kind + " " + ShownName(path), 0), 0u) << outcome.err;
          EXPECT_NE(outcome.err.find(": " + expect.says), std::string::npos) << outcome.err;
          EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
          EXPECT_EQ(after.link.st_ino, before.link.st_ino);
          EXPECT_EQ(after.link.st_mode, before.link.st_mode);
          EXPECT_EQ(after.file.st_ino, before.file.st_ino);
          EXPECT_TRUE(after.text == before.text) << "the file's bytes changed";
          continue;
        }
        // Written at the name's bytes, through a link that stays, with the mode the file had.
        EXPECT_EQ(fs::is_symlink(path), link);
        EXPECT_TRUE(S_ISREG(after.file.st_mode));
        EXPECT_EQ(after.file.st_mode, before.file.st_mode);
        const std::string head = column.kind == "picture" ? "\x89PNG" : column.kind == "data set" ? "QVPB" : "Windows";
        EXPECT_EQ(after.text.rfind(head, 0), 0u) << after.text.substr(0, 16);
        if (column.kind == "picture") {
          EXPECT_NE(outcome.out.find("Picture      " + ShownName(path)), std::string::npos) << outcome.out;
        }
      }
    }
  }
  // Nothing was written under another name than the bytes given.
  for (const auto& entry : fs::directory_iterator(folder.Path())) {
    EXPECT_EQ(entry.path().filename().string().find("\xEF\xBF\xBD"), std::string::npos) << entry.path();
  }
  // The picture of an online window is refused before the window opens and the device is used.
  fs::remove(state);
  const std::string online = folder.File("online-" + std::string(240, 'n') + ".png");
  const auto onlineRefused = Run(stated + "gui --function online --screenshot " + quoted(online));
  EXPECT_EQ(onlineRefused.exitCode, 1);
  EXPECT_EQ(onlineRefused.err, "dtmframe: picture " + online + ": " + tooLong + "\n");
  EXPECT_EQ(onlineRefused.out, "");
  EXPECT_FALSE(fs::exists(state));
  EXPECT_FALSE(fs::exists(online));

  // The read-only subcommands name a data set's missing folder as the writers do.
  const std::string missing = folder.File("nodir-read");
  for (const std::string& command :
       {std::string("show"), std::string("compare"), std::string("functions"), std::string("channels"),
        std::string("doc"), "gui --function about --screenshot '" + folder.File("n.png") + "'"}) {
    const std::string words = command.substr(0, command.find(' '));
    const std::string rest = command.size() > words.size() ? command.substr(words.size()) : "";
    const auto refused = Run(taken + words + " '" + missing + "/x.ds'" + rest);
    EXPECT_EQ(refused.exitCode, 1) << command;
    EXPECT_EQ(refused.err, "dtmframe: data set " + missing + "/x.ds: no such folder " + missing + "\n") << command;
  }

  // The hive, however it is named, is not the picture; nor is a link to it. Nothing is done.
  const std::string named = folder.File("h.png");
  std::ofstream(named, std::ios::binary) << registered;
  const std::string config = folder.File("config");
  fs::create_directories(config + "/quorvane");
  std::ofstream(config + "/quorvane/registry.reg", std::ios::binary) << registered;
  fs::create_symlink(config + "/quorvane/registry.reg", folder.File("default.png"));
  const std::string program = "'" + std::string(QV_DTMFRAME_PATH) + "' ";
  for (const auto& [environment, arguments, picture] :
       {std::tuple<std::string, std::string, std::string>{"", "--hive '" + named + "'", named},
        {"QUORVANE_REGISTRY='" + named + "'", "", named},
        {"env -u QUORVANE_REGISTRY XDG_CONFIG_HOME='" + config + "'", "", folder.File("default.png")}}) {
    SCOPED_TRACE(environment + arguments);
    const auto refused = Run(arguments + " gui --function about --screenshot '" + picture + "'", environment);
    EXPECT_EQ(refused.exitCode, 2) << refused.err;
    EXPECT_EQ(refused.err.rfind("dtmframe: the registry hive and --screenshot name one file, " + picture +
                                    ": give each a file of its own\n",
                                0),
              0u)
        << refused.err;
    EXPECT_EQ(refused.out, "");
  }
  EXPECT_EQ(ReadFile(named), registered);
  EXPECT_EQ(ReadFile(config + "/quorvane/registry.reg"), registered);
  EXPECT_TRUE(fs::is_symlink(folder.File("default.png")));
  // A data set over the hive is refused for what it is, not as a file named twice.
  for (const std::string command : {"upload -o", "set"}) {
    const auto refused = Run(HiveOption() + " " + command + " '" + hive + "'" + (command == "set" ? " tag=X" : ""));
    EXPECT_EQ(refused.exitCode, 1) << command << refused.err;
    EXPECT_EQ(refused.err.rfind("dtmframe: data set " + hive + ": ", 0), 0u) << refused.err;
  }
  EXPECT_EQ(ReadFile(hive), registered);
}

// With --no-register a device module the hive names that is gone is named, with the loader's
// reason, by every subcommand that fails for it.
TEST_F(DtmframeProgram, AMissingModuleOfTheHiveIsNamedWithTheLoadersReason) {
  const std::string file = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + file + "'").exitCode, 0);
  // The hive names a module file that was moved away.
  const std::string module = (fs::path(QV_DTMFRAME_PATH).parent_path() / "TxDevDesc.so").string();
  const std::string gone = folder.File("moved/TxDevDesc.so");
  std::string text = ReadFile(hive);
  ASSERT_NE(text.find(module), std::string::npos);
  for (auto at = text.find(module); at != std::string::npos; at = text.find(module, at + gone.size()))
    text.replace(at, module.size(), gone);
  std::ofstream(hive, std::ios::binary | std::ios::trunc) << text;
  for (const std::string& command : {std::string("info"), std::string("read"), "show '" + file + "'"}) {
    const auto failed = Run(HiveOption() + " --no-register " + command);
    EXPECT_EQ(failed.exitCode, 1) << command << failed.err;
    EXPECT_NE(failed.err.find("Cannot load the module " + gone), std::string::npos) << command << failed.err;
    EXPECT_NE(failed.err.find("cannot open shared object file: No such file or directory"), std::string::npos)
        << command << failed.err;
    EXPECT_EQ(std::count(failed.err.begin(), failed.err.end(), '\n'), 1) << command << failed.err;
  }
}

// A stored text with control bytes: packed ASCII cannot hold them, so the load refuses it and
// names the character escaped; nothing raw reaches the terminal.
TEST_F(DtmframeProgram, AStoredTextWithControlBytesIsRefusedEscaped) {
  const std::string file = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + file + "'").exitCode, 0);
  const std::string bytes = ReadFile(file);
  const std::string entry = DataEntryOf(bytes, "message");
  std::ofstream(file, std::ios::binary | std::ios::trunc) << Rewritten(bytes, entry, Variant("\x1b[31mAB\x07"));
  const auto shown = Run(HiveOption() + " show '" + file + "'");
  EXPECT_EQ(shown.exitCode, 1);
  EXPECT_EQ(shown.err, "dtmframe: data set " + file + ": Cannot read persistent data. The entry \"" + entry +
                           "\" is damaged: the value of message holds the character \\x1B, which packed ASCII cannot "
                           "hold (A-Z, 0-9, space and punctuation except `{|}~).\n");
  EXPECT_EQ(shown.out, "");
}

// A writer removes what a killed writer left beside the data set; the lock files stay; a hive in a
// folder that does not exist is refused, the folder not made.
TEST_F(DtmframeProgram, LeftoversAreRemovedAndMissingFoldersRefused) {
  const std::string file = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + file + "'").exitCode, 0);
  const std::string left = folder.File(".q.ds.qvAb12Cd");
  // A user's own files beside it, one of the shape an older run's temporary file had.
  const std::string older = folder.File(".q.ds.Ab12Cd");
  const std::string other = folder.File(".q.ds.notes.txt");
  std::ofstream(older) << "somebody's";
  std::ofstream(other) << "somebody's";
  for (const std::string& command : {" set '" + file + "' tag=AFTER", " upload -o '" + file + "'",
                                     " set '" + file + "' tag=AGAIN", " download '" + file + "'"}) {
    SCOPED_TRACE(command);
    std::ofstream(left) << "half written";
    ASSERT_EQ(Run(HiveOption() + command).exitCode, 0);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_EQ(ReadFile(older), "somebody's") << "only the writer's own temporary files are removed";
    EXPECT_EQ(ReadFile(other), "somebody's");
  }
  EXPECT_TRUE(fs::exists(file + ".lock"));
  EXPECT_TRUE(fs::exists(hive + ".lock"));

  const std::string missing = folder.File("nodir");
  const auto refused = Run("--hive '" + missing + "/x.reg' info");
  EXPECT_EQ(refused.exitCode, 1);
  EXPECT_EQ(refused.err, "dtmframe: registry hive " + missing + "/x.reg: no such folder " + missing + "\n");
  EXPECT_FALSE(fs::exists(missing));
  // Both programs, the hive named by the option or the environment, the file in the missing folder
  // or a link to one there (the folder of its target named).
  const fs::path bin = fs::path(QV_DTMFRAME_PATH).parent_path();
  const std::string registered = "'" + (bin / "qvregister").string() + "' ";
  const std::string program = "'" + std::string(QV_DTMFRAME_PATH) + "' ";
  const std::string module = " '" + (bin / "TxDevDesc.so").string() + "'";
  const std::string link = folder.File("l.reg");
  fs::create_symlink(missing + "/sub/h.reg", link);
  struct Hive {
    std::string path, shown, folder;
  };
  for (const Hive& hive : {Hive{missing + "/x.reg", missing + "/x.reg", missing},
                           Hive{link, link + " (" + missing + "/sub/h.reg)", missing + "/sub"}}) {
    for (const auto& [command, says] :
         {std::pair<std::string, std::string>{registered + "--hive '" + hive.path + "'" + module, "qvregister"},
          {"QUORVANE_REGISTRY='" + hive.path + "' " + registered + module, "qvregister"},
          {program + "--hive '" + hive.path + "' info", "dtmframe"},
          {"QUORVANE_REGISTRY='" + hive.path + "' " + program + "info", "dtmframe"}}) {
      SCOPED_TRACE(command);
      const int status =
          testing::RunShell(command + " >'" + folder.File("out.txt") + "' 2>'" + folder.File("err.txt") + "'");
      EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
      EXPECT_EQ(ReadFile(folder.File("err.txt")),
                says + ": registry hive " + hive.shown + ": no such folder " + hive.folder + "\n");
      EXPECT_EQ(ReadFile(folder.File("out.txt")), "");
      EXPECT_FALSE(fs::exists(missing));
    }
  }
  EXPECT_TRUE(fs::is_symlink(link));
}

// With --sim-state the simulated transmitter outlives a run: what a download wrote is there for
// the next compare. A damaged state file is refused by name and line, and left as it was.
TEST_F(DtmframeProgram, TheSimulatedTransmitterKeepsItsStateAcrossRuns) {
  const std::string state = "--sim-state '" + folder.File("q480.state") + "' ";
  const std::string file = "'" + folder.File("q.ds") + "'";
  ASSERT_EQ(Run(HiveOption() + " " + state + "upload -o " + file).exitCode, 0);
  ASSERT_EQ(Run(HiveOption() + " set " + file + " tag=KEPT upperRange_value=90 sensor1_digital_units=degF").exitCode,
            0);
  const auto download = Run(HiveOption() + " " + state + "download " + file);
  ASSERT_EQ(download.exitCode, 0) << download.err;
  const auto compare = Run(HiveOption() + " " + state + "compare " + file);
  EXPECT_EQ(compare.exitCode, 0) << compare.out << compare.err;
  EXPECT_NE(compare.out.find("are equal"), std::string::npos) << compare.out;
  // Without it, a fresh transmitter: the same compare differs.
  EXPECT_EQ(Run(HiveOption() + " compare " + file).exitCode, 6);

  const std::string saved = ReadFile(folder.File("q480.state"));
  struct Case {
    const char* name;
    std::string text;
    const char* says;
  };
  const Case cases[] = {
      {"another version", "Q480 simulated transmitter state 9\nend\n", ": line 1: not a simulated transmitter state"},
      {"cut short", saved.substr(0, saved.size() / 2), ": line "},
      {"bad value", "Q480 simulated transmitter state 1\nupperRangeValue=high\nend\n",
       ": line 2: not a value of upperRangeValue"},
      {"unknown setting", "Q480 simulated transmitter state 1\ncolour=red\nend\n", ": line 2: not a setting"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = folder.File(std::string(c.name) + ".state");
    std::ofstream(path, std::ios::binary) << c.text;
    const auto refused = Run(HiveOption() + " --sim-state '" + path + "' read");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.err.rfind("dtmframe: simulated transmitter state " + path + c.says, 0), 0u) << refused.err;
    EXPECT_EQ(ReadFile(path), c.text);
  }
  EXPECT_EQ(Run(HiveOption() + " --sim-state '" + folder.File("x") + "' show " + file).exitCode, 2);
}

// A run that restores the data set converts the range with the units it is given on entry, and
// the download leaves the device in the same units and range.
TEST_F(DtmframeProgram, AUnitsChangeConvertsTheRangeOnEntry) {
  const std::string state = "--sim-state '" + folder.File("q480.state") + "' ";
  const std::string file = "'" + folder.File("q.ds") + "'";
  ASSERT_EQ(Run(HiveOption() + " " + state + "upload -o " + file).exitCode, 0);
  ASSERT_EQ(Run(HiveOption() + " set " + file + " sensor1_digital_units=degF").exitCode, 0);
  const auto shown = Run(HiveOption() + " show " + file);
  EXPECT_NE(shown.out.find("lowerRange_value               32.000 degF\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("upperRange_value               212.000 degF\n"), std::string::npos) << shown.out;
  ASSERT_EQ(Run(HiveOption() + " " + state + "download " + file).exitCode, 0);
  const auto compare = Run(HiveOption() + " " + state + "compare " + file);
  EXPECT_EQ(compare.exitCode, 0) << compare.out << compare.err;
  EXPECT_NE(compare.out.find("212.000 degF"), std::string::npos) << compare.out;
}

// A unit the data set holds outside the set its sensor type now offers is shown by its label, in its
// own row and in the range values that take it as their unit.
TEST_F(DtmframeProgram, AUnitOutsideTheSensorsSetIsShownByItsLabel) {
  const std::string state = "--sim-state '" + folder.File("q480.state") + "' ";
  const std::string file = "'" + folder.File("q.ds") + "'";
  ASSERT_EQ(Run(HiveOption() + " " + state + "upload -o " + file).exitCode, 0);
  ASSERT_EQ(Run(HiveOption() + " set " + file + " sensor_1_type=0").exitCode, 0);
  const auto shown = Run(HiveOption() + " show " + file);
  EXPECT_NE(shown.out.find("sensor1_digital_units          degC\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("lowerRange_value               0.000 degC\n"), std::string::npos) << shown.out;
  EXPECT_NE(shown.out.find("upperRange_value               100.000 degC\n"), std::string::npos) << shown.out;
}

// A method whose messages were cancelled exits 1 and says so; answers come from a file or a FIFO,
// never from a folder.
TEST_F(DtmframeProgram, AMethodEndsWithTheCodeOfItsOutcome) {
  const std::string answers = folder.File("answers.txt");
  const std::string method = HiveOption() + " method --answers '" + answers + "' transmitter_loop_test";
  std::ofstream(answers) << "\n4\n";
  const auto completed = Run(method);
  EXPECT_EQ(completed.exitCode, 0) << completed.err;
  EXPECT_EQ(completed.err, "");

  std::ofstream(answers, std::ios::trunc) << "\n";
  const auto cancelled = Run(method);
  EXPECT_EQ(cancelled.exitCode, 1);
  EXPECT_EQ(cancelled.err, "dtmframe: transmitter_loop_test: the method was cancelled\n");

  const std::string fifo = folder.File("answers.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  const auto streamed = Run(HiveOption() + " method --answers '" + fifo + "' transmitter_loop_test",
                            "(printf '\\n4\\n' >'" + fifo + "' &);");
  EXPECT_EQ(streamed.exitCode, 0) << streamed.out << streamed.err;

  const std::string folderPath = folder.Path().string();
  const auto folderGiven = Run(HiveOption() + " method --answers '" + folderPath + "' transmitter_loop_test");
  EXPECT_EQ(folderGiven.exitCode, 2);
  EXPECT_EQ(folderGiven.err, "dtmframe: --answers " + folderPath + ": a folder, not a file of answers\n");
}

// An answers file that cannot be opened is refused with the system's reason (exit 2), before the
// device is asked anything.
TEST_F(DtmframeProgram, AnAnswersFileThatCannotBeOpenedNamesTheReason) {
  fs::create_symlink(folder.File("gone.txt"), folder.File("dangling.txt"));
  fs::create_symlink(folder.File("loop-b.txt"), folder.File("loop-a.txt"));
  fs::create_symlink(folder.File("loop-a.txt"), folder.File("loop-b.txt"));
  const std::pair<std::string, std::string> cases[] = {
      {folder.File("missing.txt"), "no such file or directory"},
      {folder.File("dangling.txt"), "no such file or directory"},
      {folder.File("loop-a.txt"), "too many levels of symbolic links"},
      {folder.File("no-folder/answers.txt"), "no such file or directory"},
      {folder.File(std::string(300, 'a')), "file name too long"},
  };
  for (const auto& [answers, reason] : cases) {
    SCOPED_TRACE(reason + " " + answers.substr(0, 80));
    const auto refused = Run(HiveOption() + " method --answers '" + answers + "' transmitter_loop_test");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, "dtmframe: cannot read the answers file \"" + answers + "\": " + reason + "\n");
  }
}

// A Ctrl-C while the open of an answers FIFO waits for its writer ends the run as one before the
// method starts: exit 1, the method's cancel line, nothing shown.
TEST_F(DtmframeProgram, CtrlCWhileTheAnswersFifoWaitsForItsWriterCancelsBeforeTheMethod) {
  const std::string fifo = folder.File("answers.fifo");
  const std::string err = folder.File("spawned-err.txt");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  const Spawned run = Spawn({"--hive=" + hive, "method", "--answers", fifo, "transmitter_loop_test"}, false, err);
  ASSERT_GE(run.pid, 0);
  using Clock = std::chrono::steady_clock;
  // The Ctrl-C once the run waits in the open (a bound only against a run that never gets there).
  const std::string wchan = "/proc/" + std::to_string(run.pid) + "/wchan";
  const auto started = Clock::now();
  bool waiting = false;
  while (!(waiting = ReadFile(wchan) == "wait_for_partner") && Clock::now() - started < std::chrono::seconds(60))
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  kill(run.pid, SIGINT);
  std::string out;
  for (;;) {
    pollfd readable{run.out, POLLIN, 0};
    char buffer[256];
    if (poll(&readable, 1, 30000) <= 0) {
      kill(run.pid, SIGKILL);
      break;
    }
    const ssize_t got = read(run.out, buffer, sizeof buffer);
    if (got <= 0) break;
    out.append(buffer, static_cast<std::size_t>(got));
  }
  EXPECT_TRUE(waiting) << "never waited in the open";
  EXPECT_EQ(Reap(run), 1) << "-1: not ended by the Ctrl-C\n" << ReadFile(err);
  EXPECT_EQ(out, "");
  EXPECT_EQ(ReadFile(err), "dtmframe: transmitter_loop_test: the method was cancelled (Ctrl-C)\n");
}

// A lock file that is no regular file refuses the run that takes it, naming the lock and its kind
// (exit 1); nothing is created where a link points. The hive's lock is taken only for a change: a
// registered hive's run never opens it.
TEST_F(DtmframeProgram, ALockThatIsNoRegularFileRefusesTheRun) {
  const std::string data = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + data + "'").exitCode, 0);
  const std::string dataBytes = ReadFile(data);
  const std::string state = folder.File("s.state");
  const std::string fresh = folder.File("fresh.reg");
  // A hive with a change due: a fresh one.
  const std::string made = folder.File("made-by-lock.txt");
  const fs::path bin = fs::path(QV_DTMFRAME_PATH).parent_path();
  const std::string module = (bin / "TxDevDesc.so").string();
  struct Case {
    const char* name;
    std::string locked;  // the file whose lock is a dangling link
    std::string kind;
    std::string command;
  };
  const Case cases[] = {
      {"set", data, "data set",
       "'" + std::string(QV_DTMFRAME_PATH) + "' " + HiveOption() + " set '" + data + "' tag=B1"},
      {"a state file", state, "simulated transmitter state",
       "'" + std::string(QV_DTMFRAME_PATH) + "' " + HiveOption() + " --sim-state '" + state + "' status"},
      {"a fresh hive", fresh, "registry hive", "'" + std::string(QV_DTMFRAME_PATH) + "' --hive '" + fresh + "' info"},
      {"qvregister", fresh, "registry hive",
       "'" + (bin / "qvregister").string() + "' --hive '" + fresh + "' '" + module + "'"},
  };
  const std::string hiveBytes = ReadFile(hive);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(c.locked + ".lock");
    fs::create_symlink(made, c.locked + ".lock");
    const int status =
        testing::RunShell(c.command + " >'" + folder.File("out.txt") + "' 2>'" + folder.File("err.txt") + "'");
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_EQ(ReadFile(folder.File("out.txt")), "");
    const std::string err = ReadFile(folder.File("err.txt"));
    const std::string refusal =
        c.kind + " " + c.locked + ": cannot lock it with " + c.locked + ".lock: a symbolic link, not a regular file";
    EXPECT_EQ(err.rfind(std::string(c.name) == std::string("qvregister") ? "qvregister: " : "dtmframe: ", 0), 0u)
        << err;
    EXPECT_NE(err.find(refusal + "\n"), std::string::npos) << err;
    EXPECT_FALSE(fs::exists(made));
    fs::remove(c.locked + ".lock");
  }
  EXPECT_EQ(ReadFile(data), dataBytes);
  EXPECT_EQ(ReadFile(hive), hiveBytes);
  EXPECT_FALSE(fs::exists(state));
  EXPECT_FALSE(fs::exists(fresh));

  // A FIFO at a registered hive's lock is never opened by a run that changes nothing in the hive.
  fs::remove(hive + ".lock");
  ASSERT_EQ(::mkfifo((hive + ".lock").c_str(), 0600), 0) << std::strerror(errno);
  const auto info = Run(HiveOption() + " info");
  EXPECT_EQ(info.exitCode, 0) << info.err;
  EXPECT_TRUE(fs::is_fifo(hive + ".lock"));
}

// A file the run writes named as a lock of the run (whether or not the run takes it), or the hive
// as the answers, is refused before anything is done (exit 2); so is a name linked to such a file
// not made yet, judged by where its bytes would go.
TEST_F(DtmframeProgram, ALockOrTheHiveNamedAsAnotherFileOfTheRunIsRefused) {
  const std::string data = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + data + "'").exitCode, 0);
  const std::string state = folder.File("s.state");
  const std::string shot = folder.File("shot.png");
  fs::create_symlink(data + ".lock", shot);
  // Hives whose locks are not there yet.
  for (const char* name : {"a.reg", "b.reg"}) fs::copy_file(hive, folder.File(name));
  const auto withHive = [&](const std::string& file) { return "--hive '" + file + "' "; };
  struct Case {
    const char* name;
    std::string arguments;
    std::string says;
    std::string link = {};  // made before the run, linked to target
    const char* target = "";
  };
  const Case cases[] = {
      {"the state file's lock as the data set",
       withHive(hive) + "--sim-state '" + state + "' upload -o '" + state + ".lock'",
       "the data set and --sim-state's lock name one file, " + state + ".lock"},
      {"the hive's lock as the data set", withHive(hive) + "upload -o '" + hive + ".lock'",
       "the data set and the registry hive's lock name one file, " + hive + ".lock"},
      {"the data set's lock as the state file",
       withHive(hive) + "--sim-state '" + data + ".lock' download '" + data + "'",
       "--sim-state and the data set's lock name one file, " + data + ".lock"},
      {"the data set's lock as the picture",
       withHive(hive) + "gui --function about '" + data + "' --screenshot '" + shot + "'",
       "--screenshot and the data set's lock name one file, " + shot},
      {"the hive as the answers", withHive(hive) + "method transmitter_loop_test --answers '" + hive + "'",
       "the registry hive and --answers name one file, " + hive},
      {"a data set linked to the state file's lock yet to be",
       withHive(hive) + "--sim-state '" + folder.File("a.state") + "' upload -o '" + folder.File("a.ds") + "'",
       "the data set and --sim-state's lock name one file, " + folder.File("a.ds"), folder.File("a.ds"),
       "a.state.lock"},
      {"a data set linked to the hive's lock yet to be",
       withHive(folder.File("a.reg")) + "upload -o '" + folder.File("b.ds") + "'",
       "the data set and the registry hive's lock name one file, " + folder.File("b.ds"), folder.File("b.ds"),
       "a.reg.lock"},
      {"a picture linked to the state file's lock yet to be",
       withHive(hive) + "--sim-state '" + folder.File("b.state") + "' gui --screenshot '" + folder.File("a.png") + "'",
       "--screenshot and --sim-state's lock name one file, " + folder.File("a.png"), folder.File("a.png"),
       "b.state.lock"},
      {"a picture linked to the hive's lock yet to be",
       withHive(folder.File("b.reg")) + "gui --screenshot '" + folder.File("b.png") + "'",
       "--screenshot and the registry hive's lock name one file, " + folder.File("b.png"), folder.File("b.png"),
       "b.reg.lock"},
      {"a state file linked to the picture yet to be",
       withHive(hive) + "--sim-state '" + folder.File("c.state") + "' gui --screenshot '" + folder.File("c.png") + "'",
       "--sim-state and --screenshot name one file, " + folder.File("c.png"), folder.File("c.state"), "c.png"},
      {"a state file linked to the data set yet to be",
       withHive(hive) + "--sim-state '" + folder.File("d.state") + "' upload -o '" + folder.File("d.ds") + "'",
       "--sim-state and the data set name one file, " + folder.File("d.ds"), folder.File("d.state"), "d.ds"},
      {"the state file's lock as the hive",
       withHive(folder.File("e.state.lock")) + "--sim-state '" + folder.File("e.state") + "' status",
       "the registry hive and --sim-state's lock name one file, " + folder.File("e.state.lock")},
  };
  // The folder's names, each with its link's target or its bytes (the run's own output aside).
  const auto listing = [&] {
    std::map<std::string, std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      const std::string name = entry.path().filename().string();
      if (name == "out.txt" || name == "err.txt") continue;
      names[name] = entry.is_symlink() ? "-> " + fs::read_symlink(entry.path()).string() : ReadFile(entry.path());
    }
    return names;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!c.link.empty()) fs::create_symlink(c.target, c.link);
    const auto before = listing();
    const auto refused = Run(c.arguments, "QT_QPA_PLATFORM=offscreen");
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err.rfind("dtmframe: " + c.says + ": give each a file of its own\n", 0), 0u) << refused.err;
    // Nothing written, made or removed: the locks, the links and the files they name as they were.
    EXPECT_EQ(listing(), before);
  }
  EXPECT_FALSE(fs::exists(state));
  EXPECT_FALSE(fs::exists(state + ".lock"));
  EXPECT_FALSE(fs::exists(folder.File("e.state.lock")));
  EXPECT_FALSE(fs::exists(hive + ".lock.lock"));
  EXPECT_EQ(fs::file_size(data + ".lock"), 0u);
  EXPECT_EQ(fs::file_size(hive + ".lock"), 0u);
}

// Ctrl-C while the read's connect tries a device that does not answer: the run is cancelled (exit
// 1) once the connect's wait returns, whatever the connect found.
TEST_F(DtmframeProgram, CtrlCDuringTheConnectCancelsTheRead) {
  // The channel's line comes once Ctrl-C is heard: the connect starts after it.
  bool interrupted = false;
  const auto outcome = RunInterrupted({"--hive=" + hive, "--verbose", "--sim-fault", "no-answer:0:always", "read"},
                                      "Channel ", interrupted);
  const std::string& err = outcome.err;
  EXPECT_TRUE(interrupted) << err;
  EXPECT_EQ(outcome.exitCode, 1) << err;
  EXPECT_NE(err.find("dtmframe: read cancelled (Ctrl-C)\n"), std::string::npos) << err;
  EXPECT_EQ(err.find("no device"), std::string::npos) << err;
}

// Ctrl-C in a subcommand that needs no device: the work goes to its end and the run exits 1, not
// by the signal; set then leaves its file as it was.
TEST_F(DtmframeProgram, CtrlCInASubcommandWithoutADeviceEndsWithExitOne) {
  const std::string file = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + file + "'").exitCode, 0);
  const std::string before = ReadFile(file);
  struct Case {
    std::vector<std::string> arguments;
    const char* says;
  };
  const Case cases[] = {
      {{"show", file}, "dtmframe: stopped (Ctrl-C)\n"},
      {{"set", file, "tag=CTRLC"}, "dtmframe: set cancelled (Ctrl-C); "},
      {{"info"}, "dtmframe: stopped (Ctrl-C)\n"},
      {{"functions", file}, "dtmframe: stopped (Ctrl-C)\n"},
      {{"channels"}, "dtmframe: stopped (Ctrl-C)\n"},
      {{"doc", file}, "dtmframe: stopped (Ctrl-C)\n"},
      {{"--offline"}, "dtmframe: stopped (Ctrl-C)\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.front());
    std::vector<std::string> arguments = {"--hive=" + hive, "--no-register", "--verbose"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    // The hive's line comes once Ctrl-C is heard.
    bool interrupted = false;
    const auto outcome = RunInterrupted(arguments, "Registry ", interrupted);
    EXPECT_TRUE(interrupted) << outcome.err;
    EXPECT_EQ(outcome.exitCode, 1) << "-1: ended by the signal\n" << outcome.err;
    EXPECT_NE(outcome.err.find(c.says), std::string::npos) << outcome.err;
    EXPECT_EQ(ReadFile(file), before);
  }
}

// Without --hive both programs use one hive: $QUORVANE_REGISTRY, else
// $XDG_CONFIG_HOME/quorvane/registry.reg. A hive named empty, by the option or the environment,
// is refused (exit 2) and nothing is written.
TEST_F(DtmframeProgram, BothProgramsUseOneDefaultHiveAndRefuseAnEmptyName) {
  const fs::path bin = fs::path(QV_DTMFRAME_PATH).parent_path();
  const std::string qvregister = (bin / "qvregister").string();
  // What stands beside the program (a hive of the user's, or none) stays as it is.
  const fs::path beside = bin / "registry.reg";
  const bool besideBefore = fs::exists(beside);
  const std::string besideText = besideBefore ? ReadFile(beside.string()) : "";
  const std::string config = folder.File("config");
  const std::string fromXdg =
      "env -u QUORVANE_REGISTRY XDG_CONFIG_HOME='" + config + "' HOME='" + folder.File("home") + "'";
  const std::string registered = fromXdg + " '" + qvregister + "' '" + (bin / "DtmCoreLib.so").string() + "' '" +
                                 (bin / "TxDevDesc.so").string() + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(registered.c_str()), 0);
  EXPECT_TRUE(fs::is_regular_file(config + "/quorvane/registry.reg"));
  const auto info = Run("--no-register info", fromXdg);
  EXPECT_EQ(info.exitCode, 0) << info.err;
  EXPECT_NE(info.out.find("TxDevDesc.DDDataModel"), std::string::npos) << info.out;
  // A fresh default hive is made with its folder.
  const std::string fresh = "env -u QUORVANE_REGISTRY XDG_CONFIG_HOME='" + folder.File("fresh") + "'";
  EXPECT_EQ(Run("info", fresh).exitCode, 0);
  EXPECT_TRUE(fs::is_regular_file(folder.File("fresh") + "/quorvane/registry.reg"));
  EXPECT_EQ(fs::exists(beside), besideBefore);

  struct Case {
    const char* name;
    std::string command;  // run with standard output and error into err.txt
    const char* says;
  };
  const std::string program = "'" + std::string(QV_DTMFRAME_PATH) + "'";
  const std::string module = "'" + (bin / "TxDevDesc.so").string() + "'";
  const Case cases[] = {
      {"dtmframe --hive ''", fromXdg + " " + program + " --hive '' info", "dtmframe: --hive needs a file name"},
      {"dtmframe, QUORVANE_REGISTRY empty", fromXdg + " QUORVANE_REGISTRY= " + program + " info",
       "dtmframe: QUORVANE_REGISTRY is empty: it names no registry hive"},
      {"qvregister --hive ''", fromXdg + " '" + qvregister + "' --hive '' " + module,
       "qvregister: --hive needs a file name"},
      {"qvregister, QUORVANE_REGISTRY empty", fromXdg + " QUORVANE_REGISTRY= '" + qvregister + "' " + module,
       "qvregister: QUORVANE_REGISTRY is empty: it names no registry hive"},
  };
  const std::string hiveBefore = ReadFile(config + "/quorvane/registry.reg");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int status = std::system(
        ("cd '" + folder.Path().string() + "' && " + c.command + " >'" + folder.File("err.txt") + "' 2>&1").c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    const std::string said = ReadFile(folder.File("err.txt"));
    EXPECT_EQ(said.rfind(c.says, 0), 0u) << said;
    EXPECT_NE(said.find("--help for the options."), std::string::npos) << said;
    EXPECT_EQ(fs::exists(beside), besideBefore);
    EXPECT_EQ(besideBefore ? ReadFile(beside.string()) : "", besideText);
    EXPECT_FALSE(fs::exists(folder.File("registry.reg")));
    EXPECT_EQ(ReadFile(config + "/quorvane/registry.reg"), hiveBefore);
  }
}

// A file name is echoed escaped in every message that names it, and whole; a word the subcommands
// repeat is escaped too.
TEST_F(DtmframeProgram, FileNamesAndWordsAreEchoedEscaped) {
  const std::string name = "\x1b[31mnone\xff\xc2\x85.ds";
  const std::string escaped = "\\x1B[31mnone\\xFF\\xC2\\x85.ds";
  const std::string missing = folder.File("nodir");
  const std::string file = missing + "/" + name;
  const std::string shownFile = missing + "/" + escaped;
  struct Case {
    const char* name;
    std::string arguments;
  };
  const Case cases[] = {
      {"show", "show '" + file + "'"},
      {"set", "set '" + file + "' tag=X"},
      {"doc", "doc '" + file + "'"},
      {"upload", "upload -o '" + file + "'"},
      {"download", "download '" + file + "'"},
      {"answers", "method transmitter_loop_test --answers '" + file + "'"},
      {"picture", "gui --function about --screenshot '" + file + ".png'"},
      {"state file", "--sim-state '" + file + "' status"},
      {"hive", "--hive '" + file + "' info"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto outcome =
        Run((std::string(c.name) == "hive" ? "" : HiveOption() + " ") + c.arguments, "QT_QPA_PLATFORM=offscreen");
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.err.find(shownFile), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find(name), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.out.find('\x1b'), std::string::npos) << outcome.out;
  }

  // A name with a line end (alone, or after a carriage return) shows it escaped, so that it cannot
  // forge a line of its own; the state file and the hive exist, damaged, so that their errors name them,
  // and a folder stands in the place of a lock file, so that the lock's error names its path.
  const fs::path bin = fs::path(QV_DTMFRAME_PATH).parent_path();
  const std::string qvregister = "'" + (bin / "qvregister").string() + "'";
  const std::string data = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + data + "'").exitCode, 0);
  for (const auto& [lineEnd, shownEnd] : {std::pair<std::string, std::string>{"\n", "\\x0A"}, {"\r\n", "\\x0D\\x0A"}}) {
    const std::string named = folder.File("a" + lineEnd + "fake: line");
    const std::string shown = folder.File("a" + shownEnd + "fake: line");
    std::ofstream(named + ".state") << "not a state\n";
    std::ofstream(named + ".reg") << "Windows Registry Editor Version 5.00\n\nnot a line of a registry file\n";
    fs::copy_file(data, named + ".ds");
    for (const char* locked : {".ds.lock", "-locked.reg.lock", "-locked.state.lock"})
      fs::create_directory(named + locked);
    // A library without the registration's entry points.
    fs::copy_file(bin / "libplatform_locale.so", named + "-plain.so");
    const Case lineEnds[] = {
        {"show", HiveOption() + " show '" + named + "'"},
        {"set", HiveOption() + " set '" + named + "' tag=X"},
        {"doc", HiveOption() + " doc '" + named + "'"},
        {"upload", HiveOption() + " upload -o '" + named + "/q.ds'"},
        {"download", HiveOption() + " download '" + named + "'"},
        {"answers", HiveOption() + " method transmitter_loop_test --answers '" + named + "'"},
        {"picture", HiveOption() + " gui --function about --screenshot '" + named + "/p.png'"},
        {"state file", HiveOption() + " --sim-state '" + named + ".state' status"},
        {"hive", "--hive '" + named + ".reg' info"},
        {"qvregister's module", "QVREGISTER " + HiveOption() + " '" + named + ".so'"},
        {"qvregister's hive", "QVREGISTER --hive '" + named + ".reg' '" + (bin / "TxDevDesc.so").string() + "'"},
        {"data set's lock", HiveOption() + " set '" + named + ".ds' tag=LK"},
        {"state file's lock", HiveOption() + " --sim-state '" + named + "-locked.state' read"},
        {"state file in a missing folder", HiveOption() + " --sim-state '" + named + "/s.state' read"},
        {"hive's lock", "--hive '" + named + "-locked.reg' info"},
        {"qvregister's hive lock",
         "QVREGISTER --hive '" + named + "-locked.reg' '" + (bin / "TxDevDesc.so").string() + "'"},
        {"qvregister's module without the entry point", "QVREGISTER " + HiveOption() + " '" + named + "-plain.so'"},
        {"qvregister -u's module without the entry point",
         "QVREGISTER -u " + HiveOption() + " '" + named + "-plain.so'"},
    };
    for (const auto& c : lineEnds) {
      SCOPED_TRACE(std::string(c.name) + (lineEnd == "\n" ? " (line end)" : " (CR LF)"));
      std::string arguments = c.arguments;
      Outcome outcome;
      if (arguments.rfind("QVREGISTER ", 0) == 0) {
        const int status = testing::RunShell(qvregister + arguments.substr(10) + " >'" + folder.File("out.txt") +
                                             "' 2>'" + folder.File("err.txt") + "'");
        outcome = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder.File("out.txt")),
                   ReadFile(folder.File("err.txt"))};
      } else {
        outcome = Run(arguments, "QT_QPA_PLATFORM=offscreen");
      }
      EXPECT_NE(outcome.exitCode, 0);
      EXPECT_NE(outcome.err.find(shown), std::string::npos) << outcome.err;
      EXPECT_EQ(outcome.err.find("\nfake: line"), std::string::npos) << outcome.err;
      EXPECT_EQ(outcome.err.find('\r'), std::string::npos) << outcome.err;
    }
  }

  const Case words[] = {
      {"method", "method \"$(printf 'x\\033[2J')\""},
      {"observer's method", "--user-level observer method \"$(printf 'x\\033[2J')\""},
      {"set's name", "set '" + data + "' \"$(printf 'x\\033[2J=1')\""},
      {"page", "gui --function online --page \"$(printf 'Configure > x\\033[2J')\" --screenshot '" +
                   folder.File("p.png") + "'"},
  };
  for (const auto& c : words) {
    SCOPED_TRACE(c.name);
    const auto outcome = Run(HiveOption() + " " + c.arguments, "QT_QPA_PLATFORM=offscreen");
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_NE(outcome.err.find("x\\x1B[2J"), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find('\x1b'), std::string::npos) << outcome.err;
  }
}

// A value the command line takes, as its help names it: the option or argument, its type name, and
// the subcommand it belongs to ("" for the program's own options).
struct DefinedValue {
  std::string subcommand, name, type;
};

// The options with a value and the arguments of the program and of every subcommand its help
// lists, read from the help itself.
std::vector<DefinedValue> ValuesTheCommandLineDefines(const std::function<std::string(const std::string&)>& help) {
  std::vector<DefinedValue> values;
  const std::regex defined(R"(^  (?:-\w,)?(\S+) ([A-Z][^ \n]*))");
  const std::regex listed(R"(^  ([a-z]+)  )");
  std::vector<std::string> subcommands = {""};
  for (std::size_t i = 0; i < subcommands.size(); ++i) {
    std::istringstream text(help(subcommands[i]));
    bool inSubcommands = false;
    for (std::string line; std::getline(text, line);) {
      if (!line.empty() && line[0] != ' ') inSubcommands = line == "Subcommands:";
      std::smatch match;
      if (inSubcommands && std::regex_search(line, match, listed)) subcommands.push_back(match[1]);
      if (!inSubcommands && std::regex_search(line, match, defined) && !match[2].str().starts_with("Excludes"))
        values.push_back({subcommands[i], match[1], match[2]});
    }
  }
  return values;
}

// Every option and argument the command line defines is echoed by the rule: a value with an
// escape sequence, a C1 control, a byte that is not UTF-8 and 100,000 characters shows escaped in
// every message, a word cut after its first characters, a file name whole.
TEST_F(DtmframeProgram, EveryValueTheCommandLineTakesIsEchoedEscapedAndCut) {
  const std::string data = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + data + "'").exitCode, 0);
  const std::string valueFile = folder.File("value.txt");
  std::ofstream(valueFile) << "x\x1b[2J\xc2\x85\xff" << std::string(100000, 'y');
  const std::string hostile = "\"$(cat '" + valueFile + "')\"";
  const auto help = [&](const std::string& subcommand) { return Run(HiveOption() + " " + subcommand + " --help").out; };
  // What a run needs beside the value under test, by the name the help gives.
  const std::map<std::string, std::string> needed = {
      {"FILE", "'" + data + "'"},
      {"NAME", "transmitter_loop_test"},
      {"NAME=VALUE", "tag=X"},
      {"--output", "-o '" + folder.File("out.ds") + "'"},
      {"--screenshot", "--screenshot '" + folder.File("p.png") + "'"},
  };
  const auto values = ValuesTheCommandLineDefines(help);
  ASSERT_GT(values.size(), 15u);
  for (const auto& value : values) {
    const bool positional = !value.name.starts_with("-");
    const std::string given = positional ? hostile : value.name + " " + hostile;
    // The subcommand's other arguments in their order and the options it cannot run without; a
    // run for each choice of an option that takes one of a list (each gui function).
    std::string arguments = value.subcommand;
    std::vector<std::string> choices = {""};
    for (const auto& other : values) {
      if (value.subcommand.empty() || other.subcommand != value.subcommand || other.name == value.name) continue;
      if (const auto list = other.type.find(":{"); list != std::string::npos) {
        choices.clear();
        std::istringstream members(other.type.substr(list + 2, other.type.size() - list - 3));
        for (std::string member; std::getline(members, member, ',');) choices.push_back(other.name + " " + member);
        continue;
      }
      const auto need = needed.find(other.name);
      if (!other.name.starts_with("-") || need != needed.end()) {
        ASSERT_NE(need, needed.end()) << other.name << " has no value to run with";
        arguments += " " + need->second;
      }
    }
    for (const auto& choice : choices) {
      const std::string cell =
          (value.subcommand.empty() ? "dtmframe" : value.subcommand) + " " + choice + " " + value.name;
      SCOPED_TRACE(cell);
      const std::string line = value.subcommand.empty() ? given + " status" : arguments + " " + choice + " " + given;
      const std::string hiveOption = value.name == "--hive" ? "" : HiveOption() + " ";
      const auto outcome = Run(hiveOption + line, "QT_QPA_PLATFORM=offscreen");
      EXPECT_NE(outcome.exitCode, 0) << outcome.err.substr(0, 2000);
      for (const std::string* shown : {&outcome.out, &outcome.err}) {
        EXPECT_EQ(shown->find_first_of("\x1b\xff"), std::string::npos) << shown->substr(0, 2000);
        EXPECT_EQ(shown->find("\xc2\x85"), std::string::npos) << shown->substr(0, 2000);
      }
      EXPECT_NE(outcome.err.find("x\\x1B[2J\\xC2\\x85\\xFF"), std::string::npos) << outcome.err.substr(0, 2000);
      const bool file = value.name == "FILE" || value.type == "FILE" || value.type == "PICTURE";
      if (!file) {
        EXPECT_EQ(outcome.err.find(std::string(200, 'y')), std::string::npos) << outcome.err.substr(0, 2000);
      }
    }
  }
}

// A text the device pads with blanks to its size is shown without them wherever it is printed.
TEST_F(DtmframeProgram, NoTextIsShownWithItsPadBlanks) {
  const std::string state = "--sim-state '" + folder.File("q480.state") + "' ";
  const std::string dataSet = folder.File("q480.ds");
  ASSERT_EQ(Run(HiveOption() + " " + state + "upload -o '" + dataSet + "'").exitCode, 0);
  for (const std::string& subcommand : {state + "read", "show '" + dataSet + "'", "doc '" + dataSet + "'"}) {
    SCOPED_TRACE(subcommand);
    const auto shown = Run(HiveOption() + " " + subcommand);
    EXPECT_EQ(shown.exitCode, 0) << shown.err;
    EXPECT_NE(shown.out.find("TT-480"), std::string::npos) << shown.out;
    EXPECT_EQ(shown.out.find("TT-480 "), std::string::npos) << shown.out;
  }
}

// Ctrl-C while the loop test waits for its next answer on a FIFO whose writer stays open cancels
// at once: the abort method takes the loop out of fixed current and its closing note is shown, not
// waited for, so that the run ends while the writer is still open.
TEST_F(DtmframeProgram, CtrlCWhileAMethodWaitsOnAFifoCancelsAtOnce) {
  const std::string fifo = folder.File("answers.fifo");
  const std::string state = folder.File("q480.state");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  const Spawned run =
      Spawn({"--hive=" + hive, "--sim-state", state, "method", "--answers", fifo, "transmitter_loop_test"}, false);
  ASSERT_GE(run.pid, 0);
  const int writer = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  // The warning, then 4 mA: the loop is fixed and the method waits for the next choice.
  ASSERT_EQ(write(writer, "\n0\n", 3), 3);
  std::string out;
  bool interrupted = false;
  const auto seen = [&](const char* text) { return out.find(text) != std::string::npos; };
  const char* note = "Note - Loop may be returned to automatic control.";
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> noteShown;
  // Until the run ends: nothing for 30 s, or more than 20 s after the note, and it is stopped. A run
  // that waited for the note's answer never ends; a sanitized one on a loaded machine takes a few
  // seconds to its exit, its leak check included.
  const auto leftMs = [&] {
    const auto since = noteShown ? Clock::now() - *noteShown : Clock::duration{};
    return (noteShown ? 20000 : 30000) -
           static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
  };
  for (;;) {
    pollfd readable{run.out, POLLIN, 0};
    char buffer[256];
    if (leftMs() <= 0 || poll(&readable, 1, leftMs()) <= 0) {
      kill(run.pid, SIGKILL);
      break;
    }
    const ssize_t got = read(run.out, buffer, sizeof buffer);
    if (got <= 0) break;
    out.append(buffer, static_cast<std::size_t>(got));
    if (!interrupted && seen("fixed at 4.000 mA.\n> ")) {
      kill(run.pid, SIGINT);
      interrupted = true;
    }
    if (!noteShown && seen(note)) noteShown = Clock::now();
  }
  EXPECT_EQ(Reap(run), 1) << "-1: stopped, still waiting\n" << out;
  close(writer);
  EXPECT_TRUE(interrupted) << out;
  EXPECT_NE(out.find("fixed at 4.000 mA.\n> (Ctrl-C: cancelled)\n"), std::string::npos) << out;
  EXPECT_TRUE(seen("Returning field device to original output.")) << out;
  EXPECT_NE(out.find(std::string(note) + "\n> (Ctrl-C before: not waited for)\n"), std::string::npos) << out;
  EXPECT_NE(ReadFile(state).find("fixedLoopCurrent=none"), std::string::npos) << ReadFile(state);
}

// Ctrl-C while the loop is fixed, then the device goes silent: the undo's retries go on, and the
// console says at once that they do and for how long; a second Ctrl-C stops them once the request
// in flight has timed out (2 s), the run says the loop may still be fixed and exits as the device
// stopped answering.
TEST_F(DtmframeProgram, CtrlCWhileAnUndoRetriesSaysHowLongAndASecondStopsAtOnce) {
  const std::string fifo = folder.File("answers.fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0) << std::strerror(errno);
  const Spawned run = Spawn(
      {"--hive=" + hive, "--sim-fault", "no-answer:40:always@2", "method", "--answers", fifo, "transmitter_loop_test"},
      false);
  ASSERT_GE(run.pid, 0);
  const int writer = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, "\n0\n", 3), 3);
  std::string out;
  const auto seen = [&](const char* text) { return out.find(text) != std::string::npos; };
  const char* told =
      "(Ctrl-C: the device is not answering; still trying to return the loop to automatic control, for up to ";
  using Clock = std::chrono::steady_clock;
  std::optional<Clock::time_point> secondSent;
  int interrupts = 0;
  for (;;) {
    const auto since = secondSent ? Clock::now() - *secondSent : Clock::duration{};
    // After the second Ctrl-C: the request in flight's 2 s and the exit, far below the 18 s of tries
    // left, with room for a sanitized run on a loaded machine.
    const int leftMs = (secondSent ? 12000 : 30000) -
                       static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    pollfd readable{run.out, POLLIN, 0};
    char buffer[256];
    if (leftMs <= 0 || poll(&readable, 1, leftMs) <= 0) {
      kill(run.pid, SIGKILL);
      break;
    }
    const ssize_t got = read(run.out, buffer, sizeof buffer);
    if (got <= 0) break;
    out.append(buffer, static_cast<std::size_t>(got));
    if (interrupts == 0 && seen("fixed at 4.000 mA.\n> ")) {
      kill(run.pid, SIGINT);
      interrupts = 1;
    }
    if (interrupts == 1 && seen(told) && seen("Ctrl-C again stops now)\n")) {
      kill(run.pid, SIGINT);
      interrupts = 2;
      secondSent = Clock::now();
    }
  }
  EXPECT_EQ(Reap(run), 3) << "-1: not stopped within 12 s\n" << out;
  close(writer);
  EXPECT_EQ(interrupts, 2) << out;
  // The time left counts the tries left: 9 of at least 2 s each (the send's time-out).
  const auto at = out.find(told);
  ASSERT_NE(at, std::string::npos) << out;
  EXPECT_GE(std::atoi(out.c_str() + at + std::strlen(told)), 18) << out;
  EXPECT_TRUE(seen("(Ctrl-C again: stopped trying to return the loop to automatic control)\n")) << out;
  EXPECT_TRUE(seen("did not confirm leaving fixed current mode. The loop may still be fixed.")) << out;
  // No try after the stop.
  const auto stopped = out.find("(Ctrl-C again");
  EXPECT_EQ(out.find("Returning field device to original output.", stopped), std::string::npos) << out;
}

// The resident memory of a run, in kB (0 when it is gone).
long ResidentKilobytes(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);) {
    if (line.starts_with("VmRSS:")) return std::atol(line.c_str() + 6);
  }
  return 0;
}

// An endless stream of valid answers (the loop test at 20 mA, over and over, as `yes` gives it)
// keeps the memory flat: what the console keeps of a prompt does not add up. Measured over an
// amount of output, not a time, so that a slow machine runs as many prompts.
TEST_F(DtmframeProgram, AnEndlessStreamOfValidAnswersKeepsTheMemoryFlat) {
#ifdef __SANITIZE_ADDRESS__
  GTEST_SKIP() << "AddressSanitizer's quarantine keeps what is freed: the resident memory tells nothing";
#endif
  const Spawned run = Spawn({"--hive=" + hive, "method", "transmitter_loop_test"}, true);
  ASSERT_GE(run.pid, 0);
  ASSERT_EQ(fcntl(run.in, F_SETFL, O_NONBLOCK), 0);
  std::string answers = "\n";  // the warning, then 20 mA and its message, a pass after a pass
  while (answers.size() < 4096) answers += "1\n\n";
  constexpr std::size_t kFirstSample = 200'000, kLastSample = 800'000;  // bytes of output
  std::size_t shown = 0;
  long first = 0, last = 0;
  while (last == 0) {
    pollfd watched[2] = {{run.out, POLLIN, 0}, {run.in, POLLOUT, 0}};
    ASSERT_GT(poll(watched, 2, 30000), 0) << "nothing for 30 s after " << shown << " bytes";
    if (watched[1].revents & POLLOUT) {
      const ssize_t written = write(run.in, answers.data(), answers.size());
      if (written > 0) answers.erase(0, static_cast<std::size_t>(written));
      while (answers.size() < 4096) answers += "1\n\n";
    }
    char buffer[4096];
    const ssize_t got = (watched[0].revents & POLLIN) ? read(run.out, buffer, sizeof buffer) : 0;
    ASSERT_GE(got, 0);
    if (got == 0 && (watched[0].revents & POLLHUP)) break;
    shown += static_cast<std::size_t>(got);
    if (first == 0 && shown >= kFirstSample) first = ResidentKilobytes(run.pid);
    if (shown >= kLastSample) last = ResidentKilobytes(run.pid);
  }
  // The answers end: the method is cancelled and the undo leaves the fixed current.
  close(run.in);
  char buffer[4096];
  while (read(run.out, buffer, sizeof buffer) > 0) {
  }
  EXPECT_EQ(Reap({run.pid, run.out, -1}), 1);
  ASSERT_GT(first, 0);
  EXPECT_LT(last - first, 1024) << "kB grown between " << kFirstSample << " and " << kLastSample << " bytes of prompts";
}

// The text with every DS and NEW replaced by the paths.
std::string WithPaths(std::string text, const std::string& dataSet, const std::string& made) {
  for (const auto& [word, path] : {std::pair{std::string("DS"), dataSet}, std::pair{std::string("NEW"), made}}) {
    for (auto at = text.find(word); at != std::string::npos; at = text.find(word, at + path.size())) {
      text.replace(at, word.size(), path);
    }
  }
  return text;
}

// The subcommands dtmframe --help lists.
std::vector<std::string> HelpedSubcommands(const std::string& help) {
  std::vector<std::string> names;
  const std::string heading = "Subcommands:\n";
  const auto start = help.find(heading);
  if (start == std::string::npos) return names;
  std::istringstream lines(help.substr(start + heading.size()));
  // A name starts its line after two blanks; a description's next line starts further in.
  for (std::string line; std::getline(lines, line) && line.rfind("  ", 0) == 0;) {
    if (line.size() > 2 && line[2] != ' ') names.push_back(line.substr(2, line.find(' ', 2) - 2));
  }
  return names;
}

// Whether the row's run connects to a device: a subcommand that is not offline, and of gui a
// function that is online.
bool RowConnects(const std::string& arguments) {
  if (arguments.rfind("--offline", 0) == 0) return false;
  const std::string name = arguments.substr(0, arguments.find(' '));
  for (const HostSubcommand& subcommand : HostSubcommands()) {
    if (subcommand.name != name) continue;
    if (IsOfflineCommand(subcommand.command)) return false;
    if (subcommand.command != HostCommand::Gui) return true;
    const auto at = arguments.find("--function ");
    const std::size_t from = at + std::string("--function ").size();
    const GuiFunction* function =
        FindGuiFunction(at == std::string::npos ? "online" : arguments.substr(from, arguments.find(' ', from) - from));
    return function && function->online;
  }
  return true;
}

// Ctrl-C at a named point of the run (the program raises SIGINT itself there; "connected" once the
// connect succeeded): before the work is done every subcommand ends exit 1 with its one line,
// writes and prints nothing and makes no channel; after it the run ends as it would without. A run
// started with SIGINT ignored (a background job) keeps it ignored: it ends as with no signal.
TEST_F(DtmframeProgram, ACtrlCBeforeTheWorkIsDoneStopsItAndOneAfterChangesNothing) {
  const std::string dataSet = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + dataSet + "'").exitCode, 0);
  struct Row {
    std::string arguments;  // DS: the cell's copy of the data set; NEW: a file the run makes
    std::string cancelled;  // the line before the work is done
    const char* writes = nullptr;
    bool startedIgnoringIt = false;
    // Once connected: whether the work printed its start (read's device). A method does not start.
    bool printsOnline = false;
  };
  const std::vector<Row> rows = {
      {"read", "read cancelled (Ctrl-C)", nullptr, false, true},
      {"--offline", "stopped (Ctrl-C)"},
      {"method --list", "method --list: the method was cancelled (Ctrl-C)"},
      {"method transmitter_loop_test", "transmitter_loop_test: the method was cancelled (Ctrl-C)"},
      {"method leave_fixed_current_mode", "leave_fixed_current_mode: the method was cancelled (Ctrl-C)"},
      {"upload -o NEW.ds", "upload cancelled; NEW.ds was not written", "NEW.ds"},
      {"show DS", "stopped (Ctrl-C)"},
      {"set DS tag=LATE", "set cancelled (Ctrl-C); DS was left as it was", "DS"},
      {"download DS", "download cancelled; DS was left as it was"},
      {"compare DS", "compare cancelled (Ctrl-C)"},
      {"status", "status cancelled (Ctrl-C)"},
      {"functions DS", "stopped (Ctrl-C)"},
      {"info", "stopped (Ctrl-C)"},
      {"channels DS", "stopped (Ctrl-C)"},
      {"doc DS", "stopped (Ctrl-C)"},
      {"gui --function about --screenshot NEW.png", "gui cancelled (Ctrl-C)", "NEW.png"},
      {"gui --function layout --screenshot NEW.png", "gui cancelled (Ctrl-C)", "NEW.png"},
      {"upload -o NEW.ds", "", "NEW.ds", true},
  };
  // Every subcommand the command line defines has a row.
  const auto help = Run("--help");
  const auto subcommands = HelpedSubcommands(help.out);
  ASSERT_FALSE(subcommands.empty()) << help.out;
  for (const auto& subcommand : subcommands) {
    const bool placed = std::any_of(rows.begin(), rows.end(), [&](const Row& row) {
      return row.arguments.rfind(subcommand + " ", 0) == 0 || row.arguments == subcommand;
    });
    EXPECT_TRUE(placed) << subcommand << " has no row";
  }

  struct Cell {
    const Row* row;
    std::string point;
    std::unique_ptr<TempFolder> folder;
    std::string command, file, before;
  };
  std::vector<Cell> cells;
  for (const auto& row : rows) {
    for (const char* point : {"handler", "parsed", "application", "connected", "done"}) {
      Cell cell{&row, point, std::make_unique<TempFolder>(), {}, {}, {}};
      const std::string copy = cell.folder->File("q.ds"), made = cell.folder->File("new");
      fs::copy_file(dataSet, copy);
      fs::copy_file(hive, cell.folder->File("registry.reg"));
      std::string arguments = WithPaths(row.arguments, "'" + copy + "'", "'" + made + "'");
      if (row.arguments.rfind("method", 0) == 0) arguments += " </dev/null";
      cell.command = "cd '" + cell.folder->Path().string() + "' && QV_TEST_CTRL_C_AT=" + point + " timeout 60 " +
                     (row.startedIgnoringIt ? "env --ignore-signal=INT '" : "'") + QV_DTMFRAME_PATH +
                     "' --verbose --hive registry.reg " + arguments + " >out.txt 2>err.txt";
      cell.file = row.writes == nullptr ? "" : WithPaths(row.writes, copy, made);
      cell.before = cell.file.empty() ? "" : ReadFile(cell.file);
      cells.push_back(std::move(cell));
    }
  }
  // The runs side by side, a dozen at a time.
  std::vector<int> statuses;
  for (std::size_t from = 0; from < cells.size(); from += 12) {
    std::vector<std::future<int>> runs;
    for (std::size_t i = from; i < std::min(cells.size(), from + 12); ++i) {
      runs.push_back(std::async(std::launch::async, [&cell = cells[i]] { return testing::RunShell(cell.command); }));
    }
    for (auto& run : runs) statuses.push_back(run.get());
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const auto& cell = cells[i];
    const int status = statuses[i];
    const int exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    SCOPED_TRACE(cell.row->arguments + " at " + cell.point + (cell.row->startedIgnoringIt ? ", SIGINT ignored" : ""));
    const std::string out = ReadFile(cell.folder->File("out.txt"));
    // Qt's notes (--verbose lets them through) left out, and once connected the hive and the channel
    // --verbose names.
    const bool online = cell.point == "connected";
    std::string err;
    std::istringstream lines(ReadFile(cell.folder->File("err.txt")));
    for (std::string line; std::getline(lines, line);) {
      const bool named = online && (line.rfind("Registry ", 0) == 0 || line.rfind("Channel ", 0) == 0);
      if (line.rfind("Qt: ", 0) != 0 && !named) err += line + "\n";
    }
    const std::string copy = cell.folder->File("q.ds"), made = cell.folder->File("new");
    const bool reached = cell.point != "connected" || RowConnects(cell.row->arguments);
    if (cell.point != "done" && reached && !cell.row->startedIgnoringIt) {
      EXPECT_EQ(exitCode, 1) << "-1: ended by the signal\n" << err;
      EXPECT_EQ(err, "dtmframe: " + WithPaths(cell.row->cancelled, copy, made) + "\n");
      if (!online || !cell.row->printsOnline) {
        EXPECT_EQ(out, "");
      }
      if (!cell.file.empty()) {
        EXPECT_EQ(ReadFile(cell.file), cell.before);
      }
      EXPECT_FALSE(fs::exists(made + ".ds") || fs::exists(made + ".png"));
    } else {
      // No answers: a method's first prompt is cancelled.
      const bool cancels = cell.row->arguments.starts_with("method ") && cell.row->arguments != "method --list";
      EXPECT_EQ(exitCode, cancels ? 1 : 0) << err;
      EXPECT_EQ(err.find("Ctrl-C"), std::string::npos) << err;
      if (!cell.file.empty()) {
        EXPECT_NE(ReadFile(cell.file), cell.before);
      }
    }
  }
}

// Ctrl-C while the online window waits for a device that stopped answering after the connect (the
// program raises SIGINT as its walk to the page starts, the window's reads out and the walk's
// labels read next): the reads waiting on the device end as cancelled, not unanswered, and the run
// ends exit 1 with its cancel line, also on the way to a method's row, which is not refused then.
// Waiting out the reads' time-outs takes about 16 s from the Ctrl-C; the cancel and the release
// take some 50 ms in Release, and the bound, counted from the Ctrl-C, leaves room for a sanitized
// build on a loaded machine.
TEST_F(DtmframeProgram, ACtrlCDuringTheWindowsOpeningWaitEndsItAtOnce) {
  const std::string told = folder.File("told");
  for (const std::string page : {"Overview", "Overview > Analog Trim"}) {
    SCOPED_TRACE(page);
    fs::remove(told);
    const Outcome run = Run(HiveOption() + " --sim-fault no-answer:all:always@7 gui --function online --page '" + page +
                                "' --screenshot '" + folder.File("w.png") + "' 9>'" + told + "'",
                            "QV_TEST_CTRL_C_AT=walk QV_TEST_CTRL_C_TOLD_FD=9");
    const auto ended = std::chrono::system_clock::now();
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find("dtmframe: gui cancelled (Ctrl-C)\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("did not answer"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("is a method"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(folder.File("w.png")));
    ASSERT_EQ(ReadFile(told).size(), 1u) << "the Ctrl-C was never raised\n" << run.err;
    EXPECT_LT(std::chrono::duration<double>(ended - *testing::FileWrittenAt(told)).count(), 5.0) << run.err;
  }
}

// Past the file-size limit every file the programs write fails the run with the write's reason
// (exit 1), not the signal the limit sends: the hive, the data set, the state file, the picture,
// standard output sent to a file, and qvregister's hive.
TEST_F(DtmframeProgram, AWritePastTheFileSizeLimitFailsWithItsReason) {
  const std::string dataSet = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + dataSet + "'").exitCode, 0);
  // The window's modules registered too.
  ASSERT_EQ(Run(HiveOption() + " gui --function about --screenshot '" + folder.File("first.png") + "'").exitCode, 0);
  const fs::path bin = fs::path(QV_DTMFRAME_PATH).parent_path();
  const std::string program = "'" + std::string(QV_DTMFRAME_PATH) + "' ";
  const std::string registered = program + HiveOption() + " --no-register ";
  // A download whose state file fits under its limit (KB) and whose data set does not: the device
  // took the change, which the line names; the data set stays as it was, its mark kept.
  const std::string marked = folder.File("marked.ds");
  fs::copy_file(dataSet, marked);
  ASSERT_EQ(Run(HiveOption() + " set '" + marked + "' tag=LIMIT").exitCode, 0);
  const std::string markedBefore = ReadFile(marked);
  ASSERT_GT(markedBefore.size(), 20u * 1024) << "the data set fits under the download's limit";
  struct Row {
    const char* file;
    std::string command;  // run under the limit, its standard output into out.txt unless it says
    std::string written;
  };
  // Runs a command under the limit (KB); its exit code and standard error.
  const auto runLimited = [&](const std::string& command, int limit) {
    const std::string redirect = command.find(" >'") == std::string::npos ? " >'" + folder.File("out.txt") + "'" : "";
    const std::string limited = "QT_QPA_PLATFORM=offscreen timeout 60 bash -c \"ulimit -f " + std::to_string(limit) +
                                "; exec " + command + redirect + "\" 2>'" + folder.File("err.txt") + "'";
    const int status = std::system(limited.c_str());
    return std::pair(WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder.File("err.txt")));
  };
  const Row rows[] = {
      {"hive", program + "--hive '" + folder.File("fresh.reg") + "' info", folder.File("fresh.reg")},
      {"data set", registered + "upload -o '" + folder.File("new.ds") + "'", folder.File("new.ds")},
      {"state file", registered + "--sim-state '" + folder.File("s.state") + "' status", folder.File("s.state")},
      {"picture", registered + "gui --function about --screenshot '" + folder.File("p.png") + "'",
       folder.File("p.png")},
      {"standard output", registered + "doc '" + dataSet + "' >'" + folder.File("doc.txt") + "'", ""},
      {"qvregister's hive",
       "'" + (bin / "qvregister").string() + "' --hive '" + folder.File("other.reg") + "' '" +
           (bin / "DtmCoreLib.so").string() + "'",
       folder.File("other.reg")},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.file);
    const auto [exitCode, err] = runLimited(row.command, 1);
    EXPECT_EQ(exitCode, 1) << err;
    EXPECT_NE(err.find("ile too large"), std::string::npos) << err;  // "File too large" or "file too large"
    EXPECT_EQ(err.find("Write Error"), std::string::npos) << err;
    if (!row.written.empty()) {
      EXPECT_FALSE(fs::exists(row.written) && fs::file_size(row.written) > 1024) << "a cut file left behind";
    }
  }
  const auto [exitCode, err] =
      runLimited(registered + "--sim-state '" + folder.File("d.state") + "' download '" + marked + "'", 20);
  EXPECT_EQ(exitCode, 1) << err;
  EXPECT_EQ(err, "dtmframe: data set " + marked + ": cannot write: file too large; the device took Tag (tag); " +
                     marked + " was left as it was\n");
  EXPECT_EQ(ReadFile(marked), markedBefore);
  EXPECT_NE(ReadFile(folder.File("d.state")).find("\ntag=LIMIT "), std::string::npos);
}

// A name that names no file, empty or blanks alone, is a usage error wherever a file is named: the
// FILE of every subcommand that takes one and every option that takes a file name; nothing is
// written in the current folder. A name that only contains a blank stays a name.
TEST_F(DtmframeProgram, AnEmptyOrBlankFileNameIsAUsageError) {
  const std::string dataSet = folder.File("q.ds");
  ASSERT_EQ(Run(HiveOption() + " upload -o '" + dataSet + "'").exitCode, 0);
  std::vector<std::pair<std::string, std::string>> cases;  // arguments with NAME, what the line says
  for (const char* subcommand : {"show", "set", "download", "compare", "functions", "channels", "doc", "gui"}) {
    const std::string after = std::string(subcommand) == "set" ? " tag=X" : "";
    cases.push_back(
        {std::string(subcommand) + " NAME" + after, std::string(subcommand) + " needs a file name for FILE"});
  }
  cases.push_back({"upload -o NAME", "upload needs a file name after -o"});
  cases.push_back({"--hive NAME info", "--hive needs a file name"});
  cases.push_back({"--sim-state NAME read", "--sim-state needs a file name"});
  cases.push_back({"gui --function about --screenshot NAME", "--screenshot needs a file name"});
  cases.push_back({"method transmitter_loop_test --answers NAME", "--answers needs a file name"});
  // Every other name given: the method's, and a page's path.
  cases.push_back({"method NAME", "method needs a NAME or --list"});
  cases.push_back({"gui --function online --page NAME", "--page needs a page's path"});
  for (const auto& [arguments, says] : cases) {
    for (const char* name : {"''", "' '", "'\t'"}) {
      std::string given = arguments;
      given.replace(given.find("NAME"), 4, name);
      SCOPED_TRACE(given);
      const std::string hiveOption = given.rfind("--hive", 0) == 0 ? "" : HiveOption() + " ";
      const auto run = Run(hiveOption + given, "cd '" + folder.Path().string() + "' &&");
      EXPECT_EQ(run.exitCode, 2) << run.err;
      EXPECT_EQ(run.err.rfind("dtmframe: " + says + "\n", 0), 0u) << run.err;
      EXPECT_EQ(run.out, "");
    }
  }
  // A variable named with blanks alone, a module of qvregister's, a blank value of a list and a
  // hive the environment names so.
  const fs::path bin = fs::path(QV_DTMFRAME_PATH).parent_path();
  for (const char* name : {"", " ", "\t"}) {
    SCOPED_TRACE("\"" + std::string(name) + "\"");
    const std::string inFolder = "cd '" + folder.Path().string() + "' && QUORVANE_REGISTRY='" + name + "' ";
    const auto environment = Run("info", inFolder);
    EXPECT_EQ(environment.exitCode, 2) << environment.err;
    EXPECT_EQ(environment.err.rfind("dtmframe: QUORVANE_REGISTRY is empty: it names no registry hive\n", 0), 0u)
        << environment.err;
    const int registered = testing::RunShell(inFolder + "'" + (bin / "qvregister").string() + "' '" +
                                             (bin / "TxDevDesc.so").string() + "' >out.txt 2>err.txt");
    EXPECT_EQ(WIFEXITED(registered) ? WEXITSTATUS(registered) : -1, 2);
    EXPECT_EQ(ReadFile(folder.File("err.txt"))
                  .rfind("qvregister: QUORVANE_REGISTRY is empty: it names no registry hive\n", 0),
              0u)
        << ReadFile(folder.File("err.txt"));
    const auto set = Run(HiveOption() + " set '" + dataSet + "' '" + name + "=1'");
    EXPECT_EQ(set.exitCode, 2) << set.err;
    EXPECT_NE(set.err.find("needs NAME=VALUE, not \"" + EchoedForTest(name) + "=1\""), std::string::npos) << set.err;
    const int status = testing::RunShell("cd '" + folder.Path().string() + "' && '" + (bin / "qvregister").string() +
                                         "' " + HiveOption() + " '" + name + "' >out.txt 2>err.txt");
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 2);
    EXPECT_EQ(ReadFile(folder.File("err.txt")).rfind("qvregister: MODULE.so needs a file name\n", 0), 0u)
        << ReadFile(folder.File("err.txt"));
    const auto language = Run(HiveOption() + " --language '" + name + "' info");
    EXPECT_EQ(language.exitCode, 2) << language.err;
    EXPECT_NE(language.err.find("--language: \"" + EchoedForTest(name) + "\" not in {en,de,fr}"), std::string::npos)
        << language.err;
  }
  for (const char* blank : {" ", "\t"}) EXPECT_FALSE(fs::exists(folder.File(blank)));
  // A name with a blank in it is a name.
  const std::string spaced = folder.File("a b.ds");
  EXPECT_EQ(Run(HiveOption() + " upload -o '" + spaced + "'").exitCode, 0);
  EXPECT_EQ(Run(HiveOption() + " show '" + spaced + "'").exitCode, 0);
}

// Without --screenshot the window needs a platform that shows it: offscreen and minimal show none,
// so the run is refused as one without a display is.
TEST_F(DtmframeProgram, AWindowOnAPlatformThatShowsNoneIsRefused) {
  for (const char* platform : {"offscreen", "minimal", "offscreen:fontengine=freetype"}) {
    SCOPED_TRACE(platform);
    const auto run = Run(HiveOption() + " gui --function about", std::string("QT_QPA_PLATFORM=") + platform);
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(run.err.rfind("dtmframe: the Qt platform \"", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("shows no window; give --screenshot"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

}  // namespace
}  // namespace qv
