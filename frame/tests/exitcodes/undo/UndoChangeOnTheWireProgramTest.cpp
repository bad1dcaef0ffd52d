// Two Ctrl-Cs while a method's change is on the wire, before its undo is registered: the run ends
// at once, and its last lines name the state the change may leave, its undo not sent. On the
// simulated transmitter the program raises them once the change's request is out (its reply never
// comes); over HART-IP the device takes the change and its reply comes after the client's time-out.

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/host/testing/InterruptsIgnoredAtStart.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/UndoRows.h"

namespace qv::testing {
namespace {

// This program's tests send Ctrl-C: they run with SIGINT ignored, as a background job's would.
const bool kInterruptsIgnoredAtStart = InterruptsIgnoredAtStart::Register();

constexpr const char* kEndedAtOnce = "dtmframe: stopped at once (Ctrl-C twice)\n";
constexpr const char* kNotSent = " was not sent. ";

// The rows whose change goes out before its undo is registered (the loop test's and the trims'
// 40, the simulations' 79, the sensor calibration's calibrator): the factory trims and the sensor
// input trim register theirs first.
std::vector<UndoRow> RowsRegisteringAfterTheChange() {
  std::vector<UndoRow> rows;
  for (const UndoRow& row : UndoRows()) {
    const std::string method = row.method;
    if (row.command == 40 || row.command == 79 || (row.command == 181 && method == "METHOD_Calibrate_Sensors"))
      rows.push_back(row);
  }
  return rows;
}

// How the run's last lines differ from naming the row's state, its undo not sent; "" not at all.
std::string NamingDifferences(const UndoRow& row, int exitCode, const std::string& err) {
  const auto at = err.find(kEndedAtOnce);
  if (exitCode != 1 || at == std::string::npos) return "not ended at once: exit " + std::to_string(exitCode);
  const std::string after = err.substr(at);
  const auto named = after.find(row.named);
  if (named == std::string::npos) return "the state unnamed";
  const auto line = after.rfind("dtmframe: ", named);
  if (after.substr(line, named - line).find(kNotSent) == std::string::npos) return "not named as not sent";
  return "";
}

TEST(UndoChangeOnTheWire, TwoCtrlCsWhileTheChangeIsUnansweredNameItsState) {
  for (const UndoRow& row : RowsRegisteringAfterTheChange()) {
    SCOPED_TRACE(std::string(row.method) + " (" + row.undo + ")");
    TempFolder folder;
    std::ofstream(folder.File("answers")) << row.script;
    const std::string fault = "no-answer:" + std::to_string(row.command) + ":1";
    const ProgramRun run = RunDtmframe(folder,
                                       "--sim-state '" + folder.File("q.state") + "' --sim-fault " + fault +
                                           " method " + row.method + " --answers '" + folder.File("answers") + "'",
                                       {.environment = "QV_TEST_CTRL_C_AT=change-on-the-wire"});
    EXPECT_EQ(NamingDifferences(row, run.exitCode, run.err), "") << run.out << run.err;
  }
}

// Over HART-IP the reply to the change's own send is held past the client's 3 s: the first Ctrl-C
// once the server has the request, the second 0.3 s later, both while it is out.
TEST(UndoCtrlCOverHartIp, TwoCtrlCsWhileTheChangeIsOutNameTheStateTheDeviceTook) {
  for (const UndoRow& row : RowsRegisteringAfterTheChange()) {
    const std::string method = row.method;
    // A row for each kind of change: the loop test's 40, the simulation's 79, the calibrator's 181.
    if (method != "transmitter_loop_test" && method != "METHOD_sensor_1_temperature" &&
        method != "METHOD_Calibrate_Sensors")
      continue;
    SCOPED_TRACE(method + " (" + row.undo + ")");
    TempFolder folder;
    std::ofstream(folder.File("answers")) << row.script;
    auto device = std::make_shared<SimulatedQ480>();
    HartIpTestServer server(device);
    server.SetRequestFault(HartIpTestServer::RequestFault::AtSend(
        HartIpTestServer::RequestFault::Kind::ReplyAfterTimeout, row.command, 1));
    server.StartThread();
    const std::string command = "exec '" + std::string(QV_DTMFRAME_PATH) + "' --hive '" + folder.File("registry.reg") +
                                "' --hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " method " + method +
                                " --answers '" + folder.File("answers") + "' >/dev/null 2>'" + folder.File("err.txt") +
                                "'";
    const pid_t child = StartShell(command);
    ASSERT_GE(child, 0);
    const auto started = std::chrono::steady_clock::now();
    const auto seconds = [](std::chrono::steady_clock::time_point from) {
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
    };
    const auto sent = [&] { return server.Counters().sendsByCommand.count(row.command) > 0; };
    while (!sent() && seconds(started) < 60) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto rose = std::chrono::steady_clock::now();
    kill(child, SIGINT);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    kill(child, SIGINT);
    const double bothWithin = seconds(rose);
    int status = 0;
    waitpid(child, &status, 0);
    server.StopThread();
    const std::string err = ReadFile(folder.File("err.txt"));
    ASSERT_LT(bothWithin, 2.0) << "the Ctrl-Cs were not timed inside the request";
    EXPECT_EQ(NamingDifferences(row, WIFEXITED(status) ? WEXITSTATUS(status) : -1, err), "") << err;
    EXPECT_TRUE(row.stateLeft(device->State().configuration)) << "the device did not take the change\n" << err;
  }
}

}  // namespace
}  // namespace qv::testing
