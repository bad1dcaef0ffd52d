// The device service methods: HART lock, processor reset, locate device, polling address change
// and the re-read of the variable mapping.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr std::int16_t kDeviceIsLocked = 0x01;
constexpr std::int16_t kConfigurationLocked = 0x08;

constexpr const char* kLockedNote =
    "The device is locked. This prevents any configuration changes from being made to the device. To disable "
    "lock, run the \"Lock/Unlock\" method.";

// Refuses a locked device: the note, then the end of the method through its abort methods.
bool RefuseWhenLocked(qv::MethodRun& run, std::int16_t lockBits) {
  if ((run.Lib().IvarValue("lock_device_status_code") & lockBits) == 0) return false;
  if (run.Acknowledge(kLockedNote)) return true;
  run.EndAsNotSetUpForIt();
  return run.ProcessAbort();
}

}  // namespace

QV_METHOD_ATTRS(lock_unlock_device) {
  static const qv::MethodAttrsSpec spec{"|en|Lock/Unlock", "|en|Lock/Unlock"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(lock_unlock_device) {
  auto status = qv::MethodRun::CharArray(3);
  std::int32_t locked = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("locked", locked)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  run.AddAbortMethod("method_complete");
  if (run.Send(76, status) || run.ResponseCheck(76, status)) return;
  locked = lib.IvarValue("lock_device_status_code") & kDeviceIsLocked;
  lib.Iassign("lock_device_code_local", static_cast<std::int16_t>(locked != 0 ? 3 : 0));
  if (run.GetDevVarValue("If locked, the device must be unlocked before changing configuration.",
                         "lock_device_code_local")) {
    return;
  }
  lib.Iassign("lock_device_code", lib.IvarValue("lock_device_code_local"));
  if (run.Send(71, status) || run.ResponseCheck(71, status)) return;
  if (run.Send(76, status) || run.ResponseCheck(76, status)) return;
  run.RemoveAllAbortMethods();
  run.Delay(1, "Method Complete");
}

QV_METHOD_ATTRS(device_master_reset) {
  static const qv::MethodAttrsSpec spec{
      "|en|Processor Reset",
      "|en|Master Reset- Commands the electronics to reset and perform a self test. Reports any errors that "
      "occured."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(device_master_reset) {
  std::int32_t choice = 0;
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("choice", choice), qv::Local("status", status)});

  run.IgnoreStatus();
  if (run.Acknowledge("Warning - Loop should be removed from automatic control.")) return;
  run.AddAbortMethod("auto_loop_msg");
  if (run.Send(76, status) || run.ResponseCheck(76, status)) return;
  if (RefuseWhenLocked(run, kDeviceIsLocked)) return;
  if (run.SelectFromList("|en|Warning - Loop should be removed from automatic control.",
                         "|en|Cancel. Do not reset this device;Continue. Reset this device", choice)) {
    return;
  }
  if (choice == 0) {
    run.EndAtUsersChoice();
    run.ProcessAbort();
    return;
  }
  if (choice != 1) return;
  if (run.Send(42, status) || run.ResponseCheck(42, status)) return;
  if (run.Delay(6, "|en|Processor Reset in progress\r\nPlease wait...")) return;
  if (run.SendCommand(180)) return;
  run.RemoveAllAbortMethods();
  if (run.Acknowledge("|en|Processor has been reset.")) return;
  run.Acknowledge("Note - Loop may be returned to automatic control.");
}

QV_METHOD_ATTRS(method_find_device_H95) {
  static const qv::MethodAttrsSpec spec{"Locate Device", "Locate Device launches Locate Device method."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(method_find_device_H95) {
  auto status = qv::MethodRun::CharArray(3);
  std::int32_t select = 0;
  auto disp_string = qv::MethodRun::CharArray(100);
  std::int32_t step = 0;
  std::int32_t count = 0;
  std::int32_t button = 0;
  std::int32_t end = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("select", select), qv::Local("disp_string", disp_string),
              qv::Local("step", step), qv::Local("count", count), qv::Local("button", button), qv::Local("end", end)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  if (run.SendCommand(15)) return;
  if (lib.IvarValue("write_protect") == 1) {
    if (run.Acknowledge("Aborting - Write Protection is enabled, it must be disabled prior to this operation.")) return;
    run.EndAsNotSetUpForIt();
    if (run.ProcessAbort()) return;
  }
  if (run.SendCommand(76)) return;
  if ((lib.IvarValue("lock_device_status_code") & kDeviceIsLocked) != 0) {
    if (run.Acknowledge("|en|Aborting - HART lock is enabled, it must be disabled prior to this operation.")) return;
    run.EndAsNotSetUpForIt();
    if (run.ProcessAbort()) return;
  }
  if (run.Acknowledge("|en|This procedure will help identify the device in the field by showing 0-0-0 on the "
                      "device display. A display needs to be installed on the device for this procedure to work "
                      "properly.")) {
    return;
  }
  if (run.Send(72, status)) return;
  for (;;) {
    if (run.WaitForCancel(5,
                          "|en|The device will continue to display 0-0-0 until the sequence is concluded. Cancel to "
                          "conclude.\r\n\r\n\r\n\r\nIt may take up to 60 seconds until the display is turned to normal "
                          "operation.")) {
      // "Cancel to conclude" is the way out of the sequence.
      if (run.Outcome() == qv::MethodOutcome::Cancelled) run.EndAtUsersChoice();
      return;
    }
    if (run.Send(72, status)) return;
    const std::uint8_t code = status->Element(0);
    if (code == 9) {
      if (run.Acknowledge("The device was found in the field.")) return;
      run.SetOutcome(qv::MethodOutcome::Completed);
      if (run.ProcessAbort()) return;
      // Running as an abort method, the sequence ends here as well.
      return;
    }
    if (code == 16 && run.DisplayResponseStatus(72, 16)) return;
  }
}

QV_METHOD_ATTRS(change_polling_address_method) {
  static const qv::MethodAttrsSpec spec{"Change Polling Address", ""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(change_polling_address_method) {
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  if (run.Acknowledge("Warning - Loop should be removed from automatic control.")) return;
  run.AddAbortMethod("return_to_auto");
  if (run.Send(76, status) || run.ResponseCheck(76, status)) return;
  // A locked device, or one whose configuration cannot be changed, is not sent command 6.
  if (RefuseWhenLocked(run, kDeviceIsLocked | kConfigurationLocked)) return;
  if (run.Send(15, status) || run.ResponseCheck(15, status)) return;
  if (lib.IvarValue("write_protect") == 1) {
    if (run.Acknowledge("The security switch is currently enabled. This prevents any configuration changes from "
                        "being made to the device. To disable security, move the switch located on the device to "
                        "the disabled position.")) {
      return;
    }
    run.EndAsNotSetUpForIt();
    if (run.ProcessAbort()) return;
  }
  if (run.Send(7, status) || run.ResponseCheck(7, status)) return;
  if (run.GetDevVarValue("Enter Polling Address", "polling_address")) return;
  lib.Iassign("loop_current_mode", static_cast<std::int16_t>(lib.IvarValue("polling_address") != 0 ? 0 : 1));
  if (run.Send(6, status) || run.ResponseCheck(6, status)) return;
  run.RemoveAllAbortMethods();
  run.Acknowledge("Note - Loop may be returned to automatic control.");
}

QV_METHOD_ATTRS(AM_re_read_mapping) {
  static const qv::MethodAttrsSpec spec{"|en|Re-read Var Map", "|en|Re-reads the variable mapping."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(AM_re_read_mapping) {
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  auto& lib = run.Lib();
  lib.SetAllRespCode(0);
  lib.SetDeviceStatus(255, 0);
  lib.SetXmtrDeviceStatus(255, 0);
  lib.SetXmtrAllRespCode(0);
  for (const std::int16_t command : {50, 15, 14}) {
    if (run.SendCommand(command)) return;
  }
}
