// The loop notices and completion methods: short messages that other methods register as their
// abort methods, or that run on their own.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/methods/run/MethodAttributes.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace {

constexpr const char* kReturnToNormalNote =
    "NOTE-Loop may be returned to automatic control"
    "|fr|NOTA- La boucle peut être remise en mode automatique"
    "|de|HINWEIS- Autom. Steuerg ev. wieder einschalten"
    "|kt|.b.NOTE - .e.ru-puwo o-tokonntoro-runi modositekudasai";

constexpr const char* kSendWarning =
    "WARN-Remove loop from automatic control before sending. You may return loop to automatic control after "
    "sending."
    "|fr|ATTENTION- Sortir la boucle du mode automatique avant de transmettre."
    "|de|WARNUNG-Vor Senden die automatische Steuerung abschalten. Nach Senden autom. Steuerg. ev. wieder "
    "einschalten."
    "|kt|.b.WARN - .e.de-tawo sousinnsurumaeni ru-puno o-tokonntoro-ruwo kaizyositekudasai. sousinnwo "
    "syuuryousitara ru-puwo o-tokonntoro-runi modositekudasai.";

// The body of a note: a dictionary text shown in a character array of the given size, acknowledged
// by the user.
void AcknowledgeDictionaryText(const qv::IDDKernelPtr& Kernel, const qv::IDDComponentsPtr& ComponentModel,
                               const std::string& Name, qv::DDObjectPtr& Obj, bool& InAbort, std::int32_t size,
                               const char* text) {
  auto disp_string1 = qv::MethodRun::CharArray(size);
  std::int32_t slen1 = size;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("disp_string1", disp_string1), qv::Local("slen1", slen1)});
  disp_string1->SetText(run.Text(text));
  run.Acknowledge(disp_string1->Text());
}

}  // namespace

QV_METHOD_ATTRS(return_to_normal) {
  static const qv::MethodAttrsSpec spec{"Aborting return to normal"
                                        "|fr|Abandon retour norm"
                                        "|de|Abbruch Rückk. zu normal"
                                        "|kt|no-marumo-doni modosimasu"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(return_to_normal) {
  AcknowledgeDictionaryText(Kernel, ComponentModel, Name, Obj, InAbort, 60, kReturnToNormalNote);
}

QV_METHOD_ATTRS(warning_message) {
  static const qv::MethodAttrsSpec spec{"Set loop to manual"
                                        "|fr|Mettre bcle en man"
                                        "|de|Kreis a.Hand nehm."
                                        "|kt|ru-puwo manyuarunisimasu"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(warning_message) {
  AcknowledgeDictionaryText(Kernel, ComponentModel, Name, Obj, InAbort, 125, kSendWarning);
}

QV_METHOD_ATTRS(finish_squawk) {
  static const qv::MethodAttrsSpec spec{"|en|Finish Squawk"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(finish_squawk) {
  auto disp_string1 = qv::MethodRun::CharArray(60);
  std::int32_t slen1 = 60;
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("disp_string1", disp_string1), qv::Local("slen1", slen1), qv::Local("status", status)});
  run.Acknowledge("Device in Find Mode. Select OK to turn off.");
}

QV_METHOD_ATTRS(auto_loop_msg) {
  static const qv::MethodAttrsSpec spec{
      "|en|Loop Notice", "|en|Notify the operator that the control loop should be return to automatic."};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(auto_loop_msg) {
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Acknowledge("Warning - Return control loop to automatic control.");
}

QV_METHOD_ATTRS(return_to_auto) {
  static const qv::MethodAttrsSpec spec{""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(return_to_auto) {
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Acknowledge("Note - Loop may be returned to automatic control.");
}

QV_METHOD_ATTRS(method_complete) {
  static const qv::MethodAttrsSpec spec{""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(method_complete) {
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Delay(1, "Method Complete");
}
