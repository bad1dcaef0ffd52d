// The HART common table of transfer function codes.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/codetables/CodeTableRows.h"
#include "devicemodel/variables/EnumBuilder.h"

namespace qv {
namespace {

using namespace code_table_rows;

// Codes 0 to 5 are the basic functions. Codes 231 to 233 repeat 1 to 3 with a special curve added:
// 232 is the square root to the third power (2) plus the curve. Code 230 lies outside that
// pattern. A text need not carry every language; the help of Square is English only. The last four
// rows are shared ones, taken by name through the using-directive, so a code added here must
// differ from theirs as well as from the codes written out.
constexpr EnumRow kTransferFunctionCodes[] = {
    {0, "Linear|fr|Linéaire|de|Linear|kt|rinia", "Linear|fr|Linéaire|kt|rinia"},
    {1, "Sq root|fr|Racine carrée|de|Radiziert|kt|sukuwhea ru-to",
     "Square root|fr|Racine carrée|de|Radiziert|kt|sukuwhea ru-to"},
    {2, "Sq root to 3rd powr|de|Rad:3. Potenz|kt|sukuwhearu-to 3zi kinnzi",
     "Square Root to the Third Power|fr|Racine carrée à la puissance 3|de|Radiziert zur dritten Potenz|kt|"
     "sukuwhea ru-to 3zi kinnzi"},
    {3, "Sq root to 5th powr|de|Rad:5. Potenz|kt|sukuwhearu-to 5zi kinnzi",
     "Square Root to the Fifth Power|fr|Racine carrée à la puissance 5|de|Radiziert zur fünften Potenz|kt|"
     "sukuwhea ru-to 5zi kinnzi"},
    {4, "Spcl curve|fr|Courbe spéc|de|Sonderkurve|kt|supesyaru ka-bu",
     "Special curve|fr|Courbe spéciale|de|Sonderkurve|kt|supesyaru ka-bu"},
    {5, "Square|fr|Carré|de|Quadrat", "Square"},
    {230, "discrete (switch)", "Discrete (Switch)- binary on/off"},
    {231, "Sq root+ spcl curve|fr|Rac carrée + cs|de|Radiz.+ Sonderkurve|kt|sukuwhea ru-to + supesyaru ka-bu",
     "Square Root Plus Special Curve|fr|Racine carrée plus courbe spéciale|de|Radiziert plus Sonderkurve|kt|"
     "sukuwhea ru-to purasu supesyaru ka-bu"},
    {232, "Sq R to 3rd P+SCurv|fr|R carrée p 3 + cs|de|Rad:3.Pot.+Sonderk.|kt|3zi kinnzi + supesyaru ka-bu",
     "Square Root to the Third Power Plus Special Curve|fr|Racine carrée à la puissance 3 plus courbe "
     "spéciale|de|Radiziert zur dritten Potenz plus Sonderkurve|kt|sukuwhea ru-to 3zi kinnzi purasu supesyaru "
     "ka-bu"},
    {233, "Sq R to 5th P+SC|fr|R carrée p 5 + cs|de|Rad:5.Pot.+Sondk|kt|5zi kinnzi + supesyaru ka-bu",
     "Square Root to the Fifth Power Plus Special Curve|fr|Racine carrée à la puissance 5 plus courbe "
     "spéciale|de|Radiziert zur fünften Potenz plus Sonderkurve|kt|sukuwhea ru-to 5zi kinnzi purasu supesyaru "
     "ka-bu"},
    kNotUsed,
    kNone,
    kUnknown,
    kSpecial,
};

}  // namespace

// Both kLocalCodeTable and the shared rows reach this file through the using-directive for
// code_table_rows, so a new constant here must not reuse a name from that namespace.
QV_VAR_ATTRS(transfer_function_code) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kTransferFunctionCodes);
}

}  // namespace qv
