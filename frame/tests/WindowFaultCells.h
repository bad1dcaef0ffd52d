#pragma once
// What the window fault tables share: the windows gui opens online, the fault kinds dtmframe
// offers, the commands the simulated transmitter counts, docs/windows.md's rule for a window and the
// program's output read back.

#include <algorithm>
#include <cstdint>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "frame/host/common/GuiFunctions.h"
#include "frame/simdevice/SimFault.h"
#include "frame/simdevice/testing/OfferedFaultKinds.h"
#include "frame/simdevice/SimulatedQ480.h"

namespace qv::testing {

// The windows of the device that gui opens online: the online function's parameter view, the
// layout-driven one and the views of live values (the trend, the observe view, the loop current's
// simulation).
inline std::vector<std::string> OnlineWindows() {
  std::vector<std::string> windows;
  for (const GuiFunction& function : GuiFunctions())
    if (function.online) windows.emplace_back(function.name);
  return windows;
}

// How often each command reached the transmitter, as it counts them.
inline std::map<std::uint16_t, int> CountedCommandTimes(const SimulatedQ480& device) {
  std::map<std::uint16_t, int> counts;
  for (std::uint32_t command = 0; command <= 0xFFFF; ++command) {
    if (const int count = device.CommandCount(static_cast<std::uint16_t>(command)); count > 0)
      counts[static_cast<std::uint16_t>(command)] = count;
  }
  return counts;
}

inline std::vector<std::uint16_t> CountedCommands(const SimulatedQ480& device) {
  std::vector<std::uint16_t> commands;
  for (const auto& [command, count] : CountedCommandTimes(device)) commands.push_back(command);
  return commands;
}

// Commands whose every value another command gives as well: command 1's primary value and unit
// come with command 3, which the window reads once the first read failed.
inline const std::map<std::uint16_t, std::uint16_t> kValuesAlsoGivenBy = {{1, 3}};

inline bool WindowSends(const std::vector<std::uint16_t>& commands, std::uint16_t command) {
  return std::find(commands.begin(), commands.end(), command) != commands.end();
}

// docs/windows.md's rule for a window. A fault of the connect (command 0, or an identity the device
// presents whatever it is asked) ends the run before the window opens: no device (3), the wrong
// device (4). Once the window opened it exits 0, and each value the fault keeps from it is one
// warning line; extra data bytes take nothing away, nor does a fault on a command whose values
// another command of the window gives.
struct ExpectedWindow {
  int exitCode = 0;
  bool warns = false;
};

inline ExpectedWindow ExpectedWindowOutcome(const std::string& kind, std::uint16_t command,
                                            const std::vector<std::uint16_t>& sent) {
  if (kind == "wrong-identity") return {4, false};
  if (kind == "extra-data") return {0, false};
  if (command == 0) return {3, false};
  const auto alsoBy = kValuesAlsoGivenBy.find(command);
  if (alsoBy != kValuesAlsoGivenBy.end() && WindowSends(sent, alsoBy->second)) return {0, false};
  return {0, true};
}

inline int WarningLines(const std::string& err) {
  const std::regex warning(R"(^dtmframe: warning: [^\n]+$)", std::regex::multiline);
  return static_cast<int>(std::distance(std::sregex_iterator(err.begin(), err.end(), warning), std::sregex_iterator()));
}

}  // namespace qv::testing
