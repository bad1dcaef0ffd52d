// The two-wire lead offset and the thermocouple degradation diagnostic (mode, threshold, last
// measured resistance) of both sensors. Both sensors share the rows; each row reads its own
// sensor's type and connection. The offset may be written only for a resistance input wired with
// two wires; the diagnostic is valid only for a millivolt or thermocouple input while the device
// offers it (device option mask 2).

#include <cstdint>
#include <optional>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemReference.h"
#include "devicemodel/variables/sensors/SensorSetupRows.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// The variables each sensor's conditions read; sensor 2's mode entries carry no help.
struct Sensor1 {
  static constexpr const char* type = "sensor_1_type";
  static constexpr const char* connection = "sensor_1_connection";
  static constexpr bool modeEntryHelp = true;
};

struct Sensor2 {
  static constexpr const char* type = "sensor_2_type";
  static constexpr const char* connection = "sensor_2_connection";
  static constexpr bool modeEntryHelp = false;
};

// Resistance inputs (ohms and RTDs) lie in [0, 17], millivolt and thermocouple inputs in [128, 144].
constexpr double kFirstResistanceType = 0;
constexpr double kLastResistanceType = 17;
constexpr double kFirstThermocoupleType = 128;
constexpr double kLastThermocoupleType = 144;
constexpr double kTwoWires = 2;
constexpr std::int32_t kDegradationOption = 2;  // device_options mask of the diagnostic

constexpr const char* kOhms = SensorSetupText::kOhmsUnit;

// A variable's current value as a condition operand, read anew: empty counts as 0, and null is no
// number, which passes no test.
std::optional<double> Operand(const IDDKernelPtr& Kernel, const char* name) {
  const Variant value = ReadValue(Kernel, name);
  if (value.IsNull()) return std::nullopt;
  return value.ToDouble();
}

// low <= value <= high, the value read once for each bound.
bool Between(const IDDKernelPtr& Kernel, const char* name, double low, double high) {
  const auto lower = Operand(Kernel, name);
  const auto upper = Operand(Kernel, name);
  return lower && *lower >= low && upper && *upper <= high;
}

// Read only unless a resistance input is wired with two wires. The type is tested twice (not a
// resistance input; a resistance input not on two wires), and both tests read it anew.
template <class Sensor>
std::vector<std::int32_t> TwoWireOffsetHandling(const IDDKernelPtr& Kernel) {
  const bool resistance = Between(Kernel, Sensor::type, kFirstResistanceType, kLastResistanceType);
  const bool resistanceAgain = Between(Kernel, Sensor::type, kFirstResistanceType, kLastResistanceType);
  const auto connection = Operand(Kernel, Sensor::connection);
  const bool otherWiring = !(connection && *connection == kTwoWires);
  if (!resistance || (resistanceAgain && otherWiring)) return {DDHandling::Read};
  return {DDHandling::Read, DDHandling::Write};
}

template <class Sensor>
bool DegradationAvailable(const IDDKernelPtr& Kernel) {
  const bool thermocouple = Between(Kernel, Sensor::type, kFirstThermocoupleType, kLastThermocoupleType);
  const Variant options = ReadValue(Kernel, "device_options");
  return thermocouple && !options.IsNull() && (options.ToLong() & kDegradationOption) == kDegradationOption;
}

template <class Sensor>
VarSpec TwoWireOffset() {
  VarSpec spec = TwoWireOffsetRow();
  spec.handlingChoice = &TwoWireOffsetHandling<Sensor>;
  return spec;
}

template <class Sensor>
VarSpec DegradationMode() {
  const auto help = [](const char* text) { return Sensor::modeEntryHelp ? text : ""; };
  return VarSpec{
      .label = "|en|T/C Degra Mode",
      .help = "T/C Degradation Mode may be Disabled, or configured to generate an alarm or a warning when the "
              "resistance of a T/C exceeds the user selectable threshold.",
      .classFlags = {DDClassFlag::Device, DDClassFlag::Service},
      .handling = {DDHandling::Read, DDHandling::Write},
      .validity = &DegradationAvailable<Sensor>,
      .type = EnumType(1, 2,
                       {
                           {0, "Disable|fr|Invalidation|de|Sperren|kt|mukou", help("Disable T/C Degradation Mode")},
                           {1, "|en|Enable Warning", help("Enable T/C Degradation Warning")},
                           {2, "|en|Enable Alarm", help("Enable T/C Degradation Alarm")},
                       }),
  };
}

// The threshold and the measured resistance: whole ohms from 0 to 999999.
VarTypeSpec OhmsType() { return FloatType("3.0f", "7.0f", Variant(std::int16_t{0}), Variant(std::int32_t{999999})); }

template <class Sensor>
VarSpec DegradationThreshold() {
  return VarSpec{
      .label = "|en|T/C Degra Thresh",
      .help = "T/C Degradation Threshold - Amount of resistance in Ohms, to trigger the T/C degradation option. "
              "Refer to manual.",
      .classFlags = {DDClassFlag::Device, DDClassFlag::Service},
      .handling = {DDHandling::Read, DDHandling::Write},
      .validity = &DegradationAvailable<Sensor>,
      .type = OhmsType(),
      .constantUnit = kOhms,
  };
}

template <class Sensor>
VarSpec ThermocoupleResistance() {
  return VarSpec{
      .label = "|en|T/C Resistance",
      .help = "T/C Resistance  - Device's last measured junction resistance.",
      .classFlags = {DDClassFlag::Device, DDClassFlag::Service},
      .handling = {DDHandling::Read},
      .validity = &DegradationAvailable<Sensor>,
      .type = OhmsType(),
      .constantUnit = kOhms,
  };
}

}  // namespace
}  // namespace qv

// Defines the procedures sensor_1_<feature> and sensor_2_<feature> from the same row.
#define QV_SENSOR_TWINS(feature, row)                                  \
  QV_VAR_ATTRS(sensor_1_##feature) {                                   \
    static const qv::VarSpec spec = qv::row<qv::Sensor1>();            \
    return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);       \
  }                                                                    \
  QV_VAR_ATTRS(sensor_2_##feature) {                                   \
    static const qv::VarSpec spec = qv::row<qv::Sensor2>();            \
    return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);       \
  }

QV_SENSOR_TWINS(two_wire_offset, TwoWireOffset)
QV_SENSOR_TWINS(tc_degra_mode, DegradationMode)
QV_SENSOR_TWINS(tc_degra_thresh, DegradationThreshold)
QV_SENSOR_TWINS(tc_resistance, ThermocoupleResistance)

#undef QV_SENSOR_TWINS
