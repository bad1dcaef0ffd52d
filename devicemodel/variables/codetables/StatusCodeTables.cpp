// Code tables of the standardized status bytes, the special device variable codes, the real-time
// clock (time set and flags), the SI unit control and the device profiles. Local enumerations;
// the status and clock-flag tables hold single-bit values that bit-enumerations copy by mask.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/codetables/CodeTableRows.h"
#include "devicemodel/variables/EnumBuilder.h"

namespace qv {
namespace {

using code_table_rows::kLocalCodeTable;

// One bit per row, from 0x01 to 0x40; 0x80 has no row. Several conditions can be reported in one
// byte: 0x21 is Simulation active (0x01) plus Environmental conditions out of range (0x20).
constexpr EnumRow kStandardizedStatus0Codes[] = {
    {0x01, "Simulation active",
     "The device is in simulation mode and the level output is not representative of the process."},
    {0x02, "Non-Volatile memory failure",
     "The Non-Volatile memory check is invalid or maybe corrupt, or the battery of a battery-backed memory has "
     "failed."},
    {0x04, "Volatile memory error", "The RAM memory check is invalid or maybe corrupt"},
    {0x08, "Watchdog reset executed", "A watchdog reset has been performed"},
    {0x10, "Voltage conditions out of range", "A voltage condition is outside its allowable range"},
    {0x20, "Environmental conditions out of range",
     "An internal or environmental condition is beyond acceptable limits."},
    {0x40, "Electronic failure", "A hardware problem not related to the sensor has been detected."},
};

// Only the lowest bit has a row, and its text is the reserved label, so this table gives no
// meaning to the other seven bits.
constexpr EnumRow kStandardizedStatus1Codes[] = {
    {0x01, "Reserved|fr|réservé|de|reserviert", ""},
};

constexpr EnumRow kStandardizedStatus2Codes[] = {
    {0x01, "Subdevice list changed", ""},
    {0x02, "Duplicate master detected", ""},
};

// 0x02 has no row, so the bit cannot be worked out from the position: the second row is 0x04, not
// 0x02, and the third is 0x08.
constexpr EnumRow kStandardizedStatus3Codes[] = {
    {0x01, "Capacity Denied",
     "The device was unable to acquire the communication bandwidth required to support the Burst Messaging "
     "specified"},
    {0x04, "Bandwidth allocation pending", ""},
    {0x08, "Block transfer pending", ""},
};

// These are plain codes near the top of the one-byte range, not masks. The four dynamic variables
// follow one another from 246, in the order primary, secondary, tertiary, quaternary, so the
// tertiary variable is 246 + 2 = 248.
constexpr EnumRow kDeviceVariableCodeCodes[] = {
    {243, "Battery life", ""},
    {244, "Percent range", ""},
    {245, "Loop current", ""},
    {246, "Primary variable", ""},
    {247, "Secondary variable", ""},
    {248, "Tertiary variable", ""},
    {249, "Quaternary variable", ""},
};

constexpr EnumRow kTimeSetCodes[] = {
    {0, "Read receive time", ""},
    {1, "Write date and time", ""},
};

// The two flags are independent. 0x03 describes a battery-backed clock that has never been set,
// while 0x01 alone describes one that has been set and keeps its time through a power failure.
constexpr EnumRow kRealTimeClockFlagCodes[] = {
    {0x01, "Non-Volatile Clock",
     "When set the device contains a battery-backed clock. In this case, the clock does not need to be reset if "
     "there is a power failure."},
    {0x02, "Clock Uninitialized",
     "The real-time clock has never been set with the date and time. For example, the clock is volatile and "
     "power was removed from and restored to the device."},
};

// A plain choice between two codes, unlike the flag table above.
constexpr EnumRow kSiControlCodes[] = {
    {0, "None", "No restrictions"},
    {1, "SI Only", "Restricted to SI Unit codes only"},
};

// Codes 129 to 131 are the profiles 1 to 3 with 128 added, for example 2 + 128 = 130 for the
// discrete device. The pattern ends there: 4 is I/O System but 132 is the Gateway, so a wireless
// profile must be looked up and not calculated. There are gaps as well: 133 to 139 and 143 have no
// row.
constexpr EnumRow kDeviceProfileCodes[] = {
    {1, "Process automation device", ""},
    {2, "Discrete device", ""},
    {3, "Hybrid:Process automation+discrete", ""},
    {4, "I/O System", ""},
    {129, "WirelessHART Process automation device", ""},
    {130, "WirelessHART Discrete device", ""},
    {131, "WirelessHART Process automation+discrete", ""},
    {132, "WirelessHART Gateway", ""},
    {140, "WirelessHART Access point", ""},
    {141, "WirelessHART Process adapter", ""},
    {142, "WirelessHART Discrete adapter", ""},
    {144, "WirelessHART enabled handheld/portable maintenance tool", ""},
};

}  // namespace

// Each status byte has its own table and procedure because the same mask means something different
// in each: 0x01 is Simulation active here, Subdevice list changed in byte 2 and Capacity Denied in
// byte 3. A variable that copies texts by mask must therefore name the table of its own byte.
QV_VAR_ATTRS(standardized_status_0_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kStandardizedStatus0Codes);
}

QV_VAR_ATTRS(standardized_status_1_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kStandardizedStatus1Codes);
}

QV_VAR_ATTRS(standardized_status_2_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kStandardizedStatus2Codes);
}

QV_VAR_ATTRS(standardized_status_3_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kStandardizedStatus3Codes);
}

QV_VAR_ATTRS(device_variable_code_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kDeviceVariableCodeCodes);
}

QV_VAR_ATTRS(time_set_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kTimeSetCodes);
}

// Built by the same call as the plain code tables; whoever copies from it has to treat the values
// as masks.
QV_VAR_ATTRS(real_time_clock_flag_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kRealTimeClockFlagCodes);
}

QV_VAR_ATTRS(si_control_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kSiControlCodes);
}

QV_VAR_ATTRS(device_profile_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kDeviceProfileCodes);
}

}  // namespace qv
