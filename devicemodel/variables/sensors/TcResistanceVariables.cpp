// The thermocouple resistance diagnostic of each sensor: status bits, the measured, trigger and
// baseline resistances, the trigger level code and the diagnostic mode. The sensors differ only
// in texts.

#include <array>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr std::int32_t kReadFlag = 1;

// The bits have no status classes.
constexpr BitRow kStatusBits[] = {
    {0x01, "Diagnostic Detecting", "", 0, {}, false},
    {0x02, "Active Calibrator Enabled", "", 0, {}, false},
    {0x04, "Resistance Threshold Exceeded", "", 0, {}, false},
    {0x08, "Learning", "", 0, {}, false},
    {0x10, "RTD or Ohm Sensor Type Configured", "", 0, {}, false},
    {0x20, "Reserved", "", 0, {}, false},
    {0x40, "Reserved", "", 0, {}, false},
    {0x80, "|en|Enabled", "", 0, {}, false},
};

// One block and one bit table serve both sensors, so an edit to either changes both status
// variables. The eight masks fill one byte and can combine: 0x88 is 0x80 plus 0x08, read as
// Enabled and Learning.
constexpr VariableBlock kStatus{.label = "TC Resistance Status",
                                .help = "|en|",
                                .classFlags = CodeBits({DDClassFlag::Device}),
                                .handling = VarHandling::Read};

// The code only names the rule for the trigger level; the resistance itself is the separate
// variable tc_resistance_threshold_n, and nothing here calculates one from the other. By its text,
// code 3 with a baseline of 40 ohms means a trigger at 120 ohms, while code 1 does not depend on
// the baseline. Value 0 has no entry.
constexpr EnumRow kThresholdCodes[] = {
    {1, "Fixed - 5K Ohms", ""}, {2, "Baseline x 2", ""}, {3, "Baseline x 3", ""}, {4, "Baseline x 4", ""}};

// Sets no handling, so the default of VariableBlock applies, as it does for the mode blocks; the
// status block above asks for Read explicitly.
constexpr VariableBlock kThresholdCode{
    .label = "|en|Trigger Level", .help = "|en|", .classFlags = CodeBits({DDClassFlag::Contained})};

// Separate from bit 0x80 of the status byte, which also reads Enabled: this is a plain value of 0
// or 1, not a mask.
constexpr EnumRow kModeCodes[] = {{0, "|en|Disabled", ""}, {1, "|en|Enabled", ""}};

// The texts in which the two sensors differ. Plain pointers to string literals own nothing and let
// the table and the blocks made from it be compile-time constants.
struct SensorTexts {
  const char* valueHelp;
  const char* thresholdHelp;
  const char* baselineHelp;
  const char* modeLabel;
  const char* modeHelp;
};

// Indexed by sensor number minus one. The texts are matched to the members by position, and since
// the members share one type, swapped texts compile without an error. So does a lost comma: two
// neighbouring literals would join, the later texts would move up one member and modeHelp would be
// null.
constexpr std::array<SensorTexts, 2> kSensors = {{
    {"|en|The current resistance value of Sensor 1. This value is monitored to determine if the sensor has reached "
     "the trigger level.",
     "The Sensor 1 resistance value at which the TC Diagnostic will issue an alert. User adjustable.",
     "|en|The baseline resistance value that the diagnostic will use to calculate how far Sensor 1 has drifted. The "
     "starting resistance value.",
     "TC Diag Mode Snr 1",
     "This parameter indicates if the Thermocouple Diagnostic is currently Enabled or Disabled for Sensor 1."},
    {"|en|The current resistance value of Sensor 2. This value is monitored to determine if the sensor has reached "
     "the trigger level.",
     "The Sensor 2 resistance value at which the TC Diagnostic will issue an alert. User adjustable.",
     "|en|The baseline resistance value that the diagnostic will use to calculate how far Sensor 2 has drifted. The "
     "starting resistance value.",
     "TC Diag Mode Snr 2",
     "This parameter indicates if the Thermocouple Diagnostic is currently Enabled or Disabled for Sensor 2."},
}};

// A resistance in ohms, read only, without limits.
VarSpec Resistance(const char* label, const char* help, std::vector<std::int32_t> classFlags) {
  // The unit is a fixed text here, so these values do not follow the sensor's selected engineering
  // unit. Classes come from the caller because only the measured resistance is also Dynamic.
  return VarSpec{.label = label,
                 .help = help,
                 .classFlags = std::move(classFlags),
                 .handling = {kReadFlag},
                 .type = FloatType("4.3f"),
                 .constantUnit = "|en|Ohms"};
}

// The diagnostic mode of a sensor, under the sensor's texts.
constexpr VariableBlock ModeBlock(const SensorTexts& texts) {
  // Must stay constexpr, since the mode variables below initialise constexpr blocks with it. The
  // block points to the same literals as the table and copies no text.
  return VariableBlock{
      .label = texts.modeLabel, .help = texts.modeHelp, .classFlags = CodeBits({DDClassFlag::Contained})};
}

}  // namespace

QV_VAR_ATTRS(tc_resistance_status_1) {
  return BuildStaticBitEnumeration(Kernel, ComponentModel, Obj, kStatus, kStatusBits);
}
QV_VAR_ATTRS(tc_resistance_status_2) {
  return BuildStaticBitEnumeration(Kernel, ComponentModel, Obj, kStatus, kStatusBits);
}

// The resistances of sensor n: measured, trigger level and baseline.
#define QV_TC_RESISTANCES(n)                                                                                       \
  QV_VAR_ROW(tc_resistance_value_##n,                                                                              \
             Resistance("|en|Resistance", kSensors[n - 1].valueHelp, {DDClassFlag::Device, DDClassFlag::Dynamic})) \
  QV_VAR_ROW(tc_resistance_threshold_##n,                                                                          \
             Resistance("|en|Trigger Level", kSensors[n - 1].thresholdHelp, {DDClassFlag::Device}))                \
  QV_VAR_ROW(tc_resistance_baseline_##n,                                                                           \
             Resistance("|en|Baseline Resistance", kSensors[n - 1].baselineHelp, {DDClassFlag::Device}))

// The argument is both pasted into the names and used for the index: 2 defines
// tc_resistance_value_2, tc_resistance_threshold_2 and tc_resistance_baseline_2 with the texts of
// kSensors[1]. It must be a literal 1 or 2, because the paste takes it as written and the table
// has two entries.
QV_TC_RESISTANCES(1)
QV_TC_RESISTANCES(2)

#undef QV_TC_RESISTANCES

QV_VAR_ATTRS(tc_resistance_threshold_code_1) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kThresholdCode, kThresholdCodes);
}
QV_VAR_ATTRS(tc_resistance_threshold_code_2) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kThresholdCode, kThresholdCodes);
}
QV_VAR_ATTRS(tc_resistance_mode_code_1) {
  // Static storage keeps the block alive after the call, and being constexpr it needs no set-up at
  // run time.
  static constexpr VariableBlock kMode = ModeBlock(kSensors[0]);
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kMode, kModeCodes);
}
QV_VAR_ATTRS(tc_resistance_mode_code_2) {
  static constexpr VariableBlock kMode = ModeBlock(kSensors[1]);
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kMode, kModeCodes);
}

}  // namespace qv
