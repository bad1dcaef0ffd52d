// hartip_test_server: the simulated Q480 behind the HART-IP test server, on loopback, until SIGINT
// or SIGTERM; so that a person can run dtmframe against it by hand (--hart-ip 127.0.0.1:PORT).
//
// Usage: hartip_test_server [--port N] [--sim-state FILE]
//
// Prints the port on a line of its own once it listens. With --sim-state the transmitter starts
// from the file's configuration (as dtmframe's --sim-state keeps it), holding FILE.lock, and writes it
// back at the end.
// Exit 0 done, 1 the port or the state file failed, 2 bad usage.

#include <chrono>
#include <csignal>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>

#include <pthread.h>

#include <CLI/CLI.hpp>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/simdevice/SimStateText.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/cli/CommandLineTool.h"
#include "platform/com/errors/ComError.h"
#include "platform/files/FileLock.h"
#include "platform/files/KeptFile.h"
#include "platform/files/KeptFileTemporary.h"

namespace {

// As long as dtmframe waits for another run holding the state file.
constexpr std::chrono::milliseconds kStateLockWait{5000};

qv::KeptFileName StateName(const std::string& file) {
  return {"simulated transmitter state", "hartip_test_server", file};
}

// The state file held while the server serves: its lock, and the temporary file its save takes.
struct HeldState {
  std::unique_ptr<qv::FileLock> lock;
  std::unique_ptr<qv::KeptFileTemporary> temporary;
};

// As dtmframe's: a file that is no regular file or may not be written, or whose temporary file
// cannot be made beside it, is refused before the server listens; the file is locked while it
// serves, and what a killed server left beside it goes.
HeldState LockState(const std::string& file) {
  const auto name = StateName(file);
  const std::string target = qv::KeptFileTarget(file, name);
  qv::CheckKeptFileWritable(target, name);
  HeldState held;
  // Ctrl-C ends the server as by default, its wait too.
  held.lock = std::make_unique<qv::FileLock>(target, name, kStateLockWait, -1);
  qv::CheckKeptFileWritable(target, name);
  qv::RemoveKeptFileLeftovers(target);
  held.temporary = std::make_unique<qv::KeptFileTemporary>(target, name, qv::KeptFileMode(target, name));
  return held;
}

void LoadState(const std::string& file, qv::SimulatedQ480& device) {
  const auto name = StateName(file);
  const auto contents = qv::ReadKeptFile(qv::KeptFileTarget(file, name), name);
  if (!contents) return;
  try {
    qv::ReadSimConfigurationText(contents->bytes, device.State().configuration);
  } catch (const qv::ComError& error) {
    throw qv::KeptFileError(name, error.Description());
  }
}

void SaveState(const std::string& file, const qv::SimulatedQ480& device, qv::KeptFileTemporary& temporary) {
  const auto name = StateName(file);
  qv::CheckKeptFileWritable(qv::KeptFileTarget(file, name), name);
  temporary.ReplaceTarget(qv::SimConfigurationText(device.State().configuration));
}

// The signals that end the server; held back from every thread, main waits for them.
sigset_t EndingSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

int main(int argc, char** argv) {
  int port = 0;
  std::string stateFile;
  CLI::App app("Serves a simulated Q480 transmitter over HART-IP on 127.0.0.1.", "hartip_test_server");
  app.add_option("--port", port, "the TCP port (default: one the system picks)")->check(CLI::Range(0, 65535));
  app.add_option("--sim-state", stateFile, "the transmitter's configuration, read at the start and written at the end")
      ->type_name("FILE");
  app.footer(
      "Runs until SIGINT or SIGTERM. Exit codes: 0 done, 1 the port or the state file failed, 2 bad usage.\n"
      "HART-IP and this server: docs/hart-ip.md in the project's source.");
  if (const auto exitCode = qv::ParseCommandLine(app, argc, argv, std::cout, std::cerr)) return *exitCode;

  const sigset_t signals = EndingSignals();
  if (pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0) return qv::kExitError;
  try {
    const auto device = std::make_shared<qv::SimulatedQ480>();
    const auto held = stateFile.empty() ? HeldState{} : LockState(stateFile);
    if (!stateFile.empty()) LoadState(stateFile, *device);
    qv::HartIpTestServer server(device, static_cast<std::uint16_t>(port));
    server.StartThread();
    std::cout << server.Port() << std::endl;
    int signal = 0;
    const int waited = sigwait(&signals, &signal);
    server.StopThread();
    if (!stateFile.empty()) SaveState(stateFile, *device, *held.temporary);
    if (waited != 0) return qv::kExitError;
  } catch (const qv::ComError& error) {
    std::cerr << "hartip_test_server: " << error.Description() << "\n";
    return qv::kExitError;
  }
  return qv::kExitDone;
}
