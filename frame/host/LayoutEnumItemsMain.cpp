// layout_enum_items: the items of the device model's enumerations as the Q480 layout lists them.
//
// Usage: layout_enum_items VARIABLE...
//
// One line per item of each variable, tab-separated: variable, value, then its text in English,
// German and French. tools/gen_layout_enum_items.py writes them into the layout and its texts.
// Exit 0 done, 1 a variable the device model does not have as an enumeration, 2 no variable given.

#include <QCoreApplication>

#include <filesystem>
#include <iostream>

#include "frame/host/session/DtmInstance.h"
#include "frame/host/commands/LayoutEnumItems.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/ModulePath.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/QtEventLoop.h"
#include "platform/registry/RegistryHive.h"

namespace {

void Anchor() {}

int Run(int argc, char** argv) {
  using namespace qv;
  RegistryHive::SetDefault(RegistryHive::InMemory());
  const std::filesystem::path folder = ModuleFolder(reinterpret_cast<const void*>(&Anchor));
  for (const char* module : {"DtmCoreLib.so", "TxDevDesc.so"}) RegisterModuleFile((folder / module).string());
  RegistryHive::Default()->SetString(std::string(kDtmRegistryKey) + "\\TxDevDesc.DDDataModel", "Description",
                                     "Q480 V06.02");
  DtmInstance dtm(DtmInstance::Settings{}, std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{}));
  dtm.StartNew();
  const auto provider = dtm.As<IFdtModelProvider>();
  const std::vector<std::string> languages = {"en", "de", "fr"};
  for (int index = 1; index < argc; ++index) {
    for (const LayoutEnumItem& item :
         DeviceEnumItems(provider->OfflineComponentsObject(), argv[index], languages, Q480EnumSettings())) {
      std::cout << argv[index] << '\t' << item.value;
      for (const std::string& language : languages) std::cout << '\t' << item.labels.at(language);
      std::cout << '\n';
    }
  }
  dtm.Release();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: layout_enum_items VARIABLE...\n";
    return 2;
  }
  QCoreApplication application(argc, argv);
  const qv::ScopedCurrentEventLoop loop(std::make_shared<qv::QtEventLoop>());
  try {
    return Run(argc, argv);
  } catch (const qv::ComError& error) {
    std::cerr << "layout_enum_items: " << error.Description() << "\n";
    return 1;
  }
}
