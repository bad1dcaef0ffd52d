#include "frame/host/dataset/SensorTypeMix.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "interfaces/dd/IDDKernel.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

// The device variables of the PV choices that read both sensors.
constexpr long kDifferential = 0;
constexpr long kAverage = 4;
constexpr long kFirstGood = 5;

DDVariablePtr VariableOf(const IDDKernelPtr& kernel, const char* name) {
  return TryValue([&] { return kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable)); })
      .value_or(nullptr);
}

// The unit codes the variable's enumeration offers.
std::set<long> OfferedUnits(const IDDKernelPtr& kernel, const char* unitVariable) {
  std::set<long> units;
  const auto variable = VariableOf(kernel, unitVariable);
  const auto type = variable ? variable->TypeInfo() : nullptr;
  const auto items = type ? type->EnumValues() : nullptr;
  if (!items) return units;
  for (const auto& item : items->Items())
    if (item) units.insert(item->Value());
  return units;
}

// The units the sensor's type offers: those both of its unit variables offer. Each variable's list
// also names the unit it holds where the type offers it not (the type changed, the unit not yet);
// the two hold their units apart (the trim units are not in the data set), so the type's own stay.
std::set<long> UnitsOfTheType(const IDDKernelPtr& kernel, const char* unitVariable, const char* otherUnitVariable) {
  const auto units = OfferedUnits(kernel, unitVariable);
  const auto other = OfferedUnits(kernel, otherUnitVariable);
  if (other.empty()) return units;
  std::set<long> both;
  std::set_intersection(units.begin(), units.end(), other.begin(), other.end(), std::inserter(both, both.end()));
  return both;
}

bool ReadsBothSensors(const IDDKernelPtr& kernel) {
  const auto pv = VariableOf(kernel, "primary_variable_code");
  if (!pv || !pv->Value().IsNumberKind()) return false;
  const long code = CLng(pv->Value());
  return code == kDifferential || code == kAverage || code == kFirstGood;
}

std::string Shown(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts, const char* name) {
  const auto variable = VariableOf(kernel, name);
  if (!variable) return name;
  return TryValue([&] { return texts->LanguageText(texts->VariableDisplayString(variable), "en"); })
      .value_or(std::string(name));
}

}  // namespace

bool SensorTypesShareAUnit(const IDDKernelPtr& kernel) {
  const auto first = UnitsOfTheType(kernel, "sensor1_digital_units", "sensor_1_upper_lower_trim_units");
  const auto second = UnitsOfTheType(kernel, "sensor2_digital_units", "sensor_2_upper_lower_trim_units");
  // A data set without the units' choices tells nothing against the types.
  if (first.empty() || second.empty()) return true;
  for (const long unit : first)
    if (second.count(unit)) return true;
  return false;
}

std::optional<std::string> UnitlessSensorMix(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts) {
  if (!ReadsBothSensors(kernel) || SensorTypesShareAUnit(kernel)) return std::nullopt;
  return "the PV " + Shown(kernel, texts, "primary_variable_code") + " reads both sensors, but sensor 1 (" +
         Shown(kernel, texts, "sensor_1_type") + ") and sensor 2 (" + Shown(kernel, texts, "sensor_2_type") +
         ") share no unit";
}

std::optional<std::string> UnitlessSensorMixClause(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts) {
  const auto mix = UnitlessSensorMix(kernel, texts);
  if (!mix) return std::nullopt;
  return *mix + ", which the device refuses: " + kUnitlessSensorMixAdvice;
}

}  // namespace qv
