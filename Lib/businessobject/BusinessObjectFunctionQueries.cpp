// What the documentation and the device status ask of the function table and the information
// document: the printable flags of the functions the registry registers for the device class and
// of the SDK user-interface functions of SDKConf.xml, a status-information entry, and the command
// of a HART command number.

#include <algorithm>

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/documents/clsXml.h"
#include "Lib/documents/xmlTools.h"
#include "interfaces/IDDKernel.h"
#include "interfaces/IDDWorkerDB.h"
#include "interfaces/DtmRegistryKeys.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {

namespace {
constexpr std::int32_t kFirstSdkFunction = 20000;
constexpr std::int32_t kLastSdkFunction = 23000;

bool ValueIsSet(const RegistryKey& key, const char* name) {
  return TryValue([&] { return CLng(key.Data(name)) != 0; }).value_or(false);
}
}  // namespace

bool clsFDT12BusinessObject::RegisteredFunctionPrintable(std::int32_t functionId, bool online, bool& printable) {
  const auto found = TryValue([&]() -> std::optional<RegistryKey> {
                       const RegistryKey functions = RegistryHive::Default()->OpenKey(
                           std::string(kDtmRegistryKey) + "\\" + ddClass_ + ".DDDataModel\\Functions");
                       for (const auto& name : functions.SubKeyNames()) {
                         RegistryKey function = functions.OpenSubKey(name);
                         if (TryValue([&] { return CLng(function.Data("FUNCTIONID")); }).value_or(-1) == functionId) {
                           return function;
                         }
                       }
                       return std::nullopt;
                     }).value_or(std::nullopt);
  if (!found) return false;
  const auto& settings = StdCodeParams();
  bool enabled = ValueIsSet(*found, "ONLINEUSE") ? online
                                                 : !(online && settings && settings->PrmOfflineUIsWhenOfflineOnly());
  const bool multiple = !settings || settings->PrmEnableMultipleGUIInstance();
  const bool open = std::find(openFunctions_.begin(), openFunctions_.end(), functionId) != openFunctions_.end();
  if (activeModalFunctionId_ != 0 || (!multiple && open)) enabled = false;
  if (IsObserver()) enabled = false;
  printable = enabled && ValueIsSet(*found, "PRINTABLE");
  return true;
}

bool clsFDT12BusinessObject::SdkFunctionPrintable(std::int32_t functionId, bool& printable) {
  const std::string text = DeviceClassFile("SDKConf.xml");
  if (text.empty()) return false;
  return TryValue([&] {
           clsXml reader;
           reader.SetSchemaPath(schemaPath_);
           reader.SetXmlStream(text);
           const auto elements = reader.DomObj()->selectNodes("*/GUI");
           for (long i = 0; elements && i < elements->length(); ++i) {
             const auto gui = std::dynamic_pointer_cast<XmlElement>(elements->item(i));
             const auto id = gui ? gui->getAttribute("functionID") : std::nullopt;
             const auto number = id ? TryValue([&] { return CLng(Variant(*id)); }) : std::nullopt;
             if (!number || *number < kFirstSdkFunction || *number > kLastSdkFunction || *number != functionId) continue;
             const auto flags = gui->getElementsByTagName("IsPrintable");
             if (!flags || flags->length() == 0) continue;
             const auto flag = std::dynamic_pointer_cast<XmlElement>(flags->item(0));
             const std::string value = flag ? flag->getAttribute("value").value_or(std::string()) : std::string();
             printable = TryValue([&] { return CLng(Variant(value)) != 0; }).value_or(false);
             return true;
           }
           return false;
         })
      .value_or(false);
}

std::string clsFDT12BusinessObject::StatusEntry(std::int32_t index, const std::string& name,
                                                const std::string& descriptor) {
  const Variant language(languageCode_);
  return "<fdt:EnumeratorEntry index=\"" + std::to_string(index) + "\" name=\"" +
         xmlTools::EncodeXmlValue(Variant(LangText(name, language))) + "\" descriptor=\"" +
         xmlTools::EncodeXmlValue(Variant(LangText(descriptor, language))) + "\"/>";
}

DDDefinitionPtr clsFDT12BusinessObject::FindCommandByNumber(std::int16_t number) {
  const auto model = OfflineComponents();
  if (!model) return nullptr;
  const auto database = model->DDWorkerDB();
  const auto kernel = model->DDKernel();
  for (std::int32_t index = database->FindNextObject(1, DDItemKind::Command); index != -1;
       index = database->FindNextObject(index + 1, DDItemKind::Command)) {
    const auto entry = database->Object(Variant(index));
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    if (!definition) continue;
    const auto command = kernel->GetSafeCommand(definition);
    if (command && command->Number() == number) return definition;
  }
  return nullptr;
}

}  // namespace qv
