// The update period, trim support and trim guidelines (trim point bounds and minimum trim
// differential) of each sensor's device variable. Both sensors share one row per member, and the
// five guideline values share one row.

#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/sensors/SensorMemberProcedures.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// Which trim points the device variable supports; value 0 (no trim) has no entry.
VarSpec TrimSupport() {
  return VarSpec{
      .classFlags = {DDClassFlag::Device},
      .handling = {DDHandling::Read},
      .type = EnumType(1, 3, {{1}, {2}, {3}}, "trim_point_codes"),
  };
}

// A trim guideline value, in the trim point units; no label or help of its own.
VarSpec TrimGuideline() {
  return VarSpec{
      .classFlags = {DDClassFlag::Device},
      .handling = {DDHandling::Read},
      .type = FloatType(".3f"),
  };
}

}  // namespace
}  // namespace qv

QV_SENSOR_MEMBER(UpdatePeriod_int, qv::UpdatePeriodMember)
QV_SENSOR_MEMBER(trim_support, qv::TrimSupport)
QV_SENSOR_MEMBER(minimumLTP, qv::TrimGuideline)
QV_SENSOR_MEMBER(maximumLTP, qv::TrimGuideline)
QV_SENSOR_MEMBER(minimumUTP, qv::TrimGuideline)
QV_SENSOR_MEMBER(maximumUTP, qv::TrimGuideline)
QV_SENSOR_MEMBER(minimum_trim_diff, qv::TrimGuideline)
