// dtmframe: the frame host. It registers the built modules in a registry hive and drives the DTM's
// business object as a frame does: "read" connects it through the HART communication DTM to the
// simulated Q480 (or to a HART-IP device), lets it check the device's identity and prints its
// identity, configuration, live values and status read through the DTM's online model. With
// --offline it prints the device model's catalogue instead; the other subcommands work with data
// sets and methods.

#include <array>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <iostream>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <QCoreApplication>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/HartIpTransport.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/console/ConsoleContainer.h"
#include "frame/host/commands/DataSetCommands.h"
#include "frame/host/commands/DeviceReadings.h"
#include "frame/host/commands/DiagnosisCommands.h"
#include "frame/host/session/HostChannel.h"
#include "frame/host/session/InterruptCancelsChannel.h"
#include "frame/host/console/SettledOutput.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/session/HostDtmSettings.h"
#include "frame/host/session/LostConnection.h"
#include "frame/host/commands/FunctionsCommand.h"
#include "frame/host/commands/GuiCommand.h"
#include "frame/host/common/EchoedInput.h"
#include "frame/host/common/HostCommandLine.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/commands/MethodCommand.h"
#include "frame/host/session/OnlineDtm.h"
#include "frame/host/session/OnlineStateWatch.h"
#include "frame/host/commands/UnshownReadFailures.h"
#include "frame/host/common/ReadingRows.h"
#include "frame/host/session/SimStateFile.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "frame/host/session/WireTimeReport.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/QtEventLoop.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDDataModel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Variant.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/cli/CommandLineTool.h"
#include "platform/registry/HiveFile.h"
#include "platform/registry/RegistryHive.h"

namespace {

using namespace qv;

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
}

std::string KindName(std::int32_t kind) {
  static const std::map<std::int32_t, std::string> names = {
      {0, "variables"}, {1, "commands"},          {2, "menus"},          {3, "edit displays"},
      {4, "methods"},   {5, "refresh relations"}, {6, "unit relations"}, {7, "write-as-one relations"},
      {8, "arrays"},    {9, "collections"}};
  const auto found = names.find(kind);
  return found == names.end() ? "kind " + std::to_string(kind) : found->second;
}

// The device model leads its version with a blank.
std::string LeadingBlanksCut(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  return text;
}

// The device model by its module's name: where the build put it is no part of the device.
void PrintDevice(const IKernelInformationPtr& found) {
  if (!found) throw ComError(E_FAIL, "dtmframe", "The DTM has no kernel information of its device.");
  auto& information = *found;
  std::cout << "Device       " << information.DeviceName() << "\n"
            << "Manufacturer " << information.ManufacturerName() << "\n"
            << "Description  " << information.DeviceDescription() << "\n"
            << "Model        " << information.ServerName() << " (" << LeadingBlanksCut(information.GetLocalVersion())
            << ")\n";
}

void LoadModel(IDDDataModel& model, const IDDComponentsPtr& componentModel) {
  auto commands = std::make_shared<DDItemList>();
  auto relations = std::make_shared<DDItemList>();
  model.InitVariables(componentModel, commands, relations);
  model.InitCommands(componentModel, commands, relations);
  model.InitMenus(componentModel, commands, relations);
  model.InitEditDisplays(componentModel, commands, relations);
  model.InitMethods(componentModel, commands, relations);
  model.InitRelations(componentModel, commands, relations);
  model.InitArrays(componentModel, commands, relations);
  model.InitCollections(componentModel, commands, relations);
}

// The device model's items: the data set's items without the standard DTM data model's ("__KVX__").
void PrintCatalogue(IDDWorkerDB& database) {
  std::map<std::int32_t, int> counts;
  int total = 0;
  for (const auto& entry : database.NewEnum()) {
    const auto& definition = entry->ObjectDefinition();
    if (IsLibraryItemName(definition->Name())) continue;
    ++counts[definition->Kind()];
    ++total;
  }
  std::cout << "\nItems of the device model (" << total << ")\n";
  for (const auto& [kind, count] : counts) std::printf("  %-24s %5d\n", KindName(kind).c_str(), count);
}

void PrintCodeTable(IDDDataModel& model, const IDDComponentsPtr& componentModel, IDDWorkerDB& database,
                    const std::string& name) {
  auto variable = database.Object(Variant(name))->MakeVariable();
  model.ComputeVarAttrs(nullptr, componentModel, name, variable);
  const auto& type = variable->TypeInfo();
  const int entries = type->TypeCode() == 5 ? type->BitEnumUpperIndex() : type->EnumUpperIndex();
  std::printf("  %-28s %4d entries  %s\n", name.c_str(), entries, variable->Label().c_str());
}

DtmInstance::Settings DtmSettings(const HostOptions& options) { return HostDtmSettings(options); }

int RunOffline(const HostOptions& options) {
  // A new data set of the DTM: its offline model holds the device model's items.
  DtmInstance dtm(DtmSettings(options), std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{}));
  dtm.StartNew();
  const auto provider = dtm.As<IFdtModelProvider>();
  if (!provider) throw ComError(E_NOINTERFACE, "dtmframe", "The DTM offers no model provider.");
  PrintDevice(provider->InformationObject());

  auto model = CreateObjectAs<IDDDataModel>("TxDevDesc.DDDataModel");
  const IDDComponentsPtr componentModel = provider->OfflineComponentsObject();
  if (!componentModel) throw ComError(E_FAIL, "dtmframe", "The DTM has no data set.");
  auto database = componentModel->DDWorkerDB();
  LoadModel(*model, componentModel);
  PrintCatalogue(*database);

  std::cout << "\nHART standard code tables\n";
  for (const char* table :
       {"device_status", "units_code", "transfer_function_code", "material_code", "company_identification_code"}) {
    PrintCodeTable(*model, componentModel, *database, table);
  }
  dtm.Release();
  return 0;
}

// The channel of the options; the simulated transmitter, when it is one, is kept in *simulated.
std::shared_ptr<IHartTransport> MakeTransport(const HostOptions& options,
                                              std::shared_ptr<SimulatedQ480>* simulated = nullptr) {
  std::shared_ptr<IHartTransport> transport;
  if (options.mode == HostMode::HartIp) {
    HartIpTransportOptions ip;
    ip.host = options.hartIpHost;
    ip.port = options.hartIpPort;
    transport = std::make_shared<HartIpTransport>(ip);
  } else {
    SimStartConfig start;
    start.timing.enabled = options.hartTiming;
    start.seed = options.simSeed;
    auto device = std::make_shared<SimulatedQ480>(start);
    // The device's time starts with it: its drift begins at 0.
    const std::uint32_t started = EventLoop::Current().TickCount();
    device->State().SetClock([started] { return EventLoop::Current().TickCount() - started; });
    for (const auto& fault : options.simFaults) device->InjectFault(fault);
    if (simulated) *simulated = device;
    transport = std::make_shared<SimulatedTransport>(device);
  }
  if (options.verbose) std::cerr << "Channel      " << transport->Description() << "\n";
  return transport;
}

int RunOnline(const HostOptions& options, const std::function<std::shared_ptr<IHartTransport>()>& makeTransport) {
  // Ctrl-C: the read stops with the request on the wire cut, the connect's or a group's; the DTM
  // is released as ever. It is heard from before the channel is made.
  const InterruptRequest interrupt;
  const auto transport = makeTransport();
  auto gui = std::make_shared<ConsoleContainer>();
  OnlineDtm dtm(gui, DtmSettings(options));

  const auto channel = CreateHostChannel(transport);
  const InterruptCancelsChannel cancels(interrupt, channel, options.verbose ? &std::cerr : nullptr);
  // The values that fail on the way, with the command sent then.
  const auto watch = OnlineStateWatch::Attach(dtm.Instance(), channel);
  const auto result = dtm.Connect(channel);
  if (result.outcome != OnlineDtm::Outcome::Connected) {
    // A Ctrl-C during the connect is a cancel, whatever the connect found.
    if (interrupt.Requested()) {
      std::cerr << "dtmframe: read cancelled (Ctrl-C)\n";
      return kExitError;
    }
    std::cerr << "dtmframe: " << result.verdict.message << "\n";
    return result.verdict.exitCode;
  }
  // Nothing was read from a device that did not connect: its model is printed only now.
  PrintDevice(dtm.Information());

  std::vector<ReadingRow> identity, dynamics, status;
  std::vector<std::string> warnings;
  {
    DeviceReadings readings(dtm, LanguageCodeOf(options.languageId));
    const auto operation = dtm.ReadOperation();
    const auto group = [&](const char* title, std::vector<ReadingRow>& rows, auto read) {
      if (interrupt.Requested()) return;
      rows = (readings.*read)();
      std::cout << FormatRows(title, rows);
    };
    group("Device", identity, &DeviceReadings::IdentityRows);
    group("Dynamic variables", dynamics, &DeviceReadings::DynamicRows);
    group("Status", status, &DeviceReadings::DeviceStatusRows);
    warnings = UnshownReadFailures(dtm.Components(), *watch, readings.ShownNames());
  }
  watch->Detach();
  // The output printed, the run settles before the close: a Ctrl-C after it changes nothing.
  if (interrupt.Requested() || !SettleThePrintedOutput(std::cerr)) {
    dtm.Disconnect();
    std::cerr << "dtmframe: read cancelled (Ctrl-C)\n";
    return kExitError;
  }
  auto rows = identity;
  rows.insert(rows.end(), dynamics.begin(), dynamics.end());
  rows.insert(rows.end(), status.begin(), status.end());
  auto verdict = JudgeReadings(rows);
  if (verdict.exitCode == kExitNoDevice) verdict.message = WithLostConnection(verdict.message, *channel);
  if (!verdict.message.empty()) std::cerr << "dtmframe: " << verdict.message << "\n";
  for (const auto& warning : warnings) std::cerr << "dtmframe: " << warning << "\n";
  dtm.Disconnect();
  return verdict.exitCode;
}

int RunCommand(const HostOptions& options, const std::function<std::shared_ptr<IHartTransport>()>& makeTransport,
               const std::shared_ptr<SimulatedQ480>& simulated);

// The subcommand as the user gives it ("channels").
std::string SubcommandName(HostCommand command) {
  for (const auto& subcommand : HostSubcommands()) {
    if (subcommand.command == command) return subcommand.name;
  }
  return "the command";
}

// The line of a run that a Ctrl-C stopped before its work began.
std::string NotStartedLine(const HostOptions& options) {
  const std::string file = EscapedText(options.dataSetFile);
  switch (options.command) {
    case HostCommand::Read:
      return options.mode == HostMode::Offline ? "stopped (Ctrl-C)" : "read cancelled (Ctrl-C)";
    case HostCommand::Method:
      return (options.method.list ? std::string("method --list") : EchoedInput(options.method.name)) +
             ": the method was cancelled (Ctrl-C)";
    case HostCommand::Upload:
      return WithClause("upload cancelled", file + " was not written");
    case HostCommand::Download:
      return WithClause("download cancelled", file + " was left as it was");
    case HostCommand::Set:
      return WithClause("set cancelled (Ctrl-C)", file + " was left as it was");
    case HostCommand::Compare:
      return "compare cancelled (Ctrl-C)";
    case HostCommand::Status:
      return "status cancelled (Ctrl-C)";
    case HostCommand::Gui:
      return "gui cancelled (Ctrl-C)";
    default:
      return "stopped (Ctrl-C)";
  }
}

// The line of a run that its error ended.
void ReportRunError(const HostOptions& options, const ComError& error) {
  // A Ctrl-C gave up a wait for a lock (the hive's, the state file's, the data set's): nothing
  // was done yet.
  if (error.Number() == E_ABORT && InterruptRequest::Heard()) {
    std::cerr << "dtmframe: " << NotStartedLine(options) << "\n";
    return;
  }
  // An error without a text still names what failed: the subcommand.
  const std::string description =
      !error.Description().empty() ? error.Description() : SubcommandName(options.command) + " failed without a reason";
  std::cerr << "dtmframe: " << EscapedMessage(description);
  // A DTM that could not load a module registered in the hive (--no-register) only says that it
  // could not start: the module and the loader's reason follow.
  if (const auto module = FirstModuleLoadFailure();
      module && error.Description().find(module->Description()) == std::string::npos) {
    std::cerr << " " << EscapedMessage(module->Description());
  }
  // A hive error and the host's own say all there is to say; others name their number and source.
  if (error.Source() != kRegistryErrorSource && error.Source() != "dtmframe") {
    std::cerr << " (" << HResultText(error.Number());
    if (!error.Source().empty()) std::cerr << ", " << error.Source();
    std::cerr << ")";
  }
  std::cerr << "\n";
}

int Run(const HostOptions& options) {
  // A Ctrl-C before the work begins: nothing is done, nothing is sent.
  if (InterruptRequest::Heard()) {
    std::cerr << "dtmframe: " << NotStartedLine(options) << "\n";
    return kExitError;
  }
  const auto folder = ProgramFolder();
  // The hive qvregister uses too; only the one named by neither is made with its folder.
  const bool named = !options.hivePath.empty() || std::getenv("QUORVANE_REGISTRY");
  const std::string hivePath = options.hivePath.empty() ? RegistryHive::DefaultFilePath() : options.hivePath;
  const auto hive = named ? RegistryHive::FromNamedFile(hivePath) : RegistryHive::FromFile(hivePath);
  // A Ctrl-C gives up a wait for the hive's lock, as for the state file's and the data set's.
  hive->SetLockWake(InterruptRequest::HeardDescriptor());
  RegistryHive::SetDefault(hive);
  if (options.registerModules) {
    for (const char* module : {"DtmCoreLib.so", "TxDevDesc.so"}) RegisterModuleFile((folder / module).string());
    // The control library and the display controls its views host, for the command that opens the
    // DTM's window.
    if (options.command == HostCommand::Gui) {
      for (const char* module : {"DtmCoreCtrl.so", "StockControls.so", "ControlsCommon.so"}) {
        RegisterModuleFile((folder / module).string());
      }
    }
  }
  if (options.verbose) std::cerr << "Registry     " << EscapedText(hivePath) << "\n";
  // The simulated transmitter's state kept across runs: read when it starts, written back at the end.
  const auto simState = options.simStateFile.empty() ? nullptr : std::make_unique<SimStateFile>(options.simStateFile);
  std::shared_ptr<SimulatedQ480> simulated;
  bool stateLoaded = false;  // a file refused is left as it was
  const auto makeTransport = [&] {
    auto transport = MakeTransport(options, &simulated);
    if (simState && simulated) {
      simState->Load(simulated->State());
      // Refused where its end at once could not be written: before anything is sent, the file as it was.
      simState->KeepForAnEndAtOnce(simulated->State());
      stateLoaded = true;
      simulated->SetAfterEachTransaction(
          [state = simState.get(), device = simulated.get()] { state->KeepForAnEndAtOnce(device->State()); });
    }
    return transport;
  };
  int exitCode = kExitError;
  try {
    exitCode = RunCommand(options, makeTransport, simulated);
  } catch (const ComError&) {
    // The run ends on its error: the device's state is kept all the same.
    if (stateLoaded) TryStep([&] { simState->Save(simulated->State()); });
    throw;
  }
  // Ctrl-C in a subcommand that needs no device: the work goes to its end, the run exits 1. A
  // device's subcommand judged it itself. From here on Ctrl-C changes nothing.
  const bool needsNoDevice = IsOfflineCommand(options.command) || options.mode == HostMode::Offline;
  const bool settled = InterruptRequest::Settle();
  InterruptRequest::TestPoint("done");
  if (!settled && needsNoDevice && exitCode == kExitDone) {
    std::cerr << "dtmframe: stopped (Ctrl-C)\n";
    exitCode = kExitError;
  }
  if (simState && simulated) simState->Save(simulated->State());
  return exitCode;
}

int RunCommand(const HostOptions& options, const std::function<std::shared_ptr<IHartTransport>()>& makeTransport,
               const std::shared_ptr<SimulatedQ480>& simulated) {
  switch (options.command) {
    case HostCommand::Read:
      return options.mode == HostMode::Offline ? RunOffline(options) : RunOnline(options, makeTransport);
    case HostCommand::Method:
      return RunMethodCommand(options.method, makeTransport, DtmSettings(options),
                              options.verbose ? &std::cerr : nullptr);
    case HostCommand::Functions:
      return RunFunctionsCommand({options, std::cout, std::cerr});
    case HostCommand::Info:
      return RunInfoCommand({options, std::cout, std::cerr});
    case HostCommand::Compare:
    case HostCommand::Status:
    case HostCommand::Channels:
    case HostCommand::Doc:
      return RunDiagnosisCommand({options, makeTransport, std::cout, std::cerr});
    case HostCommand::Gui:
      return RunGuiCommand({options, makeTransport, std::cout, std::cerr});
    default: {
      const int exitCode = RunDataSetCommand({options, makeTransport, std::cout, std::cerr});
      // An upload at real HART timing tells what it cost on the wire.
      std::cout << UploadWireTimeReport(options, exitCode, simulated);
      return exitCode;
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Ctrl-C is heard from the start to the process's end, in every subcommand.
  InterruptRequest::HearForTheProcess();
  InterruptRequest::TestPoint("handler");
  // A write past the file-size limit fails with its reason instead of ending the process.
  std::signal(SIGXFSZ, SIG_IGN);
  // Messages on standard error do not flush the output early: a failed write of the output is
  // then found, with its reason, when it is flushed at the end.
  std::cerr.tie(nullptr);
  const auto parsed = ParseHostCommandLine(argc, argv, std::cout, std::cerr);
  if (const int* exitCode = std::get_if<int>(&parsed)) {
    return ExitCodeAfterOutput(*exitCode, FlushStandardOutput("dtmframe", std::cerr));
  }
  const auto& options = std::get<HostOptions>(parsed);
  InterruptRequest::TestPoint("parsed");
  if (const std::string missing = MissingDisplay(options); !missing.empty()) {
    std::cerr << "dtmframe: " << missing << "\nRun dtmframe --help for the options.\n";
    return kExitUsage;
  }
  const auto application = MakeHostApplication(options, argc, argv);
  InterruptRequest::TestPoint("application");
  int exitCode = kExitError;
  {
    // The loop goes before the application object does.
    const qv::ScopedCurrentEventLoop loop(std::make_shared<qv::QtEventLoop>());
    try {
      exitCode = Run(options);
    } catch (const ComError& error) {
      ReportRunError(options, error);
    }
  }
  return ExitCodeAfterOutput(exitCode, FlushStandardOutput("dtmframe", std::cerr));
}
