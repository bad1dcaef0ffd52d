// The loop test and leaving fixed current mode.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/AnalogValueReference.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/methods/run/UndoWarnings.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

// Command 40 with a current of 0 is sent at most this many times (3 s apart) before the method
// tells the user that the loop may still be fixed.
constexpr int kLeaveFixedCurrentTries = 10;
constexpr std::int32_t kPassWait = 3;  // seconds before each command 40

}  // namespace

QV_METHOD_ATTRS(leave_fixed_current_mode) {
  static const qv::MethodAttrsSpec spec{
      "Leaving fixed crnt mode"
      "|fr|Stie mde courant cst"
      "|de|Ende Fest-Stromausgang"
      "|kt|kotei dennryuumo-dowo owarimasu",
      "Leaving Fixed Current Mode- Takes the Analog Output out of a mode where the output was a constant value, "
      "and returns the output to a mode where the output the tracks the input."
      "|fr|Sortie du mode courant constant- Fait sortir la sortie analogique sélectionnée du mode courant "
      "constant pour la ramener dans un mode où elle suit les variations du signal d'entrée."
      "|de|Fest-Stromausgang beenden- Der analoge Ausgang war auf einen bestimmten Ausgangswert fest "
      "eingestellt. Es erfolgt die Rückkehr zu der Betriebsart, bei der der Ausgang wieder dem Eingangswert "
      "folgt.",
      {10, 3}};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

// Sends command 40 with 0 until the device confirms it: a reply with response code 0 and no
// communication error. A reply with a communication error is no confirmation.
QV_METHOD_BODY(leave_fixed_current_mode) {
  auto status = qv::MethodRun::CharArray(3);
  auto disp_string1 = qv::MethodRun::CharArray(60);
  std::vector<std::int32_t> var_id(1, 0);
  std::int32_t slen1 = 60;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("disp_string1", disp_string1), qv::Local("var_id", var_id),
              qv::Local("slen1", slen1)});
  run.IgnoreStatus();

  const std::string current =
      qv::ResolveAnalogValueName(Kernel, ComponentModel, {qv::DDSource::Main, 1120, 47, 53, 57});
  run.Lib().AssignFloat(current, 0.0f);

  const auto confirmation = run.SendUntilConfirmed(
      40, status, kLeaveFixedCurrentTries, "return the loop to automatic control", qv::kLoopMayBeFixed, kPassWait,
      [&run] { return run.Delay(kPassWait, "|en|Returning field device to original output."); });
  // Also a device lost or a cancel of the method run on its own leaves the loop as it may be.
  if (run.WarnUnconfirmed(confirmation == qv::MethodRun::Confirmation::Confirmed, qv::kLoopMayBeFixed)) return;
  run.Acknowledge("|en|Note - Loop may be returned to automatic control.");
}

QV_METHOD_ATTRS(transmitter_loop_test) {
  static const qv::MethodAttrsSpec spec{
      "|en|Perform Loop Test",
      "Loop test- Allows the User to manually manipulate the Analog Output to a selected constant output value."
      "|fr|Test de boucle- Permet à l'utilisateur de donner manuellement à la sortie analogique une valeur "
      "constante."
      "|de|Meßkreistest- ermöglicht es, den Analogausgang auf einen gewünschten festen Wert einzustellen."
      "|kt|ru-putesuto - anarogusyuturyokuwo yu-za-gasenntakusita ataide koteisyuturyokusimasu"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(transmitter_loop_test) {
  auto status = qv::MethodRun::CharArray(3);
  auto disp_string1 = qv::MethodRun::CharArray(60);
  auto disp_string2 = qv::MethodRun::CharArray(60);
  std::int32_t choice = 0;
  std::vector<std::int32_t> var_id(1, 0);
  std::int32_t use_abort_method = 0;
  std::int32_t slen1 = 60;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("choice", choice), qv::Local("var_id", var_id),
              qv::Local("use_abort_method", use_abort_method), qv::Local("disp_string1", disp_string1),
              qv::Local("disp_string2", disp_string2), qv::Local("slen1", slen1)});
  auto& lib = run.Lib();

  if (run.Acknowledge("|en|Warning - Loop should be removed from automatic control.")) return;
  lib.SetAllRespCode(0);
  lib.SetDeviceStatus(255, 0);
  lib.SetXmtrDeviceStatus(255, 0);
  lib.SetXmtrAllRespCode(0);
  const auto registerLeave = [&run, &use_abort_method] {
    run.AddAbortMethod(qv::MethodRun::kLeaveFixedCurrentMode);
    use_abort_method = 1;
  };

  do {
    if (run.SelectFromList("|en|Choose Analog Output Level:", "|en|4 mA;20 mA;Simulate Alarm;Other;Exit", choice)) {
      return;
    }
    switch (choice) {
      case 0:
        lib.AssignFloat("loopCurrent", 4.0f);
        break;
      case 1:
        lib.AssignFloat("loopCurrent", 20.0f);
        break;
      case 2: {
        if (run.SendCommand(15)) return;
        if (run.SendCommand(189)) return;
        const double level = lib.IvarValue("loop_alarm_code") == 0 ? lib.FvarValue("high_alarm_level")
                                                                   : lib.FvarValue("low_alarm_level");
        lib.AssignFloat("loopCurrent", static_cast<float>(level));
        break;
      }
      case 3:
        if (run.GetDevVarValue("|en|Output:", "loopCurrent")) return;
        break;
      default:
        // Exit: the abort path takes the loop out of fixed current.
        run.SetOutcome(qv::MethodOutcome::Completed);
        if (run.ProcessAbort()) return;
        break;
    }
    if (run.SendTaking(40, status, qv::MethodRun::kLeaveFixedCurrentMode, [&] {
          if (use_abort_method == 0) registerLeave();
        })) {
      return;
    }
    if (use_abort_method == 0) {
      const std::uint8_t code = status->Element(0);
      if (code != 0 && code != 3 && code != 4) {
        if (run.DisplayResponseStatus(40, code)) return;
        if (run.AbortNotice(disp_string1)) return;
      } else if (code == 0) {
        registerLeave();
      }
    }
    const std::uint8_t code = status->Element(0);
    if (code != 0) {
      if (run.DisplayResponseStatus(40, code)) return;
      if (code != 3 && code != 4 && run.AbortNotice(disp_string1)) return;
    } else {
      if (run.VARID("loopCurrent", var_id[0])) return;
      if (run.Acknowledge("|en|Field device output is fixed at %0 mA.", qv::MethodRun::Ids(var_id))) return;
    }
  } while (choice < 4);

  run.Acknowledge("|en|Note - Loop may be returned to automatic control.");
}
