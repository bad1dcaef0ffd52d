#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/framework/ProcedureNames.h"

#include <algorithm>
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

// The names a kind's table refused because they were registered before.
template <typename Procedure>
std::vector<std::string>& Duplicates() {
  static std::vector<std::string> names;
  return names;
}

template <typename Procedure>
bool Register(const char* name, Procedure procedure) {
  if (Table<Procedure>().emplace(name, procedure).second) return true;
  Duplicates<Procedure>().emplace_back(name);
  return false;
}

template <typename Procedure>
std::vector<std::string> SortedNames() {
  std::vector<std::string> names;
  for (const auto& entry : Table<Procedure>()) names.emplace_back(entry.first);
  std::sort(names.begin(), names.end());
  return names;
}

template <typename Procedure>
std::vector<std::string> SortedDuplicates() {
  auto names = Duplicates<Procedure>();
  std::sort(names.begin(), names.end());
  return names;
}

// Calls action.template operator()<Procedure>() with the procedure type of a kind.
template <typename Action>
auto WithProcedureType(ProcedureKind kind, Action action) {
  switch (kind) {
    case ProcedureKind::VarAttrs: return action.template operator()<VarAttrsProcedure>();
    case ProcedureKind::CmdAttrs: return action.template operator()<CmdAttrsProcedure>();
    case ProcedureKind::MenuAttrs: return action.template operator()<MenuAttrsProcedure>();
    case ProcedureKind::MethodAttrs: return action.template operator()<MethodAttrsProcedure>();
    case ProcedureKind::ArrayAttrs: return action.template operator()<ArrayAttrsProcedure>();
    case ProcedureKind::CollectionAttrs: return action.template operator()<CollectionAttrsProcedure>();
    case ProcedureKind::UnitRelation: return action.template operator()<UnitRelationProcedure>();
    case ProcedureKind::RefreshRelation: return action.template operator()<RefreshRelationProcedure>();
    case ProcedureKind::MethodBody: break;
  }
  return action.template operator()<MethodBodyProcedure>();
}

template <typename Procedure>
Procedure Find(const std::string& name) {
  const auto& table = Table<Procedure>();
  const auto found = table.find(name);
  return found == table.end() ? nullptr : found->second;
}

}  // namespace

std::vector<std::string> ProcedureNames(ProcedureKind kind) {
  return WithProcedureType(kind, []<typename Procedure>() { return SortedNames<Procedure>(); });
}

std::vector<std::string> DuplicateProcedureNames(ProcedureKind kind) {
  return WithProcedureType(kind, []<typename Procedure>() { return SortedDuplicates<Procedure>(); });
}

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
