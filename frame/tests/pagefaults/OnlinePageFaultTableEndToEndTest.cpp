// Every page of the online window under every fault of every command the page itself sends, each
// page opened in the test program as dtmframe opens it (gui --function online --page), against the
// simulated transmitter on the manual loop's virtual clock. The pages are those the window offers
// (its page refusal's choices walked level by level, method rows left out); a page's own sends are
// those the transmitter counts in a clean open of the page beyond a clean open of the window, and
// the fault starts at the first of them (KIND:COMMAND:COUNT@N), so that the window's own reads,
// which the window table faults, stay clean. A cell completes within its virtual time, ends 0 and
// warns of what the fault kept from it (a warning line the clean open does not have); a fault once on a command the
// page sends again is held to the exit code and the time only, since the later send may give the values back.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "frame/commdtm/SimulatedTransport.h"
#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/commands/GuiCommand.h"
#include "frame/host/common/HostCommandLine.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/simdevice/SimFault.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/WindowFaultCells.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/registry/RegistryHive.h"
#include "platform/files/testing/TempFolder.h"

namespace qv {
namespace {

using namespace qv::testing;

// No cell takes longer on the virtual clock: a page completes at once on a refused or cut reply,
// and within the 2 s time-out of each read left unanswered (two reads one after another at most).
constexpr std::int64_t kCellWithinMs = 5000;
// The parts the pages are split into; each part under each fault kind is a test, so that the
// table spreads over the shards by the tests' measured times.
constexpr int kParts = 32;
// A method row is refused this soon after the connect, whatever the device answers.
constexpr std::int64_t kRefusedAfterTheConnectWithinMs = 1000;
// The commands of the connect, the identity check's included: 0, 13, 0, 13, 50, 7.
constexpr int kConnectSends = 6;
// A silent device's method row is refused no later than a clean one's by less than one request's
// time-out over HART-IP (3 s): a run that waited for one would take that much longer. What a loaded
// machine adds to a Release run (1.7 s seen with as many busy processes as cores) stays below it;
// to a sanitized run it adds more than the time-out (3.6 s seen), so there the bound is not
// checked and what was sent, checked exactly in both builds, judges the run.
constexpr double kSilentRefusalLongerWithinS = 2.5;
// A label no page offers: the refusal lists what the page goes on with.
const std::string kNoSuchLabel = "(none)";

struct PageRun {
  int exitCode = 0;
  std::string out, err;
  std::int64_t virtualMs = 0;
  std::map<std::uint16_t, int> counts;
};

void RegisterModules() {
  static const bool registered = [] {
    OffscreenApplication();
    RegistryHive::SetDefault(RegistryHive::InMemory());
    for (const char* module :
         {QV_DTMCORELIB_PATH, QV_TXDEVDESC_PATH, QV_DTMCORECTRL_PATH, QV_STOCKCONTROLS_PATH, QV_CONTROLSCOMMON_PATH})
      RegisterModuleFile(module);
    return true;
  }();
  (void)registered;
}

// The online window opened on the page ("" the window alone), the fault ("" none) on the device.
PageRun OpenPage(const std::string& page, const std::string& fault) {
  RegisterModules();
  auto loop = std::make_shared<ManualEventLoop>();
  const ScopedCurrentEventLoop scoped{loop};
  // The transmitter as dtmframe starts it.
  SimStartConfig start;
  start.seed = HostOptions{}.simSeed;
  auto device = std::make_shared<SimulatedQ480>(start);
  if (!fault.empty()) device->InjectFault(ParseSimFault(fault));
  const TempFolder folder;
  HostOptions options;
  options.command = HostCommand::Gui;
  options.gui.function = "online";
  options.gui.page = page;
  options.gui.screenshot = folder.File("w.png");
  std::ostringstream out, err;
  const GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
  PageRun run;
  run.exitCode = RunGuiCommand(context);
  run.virtualMs = loop->Now();
  run.out = out.str();
  run.err = err.str();
  run.counts = CountedCommandTimes(*device);
  return run;
}

// The rows a page goes on with: the pages, and the paths of the rows that run a method.
struct PageRows {
  std::vector<std::string> pages;
  std::vector<std::string> methodRows;
};

PageRows RowsOf(const std::string& page) {
  const PageRun refused = OpenPage(page.empty() ? kNoSuchLabel : page + " > " + kNoSuchLabel, "");
  EXPECT_EQ(refused.exitCode, 2) << page << "\n" << refused.err;
  EXPECT_EQ(refused.err.find("is a method"), std::string::npos) << page << "\n" << refused.err;
  PageRows rows;
  const std::size_t from = refused.err.find("it goes on with ");
  if (from == std::string::npos) return rows;
  const std::string list = refused.err.substr(from, refused.err.find('\n', from) - from);
  const std::regex choice(R"re("([^"]+)"( \(method\))?)re");
  for (std::sregex_iterator at(list.begin(), list.end(), choice), end; at != end; ++at) {
    const std::string path = page.empty() ? std::string((*at)[1]) : page + " > " + std::string((*at)[1]);
    ((*at)[2].matched ? rows.methodRows : rows.pages).push_back(path);
  }
  return rows;
}

// Every page of the window and every method row on them, as the window itself offers them.
const PageRows& WindowRows() {
  static const PageRows walked = [] {
    PageRows all;
    PageRows level = RowsOf("");
    while (!level.pages.empty() || !level.methodRows.empty()) {
      all.methodRows.insert(all.methodRows.end(), level.methodRows.begin(), level.methodRows.end());
      PageRows next;
      for (const auto& page : level.pages) {
        all.pages.push_back(page);
        const PageRows below = RowsOf(page);
        next.pages.insert(next.pages.end(), below.pages.begin(), below.pages.end());
        next.methodRows.insert(next.methodRows.end(), below.methodRows.begin(), below.methodRows.end());
      }
      level = next;
    }
    return all;
  }();
  return walked;
}

const std::vector<std::string>& WindowPages() { return WindowRows().pages; }

const std::map<std::uint16_t, int>& WindowCounts() {
  static const std::map<std::uint16_t, int> counts = OpenPage("", "").counts;
  return counts;
}

// The virtual time of the connect: a clean open refusing a label the window does not have ends as
// soon as the window shows its rows.
std::int64_t ConnectMs() {
  static const std::int64_t connect = OpenPage(kNoSuchLabel, "").virtualMs;
  return connect;
}

struct PageCell {
  std::string page;
  std::string fault;
  std::uint16_t command = 0;
  bool once = false;                  // a later send of the command may give the values the fault kept
  std::vector<std::uint16_t> sent;    // every command of the page's clean open
  std::set<std::string> warnedClean;  // the warning lines of the page's clean open
};

std::set<std::string> WarningsOf(const std::string& err) {
  std::set<std::string> lines;
  std::istringstream in(err);
  for (std::string line; std::getline(in, line);)
    if (line.starts_with("dtmframe: warning: ")) lines.insert(line);
  return lines;
}

// Whether the fault added a warning line to those of the clean open.
bool WarnsOfTheFault(const PageCell& cell, const PageRun& run) {
  const auto lines = WarningsOf(run.err);
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& line) { return !cell.warnedClean.count(line); });
}

// A page's clean open: what the device counted and the warning lines.
struct CleanPage {
  std::map<std::uint16_t, int> counts;
  std::vector<std::uint16_t> sent;
  std::set<std::string> warned;
};

CleanPage CleanOpen(const std::string& page) {
  const PageRun clean = OpenPage(page, "");
  EXPECT_EQ(clean.exitCode, 0) << page << "\n" << clean.out << clean.err;
  CleanPage opened{clean.counts, {}, WarningsOf(clean.err)};
  for (const auto& [command, count] : clean.counts) opened.sent.push_back(command);
  return opened;
}

// The cells of one page and kind: each command it sends beyond the window's, always and (sent
// more than once) once, from the page's first send of it.
std::vector<PageCell> CellsOf(const std::string& page, const CleanPage& clean, const std::string& kind) {
  std::vector<PageCell> cells;
  for (const auto& [command, count] : clean.counts) {
    const auto before = WindowCounts().find(command);
    const int first = before == WindowCounts().end() ? 1 : before->second + 1;
    if (count < first) continue;
    const std::string head = kind + ":" + std::to_string(command) + ":";
    const std::string from = "@" + std::to_string(first);
    cells.push_back({page, head + "always" + from, command, false, clean.sent, clean.warned});
    if (count > first) cells.push_back({page, head + "1" + from, command, true, clean.sent, clean.warned});
  }
  return cells;
}

// Commands whose values a page shows other commands of the page give as well: the value shows the
// read that ended last, the failed one or the other (command 3's primary value and loop current
// come with commands 1 and 2; command 1's with command 3).
const std::map<std::uint16_t, std::vector<std::uint16_t>> kPageValuesAlsoGivenBy = {{1, {3}}, {3, {1, 2}}};

// Commands whose reply ends in reserved bytes: a reply cut short by a byte keeps every value
// (command 203: twelve reserved bytes after the minimum and maximum).
const std::vector<std::uint16_t> kRepliesEndingInReservedBytes = {203};

// Whether the cell warns: nothing to say when the values come from another read of the page too.
std::optional<bool> ExpectedWarning(const std::string& kind, const PageCell& cell) {
  if (cell.once) return std::nullopt;
  const auto also = kPageValuesAlsoGivenBy.find(cell.command);
  if (also != kPageValuesAlsoGivenBy.end() &&
      std::all_of(also->second.begin(), also->second.end(),
                  [&](std::uint16_t other) { return WindowSends(cell.sent, other); }))
    return std::nullopt;
  if (kind == "short-reply" && WindowSends(kRepliesEndingInReservedBytes, cell.command)) return false;
  return ExpectedWindowOutcome(kind, cell.command, cell.sent).warns;
}

void CheckCell(const std::string& kind, const PageCell& cell, const PageRun& run) {
  const ExpectedWindow expected = ExpectedWindowOutcome(kind, cell.command, cell.sent);
  const std::string what =
      "page \"" + cell.page + "\", " + cell.fault + " (" + std::to_string(run.virtualMs) + " ms)\n" + run.out + run.err;
  EXPECT_EQ(run.exitCode, expected.exitCode) << what;
  if (const auto warns = ExpectedWarning(kind, cell)) {
    EXPECT_EQ(WarnsOfTheFault(cell, run), *warns) << what;
  }
  EXPECT_EQ(run.out.find("not complete"), std::string::npos) << what;
  EXPECT_LE(run.virtualMs, kCellWithinMs) << what;
}

// A part of the pages and a fault kind.
using PagePart = std::tuple<int, std::string>;

// The walk of the window's pages and its clean open are the program's, not a test's: done before
// a suite's tests, they leave each test's time its own.
template <typename Base>
class WalkedWindow : public Base {
protected:
  static void SetUpTestSuite() {
    WindowPages();
    WindowCounts();
  }
};

class OnlinePageFaultTable : public WalkedWindow<::testing::TestWithParam<PagePart>> {};
class OnlinePageFaultTablePages : public WalkedWindow<::testing::Test> {};
class OnlinePageFaultTableCleanPages : public WalkedWindow<::testing::TestWithParam<int>> {};

// The pages of a part: every kParts-th of the window's, from the part's own.
std::vector<std::string> PagesOfPart(int part) {
  const auto& pages = WindowPages();
  std::vector<std::string> chosen;
  for (std::size_t i = static_cast<std::size_t>(part); i < pages.size(); i += kParts) chosen.push_back(pages[i]);
  return chosen;
}

// The fault kinds dtmframe offers but the wrong identity, a fault of the connect before any page.
std::vector<std::string> PageFaultKinds() {
  auto kinds = testing::OfferedFaultKinds();
  std::erase(kinds, "wrong-identity");
  return kinds;
}

// "Part07_short_reply": the part and the kind.
std::string PagePartName(const ::testing::TestParamInfo<PagePart>& info) {
  const auto& [part, kind] = info.param;
  std::string name = (part < 10 ? "Part0" : "Part") + std::to_string(part) + "_" + kind;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

TEST_P(OnlinePageFaultTable, EveryCommandAPageSendsEndsWithItsValueOrItsWarningInTime) {
  const auto& [part, kind] = GetParam();
  for (const auto& page : PagesOfPart(part)) {
    const CleanPage clean = CleanOpen(page);
    for (const auto& cell : CellsOf(page, clean, kind)) CheckCell(kind, cell, OpenPage(cell.page, cell.fault));
  }
}

// The walk (which refuses every method row it meets) reaches pages below the first level.
TEST_F(OnlinePageFaultTablePages, TheWindowsPagesGoBelowItsMenus) {
  const auto& pages = WindowPages();
  EXPECT_GT(std::count_if(pages.begin(), pages.end(),
                          [](const std::string& page) { return page.find(" > ") != std::string::npos; }),
            0);
}

// A path to a method's row is refused (exit 2) whatever the device answers once connected: the
// path is walked before the window waits for its values, and nothing is printed on standard output
// (no picture either).
TEST_F(OnlinePageFaultTablePages, AMethodRowIsRefusedWhateverTheDeviceAnswersAfterTheConnect) {
  int connect = 0;
  for (const auto& [command, count] : WindowCounts()) connect += count;
  const std::string silent = "no-answer:all:always@" + std::to_string(connect + 1);
  const auto& rows = WindowRows().methodRows;
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    const PageRun run = OpenPage(row, silent);
    const std::string what = "\"" + row + "\", " + silent + " (" + std::to_string(run.virtualMs) + " ms)\n" + run.out + run.err;
    EXPECT_EQ(run.exitCode, 2) << what;
    EXPECT_NE(run.err.find("is a method, not a page"), std::string::npos) << what;
    EXPECT_EQ(run.out, "") << what;
    EXPECT_LE(run.virtualMs, ConnectMs() + kRefusedAfterTheConnectWithinMs) << what;
  }
}

// The program over the HART-IP test server, the method row asked for, the device silent from the
// first request after the connect's: what the device counted, the run and its wall time.
struct SilentRefusal {
  int sent = 0;
  std::string counts;
  testing::ProgramRun run;
  double seconds = 0;
};

SilentRefusal RefuseOverHartIp(const std::string& row, const std::string& fault) {
  auto device = std::make_shared<SimulatedQ480>();
  if (!fault.empty()) device->InjectFault(ParseSimFault(fault));
  HartIpTestServer server(device);
  server.StartThread();
  const TempFolder folder;
  const auto started = std::chrono::steady_clock::now();
  SilentRefusal refusal;
  refusal.run = testing::RunDtmframe(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) +
                                                 " gui --function online --page '" + row + "' --screenshot '" +
                                                 folder.File("w.png") + "'");
  refusal.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  server.StopThread();
  for (const auto& [command, count] : CountedCommandTimes(*device)) {
    refusal.sent += count;
    refusal.counts += " " + std::to_string(command) + "x" + std::to_string(count);
  }
  return refusal;
}

// The same on a device silent from the first request after the connect's (the program, in real
// time, over the HART-IP test server): the device is asked nothing but the connect's commands, and
// the run takes no longer than a clean one by far less than one request's time-out.
TEST_F(OnlinePageFaultTablePages, AMethodRowOfASilentDeviceIsRefusedWithNothingSentAfterTheConnect) {
  const std::string silent = "no-answer:all:always@" + std::to_string(kConnectSends + 1);
  const auto& rows = WindowRows().methodRows;
  ASSERT_FALSE(rows.empty());
  for (const auto& row : rows) {
    const SilentRefusal clean = RefuseOverHartIp(row, "");
    const SilentRefusal quiet = RefuseOverHartIp(row, silent);
    const std::string what = "\"" + row + "\", " + silent + " (" + std::to_string(quiet.seconds) + " s, clean " +
                             std::to_string(clean.seconds) + " s; sent" + quiet.counts + ")\n" + quiet.run.out +
                             quiet.run.err;
    EXPECT_EQ(quiet.run.exitCode, 2) << what;
    EXPECT_NE(quiet.run.err.find("is a method, not a page"), std::string::npos) << what;
    EXPECT_EQ(quiet.run.out, "") << what;
    EXPECT_EQ(quiet.sent, kConnectSends) << what;
#ifndef __SANITIZE_ADDRESS__
    EXPECT_LT(quiet.seconds - clean.seconds, kSilentRefusalLongerWithinS) << what;
#endif
  }
}

// Without a fault no page warns: every value a page shows is the one the device gives.
TEST_P(OnlinePageFaultTableCleanPages, ACleanOpenOfEveryPageWarnsOfNothing) {
  for (const auto& page : PagesOfPart(GetParam())) {
    const CleanPage clean = CleanOpen(page);
    for (const auto& line : clean.warned) ADD_FAILURE() << "page \"" << page << "\": " << line;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, OnlinePageFaultTable,
                         ::testing::Combine(::testing::Range(0, kParts), ::testing::ValuesIn(PageFaultKinds())),
                         PagePartName);
INSTANTIATE_TEST_SUITE_P(Pages, OnlinePageFaultTableCleanPages, ::testing::Range(0, kParts));

}  // namespace
}  // namespace qv
