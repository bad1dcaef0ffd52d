// The min/max tracking methods: clearing the recorded minimum and maximum values with command 204
// (all four parameters, or one), and the warning that a sensor's new type or connection resets them.

#include <array>
#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/variables/devicevariables/DeviceVariableMembers.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr std::int16_t kClearMinMax = 204;

// Warns, clears the parameters in order (a refusal shows its text and ends the method), confirms.
void ClearMinMax(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel, const std::string& Name,
                 qv::DDObjectPtr& Obj, bool& InAbort, const std::vector<std::int16_t>& parameters,
                 const std::string& which) {
  auto status = qv::MethodRun::CharArray(3);
  auto disp_string1 = qv::MethodRun::CharArray(60);
  std::int32_t slen1 = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("disp_string1", disp_string1), qv::Local("slen1", slen1)});

  run.IgnoreStatus();
  if (run.Acknowledge("|en|Warning - This method will delete the recorded Minimum and Maximum Temperature Values for " +
                      which + ".")) {
    return;
  }
  for (const auto parameter : parameters) {
    run.Lib().Iassign("min_max_tracking_code_1", parameter);
    if (run.Send(kClearMinMax, status)) return;
    if (const std::uint8_t code = status->Element(0); code != 0) {
      if (run.DisplayResponseStatus(kClearMinMax, code)) return;
      if (run.AbortNotice(disp_string1)) return;
    }
  }
  if (run.Acknowledge("|en|The Minimum and Maximum Temperature Values for " + which + " have been cleared.")) {
    return;
  }
  run.SetOutcome(qv::MethodOutcome::Completed);
  run.ProcessAbort();
}

// One parameter's method: its label, help and texts name its number.
struct ParameterReset {
  const char* label;
  const char* help;
  std::int16_t parameter;
};
constexpr std::array<ParameterReset, 4> kParameterResets = {
    ParameterReset{"Reset Parameter 1", "|en|Reset Parameter 1 Values", 1},
    ParameterReset{"Reset Parameter 2", "|en|Reset Parameter 2 Values", 2},
    ParameterReset{"Reset Parameter 3", "|en|Reset Parameter 3 Values", 3},
    ParameterReset{"Reset Parameter 4", "|en|Reset Parameter 4 Values", 4}};

qv::DDMethodPtr ParameterResetAttrs(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
                                    qv::DDMethodPtr& Obj, const ParameterReset& reset) {
  const qv::MethodAttrsSpec spec{reset.label, reset.help};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

void ParameterResetBody(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
                        const std::string& Name, qv::DDObjectPtr& Obj, bool& InAbort, const ParameterReset& reset) {
  ClearMinMax(Kernel, ComponentModel, Name, Obj, InAbort, {reset.parameter},
              std::to_string(reset.parameter) + " variable");
}

// The post-edit action of a sensor's type or connection: the new value is stored already.
void WarnOfMinMaxReset(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
                       const std::string& Name, qv::DDObjectPtr& Obj, bool& InAbort) {
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  if (run.Acknowledge("This will reset any Min/Max values tracking this sensor and any Min/Max values tracking "
                      "Differential, Average, or First Good.")) {
    return;
  }
  run.Lib().SaveValues();
}

}  // namespace

QV_METHOD_ATTRS(METHOD_change_min_max_type) {
  static const qv::MethodAttrsSpec spec{"|en|Changing Types", qv::DeviceVariableText::kUnitsHelp};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(METHOD_change_min_max_type) { WarnOfMinMaxReset(Kernel, ComponentModel, Name, Obj, InAbort); }

QV_METHOD_ATTRS(METHOD_change_min_max_connection) {
  static const qv::MethodAttrsSpec spec{"|en|Changing Connections", qv::DeviceVariableText::kUnitsHelp};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(METHOD_change_min_max_connection) { WarnOfMinMaxReset(Kernel, ComponentModel, Name, Obj, InAbort); }

QV_METHOD_ATTRS(METHOD_reset_all_min_max) {
  static const qv::MethodAttrsSpec spec{"|en|Reset All Min/Max Values", "|en|Reset All Min/Max Values"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(METHOD_reset_all_min_max) {
  ClearMinMax(Kernel, ComponentModel, Name, Obj, InAbort, {1, 2, 3, 4}, "all variables");
}

QV_METHOD_ATTRS(METHOD_reset_parameter1) {
  return ParameterResetAttrs(Kernel, ComponentModel, Obj, kParameterResets[0]);
}
QV_METHOD_BODY(METHOD_reset_parameter1) {
  ParameterResetBody(Kernel, ComponentModel, Name, Obj, InAbort, kParameterResets[0]);
}
QV_METHOD_ATTRS(METHOD_reset_parameter2) {
  return ParameterResetAttrs(Kernel, ComponentModel, Obj, kParameterResets[1]);
}
QV_METHOD_BODY(METHOD_reset_parameter2) {
  ParameterResetBody(Kernel, ComponentModel, Name, Obj, InAbort, kParameterResets[1]);
}
QV_METHOD_ATTRS(METHOD_reset_parameter3) {
  return ParameterResetAttrs(Kernel, ComponentModel, Obj, kParameterResets[2]);
}
QV_METHOD_BODY(METHOD_reset_parameter3) {
  ParameterResetBody(Kernel, ComponentModel, Name, Obj, InAbort, kParameterResets[2]);
}
QV_METHOD_ATTRS(METHOD_reset_parameter4) {
  return ParameterResetAttrs(Kernel, ComponentModel, Obj, kParameterResets[3]);
}
QV_METHOD_BODY(METHOD_reset_parameter4) {
  ParameterResetBody(Kernel, ComponentModel, Name, Obj, InAbort, kParameterResets[3]);
}
