#include "devicemodel/framework/CollectionRegistry.h"

#include "devicemodel/framework/ItemDispatch.h"
#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemRegistration.h"
#include "devicemodel/framework/NameTable.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCollection.h"

namespace qv {
namespace {

const char* const kCollectionTable[] = {
    "analog_io", "scaling", "primary_variable", "secondary_variable", "tertiary_variable",
    "quaternary_variable", "sensor_1_variables", "sensor_2_variables", "tracking_1_variables",
    "tracking_2_variables", "tracking_3_variables", "tracking_4_variables", "sensor1_measurement",
    "sensor2_measurement", "ambient_temperature", "differential_measurement", "sensor_avg_measurement",
    "sensor_fg_measurement", "not_used_measurement", "compat_burst_msg_0", "compat_burst_msg_1",
    "compat_burst_msg_2"};

const NameTable& Table() {
  static const NameTable table(kCollectionTable);
  return table;
}

}  // namespace

std::span<const char* const> CollectionTable() { return kCollectionTable; }

void RegisterCollections(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& /*CommandList*/,
                         const DDItemListPtr& /*RelationList*/) {
  for (const char* name : kCollectionTable)
    RegisterNewItem<DDCollection>(ComponentModel, name, DDItemKind::Collection);
}

DDCollectionPtr DispatchCollectionAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
    DDCollectionPtr& Obj) {
  return DispatchItemAttrs(Table(), &FindCollectionAttrs, Kernel, ComponentModel, Name, Obj);
}

}  // namespace qv
