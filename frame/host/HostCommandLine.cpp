#include "frame/host/HostCommandLine.h"

#include <CLI/CLI.hpp>

#include "frame/host/HostExitCode.h"
#include "platform/cli/CommandLineTool.h"

namespace qv {
namespace {

struct HostPort {
  std::string host;
  std::uint16_t port = 0;
};

// "HOST:PORT" with a port from 1 to 65535.
std::optional<HostPort> ParseHostPort(const std::string& text) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
  const std::string port = text.substr(colon + 1);
  if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5) return std::nullopt;
  const long number = std::stol(port);
  if (number < 1 || number > 65535) return std::nullopt;
  return HostPort{text.substr(0, colon), static_cast<std::uint16_t>(number)};
}

}  // namespace

std::variant<HostOptions, int> ParseHostCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err) {
  HostOptions options;
  bool simulate = false;
  bool offline = false;
  std::string hartIp;

  CLI::App app("The frame host: registers the DTM's modules, connects to the Q480 and prints its identity,\n"
               "configuration and live values read through the DTM.",
               "dtmframe");
  auto* simulateOption =
      app.add_flag("--simulate", simulate, "connect to the simulated Q480 transmitter (the default)");
  auto* timingOption =
      app.add_flag("--hart-timing", options.hartTiming, "the simulated transmitter answers with real HART timing");
  auto* hartIpOption = app.add_option("--hart-ip", hartIp, "connect to a HART-IP device or gateway")
                           ->type_name("HOST:PORT")
                           ->check([](const std::string& text) {
                             return ParseHostPort(text) ? std::string()
                                                        : "needs HOST:PORT with a port from 1 to 65535, not \"" +
                                                              text + "\"";
                           });
  auto* offlineOption =
      app.add_flag("--offline", offline, "print the device model's catalogue without connecting");
  app.add_option("--hive", options.hivePath,
                 "registry hive to use (default: $QUORVANE_REGISTRY, else registry.reg beside the program)")
      ->type_name("FILE");
  bool noRegister = false;
  app.add_flag("--no-register", noRegister, "use the modules already registered in the hive");
  simulateOption->excludes(hartIpOption)->excludes(offlineOption);
  hartIpOption->excludes(offlineOption);
  timingOption->excludes(hartIpOption)->excludes(offlineOption);
  app.footer(kHostExitCodesHelp);

  if (const auto exitCode = ParseCommandLine(app, argc, argv, out, err)) return *exitCode;

  options.registerModules = !noRegister;
  if (offline) {
    options.mode = HostMode::Offline;
  } else if (const auto hostPort = hartIp.empty() ? std::nullopt : ParseHostPort(hartIp)) {
    options.mode = HostMode::HartIp;
    options.hartIpHost = hostPort->host;
    options.hartIpPort = hostPort->port;
  }
  return options;
}

}  // namespace qv
