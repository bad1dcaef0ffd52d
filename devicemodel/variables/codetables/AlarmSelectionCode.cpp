// The HART common table of alarm selection codes.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/codetables/CodeTableRows.h"
#include "devicemodel/variables/EnumBuilder.h"

namespace qv {
namespace {

using namespace code_table_rows;

constexpr EnumRow kAlarmSelectionCodes[] = {
    {0, "Hi|fr|Haut|de|Hoch", "High|fr|Haut|de|Hoch|kt|hai"},
    {1, "Lo|fr|Bas|de|Tief", "Low|fr|Bas|de|Tief|kt|ro-"},
    {239, "Hold last out valu|fr|Figer der val sortie|de|L.Wert Ausg.geh.|kt|saisinn ho-rudoti",
     "Hold Last Output Value|fr|Conserver la dernière valeur de sortie|de|Letzt.Wert Ausg.gehalt|kt|saigono "
     "syuturyokutiwo ho-rudo"},
    kNotUsed,
    kNone,
    kUnknown,
    kSpecial,
};

}  // namespace

QV_VAR_ATTRS(alarm_selection_code) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kAlarmSelectionCodes);
}

}  // namespace qv
