// What the transmitter offers: its configured options (one bit each), the number of sensor
// inputs it can have, and the line-frequency filter of its A/D converter.

#include <cstdint>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr VariableBlock kDeviceOptions{
    .label = "|en|Device Options",
    .help = "Shows which options transmitter is configured to provide.",
    .classFlags = CodeBits({DDClassFlag::Device, DDClassFlag::Service}),
    .handling = VarHandling::Read,
    .size = 1,
};

constexpr const char* kReservedHelp = "No device option defined for this bit.";

// The helps stand as the device description gives them, each under its own mask. No bit is a
// status bit: action, class flags and status classes are all no object.
constexpr BitRow kDeviceOptionBits[] = {
    {.mask = 0x01,
     .description = "|en|Dual Sensor",
     .help = "If this bit is set, the device can support a second sensor.",
     .hasStatusObject = false},
    {.mask = 0x02, .description = "|en|Reserved", .help = kReservedHelp, .hasStatusObject = false},
    {.mask = 0x04,
     .description = "|en|Hot Backup",
     .help = "If this bit is set, the Hot Backup option is enabled.",
     .hasStatusObject = false},
    {.mask = 0x08,
     .description = "|en|Average",
     .help = "If this bit is set, the Hot Backup option is enabled.",
     .hasStatusObject = false},
    {.mask = 0x10,
     .description = "|en|Drift Alert",
     .help = "If this bit is set, the average PV transmitter variable is available.",
     .hasStatusObject = false},
    {.mask = 0x20, .description = "|en|Reserved", .help = kReservedHelp, .hasStatusObject = false},
    {.mask = 0x40,
     .description = "|en|Min/Max Tracking and TC Resistance",
     .help = kReservedHelp,
     .hasStatusObject = false},
    {.mask = 0x80, .description = "|en|Reserved", .help = kReservedHelp, .hasStatusObject = false},
};

constexpr VariableBlock kPowerFilter{
    .label = "|en|AC Power Filter",
    .help = "Selects A/D Power Line Frequency Noise Rejection and Update Rate.",
    .classFlags = CodeBits({DDClassFlag::Input, DDClassFlag::Service}),
    .handling = VarHandling::ReadWrite,
    .size = 1,
};

constexpr EnumRow kPowerFilters[] = {
    {0, "|en|60 Hz", "Normal update rate; noise rejection calculated for 60 Hz line power"},
    {1, "|en|50 Hz", "Normal update rate; noise rejection calculated for 50 Hz line power"},
};

// One byte, at least one sensor, no upper bound.
VarTypeSpec SensorCountType() {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Unsigned;
  type.size = 1;
  type.displayFormat = "2u";
  type.minValue = Variant(std::int16_t{1});
  return type;
}

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(device_options) {
  return qv::BuildStaticBitEnumeration(Kernel, ComponentModel, Obj, qv::kDeviceOptions, qv::kDeviceOptionBits);
}

QV_VAR_ATTRS(max_sensors) {
  static const qv::VarSpec spec{
      .label = "|en|Number of Sensors",
      .help = "The maximum number of external sensor inputs possible for this device.",
      .classFlags = {qv::DDClassFlag::Device, qv::DDClassFlag::Service},
      .handling = {qv::DDHandling::Read},
      .type = qv::SensorCountType(),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(a_to_d_conversion_info) {
  return qv::BuildStaticEnumeration(Kernel, ComponentModel, Obj, qv::kPowerFilter, qv::kPowerFilters);
}
