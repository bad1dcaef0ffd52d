#pragma once
// The refusals a configuring method starts with: a write-protected device (command 15) and a
// HART-locked one (command 76). Each shows its message and ends the method as refused; true when
// the body must end.

#include <cstdint>

namespace qv {

class MethodRun;

// The warning before a method changes the device's output.
inline constexpr const char* kOutputChangeWarning =
    "|en|Warning - Pressing Next will change device output.Put loop in manual.|en zz|Warning - Pressing OK will "
    "change device output.Put loop in manual.";

bool RefuseWriteProtected(MethodRun& run);
bool RefuseLocked(MethodRun& run);
// Both, write protection first.
bool RefuseProtectedOrLocked(MethodRun& run);

// Whether the sensor (0 or 1) is in use (its type not Not Used), read through
// sensor_variables[sensor].SENSOR_TYPE after command 140 for it; the reference's errors are
// reported at the line of the methods source. An unresolved reference is no sensor in use: the
// user is told and the method ends as failed (true).
bool ReadSensorInUse(MethodRun& run, std::int16_t sensor, int line, std::int32_t& used);

}  // namespace qv
