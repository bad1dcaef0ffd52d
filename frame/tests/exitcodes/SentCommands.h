#pragma once
// The commands a run of dtmframe sends, as the simulated transmitter counts them: the run talks
// to a fresh transmitter behind a HART-IP test server.

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace qv::testing {

// Each command the run sent (an extended command by its own number) and how often; arguments as
// RunCells takes them.
std::map<int, std::uint64_t> CommandsSentBy(const std::string& dataSet, const std::string& arguments);

// The commands of the connect alone: what `method --list` sends, which lists the methods once the
// DTM is connected.
std::map<int, std::uint64_t> CommandsSentByTheConnect(const std::string& dataSet);

// The commands among sent that the simulated transmitter's table marks as writes.
std::set<int> WritesAmong(const std::map<int, std::uint64_t>& sent);

}  // namespace qv::testing
