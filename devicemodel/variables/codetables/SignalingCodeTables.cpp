// Code tables of the universal and common-practice commands: physical signaling, field device
// flags, operating and loop current modes, extended device status bits, lock requests and write
// device variable modes. Local enumerations; the device variables copy their texts by value.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/codetables/CodeTableRows.h"
#include "devicemodel/variables/EnumBuilder.h"

namespace qv {
namespace {

using code_table_rows::kLocalCodeTable;

// Each row holds a code, a label and a help text. Translations sit inside one string, each
// introduced by a tag such as |fr| or |de|, and the untagged start is the English text. Code 5 has
// no row, so a position in the array is not a code: Spcl is at index 5 but has the code 6.
constexpr EnumRow kPhysicalSignalingCodes[] = {
    {0, "Bell 202 current|fr|Courant Bell 202|de|Bell 202 Strom|kt|.b.Bell 202 .e.dennryuu", ""},
    {1, "Bell 202 voltage|fr|Tension Bell 202|de|Bell 202 Spannung|kt|.b.Bell 202 .e.dennatu", ""},
    {2, "RS-485|fr|RS 485|kt|.b.RS-485.e.", ""},
    {3, "RS-232|fr|RS 232|de|RS-232|kt|.b.RS-232.e.",
     "Standards designation.|fr|Désignation standard.|de|Standard Schnittstelle.|kt|hyouzyunn meisyou"},
    {4, "Wireless", "WirelessHART Device"},
    {6, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru", ""},
};

// The values are single-bit masks that can occur together: a byte of 0x41 means both Multisnsr dev
// (0x01) and PSK capable device (0x40). 0x10 and 0x20 have no row. A new row needs a bit of its
// own, or it would be indistinguishable from an existing flag.
constexpr EnumRow kFlagAssignment[] = {
    {0x01, "Multisnsr dev|fr|App multicapteur|de|Mehrsensorengerät|kt|marutisennsa- debaisu",
     "Multi Sensor Field Device|fr|Instrument multicapteur|de|Mehrfachsensor Feldgerät|kt|marutisennsa- "
     "fwi-rudodebaisu"},
    {0x02,
     "Command #39, EEPROM cntrl, required|fr|Cde 39, EEPROM req|de|Befehl #39, EEPROM Steuerung benöt.|kt|"
     "komanndo #39, .b.EEPROM .e.konntoro-ru, rikuesuto",
     ""},
    {0x04, "Protocol bridge dev|fr|Conv protocole|de|Ger.z.Protokollums.|kt|purotokoru buriltuzi debaisu", ""},
    {0x08, "IEEE 802.15.4 2.4GHz DSSS with O-QPSK Modulation", ""},
    {0x40, "PSK capable device", ""},
    {0x80, "PSK w/ Loop current disabled", ""},
};

// One text for the five rows below. It is a constexpr pointer because the initializers of a
// constexpr table must be constant expressions.
constexpr const char* kReserved = "Reserved|fr|réservé|de|reserviert";

// Five codes share one label, so only the code tells the rows apart. Codes 1 to 249 have no row in
// this table.
constexpr EnumRow kOperatingModeCodes[] = {
    {0, kReserved, ""}, {250, kReserved, ""}, {251, kReserved, ""}, {252, kReserved, ""}, {253, kReserved, ""},
};

// The numbering starts at zero, so the fifth channel, Quinary, has the code 4.
constexpr EnumRow kAnalogOutputNumbers[] = {
    {0, "Primary", "Primary Analog Channel"},
    {1, "Secondary", "Secondary Analog Channel"},
    {2, "Tertiary", "Tertiary Analog Channel"},
    {3, "Quaternary", "Quaternary Analog Channel"},
    {4, "Quinary", "Quinary Analog Channel"},
};

constexpr EnumRow kLoopCurrentModeCodes[] = {
    {0, "Disabled", ""},
    {1, "Enabled", ""},
};

// Single bits again: 0x05 reports Maintenance required (0x01) together with Critical Power Failure
// (0x04).
constexpr EnumRow kExtendedDeviceStatusCodes[] = {
    {0x01, "Maintenance required", ""},
    {0x02, "Device variable alert", ""},
    {0x04, "Critical Power Failure", ""},
};

// Unlike the flag tables, these are exclusive choices: 3 is Lock all, not the sum of the temporary
// and the permanent lock.
constexpr EnumRow kLockDeviceCodes[] = {
    {0, "Unlock", ""},
    {1, "Temporary lock", ""},
    {2, "Permanent lock", ""},
    {3, "Lock all", ""},
};

constexpr EnumRow kWriteDeviceVariableCodes[] = {
    {0, "Normal", ""},
    {1, "Fixed value", ""},
};

}  // namespace

// The table is passed as a whole array without a count, so a row added above needs no change here.
QV_VAR_ATTRS(physical_signaling_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kPhysicalSignalingCodes);
}

// The masks go through the same call as plain codes, and nothing in it marks them as bits.
QV_VAR_ATTRS(flag_assignment) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kFlagAssignment);
}

QV_VAR_ATTRS(operating_mode_code) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kOperatingModeCodes);
}

QV_VAR_ATTRS(analog_output_numbers_code) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kAnalogOutputNumbers);
}

QV_VAR_ATTRS(loop_current_mode_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kLoopCurrentModeCodes);
}

QV_VAR_ATTRS(extended_device_status_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kExtendedDeviceStatusCodes);
}

QV_VAR_ATTRS(lock_device_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kLockDeviceCodes);
}

QV_VAR_ATTRS(write_device_variable_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kWriteDeviceVariableCodes);
}

}  // namespace qv
