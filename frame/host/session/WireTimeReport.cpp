/*
 * Turns the simulated transmitter's transaction count and summed wire time into one printable
 * line, and decides after a run whether that line is shown at all or an empty string takes its
 * place.
 */
#include "frame/host/session/WireTimeReport.h"

#include <cstdio>

#include "frame/host/common/HostCommandLine.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/simdevice/SimulatedQ480.h"

namespace qv {

std::string WireTimeLine(std::uint64_t transactions, std::chrono::microseconds wireTime) {
  // Whole milliseconds, rounded.
  const long long ms = (wireTime.count() + 500) / 1000;
  char seconds[32];
  // Zero padding keeps the fraction right: 2,004,600 us rounds to 2005 ms and prints as 2.005, not
  // 2.5.
  std::snprintf(seconds, sizeof seconds, "%lld.%03lld", ms / 1000, ms % 1000);
  return "Wire time    " + std::to_string(transactions) + " HART transaction" + (transactions == 1 ? "" : "s") + ", " +
         seconds + " s at real HART timing\n";
}

std::string WireTimeLine(const SimulatedQ480& device) { return WireTimeLine(device.TransactionCount(), device.WireTime()); }

std::string UploadWireTimeReport(const HostOptions& options, int exitCode, const std::shared_ptr<SimulatedQ480>& device) {
  // The device is tested here because the next line dereferences it.
  const bool report = exitCode == kExitDone && options.command == HostCommand::Upload && options.hartTiming && device;
  return report ? WireTimeLine(*device) : std::string();
}

}  // namespace qv
