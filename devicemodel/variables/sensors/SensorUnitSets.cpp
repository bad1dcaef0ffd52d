/*
 * Turns a sensor type into the index of one of five unit lists, which decides the units a variable
 * offers. SensorUnitsType gives ConditionalEnumType the lists together with a selector function;
 * the selector reads the type item of its sensor through the kernel and returns a UnitSet. That
 * number is the position of a list, so the enumerators and the braced lists must keep the same
 * order.
 */
#include "devicemodel/variables/sensors/SensorUnitSets.h"

#include <cstddef>
#include <cstdint>
#include <optional>

#include "devicemodel/framework/ItemReference.h"
#include "platform/automation/Variant.h"

namespace qv {
namespace {

constexpr std::int16_t kResistanceInput = 0;  // ohms
constexpr std::int16_t kMillivoltInput = 128;
constexpr std::int16_t kSensorNotUsed = 250;
// An exclusive bound: type 16 still gets the RTD units, type 17 the thermocouple units.
constexpr std::int16_t kFirstNonRtdType = 17;  // types below are resistance thermometers

// The unit sets, in the order of the branches chosen by UnitSetOf.
enum UnitSet : std::size_t { Ohms, Millivolts, AllUnits, RtdUnits, ThermocoupleUnits };

bool TypeEquals(const IDDKernelPtr& Kernel, const char* sensorType, std::int16_t code) {
  return ValueEquals(ReadValue(Kernel, sensorType), Variant(code));
}

bool TypeBelow(const IDDKernelPtr& Kernel, const char* sensorType, std::int16_t code) {
  // Values that cannot be ordered give an empty result, which counts as not below.
  const std::optional<int> order = ValueCompare(ReadValue(Kernel, sensorType), Variant(code));
  return order && *order < 0;
}

// The first test that holds picks the set; the type is read anew for every test.
std::size_t UnitSetOf(const IDDKernelPtr& Kernel, const char* sensorType) {
  // This test must precede the range test, because 0 is also below 17 and would otherwise get the
  // RTD units. Type 12 fails the three equality tests and then passes the range test; type 20
  // falls through to the thermocouples.
  if (TypeEquals(Kernel, sensorType, kResistanceInput)) return Ohms;
  if (TypeEquals(Kernel, sensorType, kMillivoltInput)) return Millivolts;
  if (TypeEquals(Kernel, sensorType, kSensorNotUsed)) return AllUnits;
  if (TypeBelow(Kernel, sensorType, kFirstNonRtdType)) return RtdUnits;
  return ThermocoupleUnits;
}

std::size_t Sensor1UnitSet(const IDDKernelPtr& Kernel) { return UnitSetOf(Kernel, "sensor_1_type"); }
std::size_t Sensor2UnitSet(const IDDKernelPtr& Kernel) { return UnitSetOf(Kernel, "sensor_2_type"); }
std::size_t BothSensorsUnitSet(const IDDKernelPtr& Kernel) { return UnitSetOf(Kernel, "sensor_bothsame_type"); }

EnumChoice UnitSetChoice(SensorInput sensor) {
  switch (sensor) {
    case SensorInput::Sensor1:
      return &Sensor1UnitSet;
    case SensorInput::Sensor2:
      return &Sensor2UnitSet;
    case SensorInput::BothSensors:
      return &BothSensorsUnitSet;
  }
  // Reached only by a value outside the enumerators, which is treated as sensor 1.
  return &Sensor1UnitSet;
}

}  // namespace

VarTypeSpec SensorUnitsType(SensorInput sensor) {
  VarTypeSpec type = ConditionalEnumType(1, 251, UnitSetChoice(sensor),
                                         {
                                             {{37}},
                                             {{36}},
                                             {{32}, {33}, {34}, {35}, {36}, {37}, {250}, {251}},
                                             {{32}, {33}, {34}, {35}, {37}},
                                             {{32}, {33}, {34}, {35}, {36}},
                                         },
                                         "units_code");
  // Example: unit 36 is held when the type changes from millivolts to ohms. The list is now {37},
  // yet the held 36 still gets an entry.
  type.keepsHeldValue = true;
  return type;
}

}  // namespace qv
