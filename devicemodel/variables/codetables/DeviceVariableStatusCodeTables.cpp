// Code tables of the status every device variable carries: process data quality, limit status
// and device family status. Local enumerations; the status variables copy their texts by value.

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/codetables/CodeTableRows.h"
#include "devicemodel/variables/EnumBuilder.h"

namespace qv {
namespace {

using code_table_rows::kLocalCodeTable;

constexpr EnumRow kProcessDataStatus[] = {
    {0, "Bad", ""},
    {1, "Poor accuracy", ""},
    {2, "Manual / Fixed", ""},
    {3, "Good", ""},
};

constexpr EnumRow kLimitStatus[] = {
    {0, "Not limited", ""},
    {1, "Low limited", ""},
    {2, "High limited", ""},
    {3, "Constant", ""},
};

constexpr EnumRow kDeviceFamilyStatus[] = {
    {0x08, "More device family status available", ""},
};

}  // namespace

QV_VAR_ATTRS(process_data_status) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kProcessDataStatus);
}

QV_VAR_ATTRS(limit_status) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kLimitStatus);
}

QV_VAR_ATTRS(device_family_status) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kLocalCodeTable, kDeviceFamilyStatus);
}

}  // namespace qv
