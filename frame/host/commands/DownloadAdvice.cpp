#include "frame/host/commands/DownloadAdvice.h"

#include "frame/host/dataset/SensorTypeMix.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/automation/Conversions.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

namespace {

constexpr std::int32_t kSensorSetupWrite = 141;
constexpr long kNotUsed = 250;

}  // namespace

std::string DownloadAdvice(const IDDComponentsPtr& dataSet, const FailedValue& failed) {
  if (failed.cause != RequestCause::Refused || failed.command != kSensorSetupWrite) return {};
  if (failed.name != "sensor_1_type" && failed.name != "sensor_2_type") return {};
  if (failed.errorText.find("'Not Used'") == std::string::npos) return {};
  const auto kernel = dataSet ? TryValue([&] { return dataSet->DDKernel(); }).value_or(nullptr) : nullptr;
  const auto variable =
      kernel ? TryValue([&] { return kernel->GetVariable(DDDefinition::Create(failed.name, DDItemKind::Variable)); })
                   .value_or(nullptr)
             : nullptr;
  if (!variable || variable->Value().IsEmpty() || CLng(variable->Value()) == kNotUsed) return {};
  // Types that share no unit take no PV of both sensors in any order.
  if (!SensorTypesShareAUnit(kernel)) {
    return std::string("the PV reads both sensors, and the two sensor types share no unit: ") +
           kUnitlessSensorMixAdvice;
  }
  return "the PV reads both sensors, and with this type the two would share no unit: download the sensor types "
         "with the PV on one sensor first, then the PV";
}

}  // namespace qv
