#pragma once
// The commands a run of dtmframe sends, as the HART-IP test server in front of a fresh simulated
// transmitter counts them (the counter the tables read a faulted run's sends from).

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/testing/DtmframeRun.h"

namespace qv::testing {

// A cell's run (RunCell, its folder and look) over the HART-IP test server in front of a fresh
// simulated transmitter, and what the server saw of it.
struct ServedRun {
  ProgramRun run;
  HartIpTestServer::Seen seen;
};
ServedRun RunOverTheTestServer(const std::string& dataSet, const std::string& arguments, const RunSetting& setting = {},
                               const std::function<void(const TempFolder&)>& look = {});

// Each command the run sent (an extended command by its own number) and how often; arguments as
// RunCells takes them. With runs above 1 the run is made so often and each command counts as
// often as in the run that sent it least: a table that tells a retry by a count above the clean
// run's is not misled by a clean run that a loaded machine made retry.
std::map<int, std::uint64_t> CommandsSentBy(const std::string& dataSet, const std::string& arguments, int runs = 1);

// The commands of the connect alone: what `method --list` sends, which lists the methods once the
// DTM is connected.
std::map<int, std::uint64_t> CommandsSentByTheConnect(const std::string& dataSet);

// The commands among sent that the simulated transmitter's table marks as writes.
std::set<int> WritesAmong(const std::map<int, std::uint64_t>& sent);

}  // namespace qv::testing
