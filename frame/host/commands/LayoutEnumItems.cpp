/*
 * Builds one merged list of enumeration items by evaluating a variable several times against the
 * device model: once with the data set as it stands, then once after each setting is written.
 * Every pass appends to the same vector, so the order of passes decides the order of the items.
 * The passes share the model's worker database, which is why a setting's earlier value is read
 * before the write and written back after the evaluation.
 */
#include "frame/host/commands/LayoutEnumItems.h"

#include <algorithm>

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

constexpr const char* kDisplayTextClass = "DtmCoreLib.CDDDisplayText";
constexpr const char* kSource = "LayoutEnumItems";
// Sensor types: not used, a resistance thermometer, millivolts.
constexpr std::uint8_t kSensorNotUsed = 250;
constexpr std::uint8_t kSensorPt100 = 1;
constexpr std::uint8_t kSensorMillivolts = 128;

// The items of the variable as the kernel evaluates it now, added to items where new.
void Collect(IDDKernel& kernel, IDDDisplayText& texts, const std::string& variable,
             const std::vector<std::string>& languages, std::vector<LayoutEnumItem>& items) {
  // Looked up anew on every pass and not kept between them, since the item list may differ once a
  // setting has been written.
  const auto evaluated = kernel.GetVariable(DDDefinition::Create(variable, DDItemKind::Variable));
  if (!evaluated) throw ComError(E_INVALIDARG, kSource, "the device model has no variable " + variable);
  const DDTypeInfo& type = *evaluated->TypeInfo();
  auto add = [&](std::int32_t value, const std::string& description) {
    // Values are the key: an item met again in a later pass is dropped, so it keeps the place and
    // labels of its first pass.
    if (std::any_of(items.begin(), items.end(), [&](const LayoutEnumItem& item) { return item.value == value; }))
      return;
    LayoutEnumItem item{value, {}};
    for (const std::string& language : languages) item.labels[language] = texts.LanguageText(description, language);
    items.push_back(std::move(item));
  };
  // A bit enumeration contributes its masks as values; a variable of another type raises instead
  // of giving an empty list.
  if (type.TypeCode() == DDTypeCode::BitEnumerated) {
    for (const auto& bit : *type.BitEnumValues()) add(bit->Mask(), bit->Description());
  } else if (type.TypeCode() == DDTypeCode::Enumerated) {
    for (const auto& entry : *type.EnumValues()) add(entry->Value(), entry->Description());
  } else {
    throw ComError(E_INVALIDARG, kSource, variable + " is no enumeration in the device model");
  }
}

}  // namespace

const std::vector<LayoutEnumSetting>& Q480EnumSettings() {
  // Settings do not add up: sensor_1_type is written as 1, evaluated and put back before it is
  // written as 128, and sensor_2_type no longer holds the written 250 by then.
  static const std::vector<LayoutEnumSetting> settings = {{"sensor_2_type", Variant(kSensorNotUsed)},
                                                          {"sensor_1_type", Variant(kSensorPt100)},
                                                          {"sensor_1_type", Variant(kSensorMillivolts)}};
  return settings;
}

std::vector<LayoutEnumItem> DeviceEnumItems(const IDDComponentsPtr& model, const std::string& variable,
                                            const std::vector<std::string>& languages,
                                            const std::vector<LayoutEnumSetting>& settings) {
  const auto texts = CreateObjectAs<IDDDisplayText>(kDisplayTextClass);
  const auto kernel = model->DDKernel();
  const auto database = model->DDWorkerDB();
  std::vector<LayoutEnumItem> items;
  // This pass comes before any write, so the items of the data set as it is lead the list; with no
  // settings they are the whole result.
  Collect(*kernel, *texts, variable, languages, items);
  for (const auto& [name, value] : settings) {
    const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
    const auto stored = database->ReadObject(definition);
    const auto storedVariable = stored ? stored->MakeVariable() : nullptr;
    const Variant before = storedVariable ? storedVariable->Value() : Variant();
    database->WriteValue(definition, value);
    Collect(*kernel, *texts, variable, languages, items);
    database->WriteValue(definition, before);
  }
  return items;
}

}  // namespace qv
