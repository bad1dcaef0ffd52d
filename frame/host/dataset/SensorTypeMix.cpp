#include "frame/host/dataset/SensorTypeMix.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <set>
#include <vector>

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
// Those that read one sensor.
constexpr long kSensor1 = 2;
constexpr long kSensor2 = 3;
constexpr long kNotUsed = 250;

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

// The PV's code; nothing without one.
std::optional<long> PvCode(const IDDKernelPtr& kernel) {
  const auto pv = VariableOf(kernel, "primary_variable_code");
  if (!pv || !pv->Value().IsNumberKind()) return std::nullopt;
  return CLng(pv->Value());
}

bool ReadsBothSensors(const IDDKernelPtr& kernel) {
  const auto code = PvCode(kernel);
  return code && (*code == kDifferential || *code == kAverage || *code == kFirstGood);
}

// The sensor (1, 2) a PV of one sensor reads; 0 for another PV.
int SensorThePvReads(const IDDKernelPtr& kernel) {
  const auto code = PvCode(kernel);
  if (code == kSensor1) return 1;
  if (code == kSensor2) return 2;
  return 0;
}

std::string Shown(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts, const char* name) {
  const auto variable = VariableOf(kernel, name);
  if (!variable) return name;
  return TryValue([&] { return texts->LanguageText(texts->VariableDisplayString(variable), "en"); })
      .value_or(std::string(name));
}

// The sensors (1, 2) the data set holds Not Used.
std::vector<int> SensorsNotUsed(const IDDKernelPtr& kernel) {
  std::vector<int> sensors;
  for (const int sensor : {1, 2}) {
    const auto type = VariableOf(kernel, sensor == 1 ? "sensor_1_type" : "sensor_2_type");
    if (type && type->Value().IsNumberKind() && CLng(type->Value()) == kNotUsed) sensors.push_back(sensor);
  }
  return sensors;
}

// "the PV <pv> reads both sensors, but sensor 2 is Not Used, which the device refuses: <advice>"; for
// a PV of one sensor, "reads sensor 1".
std::string NotUsedSensorClause(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts,
                                const std::vector<int>& notUsed, const std::string& reads) {
  const std::string pv = "the PV " + Shown(kernel, texts, "primary_variable_code") + " reads " + reads + ", but ";
  if (notUsed.size() > 1) {
    return pv + "sensor 1 and sensor 2 are Not Used, which the device refuses: choose a type for each sensor";
  }
  const std::string sensor = "sensor " + std::to_string(notUsed.front());
  const std::string other = "sensor " + std::to_string(3 - notUsed.front());
  return pv + sensor + " is Not Used, which the device refuses: choose a PV of " + other + ", or a type for " + sensor;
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

std::optional<std::string> RefusedSensorMixClause(const IDDKernelPtr& kernel, const IDDDisplayTextPtr& texts) {
  const auto notUsed = SensorsNotUsed(kernel);
  if (const int sensor = SensorThePvReads(kernel);
      sensor != 0 && std::find(notUsed.begin(), notUsed.end(), sensor) != notUsed.end()) {
    return NotUsedSensorClause(kernel, texts, notUsed, "sensor " + std::to_string(sensor));
  }
  if (!ReadsBothSensors(kernel)) return std::nullopt;
  if (!notUsed.empty()) return NotUsedSensorClause(kernel, texts, notUsed, "both sensors");
  const auto mix = UnitlessSensorMix(kernel, texts);
  if (!mix) return std::nullopt;
  return *mix + ", which the device refuses: " + kUnitlessSensorMixAdvice;
}

}  // namespace qv
