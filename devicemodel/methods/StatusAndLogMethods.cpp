// Device status pages, the alert refresh, the configuration-changed flag, the self test, the
// status log and the variable summary.

#include <array>
#include <initializer_list>
#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/AnalogValueReference.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/MethodSteps.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDLocalValue.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"

namespace {

constexpr std::int16_t kResetConfigurationChanged = 38;
constexpr std::int16_t kSelfTest = 41;
constexpr std::int16_t kReadAdditionalStatus = 48;
constexpr std::int16_t kReadLoggedStatus = 178;
constexpr std::int16_t kClearLoggedStatus = 179;
constexpr const char* kLoopReminder = "Warning - Return control loop to automatic control.";

// The order in which the methods show the bits of a status byte: the operation byte (2) shows
// 0x20 after 0x04 and 0x80 before 0x40.
constexpr std::array<std::uint8_t, 8> kAscendingBits = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80};
constexpr std::array<std::uint8_t, 8> kOperationBits = {0x01, 0x02, 0x04, 0x20, 0x08, 0x10, 0x80, 0x40};
constexpr int kOperationByte = 2;

// One message per set bit of the listed bytes, from the bit descriptions of <prefix><byte>.
// True when the body must end.
bool ShowStatusBits(qv::MethodRun& run, const qv::DDLocalValuePtr& bytes, const std::string& prefix,
                    std::initializer_list<int> elements) {
  for (const int element : elements) {
    const std::uint8_t value = bytes->Element(element);
    for (const std::uint8_t bit : element == kOperationByte ? kOperationBits : kAscendingBits) {
      if ((value & bit) == 0) continue;
      run.DisplayXmtrStatus(prefix + std::to_string(element), bit);
      if (run.Aborted()) return true;
    }
  }
  return false;
}

// A status page: one text, then the end.
void ShowStatusPage(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel, const std::string& Name,
                    qv::DDObjectPtr& Obj, bool InAbort) {
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Acknowledge("|en|No Active Alerts");
}

// Reads the additional status so that the alert views show the device's present state.
void RefreshAlerts(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel, const std::string& Name,
                   qv::DDObjectPtr& Obj, bool InAbort) {
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.IgnoreStatus();
  run.Send(kReadAdditionalStatus, status);
}

}  // namespace

QV_METHOD_ATTRS(method_device_status_H95) {
  static const qv::MethodAttrsSpec spec{"Device Status: Good", ""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}
QV_METHOD_BODY(method_device_status_H95) { ShowStatusPage(Kernel, ComponentModel, Name, Obj, InAbort); }

QV_METHOD_ATTRS(method_no_active_alerts_H95) {
  static const qv::MethodAttrsSpec spec{"|en|Active Alerts", ""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}
QV_METHOD_BODY(method_no_active_alerts_H95) { ShowStatusPage(Kernel, ComponentModel, Name, Obj, InAbort); }

QV_METHOD_ATTRS(method_refresh_alert_H95) {
  static const qv::MethodAttrsSpec spec{"Refresh Alerts", ""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}
QV_METHOD_BODY(method_refresh_alert_H95) { RefreshAlerts(Kernel, ComponentModel, Name, Obj, InAbort); }

QV_METHOD_ATTRS(refresh_alerts) {
  static const qv::MethodAttrsSpec spec{"Refresh Alerts", ""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}
QV_METHOD_BODY(refresh_alerts) { RefreshAlerts(Kernel, ComponentModel, Name, Obj, InAbort); }

QV_METHOD_ATTRS(method_clear_config_changed) {
  static const qv::MethodAttrsSpec spec{"Clear Config Changed Flag"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(method_clear_config_changed) {
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.IgnoreStatus();
  if (run.Acknowledge("Clear Configuration Changed")) return;
  run.SendCommand(kResetConfigurationChanged);
}

QV_METHOD_ATTRS(self_test) {
  static const qv::MethodAttrsSpec spec{
      "Self test|fr|Autotest|de|Selbsttest|kt|seruhu tesuto",
      "|en|Self Test- Directs the electronics to perform a self test.Reports any errors that occured."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// A device still busy with its self test is read again at once, five reads at most; a refused read
// ends the run refused.
QV_METHOD_BODY(self_test) {
  static constexpr int kStatusReads = 5;
  static constexpr const char* kWaiting = "|en|Self test in\r\nprogress please wait...";
  auto status = qv::MethodRun::CharArray(3);
  auto xmtr_status = qv::MethodRun::CharArray(25);
  std::int32_t number_of_tries = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("xmtr_status", xmtr_status),
              qv::Local("number_of_tries", number_of_tries)});
  run.IgnoreStatus();

  if (run.Acknowledge("|en|Warning - Pressing Next will change device output.Put loop in manual."
                      "|en zz|Warning - Pressing OK will change device output.Put loop in manual.")) {
    return;
  }
  run.AddAbortMethod("auto_loop_msg");
  // A refused start is no self test: its reason, then the end through the abort methods.
  if (run.Send(kSelfTest, status) || run.ResponseCheck(kSelfTest, status)) return;
  if (run.Delay(6, kWaiting)) return;
  for (number_of_tries = 0;;) {
    run.GetMoreStatus(status, xmtr_status);
    if (run.AbortedAfterMoreStatus()) return;
    ++number_of_tries;
    // At most five reads, one right after the other.
    if (status->Element(0) != qv::HartResponseCode::Busy || number_of_tries == kStatusReads) break;
  }
  if (status->Element(0) == qv::HartResponseCode::Busy) {
    if (run.Acknowledge("|en|Device maybe stuck in selftest.")) return;
  } else if (!run.Accepted("read_additional_device_status", status->Element(0))) {
    // A refused read brings no status to judge: its reason, then the end through the abort methods.
    run.ResponseCheck(kReadAdditionalStatus, status);
    return;
  } else if (xmtr_status->Element(0) == 0 && xmtr_status->Element(1) == 0 && xmtr_status->Element(2) == 0 &&
             xmtr_status->Element(3) == 0 && xmtr_status->Element(4) == 0) {
    if (run.Acknowledge("|en|Self Test OK")) return;
  } else if (ShowStatusBits(run, xmtr_status, "device_specific_status_", {0, 1, 2, 3, 4})) {
    return;
  }
  run.Acknowledge(kLoopReminder);
}

QV_METHOD_ATTRS(view_log) {
  static const qv::MethodAttrsSpec spec{
      "|en|View Log",
      "|en|View Log - Reports any errors that have occured since the device was last reset,the device lost "
      "power, or the status log was cleared."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// A log the device did not hand over is neither shown from stale values nor offered for clearing.
QV_METHOD_BODY(view_log) {
  static constexpr std::array<const char*, 5> kLogBytes = {"logged_status_0", "logged_status_1", "logged_status_2",
                                                           "logged_status_3", "logged_status_4"};
  auto log_status = qv::MethodRun::CharArray(25);
  auto status = qv::MethodRun::CharArray(3);
  std::int32_t clear_log_choice = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("clear_log_choice", clear_log_choice), qv::Local("log_status", log_status)});
  auto& lib = run.Lib();
  run.IgnoreStatus();

  if (run.Send(kReadLoggedStatus, status)) return;
  if (run.ResponseCheck(kReadLoggedStatus, status)) return;
  for (std::size_t i = 0; i < kLogBytes.size(); ++i) {
    log_status->SetElement(static_cast<std::int32_t>(i), static_cast<std::uint8_t>(lib.IvarValue(kLogBytes[i])));
  }
  // The summary byte (3) only repeats the others.
  if (log_status->Element(0) == 0 && log_status->Element(1) == 0 && log_status->Element(2) == 0 &&
      log_status->Element(4) == 0) {
    run.Acknowledge("|en|No Logged Entries");
    return;
  }
  if (ShowStatusBits(run, log_status, "logged_status_", {0, 1, 2, 4})) return;
  if (run.SelectFromList("|en|Should the status log be cleared?", "|en|Yes - Clear;No - Keep", clear_log_choice)) {
    return;
  }
  if (clear_log_choice != 0) return;
  if (run.Send(kClearLoggedStatus, status)) return;
  run.ResponseCheck(kClearLoggedStatus, status);
}

QV_METHOD_ATTRS(clear_log) {
  static const qv::MethodAttrsSpec spec{
      "|en|Clear Alert History", "|en|Clear Log - Clears any errors that have been logged in the status history log."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// "Status Log Cleared" only when the device accepted; its refusal is shown instead.
QV_METHOD_BODY(clear_log) {
  auto status = qv::MethodRun::CharArray(3);
  std::int32_t clear_log_choice = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("clear_log_choice", clear_log_choice)});
  run.IgnoreStatus();

  if (run.SelectFromList("|en|Status history log will be cleared", "|en|Continue;Abort", clear_log_choice)) return;
  if (clear_log_choice != 0) {
    run.EndAtUsersChoice();
    return;
  }
  if (run.Send(kClearLoggedStatus, status)) return;
  if (run.ResponseCheck(kClearLoggedStatus, status)) return;
  run.Acknowledge("|en|Status Log Cleared");
}

QV_METHOD_ATTRS(method_variable_summary_H95) {
  static const qv::MethodAttrsSpec spec{"|en|Variable Summary", ""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(method_variable_summary_H95) {
  std::vector<std::int32_t> var_id(7, 0);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("var_id", var_id)});

  const std::string analogValue =
      qv::ResolveAnalogValueName(Kernel, ComponentModel, {qv::DDSource::Methods, 5601, 43, 49, 53});
  const std::array<std::string, 7> shown = {
      "sensor1_digital_value", "sensor1_digital_units", "sensor1_data_quality", analogValue,
      "sensor2_digital_value", "sensor2_digital_units", "sensor2_data_quality"};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (run.VARID(shown[i], var_id[i])) return;
  }
  // A value whose read failed is not shown as the device's: the run ends refused, the value named.
  const auto readFailed = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      if (qv::ReadFailed(ComponentModel, shown[i])) {
        run.EndAsValueNotRead(shown[i]);
        return true;
      }
    }
    return false;
  };
  if (readFailed(0, 4)) return;
  const auto ids = qv::MethodRun::Ids(var_id);
  if (run.Acknowledge("Sensor 1 Temperature:\r\nValue %0 %1\r\nStatus %2\r\n\r\nAnalog Output:\r\nValue %3 mA\r\n",
                      ids)) {
    return;
  }
  if (readFailed(4, shown.size())) return;
  run.Acknowledge("Sensor 2 Temperature:\r\nValue %4 %5\r\nStatus %6\r\n", ids);
}
