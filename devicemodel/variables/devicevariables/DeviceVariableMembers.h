#pragma once
// What the device-variable blocks (the two sensors, the terminal temperature, the differential,
// average, first-good and not-used device variables) share: their help texts and the rows of the
// status and information members, whose enumeration texts are copied from the HART code tables.

#include "devicemodel/variables/VariableBuilder.h"

namespace qv::DeviceVariableText {

// Help of the units, with French, German and Japanese parts.
extern const char* const kUnitsHelp;
// Help of the digital value, with French, German and Japanese parts.
extern const char* const kValueHelp;
// Helps of the sensor limits and the minimum span, each with French, German and Japanese parts.
extern const char* const kUpperSensorLimitHelp;
extern const char* const kLowerSensorLimitHelp;
extern const char* const kMinimumSpanHelp;
// Help of the sensor damping, with French, German and Japanese parts.
extern const char* const kDampingHelp;
// Help of the sensor serial number, with French and German parts.
extern const char* const kSerialNumberHelp;
// English-only helps of the status and information members.
extern const char* const kDataQualityHelp;
extern const char* const kLimitStatusHelp;
extern const char* const kFamilyStatusHelp;
extern const char* const kClassificationHelp;

}  // namespace qv::DeviceVariableText

namespace qv {

// The sensor serial number: unsigned, 3 bytes, "1u" / "8u", at most 0xFFFFFF; read and write,
// classes Device and Service, with the given label.
VarSpec SerialNumberMember(const char* label);
// The process data quality (values 0-3, texts of process_data_status), read only, classes Input
// and Dynamic, with the given label.
VarSpec DataQualityMember(const char* label);
// The limit status (values 0-3, texts of limit_status), empty label, read only, class Device.
VarSpec LimitStatusMember();
// The device family status: one bit (mask 8, text of device_family_status value 8) of status
// class 13; empty label, read only, classes Input and Dynamic.
VarSpec FamilyStatusMember();
// The device family byte: unsigned, 1 byte, "%G"; no label or help; read only, class Contained.
VarSpec DeviceFamilyMember();
// The classification (value 0, text of device_variable_classification_codes), empty label, read
// only, class Device.
VarSpec ClassificationMember();
// The update period: unsigned, 4 bytes, counted in 1/32 ms and shown in seconds (unit "s");
// label "Temperature Update Period", empty help, read only, class Device.
VarSpec UpdatePeriodMember();

}  // namespace qv
