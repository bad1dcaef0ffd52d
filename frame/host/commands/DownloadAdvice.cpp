#include "frame/host/commands/DownloadAdvice.h"

#include "frame/host/dataset/SensorTypeMix.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/com/CreateObject.h"
#include "platform/automation/Conversions.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

namespace {

constexpr long kNotUsed = 250;

// A PV refused over the sensor types (both sensors' over types that share no unit, a PV over a
// sensor Not Used that it reads): set's clause.
std::string SensorMixAdvice(const IDDComponentsPtr& dataSet) {
  const auto texts =
      TryValue([] { return CreateObjectAs<IDDDisplayText>("DtmCoreLib.CDDDisplayText"); }).value_or(nullptr);
  const auto kernel = KernelOf(dataSet);
  if (!kernel || !texts) return {};
  return TryValue([&] { return RefusedSensorMixClause(kernel, texts); }).value_or(std::nullopt).value_or("");
}

}  // namespace

std::string DownloadAdvice(const IDDComponentsPtr& dataSet, const FailedValue& failed) {
  if (failed.cause != RequestCause::Refused) return {};
  const auto kernel = KernelOf(dataSet);
  // Refused by the command that writes it: the assignment's for the PV, the sensor set-up's for a type.
  const bool byItsWrite = failed.command >= 0 && failed.command == WriteCommandOf(kernel, failed.name);
  if (byItsWrite && failed.name == "primary_variable_code") return SensorMixAdvice(dataSet);
  if (!byItsWrite) return {};
  if (failed.name != "sensor_1_type" && failed.name != "sensor_2_type") return {};
  if (failed.errorText.find("'Not Used'") == std::string::npos) return {};
  const auto variable =
      kernel ? TryValue([&] { return kernel->GetVariable(DDDefinition::Create(failed.name, DDItemKind::Variable)); })
                   .value_or(nullptr)
             : nullptr;
  if (!variable || variable->Value().IsEmpty()) return {};
  // A sensor set Not Used under a PV that reads it: set's clause.
  if (CLng(variable->Value()) == kNotUsed) return SensorMixAdvice(dataSet);
  // Types that share no unit take no PV of both sensors in any order.
  if (!SensorTypesShareAUnit(kernel)) {
    return std::string("the PV reads both sensors, and the two sensor types share no unit: ") +
           kUnitlessSensorMixAdvice;
  }
  // The types share a unit, but the device writes one at a time: this one beside the other
  // sensor's type the device still holds.
  return "the PV reads both sensors, and the device takes no type that shares no unit with the other sensor's type "
         "it holds: download the sensor types with the PV on one sensor first, then the PV";
}

}  // namespace qv
