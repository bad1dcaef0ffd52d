// dtmframe: the frame host. It registers the built modules in a registry hive, builds the DTM's
// online component model and connects it through the communication wrapper and the HART
// communication DTM to the simulated Q480 (or to a HART-IP device), checks the device's identity
// and prints its identity, configuration and live values read through the kernel. With
// --offline it prints the device model's catalogue instead.

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include <QCoreApplication>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/HartIpTransport.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/ConsoleGui.h"
#include "frame/host/DeviceSession.h"
#include "frame/host/HostModelProvider.h"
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
#include "platform/registry/RegistryHive.h"

namespace {

using namespace qv;

enum class Mode { Simulate, HartIp, Offline };

struct Options {
  std::string hivePath;
  bool registerModules = true;
  Mode mode = Mode::Simulate;
  std::string hartIpHost;
  std::uint16_t hartIpPort = 0;
  bool hartTiming = false;
};

// Exit codes besides 0 (done) and 1 (error): 2 bad usage, 3 no device, 4 wrong device.
constexpr int kExitUsage = 2;
constexpr int kExitNoDevice = 3;
constexpr int kExitWrongDevice = 4;

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
}

void PrintUsage() {
  std::cout << "usage: dtmframe [--simulate [--hart-timing] | --hart-ip HOST:PORT | --offline] [--hive FILE]\n"
               "                [--no-register]\n"
               "  --simulate         connect to the simulated Q480 transmitter (the default)\n"
               "  --hart-timing      the simulated transmitter answers with real HART timing\n"
               "  --hart-ip HOST:PORT  connect to a HART-IP device or gateway\n"
               "  --offline          print the device model's catalogue without connecting\n"
               "  --hive FILE        registry hive to use (default: $QUORVANE_REGISTRY, else registry.reg\n"
               "                     beside the program)\n"
               "  --no-register      use the modules already registered in the hive\n"
               "exit codes: 0 done, 1 error, 2 bad usage, 3 device not found or not answering,\n"
               "            4 wrong device\n";
}

bool ParseHostPort(const std::string& text, Options& options) {
  const auto colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  const std::string port = text.substr(colon + 1);
  if (port.find_first_not_of("0123456789") != std::string::npos || port.size() > 5) return false;
  const long number = std::stol(port);
  if (number < 1 || number > 65535) return false;
  options.hartIpHost = text.substr(0, colon);
  options.hartIpPort = static_cast<std::uint16_t>(number);
  return true;
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--simulate") {
      options.mode = Mode::Simulate;
    } else if (argument == "--offline") {
      options.mode = Mode::Offline;
    } else if (argument == "--hart-timing") {
      options.hartTiming = true;
    } else if (argument == "--hart-ip" && i + 1 < argc) {
      options.mode = Mode::HartIp;
      if (!ParseHostPort(argv[++i], options)) {
        std::cerr << "dtmframe: --hart-ip needs HOST:PORT with a port from 1 to 65535, not \"" << argv[i] << "\"\n";
        std::exit(kExitUsage);
      }
    } else if (argument == "--hive" && i + 1 < argc) {
      options.hivePath = argv[++i];
    } else if (argument == "--no-register") {
      options.registerModules = false;
    } else {
      PrintUsage();
      return argument == "--help" || argument == "-h" ? false : (std::exit(kExitUsage), false);
    }
  }
  return true;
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

void PrintRows(const std::string& title, const std::vector<DeviceSession::Row>& rows) {
  std::cout << "\n" << title << "\n";
  for (const auto& row : rows) {
    std::string value = row.ok ? row.value : "(not read: " + row.value + ")";
    if (row.ok && !row.units.empty()) value += " " + row.units;
    std::printf("  %-24s %s\n", row.name.c_str(), value.c_str());
  }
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

int RunOnline(const Options& options) {
  std::shared_ptr<IHartTransport> transport;
  if (options.mode == Mode::HartIp) {
    HartIpTransportOptions ip;
    ip.host = options.hartIpHost;
    ip.port = options.hartIpPort;
    transport = std::make_shared<HartIpTransport>(ip);
  } else {
    SimStartConfig start;
    start.timing.enabled = options.hartTiming;
    transport = std::make_shared<SimulatedTransport>(std::make_shared<SimulatedQ480>(start));
  }
  std::cout << "Channel      " << transport->Description() << "\n";

  auto gui = std::make_shared<ConsoleGui>();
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

  const auto identity = session.IdentityRows();
  PrintRows("Device", identity);
  const auto dynamics = session.DynamicRows();
  PrintRows("Dynamic variables", dynamics);
  session.Disconnect();

  for (const auto* rows : {&identity, &dynamics}) {
    for (const auto& row : *rows) {
      if (row.noAnswer) {
        std::cerr << "dtmframe: the device stopped answering (" << row.name << ")\n";
        return kExitNoDevice;
      }
    }
  }
  return 0;
}

int Run(const Options& options) {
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
  return options.mode == Mode::Offline ? RunOffline() : RunOnline(options);
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 0;
  QCoreApplication application(argc, argv);
  // The loop goes before the application object does.
  const qv::ScopedCurrentEventLoop loop(std::make_shared<qv::QtEventLoop>());
  try {
    return Run(options);
  } catch (const ComError& error) {
    std::cerr << "dtmframe: " << error.Description() << " (" << HResultText(error.Number()) << ", "
              << error.Source() << ")\n";
    return 1;
  }
}
