#include "devicemodel/variables/sensors/SensorSetupRows.h"

#include <utility>

#include "devicemodel/framework/ItemReference.h"
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {

const std::vector<EnumEntrySpec>& SensorTypeEntries() {
  static const std::vector<EnumEntrySpec> types = {
      {14, "|en|PT50, a=391"},
      {1, "PT100, a=385|fr|Pt100, a=385|de|Pt100, a=385|kt|.b.PT100, a=385.e."},
      {15, "|en|PT100, a=391"},
      {2, "|en|PT100, a=3916"},
      {3, "PT200, a=385|fr|Pt200, a=385|de|Pt200, a=385|kt|.b.PT200, a=385.e."},
      {16, "|en|PT200, a=3916"},
      {4, "PT500, a=385|fr|Pt500, a=385|de|Pt500, a=385|kt|.b.PT500, a=385.e."},
      {5, "Ni120|de|Ni120|kt|.b.Ni120.e."},
      {6, "|en|Cu 10"},
      {10, "|en|Cu 50, a=426"},
      {11, "|en|Cu 50, a=428"},
      {12, "|en|Cu 100, a=426"},
      {13, "|en|Cu 100, a=428"},
      {7, "|en|PT1000, a=385"},
      {8, "|en|Cal VanDusen"},
      {0, "Ohms|fr|Ohms|de|Ohm|kt|o-mu"},
      {9, "|en|Special RTD/Ohms"},
      {128, "Millivolts|fr|Millivolts|de|Millivolt|kt|miriboruto"},
      {129, "|en|T/C type B"},
      {130, "|en|T/C type E"},
      {131, "|en|T/C type J"},
      {132, "|en|T/C type K"},
      {133, "|en|T/C type N"},
      {134, "|en|T/C type R"},
      {135, "|en|T/C type S"},
      {136, "|en|T/C type T"},
      {137, "|en|T/C type DIN L"},
      {140, "|en|T/C type DIN U"},
      {141, "|en|T/C type W5Re26"},
      {143, "|en|T/C type GOST L"},
      {142, "|en|Special TC/mV"},
  };
  return types;
}

std::size_t Sensor1ConnectionBranch(const IDDKernelPtr& Kernel) {
  return ValueEquals(ReadValue(Kernel, "sensor_2_type"), Variant(static_cast<std::int16_t>(kSensorNotUsed)))
             ? WithFourWires
             : WithoutFourWires;
}

VarSpec SensorDampingRow() {
  return VarSpec{
      .label = "|en|Damping",
      .help = DeviceVariableText::kDampingHelp,
      .classFlags = {DDClassFlag::Contained, DDClassFlag::Service},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = FloatType("3.1f", "4.1f"),
      .constantUnit = "|en|sec",
  };
}

VarSpec TwoWireOffsetRow() {
  return VarSpec{
      .label = "|en|2-Wire Offset",
      .help = "Amount of resistance in Ohms, to Subtract from the reading to account for lead resistance effects. "
              "Only valid for 2-wire RTD sensor connection.",
      .classFlags = {DDClassFlag::Input, DDClassFlag::Service},
      .type = FloatType("4.3f", "6.3f"),
      .constantUnit = SensorSetupText::kOhmsUnit,
  };
}

VarSpec LocalSetupRow(const char* label, const char* help, VarTypeSpec type, const char* postEditMethod) {
  return VarSpec{
      .label = label,
      .help = help,
      .classFlags = {DDClassFlag::Local},
      .handling = {DDHandling::Read, DDHandling::Write},
      .type = std::move(type),
      .postEditMethod = postEditMethod,
  };
}

VarTypeSpec R0CoefficientType() { return FloatType("6.3f", "8.4f"); }

VarTypeSpec CurveCoefficientType() { return FloatType(".8E", "16.9E"); }

}  // namespace qv
