#include "frame/tests/exitcodes/SentCommands.h"

#include <gtest/gtest.h>

#include <iostream>
#include <limits>
#include <memory>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/exitcodes/ProgramCells.h"

namespace qv::testing {

namespace {

// A clean run that did not reach or keep its device (exit 3, 4 or 5), or that did not end by
// itself (a signal, the time-out's 124, a shell that could not start it).
bool LostItsDevice(const ProgramRun& run) { return run.exitCode < 0 || run.exitCode > 2; }

}  // namespace

std::map<int, std::uint64_t> CommandsSentBy(const std::string& dataSet, const std::string& arguments) {
  const auto device = std::make_shared<SimulatedQ480>();
  HartIpTestServer server(device);
  server.StartThread();
  const ProgramRun run =
      RunCells(dataSet, {arguments}, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " ").front();
  server.StopThread();
  // A clean run that lost its device would give the table too few commands.
  if (LostItsDevice(run)) {
    ADD_FAILURE() << "the clean run of '" << arguments << "' ended " << run.exitCode << ":\n" << run.err;
  } else if (run.exitCode != 0) {
    std::cerr << "note: the clean run of '" << arguments << "' ended " << run.exitCode << ":\n" << run.err;
  }
  std::map<int, std::uint64_t> sent;
  for (int command = 0; command <= std::numeric_limits<std::uint16_t>::max(); ++command) {
    if (const auto count = device->CommandCount(static_cast<std::uint16_t>(command))) sent[command] = count;
  }
  return sent;
}

std::map<int, std::uint64_t> CommandsSentByTheConnect(const std::string& dataSet) {
  return CommandsSentBy(dataSet, "method --list </dev/null");
}

std::set<int> WritesAmong(const std::map<int, std::uint64_t>& sent) {
  const SimulatedQ480 device;
  std::set<int> writes;
  for (const auto& [command, count] : sent) {
    const SimCommandRow* row = device.Commands().Find(static_cast<std::uint16_t>(command));
    if (row && row->writes) writes.insert(command);
  }
  return writes;
}

}  // namespace qv::testing
