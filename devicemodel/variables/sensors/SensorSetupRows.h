#pragma once
// What the set-up variables of a single sensor and the variables that configure both sensors at
// once (or stand for one sensor's connection locally) share: the sensor types and connections
// offered, their help texts, and the damping, two-wire offset and curve coefficient rows.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "devicemodel/variables/VariableBuilder.h"

namespace qv {

namespace SensorSetupText {

inline constexpr const char* kSensorTypeHelp = "|en|Sensor Type- Kind of sensor connected at this time.";
inline constexpr const char* kConnectionHelp =
    "Sensor Connection- Technique used to connect the sensor to the Field Device.(Number of wires or Connections).";
inline constexpr const char* kSensor1ConnectionLabel = "Sensor 1 Connection";
inline constexpr const char* kSensor2ConnectionLabel = "Sensor 2 Connection";
inline constexpr const char* kOhmsUnit = "|en|Ohms";

}  // namespace SensorSetupText

// The sensor type (and connection) code of a sensor that is not used.
inline constexpr std::int32_t kSensorNotUsed = 250;

// The sensor types, in the order they are added (143 comes before 142), without "not used":
// resistance inputs 0 to 16, millivolts and thermocouples 128 to 143.
const std::vector<EnumEntrySpec>& SensorTypeEntries();

inline constexpr EnumEntrySpec kTwoWireEntry{2, "2 Wire|fr|2 fils|de|Zwei-Leiter|kt|2sennsiki"};
inline constexpr EnumEntrySpec kThreeWireEntry{3, "3 Wire|fr|3 fils|de|Drei-Leiter|kt|3sennsiki"};
inline constexpr EnumEntrySpec kFourWireEntry{4, "4 Wire|fr|4 fils|de|Vier-Leiter|kt|4sennsiki"};

// Sensor 1 may be wired with four wires only while sensor 2 is not used. The branches of its
// connection choices, picked by Sensor1ConnectionBranch, which reads sensor_2_type anew (an empty
// value counts as 0 and a null value equals nothing, so both leave four wires out).
enum Sensor1Connections : std::size_t { WithFourWires, WithoutFourWires };
std::size_t Sensor1ConnectionBranch(const IDDKernelPtr& Kernel);

// A sensor's damping: seconds, "3.1f" / "4.1f", no limits; label "|en|Damping", the sensor damping
// help, classes Contained and Service, read and write.
VarSpec SensorDampingRow();

// A sensor's two-wire lead offset: ohms, "4.3f" / "6.3f", no limits; label "|en|2-Wire Offset",
// its help and classes Input and Service. The handling is left to the variable.
VarSpec TwoWireOffsetRow();

// A local variable (class Local alone), read and write, with the given texts (nullptr: not set)
// and the method run after an edit (nullptr: none).
VarSpec LocalSetupRow(const char* label, const char* help, VarTypeSpec type, const char* postEditMethod = nullptr);

// The Callendar-Van Dusen coefficients: R0 in ohms with fixed decimals, the others in exponent form.
VarTypeSpec R0CoefficientType();
VarTypeSpec CurveCoefficientType();

}  // namespace qv
