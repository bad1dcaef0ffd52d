// The process data quality of each sensor's device variable (texts copied from the process data
// status table) and the fixed, local one-entry status texts of the sensors.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// A local, read-only enumeration holding the single entry 0 with the given text; it shares the
// data quality's help.
VarSpec FixedStatus(const char* label, const char* text) {
  VarSpec spec = DataQualityMember(label);
  spec.classFlags = {DDClassFlag::Local};
  spec.type = EnumType(1, 0, {{0, text, ""}});
  return spec;
}

constexpr const char* kSensor1Status = "Sensor 1 Status";
constexpr const char* kSensor2Status = "Sensor 2 Status";
constexpr const char* kTcResistanceStatus = "TC Resistance Status";
constexpr const char* kNotUsed = "|en|Not Used";

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(sensor1_data_quality) {
  static const qv::VarSpec spec = qv::DataQualityMember(qv::kSensor1Status);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor2_data_quality) {
  static const qv::VarSpec spec = qv::DataQualityMember(qv::kSensor2Status);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor1_not_used) {
  static const qv::VarSpec spec = qv::FixedStatus(qv::kSensor1Status, qv::kNotUsed);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor2_not_used) {
  static const qv::VarSpec spec = qv::FixedStatus(qv::kSensor2Status, qv::kNotUsed);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_not_used) {
  static const qv::VarSpec spec = qv::FixedStatus(qv::kTcResistanceStatus, qv::kNotUsed);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_degraded) {
  static const qv::VarSpec spec = qv::FixedStatus(qv::kTcResistanceStatus, "Degraded");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_good) {
  static const qv::VarSpec spec = qv::FixedStatus(qv::kTcResistanceStatus, "Good");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
