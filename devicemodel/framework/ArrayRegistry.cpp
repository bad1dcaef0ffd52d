#include "devicemodel/framework/ArrayRegistry.h"

#include "devicemodel/framework/ItemDispatch.h"
#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemRegistration.h"
#include "devicemodel/framework/NameTable.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDArray.h"

namespace qv {
namespace {

const char* const kArrayTable[] = {
    "dynamic_variables",          "sensor_variables",      "tracking_variables",  "deviceVariables",
    "burst_deviceVariables",      "trim_deviceVariables",  "compat_burst_vars_0", "compat_burst_vars_1",
    "compat_burst_vars_2",        "compat_burst_messages", "compat_burst_vars",   "factory_protection_array",
    LibraryItem::DownloadCommands};

const NameTable& Table() {
  static const NameTable table(kArrayTable);
  return table;
}

}  // namespace

std::span<const char* const> ArrayTable() { return kArrayTable; }

void RegisterArrays(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& /*CommandList*/,
                    const DDItemListPtr& /*RelationList*/) {
  for (const char* name : kArrayTable) RegisterNewItem<DDArray>(ComponentModel, name, DDItemKind::Array);
}

DDArrayPtr DispatchArrayAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                              const std::string& Name, DDArrayPtr& Obj) {
  return DispatchItemAttrs(Table(), &FindArrayAttrs, Kernel, ComponentModel, Name, Obj);
}

}  // namespace qv
