// CDDWorkerDB: default values from the INI file that lies beside the device library: the section
// "Default" for every data set and a section per bus category.

#include <string>

#include "Lib/common/CIniCollection.h"
#include "Lib/database/CDDWorkerDB.h"
#include "Lib/database/DatabaseNames.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

// The INI file of the device library: its path with the extension "ini".
std::string DeviceIniFile(CIniCollection& ini, IKernelInformation& information) {
  return ini.ApplicationToInifileName(information.ServerPath() + "/" + information.ServerName());
}

// The kernel information's ProgID beside a data-model class: "Lib.DDDataModel" and "Lib" give
// "Lib.KernelInformation".
std::string KernelInformationProgId(const std::string& kernelClassName) {
  const auto dot = kernelClassName.find('.');
  return (dot == std::string::npos ? kernelClassName : kernelClassName.substr(0, dot)) + ".KernelInformation";
}

bool IsBurstModeVariable(const std::string& name) {
  for (const auto burst : names::kBurstModeVariables) {
    if (SameName(name, burst)) return true;
  }
  return false;
}

}  // namespace

bool CDDWorkerDB::InitDefaultData(const std::string& KernelClassName) {
  CIniCollection ini;
  TryStep([&] {
    const auto information = CreateObjectAs<IKernelInformation>(KernelInformationProgId(KernelClassName));
    const std::string file = DeviceIniFile(ini, *information);
    std::shared_ptr<Collection> defaults;
    ini.ReadIniFile(file, std::string(names::kIniDefaultSection), defaults);
    defaultValues_ = defaults;

    TryStep([&] {
      const std::string name(LibraryItem::DynAvailTime);
      if (!defaultValues_ || !defaultValues_->Exists(name)) return;
      const std::int32_t seconds = CLng(defaultValues_->Item(Variant(name)));
      WriteValue(DDDefinition::Create(name, DDItemKind::Variable), Variant(seconds));
    });

    for (const auto& entry : entries_) {
      const auto variable = entry.object->MakeVariable();
      if (!variable) continue;
      if (IsBurstModeVariable(entry.name)) variable->SetDefaultValue(Variant(names::kBurstModeDefault));
      TryStep([&] {
        if (!defaultValues_ || !defaultValues_->Exists(entry.name)) return;
        variable->SetDefaultValue(defaultValues_->Item(Variant(entry.name)));
        variable->SetAvailable(true);
      });
    }
  });
  if (!defaultValues_) defaultValues_ = std::make_shared<Collection>();
  MarkChanged();
  return defaultValues_->Count() > 0;
}

bool CDDWorkerDB::ApplyIniDefaults(const IKernelInformationPtr& KernelInformation, const std::string& Section) {
  if (!KernelInformation) RaiseVbError(VbErrorCode::ObjectNotSet, "CDDWorkerDB.ApplyIniDefaults");
  CIniCollection ini;
  const std::string file = DeviceIniFile(ini, *KernelInformation);
  std::shared_ptr<Collection> section;
  ini.ReadIniFile(file, Section, section);
  sectionDefaults_ = section;

  for (const auto& entry : entries_) {
    const auto variable = entry.object->MakeVariable();
    if (!variable) continue;
    if (IsBurstModeVariable(entry.name)) variable->SetDefaultValue(Variant(names::kBurstModeDefault));
    TryStep([&] {
      if (!sectionDefaults_ || !sectionDefaults_->Exists(entry.name)) return;
      const Variant& value = sectionDefaults_->Item(Variant(entry.name));
      if (value.IsEmpty()) return;
      variable->SetDefaultValue(value);
      variable->SetAvailable(true);
    });
  }
  if (!sectionDefaults_) sectionDefaults_ = std::make_shared<Collection>();
  MarkChanged();
  return sectionDefaults_->Count() > 0;
}

}  // namespace qv
