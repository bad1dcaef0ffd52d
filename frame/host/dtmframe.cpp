// dtmframe: the frame host. It registers the built modules in a registry hive, builds the DTM's
// online component model and connects it through the communication wrapper and the HART
// communication DTM to the simulated Q480 (or to a HART-IP device), checks the device's identity
// and prints its identity, configuration and live values read through the kernel. With
// --offline it prints the device model's catalogue instead.

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include <QCoreApplication>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/HartIpTransport.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/ConsoleContainer.h"
#include "frame/host/DataSetCommands.h"
#include "frame/host/DeviceSession.h"
#include "frame/host/HostCommandLine.h"
#include "frame/host/HostExitCode.h"
#include "frame/host/HostModelProvider.h"
#include "frame/host/MethodCommand.h"
#include "frame/host/ReadingRows.h"
#include "frame/host/SessionReadings.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/QtEventLoop.h"
#include "interfaces/IComponentModelFactory.h"
#include "interfaces/IDDComponents.h"
#include "interfaces/IDDDataModel.h"
#include "interfaces/IDDWorkerDB.h"
#include "interfaces/IKernelInformation.h"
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
      {0, "variables"}, {1, "commands"},           {2, "menus"},
      {3, "edit displays"}, {4, "methods"},         {5, "refresh relations"},
      {6, "unit relations"}, {7, "write-as-one relations"}, {8, "arrays"},
      {9, "collections"}};
  const auto found = names.find(kind);
  return found == names.end() ? "kind " + std::to_string(kind) : found->second;
}

void PrintDevice(IKernelInformation& information) {
  std::cout << "Device       " << information.DeviceName() << "\n"
            << "Manufacturer " << information.ManufacturerName() << "\n"
            << "Description  " << information.DeviceDescription() << "\n"
            << "Model        " << information.ServerPath() << "/" << information.ServerName() << " ("
            << information.GetLocalVersion() << ")\n";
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

void PrintCatalogue(IDDWorkerDB& database) {
  std::map<std::int32_t, int> counts;
  for (const auto& entry : database.NewEnum()) ++counts[entry->ObjectDefinition()->Kind()];
  std::cout << "\nItems of the device model (" << database.Count() << ")\n";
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

int RunOffline() {
  auto information = CreateObjectAs<IKernelInformation>("TxDevDesc.KernelInformation");
  PrintDevice(*information);

  auto model = CreateObjectAs<IDDDataModel>("TxDevDesc.DDDataModel");
  const IDDComponentsPtr componentModel =
      CreateObjectAs<IComponentModelFactory>("DtmCoreLib.CComponentModelFactory")->CreateOfflineModel();
  auto database = componentModel->DDWorkerDB();
  LoadModel(*model, componentModel);
  PrintCatalogue(*database);

  std::cout << "\nHART standard code tables\n";
  for (const char* table : {"device_status", "units_code", "transfer_function_code", "material_code",
                            "company_identification_code"}) {
    PrintCodeTable(*model, componentModel, *database, table);
  }
  return 0;
}

std::shared_ptr<IHartTransport> MakeTransport(const HostOptions& options) {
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
    transport = std::make_shared<SimulatedTransport>(device);
  }
  std::cout << "Channel      " << transport->Description() << "\n";
  return transport;
}

int RunOnline(const HostOptions& options) {
  const auto transport = MakeTransport(options);
  auto gui = std::make_shared<ConsoleContainer>();
  DeviceSession session(gui);
  PrintDevice(*session.Provider()->InformationObject());

  const auto result = session.Connect(HartCommunicationDtm::Create(transport));
  switch (result.outcome) {
    case DeviceSession::Outcome::Connected:
      break;
    case DeviceSession::Outcome::WrongDevice:
      std::cerr << "dtmframe: wrong device: " << result.message << "\n";
      return kExitWrongDevice;
    case DeviceSession::Outcome::NoDevice:
    case DeviceSession::Outcome::NotConnected:
      std::cerr << "dtmframe: no device: " << result.message << "\n";
      return kExitNoDevice;
  }

  std::vector<ReadingRow> identity, dynamics, status;
  {
    const auto operation = session.ReadOperation();
    identity = ReadingRowsOf(session.IdentityRows());
    std::cout << FormatRows("Device", identity);
    dynamics = ReadingRowsOf(session.DynamicRows());
    std::cout << FormatRows("Dynamic variables", dynamics);
    status = ReadingRowsOf(session.DeviceStatusRows());
    std::cout << FormatRows("Status", status);
  }
  session.Disconnect();

  auto rows = identity;
  rows.insert(rows.end(), dynamics.begin(), dynamics.end());
  rows.insert(rows.end(), status.begin(), status.end());
  const auto verdict = JudgeReadings(rows);
  if (!verdict.message.empty()) std::cerr << "dtmframe: " << verdict.message << "\n";
  return verdict.exitCode;
}

int Run(const HostOptions& options) {
  const auto folder = ProgramFolder();
  std::string hivePath = options.hivePath;
  if (hivePath.empty()) {
    const char* fromEnvironment = std::getenv("QUORVANE_REGISTRY");
    hivePath = fromEnvironment && *fromEnvironment ? fromEnvironment : (folder / "registry.reg").string();
  }
  RegistryHive::SetDefault(RegistryHive::FromFile(hivePath));
  if (options.registerModules) {
    for (const char* module : {"DtmCoreLib.so", "TxDevDesc.so"}) RegisterModuleFile((folder / module).string());
  }
  std::cout << "Registry     " << hivePath << "\n";
  switch (options.command) {
    case HostCommand::Read:
      return options.mode == HostMode::Offline ? RunOffline() : RunOnline(options);
    case HostCommand::Method:
      return RunMethodCommand(options.method, MakeTransport(options));
    default:
      return RunDataSetCommand({options, [&] { return MakeTransport(options); }, std::cout, std::cerr});
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Messages on standard error do not flush the output early: a failed write of the output is
  // then found, with its reason, when it is flushed at the end.
  std::cerr.tie(nullptr);
  const auto parsed = ParseHostCommandLine(argc, argv, std::cout, std::cerr);
  if (const int* exitCode = std::get_if<int>(&parsed)) {
    return ExitCodeAfterOutput(*exitCode, FlushStandardOutput("dtmframe", std::cerr));
  }
  const auto& options = std::get<HostOptions>(parsed);
  QCoreApplication application(argc, argv);
  int exitCode = kExitError;
  {
    // The loop goes before the application object does.
    const qv::ScopedCurrentEventLoop loop(std::make_shared<qv::QtEventLoop>());
    try {
      exitCode = Run(options);
    } catch (const ComError& error) {
      std::cerr << "dtmframe: " << error.Description();
      // A hive error and the host's own say all there is to say; others name their number and source.
      if (error.Source() != kRegistryErrorSource && error.Source() != "dtmframe") {
        std::cerr << " (" << HResultText(error.Number()) << ", " << error.Source() << ")";
      }
      std::cerr << "\n";
    }
  }
  return ExitCodeAfterOutput(exitCode, FlushStandardOutput("dtmframe", std::cerr));
}
