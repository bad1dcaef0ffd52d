#include "devicemodel/ItemProcedures.h"

#include <string_view>
#include <unordered_map>

namespace qv {
namespace {

// One table per kind; built during static initialisation, read-only afterwards.
template <typename Procedure>
std::unordered_map<std::string_view, Procedure>& Table() {
  static std::unordered_map<std::string_view, Procedure> table;
  return table;
}

template <typename Procedure>
bool Register(const char* name, Procedure procedure) {
  return Table<Procedure>().emplace(name, procedure).second;
}

template <typename Procedure>
Procedure Find(const std::string& name) {
  const auto& table = Table<Procedure>();
  const auto found = table.find(name);
  return found == table.end() ? nullptr : found->second;
}

}  // namespace

VarAttrsProcedure FindVarAttrs(const std::string& name) { return Find<VarAttrsProcedure>(name); }
CmdAttrsProcedure FindCmdAttrs(const std::string& name) { return Find<CmdAttrsProcedure>(name); }
MenuAttrsProcedure FindMenuAttrs(const std::string& name) { return Find<MenuAttrsProcedure>(name); }
MethodAttrsProcedure FindMethodAttrs(const std::string& name) { return Find<MethodAttrsProcedure>(name); }
ArrayAttrsProcedure FindArrayAttrs(const std::string& name) { return Find<ArrayAttrsProcedure>(name); }
CollectionAttrsProcedure FindCollectionAttrs(const std::string& name) {
  return Find<CollectionAttrsProcedure>(name);
}
UnitRelationProcedure FindUnitRelation(const std::string& name) { return Find<UnitRelationProcedure>(name); }
RefreshRelationProcedure FindRefreshRelation(const std::string& name) {
  return Find<RefreshRelationProcedure>(name);
}
MethodBodyProcedure FindMethodBody(const std::string& name) { return Find<MethodBodyProcedure>(name); }

bool RegisterVarAttrs(const char* name, VarAttrsProcedure procedure) { return Register(name, procedure); }
bool RegisterCmdAttrs(const char* name, CmdAttrsProcedure procedure) { return Register(name, procedure); }
bool RegisterMenuAttrs(const char* name, MenuAttrsProcedure procedure) { return Register(name, procedure); }
bool RegisterMethodAttrs(const char* name, MethodAttrsProcedure procedure) { return Register(name, procedure); }
bool RegisterArrayAttrs(const char* name, ArrayAttrsProcedure procedure) { return Register(name, procedure); }
bool RegisterCollectionAttrs(const char* name, CollectionAttrsProcedure procedure) {
  return Register(name, procedure);
}
bool RegisterUnitRelation(const char* name, UnitRelationProcedure procedure) { return Register(name, procedure); }
bool RegisterRefreshRelation(const char* name, RefreshRelationProcedure procedure) {
  return Register(name, procedure);
}
bool RegisterMethodBody(const char* name, MethodBodyProcedure procedure) { return Register(name, procedure); }

}  // namespace qv
