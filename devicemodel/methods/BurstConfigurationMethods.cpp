// The burst configuration methods: the second and third burst message configured and switched on,
// and the change between polled and burst communication with the first message. Each opens with the
// loop warning, return_to_auto armed and the lock and security checks, and closes with the note
// that the loop may go back to automatic control.

#include <array>
#include <string>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/MethodSteps.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr const char* kReturnToAuto = "return_to_auto";
constexpr std::int16_t kReadLockState = 76;
constexpr std::int16_t kReadOutputInfo = 15;
constexpr std::int16_t kWritePeriods = 103;
constexpr std::int16_t kWriteTrigger = 104;
constexpr std::int16_t kReadMessage = 105;
constexpr std::int16_t kWriteVariables = 107;
constexpr std::int16_t kWriteContent = 108;
constexpr std::int16_t kWriteMode = 109;
constexpr std::uint8_t kAdjusted = 8;  // the warning code of 103, 107 and 108
// The lock bit these methods test: configuration cannot be changed by any application.
constexpr std::int16_t kLockedForAll = 0x08;
constexpr std::int16_t kOnChange = 4;
constexpr std::int16_t kDeviceStatusContent = 48;
constexpr const char* kMessageHelp =
    "Enables and configures expanded burst options, including burst message 2,3 or event notifications.";
constexpr const char* kCommunicationHelp =
    "Change the device's method of communication, options are polled or burst mode.";

// The contents that carry the message's device variables: Process Variables and Device Variables.
bool CarriesVariables(std::int16_t content) { return content == 33 || content == 9; }

// The command, then its response code: a code other than 0 is shown and ends the method as refused.
bool SendChecked(qv::MethodRun& run, std::int16_t command, const qv::DDLocalValuePtr& status) {
  return run.Send(command, status) || run.ResponseCheck(command, status);
}

// The loop warning, return_to_auto armed, then a device locked for all hosts or write protected is
// refused. True when the body must end.
bool Open(qv::MethodRun& run, const qv::DDLocalValuePtr& status) {
  auto& lib = run.Lib();
  run.IgnoreStatus();
  if (run.Acknowledge("Warning - Loop should be removed from automatic control.")) return true;
  run.AddAbortMethod(kReturnToAuto);
  if (SendChecked(run, kReadLockState, status)) return true;
  if ((lib.IvarValue("lock_device_status_code") & kLockedForAll) != 0) {
    return qv::RefuseWith(run,
                          "The device is locked. This prevents any configuration changes from being made to the "
                          "device. To disable lock, run the \"Lock/Unlock\" method.");
  }
  if (SendChecked(run, kReadOutputInfo, status)) return true;
  if (lib.IvarValue("write_protect") == 1) {
    return qv::RefuseWith(run,
                          "The security switch is currently enabled. This prevents any configuration changes "
                          "from being made to the device. To disable security, move the switch located on the "
                          "device to the disabled position.");
  }
  return false;
}

void Close(qv::MethodRun& run) {
  run.RemoveAllAbortMethods();
  run.Acknowledge("Note - Loop may be returned to automatic control.");
}

// A body that ends through return_to_auto, whose note the user sees once.
void EndThroughReturnToAuto(qv::MethodRun& run) {
  run.SetOutcome(qv::MethodOutcome::Completed);
  run.ProcessAbort();
}

// The items of the second or third burst message.
struct BurstMessage {
  std::int16_t number;
  std::string suffix;

  std::string Item(const char* name) const { return std::string(name) + suffix; }
  std::string Variable(int slot) const { return "compat_burst_vars_" + std::to_string(slot) + suffix; }
};

// The user's choices, kept in the locals: the write-back assigns them again after each read-back.
struct MessageChoices {
  std::int32_t& is_error;
  std::int32_t& iCmdNumber;
  std::int32_t& iDefaultRate;
  std::int32_t& iTriggerRate;
  std::int32_t& iTriggerMode;
  float& fTriggerLevel;
};

// Edits the message read from the device; On-change is taken only for the device status content.
// True when the body must end.
bool EditMessage(qv::MethodRun& run, const BurstMessage& message, const qv::DDLocalValuePtr& status,
                 const MessageChoices& choices) {
  auto& lib = run.Lib();
  const auto content = message.Item("compat_burst_cmd");
  const auto triggerMode = message.Item("compat_burst_trig_mode");
  constexpr const char* kTriggerModeCopy = "burst_message_trigger_mode_local";
  lib.Iassign("burst_message_number", message.number);
  if (SendChecked(run, kReadMessage, status)) return true;
  static constexpr std::array<const char*, 4> kVariablePrompts = {
      "Enter First and Trigger Variable", "Enter Second Variable", "Enter Third Variable", "Enter Fourth Variable"};
  for (;;) {
    if (run.GetDevVarValue("Enter Message Content", content)) return true;
    if (CarriesVariables(lib.IvarValue(content))) {
      for (int slot = 0; slot < 4; ++slot) lib.Vassign(message.Variable(slot) + "_local", message.Variable(slot));
      for (int slot = 0; slot < 4; ++slot) {
        if (run.GetDevVarValue(kVariablePrompts[static_cast<std::size_t>(slot)], message.Variable(slot) + "_local")) {
          return true;
        }
      }
      for (int slot = 0; slot < 4; ++slot) lib.Vassign(message.Variable(slot), message.Variable(slot) + "_local");
    }
    lib.Iassign(kTriggerModeCopy, lib.IvarValue(triggerMode));
    if (run.GetDevVarValue("Enter Trigger Mode", kTriggerModeCopy)) return true;
    if (lib.IvarValue(kTriggerModeCopy) != kOnChange || lib.IvarValue(content) == kDeviceStatusContent) break;
    if (run.Acknowledge("Warning - 'On-change' Trigger mode should be selected when Message Content is Device "
                        "Status")) {
      return true;
    }
  }
  lib.Iassign(triggerMode, lib.IvarValue(kTriggerModeCopy));
  const bool triggered = lib.IvarValue(triggerMode) != 0;
  if (triggered && run.GetDevVarValue("Enter Trigger Level", message.Item("compat_burst_trig_level"))) return true;
  if (run.GetDevVarValue("Enter Triggered Update Rate", message.Item("compat_update_per_int"))) return true;
  if (triggered && run.GetDevVarValue("Enter Default Update Rate", message.Item("compat_max_update_per_int"))) {
    return true;
  }
  choices.iCmdNumber = lib.IvarValue(content);
  choices.iDefaultRate = lib.LvarValue(message.Item("compat_max_update_per_int"));
  choices.iTriggerRate = lib.LvarValue(message.Item("compat_update_per_int"));
  choices.iTriggerMode = lib.IvarValue(triggerMode);
  choices.fTriggerLevel = static_cast<float>(lib.FvarValue(message.Item("compat_burst_trig_level")));
  choices.is_error = 0;
  return false;
}

// The response code of a write: 0 goes on; the warning code, where warning is set, reads the message
// back; any other code is shown and recorded in is_error. True when the body must end.
bool Judge(qv::MethodRun& run, std::int16_t command, bool warning, const qv::DDLocalValuePtr& status,
           std::int32_t& is_error) {
  const std::uint8_t code = status->Element(0);
  if (code == 0) return false;
  if (warning && code == kAdjusted) return run.Send(kReadMessage, status);
  if (run.DisplayResponseStatus(command, code)) return true;
  is_error = 1;
  return false;
}

// Writes the edited message and switches it on. A write refused after the message was switched on
// leaves it bursting with its former period or trigger: the user is told.
void WriteMessage(qv::MethodRun& run, const BurstMessage& message, const qv::DDLocalValuePtr& status,
                  const MessageChoices& choices) {
  auto& lib = run.Lib();
  auto& is_error = choices.is_error;
  lib.Iassign("burst_message_number", message.number);
  if (CarriesVariables(lib.IvarValue(message.Item("compat_burst_cmd")))) {
    if (run.Send(kWriteVariables, status) || Judge(run, kWriteVariables, true, status, is_error)) return;
  }
  if (is_error == 0) {
    lib.Iassign(message.Item("compat_burst_cmd"), static_cast<std::int16_t>(choices.iCmdNumber));
    if (run.Send(kWriteContent, status) || Judge(run, kWriteContent, true, status, is_error)) return;
  }
  bool switchedOn = false;
  if (is_error == 0) {
    lib.Iassign(message.Item("compat_burst_mode"), 1);
    if (run.Send(kWriteMode, status) || Judge(run, kWriteMode, false, status, is_error)) return;
    switchedOn = is_error == 0;
  }
  const char* former = "update period and trigger";
  if (is_error == 0) {
    lib.Lassign(message.Item("compat_max_update_per_int"), choices.iDefaultRate);
    lib.Lassign(message.Item("compat_update_per_int"), choices.iTriggerRate);
    if (run.Send(kWritePeriods, status)) return;
    if (status->Element(0) == kAdjusted) {
      if (run.Acknowledge("Value was set to the nearest possible value.")) return;
    } else if (Judge(run, kWritePeriods, false, status, is_error)) {
      return;
    }
  }
  if (run.Send(kReadMessage, status)) return;
  if (is_error == 0) {
    former = "trigger";
    lib.Iassign(message.Item("compat_burst_trig_mode"), static_cast<std::int16_t>(choices.iTriggerMode));
    lib.Fassign(message.Item("compat_burst_trig_level"), choices.fTriggerLevel);
    if (run.Send(kWriteTrigger, status) || Judge(run, kWriteTrigger, false, status, is_error)) return;
  }
  if (is_error == 0) {
    EndThroughReturnToAuto(run);
    return;
  }
  run.SetOutcome(qv::MethodOutcome::Refused);
  if (switchedOn && run.Acknowledge("Burst Message " + std::to_string(message.number + 1) +
                                    " is switched on and bursts with its former " + former + ".")) {
    return;
  }
  Close(run);
}

void ConfigureMessage(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
                      const std::string& Name, qv::DDObjectPtr& Obj, bool InAbort, const BurstMessage& message) {
  auto status = qv::MethodRun::CharArray(3);
  std::int32_t i = 0;
  std::int32_t is_error = 0;
  std::int32_t iCmdNumber = 0;
  std::int32_t iDefaultRate = 0;
  std::int32_t iTriggerRate = 0;
  std::int32_t iTriggerMode = 0;
  float fTriggerLevel = 0.0f;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("i", i), qv::Local("is_error", is_error),
              qv::Local("iCmdNumber", iCmdNumber), qv::Local("iDefaultRate", iDefaultRate),
              qv::Local("iTriggerRate", iTriggerRate), qv::Local("iTriggerMode", iTriggerMode),
              qv::Local("fTriggerLevel", fTriggerLevel)});
  const MessageChoices choices{is_error, iCmdNumber, iDefaultRate, iTriggerRate, iTriggerMode, fTriggerLevel};

  if (Open(run, status)) return;
  if (EditMessage(run, message, status, choices)) return;
  WriteMessage(run, message, status, choices);
}

// Polled: the three messages switched off. Burst: the first message's content (and, when it
// carries them and askVariables is set, its first four variables) written, and the message on.
void ChangeCommunication(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
                         const std::string& Name, qv::DDObjectPtr& Obj, bool InAbort, bool askVariables) {
  auto status = qv::MethodRun::CharArray(3);
  std::int32_t i = 0;
  std::int32_t select = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("i", i), qv::Local("select", select)});
  auto& lib = run.Lib();

  if (Open(run, status)) return;
  lib.Iassign("burst_message_number", 0);
  if (SendChecked(run, kReadMessage, status)) return;
  if (run.GetDevVarValue("Burst Mode", "compat_burst_mode_0")) return;
  if (lib.IvarValue("compat_burst_mode_0") == 0) {
    lib.Iassign("compat_burst_mode_1", 0);
    lib.Iassign("compat_burst_mode_2", 0);
    for (i = 0; i < 3; ++i) {
      lib.Iassign("burst_message_number", static_cast<std::int16_t>(i));
      if (SendChecked(run, kWriteMode, status)) return;
    }
    EndThroughReturnToAuto(run);
    return;
  }
  if (run.GetDevVarValue("Select message 1 content:", "burst_command_number")) return;
  lib.Iassign("burst_message_number", 0);
  if (SendChecked(run, kWriteContent, status)) return;
  const bool carries = CarriesVariables(lib.IvarValue("burst_command_number"));
  for (int variable = 1; carries && askVariables && variable <= 4; ++variable) {
    const auto n = std::to_string(variable);
    if (run.GetDevVarValue("Select message 1 variable " + n + ":", "burst_variable_code_" + n)) return;
  }
  if (carries && SendChecked(run, kWriteVariables, status)) return;
  if (SendChecked(run, kWriteMode, status)) return;
  Close(run);
}

}  // namespace

QV_METHOD_ATTRS(configure_message_2_method) {
  static const qv::MethodAttrsSpec spec{"Configure Message 2", kMessageHelp};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(configure_message_2_method) { ConfigureMessage(Kernel, ComponentModel, Name, Obj, InAbort, {1, "_1"}); }

QV_METHOD_ATTRS(configure_message_3_method) {
  static const qv::MethodAttrsSpec spec{"Configure Message 3", kMessageHelp};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(configure_message_3_method) { ConfigureMessage(Kernel, ComponentModel, Name, Obj, InAbort, {2, "_2"}); }

QV_METHOD_ATTRS(communication_change_method) {
  static const qv::MethodAttrsSpec spec{"Communication Change", kCommunicationHelp};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(communication_change_method) { ChangeCommunication(Kernel, ComponentModel, Name, Obj, InAbort, true); }

QV_METHOD_ATTRS(communication_change_method_menu_display) {
  static const qv::MethodAttrsSpec spec{"Communication Change", kCommunicationHelp};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(communication_change_method_menu_display) {
  ChangeCommunication(Kernel, ComponentModel, Name, Obj, InAbort, false);
}
