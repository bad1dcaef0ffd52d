// How each of the two sensors is fitted: its type, its connection and its calibration mode. Both
// sensors share the rows; they differ in their labels and in the connections offered: sensor 1
// may have four wires only while sensor 2 is not used, sensor 2 never has four.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "devicemodel/ItemProcedures.h"
#include "devicemodel/ItemReference.h"
#include "devicemodel/variables/SensorTrimTexts.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

// Serves as a sensor type, as a connection and as the largest value of both enumerations, and is
// also what sensor_2_type is compared with. A change here moves all of these together.
constexpr std::int32_t kNotUsed = 250;

constexpr const char* kSensorTypeHelp = "|en|Sensor Type- Kind of sensor connected at this time.";
constexpr const char* kConnectionHelp =
    "Sensor Connection- Technique used to connect the sensor to the Field Device.(Number of wires or Connections).";
constexpr const char* kCalibrationModeHelp =
    "Calibration or Trim Type- Factory default, or User defined calibration constants to be used in sensor "
    "computation.";

// The sensor types, in the order they are added (143 comes before 142).
const std::vector<EnumEntrySpec>& SensorTypes() {
  // Built on the first call and then kept; EnumType takes its vector by value, so each sensor's
  // spec holds its own copy. The codes have gaps: 17 to 127, 138, 139 and 144 to 249 have no row
  // although they lie below the largest value, 250. Each row has its own description, so no code
  // table is read for them.
  static const std::vector<EnumEntrySpec> types = {
      {14, "|en|PT50, a=391"},
      {1, "PT100, a=385|fr|Pt100, a=385|de|Pt100, a=385|kt|.b.PT100, a=385.e."},
      {15, "|en|PT100, a=391"},
      {2, "|en|PT100, a=3916"},
      {3, "PT200, a=385|fr|Pt200, a=385|de|Pt200, a=385|kt|.b.PT200, a=385.e."},
      {16, "|en|PT200, a=3916"},
      {4, "PT500, a=385|fr|Pt500, a=385|de|Pt500, a=385|kt|.b.PT500, a=385.e."},
      {5, "Ni120|de|Ni120|kt|.b.Ni120.e."},
      {6, "|en|Cu 10"},
      {10, "|en|Cu 50, a=426"},
      {11, "|en|Cu 50, a=428"},
      {12, "|en|Cu 100, a=426"},
      {13, "|en|Cu 100, a=428"},
      {7, "|en|PT1000, a=385"},
      {8, "|en|Cal VanDusen"},
      {0, "Ohms|fr|Ohms|de|Ohm|kt|o-mu"},
      {9, "|en|Special RTD/Ohms"},
      {128, "Millivolts|fr|Millivolts|de|Millivolt|kt|miriboruto"},
      {129, "|en|T/C type B"},
      {130, "|en|T/C type E"},
      {131, "|en|T/C type J"},
      {132, "|en|T/C type K"},
      {133, "|en|T/C type N"},
      {134, "|en|T/C type R"},
      {135, "|en|T/C type S"},
      {136, "|en|T/C type T"},
      {137, "|en|T/C type DIN L"},
      {140, "|en|T/C type DIN U"},
      {141, "|en|T/C type W5Re26"},
      {143, "|en|T/C type GOST L"},
      {142, "|en|Special TC/mV"},
      {kNotUsed, "|en|Not Used"},
  };
  return types;
}

// The connection rows are shared by the lists of both sensors, so a changed text or code reaches
// each list that names the row.
constexpr EnumEntrySpec kTwoWire{2, "2 Wire|fr|2 fils|de|Zwei-Leiter|kt|2sennsiki"};
constexpr EnumEntrySpec kThreeWire{3, "3 Wire|fr|3 fils|de|Drei-Leiter|kt|3sennsiki"};
constexpr EnumEntrySpec kFourWire{4, "4 Wire|fr|4 fils|de|Vier-Leiter|kt|4sennsiki"};
constexpr EnumEntrySpec kConnectionNotUsed{kNotUsed, "|en|Not Used"};

// Filled during static initialisation, so CalibrationMode must not run before that. The specs that
// copy it are built on the first call of their functions, not at namespace scope.
const std::vector<EnumEntrySpec> kCalibrationModes = {
    {0, "|en|Factory Trim", "Use Factory default calibration constants only."},
    {1, "|en|User Trim", SensorTrimText::kUserTrimHelp},
};

// The branches of sensor 1's connections: with four wires while sensor 2 is not used, else without.
enum Sensor1Connections : std::size_t { WithFourWires, WithoutFourWires };

// sensor_2_type is read anew at every evaluation; an empty value counts as 0 and a null value
// equals nothing, so both leave four wires out.
std::size_t Sensor1ConnectionBranch(const IDDKernelPtr& Kernel) {
  // The result is used as an index into the branch lists of sensor_1_connection. A sensor_2_type
  // of 250 gives 0, the list with four wires; 130 gives 1, the list without.
  return ValueEquals(ReadValue(Kernel, "sensor_2_type"), Variant(static_cast<std::int16_t>(kNotUsed)))
             ? WithFourWires
             : WithoutFourWires;
}

// Only the label varies, so a change to the flags, the rows or the post-edit method affects both
// sensors.
VarSpec SensorType(const char* label) {
  return VarSpec{
      .label = label,
      .help = kSensorTypeHelp,
      .classFlags = {8, 11},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = EnumType(1, kNotUsed, SensorTypes()),
      .postEditMethod = "METHOD_change_min_max_type",
  };
}

// The type is passed in because it is the part that differs in kind: sensor 1 brings a conditional
// enumeration, sensor 2 a fixed one.
VarSpec SensorConnection(const char* label, VarTypeSpec connections) {
  return VarSpec{
      .label = label,
      .help = kConnectionHelp,
      .classFlags = {0, 11},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = std::move(connections),
      .postEditMethod = "METHOD_change_min_max_connection",
  };
}

// The largest value, 1, matches the highest code in kCalibrationModes; a further mode with a
// higher code needs it raised too.
VarSpec CalibrationMode(const char* label) {
  return VarSpec{
      .label = label,
      .help = kCalibrationModeHelp,
      .classFlags = {2, 11},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = EnumType(1, 1, kCalibrationModes),
  };
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(sensor_1_type) {
  // Built once and reused by later calls. It holds no state of a particular variable;
  // BuildVariable applies it to whichever Obj is passed.
  static const qv::VarSpec spec = qv::SensorType("Sensor 1 Type");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_2_type) {
  static const qv::VarSpec spec = qv::SensorType("Sensor 2 Type");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_1_connection) {
  // The static spec keeps the pointer to the branch function, not its result, so the list is still
  // chosen at each build from the current sensor_2_type. The order of the two lists must match
  // Sensor1Connections: four wires first, at index 0.
  static const qv::VarSpec spec = qv::SensorConnection(
      "Sensor 1 Connection",
      qv::ConditionalEnumType(1, qv::kNotUsed, &qv::Sensor1ConnectionBranch,
                              {
                                  {qv::kTwoWire, qv::kThreeWire, qv::kFourWire, qv::kConnectionNotUsed},
                                  {qv::kTwoWire, qv::kThreeWire, qv::kConnectionNotUsed},
                              }));
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_2_connection) {
  // With no branch function, the single list is used at each build, whatever type sensor 1 has.
  static const qv::VarSpec spec = qv::SensorConnection(
      "Sensor 2 Connection", qv::EnumType(1, qv::kNotUsed, {qv::kTwoWire, qv::kThreeWire, qv::kConnectionNotUsed}));
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_1_calibration_mode) {
  // Nothing in this spec depends on the kernel, so each build gives the same two modes.
  static const qv::VarSpec spec = qv::CalibrationMode("|en|Snsr 1 Cal Mode");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(sensor_2_calibration_mode) {
  static const qv::VarSpec spec = qv::CalibrationMode("|en|Snsr 2 Cal Mode");
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
