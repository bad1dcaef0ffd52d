// Methods of the loop test and analog output group.

#include "devicemodel/ItemProcedures.h"
#include "devicemodel/methods/MethodAttributes.h"
#include "devicemodel/methods/MethodRun.h"
#include "interfaces/IDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

QV_METHOD_ATTRS(return_to_normal) {
  static const qv::MethodAttrsSpec spec{"Aborting return to normal"
                                        "|fr|Abandon retour norm"
                                        "|de|Abbruch R?ckk. zu normal"
                                        "|kt|no-marumo-doni modosimasu"};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_BODY(return_to_normal) {
  auto disp_string1 = std::make_shared<qv::DDLocalValue>(60);
  std::int32_t slen1 = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);

  slen1 = 60;
  disp_string1->SetValue(run.Lib().LangText(
      "NOTE-Loop may be returned to automatic control"
      "|fr|NOTA- La boucle peut ?tre remise en mode automatique"
      "|de|HINWEIS- Autom. Steuerg ev. wieder einschalten"
      "|kt|.b.NOTE - .e.ru-puwo o-tokonntoro-runi modositekudasai"));
  run.HandOver({{"disp_string1", qv::Variant(disp_string1)}, {"slen1", qv::Variant(slen1)}});
  run.Lib().Acknowledge(disp_string1->Value(), qv::MethodRun::NoVariables());
  if (run.Aborted()) return;
}

QV_METHOD_ATTRS(leave_fixed_current_mode) {
  static const qv::MethodAttrsSpec spec{"Leaving fixed crnt mode"
                                        "|fr|Stie mde courant cst"
                                        "|de|Ende Fest-Stromausgang"
                                        "|kt|kotei dennryuumo-dowo owarimasu",
                                        nullptr,
                                        {10, 3}};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_ATTRS(return_to_auto) {
  static const qv::MethodAttrsSpec spec{""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}

QV_METHOD_ATTRS(method_complete) {
  static const qv::MethodAttrsSpec spec{""};
  return qv::BuildMethodAttrs(Kernel, ComponentModel, Obj, spec);
}
