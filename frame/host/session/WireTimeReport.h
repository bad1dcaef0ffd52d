#pragma once
// What a run at real HART timing cost on the wire: the transactions sent to the simulated
// transmitter and the summed time of their requests and replies in its timing model.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace qv {

class SimulatedQ480;
struct HostOptions;

// "Wire time    57 HART transactions, 23.456 s at real HART timing\n".
std::string WireTimeLine(std::uint64_t transactions, std::chrono::microseconds wireTime);

// The line for what the transmitter has handled so far.
std::string WireTimeLine(const SimulatedQ480& device);

// What a finished subcommand adds at its end: the wire-time line after an upload that succeeded at
// real HART timing with the simulated transmitter (device), else "".
std::string UploadWireTimeReport(const HostOptions& options, int exitCode, const std::shared_ptr<SimulatedQ480>& device);

}  // namespace qv
