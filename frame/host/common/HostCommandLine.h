#pragma once
// The frame host's command line: the connection options and one subcommand (read when none).

#include <cstdint>
#include <iosfwd>
#include <string>
#include <variant>
#include <vector>

#include "frame/host/common/MethodCommandOptions.h"
#include "frame/simdevice/SimFault.h"

namespace qv {

enum class HostMode { Simulate, HartIp, Offline };

inline constexpr std::uint64_t kDefaultSimSeed = 480;

enum class HostCommand { Read, Method, Upload, Show, Set, Download, Compare, Status, Functions, Info, Channels, Doc, Gui };

// gui: the function whose window opens and where its picture goes.
struct GuiCommandOptions {
  std::string function = "online";  // a name of GuiFunctions()
  std::string screenshot;           // "": the window stays open until it is closed
  std::string page;                 // "": the function's root page; else menu labels joined by " > "
  int seconds = 0;                  // live values shown this long before the picture
};

struct HostOptions {
  std::string hivePath;  // "": the default hive (RegistryHive::DefaultFilePath), as qvregister's
  bool registerModules = true;
  bool verbose = false;  // the hive, the channel and a request a Ctrl-C cut named on standard error
  HostMode mode = HostMode::Simulate;
  std::string hartIpHost;  // a name or an address (an IPv6 one without its brackets)
  std::uint16_t hartIpPort = 0;
  bool hartTiming = false;
  // The simulated transmitter's faults and the seed of its noise and drift.
  std::vector<SimFault> simFaults;
  std::uint64_t simSeed = kDefaultSimSeed;
  // "": every run starts a fresh simulated transmitter; else the file its state is kept in.
  std::string simStateFile;
  // The FDT user level the DTM is configured with.
  std::string userLevel = "planningEngineer";
  // The language the DTM is given (en, de or fr) as its locale identifier; 0 when none was asked
  // for, which leaves the DTM's own English.
  std::int32_t languageId = 0;

  HostCommand command = HostCommand::Read;
  MethodCommandOptions method;           // method
  std::string dataSetFile;               // upload (-o), show, set, download, compare, functions, channels, doc, gui
  bool xml = false;                      // show --xml, doc --xml
  std::vector<std::string> assignments;  // set: NAME=VALUE
  GuiCommandOptions gui;                 // gui (its data-set file is dataSetFile)
};

// The commands that work on the data set alone, without a device.
bool IsOfflineCommand(HostCommand command);

struct HostSubcommand {
  std::string name;  // as the user gives it
  HostCommand command;
};

// Every subcommand the command line offers.
std::vector<HostSubcommand> HostSubcommands();

// The options, or the exit code when the program is to stop: 0 after --help (the help on out),
// 2 after a usage error (naming the option on err). Contradicting options (two modes,
// --hart-timing, --sim-fault or --sim-seed without the simulated transmitter, connection options
// for a command without a device), a name given empty or with blanks alone, a page's path with an
// empty label, an empty QUORVANE_REGISTRY and two options naming one file are usage errors; what a message repeats of the arguments is echoed
// (EchoedInput).
std::variant<HostOptions, int> ParseHostCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err);

}  // namespace qv
