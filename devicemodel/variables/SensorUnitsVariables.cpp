// Engineering units of the two sensors' device variables, whose choices follow the sensor type
// (texts copied from the common unit table), and the local temperature-units flag.

#include <cstddef>

#include "devicemodel/ItemProcedures.h"
#include "devicemodel/variables/DeviceVariableMembers.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr double kResistanceInput = 0;   // ohms
constexpr double kMillivoltInput = 128;
constexpr double kSensorNotUsed = 250;
constexpr double kFirstNonRtdType = 17;  // types below are resistance thermometers

// The unit sets, in the order of the branches chosen by UnitSetOf.
enum UnitSet : std::size_t { Ohms, Millivolts, AllUnits, RtdUnits, ThermocoupleUnits };

// Picks the unit set from the sensor type; the type is read anew for every test.
std::size_t UnitSetOf(const IDDKernelPtr& Kernel, const char* sensorType) {
  if (VarNumber(Kernel, sensorType) == kResistanceInput) return Ohms;
  if (VarNumber(Kernel, sensorType) == kMillivoltInput) return Millivolts;
  if (VarNumber(Kernel, sensorType) == kSensorNotUsed) return AllUnits;
  if (VarNumber(Kernel, sensorType) < kFirstNonRtdType) return RtdUnits;
  return ThermocoupleUnits;
}

std::size_t Sensor1UnitSet(const IDDKernelPtr& Kernel) { return UnitSetOf(Kernel, "sensor_1_type"); }
std::size_t Sensor2UnitSet(const IDDKernelPtr& Kernel) { return UnitSetOf(Kernel, "sensor_2_type"); }

// The digital units of one sensor; the entries' texts come from units_code.
VarSpec DigitalUnits(EnumChoice unitSet) {
  return VarSpec{
      .label = "Engineering Units",
      .help = DeviceVariableText::kUnitsHelp,
      .classFlags = {2, 11},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = ConditionalEnumType(1, 251, unitSet,
                                  {
                                      {{37}},
                                      {{36}},
                                      {{32}, {33}, {34}, {35}, {36}, {37}, {250}, {251}},
                                      {{32}, {33}, {34}, {35}, {37}},
                                      {{32}, {33}, {34}, {35}, {36}},
                                  },
                                  "units_code"),
      .postEditMethod = "METHOD_change_sensor_units",
  };
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(sensor1_digital_units) {
  static const qv::VarSpec spec = qv::DigitalUnits(&qv::Sensor1UnitSet);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor2_digital_units) {
  static const qv::VarSpec spec = qv::DigitalUnits(&qv::Sensor2UnitSet);
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(temperatureUnitsFixed) {
  static const qv::VarSpec spec = [] {
    qv::VarTypeSpec type;
    type.typeCode = qv::DDTypeCode::Unsigned;
    type.size = 1;
    return qv::VarSpec{
        .label = "",
        .help = "",
        .classFlags = {qv::DDClassFlag::Local},
        .handling = {qv::DDHandling::Read, qv::DDHandling::Write},
        .type = std::move(type),
    };
  }();
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
