// The HART common table of transfer function codes.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/codetables/CodeTableRows.h"
#include "devicemodel/variables/EnumBuilder.h"

namespace qv {
namespace {

using namespace code_table_rows;

constexpr EnumRow kTransferFunctionCodes[] = {
    {0, "Linear|fr|Lin?aire|de|Linear|kt|rinia", "Linear|fr|Lin?aire|kt|rinia"},
    {1, "Sq root|fr|Racine carr?e|de|Radiziert|kt|sukuwhea ru-to",
     "Square root|fr|Racine carr?e|de|Radiziert|kt|sukuwhea ru-to"},
    {2, "Sq root to 3rd powr|de|Rad:3. Potenz|kt|sukuwhearu-to 3zi kinnzi",
     "Square Root to the Third Power|fr|Racine carr?e ? la puissance 3|de|Radiziert zur dritten Potenz|kt|"
     "sukuwhea ru-to 3zi kinnzi"},
    {3, "Sq root to 5th powr|de|Rad:5. Potenz|kt|sukuwhearu-to 5zi kinnzi",
     "Square Root to the Fifth Power|fr|Racine carr?e ? la puissance 5|de|Radiziert zur f?nften Potenz|kt|"
     "sukuwhea ru-to 5zi kinnzi"},
    {4, "Spcl curve|fr|Courbe sp?c|de|Sonderkurve|kt|supesyaru ka-bu",
     "Special curve|fr|Courbe sp?ciale|de|Sonderkurve|kt|supesyaru ka-bu"},
    {5, "Square|fr|Carr?|de|Quadrat", "Square"},
    {230, "discrete (switch)", "Discrete (Switch)- binary on/off"},
    {231, "Sq root+ spcl curve|fr|Rac carr?e + cs|de|Radiz.+ Sonderkurve|kt|sukuwhea ru-to + supesyaru ka-bu",
     "Square Root Plus Special Curve|fr|Racine carr?e plus courbe sp?ciale|de|Radiziert plus Sonderkurve|kt|"
     "sukuwhea ru-to purasu supesyaru ka-bu"},
    {232, "Sq R to 3rd P+SCurv|fr|R carr?e p 3 + cs|de|Rad:3.Pot.+Sonderk.|kt|3zi kinnzi + supesyaru ka-bu",
     "Square Root to the Third Power Plus Special Curve|fr|Racine carr?e ? la puissance 3 plus courbe "
     "sp?ciale|de|Radiziert zur dritten Potenz plus Sonderkurve|kt|sukuwhea ru-to 3zi kinnzi purasu supesyaru "
     "ka-bu"},
    {233, "Sq R to 5th P+SC|fr|R carr?e p 5 + cs|de|Rad:5.Pot.+Sondk|kt|5zi kinnzi + supesyaru ka-bu",
     "Square Root to the Fifth Power Plus Special Curve|fr|Racine carr?e ? la puissance 5 plus courbe "
     "sp?ciale|de|Radiziert zur f?nften Potenz plus Sonderkurve|kt|sukuwhea ru-to 5zi kinnzi purasu supesyaru "
     "ka-bu"},
    kNotUsed,
    kNone,
    kUnknown,
    kSpecial,
};

}  // namespace

QV_VAR_ATTRS(transfer_function_code) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kTransferFunctionCodes);
}

}  // namespace qv
