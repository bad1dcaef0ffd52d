// How the output answers intermittent sensor errors: the detection switch and its threshold, a
// percentage of the span of the PV sensor limits.

#include <cstdint>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDCodes.h"

QV_VAR_ATTRS(output_response_mode) {
  static const qv::VarSpec spec{
      .label = "|en|Intermit Detect",
      .help = "Provides 'cleaner' detection of Intermittent Sensor errors vs. process output response.  It is "
              "recommended to leave this ON.",
      .classFlags = {qv::DDClassFlag::Device, qv::DDClassFlag::Service},
      .handling = {qv::DDHandling::Read, qv::DDHandling::Write},
      .type = qv::EnumType(
          1, 1,
          {
              {0, "|en|Disable", "This is the default setting.  Better immunity to Intermittent Sensor errors."},
              {1, "|en|Enable (default)", "Not Recommended under normal circumstances. Read Manual before choosing."},
          }),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(output_response_threshold) {
  static const qv::VarSpec spec{
      .label = "Transient Filter",
      .help = "Threshold value associated with the Intermittent Detection mode. Enter value as a percent of PV "
              "sensor limits span. Normal value is 0.2%.\r\nRefer to manual for details.",
      .classFlags = {qv::DDClassFlag::Device, qv::DDClassFlag::Service},
      .handling = {qv::DDHandling::Read, qv::DDHandling::Write},
      .type = qv::FloatType("3.2f", "6.2f", qv::Variant(std::int16_t{0}), qv::Variant(std::int16_t{100})),
      .constantUnit = "%",
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
