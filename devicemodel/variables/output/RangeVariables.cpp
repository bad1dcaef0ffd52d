// How the primary variable is scaled onto the analog output: percent of range, the transfer
// function (texts copied from the transfer function table) and the two range values, whose unit
// comes from a unit relation.

#include <cstdint>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "devicemodel/variables/VariableBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

constexpr VariableBlock kTransferFunction{
    .label = "Xfer fnctn|fr|Fonct tr|de|Uebertr.funkt.|kt|dennsou taipu",
    .help = "Transfer Function- Defines the transformation function that will be applied from the Field Device "
            "Variable to the Analog Output, and Percent Range. The Transfer Function does not affect the Digital "
            "Value representation."
            "|fr|Fonction de transfert- Relation entre la variable d'instrument et la sortie analogique ou le "
            "pourcentage de l'échelle. La fonction de transfert est sans effet sur la représentation numérique."
            "|de|Uebertragungsfunktion- bestimmt die Umrechnungsfunktion im Feldgerät zum analogen Ausgang und "
            "Prozentwert der Meßspanne. Die Uebertragungsfunktion beeinflußt den digitalen Wert nicht."
            "|kt|dennsou taipu - fwi-rudodebaisuno anarogusyuturyokuto pa-senntorennzino dennsou taipuwo "
            "teigisimasu. koreha dezitaruti hyouziniha eikyousimasenn.",
    .classFlags = CodeBits({DDClassFlag::Contained}),
    .handling = VarHandling::Read,
    .size = 1,
};

constexpr std::int32_t kTransferFunctionValues[] = {0, 1};

}  // namespace
}  // namespace qv

QV_VAR_ATTRS(percentRange) {
  static const qv::VarSpec spec{
      .label = "|en|Percent of Range",
      .help = "Percent of Range- Variable that tracks the Digital Value representation with respect to the range "
              "defined by the Lower Range Value and Upper Range Value, for normal operating modes. The units of this "
              "variable are always in percent."
              "|fr|Pourcentage d'échelle- Variable qui, dans les modes de fonctionnement normaux, suit la "
              "représentation numérique sur l'étendue de mesure définie par les valeurs haute et basse de "
              "l'échelle. Cette variable est toujours exprimée en pourcentage."
              "|de|Prozent Meßspanne- Variable, die den dig. Wert darstellt mit Bezug zur Meßspanne, die durch "
              "Meßanfang und Meßende bestimmt ist. Für normale Betriebsbedinungen. Die Einheit ist immer Prozent."
              "|kt|%rennzi - no-maru opere-thinngu mo-dodeno .b.Lower/Upper .e.rennzitiniyoru dezitaruti "
              "hyouzidesu. tanniha tuneni pa-senntodesu.",
      .classFlags = {qv::DDClassFlag::Contained, qv::DDClassFlag::Dynamic},
      .handling = {qv::DDHandling::Read},
      .type = qv::FloatType(".3f"),
      .constantUnit = "%|kt|%",
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(transfer_function) {
  return qv::BuildCopiedEnumeration(Kernel, ComponentModel, Obj, qv::kTransferFunction, "transfer_function_code",
                                    qv::kTransferFunctionValues);
}

QV_VAR_ATTRS(upperRange_value) {
  static const qv::VarSpec spec{
      .label = "|en|Upper Range Value",
      .help = "Upper Range Value- Defines the operational endpoint from which the Analog Value, and the 100% point "
              "of the Percent Range are derived. In addition, the Upper Range Value defines an operational endpoint "
              "which the alarms associated with the Analog Value, and the alarms associated with the Digital Value "
              "representation are derived."
              "|fr|Valeur haute échelle- Valeur extrême par rapport à laquelle la valeur analogique, le point 100% "
              "de l'échelle et les alarmes correspondantes sont définis."
              "|de|Meßende- bestimmt den Endpunkt für das analoge Ausgangssignal und den 100% Punkt des "
              "entsprechenden Prozentbereiches. Zusätzlich bestimmt das Meßende einen Arbeits-Endpunkt von dem die "
              "Alarme für den Analogausgang, als auch für den entsprechenden digitalen Wert erlangt werden."
              "|kt|.b.URV (.e.altupa- rennzi baryu-) - anarogusyuturyokunitaisuru opere-syonnzyouno "
              "enndopoinntonokotode pa-sennto rennzino 100%ni soutousimasu.",
      .classFlags = {qv::DDClassFlag::Contained},
      .type = qv::FloatType(".3f", "8.3f"),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}

QV_VAR_ATTRS(lowerRange_value) {
  static const qv::VarSpec spec{
      .label = "|en|Lower Range Value",
      .help = "Lower Range Value- Defines the operational endpoint from which the Analog Value, and the 0% point "
              "of the Percent Range are derived. In addition, the Lower Range Value defines an operational endpoint "
              "which the alarms associated with the Analog Value, and the alarms associated with the Digital Value "
              "representation are derived."
              "|fr|Valeur basse échelle- Valeur extrême par rapport à laquelle la valeur analogique, le point 0% "
              "de l'échelle et les alarmes correspondantes sont définis."
              "|de|Meßanfang- bestimmt den Anfangspunkt für das analoge Ausgangssignal und den 0% Punkt des "
              "entsprechenden Prozentbereiches. Zusätzlich bestimmt der Meßanfang einen Arbeits-Endpunkt von dem "
              "die Alarme für den Analogausgang, als auch für den entsprechenden digitalen Wert erlangt werden."
              "|kt|.b.LRV (.e.roua- rennzi baryu-) - anarogusyuturyokunitaisuru opere-syonnzyouno "
              "enndopoinntonokotode pa-sennto rennzino 0%ni soutousimasu.",
      .classFlags = {qv::DDClassFlag::Contained},
      .type = qv::FloatType(".3f", "8.3f"),
  };
  return qv::BuildVariable(Kernel, ComponentModel, Obj, spec);
}
