#include "frame/host/common/HostCommandLine.h"

#include <CLI/CLI.hpp>
#include <arpa/inet.h>
#include <algorithm>
#include <charconv>
#include <filesystem>
#include <map>
#include <memory>
#include <tuple>
#include <optional>

#include "frame/host/common/EchoedInput.h"
#include "frame/host/common/GuiFunctions.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/host/common/PagePath.h"
#include "frame/host/common/PictureFormat.h"
#include "platform/cli/CommandLineTool.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/files/KeptFile.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/RegistryHive.h"

namespace qv {
namespace {

struct HostPort {
  std::string host;  // a name, an IPv4 address or an IPv6 address (without its brackets)
  std::uint16_t port = 0;
};

// A host name or an IPv4 address: labels of letters, digits, hyphens and underscores joined by
// dots, none empty nor longer than 63 characters, 253 characters in all (a last dot aside).
bool IsHostName(std::string_view text) {
  if (text.ends_with('.')) text.remove_suffix(1);
  if (text.empty() || text.size() > 253 ||
      text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789.-_") !=
          std::string_view::npos)
    return false;
  for (std::size_t from = 0; from <= text.size();) {
    const std::size_t dot = std::min(text.find('.', from), text.size());
    if (dot == from || dot - from > 63) return false;
    from = dot + 1;
  }
  return true;
}

// An IPv6 address, with a zone after "%" where it has one.
bool IsIpv6Address(const std::string& text) {
  const auto percent = text.find('%');
  in6_addr parsed{};
  if (inet_pton(AF_INET6, text.substr(0, percent).c_str(), &parsed) != 1) return false;
  return percent == std::string::npos || IsHostName(std::string_view(text).substr(percent + 1));
}

// "HOST:PORT" with a port from 1 to 65535, HOST a name, an IPv4 address or an IPv6 address in
// brackets; the reason when it is not.
std::variant<HostPort, std::string> ParseHostPort(const std::string& text) {
  const std::string form = "needs HOST:PORT with a port from 1 to 65535, not " + QuotedInput(text);
  std::string host;
  std::string rest;
  if (text.starts_with('[')) {
    const auto close = text.find(']');
    if (close == std::string::npos || !IsIpv6Address(text.substr(1, close - 1))) {
      return "needs an IPv6 address in brackets before the port ([::1]:5094), not " + QuotedInput(text);
    }
    host = text.substr(1, close - 1);
    rest = text.substr(close + 1);
  } else {
    const auto colon = text.find(':');
    if (colon == std::string::npos) return form;
    host = text.substr(0, colon);
    rest = text.substr(colon);
    if (rest.find(':', 1) != std::string::npos) {
      return "needs HOST:PORT with one colon outside brackets (an IPv6 address as [::1]:5094), not " +
             QuotedInput(text);
    }
    if (!IsHostName(host)) return "needs HOST:PORT, HOST a name or an address, not " + QuotedInput(text);
  }
  if (!rest.starts_with(':')) return form;
  const std::string port = rest.substr(1);
  if (port.empty() || port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5) return form;
  const long number = std::stol(port);
  if (number < 1 || number > 65535) return form;
  return HostPort{host, static_cast<std::uint16_t>(number)};
}

// Where a file's bytes go: the target its name resolves to (links followed as the writers follow
// them, the target existing or not), its folder's links and ".." resolved; empty when that cannot
// be told.
std::filesystem::path WrittenAt(const std::string& target) {
  std::error_code error;
  const auto path = std::filesystem::absolute(target, error);
  if (error) return {};
  const auto name = path.filename();
  // A name that is no file's ("." or ".."), as a folder: refused later for what it is.
  const auto written = name.empty() || name == "." || name == ".."
                           ? std::filesystem::weakly_canonical(path, error)
                           : std::filesystem::weakly_canonical(path.parent_path(), error) / name;
  return error ? std::filesystem::path() : written;
}

// Two options that name one file (the simulated transmitter's state and the data set, say), or a
// file the run writes that is a lock of the run: the refusal, or "".
std::string FileNamedTwice(const HostOptions& options) {
  // Each name is judged by the target it resolves to, as its reader or writer resolves it; a name
  // that cannot be resolved (a loop of links) is refused later for what it is.
  const KeptFileName anyName{"file", "dtmframe", {}};
  const auto targetOf = [&](const std::string& file, bool isHive = false) -> std::string {
    if (file.empty()) return {};
    const auto target = TryValue([&] { return isHive ? HiveTargetPath(file) : KeptFileTarget(file, anyName); });
    return target ? *target : std::string();
  };
  struct NamedFile {
    std::string name;
    std::string target;
    const char* option;
  };
  // The hive is compared with the picture and the answers alone (below): a data set or a state
  // file over it is refused for what it is.
  const NamedFile files[] = {{options.simStateFile, targetOf(options.simStateFile), "--sim-state"},
                             {options.dataSetFile, targetOf(options.dataSetFile), "the data set"},
                             {options.gui.screenshot, targetOf(options.gui.screenshot), "--screenshot"},
                             {options.method.answersFile, targetOf(options.method.answersFile), "--answers"}};
  // One place once the folders are resolved, or two names of one existing file.
  const auto same = [](const std::string& a, const std::string& b) {
    if (a.empty() || b.empty()) return false;
    const auto placeA = WrittenAt(a);
    if (!placeA.empty() && placeA == WrittenAt(b)) return true;
    std::error_code error;
    return std::filesystem::equivalent(a, b, error) && !error;
  };
  const auto refusal = [](const std::string& first, const std::string& second, const std::string& file) {
    return first + " and " + second + " name one file, " + EscapedText(file) + ": give each a file of its own";
  };
  for (std::size_t i = 0; i < std::size(files); ++i) {
    for (std::size_t j = i + 1; j < std::size(files); ++j) {
      if (same(files[i].target, files[j].target)) return refusal(files[i].option, files[j].option, files[j].name);
    }
  }
  // However the hive is named: the option, the environment or the default.
  const std::string hiveName = options.hivePath.empty() ? RegistryHive::DefaultFilePath() : options.hivePath;
  const std::string hive = targetOf(hiveName, true);
  for (const auto& file : {files[2], files[3]}) {
    if (same(hive, file.target)) return refusal("the registry hive", file.option, file.name);
  }
  // Each lock sits beside the file its name resolves to, whether or not this run takes it.
  const auto lockOf = [](const std::string& target) { return target.empty() ? target : target + ".lock"; };
  const std::pair<std::string, const char*> locks[] = {{lockOf(hive), "the registry hive's lock"},
                                                       {lockOf(files[0].target), "--sim-state's lock"},
                                                       {lockOf(files[1].target), "the data set's lock"}};
  const NamedFile hiveFile{hiveName, hive, "the registry hive"};
  for (const auto& file : {files[0], files[1], files[2], hiveFile}) {
    for (const auto& [lock, owner] : locks) {
      if (same(lock, file.target)) return refusal(file.option, owner, file.name);
    }
  }
  return {};
}

// A whole decimal number that fits 64 bits (a seed, a number of seconds).
std::optional<std::uint64_t> ParseWholeNumber(const std::string& text) {
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Empty, or blanks alone: a name that names nothing.
bool OnlyBlanks(const std::string& name) { return name.find_first_not_of(" \t") == std::string::npos; }

// One of the names, as CLI11's member check has it (its list in the help); an empty or blank value
// is named in quotes, where the member check would show nothing or blanks.
CLI::Option* CheckOneOf(CLI::Option* option, const std::vector<std::string>& names) {
  std::string list;
  for (const auto& name : names) list += (list.empty() ? "" : ",") + name;
  const CLI::Validator quotedEmpty(
      [list](std::string& value) {
        return OnlyBlanks(value) ? QuotedInput(value) + " not in {" + list + "}" : std::string();
      },
      "");
  return option->check(quotedEmpty)->check(CLI::IsMember(names));
}

// The languages a user may choose, by their locale identifiers.
const std::map<std::string, std::int32_t> kLanguageIds = {{"en", 1033}, {"de", 1031}, {"fr", 1036}};

// The names --function takes.
std::vector<std::string> GuiFunctionNames() {
  std::vector<std::string> names;
  for (const GuiFunction& function : GuiFunctions()) names.emplace_back(function.name);
  return names;
}

// The longest live run before a picture: a day.
constexpr std::uint64_t kMaxGuiSeconds = 86400;

// What the parse leaves beside the options themselves: the words still to be checked or converted,
// and the options and subcommands that the checks ask about.
struct CommandLineParts {
  bool simulate = false;
  bool offline = false;
  bool noRegister = false;
  std::string hartIp;
  std::string seed;
  std::string language;
  std::string seconds;
  std::vector<std::string> faults;
  std::string list;  // method --list: "true", or the value given after "="
  CLI::Option* simulateOption = nullptr;
  CLI::Option* timingOption = nullptr;
  CLI::Option* hartIpOption = nullptr;
  CLI::Option* faultOption = nullptr;
  CLI::Option* hiveOption = nullptr;
  CLI::Option* stateOption = nullptr;
  CLI::Option* answersOption = nullptr;
  CLI::Option* pageOption = nullptr;
  CLI::Option* screenshotOption = nullptr;
  CLI::Option* methodNameOption = nullptr;
  CLI::App* read = nullptr;
  std::vector<std::pair<CLI::App*, HostCommand>> subcommands;
};

// Where the program finds its device: the simulated transmitter (the default, with its timing and
// faults) or a HART-IP device.
void AddConnectionOptions(CLI::App& app, HostOptions& options, CommandLineParts& parts) {
  parts.simulateOption =
      app.add_flag("--simulate", parts.simulate, "connect to the simulated Q480 transmitter (the default)");
  parts.timingOption =
      app.add_flag("--hart-timing", options.hartTiming,
                   "the simulated transmitter answers with real HART timing; an upload then reports its wire time");
  parts.hartIpOption =
      app.add_option("--hart-ip", parts.hartIp,
                     "connect to a HART-IP device or gateway; HOST a name, an IPv4 address or an IPv6\n"
                     "address in brackets ([::1]:5094)")
          ->type_name("HOST:PORT")
          ->check([](const std::string& text) {
            const auto parsed = ParseHostPort(text);
            const auto* reason = std::get_if<std::string>(&parsed);
            return reason ? *reason : std::string();
          });
  parts.faultOption =
      app.add_option("--sim-fault", parts.faults,
                     "the simulated transmitter shows a fault (repeatable); KIND is one of " + SimFaultKindList() +
                         " (code-NN: response code NN without data, e.g. code-35), COMMAND a command number or "
                         "all (the default), COUNT the replies it affects (default 1) or always, N the send of "
                         "COMMAND it starts at (default 1): no-answer:79:always@2 leaves the second command 79 and "
                         "every later one unanswered; wrong-identity presents another device from the first reply "
                         "on, whatever COMMAND and COUNT say, and takes no @N")
          ->type_name("KIND[:COMMAND[:COUNT]][@N]")
          ->allow_extra_args(false)
          ->check([](const std::string& text) {
            try {
              ParseSimFault(text);
              return std::string();
            } catch (const ComError& error) {
              return error.Description();
            }
          });
}

// The simulated transmitter's seed and state, and no device at all; the simulated transmitter's
// options exclude the others.
void AddSimulationOptions(CLI::App& app, HostOptions& options, CommandLineParts& parts) {
  auto* seedOption =
      app.add_option("--sim-seed", parts.seed,
                     "seed of the simulated transmitter's noise and drift (default " + std::to_string(kDefaultSimSeed) +
                         "); one seed gives one run")
          ->type_name("N")
          ->check([](const std::string& text) {
            return ParseWholeNumber(text)
                       ? std::string()
                       : "needs a whole number from 0 to 18446744073709551615, not \"" + EchoedInput(text) + "\"";
          });
  parts.stateOption =
      app.add_option("--sim-state", options.simStateFile,
                     "keep the simulated transmitter's configuration in FILE across runs: read at the start, written\n"
                     "back at the end (without it every run starts a fresh transmitter)")
          ->type_name("FILE");
  auto* offlineOption =
      app.add_flag("--offline", parts.offline, "print the device model's catalogue without connecting");
  parts.simulateOption->excludes(parts.hartIpOption)->excludes(offlineOption);
  parts.hartIpOption->excludes(offlineOption);
  for (auto* option : {parts.timingOption, parts.faultOption, seedOption, parts.stateOption}) {
    option->excludes(parts.hartIpOption)->excludes(offlineOption);
  }
}

// The hive, the registration, the messages, the user level and the language.
void AddHostOptions(CLI::App& app, HostOptions& options, CommandLineParts& parts) {
  parts.hiveOption =
      app.add_option("--hive", options.hivePath,
                     "registry hive to use (default: $QUORVANE_REGISTRY, else $XDG_CONFIG_HOME/quorvane/registry.reg,\n"
                     "~/.config/quorvane/registry.reg where XDG_CONFIG_HOME is unset or not absolute: the hive\n"
                     "qvregister uses; an empty name is refused)")
          ->type_name("FILE");
  app.add_flag("--no-register", parts.noRegister, "use the modules already registered in the hive");
  app.add_flag("--verbose", options.verbose,
               "name the registry hive, the channel used and a request a Ctrl-C cut on the wire, on standard error");
  CheckOneOf(app.add_option("--user-level", options.userLevel,
                            "the FDT user level the DTM works for (default planningEngineer)")
                 ->type_name("LEVEL"),
             {"observer", "operator", "maintenance", "planningEngineer"});
  CheckOneOf(app.add_option("--language", parts.language,
                            "the language of the DTM's texts and window: en (the default), de or fr, handed to the "
                            "DTM as\nits locale identifier 1033, 1031 or 1036")
                 ->type_name("LANG"),
             {"en", "de", "fr"});
}

// read, method and the data-set subcommands.
void AddWorkSubcommands(CLI::App& app, HostOptions& options, CommandLineParts& parts) {
  parts.read = app.add_subcommand("read", "connect and print identity, configuration, status and live values");
  auto* method = app.add_subcommand("method", "run a device method, its messages answered on the console");
  parts.methodNameOption = method->add_option("NAME", options.method.name, "the method's name");
  // Taken as text: "--list=x" is a name given to the list, refused as one after it is.
  method->add_flag("--list", parts.list, "list the device's methods with their labels");
  parts.answersOption =
      method
          ->add_option(
              "--answers", options.method.answersFile,
              "answers, one a line; the words in any case. A message: an empty line or \"ok\" goes on,\n"
              "\"cancel\" or \"abort\" cancels, other text is asked again. A list: an option's number or\n"
              "text (an option named \"Abort\" wins), \"cancel\" or \"abort\" cancels, an empty line or \"ok\"\n"
              "keeps the current choice and is asked again where none is shown. A value: the new value as\n"
              "shown (\"abort\" too), an empty line or \"ok\" keeps it, \"cancel\" cancels. A message that\n"
              "closes by itself takes no line. A line over 4096 bytes, or 5 refused answers in a row, end\n"
              "the answers")
          ->type_name("FILE");
  auto* upload = app.add_subcommand("upload", "upload the whole data set from the device and save it");
  upload->add_option("-o,--output", options.dataSetFile, "the data-set file written")->type_name("FILE")->required();
  auto* show = app.add_subcommand("show", "print a data set, one line a variable");
  show->add_option("FILE", options.dataSetFile, "the data-set file")->required();
  show->add_flag("--xml", options.xml, "print the DTM's parameter document instead");
  auto* set = app.add_subcommand("set", "change values of a data set offline, checked by the DTM");
  set->add_option("FILE", options.dataSetFile, "the data-set file")->required();
  set->add_option("NAME=VALUE", options.assignments, "the variable and its new value")
      ->required()
      ->check([](const std::string& text) {
        const auto equals = text.find('=');
        return equals != std::string::npos && !OnlyBlanks(text.substr(0, equals))
                   ? std::string()
                   : "needs NAME=VALUE, not \"" + EchoedInput(text) + "\"";
      });
  auto* download = app.add_subcommand("download", "write a data set's values to the device through the DTM's download");
  download
      ->add_option("FILE", options.dataSetFile,
                   "the data-set file (saved back: what the device took is no longer marked to be written)")
      ->required();
  auto* compare = app.add_subcommand(
      "compare",
      "compare a data set with the device: each variable's value in both, equal or differs (exit 6 when\n"
      "they differ)");
  compare->add_option("FILE", options.dataSetFile, "the data-set file")->required();
  parts.subcommands.insert(parts.subcommands.end(), {{parts.read, HostCommand::Read},
                                                     {method, HostCommand::Method},
                                                     {upload, HostCommand::Upload},
                                                     {show, HostCommand::Show},
                                                     {set, HostCommand::Set},
                                                     {download, HostCommand::Download},
                                                     {compare, HostCommand::Compare}});
}

// The subcommands that print what the DTM says of itself.
void AddDtmSubcommands(CLI::App& app, HostOptions& options, CommandLineParts& parts) {
  auto* functions =
      app.add_subcommand("functions", "print the DTM's functions (identifier, label, kind) as a frame gets them");
  functions->add_option("FILE", options.dataSetFile, "a data-set file to restore first (default: a new data set)");
  auto* info = app.add_subcommand("info", "print the DTM's information: device types, vendor, versions, protocols");
  auto* status = app.add_subcommand("status", "read the device's status document: its flag and each status bit set");
  auto* channels = app.add_subcommand("channels", "list the DTM's process channels");
  channels->add_option("FILE", options.dataSetFile, "the data-set file (default: a new data set)");
  auto* doc = app.add_subcommand("doc", "print the DTM's documentation of a data set's offline parameters");
  doc->add_option("FILE", options.dataSetFile, "the data-set file")->required();
  doc->add_flag("--xml", options.xml, "print the documentation document itself");
  parts.subcommands.insert(parts.subcommands.end(), {{status, HostCommand::Status},
                                                     {functions, HostCommand::Functions},
                                                     {info, HostCommand::Info},
                                                     {channels, HostCommand::Channels},
                                                     {doc, HostCommand::Doc}});
}

// The DTM's window.
void AddGuiSubcommand(CLI::App& app, HostOptions& options, CommandLineParts& parts) {
  auto* gui = app.add_subcommand("gui", "open the DTM's window for a function, as a frame does");
  gui->add_option("FILE", options.dataSetFile, "a data-set file to open (default: a new data set)");
  CheckOneOf(gui->add_option("--function", options.gui.function,
                             "the function: online (parameterize, the default), offline, about, trend, observe, "
                             "simulation or layout (the last four online)"),
             GuiFunctionNames());
  gui->add_option("--seconds", parts.seconds, "run the view this many seconds on live values before the picture")
      ->type_name("N")
      ->check([](const std::string& text) {
        const auto value = ParseWholeNumber(text);
        return value && *value <= kMaxGuiSeconds
                   ? std::string()
                   : "needs a whole number of seconds from 0 to " + std::to_string(kMaxGuiSeconds) + ", not \"" +
                         EchoedInput(text) + "\"";
      });
  parts.pageOption =
      gui->add_option("--page", options.gui.page,
                      "open this page: the menu labels joined by \" > \", as the window's title shows them")
          ->type_name("PATH");
  parts.screenshotOption =
      gui->add_option("--screenshot", options.gui.screenshot,
                      "render the window offscreen after its first complete refresh, then exit; the name's ending\n"
                      "gives the format: " +
                          std::string(kPictureEndings))
          ->type_name("PICTURE");
  parts.subcommands.emplace_back(gui, HostCommand::Gui);
}

// A subcommand given with what it does not take, or without what it needs: the refusal, or "".
std::string SubcommandProblem(const HostOptions& options, const CommandLineParts& parts) {
  if (parts.offline && (options.command != HostCommand::Read || parts.read->parsed())) {
    return "--offline prints the catalogue; it takes no subcommand";
  }
  if (IsOfflineCommand(options.command) &&
      (parts.simulate || options.hartTiming || !parts.hartIp.empty() || !parts.faults.empty() || !parts.seed.empty() ||
       !options.simStateFile.empty())) {
    const std::pair<HostCommand, const char*> names[] = {
        {HostCommand::Show, "show works on the data set alone"},
        {HostCommand::Set, "set works on the data set alone"},
        {HostCommand::Functions, "functions works on the DTM alone"},
        {HostCommand::Info, "info works on the DTM alone"},
        {HostCommand::Channels, "channels works on the data set alone"},
        {HostCommand::Doc, "doc works on the data set alone"}};
    std::string what;
    for (const auto& [command, text] : names) {
      if (command == options.command) what = text;
    }
    return what + ": it takes no connection option";
  }
  if (options.command == HostCommand::Method && OnlyBlanks(options.method.name) && !options.method.list) {
    return "method needs a NAME or --list";
  }
  // A name given, empty too, is refused: the list is of every method.
  if (options.command == HostCommand::Method && options.method.list &&
      (parts.methodNameOption->count() > 0 || parts.list != "true")) {
    const std::string& name = parts.methodNameOption->count() > 0 ? options.method.name : parts.list;
    return "method --list lists every method; it takes no NAME (\"" + EchoedInput(name) + "\")";
  }
  return {};
}

// A file or page named empty or with blanks alone, a page's path with an empty label, a hive the
// environment names empty, a picture of no known format, one file named twice or an upload into no
// file: the refusal, or "".
std::string FileNameProblem(const HostOptions& options, const CommandLineParts& parts) {
  // A name given empty names nothing: never the default in its place.
  const std::tuple<const CLI::Option*, const std::string&, const char*> needsName[] = {
      {parts.hiveOption, options.hivePath, "--hive needs a file name"},
      {parts.stateOption, options.simStateFile, "--sim-state needs a file name"},
      {parts.screenshotOption, options.gui.screenshot, "--screenshot needs a file name"},
      {parts.answersOption, options.method.answersFile, "--answers needs a file name"},
      {parts.pageOption, options.gui.page, "--page needs a page's path"}};
  for (const auto& [option, value, says] : needsName) {
    if (option->count() > 0 && OnlyBlanks(value)) return says;
  }
  // Every label of a page's path names a menu.
  if (const auto labels = PagePathLabels(options.gui.page);
      !options.gui.page.empty() && std::any_of(labels.begin(), labels.end(), OnlyBlanks)) {
    return "--page " + QuotedInput(options.gui.page) + " has an empty label: each label between \">\" names a menu";
  }
  // The data set the subcommand names: its FILE, or upload's -o.
  for (const auto& [subcommand, command] : parts.subcommands) {
    if (!subcommand->parsed()) continue;
    for (const char* name : {"FILE", "--output"}) {
      const auto* option = subcommand->get_option_no_throw(name);
      if (!option || option->count() == 0 || !OnlyBlanks(options.dataSetFile)) continue;
      return command == HostCommand::Upload ? std::string("upload needs a file name after -o")
                                            : subcommand->get_name() + " needs a file name for FILE";
    }
  }
  if (options.hivePath.empty()) {
    try {
      RegistryHive::DefaultFilePath();
    } catch (const ComError& error) {
      return error.Description();
    }
  }
  if (!options.gui.screenshot.empty() && !PictureFormatOf(options.gui.screenshot)) {
    return "--screenshot: the name's ending gives the picture's format, one of " + std::string(kPictureEndings) +
           ", not \"" + EscapedText(options.gui.screenshot) + "\"";
  }
  if (std::string twice = FileNamedTwice(options); !twice.empty()) return twice;
  return {};
}

// The words checked by the parse, converted into the options.
void TakeParsedWords(HostOptions& options, const CommandLineParts& parts) {
  options.registerModules = !parts.noRegister;
  if (!parts.language.empty()) options.languageId = kLanguageIds.at(parts.language);
  if (!parts.seed.empty()) options.simSeed = *ParseWholeNumber(parts.seed);
  if (!parts.seconds.empty()) options.gui.seconds = static_cast<int>(*ParseWholeNumber(parts.seconds));
  for (const auto& fault : parts.faults) options.simFaults.push_back(ParseSimFault(fault));
  if (parts.offline) {
    options.mode = HostMode::Offline;
  } else if (!parts.hartIp.empty()) {
    const auto hostPort = std::get<HostPort>(ParseHostPort(parts.hartIp));
    options.mode = HostMode::HartIp;
    options.hartIpHost = hostPort.host;
    options.hartIpPort = hostPort.port;
  }
}

// The page of the user's guide that tells a subcommand's job.
const char* JobDocument(HostCommand command) {
  switch (command) {
    case HostCommand::Method:
      return "docs/methods.md";
    case HostCommand::Gui:
      return "docs/windows.md";
    case HostCommand::Read:
    case HostCommand::Status:
    case HostCommand::Functions:
    case HostCommand::Info:
    case HostCommand::Channels:
      return "docs/device.md";
    default:
      return "docs/data-sets.md";
  }
}

// The program's options and subcommands, bound to options and parts.
std::unique_ptr<CLI::App> HostApp(HostOptions& options, CommandLineParts& parts) {
  auto made = std::make_unique<CLI::App>(
      "The frame host: drives the Q480 DTM as a frame does. Without a subcommand it connects to the\n"
      "transmitter and prints its identity, configuration, status and live values (\"read\").",
      "dtmframe");
  CLI::App& app = *made;
  app.fallthrough();
  app.require_subcommand(0, 1);
  AddConnectionOptions(app, options, parts);
  AddSimulationOptions(app, options, parts);
  AddHostOptions(app, options, parts);
  AddWorkSubcommands(app, options, parts);
  AddDtmSubcommands(app, options, parts);
  AddGuiSubcommand(app, options, parts);
  app.footer(kHostExitCodesHelp);
  for (const auto& [subcommand, command] : parts.subcommands) {
    subcommand->footer(std::string("This job: ") + JobDocument(command) + " in the project's source.");
  }
  return made;
}

}  // namespace

bool IsOfflineCommand(HostCommand command) {
  return command == HostCommand::Show || command == HostCommand::Set || command == HostCommand::Functions ||
         command == HostCommand::Info || command == HostCommand::Channels || command == HostCommand::Doc;
}

std::vector<HostSubcommand> HostSubcommands() {
  HostOptions options;
  CommandLineParts parts;
  const auto app = HostApp(options, parts);
  std::vector<HostSubcommand> subcommands;
  for (const auto& [subcommand, command] : parts.subcommands) subcommands.push_back({subcommand->get_name(), command});
  return subcommands;
}

std::variant<HostOptions, int> ParseHostCommandLine(int argc, const char* const* argv, std::ostream& out,
                                                    std::ostream& err) {
  HostOptions options;
  CommandLineParts parts;
  const auto app = HostApp(options, parts);

  if (const auto exitCode = ParseCommandLine(*app, argc, argv, out, err)) return *exitCode;

  for (const auto& [subcommand, command] : parts.subcommands) {
    if (subcommand->parsed()) options.command = command;
  }
  options.method.active = options.command == HostCommand::Method;
  options.method.list = !parts.list.empty();
  std::string problem = SubcommandProblem(options, parts);
  if (problem.empty()) problem = FileNameProblem(options, parts);
  if (!problem.empty()) {
    err << "dtmframe: " << EscapedMessage(problem) << "\nRun dtmframe --help for the options.\n";
    return kExitUsage;
  }
  TakeParsedWords(options, parts);
  return options;
}

}  // namespace qv
