// The terminal (ambient) temperature device variable: units, value, sensor limits, span, fixed
// damping, serial number and the shared status and information members. Its unit is the unit of
// the value, the limits and the span through a unit relation.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

const std::vector<std::int32_t> kReadOnly{DDHandling::Read};

// A read-only float member, its range open except for the given minimum.
VarSpec TerminalFloat(const char* label, const char* help, std::vector<std::int32_t> classFlags,
                      const char* displayFormat, std::optional<Variant> minValue = std::nullopt,
                      const char* constantUnit = nullptr) {
  return VarSpec{
      .label = label,
      .help = help,
      .classFlags = std::move(classFlags),
      .handling = kReadOnly,
      .type = FloatType(displayFormat, nullptr, std::move(minValue)),
      .constantUnit = constantUnit,
  };
}

}  // namespace
}  // namespace qv

// Defines VarAttrs_electronics_temperature_<member>, building the variable from the row (a VarSpec).
#define QV_TERMINAL_MEMBER(member, ...) QV_VAR_ROW(electronics_temperature_##member, __VA_ARGS__)

// The four temperature units, the only writable member.
QV_TERMINAL_MEMBER(digital_units, qv::VarSpec{
                                      .label = "Terminal Temp Units",
                                      .help = qv::DeviceVariableText::kUnitsHelp,
                                      .classFlags = {qv::DDClassFlag::Contained, qv::DDClassFlag::Service},
                                      .handling = {qv::DDHandling::Read, qv::DDHandling::Write},
                                      .type = qv::EnumType(1, 35, {{32}, {33}, {34}, {35}}, "units_code"),
                                  })
QV_TERMINAL_MEMBER(digital_value,
                   qv::TerminalFloat("Terminal Temperature|en zz|Terminal Temp",
                                     "Terminal Temperature (or ambient temperature), is used for CJC and general "
                                     "temperature compensation.",
                                     {qv::DDClassFlag::Contained, qv::DDClassFlag::Dynamic}, "3.2f"))
QV_TERMINAL_MEMBER(upper_sensor_limit,
                   qv::TerminalFloat("|en|Upper Sensor Limit", qv::DeviceVariableText::kUpperSensorLimitHelp,
                                     {qv::DDClassFlag::Input}, "3.2f"))
QV_TERMINAL_MEMBER(lower_sensor_limit,
                   qv::TerminalFloat("|en|Lower Sensor Limit", qv::DeviceVariableText::kLowerSensorLimitHelp,
                                     {qv::DDClassFlag::Input}, "3.2f"))
QV_TERMINAL_MEMBER(minimum_span, qv::TerminalFloat("|en|Minimum Span", qv::DeviceVariableText::kMinimumSpanHelp,
                                                   {qv::DDClassFlag::Input}, "3.2f", qv::Variant(0.01)))
// Fixed in the device: read only, no maximum.
QV_TERMINAL_MEMBER(damping_value,
                   qv::TerminalFloat("|en|Terminal Damping",
                                     "Terminal temperature damping is fixed at 0.0 seconds.  It can not be changed.",
                                     {qv::DDClassFlag::Contained}, "3.1f", qv::Variant(std::int16_t{0}), "|en|sec"))
QV_TERMINAL_MEMBER(serial_number,
                   qv::VarSpec{
                       .label = "|en|TermT S/N  NA",
                       .help = qv::DeviceVariableText::kSerialNumberHelp,
                       .classFlags = {qv::DDClassFlag::Device},
                       .handling = qv::kReadOnly,
                       .type = {.typeCode = qv::DDTypeCode::Unsigned, .size = 3, .displayFormat = "1u"},
                   })
QV_TERMINAL_MEMBER(data_quality, qv::DataQualityMember("Status"))
QV_TERMINAL_MEMBER(limit_status, qv::LimitStatusMember())
QV_TERMINAL_MEMBER(family_status, qv::FamilyStatusMember())
QV_TERMINAL_MEMBER(fam_status, qv::DeviceFamilyMember())
QV_TERMINAL_MEMBER(classification, qv::ClassificationMember())
QV_TERMINAL_MEMBER(UpdatePeriod_int, qv::UpdatePeriodMember())
