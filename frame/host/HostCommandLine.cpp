/*
 * Turns the program's arguments into HostOptions, or into an exit code when parsing already ends
 * the run. The options are bound by reference to local variables that are filled during parsing,
 * so these may be read only afterwards. HOST:PORT, seed and fault texts are checked during parsing
 * by the same functions that convert them later, so a bad text is reported as a usage error and
 * the conversions see only accepted ones.
 */
#include "frame/host/HostCommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <optional>

#include "frame/host/HostExitCode.h"
#include "platform/cli/CommandLineTool.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

struct HostPort {
  std::string host;
  std::uint16_t port = 0;
};

// "HOST:PORT" with a port from 1 to 65535.
std::optional<HostPort> ParseHostPort(const std::string& text) {
  // Splits at the last colon, so "a:b:80" gives host "a:b" and port 80. A missing colon, an empty
  // host and an empty port are all refused.
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return std::nullopt;
  const std::string port = text.substr(colon + 1);
  // Digits only, and at most five of them, keep std::stol from throwing or overflowing. "99999"
  // passes here and is refused by the range test; "000080" is refused for its length.
  if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5) return std::nullopt;
  const long number = std::stol(port);
  if (number < 1 || number > 65535) return std::nullopt;
  return HostPort{text.substr(0, colon), static_cast<std::uint16_t>(number)};
}

// A seed: a whole decimal number that fits 64 bits.
std::optional<std::uint64_t> ParseSeed(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character it cannot use, so "12x" yields 12 with the end short
  // of the text; comparing the end refuses it. A number too large for 64 bits sets the error, and
  // a sign is not accepted for an unsigned type.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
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
                             // CLI11 takes an empty string from a check as acceptance and any
                             // other as the error text to show.
                             return ParseHostPort(text) ? std::string()
                                                        : "needs HOST:PORT with a port from 1 to 65535, not \"" +
                                                              text + "\"";
                           });
  std::vector<std::string> faults;
  // An option bound to a vector would otherwise also take the arguments that follow it. With extra
  // arguments off, each --sim-fault takes one value, and repeating the option adds to the list.
  auto* faultOption =
      app.add_option("--sim-fault", faults,
                     "the simulated transmitter shows a fault (repeatable); KIND is one of " + SimFaultKindList() +
                         ", COMMAND a command number or all (the default), COUNT the replies it affects (default "
                         "1) or always")
          ->type_name("KIND[:COMMAND[:COUNT]]")
          ->allow_extra_args(false)
          ->check([](const std::string& text) {
            try {
              // Called only to see whether it raises; the parsed fault is dropped here and built
              // again once the whole command line is accepted.
              ParseSimFault(text);
              return std::string();
            } catch (const ComError& error) {
              return error.Description();
            }
          });
  std::string seed;
  auto* seedOption =
      app.add_option("--sim-seed", seed,
                     "seed of the simulated transmitter's noise and drift (default " +
                         std::to_string(kDefaultSimSeed) + "); one seed gives one run")
          ->type_name("N")
          ->check([](const std::string& text) {
            return ParseSeed(text) ? std::string()
                                   : "needs a whole number from 0 to 18446744073709551615, not \"" + text + "\"";
          });
  auto* offlineOption =
      app.add_flag("--offline", offline, "print the device model's catalogue without connecting");
  app.add_option("--hive", options.hivePath,
                 "registry hive to use (default: $QUORVANE_REGISTRY, else registry.reg beside the program)")
      ->type_name("FILE");
  bool noRegister = false;
  app.add_flag("--no-register", noRegister, "use the modules already registered in the hive");
  // Simulated, HART-IP and offline runs exclude each other, and the options that shape the
  // simulation go only with a simulated run. CLI11 applies an exclusion in both directions, so
  // each pair is named once.
  simulateOption->excludes(hartIpOption)->excludes(offlineOption);
  hartIpOption->excludes(offlineOption);
  timingOption->excludes(hartIpOption)->excludes(offlineOption);
  faultOption->excludes(hartIpOption)->excludes(offlineOption);
  seedOption->excludes(hartIpOption)->excludes(offlineOption);
  app.footer(kHostExitCodesHelp);

  // Has to come after the last option is added and before any bound variable is used.
  if (const auto exitCode = ParseCommandLine(app, argc, argv, out, err)) return *exitCode;

  options.registerModules = !noRegister;
  // The optional is dereferenced without a test because the option's check has already refused
  // texts ParseSeed cannot read. Without --sim-seed the text is empty and simSeed keeps its
  // default.
  if (!seed.empty()) options.simSeed = *ParseSeed(seed);
  for (const auto& fault : faults) options.simFaults.push_back(ParseSimFault(fault));
  // With neither --offline nor --hart-ip, mode keeps the default of HostOptions; --simulate
  // changes nothing here and serves to rule out the other two.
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
