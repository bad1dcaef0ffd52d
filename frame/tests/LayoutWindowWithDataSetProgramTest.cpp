// The layout window opened with a data set, over the HART-IP test server and on the simulated
// transmitter, with either of Qt's event dispatchers: the picture waits for the device's answers to
// the values it shows (a value from the data set is none), a release that meets a read on the
// wire ends as soon as its reply came, and a Ctrl-C during a window's wait ends the run at once.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <algorithm>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/host/testing/FileTimes.h"
#include "frame/host/testing/InterruptsIgnoredAtStart.h"
#include "platform/registry/tests/TempHive.h"
#include "frame/simdevice/HartTiming.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/WindowFaultCells.h"

namespace qv {
namespace {

using testing::ProgramRun;
using testing::RunDtmframe;
using testing::TempFolder;
using testing::WarningLines;

// This program's tests send Ctrl-C: they run with SIGINT ignored, as a background job's would.
const bool kInterruptsIgnoredAtStart = testing::InterruptsIgnoredAtStart::Register();

// Qt's default dispatcher (GLib's) or its own.
struct Dispatcher {
  const char* name;
  bool noGlib;  // QT_NO_GLIB set for the program
};
const Dispatcher kDispatchers[] = {{"Glib", false}, {"QtOwn", true}};

class LayoutWindowWithDataSet : public ::testing::TestWithParam<Dispatcher> {
protected:
  // The data set an upload from the simulated transmitter gives.
  void SetUp() override {
    const ProgramRun upload = RunDtmframe(folder, "upload -o '" + dataSet + "'");
    ASSERT_EQ(upload.exitCode, 0) << upload.out << upload.err;
  }

  // The program with the row's dispatcher.
  ProgramRun Run(const std::string& command, const testing::RunSetting& setting = {}) {
    if (!GetParam().noGlib) return RunDtmframe(folder, command, setting);
    ::setenv("QT_NO_GLIB", "1", 1);
    const ProgramRun run = RunDtmframe(folder, command, setting);
    ::unsetenv("QT_NO_GLIB");
    return run;
  }

  // The program over the server.
  ProgramRun RunOver(const HartIpTestServer& server, const std::string& arguments,
                     const testing::RunSetting& setting = {}) {
    return Run("--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " " + arguments, setting);
  }

  // Where in the commands a clean run of the window sends (over the server) its first 15 is,
  // counted from 1; 0 when it sends none.
  int FirstSendOf15(const std::string& window) {
    HartIpTestServer server(std::make_shared<SimulatedQ480>());
    server.StartThread();
    const ProgramRun run = RunOver(server, window);
    server.StopThread();
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    const auto commands = server.Counters().commands;
    const auto first = std::find(commands.begin(), commands.end(), 15);
    return first == commands.end() ? 0 : static_cast<int>(first - commands.begin()) + 1;
  }

  // The layout window with the data set, its picture taken.
  std::string LayoutWindow() const {
    return "gui '" + dataSet + "' --function layout --screenshot '" + picture + "'";
  }

  TempFolder folder;
  const std::string dataSet = folder.File("u.ds");
  const std::string picture = folder.File("p.png");
};

constexpr int kHoldMs = 1000;

// The commands whose values the window's first page, header and tree show.
constexpr int kShownCommands[] = {15, 3, 12};

// The warning lines of a run, sorted.
std::string SortedWarnings(const std::string& err) {
  std::vector<std::string> lines;
  const std::regex warning(R"(^dtmframe: warning: [^\n]+$)", std::regex::multiline);
  for (auto it = std::sregex_iterator(err.begin(), err.end(), warning); it != std::sregex_iterator(); ++it)
    lines.push_back(it->str());
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (const auto& line : lines) joined += line + "\n";
  return joined;
}

// "Opened in N ms": N, or -1.
long OpenedMs(const std::string& out) {
  std::smatch match;
  return std::regex_search(out, match, std::regex(R"(Opened in\s+(\d+) ms)")) ? std::stol(match[1]) : -1;
}

// The device answers 15 and 12 a second late: the picture is taken only once the device answered
// what the window shows, whatever the data set held, and no read is left to time out.
TEST_P(LayoutWindowWithDataSet, ThePictureWaitsForTheDevicesAnswersToTheValuesItShows) {
  HartIpTestServer server(std::make_shared<SimulatedQ480>());
  server.HoldReplies(15, kHoldMs);
  server.HoldReplies(12, kHoldMs);
  server.StartThread();
  const ProgramRun run = RunOver(server, LayoutWindow());
  server.StopThread();
  const std::string cell = run.out + run.err;
  ASSERT_EQ(run.exitCode, 0) << cell;
  EXPECT_EQ(WarningLines(run.err), 0) << cell;
  EXPECT_EQ(run.out.find("(not complete)"), std::string::npos) << cell;
  EXPECT_GE(OpenedMs(run.out), kHoldMs) << cell;
  const auto written = testing::FileWrittenAt(picture).value_or(std::chrono::system_clock::time_point{});
  const auto answered = server.Counters().firstAnswerAtByCommand;
  for (const int command : kShownCommands) {
    const auto reply = answered.find(command);
    ASSERT_NE(reply, answered.end()) << "command " << command << " never answered\n" << cell;
    EXPECT_LE(reply->second, written + testing::FileTimeGrain())
        << "command " << command << " answered "
        << std::chrono::duration_cast<std::chrono::milliseconds>(reply->second - written).count()
        << " ms after the picture\n"
        << cell;
  }
}

// The same window on the simulated transmitter with HART's own timing: the picture waits for the
// reads of the values it shows, at least their wire time; a read the device refuses has its
// warning line, and the run still ends 0.
TEST_P(LayoutWindowWithDataSet, OnTheSimulatedTransmitterThePictureWaitsForTheReads) {
  HartTimingOptions timing;
  timing.enabled = true;
  // The three reads' wire time at the least: the fewest preambles, no request data, and no more
  // reply data than each command gives (15 its ranges, 3 the loop current and the PV, 12 the
  // message).
  std::chrono::microseconds wire{};
  for (const std::size_t replyBytes : {17, 9, 24}) wire += HartTransactionDuration(timing, true, 5, 0, 5, replyBytes);
  const auto threeReads = std::chrono::duration_cast<std::chrono::milliseconds>(wire).count();
  struct Case {
    const char* name;
    const char* fault;  // "" none
    bool warns;
  } cases[] = {
      {"answered", "", false},
      {"12 refused", "--sim-fault refusal:12:always", true},
  };
  for (const auto& c : cases) {
    const ProgramRun run = Run(std::string("--hart-timing ") + c.fault + " " + LayoutWindow());
    const std::string cell = std::string(c.name) + "\n" + run.out + run.err;
    EXPECT_EQ(run.exitCode, 0) << cell;
    EXPECT_EQ(WarningLines(run.err) > 0, c.warns) << cell;
    EXPECT_EQ(run.out.find("(not complete)"), std::string::npos) << cell;
    EXPECT_GE(OpenedMs(run.out), threeReads) << cell;
  }
}
// A run takes under 2 s; a release that waits out the DTM's 20 s time-out stands out. An
// instrumented build runs several times slower: its bound stays below that time-out.
#ifdef __SANITIZE_ADDRESS__
constexpr auto kEndsWithin = std::chrono::seconds(19);
#else
constexpr auto kEndsWithin = std::chrono::seconds(10);
#endif

// The device answers 15 a second late: the picture waits for that answer, no request times out,
// and the run, its release included, ends within its bound, far inside the DTM's 20 s time-out.
TEST_P(LayoutWindowWithDataSet, ThePictureWaitsForAHeld15AndNoRequestTimesOutAndTheRunEndsInTime) {
  HartIpTestServer server(std::make_shared<SimulatedQ480>());
  server.HoldReplies(15, kHoldMs);
  server.StartThread();
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun run = RunOver(server, LayoutWindow());
  const auto took = std::chrono::steady_clock::now() - start;
  server.StopThread();
  const std::string cell = run.out + run.err;
  EXPECT_EQ(run.exitCode, 0) << cell;
  EXPECT_EQ(WarningLines(run.err), 0) << cell;
  EXPECT_EQ(run.err.find("timed out"), std::string::npos) << cell;
  EXPECT_LT(took, kEndsWithin) << cell;
  EXPECT_TRUE(std::filesystem::exists(picture)) << cell;
  EXPECT_GE(OpenedMs(run.out), kHoldMs) << cell;
}

// The file a failed download saved keeps the errors of that run; the window opened with it against
// a device that answers warns of none of them, and against one that refuses again warns of the
// value the download failed on, as it does with a fresh upload's data set.
TEST_P(LayoutWindowWithDataSet, TheErrorsAFailedDownloadSavedWarnAgainstNoHealthyDevice) {
  const std::string state = "--sim-state '" + folder.File("q.state") + "' ";
  ASSERT_EQ(Run("set '" + dataSet + "' 'primary_variable_code=Average Temp'").exitCode, 0);
  const ProgramRun failed = Run(state + "--sim-fault refusal:1:always download '" + dataSet + "'");
  ASSERT_EQ(failed.exitCode, 5) << failed.err;
  const ProgramRun run = Run(state + LayoutWindow());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(WarningLines(run.err), 0) << run.err;

  // Against a device that refuses again, over the device the download wrote and the same one with
  // Configuration Changed cleared (a refusal's status byte then reads 0): the refusal is this run's.
  const std::string refusedAgain = "--sim-fault refusal:all:always@4 ";
  const std::string unitsRefused =
      "dtmframe: warning: average_digital_units was not read: the device refused it: Access restricted\n";
  const std::string cleared = folder.File("cleared.state");
  {
    std::string text = testing::ReadFile(folder.File("q.state"));
    const auto flag = text.find("configurationChanged=1");
    ASSERT_NE(flag, std::string::npos) << text;
    text.replace(flag, std::string("configurationChanged=1").size(), "configurationChanged=0");
    testing::ReplaceFile(cleared, text);
  }
  for (const std::string& device : {folder.File("q.state"), cleared}) {
    SCOPED_TRACE(device);
    const std::string on = "--sim-state '" + device + "' ";
    const std::string fresh = folder.File("fresh.ds");
    ASSERT_EQ(Run(on + "upload -o '" + fresh + "'").exitCode, 0);
    std::vector<std::string> warned;
    for (const std::string& file : {dataSet, fresh}) {
      SCOPED_TRACE(file);
      const ProgramRun refused =
          Run(on + refusedAgain + "gui '" + file + "' --function layout --screenshot '" + picture + "'");
      EXPECT_EQ(refused.exitCode, 0) << refused.err;
      EXPECT_NE(refused.err.find(unitsRefused), std::string::npos) << refused.err;
      warned.push_back(SortedWarnings(refused.err));
    }
    EXPECT_EQ(warned[0], warned[1]);
  }

  // Every fault kind at 9, the command this window sends in place of 3 (wrong-identity ends the
  // connect): the file a download under it saved warns of what a fresh upload's file warns of
  // under it. One dispatcher shows it.
  if (GetParam().noGlib) return;
  const std::string fresh = folder.File("fresh9.ds");
  ASSERT_EQ(Run(state + "upload -o '" + fresh + "'").exitCode, 0);
  for (const char* kind :
       {"busy", "no-answer", "comm-error", "short-reply", "extra-data", "refusal", "delayed", "code-2"}) {
    SCOPED_TRACE(kind);
    const std::string fault = "--sim-fault " + std::string(kind) + ":9:always ";
    const std::string kept = folder.File(std::string(kind) + ".ds");
    std::filesystem::copy_file(dataSet, kept, std::filesystem::copy_options::overwrite_existing);
    Run(state + fault + "download '" + kept + "'");
    std::vector<std::string> warned;
    for (const std::string& file : {kept, fresh}) {
      const ProgramRun window =
          Run(state + fault + "gui '" + file + "' --function layout --screenshot '" + picture + "'");
      EXPECT_EQ(window.exitCode, 0) << window.err;
      warned.push_back(SortedWarnings(window.err));
    }
    EXPECT_EQ(warned[0], warned[1]);
  }
}

// The layout window under a refused 54 on the file a clean download of a PV of both sensors
// saved: its warnings are a fresh upload's file's, opened at once and once the second of the save
// has passed (the values the download read are dated within the second the window opens in, and
// then before it).
TEST_P(LayoutWindowWithDataSet, TheWarningsOfAFileACleanDownloadSavedDoNotDependOnTheClock) {
  if (GetParam().noGlib) GTEST_SKIP() << "one dispatcher shows it";
  const std::string state = "--sim-state '" + folder.File("q.state") + "' ";
  ASSERT_EQ(Run("set '" + dataSet + "' 'primary_variable_code=Average Temp'").exitCode, 0);
  const std::string fault = "--sim-fault refusal:54:always ";
  const auto window = [&](const std::string& file) {
    const ProgramRun run = Run(state + fault + "gui '" + file + "' --function layout --screenshot '" + picture + "'");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    return SortedWarnings(run.err);
  };
  const auto saved = [&] {
    const ProgramRun download = Run(state + "download '" + dataSet + "'");
    EXPECT_EQ(download.exitCode, 0) << download.err;
    return std::filesystem::last_write_time(dataSet);
  };
  const auto inTheNextSecond = [](std::filesystem::file_time_type at) {
    const auto second = std::chrono::floor<std::chrono::seconds>(at.time_since_epoch());
    return std::filesystem::file_time_type::clock::now().time_since_epoch() >= second + std::chrono::seconds(1);
  };
  // The wall clock's next whole second.
  const auto nextSecond = [] {
    const auto now = std::chrono::system_clock::now();
    return std::chrono::floor<std::chrono::seconds>(now) + std::chrono::seconds(1);
  };
  // Opened within the second of the save, the download started as a second begins (one slow
  // enough to end in the next second is made again).
  std::string atOnce;
  for (int tries = 0; tries < 3 && atOnce.empty(); ++tries) {
    std::this_thread::sleep_until(nextSecond());
    const auto at = saved();
    const bool withinTheSecond = !inTheNextSecond(at);
    const std::string warned = window(dataSet);
    if (withinTheSecond) atOnce = warned;
  }
  const std::string fresh = folder.File("fresh.ds");
  ASSERT_EQ(Run(state + "upload -o '" + fresh + "'").exitCode, 0);
  const std::string fromFresh = window(fresh);
  EXPECT_NE(fromFresh, "");
  if (atOnce.empty()) {
    ADD_FAILURE() << "no window opened within the second of its download's save";
  } else {
    EXPECT_EQ(atOnce, fromFresh);
  }
  // Once that second has passed.
  const auto at = saved();
  std::this_thread::sleep_until(nextSecond());
  ASSERT_TRUE(inTheNextSecond(at));
  EXPECT_EQ(window(dataSet), fromFresh);
}

// The median of a few times.
long Median(std::vector<long> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// The window opened on a file within the second of its save opens as fast as it does once that
// second has passed, with the same warnings and the same sends: the values the save dated are due
// at once, each read once. Each round starts a download just after the wall clock turns a second
// and opens the window at once, then again 1.5 s after that download began; one transmitter
// behind a server for each run, refusing 54 to the windows.
TEST_P(LayoutWindowWithDataSet, OpenedWithinTheSecondOfItsSaveTheWindowOpensAtOnce) {
  if (GetParam().noGlib) GTEST_SKIP() << "one dispatcher shows it";
  ASSERT_EQ(Run("set '" + dataSet + "' 'primary_variable_code=Average Temp'").exitCode, 0);
  const auto device = std::make_shared<SimulatedQ480>();
  struct Opening {
    std::string warned;
    std::vector<int> sent;  // sorted
  };
  const auto over = [&](const std::string& command, std::vector<int>* sent = nullptr) {
    HartIpTestServer server(device);
    server.StartThread();
    const ProgramRun run = RunOver(server, command);
    server.StopThread();
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    if (sent) {
      *sent = server.Counters().commands;
      std::sort(sent->begin(), sent->end());
    }
    return run;
  };
  const auto window = [&](std::vector<long>& opened) {
    device->InjectFault(SimFault::RefusalOn(54).Always());
    Opening opening;
    const ProgramRun run = over(LayoutWindow(), &opening.sent);
    device->ClearFaults();
    opened.push_back(OpenedMs(run.out));
    opening.warned = SortedWarnings(run.err);
    return opening;
  };
  const auto intoTheSecond = [](std::chrono::system_clock::time_point at) {
    return at - std::chrono::floor<std::chrono::seconds>(at);
  };
  std::vector<long> atOnce, after;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round + 1));
    // Just after the wall clock turns a second; a wake-up 50 ms late or more waits for the next.
    std::chrono::system_clock::time_point started;
    for (int tries = 0; tries < 5; ++tries) {
      const auto now = std::chrono::system_clock::now();
      std::this_thread::sleep_until(std::chrono::floor<std::chrono::seconds>(now) + std::chrono::seconds(1));
      started = std::chrono::system_clock::now();
      if (intoTheSecond(started) < std::chrono::milliseconds(50)) break;
    }
    ASSERT_LT(intoTheSecond(started), std::chrono::milliseconds(50));
    over("download '" + dataSet + "'");
    const Opening first = window(atOnce);
    EXPECT_NE(first.warned, "");
    std::this_thread::sleep_until(started + std::chrono::milliseconds(1500));
    const Opening later = window(after);
    EXPECT_EQ(later.warned, first.warned);
    EXPECT_EQ(later.sent, first.sent);
  }
  const auto list = [](const std::vector<long>& times) {
    std::string text;
    for (const long ms : times) text += " " + std::to_string(ms);
    return text;
  };
  EXPECT_LE(Median(atOnce), 2 * Median(after))
      << "opened at once (ms):" << list(atOnce) << "\nafter 1.5 s:" << list(after);
}

// A cancel and its release take some 20 ms from the Ctrl-C in Release; a Ctrl-C that does not
// cancel the read on the wire waits out its time-out (3 s over HART-IP, 2 s on the simulated
// transmitter). An instrumented build on a loaded machine may take longer than that time-out: it
// is judged by the program's own account of the read it cut.
#ifndef __SANITIZE_ADDRESS__
constexpr double kCancelledWithinSeconds = 1.0;
#endif

// Ctrl-C inside the window's wait, or the page's, once that wait's own watch of Ctrl-C stands (a
// test point there raises it): the reads on the wire end as cancelled (under --verbose, a line
// names the one cut), and the run ends at once with its cancel line, exit 1 and no picture. In the window's wait the point is met with the window's
// first 15 on the wire, the device answering nothing from it on (the server holds every reply, the
// simulated transmitter leaves each unanswered). The page's reads are the window's (the walk to the
// page comes before the window's wait): its own wait meets none on the wire, and the device answers.
TEST_P(LayoutWindowWithDataSet, ACtrlCDuringAWindowsWaitEndsTheRunAtOnce) {
  struct Row {
    const char* name;
    std::string window;
    const char* point;
    bool unansweredFrom15;
  };
  const std::string onPage = "gui '" + dataSet + "' --function online --page 'Configure > Manual Setup > Device' " +
                             "--screenshot '" + picture + "'";
  const Row rows[] = {
      {"layout window", LayoutWindow(), "window-wait-15", true},
      {"online window on a Manual Setup page", onPage, "window-wait-15", true},
      {"online window on a Manual Setup page, in the page's wait", onPage, "page-wait", false},
  };
  const std::string told = folder.File("told");
  testing::RunSetting setting;
  for (const Row& row : rows) {
    setting.environment = std::string("QV_TEST_CTRL_C_AT=") + row.point + " QV_TEST_CTRL_C_TOLD_FD=9";
    const std::string command = "--verbose " + row.window + " 9>'" + told + "'";
    const int from = row.unansweredFrom15 ? FirstSendOf15(row.window) : 0;
    if (row.unansweredFrom15) {
      ASSERT_GT(from, 0) << row.name << " sends no 15";
    }
    for (const bool overServer : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (overServer ? " over HART-IP" : " on the simulated transmitter") +
                   (from > 0 ? ", unanswered from send " + std::to_string(from) : std::string()));
      std::filesystem::remove(picture);
      std::filesystem::remove(told);
      HartIpTestServer server(std::make_shared<SimulatedQ480>());
      if (from > 0) server.HoldEveryReplyFrom(15, 60000);
      if (overServer) server.StartThread();
      const std::string fault =
          from > 0 ? "--sim-fault no-answer:all:always@" + std::to_string(from) + " " : std::string();
      const ProgramRun run = overServer ? RunOver(server, command, setting) : Run(fault + command, setting);
      const auto ended = std::chrono::system_clock::now();
      if (overServer) server.StopThread();
      const std::string cell = run.out + run.err;
      EXPECT_EQ(run.exitCode, 1) << cell;
      EXPECT_NE(run.err.find("dtmframe: gui cancelled (Ctrl-C)\n"), std::string::npos) << cell;
      EXPECT_FALSE(std::filesystem::exists(picture)) << cell;
      ASSERT_EQ(testing::ReadFile(told).size(), 1u) << "the Ctrl-C was never raised\n" << cell;
      // The 15 on the wire cut, never waited out; none is on the wire in the page's wait.
      const bool cut = run.err.find("Cancelled    command 15 on the wire (Ctrl-C)\n") != std::string::npos;
      EXPECT_EQ(cut, from > 0) << cell;
#ifndef __SANITIZE_ADDRESS__
      const double seconds = std::chrono::duration<double>(ended - *testing::FileWrittenAt(told)).count();
      EXPECT_LT(seconds, kCancelledWithinSeconds) << cell;
#else
      (void)ended;
#endif
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Dispatchers, LayoutWindowWithDataSet, ::testing::ValuesIn(kDispatchers),
                         [](const ::testing::TestParamInfo<Dispatcher>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
