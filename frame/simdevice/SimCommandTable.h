#pragma once
// The commands the simulated transmitter answers: one row per command number with its name, the
// fewest request data bytes it takes, whether it writes the configuration (refused while write
// protected) and the handler that builds the reply data. Numbers above 255 are extended commands,
// reached through command 31.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qv {

class SimDeviceState;
class SimulatedQ480;

struct SimCommandResult {
  std::uint8_t responseCode = 0;
  std::vector<std::uint8_t> data;
  bool answered = true;  // false: the device keeps silent (commands 11 and 21 for another tag)
};

struct SimCommandContext {
  SimulatedQ480& device;
  SimDeviceState& state;
  const std::vector<std::uint8_t>& request;
  std::uint16_t command;
};

using SimCommandHandler = std::function<SimCommandResult(SimCommandContext&)>;

struct SimCommandRow {
  std::uint16_t number = 0;
  std::string name;
  std::size_t minRequestBytes = 0;
  bool writes = false;
  SimCommandHandler handler;
};

class SimCommandTable {
public:
  // Adds a row or replaces the row of the same number.
  void Add(SimCommandRow row);
  void Remove(std::uint16_t number);
  const SimCommandRow* Find(std::uint16_t number) const;
  std::vector<std::uint16_t> Numbers() const;

private:
  std::map<std::uint16_t, SimCommandRow> rows_;
};

}  // namespace qv
