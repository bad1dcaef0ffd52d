// Variables of the analog output: the loop current, the alarm direction and the analog channel
// flags (the text of its one bit copied from the analog channel flag table).

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr VariableBlock kLoopAlarmCode{
    .label = "|en|Alarm Direction",
    .help = "Analog Output Alarm Type- Defines how the Analog Output will respond when the Field Device detects "
            "that the Analog Output may not be tracking the associated Field Device Variable. NOTE- The Digital "
            "Value representation may not be determinate."
            "|fr|Type d'alarme de sortie analogique- Définit la façon dont se comporte la sortie analogique quand "
            "l'instrument détecte qu'il n'est pas certain que la sortie analogique suive la variable d'instrument "
            "correspondante. NOTA- La représentation numérique peut être indéterminée."
            "|de|Analogausgang Alarmart- bestimmt das Verhalten des Analogausgangs, wenn das Feldgerät feststellt, "
            "daß der Analogausgang möglicherweise nicht mehr in Uebereinstimmung mit der Variablen des Feldgeräts "
            "ist. ANMERKUNG- Der digitale Wert kann unbestimmt sein."
            "|kt|.b.AO .e.ara-mutaipu (anarogusyuturyoku ara-mutaipu) - anarogusyuturyokuga fwi-rudodebaisu "
            "bariaburuni tuizyuudekinaitokini anarogusyuturyokuwo dousuruka teigisimasu. .b.Note - .e.dezitaruti "
            "hyouziniha eikyousimasenn.",
    .classFlags = CodeBits({DDClassFlag::AnalogOutput}),
    .handling = VarHandling::Read,
    .size = 1,
};

constexpr EnumRow kLoopAlarmCodes[] = {
    {0, "|en|High", ""},
    {1, "|en|Low", ""},
};

constexpr VariableBlock kLoopFlags{
    .label = "Channel flags",
    .help = "Analog Channel Flags- Defines the characteristics of the Analog Channel.",
    .classFlags = CodeBits({DDClassFlag::AnalogOutput}),
    .handling = VarHandling::Read,
    .size = 1,
};

constexpr CopiedBitRow kLoopFlagBits[] = {{0x01}};

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(loopCurrent) {
  static const qv::VarSpec spec{
      .label = "|en|Analog Output Value",
      .help = "|en|Analog Output- Measurable physical output which changes with respect to time, without user "
              "intervention.",
      .classFlags = {qv::DDClassFlag::AnalogOutput, qv::DDClassFlag::Dynamic},
      .handling = {qv::DDHandling::Read, qv::DDHandling::Write},
      .type = qv::FloatType(".3f", "8.3f"),
      .constantUnit = "mA|kt|.b.mA.e.",
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(loop_alarm_code) {
  return qv::BuildStaticEnumeration(Kernel, ComponentModel, Obj, qv::kLoopAlarmCode, qv::kLoopAlarmCodes);
}

QV_VAR_ATTRS(loop_flags) {
  return qv::BuildCopiedBitEnumeration(Kernel, ComponentModel, Obj, qv::kLoopFlags, "analog_channel_flags",
                                       qv::kLoopFlagBits);
}
