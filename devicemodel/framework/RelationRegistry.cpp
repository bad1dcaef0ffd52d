#include "devicemodel/framework/RelationRegistry.h"

#include <string_view>
#include <unordered_map>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ItemRegistration.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDRefreshRelation.h"
#include "platform/fieldtypes/DDUnitRelation.h"

namespace qv {
namespace {

const RelationRow kRelationTable[] = {
    {"scaling_units_relation", DDItemKind::UnitRelation},
    {"min_max_1_relation", DDItemKind::UnitRelation},
    {"min_max_2_relation", DDItemKind::UnitRelation},
    {"min_max_3_relation", DDItemKind::UnitRelation},
    {"min_max_4_relation", DDItemKind::UnitRelation},
    {"sensor1_measurement_relation", DDItemKind::UnitRelation},
    {"sensor2_measurement_relation", DDItemKind::UnitRelation},
    {"differential_measurement_relation", DDItemKind::UnitRelation},
    {"average_measurement_relation", DDItemKind::UnitRelation},
    {"ambient_temp_relation", DDItemKind::UnitRelation},
    {"first_good_relation", DDItemKind::UnitRelation},
    {"sensor_1_trim_relation", DDItemKind::UnitRelation},
    {"sensor_2_trim_relation", DDItemKind::UnitRelation},
    {"drift_limit_relation", DDItemKind::UnitRelation},
    {"sensor_1_connection_relation", DDItemKind::RefreshRelation},
    {"sensor_2_connection_relation", DDItemKind::RefreshRelation},
    {"process_variable_range_values_relation", DDItemKind::RefreshRelation},
    {"units_relation", DDItemKind::RefreshRelation},
    {"burst_trigger0_units_relation", DDItemKind::UnitRelation},
    {"burst_trigger1_units_relation", DDItemKind::UnitRelation},
    {"burst_trigger2_units_relation", DDItemKind::UnitRelation},
    {"TC_resistance_status_111", DDItemKind::RefreshRelation},
    {"TC_resistance_status_222", DDItemKind::RefreshRelation}};

// The kind of each relation, by exact name.
const std::unordered_map<std::string_view, int>& Kinds() {
  static const std::unordered_map<std::string_view, int> kinds = [] {
    std::unordered_map<std::string_view, int> map;
    for (const auto& row : kRelationTable) map.emplace(row.name, row.kind);
    return map;
  }();
  return kinds;
}

bool IsRelationOfKind(const std::string& name, int kind) {
  const auto found = Kinds().find(name);
  return found != Kinds().end() && found->second == kind;
}

}  // namespace

std::span<const RelationRow> RelationTable() { return kRelationTable; }

void RegisterRelations(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& /*CommandList*/,
                       const DDItemListPtr& RelationList) {
  RequireList(RelationList);
  for (const auto& row : kRelationTable) {
    if (row.kind == DDItemKind::UnitRelation) {
      RegisterNewItem<DDUnitRelation>(ComponentModel, row.name, row.kind, RelationList);
    } else {
      RegisterNewItem<DDRefreshRelation>(ComponentModel, row.name, row.kind, RelationList);
    }
  }
}

DDUnitRelationPtr DispatchUnitRelation(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                       const std::string& Name, DDUnitRelationPtr& Obj) {
  const std::string name = Name;
  if (IsRelationOfKind(name, DDItemKind::UnitRelation)) {
    if (const auto procedure = FindUnitRelation(name)) {
      auto result = procedure(Kernel, ComponentModel, Obj);
      Obj = std::move(result);
    }
  }
  return Obj;
}

DDRefreshRelationPtr DispatchRefreshRelation(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                             const std::string& Name, DDRefreshRelationPtr& Obj) {
  const std::string name = Name;
  if (IsRelationOfKind(name, DDItemKind::RefreshRelation)) {
    if (const auto procedure = FindRefreshRelation(name)) {
      auto result = procedure(Kernel, ComponentModel, Obj);
      Obj = std::move(result);
    }
  }
  return Obj;
}

}  // namespace qv
