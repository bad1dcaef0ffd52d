// The information document (which DTM this is and which device types it serves), and the
// status entry and command lookup the device-status document takes from here.

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <optional>

#include "Lib/businessobject/DeviceClassFiles.h"
#include "Lib/businessobject/TemplateFill.h"
#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/documents/CXMLTester.h"
#include "Lib/documents/DtmClassInformation.h"
#include "Lib/documents/xmlTools.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include <functional>
#include "platform/com/ClassRegistry.h"
#include "platform/com/ModulePath.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/files/RegularFile.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/registry/RegUtil.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"

namespace qv {

namespace {

constexpr const char* kCompanyName = "Quorvane";
constexpr const char* kBusCategoriesStart = "<fdt:BusCategories>";
constexpr const char* kBusCategoriesEnd = "</fdt:BusCategories>";

// Search words of the device classifications, in search order, and the classification each gives.
constexpr std::pair<const char*, const char*> kClassifications[] = {
    {"flow", "flow"},
    {"level", "level"},
    {"pressure", "pressure"},
    {"temperature", "temperature"},
    {"valve", "valve"},
    {"positioner", "positioner"},
    {"actuator", "actuator"},
    {"nc/rc", "nc_rc"},
    {"encoder", "encoder"},
    {"speed drive", "speedDrive"},
    {"hmi", "hmi"},
    {"analog input", "analogInput"},
    {"analog output", "analogOutput"},
    {"digital input", "digitalInput"},
    {"digital output", "digitalOutput"},
    {"electrochemical analyser", "electrochemicalAnalyser"},
    {"dtm specific", "dtmSpecific"},
};

// An address inside this library, to find its file.
void LibraryAnchor() {}

std::string LibraryPath() { return ModulePath(reinterpret_cast<const void*>(&LibraryAnchor)); }

// The date a file was last written, "yyyy-mm-dd"; nothing when the file cannot be read.
std::optional<std::string> FileDate(const std::string& path) {
  std::error_code error;
  const auto written = std::filesystem::last_write_time(path, error);
  if (error) return std::nullopt;
  const auto system =
      std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written));
  return FormatIsoDate(OleDateFromTimePoint(system));
}

// A class the registry or this process knows by its ProgID; only such a class is created.
bool IsRegisteredClass(const std::string& progId) {
  if (ClassRegistry::Instance().FindByProgId(progId)) return true;
  return TryValue([&] {
           return !CStr(GetRegValue("\\HKEY_CLASSES_ROOT\\" + progId + "\\CLSID", "", Variant(std::string()))).empty();
         })
      .value_or(false);
}

std::string KernelInformationClassOf(const std::string& subKey) {
  const auto dot = subKey.find('.');
  return dot == std::string::npos ? subKey : subKey.substr(0, dot) + ".KernelInformation";
}

}  // namespace

std::string clsFDT12BusinessObject::DeviceClassification(const std::string& text) {
  std::string lower = text;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [word, classification] : kClassifications) {
    if (lower.find(word) != std::string::npos) return classification;
  }
  return "dtmSpecific";
}

std::string clsFDT12BusinessObject::GetInformation() {
  if (dtmState_ == 0 || dtmState_ == DtmState::Destroyed || dtmState_ == DtmState::Zombie) return {};
  if (informationTemplate_.empty()) {
    informationTemplate_ = TryValue([] { return xmlTools::ReadTemplateFile("DtmInformation.XML"); }).value_or("");
    deviceTypeTemplate_ = TryValue([] { return xmlTools::ReadTemplateFile("DtmDeviceType.XML"); }).value_or("");
  }
  const auto dtmKey = TryValue([] { return RegistryHive::Default()->OpenKey(std::string_view(kDtmRegistryKey)); });
  if (!dtmKey || !TryValue([&] { return dtmKey->Exists(); }).value_or(false)) return {};

  std::string deviceTypes;
  bool any = false;
  for (const auto& name : TryValue([&] { return dtmKey->SubKeyNames(); }).value_or(std::vector<std::string>())) {
    const std::string element = DeviceTypeElement(name);
    if (element.empty()) continue;
    deviceTypes += element;
    any = true;
  }
  if (!any) return {};

  const std::string library = LibraryPath();
  const std::filesystem::path libraryPath(library);
  const std::string date = FileDate(library).value_or(FormatIsoDate(Today()));
  const std::string document =
      TemplateFill::Fill(informationTemplate_, {{"$(ComponentName)", TemplateFill::Encoded(libraryPath.stem().string())},
                                                {"$(SoftwareVendor)", TemplateFill::Encoded(kCompanyName)},
                                                {"$(SoftwareVersion)", TemplateFill::Encoded(LocalVersion())},
                                                {"$(SoftwareDate)", TemplateFill::Encoded(date)},
                                                {"$(DtmDeviceTypes)", deviceTypes}});
  TraceFdtCall("IDtmInformation_GetInformation\r\nresult: " + document);
  if (xmlTester_) TryStep([&] { xmlTester_->Test(document, "IDtmInformation_GetInformation result"); });
  return document;
}

// One device-type element of a device-class sub-key; "" when its kernel information cannot be
// created. A class without "Description", a model library that does not exist and bus categories
// the template has no place for are errors.
std::string clsFDT12BusinessObject::DeviceTypeElement(const std::string& subKey) {
  const std::string progId = KernelInformationClassOf(subKey);
  if (!IsRegisteredClass(progId)) return {};
  const auto information = TryValue([&] { return CreateKernelInformation(subKey); }).value_or(nullptr);
  if (!information) return {};
  const RegistryKey key = RegistryHive::Default()->OpenKey(std::string(kDtmRegistryKey) + "\\" + subKey);
  const auto value = [&](const char* name, const std::function<std::string()>& fallback) {
    if (auto text = TryValue([&] { return key.HasValue(name) ? std::optional(CStr(key.Data(name))) : std::nullopt; })
                        .value_or(std::nullopt)) {
      return *text;
    }
    return TryValue(fallback).value_or(std::string());
  };

  const std::string version = TryValue([&] { return DtmClassInformation::VersionText(key, information); }).value_or("");
  const std::string manufacturerId = DtmClassInformation::VersionField(version, 1);
  const std::string deviceId = DtmClassInformation::VersionField(version, 2);
  const std::string libraryFile = information->ServerPath() + "/" + information->ServerName();
  const auto libraryDate = FileDate(libraryFile);
  if (!libraryDate) throw ComError(E_FAIL, kSource, "The device data model " + libraryFile + " cannot be read.");

  const std::string description = CStr(key.Data("Description"));
  const std::string deviceDescription = value("DeviceDescription", [&] { return information->DeviceDescription(); });
  const auto dash = version.find('-');
  std::string deviceInfo = TemplateFill::Encoded(value("Description", [&] { return information->DeviceName(); }) + ":" +
                                                 deviceDescription) +
                           "&#10;" +
                           TemplateFill::Encoded("DD-Vers.:" + (dash == std::string::npos ? version : version.substr(dash + 1)));
  const std::string identification =
      DtmClassInformation::Trimmed(DeviceClassFiles::ReadFile(information, "identdata.dat"));
  if (!identification.empty()) deviceInfo.append(1, ';').append(TemplateFill::EncodedKeepingLineEnds(identification));

  std::string iconPath = xmlTools::TemplateFolder() + "/DevIcon.ico";
  if (const auto dot = libraryFile.rfind('.'); dot != std::string::npos) {
    const std::string modelIcon = libraryFile.substr(0, dot) + "/Device.Ico";
    if (RegularFileReadRefusal(modelIcon).empty()) iconPath = modelIcon;
  }

  std::string element = TemplateFill::Fill(
      deviceTypeTemplate_,
      {{"$(ManufacturerId)", TemplateFill::Encoded(manufacturerId)},
       {"$(DeviceId)", TemplateFill::Encoded(deviceId)},
       {"$(DeviceInfo)", deviceInfo},
       {"$(Classification)", TemplateFill::Encoded(DeviceClassification(deviceDescription))},
       {"$(DtmName)", TemplateFill::Encoded(description)},
       {"$(VendorName)", TemplateFill::Encoded(value("Vendor", [&] { return information->ManufacturerName(); }))},
       {"$(DtmVersion)", TemplateFill::Encoded(value("Version", [&] { return information->GetLocalVersion(); }))},
       {"$(DtmDate)", TemplateFill::Encoded(value("Date", [&] { return *libraryDate; }))},
       {"$(SubDeviceType)", TemplateFill::Encoded(subKey)},
       {"$(DeviceIconElement)", "<fdt:DeviceIcon path=\"" + TemplateFill::Encoded(iconPath) + "\"/>"}});

  if (const std::string busCategories = DeviceClassFiles::BusCategoriesText(information); !busCategories.empty()) {
    const auto start = element.find(kBusCategoriesStart);
    const auto end = start == std::string::npos ? std::string::npos : element.find(kBusCategoriesEnd, start);
    if (end == std::string::npos) throw ComError(E_FAIL, kSource, "The device-type template has no bus categories.");
    element.replace(start, end + std::string_view(kBusCategoriesEnd).size() - start, busCategories);
  }
  supportedLanguagesCache_ = DeviceClassFiles::SupportedLanguagesElement(information);
  return TemplateFill::Fill(element, {{"$(SUPPORTED_LANGUAGES)", supportedLanguagesCache_}});
}

std::string clsFDT12BusinessObject::StatusEntry(std::int32_t index, const std::string& name, const std::string& descriptor) {
  const Variant language(languageCode_);
  return "<fdt:EnumeratorEntry index=\"" + std::to_string(index) + "\" name=\"" +
         TemplateFill::Encoded(LangText(name, language)) + "\" descriptor=\"" +
         TemplateFill::Encoded(LangText(descriptor, language)) + "\"/>";
}

DDDefinitionPtr clsFDT12BusinessObject::FindCommandByNumber(std::int16_t number) {
  const auto model = OfflineComponents();
  const auto database = model->DDWorkerDB();
  const auto kernel = model->DDKernel();
  for (std::int32_t at = database->FindNextObject(1, DDItemKind::Command); at != -1;
       at = database->FindNextObject(at + 1, DDItemKind::Command)) {
    const auto entry = database->Object(Variant(at));
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    const auto command = definition ? kernel->GetSafeCommand(definition) : nullptr;
    if (command && command->Number() == number) return definition;
  }
  return nullptr;
}

}  // namespace qv
