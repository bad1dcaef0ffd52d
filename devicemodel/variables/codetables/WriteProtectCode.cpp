// The HART common table of write protect codes.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/codetables/CodeTableRows.h"
#include "devicemodel/variables/EnumBuilder.h"

namespace qv {
namespace {

using namespace code_table_rows;

// The label answers whether the device is protected, and the help spells out the state: 0 is No,
// so writing is possible, and 1 is Yes, so it is blocked. The shared rows follow the two specific
// ones.
constexpr EnumRow kWriteProtectCodes[] = {
    {0, "No|fr|Non|de|Nein|kt|.b.No.e.",
     "Not Write Protected|fr|Non protégé en écriture|de|Nicht schreibgesch.|kt|kakikomikinnsini naltuteimasenn"},
    {1, "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.",
     "Write Protected|fr|Protégé en écriture|de|Schreibgeschützt|kt|kakikomikinnsi desu"},
    kNotUsed,
    kNone,
    kUnknown,
    kSpecial,
};

}  // namespace

QV_VAR_ATTRS(write_protect_code) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kWriteProtectCodes);
}

}  // namespace qv
