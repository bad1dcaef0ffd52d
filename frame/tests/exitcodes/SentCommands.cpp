#include "frame/tests/exitcodes/SentCommands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <future>
#include <iostream>
#include <memory>
#include <vector>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/exitcodes/ProgramCells.h"

namespace qv::testing {

namespace {

// A clean run that did not reach or keep its device (exit 3, 4 or 5), or that did not end by
// itself (a signal, the time-out's 124, a shell that could not start it).
bool LostItsDevice(const ProgramRun& run) { return run.exitCode < 0 || run.exitCode > 2; }

std::map<int, std::uint64_t> CommandsSentByOneRun(const std::string& dataSet, const std::string& arguments) {
  const auto [run, seen] = RunOverTheTestServer(dataSet, arguments);
  // A clean run that lost its device would give the table too few commands.
  if (LostItsDevice(run)) {
    ADD_FAILURE() << "the clean run of '" << arguments << "' ended " << run.exitCode << ":\n" << run.err;
  } else if (run.exitCode != 0) {
    std::cerr << "note: the clean run of '" << arguments << "' ended " << run.exitCode << ":\n" << run.err;
  }
  // Counted as the tables count a faulted run's sends: by the server, faulted requests too.
  std::map<int, std::uint64_t> sent;
  for (const auto& [command, count] : seen.sendsByCommand) sent[command] = static_cast<std::uint64_t>(count);
  return sent;
}

}  // namespace

ServedRun RunOverTheTestServer(const std::string& dataSet, const std::string& arguments, const RunSetting& setting,
                               const std::function<void(const TempFolder&)>& look) {
  HartIpTestServer server(std::make_shared<SimulatedQ480>());
  server.StartThread();
  ServedRun served;
  served.run =
      RunCell(dataSet, "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " " + arguments, setting, look);
  server.StopThread();
  served.seen = server.Counters();
  return served;
}

std::map<int, std::uint64_t> CommandsSentBy(const std::string& dataSet, const std::string& arguments, int runs) {
  // The runs side by side, each with its own transmitter and server.
  std::vector<std::future<std::map<int, std::uint64_t>>> made;
  for (int i = 0; i < std::max(runs, 1); ++i)
    made.push_back(std::async(std::launch::async, [&] { return CommandsSentByOneRun(dataSet, arguments); }));
  std::map<int, std::uint64_t> least = made.front().get();
  for (std::size_t i = 1; i < made.size(); ++i) {
    const std::map<int, std::uint64_t> sent = made[i].get();
    for (auto it = least.begin(); it != least.end();) {
      const auto found = sent.find(it->first);
      if (found == sent.end()) {
        it = least.erase(it);
        continue;
      }
      it->second = std::min(it->second, found->second);
      ++it;
    }
  }
  return least;
}

std::map<int, std::uint64_t> CommandsSentByTheConnect(const std::string& dataSet) {
  return CommandsSentBy(dataSet, "method --list </dev/null", 2);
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
