// The configuration of min/max tracking: switched off for the four parameters, or switched on
// with the device variable each parameter tracks chosen from a menu.

#include <array>
#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/DevicePreconditions.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr std::int16_t kWriteConfiguration = 201;
constexpr std::int16_t kReadConfiguration = 202;
constexpr std::int16_t kParameters = 4;
constexpr std::int16_t kModeDisabled = 0;
constexpr std::int16_t kModeEnabled = 1;
constexpr std::int32_t kConfigureAll = 4;
// The device variable codes of Sensor 1, Sensor 2, Average, First Good, Differential, Terminal.
constexpr std::array<std::int16_t, 6> kTrackedVariables = {2, 3, 4, 5, 0, 1};

std::string TrackedVariable(std::int16_t parameter) { return "tracked_device_variable_" + std::to_string(parameter); }

// The locals the steps share.
struct Locals {
  qv::DDLocalValuePtr status;
  qv::DDLocalValuePtr dispString;
  std::int32_t& variableChoice;
};

// Sends the command's transaction of the parameter (1 to 4); a refusal shows its text and the
// abort notice and ends the method. True when the body must end.
bool SendForParameter(qv::MethodRun& run, std::int16_t command, const char* commandName, std::int16_t parameter,
                      const Locals& locals) {
  run.Lib().Iassign("min_max_tracking_code_1", parameter);
  run.SendTrans(command, static_cast<std::int16_t>(parameter - 1), locals.status);
  if (run.AbortedAfterSend(command)) return true;
  const std::uint8_t code = locals.status->Element(0);
  if (run.Accepted(commandName, code)) return false;
  if (run.DisplayResponseStatus(command, code)) return true;
  run.AbortNotice(locals.dispString);
  return true;
}

bool WriteParameter(qv::MethodRun& run, std::int16_t parameter, std::int16_t mode, const Locals& locals) {
  run.Lib().Iassign("min_max_tracking_mode", mode);
  return SendForParameter(run, kWriteConfiguration, "write_min_max_configuration", parameter, locals);
}

// The device variable the parameter tracks, chosen and written at once with tracking enabled.
bool ConfigureParameter(qv::MethodRun& run, std::int16_t parameter, const Locals& locals) {
  if (run.SelectFromList("|en|Select which variable to track with Min/Max Parameter " + std::to_string(parameter) + ":",
                         "|en|Sensor 1;Sensor 2;Average Temperature;First Good Temperature;Differential "
                         "Temperature;Terminal Temperature",
                         locals.variableChoice)) {
    return true;
  }
  const auto index = static_cast<std::size_t>(locals.variableChoice);
  run.Lib().Iassign(TrackedVariable(parameter),
                    index < kTrackedVariables.size() ? kTrackedVariables[index] : kTrackedVariables.front());
  return WriteParameter(run, parameter, kModeEnabled, locals);
}

// Tracking switched off for the four parameters; the text follows the writes.
void Disable(qv::MethodRun& run, const Locals& locals) {
  for (std::int16_t parameter = 1; parameter <= kParameters; ++parameter) {
    if (WriteParameter(run, parameter, kModeDisabled, locals)) return;
  }
  run.Acknowledge("|en|The Minimum and Maximum Temperature Tracking Feature is Disabled.");
}

// Exit: all four parameters written once more with tracking enabled, each with the variable the
// database holds for it (written earlier in the run or tracking Not Used alike); the closing text
// follows the last write, and the run ends through ProcessAbort.
void Enable(qv::MethodRun& run, std::int32_t& i, const Locals& locals) {
  for (i = 1; i <= kParameters; ++i) {
    if (WriteParameter(run, static_cast<std::int16_t>(i), kModeEnabled, locals)) return;
  }
  if (run.Acknowledge(
          "|en|The Minimum and Maximum Temperature Tracking Feature is Enabled and tracking "
          "temperatures.\r\n\r\nLocate the Minimum and Maximum Temperatures and reset values in the Service "
          "Tools menu, under Maintenance.")) {
    return;
  }
  run.SetOutcome(qv::MethodOutcome::Completed);
  run.ProcessAbort();
}

}  // namespace

QV_METHOD_ATTRS(METHOD_configure_min_max) {
  static const qv::MethodAttrsSpec spec{
      "Config Min/Max Tracking",
      "|en|Set up Minimum/Maximum Temperature Tracking to record lifetime high and low process, ambient, average and "
      "differential temperatures."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// Each choice in the menu is written at once; Exit writes all four parameters.
QV_METHOD_BODY(METHOD_configure_min_max) {
  std::int32_t select = 0;
  std::int32_t step = 0;
  std::vector<std::int32_t> ids(3, 0);
  auto status = qv::MethodRun::CharArray(3);
  auto disp_string1 = qv::MethodRun::CharArray(60);
  std::int32_t choice = 0;
  std::int32_t choice1 = 0;
  std::int32_t choice2 = 0;
  std::int32_t choice3 = 0;
  std::int32_t slen1 = 0;
  std::int32_t i = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("select", select), qv::Local("step", step), qv::Local("ids", ids), qv::Local("status", status),
              qv::Local("disp_string1", disp_string1), qv::Local("choice", choice), qv::Local("choice1", choice1),
              qv::Local("choice2", choice2), qv::Local("choice3", choice3), qv::Local("slen1", slen1),
              qv::Local("i", i)});
  const Locals locals{status, disp_string1, choice2};

  run.IgnoreStatus();
  if (qv::RefuseProtectedOrLocked(run)) return;
  if (run.SelectFromList("|en|The Configure Min/Max Tracking method allows you to Enable or Disable the Minimum and "
                         "Maximum Temperature Tracking Feature.\r\n\r\nPlease choose to Enable or Disable the "
                         "Minimum and Maximum Temperature Tracking Feature:",
                         "|en|Enable;Disable", choice)) {
    return;
  }
  if (choice != 0) {
    Disable(run, locals);
    return;
  }
  for (std::int16_t parameter = 1; parameter <= kParameters; ++parameter) {
    if (SendForParameter(run, kReadConfiguration, "read_min_max_configuration", parameter, locals)) return;
  }
  for (;;) {
    if (run.SelectFromList("|en|Please select the parameters which require Minimum and Maximum Temperature Tracking "
                           "configuration.",
                           "|en|Configure Min/Max Parameter 1;Configure Min/Max Parameter 2;Configure Min/Max "
                           "Parameter 3;Configure Min/Max Parameter 4;Configure All Min/Max Parameters;Exit",
                           choice1)) {
      return;
    }
    if (choice1 < 0 || choice1 > kConfigureAll) break;
    const std::int16_t first = choice1 == kConfigureAll ? 1 : static_cast<std::int16_t>(choice1 + 1);
    const std::int16_t last = choice1 == kConfigureAll ? kParameters : first;
    for (std::int16_t parameter = first; parameter <= last; ++parameter) {
      if (ConfigureParameter(run, parameter, locals)) return;
    }
  }
  Enable(run, i, locals);
}
