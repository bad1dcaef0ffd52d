// Switching the transmitter between HART Universal Revision 5 and 7: the message "HART5" or
// "HART7" written with command 17 requests the switch.

#include <string>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDLocalValue.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace {

// Passed to Send and again to DisplayResponseStatus, so a response code is looked up for the
// command that produced it.
constexpr std::int16_t kWriteMessage = 17;

// The message as the parameter database holds it, without the blanks after it.
std::string StoredMessage(const qv::IDDComponentsPtr& ComponentModel) {
  // An entry that is not found, or that gives no variable, yields an empty text. That never equals
  // "HART5" or "HART7", so the caller asks again instead of failing.
  const auto database = ComponentModel->DDWorkerDB();
  if (!database) qv::RaiseVbError(qv::VbErrorCode::ObjectNotSet);
  const auto entry = database->ReadObject(qv::DDDefinition::Create("message", qv::DDItemKind::Variable));
  const auto variable = entry ? entry->MakeVariable() : nullptr;
  std::string text = variable ? variable->Value().ToString() : std::string();
  // For "HART7   " the last non-blank is at index 4, so the erase starts at 5 and leaves "HART7".
  // For an empty or all-blank text the search gives npos, and npos + 1 wraps to 0, which clears
  // the whole string. Leading blanks stay.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

}  // namespace

QV_METHOD_ATTRS(METHOD_change_hart_rev_basic) {
  static const qv::MethodAttrsSpec spec{"Change HART Rev", ""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// The typed message must be the one that requests the switch (asked again, or the method ends);
// after the write the revision is read back with command 0 and a revision that did not change is
// reported as not confirmed.
QV_METHOD_BODY(METHOD_change_hart_rev_basic) {
  auto status = qv::MethodRun::CharArray(3);
  auto disp_string1 = qv::MethodRun::CharArray(60);
  std::int32_t slen1 = 60;
  std::vector<std::int32_t> ids(2, 0);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("disp_string1", disp_string1), qv::Local("slen1", slen1),
              qv::Local("ids", ids)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  if (run.Acknowledge("|en|Warning - Loop should be removed from automatic control.\r\nThis may affect device "
                      "output.")) {
    return;
  }
  // Added only once the loop warning has been acknowledged, so a return at that first prompt
  // leaves without it. It stays registered for the rest of the body.
  run.AddAbortMethod("return_to_normal");
  const std::int16_t current = lib.IvarValue("universal_revision");
  // This must come before the target is chosen: the choice below turns everything but 5 into "5",
  // so a 6 would otherwise be offered a switch to revision 5.
  if (current != 5 && current != 7) {
    if (run.Acknowledge("Unsupported HART Revision. Method aborted.")) return;
    run.EndAsNotSetUpForIt();
    run.ProcessAbort();
    return;
  }
  const std::string from = std::to_string(current);
  // With current 5, from is "5", to is "7" and the text to type is "HART7"; with current 7 it is
  // "HART5".
  const std::string to = current == 5 ? "7" : "5";
  if (run.Acknowledge("This device is currently configured to communicate in HART Universal\r\nRevision " + from +
                      ".\r\n\r\nContinuing will change the configuration of this device to communicate in\r\nHART "
                      "Universal Revision " +
                      to + ".")) {
    return;
  }
  // The text keeps the device description's two blanks before HART 7.
  if (run.Acknowledge("Warning - Verify that your systems are prepared to support HART Universal Revision " + to +
                      " devices.\r\n1. Refer to system documentation to determine compatibility with " +
                      (to == "7" ? " " : "") + "HART " + to + " communication.\r\n2. Verify that the HART " + to +
                      " Device Driver is installed.")) {
    return;
  }
  if (run.Acknowledge("Reference product and system documentation for more information.\r\n\r\nContinuing will "
                      "change the configuration of this device to communicate in\r\nHART Universal Revision " +
                      to + ". During this process, intermittent communication may occur.")) {
    return;
  }
  const std::string expected = "HART" + to;
  // The loop is left for the write only by a matching text; the other ways out return from the
  // method. Command 17 is therefore never sent with a message that differs from the expected one
  // in more than trailing blanks.
  for (;;) {
    if (run.GetDevVarValue("Enter '" + expected + "' to switch from HART" + from + " mode to " + expected + " mode:",
                           "message")) {
      return;
    }
    // The prompt stores its input in the message variable, so the text is fetched from the
    // database. The comparison is exact: "HART7  " passes, while "hart7" and " HART7" are asked
    // for again.
    if (StoredMessage(ComponentModel) == expected) break;
    std::int32_t again = 0;
    if (run.SelectFromList("|en|The text must be '" + expected + "'. Enter it again?", "|en|Yes;No - Abort method",
                           again)) {
      return;
    }
    // The choice is the index in "Yes;No - Abort method": 0 goes round the loop again, 1 records
    // the user's choice as the reason and aborts.
    if (again != 0) {
      run.EndAtUsersChoice();
      run.ProcessAbort();
      return;
    }
  }
  if (run.Send(kWriteMessage, status)) return;
  // A non-zero response code is shown but does not decide the result. If neither call asks to end,
  // the method goes on to the read-back, which tells whether the revision changed.
  if (const std::uint8_t code = status->Element(0); code != 0) {
    if (run.DisplayResponseStatus(kWriteMessage, code)) return;
    if (run.AbortNotice(disp_string1)) return;
  }
  if (run.SendCommand(0)) return;
  // The value is compared with the target, not just with the old one. Starting from 5, only a 7
  // counts as confirmed. The text in to is "5" or "7", so stoi has a number to parse.
  if (lib.IvarValue("universal_revision") != std::stoi(to)) {
    run.SetOutcome(qv::MethodOutcome::Refused);
    if (run.Acknowledge("|en|The device still reports HART Universal Revision " + from +
                        ": the change is not confirmed.")) {
      return;
    }
    run.ProcessAbort();
    return;
  }
  // The result is not tested because nothing follows that an early end would have to skip.
  run.Acknowledge("Confirm that this device is now configured to communicate in HART Universal Revision " + to +
                  ".\r\n\r\nWarning - You may experience communication issues between the system and transmitter due "
                  "to the transmitter HART revision change. Restart the asset management system to access HART " +
                  to + " functionality and proper HART communications.");
}
