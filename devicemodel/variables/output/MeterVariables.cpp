// The local LCD meter: what it shows, how many decimal places, and whether its bar graph runs.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr VariableBlock kMeterOption{
    .label = "|en|Variables Displayed",
    .help = "Meter Type - Display options for the LCD Meter.\r\nNote - A meter does NOT have to be present to be "
            "configured. PV will display the xmtr variable that is mapped to it.",
    .classFlags = CodeBits({DDClassFlag::LocalDisplay, DDClassFlag::Service}),
    .handling = VarHandling::ReadWrite,
    .size = 1,
};

// The values 0, 1 and 4 are not offered.
constexpr EnumRow kMeterOptions[] = {
    {2, "|en|Primary Variable", "PV Engineering Units"},
    {3, "|en|Percent of Range", "PV Percent of Range"},
    {5, "|en|Alternate PV and Analog Output (mA)", "Alternate mA Output / PV Engineering Units"},
    {6, "|en|Analog Output", "mA Output"},
    {7, "|en|Sensor 1", "Sensor 1 Engineering Units"},
    {8, "|en|Sensor 2", "Sensor 2 Engineering Units"},
    {9, "|en|Alternate Sensor 1 and Sensor 2", "Alternate Sensor 1 / Sensor 2 Engineering Units"},
    {10, "|en|Differential Temperature", "Differential Engineering Units"},
    {11, "|en|Alt Differential, Sensor 1, Sensor 2", "Alternate Differential / Sensor 1 / Sensor 2 Engineering Units"},
    {12, "|en|Average Temperature", "Average Engineering Units"},
    {13, "|en|Alt Average, Sensor 1, Sensor 2", "Alternate Average / Sensor 1 / Sensor 2 Engineering Units"},
    {14, "|en|Alt Sensor 1, Terminal Temp, mA", "Alternate Sensor 1 / Terminal Temp / Analog Output"},
    {15, "|en|Alt Sensor 1, Sensor 2, mA", "Alternate Sensor 1 / Sensor 2 / Analog Output"},
    {16, "|en|Alt Sensor 1, Sensor 2, Differential, mA",
     "Alternate Sensor 1 / Sensor 2 / Differential / Analog Output"},
    {17, "|en|Alt Sensor 1, Sensor 2, Average, mA", "Alternate Sensor 1 / Sensor 2 / Average / Analog Output"},
    {18, "|en|Alternate All Dynamic Variables", "Alternate Between All Display Items"},
    {19, "|en|Alt PV, Min Tracking 1, Max Tracking 1", "|en|Alt PV, Min Tracking 1, Max Tracking 1"},
    {20, "|en|Alt PV, Min Tracking 2, Max Tracking 2", "|en|Alt PV, Min Tracking 2, Max Tracking 2"},
    {21, "|en|Alt PV, Min Tracking 3, Max Tracking 3", "|en|Alt PV, Min Tracking 3, Max Tracking 3"},
    {22, "|en|Alt PV, Min Tracking 4, Max Tracking 4", "|en|Alt PV, Min Tracking 4, Max Tracking 4"},
    {250, "|en|Not Used", "|en|Not Used"},
};

constexpr VariableBlock kDecimalPoint{
    .label = "|en|Decimal Places",
    .help = "Defines numerical precision, or how many digits to display to the right of the decimal point on the "
            "LCD meter.",
    .classFlags = CodeBits({DDClassFlag::LocalDisplay, DDClassFlag::Service}),
    .handling = VarHandling::ReadWrite,
    .size = 1,
};

constexpr EnumRow kDecimalPoints[] = {
    {0, "|en|Floating", "Decimal point moves automatically, to show the maximum number of digits on the display."},
    {1, "|en|One", "Display 1 digit to the right of the decimal point."},
    {2, "|en|Two", "Display 2 digit to the right of the decimal point."},
    {3, "|en|Three", "Display 3 digit to the right of the decimal point."},
    {4, "|en|Four", "Display 4 digit to the right of the decimal point."},
};

constexpr VariableBlock kBarGraph{
    .label = "|en|Bar Graph",
    .help = "Meter Bar Graph - Enable/Disable LCD meter Bar Graph Operation.",
    .classFlags = CodeBits({DDClassFlag::LocalDisplay, DDClassFlag::Service}),
    .handling = VarHandling::ReadWrite,
    .size = 1,
};

constexpr EnumRow kBarGraphStates[] = {
    {0, "|en|Off", ""},
    {1, "|en|On", ""},
};

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(meter_option) {
  return qv::BuildStaticEnumeration(Kernel, ComponentModel, Obj, qv::kMeterOption, qv::kMeterOptions);
}

QV_VAR_ATTRS(meter_decimal_point) {
  return qv::BuildStaticEnumeration(Kernel, ComponentModel, Obj, qv::kDecimalPoint, qv::kDecimalPoints);
}

QV_VAR_ATTRS(meter_bar_graph) {
  return qv::BuildStaticEnumeration(Kernel, ComponentModel, Obj, qv::kBarGraph, qv::kBarGraphStates);
}
