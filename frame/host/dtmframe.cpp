// dtmframe: the frame host. This first version registers the built modules in a registry hive,
// creates the device's kernel information and data model by ProgID, loads every item of the
// device into a new parameter database and prints the device and its item catalogue.

#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "frame/host/OfflineComponentModel.h"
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

struct Options {
  std::string hivePath;
  bool registerModules = true;
};

std::filesystem::path ProgramFolder() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
}

void PrintUsage() {
  std::cout << "usage: dtmframe [--hive FILE] [--no-register]\n"
               "  --hive FILE     registry hive to use (default: $QUORVANE_REGISTRY, else registry.reg\n"
               "                  beside the program)\n"
               "  --no-register   use the modules already registered in the hive\n";
}

bool ParseOptions(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument == "--hive" && i + 1 < argc) {
      options.hivePath = argv[++i];
    } else if (argument == "--no-register") {
      options.registerModules = false;
    } else {
      PrintUsage();
      return argument == "--help" || argument == "-h" ? false : (std::exit(2), false);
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

  auto information = CreateObjectAs<IKernelInformation>("TxDevDesc.KernelInformation");
  PrintDevice(*information);

  auto database = CreateObjectAs<IDDWorkerDB>("DtmCoreLib.CDDWorkerDB");
  auto model = CreateObjectAs<IDDDataModel>("TxDevDesc.DDDataModel");
  IDDComponentsPtr componentModel = std::make_shared<OfflineComponentModel>(database);
  LoadModel(*model, componentModel);
  PrintCatalogue(*database);

  std::cout << "\nHART standard code tables\n";
  for (const char* table : {"device_status", "units_code", "transfer_function_code", "material_code",
                            "company_identification_code"}) {
    PrintCodeTable(*model, componentModel, *database, table);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseOptions(argc, argv, options)) return 0;
  try {
    return Run(options);
  } catch (const ComError& error) {
    std::cerr << "dtmframe: " << error.Description() << " (" << HResultText(error.Number()) << ", "
              << error.Source() << ")\n";
    return 1;
  }
}
