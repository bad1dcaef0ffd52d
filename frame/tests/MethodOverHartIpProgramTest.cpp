// "dtmframe method" over HART-IP while a person takes longer at a prompt than the server lets a
// session sit idle: the session is kept alive, and the method's next command reaches the device.
// A connection lost during the undo's command, or during a read of the DTM's own, is opened again
// for the next request.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <utility>
#include <string>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/simdevice/SimulatedQ480.h"

namespace qv {
namespace {

using testing::TempFolder;

// The server's inactivity time: a session that sends nothing for longer is ended.
constexpr std::uint32_t kGrantedMs = 1500;

// dtmframe with its standard output on a pipe that the test reads as it comes.
class LiveProgram {
public:
  LiveProgram(const TempFolder& folder, const std::string& arguments) {
    int out[2];
    if (::pipe(out) != 0) return;
    const std::string command = "HOME='" + folder.Path().string() + "' exec timeout 60 '" +
                                std::string(QV_DTMFRAME_PATH) + "' --hive '" + folder.File("registry.reg") + "' " +
                                arguments + " 2>'" + folder.File("err.txt") + "'";
    child_ = ::fork();
    if (child_ == 0) {
      ::dup2(out[1], STDOUT_FILENO);
      ::close(out[0]);
      ::close(out[1]);
      ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(out[1]);
    out_ = out[0];
  }
  ~LiveProgram() {
    if (out_ >= 0) ::close(out_);
    if (child_ > 0) ::waitpid(child_, nullptr, 0);
  }

  // Reads standard output until it holds text or the program ends or the time is up.
  bool ReadUntil(const std::string& text, std::chrono::milliseconds within) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (output_.find(text) == std::string::npos) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0 || !ReadSome(static_cast<int>(left.count()))) return false;
    }
    return true;
  }

  // Reads everything left and waits for the end; the exit code.
  int Finish() {
    while (ReadSome(60000)) {
    }
    int status = 0;
    ::waitpid(child_, &status, 0);
    child_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  const std::string& Output() const { return output_; }

private:
  bool ReadSome(int waitMs) {
    pollfd ready{out_, POLLIN, 0};
    if (::poll(&ready, 1, waitMs) <= 0) return false;
    char chunk[4096];
    const ssize_t got = ::read(out_, chunk, sizeof chunk);
    if (got <= 0) return false;
    output_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  pid_t child_ = -1;
  int out_ = -1;
  std::string output_;
};

// The loop test fixes the output at 20 mA; the person reads the note for longer than the server's
// inactivity time, then chooses Exit: command 40 takes the loop out of fixed current.
TEST(MethodOverHartIpProgram, AnAnswerGivenAfterTheInactivityTimeStillReachesTheDevice) {
  auto device = std::make_shared<SimulatedQ480>();
  HartIpTestServer server(device);
  server.SetGrantedInactivityMs(kGrantedMs);
  server.StartThread();
  TempFolder folder;
  const std::string fifo = folder.File("answers");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Read and write: the open does not wait for the program, which sees the end only at the close.
  const int answers = ::open(fifo.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(answers, 0);
  const auto say = [answers](const std::string& text) {
    return ::write(answers, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  };
  LiveProgram program(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) +
                                  " method transmitter_loop_test --answers '" + fifo + "'");
  ASSERT_TRUE(say("\n1\n"));
  ASSERT_TRUE(program.ReadUntil("Field device output is fixed at 20.000 mA.", std::chrono::seconds(30)))
      << program.Output();
  const auto fixedAt = device->CommandCount(40);
  // Nothing more comes before the answer; the wait is twice the inactivity time.
  EXPECT_FALSE(program.ReadUntil("Note - Loop", std::chrono::milliseconds(2 * kGrantedMs)));
  EXPECT_TRUE(device->State().configuration.fixedLoopCurrent.has_value());
  ASSERT_TRUE(say("\n4\n\n\n\n"));
  ::close(answers);
  const int exitCode = program.Finish();
  server.StopThread();

  EXPECT_EQ(exitCode, 0) << program.Output() << testing::ReadFile(folder.File("err.txt"));
  EXPECT_EQ(device->CommandCount(40), fixedAt + 1) << program.Output();
  EXPECT_FALSE(device->State().configuration.fixedLoopCurrent.has_value());
  const HartIpTestServer::Seen seen = server.Counters();
  EXPECT_EQ(seen.idleCloses, 0);
  EXPECT_EQ(seen.sessionsInitiated, 1);
  EXPECT_GE(seen.keepAlives, 3);
}

// The server closes the connection when the loop test's undo sends its command 40 (the run's
// second): the request fails alone, the undo's next try opens a new session and takes the loop out
// of fixed current, and the run ends as a device that missed that one request and answered the next
// does: the method's exit (0) and a warning line naming the request missed.
TEST(MethodOverHartIpProgram, TheUndoOpensANewSessionAfterTheConnectionWasLostDuringItsCommand) {
  auto device = std::make_shared<SimulatedQ480>();
  HartIpTestServer server(device);
  server.SetRequestFault({HartIpTestServer::RequestFault::Kind::CloseConnection, 2, 40});
  server.StartThread();
  TempFolder folder;
  std::ofstream(folder.File("answers")) << "\n1\n\n4\n\n\n\n";
  const testing::ProgramRun run =
      testing::RunDtmframe(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) +
                                       " method transmitter_loop_test --answers '" + folder.File("answers") + "'");
  server.StopThread();

  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Note - Loop may be returned to automatic control."), std::string::npos) << run.out;
  EXPECT_FALSE(device->State().configuration.fixedLoopCurrent.has_value());
  EXPECT_EQ(device->CommandCount(40), 2u);  // the faulted request never reached it
  const HartIpTestServer::Seen seen = server.Counters();
  EXPECT_EQ(seen.requestsFaulted, 1);
  EXPECT_EQ(seen.sessionsInitiated, 2);
  EXPECT_EQ(run.err.find("dtmframe: no device:"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("dtmframe: warning: command 40 during the method (Analog Output Value (loopCurrent)): the "
                         "device did not answer\n"),
            std::string::npos)
      << run.err;
}

// The server closes the connection at the burst method's first command 105, the kernel's read of
// the message before the method's own read: the next request opens a new session, the device gets
// what a clean run sends, and the method ends as it does (0) with one warning line for the missed
// reply, not as a lost device.
TEST(MethodOverHartIpProgram, AMissedReplyOfTheKernelsReadTheDeviceAnsweredAfterIsAWarning) {
  const auto commandsOf = [](std::optional<HartIpTestServer::RequestFault> fault) {
    auto device = std::make_shared<SimulatedQ480>();
    HartIpTestServer server(device);
    if (fault) server.SetRequestFault(*fault);
    server.StartThread();
    TempFolder folder;
    std::ofstream(folder.File("answers")) << std::string(20, '\n');
    const testing::ProgramRun run =
        testing::RunDtmframe(folder, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) +
                                         " method configure_message_2_method --answers '" + folder.File("answers") +
                                         "'");
    server.StopThread();
    return std::make_pair(run, server.Counters());
  };
  const auto [clean, cleanSeen] = commandsOf(std::nullopt);
  const auto [run, seen] = commandsOf(HartIpTestServer::RequestFault::AtSend(
      HartIpTestServer::RequestFault::Kind::CloseConnection, 105, 1));

  ASSERT_EQ(clean.exitCode, 0) << clean.err;
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(run.err,
            "dtmframe: warning: command 105 during the method (Burst Message 2 (compat_burst_mode_1)): the device did "
            "not answer\n");
  EXPECT_EQ(seen.requestsFaulted, 1);
  EXPECT_EQ(seen.sessionsInitiated, 2);
  EXPECT_EQ(seen.commands, cleanSeen.commands);
}

}  // namespace
}  // namespace qv
