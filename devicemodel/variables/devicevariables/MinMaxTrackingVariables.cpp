// Min/max tracking: the tracking mode, the tracked parameter selection (index into the tracked
// parameter array), and per tracked parameter n (1 to 4) the device variable tracked, the units
// (copied from the unit code table) and the maximum and minimum values.

#include <array>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr std::int32_t kReadFlag = 1;
constexpr std::size_t kTrackedParameters = 4;

struct TrackedTexts {
  const char* parameterLabel;
  const char* parameterHelp;
  const char* maxHelp;
  const char* minHelp;
};

constexpr std::array<TrackedTexts, kTrackedParameters> kTracked = {{
    {"|en|Parameter 1",
     "|en|Tracked Device Variable 1 - The device variable being tracked for minimum and maximum values.",
     "|en|Maximum Value 1 - The maximum value of the variable while tracking has been active.",
     "|en|Minimum Value 1 - The minimum value of the variable while tracking has been active."},
    {"|en|Parameter 2",
     "|en|Tracked Device Variable 2 - The device variable being tracked for minimum and maximum values.",
     "|en|Maximum Value 2 - The maximum value of the variable while tracking has been active.",
     "|en|Minimum Value 2 - The minimum value of the variable while tracking has been active."},
    {"|en|Parameter 3",
     "|en|Tracked Device Variable 3 - The device variable being tracked for minimum and maximum values.",
     "|en|Maximum Value 3 - The maximum value of the variable while tracking has been active.",
     "|en|Minimum Value 3 - The minimum value of the variable while tracking has been active."},
    {"|en|Parameter 4",
     "|en|Tracked Device Variable 4 - The device variable being tracked for minimum and maximum values.",
     "|en|Maximum Value 4 - The maximum value of the variable while tracking has been active.",
     "|en|Minimum Value 4 - The minimum value of the variable while tracking has been active."},
}};

VarSpec TrackedVariable(std::size_t n) {
  return VarSpec{.label = kTracked[n - 1].parameterLabel,
                 .help = kTracked[n - 1].parameterHelp,
                 .classFlags = {DDClassFlag::Device},
                 .type = EnumType(1, 250,
                                  {{0, "Differential Temperature"},
                                   {1, "Terminal Temperature"},
                                   {2, "Sensor 1"},
                                   {3, "Sensor 2"},
                                   {4, "Average Temperature"},
                                   {5, "First Good Temperature"},
                                   {250, "Not Used"}})};
}

// No label or help; the texts come from the unit code table at every run, before the class flags
// and handling are set.
VarSpec TrackedUnits() {
  return VarSpec{.classFlags = {DDClassFlag::Device},
                 .handling = {kReadFlag},
                 .type = EnumType(1, 251, {{32}, {33}, {34}, {35}, {36}, {37}, {250}, {251}}, "units_code"),
                 .placement = BlockPlacement::AfterEntries};
}

VarSpec TrackedValue(const char* label, const char* help) {
  return VarSpec{.label = label,
                 .help = help,
                 .classFlags = {DDClassFlag::Device, DDClassFlag::Dynamic},
                 .handling = {kReadFlag},
                 .type = FloatType(".2f")};
}

VarSpec MaxValue(std::size_t n) { return TrackedValue("|en|Maximum Value", kTracked[n - 1].maxHelp); }
VarSpec MinValue(std::size_t n) { return TrackedValue("|en|Minimum Value", kTracked[n - 1].minHelp); }

}  // namespace

QV_VAR_ROW(min_max_tracking_mode, VarSpec{.label = "Min/Max Mode",
                                          .help = "|en|Min/Max Tracking Mode",
                                          .classFlags = {DDClassFlag::Contained},
                                          .type = EnumType(1, 1, {{0, "|en|Disabled"}, {1, "|en|Enabled"}})})

// Class flags are set after the index values.
QV_VAR_ROW(min_max_tracking_code_1,
           VarSpec{.label = "",
                   .help = "This parameter indicates which parameter set the Minimum/Maximum Diagnostic is currently "
                           "monitoring.",
                   .classFlags = {DDClassFlag::Local},
                   .type = IndexType(1, "tracking_variables"),
                   .placement = BlockPlacement::AfterEntries})

QV_VAR_KEPT_ROW(min_max_units_1, TrackedUnits)
QV_VAR_KEPT_ROW(min_max_units_2, TrackedUnits)
QV_VAR_KEPT_ROW(min_max_units_3, TrackedUnits)
QV_VAR_KEPT_ROW(min_max_units_4, TrackedUnits)

// The device variable tracked as parameter n, and its maximum and minimum.
#define QV_TRACKED_PARAMETER(n)                               \
  QV_VAR_ROW(tracked_device_variable_##n, TrackedVariable(n)) \
  QV_VAR_ROW(max_value_##n, MaxValue(n))                      \
  QV_VAR_ROW(min_value_##n, MinValue(n))

QV_TRACKED_PARAMETER(1)
QV_TRACKED_PARAMETER(2)
QV_TRACKED_PARAMETER(3)
QV_TRACKED_PARAMETER(4)

#undef QV_TRACKED_PARAMETER

}  // namespace qv
