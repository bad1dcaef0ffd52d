// The analog output trims: against a reference meter in mA, and against a readout on a scale of
// the user's choosing.

#include <functional>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/AnalogValueReference.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr const char* kYesNo = "Yes;No|fr|Oui;Non|de|Ja;Nein|kt|.b.Yes;No.e.";
constexpr const char* kProceedChange = "Proceed;Change|fr|Exécuter;Modifier|de|Weiter;Aendern|kt|tudukeru;hennkou";

// Fixes the output at level with command 40; a rejection ends the method with the abort notice.
// registerLeave runs once the device took the level (also where its reply was cut short); it does
// nothing once the method has registered leaving fixed current mode.
bool FixOutput(qv::MethodRun& run, float level, const qv::DDLocalValuePtr& status, const qv::DDLocalValuePtr& notice,
               const std::function<void()>& registerLeave) {
  run.Lib().AssignFloat("loopCurrent", level);
  if (run.SendTaking(40, status, qv::MethodRun::kLeaveFixedCurrentMode, registerLeave)) return true;
  const std::uint8_t code = status->Element(0);
  if (code == 0) {
    registerLeave();
    return false;
  }
  if (run.DisplayResponseStatus(40, code)) return true;
  return run.AbortNotice(notice);
}

// Judges the reply of a trim command: 3 and 4 ask for the reading again, another code ends the
// method, 0 asks whether output and meter agree. retry becomes non-zero to repeat the point.
bool JudgeTrim(qv::MethodRun& run, std::int16_t command, const qv::DDLocalValuePtr& status,
               const qv::DDLocalValuePtr& notice, const qv::DDLocalValuePtr& options, const std::string& question,
               const qv::Variant& ids, std::int32_t& retry) {
  const std::uint8_t code = status->Element(0);
  if (code == 3 || code == 4) {
    if (run.DisplayResponseStatus(command, code)) return true;
    retry = 1;
    return false;
  }
  if (code != 0) {
    if (run.DisplayResponseStatus(command, code)) return true;
    return run.AbortNotice(notice);
  }
  options->SetText(run.Text(kYesNo));
  return run.SelectFromList(question, options->Text(), retry, ids);
}

// The locals of both trims, in the order of their method state; the analog trim also holds low
// and high.
struct TrimLocals {
  std::int32_t choice = 0;
  std::int32_t retry = 0;
  qv::DDLocalValuePtr status = qv::MethodRun::CharArray(3);
  std::vector<std::int32_t> var_ids = std::vector<std::int32_t>(2, 0);
  qv::DDLocalValuePtr disp_string1 = qv::MethodRun::CharArray(60);
  qv::DDLocalValuePtr disp_string2 = qv::MethodRun::CharArray(60);
  float low = 0;
  float high = 0;
  float tmp_av = 0;
  std::int32_t slen1 = 60;
  std::int32_t slen2 = 60;

  void HandTo(qv::MethodRun& run, bool withLowAndHigh) const {
    std::vector<qv::MethodLocal> locals = {qv::Local("choice", choice), qv::Local("retry", retry),
                                           qv::Local("status", status), qv::Local("var_ids", var_ids),
                                           qv::Local("disp_string1", disp_string1),
                                           qv::Local("disp_string2", disp_string2)};
    if (withLowAndHigh) {
      locals.push_back(qv::Local("low", low));
      locals.push_back(qv::Local("high", high));
    }
    for (auto local : {qv::Local("tmp_av", tmp_av), qv::Local("slen1", slen1), qv::Local("slen2", slen2)}) {
      locals.push_back(local);
    }
    run.Locals(std::move(locals));
  }
};

}  // namespace

QV_METHOD_ATTRS(transmitter_dac_trim) {
  static const qv::MethodAttrsSpec spec{"|en|Analog Trim", "|en|Calibrates the 4-20 mA signal to the plant standard."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(transmitter_dac_trim) {
  TrimLocals l;
  auto& [choice, retry, status, var_ids, disp_string1, disp_string2, low, high, tmp_av, slen1, slen2] = l;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  l.HandTo(run, true);
  auto& lib = run.Lib();

  run.IgnoreStatus();
  if (run.Acknowledge("|en|Warning - Loop should be removed from automatic control.")) return;
  if (run.Acknowledge("|en|Connect reference meter.")) return;
  if (run.Acknowledge("|en|Setting field device output to 4.000 mA.")) return;
  if (FixOutput(run, 4.0f, status, disp_string1,
                [&run] { run.AddAbortMethod(qv::MethodRun::kLeaveFixedCurrentMode); })) {
    return;
  }
  if (run.VARID("loopCurrent", var_ids[0])) return;

  struct TrimPoint {
    std::int16_t command;
    float level;
    const char* question;
  };
  const TrimPoint points[] = {
      {45, 4.0f, "|en|Field device output 4.000 mA - Is this equal to the reference meter?"},
      {46, 20.0f, "|en|Field device output 20.000 mA - Is this equal to the reference meter?"}};
  for (const auto& point : points) {
    if (point.command == 46) {
      if (run.Acknowledge("|en|Setting field device output to 20.000 mA.")) return;
      if (FixOutput(run, 20.0f, status, disp_string1, [] {})) return;
      retry = 0;
    }
    do {
      if (run.GetDevVarValue("|en|Enter Reference Meter value:", "loopCurrent")) return;
      if (run.Send(point.command, status)) return;
      lib.AssignFloat("loopCurrent", point.level);
      if (JudgeTrim(run, point.command, status, disp_string1, disp_string2, point.question,
                    qv::MethodRun::Ids(var_ids), retry)) {
        return;
      }
    } while (retry != 0);
  }
  // The trim is done; the abort path takes the loop out of fixed current.
  run.SetOutcome(qv::MethodOutcome::Completed);
  run.ProcessAbort();
}

QV_METHOD_ATTRS(scaled_dac_trim) {
  static const qv::MethodAttrsSpec spec{"|en|Scaled Trim", "|en|Scaled Trim"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(scaled_dac_trim) {
  TrimLocals l;
  auto& [choice, retry, status, var_ids, disp_string1, disp_string2, low, high, tmp_av, slen1, slen2] = l;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  l.HandTo(run, false);
  auto& lib = run.Lib();
  run.StateExtras({{"low_local", [&lib] { return qv::Variant(lib.FvarValue("low_local")); }},
                   {"high_local", [&lib] { return qv::Variant(lib.FvarValue("high_local")); }}});

  // The reading in the user's scale as a loop current.
  const auto scaled = [&lib](double reading) {
    const double low = lib.FvarValue("low_local");
    const double span = lib.FvarValue("high_local") - low;
    return static_cast<float>(16.0 / span * (reading - lib.FvarValue("low_local")) + 4.0);
  };

  run.IgnoreStatus();
  lib.Fassign("low_local", 4.0f);
  lib.Fassign("high_local", 20.0f);
  if (run.Acknowledge("|en|Warning - Loop should be removed from automatic control.")) return;
  run.AddAbortMethod("return_to_normal");

  do {
    disp_string2->SetText(run.Text(kProceedChange));
    if (run.SelectFromList("|en|Calibration will be scaled from %[.3f]{low_local} mA to %[.3f]{high_local} mA.",
                           disp_string2->Text(), retry)) {
      return;
    }
    if (retry == 0) break;
    do {
      if (run.GetDevVarValue("|en|Set Scale - Low Output value:", "low_local")) return;
      if (run.GetDevVarValue("|en|Set Scale - High Output value:", "high_local")) return;
      if (lib.FvarValue("high_local") - lib.FvarValue("low_local") == 0 &&
          run.Acknowledge("|en|High - Low = 0 is invalid.")) {
        return;
      }
    } while (lib.FvarValue("high_local") - lib.FvarValue("low_local") == 0);
  } while (retry != 0);

  if (run.Acknowledge("|en|Connect reference meter.")) return;
  if (run.Acknowledge("|en|Setting field device output to 4.000 mA.")) return;
  if (FixOutput(run, 4.0f, status, disp_string1, [&run] {
        run.RemoveAbortMethod("return_to_normal");
        run.AddAbortMethod(qv::MethodRun::kLeaveFixedCurrentMode);
      })) {
    return;
  }

  do {
    lib.Vassign("loopCurrent", "low_local");
    if (run.GetDevVarValue("|en|Enter Reference Meter value:", "loopCurrent")) return;
    tmp_av = static_cast<float>(lib.FvarValue("loopCurrent"));
    lib.AssignFloat("loopCurrent", scaled(tmp_av));
    if (run.Send(45, status)) return;
    if (JudgeTrim(run, 45, status, disp_string1, disp_string2,
                  "|en|Scaled Output: %[.3f]{low_local} mA equal readout device?", qv::MethodRun::NoVariables(),
                  retry)) {
      return;
    }
  } while (retry != 0);

  if (run.Acknowledge("|en|Setting field device output to 20.000 mA.")) return;
  if (FixOutput(run, 20.0f, status, disp_string1, [] {})) return;

  do {
    lib.Vassign("loopCurrent", "high_local");
    if (run.GetDevVarValue("|en|Enter Reference Meter value:", "loopCurrent")) return;
    const std::string reading =
        qv::ResolveAnalogValueName(Kernel, ComponentModel, {qv::DDSource::Methods, 1753, 127, 133, 137});
    if (reading == qv::kUnresolvedName) {
      // No trim is computed from a reading that cannot be found.
      run.SetOutcome(qv::MethodOutcome::Failed);
      if (run.ProcessAbort()) return;
      continue;
    }
    lib.AssignFloat("loopCurrent", scaled(lib.FvarValue(reading)));
    if (run.Send(46, status)) return;
    if (JudgeTrim(run, 46, status, disp_string1, disp_string2,
                  "|en|Scaled Output: %[.3f]{high_local} mA equal readout device?", qv::MethodRun::NoVariables(),
                  retry)) {
      return;
    }
  } while (retry != 0);
  run.SetOutcome(qv::MethodOutcome::Completed);
  run.ProcessAbort();
}
