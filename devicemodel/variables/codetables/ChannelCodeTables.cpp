// Code tables of trim points, capture modes, physical layers, lock states and the analog channels.
// Local enumerations, also those whose values are single bits; the bit-enumerated variables copy
// the text of the entry whose value equals their mask.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/codetables/CodeTableRows.h"
#include "devicemodel/variables/EnumBuilder.h"

namespace qv {
namespace {

using code_table_rows::kLocalCodeTable;

constexpr EnumRow kTrimPointCodes[] = {
    {0, "Trim not supported", ""},
    {1, "Lower trim point supported", ""},
    {2, "Upper trim point supported", ""},
    {3, "Lower and Upper trim point supported", ""},
};

constexpr EnumRow kCaptureModeCodes[] = {
    {0, "Disabled", ""},
    {1, "Enabled - Capture from specified field device", ""},
    {2, "Enabled - Capture from burst messages", ""},
};

constexpr EnumRow kPhysicalLayerTypeCodes[] = {
    {0, "Asynchronous (FSK)", ""},
    {1, "Synchronous (PSK)", ""},
};

constexpr EnumRow kLockDeviceStatusCodes[] = {
    {0x01, "Device is locked", ""},
    {0x02, "Lock is permanent", ""},
    {0x04, "Locked by primary master", ""},
    {0x08, "Configuration cannot be changed", ""},
    {0x10, "Locked by gateway", ""},
};

constexpr EnumRow kAnalogChannelFlags[] = {
    {0, "Analog Input Channel", ""},
    {1, "Analog Output Channel", ""},
};

constexpr EnumRow kAnalogChannelSaturatedCodes[] = {
    {0x01, "Secondary Analog Channel Saturated", ""},
    {0x02, "Tertiary Analog Channel Saturated", ""},
    {0x04, "Quaternary Analog Channel Saturated", ""},
    {0x08, "Quinary Analog Channel Saturated", ""},
};

constexpr EnumRow kAnalogChannelFixedCodes[] = {
    {0x01, "Secondary Analog Channel Fixed", ""},
    {0x02, "Tertiary Analog Channel Fixed", ""},
    {0x04, "Quaternary Analog Channel Fixed", ""},
    {0x08, "Quinary Analog Channel Fixed", ""},
};

}  // namespace

QV_VAR_ATTRS(trim_point_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kTrimPointCodes);
}

QV_VAR_ATTRS(capture_mode_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kCaptureModeCodes);
}

QV_VAR_ATTRS(physical_layer_type_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kPhysicalLayerTypeCodes);
}

QV_VAR_ATTRS(lock_device_status_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kLockDeviceStatusCodes);
}

QV_VAR_ATTRS(analog_channel_flags) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kAnalogChannelFlags);
}

QV_VAR_ATTRS(analog_channel_saturated_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kAnalogChannelSaturatedCodes);
}

QV_VAR_ATTRS(analog_channel_fixed_codes) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kAnalogChannelFixedCodes);
}

}  // namespace qv
