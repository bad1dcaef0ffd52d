// Upload and download over HART-IP when the server closes the connection at the connect's command
// 50 and refuses the reopen: the channel has ended for good, so the jobs do not try it again for
// their 20 s but end at once, by the lost connection, without spinning; so do read and compare. No
// line names a command that never went out.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/session/FailedValue.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {
namespace {

#ifdef __SANITIZE_ADDRESS__
// An instrumented program runs several times slower, and its leak check at exit takes a while on a
// loaded machine; a job that spins for 20 s still stands out.
constexpr double kSlower = 8.0;
#else
constexpr double kSlower = 1.0;
#endif

struct TimedRun {
  ProgramRun run;
  std::chrono::steady_clock::time_point ended;
  double cpuSeconds = 0;  // of the program and what it started
};

TimedRun RunTimed(const TempFolder& folder, const std::string& arguments) {
  const std::string command = "exec timeout 60 '" + std::string(QV_DTMFRAME_PATH) + "' --hive '" +
                              folder.File("registry.reg") + "' " + arguments + " >'" + folder.File("out.txt") +
                              "' 2>'" + folder.File("err.txt") + "'";
  TimedRun timed;
  const pid_t child = ::fork();
  if (child == 0) {
    ::setenv("HOME", folder.Path().c_str(), 1);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  timed.ended = std::chrono::steady_clock::now();
  const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  timed.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
  timed.run = {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder.File("out.txt")),
               ReadFile(folder.File("err.txt"))};
  return timed;
}

// The commands standard error names ("command N").
std::set<int> CommandsNamed(const std::string& err) {
  std::set<int> named;
  static const std::regex kNamed("[Cc]ommand ([0-9]+)");
  for (auto it = std::sregex_iterator(err.begin(), err.end(), kNamed); it != std::sregex_iterator(); ++it)
    named.insert(std::stoi((*it)[1].str()));
  return named;
}

// The DTM's device model, offline: which command carries which value.
class DeviceModel {
public:
  DeviceModel() {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
    RegisterModuleFile(QV_TXDEVDESC_PATH);
    dtm_.StartNew();
    model_ = dtm_.As<IFdtModelProvider>()->OfflineComponentsObject();
  }
  bool SomeCommandCarries(const std::map<int, int>& commands, const std::string& name) const {
    return std::any_of(commands.begin(), commands.end(),
                       [&](const auto& sent) { return CommandCarriesValue(model_, sent.first, name); });
  }

private:
  std::shared_ptr<ManualEventLoop> loop_ = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop_{loop_};
  std::shared_ptr<FdtFrame> frame_ = std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{});
  DtmInstance dtm_{DtmInstance::Settings{}, frame_};
  IDDComponentsPtr model_;
};

// The values a run names with a cause of the device's (any but the lost connection): "Label
// (name): cause" and "Label (name), command N: cause" on standard error, read's rows "(not read:
// cause)" on standard output and the row a cause line says "stopped answering (Row)" at, each by
// the variable it shows. A row no entry names is "?title".
std::vector<std::string> ValuesNamedWithTheDevicesCause(const ProgramRun& run) {
  static const std::map<std::string, std::string> kRowValues = {
      {"Manufacturer", "manufacturer_id"},
      {"Device type", "device_type"},
      {"Universal revision", "universal_revision"},
      {"Device revision", "transmitter_revision"},
      {"Software revision", "software_revision"},
      {"Hardware revision", "hardware_revision"},
      {"Device id", "device_id"},
      {"Tag", "tag"},
      {"Descriptor", "descriptor"},
      {"Message", "message"},
      {"Date", "date"},
      {"Final assembly number", "final_assembly_number"},
      {"Polling address", "polling_address"},
      {"Upper range value", "upperRange_value"},
      {"Lower range value", "lowerRange_value"},
      {"Transfer function", "transfer_function"},
      {"PV", "primary_variable_code"},
      {"SV", "secondary_variable_code"},
      {"TV", "tertiary_variable_code"},
      {"QV", "quaternary_variable_code"},
      {"PV  Sensor 1 Temp", "sensor1_digital_value"},
      {"SV  Sensor 2 Temp", "sensor2_digital_value"},
      {"TV  Terminal Temp", "electronics_temperature_digital_value"},
      {"QV  Differential Temp", "differential_digital_value"},
      {"Loop current", "loopCurrent"},
      {"Percent of range", "percentRange"}};
  const auto lost = [](const std::string& cause) {
    return cause.rfind("the connection to the device was lost", 0) == 0;
  };
  std::vector<std::string> named;
  static const std::regex kCaptioned(R"(\(([A-Za-z_][A-Za-z0-9_]*)\)(, command [0-9]+)?: ([^;)\n]*))");
  for (auto it = std::sregex_iterator(run.err.begin(), run.err.end(), kCaptioned); it != std::sregex_iterator(); ++it)
    if (!lost((*it)[3].str())) named.push_back((*it)[1].str());
  const auto rowValue = [&named](const std::string& title) {
    const auto found = kRowValues.find(title);
    // The device status every reply carries is no value of one command.
    if (title != "Device status") named.push_back(found != kRowValues.end() ? found->second : "?" + title);
  };
  static const std::regex kRow(R"(^  (\S.*?)\s{2,}\(not read: (.*)\)$)");
  std::istringstream lines(run.out);
  for (std::string line; std::getline(lines, line);) {
    std::smatch row;
    if (std::regex_match(line, row, kRow) && !lost(row[2].str())) rowValue(row[1].str());
  }
  // A row's title, or a value's caption "Label (name)".
  static const std::regex kStoppedAt(R"(stopped answering \(((?:[^()]|\([^()]*\))+)\))");
  static const std::regex kCaption(R"(.*\(([A-Za-z_][A-Za-z0-9_]*)\))");
  for (auto it = std::sregex_iterator(run.err.begin(), run.err.end(), kStoppedAt); it != std::sregex_iterator(); ++it) {
    const std::string at = (*it)[1].str();
    std::smatch caption;
    if (std::regex_match(at, caption, kCaption)) {
      named.push_back(caption[1].str());
    } else {
      rowValue(at);
    }
  }
  return named;
}

TEST(LinkEnded, TheOnlineSubcommandsEndAtOnceWhenTheReopenIsRefused) {
  const DeviceModel model;
  TempFolder folder;
  const std::string dataSet = folder.File("q.ds");
  ASSERT_EQ(RunDtmframe(folder, "upload -o '" + dataSet + "'").exitCode, 0);
  struct Row {
    std::string subcommand;
    int command;          // closed at its first send
    int notNamed = -1;    // a command sent only at the connect, before: none of its values is named
    std::string lostRow;  // a row of read's that names the lost connection
  };
  const Row rows[] = {{"upload -o '" + folder.File("new.ds") + "'", 50, -1, ""},
                      {"download '" + dataSet + "'", 50, -1, ""},
                      {"read", 50, -1, ""},
                      {"compare '" + dataSet + "'", 50, -1, ""},
                      {"upload -o '" + folder.File("new.ds") + "'", 1, 13, ""},
                      {"read", 3, -1, "Upper range value"},
                      {"read", 140, -1, "Upper range value"}};
  for (const auto& [subcommand, closedAt, notNamed, lostRow] : rows) {
    SCOPED_TRACE(subcommand + ", closed at command " + std::to_string(closedAt));
    auto device = std::make_shared<SimulatedQ480>();
    HartIpTestServer server(device);
    server.SetRequestFault({HartIpTestServer::RequestFault::Kind::CloseConnection, 1, closedAt, true});
    server.StartThread();
    const TimedRun timed = RunTimed(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " " + subcommand);
    server.StopThread();
    const HartIpTestServer::Seen seen = server.Counters();
    ASSERT_EQ(seen.requestsFaulted, 1) << timed.run.err;

    EXPECT_EQ(timed.run.exitCode, 3) << timed.run.err;
    EXPECT_EQ(timed.run.err.rfind("dtmframe: no device: ", 0), 0u) << timed.run.err;
    EXPECT_NE(timed.run.err.find("the connection to the device was lost: The HART-IP session could not be opened "
                                 "again: connect: Connection refused"),
              std::string::npos)
        << timed.run.err;
    EXPECT_LT(std::chrono::duration<double>(timed.ended - seen.faultedAt).count(), 1.0 * kSlower);
    EXPECT_LT(timed.cpuSeconds, 1.0 * kSlower);
    // A line names only commands that went out: what was never sent did not fail.
    for (const int command : CommandsNamed(timed.run.err))
      EXPECT_TRUE(seen.sendsByCommand.count(command)) << "command " << command << " was never sent\n" << timed.run.err;
    // A value is named with the device's cause only where a request that carries it went out.
    for (const std::string& name : ValuesNamedWithTheDevicesCause(timed.run)) {
      EXPECT_TRUE(model.SomeCommandCarries(seen.sendsByCommand, name))
          << name << " is named, but no command that carries it was sent\n"
          << timed.run.out << timed.run.err;
      EXPECT_FALSE(notNamed >= 0 && model.SomeCommandCarries({{notNamed, 1}}, name))
          << name << " of command " << notNamed << " is named\n"
          << timed.run.err;
    }
    if (!lostRow.empty()) {
      EXPECT_TRUE(std::regex_search(timed.run.out, std::regex("\n  " + lostRow +
                                                              " +\\(not read: the connection to the device was lost: "
                                                              "The HART-IP session could not be opened again")))
          << timed.run.out;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File("new.ds")));
}

// A channel that ended for good during the connect (the server closes the connection at one of
// the connect's requests and refuses the reopen the next request makes) is a connect that failed
// in every subcommand that connects: exit 3 with the lost connection as the one cause line, nothing
// on standard output, no window, no picture, no method started. Before the identity check the line
// is the channel's own account; after it, that the device stopped answering.
TEST(LinkEnded, AConnectWhoseChannelEndedIsAFailedConnectInEverySubcommand) {
  TempFolder folder;
  const std::string answers = folder.File("answers");
  std::ofstream(answers) << "\n1\n\n4\n\n\n\n";
  const std::string picture = folder.File("w.png");
  const std::string dataSet = folder.File("q.ds");
  ASSERT_EQ(RunDtmframe(folder, "upload -o '" + dataSet + "'").exitCode, 0);
  const std::string newDataSet = folder.File("new.ds");
  const std::string account =
      "the connection to the device was lost: The HART-IP session could not be opened again: connect: Connection "
      "refused";
  struct Row {
    int command;
    int send;
    bool identityChecked;  // the identity check had taken the device
    bool everySubcommand;  // else the four that connect alike
  };
  // The connect sends 0 and 13 (the channel's), 0 (the identity check), 13, 50 and 7. Closed at 7,
  // the last, the connect opens the session again itself before the work starts. Closed at the
  // identity check's 0, which went out, the lost connection is still the one cause. Closed at the
  // channel's first 0, the channel opens the session again at once, as at any other request.
  const Row rows[] = {{0, 1, false, true}, {0, 2, false, true},  {13, 1, false, false},
                      {13, 2, true, true}, {50, 1, true, false}, {7, 1, true, false}};
  struct Subcommand {
    std::string arguments;
    std::string ending;  // what the cause line adds
    bool always;         // in every row
  };
  const Subcommand subcommands[] = {{"status", "", true},
                                    {"read", "", true},
                                    {"gui --function trend --screenshot '" + picture + "'", "", true},
                                    {"method transmitter_loop_test --answers '" + answers + "'", "", true},
                                    {"method --list", "", false},
                                    {"upload -o '" + newDataSet + "'", "; " + newDataSet + " was not written", false},
                                    {"download '" + dataSet + "'", "; " + dataSet + " was left as it was", false},
                                    {"compare '" + dataSet + "'", "", false}};
  for (const Row& row : rows) {
    for (const auto& [subcommand, ending, always] : subcommands) {
      if (!always && !row.everySubcommand) continue;
      SCOPED_TRACE("closed at command " + std::to_string(row.command) + " send " + std::to_string(row.send) + ": " +
                   subcommand);
      std::filesystem::remove(picture);
      HartIpTestServer server(std::make_shared<SimulatedQ480>());
      auto fault = HartIpTestServer::RequestFault::AtSend(HartIpTestServer::RequestFault::Kind::CloseConnection,
                                                          row.command, row.send);
      fault.refuseConnectionsAfter = true;
      server.SetRequestFault(fault);
      server.StartThread();
      const TimedRun timed =
          RunTimed(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " " + subcommand);
      server.StopThread();
      const HartIpTestServer::Seen seen = server.Counters();
      ASSERT_EQ(seen.requestsFaulted, 1) << timed.run.err;
      EXPECT_EQ(timed.run.exitCode, 3) << timed.run.err;
      EXPECT_EQ(timed.run.out, "");
      const std::string line = row.identityChecked ? "dtmframe: no device: the device stopped answering; " + account
                                                   : "dtmframe: no device: " + account;
      EXPECT_EQ(timed.run.err, line + ending + "\n");
      // A line names only commands that went out; the work sent nothing after the connect's.
      for (const int command : CommandsNamed(timed.run.err))
        EXPECT_TRUE(seen.sendsByCommand.count(command)) << "command " << command << " was never sent";
      for (const int command : seen.commands)
        EXPECT_TRUE(command == 0 || command == 13 || command == 50 || command == 7)
            << "command " << command << " was sent";
      EXPECT_LE(seen.sendsByCommand.at(0), 2);
      EXPECT_FALSE(std::filesystem::exists(picture));
      EXPECT_FALSE(std::filesystem::exists(newDataSet));
    }
  }
}

// The link closed at the window's first request after the connect and the reopen refused: the
// window had opened, so it exits 0; the values asked for after, whose requests never reach the
// wire, name the lost connection, and only the values of the request that went out did not get
// an answer.
TEST(LinkEnded, AWindowThatOpenedNamesTheLostConnectionOfTheValuesAskedAfter) {
  TempFolder folder;
  const std::string window = " gui --function trend --screenshot '" + folder.File("w.png") + "'";
  const auto run = [&](std::optional<HartIpTestServer::RequestFault> fault, TimedRun& timed) {
    HartIpTestServer server(std::make_shared<SimulatedQ480>());
    if (fault) server.SetRequestFault(*fault);
    server.StartThread();
    timed = RunTimed(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + window);
    server.StopThread();
    return server.Counters();
  };
  TimedRun clean;
  const HartIpTestServer::Seen cleanSeen = run(std::nullopt, clean);
  ASSERT_EQ(clean.run.exitCode, 0) << clean.run.err;
  // The connect sends 0, 13, 0, 13, 50 and 7; the window's first request comes after.
  const std::vector<int> connect = {0, 13, 0, 13, 50, 7};
  ASSERT_GT(cleanSeen.commands.size(), connect.size());
  ASSERT_TRUE(std::equal(connect.begin(), connect.end(), cleanSeen.commands.begin()));
  const int first = cleanSeen.commands[connect.size()];
  const int send = static_cast<int>(std::count(connect.begin(), connect.end(), first)) + 1;

  auto fault = HartIpTestServer::RequestFault::AtSend(HartIpTestServer::RequestFault::Kind::CloseConnection, first,
                                                      send);
  fault.refuseConnectionsAfter = true;
  TimedRun timed;
  const HartIpTestServer::Seen seen = run(fault, timed);
  SCOPED_TRACE("closed at the window's first request, command " + std::to_string(first));
  ASSERT_EQ(seen.requestsFaulted, 1) << timed.run.err;
  EXPECT_EQ(timed.run.exitCode, 0) << timed.run.err;
  const std::string lost =
      "was not read: the connection to the device was lost: The HART-IP session could not be opened again";
  EXPECT_NE(timed.run.err.find(" " + lost), std::string::npos) << timed.run.err;
  EXPECT_EQ(timed.run.err.find("the device did not answer"), std::string::npos) << timed.run.err;
  for (const int command : CommandsNamed(timed.run.err))
    EXPECT_TRUE(seen.sendsByCommand.count(command)) << "command " << command << " was never sent";
}

}  // namespace
}  // namespace qv::testing
