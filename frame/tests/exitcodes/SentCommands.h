#pragma once
// The commands a run of dtmframe sends, as the simulated transmitter counts them: the run talks
// to a fresh transmitter behind a HART-IP test server.

#include <cstdint>
#include <map>
#include <string>

namespace qv::testing {

// Each command the run sent (an extended command by its own number) and how often; arguments as
// RunCells takes them.
std::map<int, std::uint64_t> CommandsSentBy(const std::string& dataSet, const std::string& arguments);

}  // namespace qv::testing
