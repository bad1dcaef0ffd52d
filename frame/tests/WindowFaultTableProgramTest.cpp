// The gui windows that open online (the host's own list of functions) under every fault of every
// command they send: a window is complete when every value has its answer or its error. The
// commands are those the simulated transmitter counts in a clean run of the window (through the
// HART-IP test server), the fault kinds those dtmframe offers; one test per window and kind, its
// runs side by side, so that the table spreads over the shards and a command the window sends
// later, or a window gui opens online later, joins it without a new row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <future>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/simdevice/SimFault.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/simdevice/testing/OfferedFaultKinds.h"
#include "frame/tests/WindowFaultCells.h"

namespace qv {
namespace {

using testing::CountedCommands;
using testing::ExpectedWindow;
using testing::ExpectedWindowOutcome;
using testing::OnlineWindows;
using testing::ProgramRun;
using testing::RunDtmframe;
using testing::TempFolder;
using testing::WarningLines;
using testing::WindowSends;

// A window that opened is on screen well within this, whatever the device does (the fault that
// takes longest, no answer, costs each command its 2 s time-out).
constexpr long kOpenedWithinMs = 20000;

std::string WindowArguments(const std::string& function, const std::string& picture) {
  return "gui --function " + function + " --screenshot '" + picture + "'";
}

// The window opened over the HART-IP test server in front of the device, its picture in folder.
ProgramRun RunOverHartIp(const std::shared_ptr<SimulatedQ480>& device, const std::string& function,
                         const TempFolder& folder = TempFolder()) {
  HartIpTestServer server(device);
  server.StartThread();
  const ProgramRun run = RunDtmframe(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " " +
                                                 WindowArguments(function, folder.File("w.png")));
  server.StopThread();
  return run;
}

// The commands the window sends to a transmitter that shows no fault, as the transmitter counts
// them; once per window and test program.
const std::vector<std::uint16_t>& CommandsSentBy(const std::string& function) {
  static std::map<std::string, std::vector<std::uint16_t>> sent;
  auto& commands = sent[function];
  if (!commands.empty()) return commands;
  auto device = std::make_shared<SimulatedQ480>();
  const ProgramRun run = RunOverHartIp(device, function);
  EXPECT_EQ(run.exitCode, 0) << function << "\n" << run.out << run.err;
  commands = CountedCommands(*device);
  return commands;
}

long OpenedMs(const std::string& out) {
  std::smatch match;
  return std::regex_search(out, match, std::regex(R"(Opened in\s+(\d+) ms)")) ? std::stol(match[1]) : -1;
}

struct WindowFault {
  std::string function;
  std::string kind;
};

std::vector<WindowFault> WindowFaults() {
  std::vector<WindowFault> cells;
  for (const auto& function : OnlineWindows())
    for (const auto& kind : testing::OfferedFaultKinds()) cells.push_back({function, kind});
  return cells;
}

class WindowFaultTable : public ::testing::TestWithParam<WindowFault> {};

TEST_P(WindowFaultTable, EveryCommandTheWindowSendsEndsWithItsValueOrItsError) {
  const auto& [function, kind] = GetParam();
  const auto& commands = CommandsSentBy(function);
  ASSERT_FALSE(commands.empty()) << function;
  ASSERT_TRUE(WindowSends(commands, 0)) << "the connect's command 0";
  std::vector<std::future<ProgramRun>> runs;
  for (const std::uint16_t command : commands) {
    runs.push_back(std::async(std::launch::async, [&, command] {
      TempFolder own;
      const std::string fault = kind + ":" + std::to_string(command) + ":always";
      return RunDtmframe(own, "--sim-fault " + fault + " " + WindowArguments(function, own.File("w.png")));
    }));
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    const ProgramRun run = runs[i].get();
    const ExpectedWindow expected = ExpectedWindowOutcome(kind, commands[i], commands);
    const std::string cell =
        function + " window, " + kind + " on command " + std::to_string(commands[i]) + "\n" + run.out + run.err;
    EXPECT_EQ(run.exitCode, expected.exitCode) << cell;
    EXPECT_EQ(WarningLines(run.err) > 0, expected.warns) << cell;
    if (expected.exitCode != 0) continue;
    EXPECT_EQ(run.out.find("not complete"), std::string::npos) << cell;
    EXPECT_EQ(run.err.find("did not settle"), std::string::npos) << cell;
    const long opened = OpenedMs(run.out);
    EXPECT_GE(opened, 0) << cell;
    EXPECT_LT(opened, kOpenedWithinMs) << cell;
  }
}

// The first line the program says on standard error: the run's cause.
std::string CauseLine(const std::string& err) { return err.substr(0, err.find('\n')); }

// An identity check that failed: no window opens and none sends a command after it, so a fault on
// any command the window sends in a clean run changes neither the exit code nor the cause line, and
// nothing is printed on standard output nor a picture written. The identity refused (the wrong
// identity, which the device presents at every command 0) ends 4; every other fault kind offered at
// the identity check's second command 0 ends 3 with that command's cause, a silent device in the
// channel's own account. Extra data bytes after the identity take nothing from it: the identity
// passes and the window opens, as the window table shows.
struct FailedIdentity {
  std::string kind;
  std::string fault;
  int exitCode;
  std::string causeLine;  // the first line on standard error, or its start ending in ": "
};

std::vector<FailedIdentity> FailedIdentities() {
  std::vector<FailedIdentity> identities{{"wrong-identity", "wrong-identity:0:always", 4, "dtmframe: wrong device: "}};
  for (const std::string& kind : testing::OfferedFaultKinds()) {
    if (kind == "wrong-identity" || kind == "extra-data") continue;
    identities.push_back({kind, kind + ":0:always@2", 3,
                          kind == "no-answer" ? "dtmframe: no device: Command 0: No answer from the device within 2000 ms."
                                              : "dtmframe: no device: the identity check's command 0: "});
  }
  return identities;
}

bool CauseLineIs(const std::string& line, const FailedIdentity& identity) {
  return identity.causeLine.ends_with(": ") ? line.starts_with(identity.causeLine) && line != identity.causeLine
                                            : line == identity.causeLine;
}

struct WindowIdentity {
  std::string function;
  FailedIdentity identity;
};

std::vector<WindowIdentity> WindowIdentities() {
  std::vector<WindowIdentity> cells;
  for (const auto& function : OnlineWindows())
    for (const auto& identity : FailedIdentities()) cells.push_back({function, identity});
  return cells;
}

class WindowAfterAFailedIdentity : public ::testing::TestWithParam<WindowIdentity> {};

TEST_P(WindowAfterAFailedIdentity, AFaultOnACommandOfTheWindowChangesNothing) {
  const auto& [function, identity] = GetParam();
  TempFolder alone;
  const std::string identityFault = "--sim-fault " + identity.fault + " ";
  const ProgramRun plain = RunDtmframe(alone, identityFault + WindowArguments(function, alone.File("w.png")));
  ASSERT_EQ(plain.exitCode, identity.exitCode) << function << " " << identity.fault << "\n" << plain.err;
  EXPECT_TRUE(CauseLineIs(CauseLine(plain.err), identity)) << function << " " << identity.fault << "\n" << plain.err;
  EXPECT_EQ(plain.out, "") << function << " " << identity.fault;
  EXPECT_FALSE(std::filesystem::exists(alone.File("w.png"))) << function << " " << identity.fault;
  std::vector<std::future<ProgramRun>> runs;
  const auto& commands = CommandsSentBy(function);
  for (const std::uint16_t command : commands) {
    runs.push_back(std::async(std::launch::async, [&, command] {
      TempFolder own;
      return RunDtmframe(own, identityFault + "--sim-fault no-answer:" + std::to_string(command) + ":always " +
                                  WindowArguments(function, own.File("w.png")));
    }));
  }
  for (std::size_t i = 0; i < commands.size(); ++i) {
    if (commands[i] == 0) continue;
    const ProgramRun run = runs[i].get();
    const std::string cell = function + " window, " + identity.fault + ", no-answer on command " +
                             std::to_string(commands[i]) + "\n" + run.err;
    EXPECT_EQ(run.exitCode, identity.exitCode) << cell;
    EXPECT_EQ(CauseLine(run.err), CauseLine(plain.err)) << cell;
    EXPECT_EQ(run.out, "") << cell;
  }
}

// Over HART-IP the device itself counts what reached it: the connect's commands 0 and 13 alone
// for the refused one. No device whose identity failed gets a window: nothing on standard output,
// no picture.
TEST_P(WindowAfterAFailedIdentity, TheRefusedDeviceCountsOnlyTheConnectsCommands) {
  const auto& [function, identity] = GetParam();
  auto device = std::make_shared<SimulatedQ480>();
  device->InjectFault(ParseSimFault(identity.fault));
  const TempFolder folder;
  const ProgramRun run = RunOverHartIp(device, function, folder);
  EXPECT_EQ(run.exitCode, identity.exitCode) << function << " " << identity.fault << "\n" << run.err;
  EXPECT_EQ(run.out, "") << function << " " << identity.fault;
  EXPECT_FALSE(std::filesystem::exists(folder.File("w.png"))) << function << " " << identity.fault;
  if (identity.exitCode == 4) {
    EXPECT_EQ(CountedCommands(*device), (std::vector<std::uint16_t>{0, 13})) << function;
  }
}

std::string IdentityCellName(const ::testing::TestParamInfo<WindowIdentity>& info) {
  std::string name = info.param.function + "_" + info.param.identity.kind;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowAfterAFailedIdentity, ::testing::ValuesIn(WindowIdentities()),
                         IdentityCellName);

std::string CellName(const ::testing::TestParamInfo<WindowFault>& info) {
  std::string name = info.param.function + "_" + info.param.kind;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Windows, WindowFaultTable, ::testing::ValuesIn(WindowFaults()), CellName);

}  // namespace
}  // namespace qv
