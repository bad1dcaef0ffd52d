/*
 * Builds five local variables in the constructor and, in InitVariables, offers them to the
 * database of the given component model. InstallUnlessPresent registers a factory that makes a new
 * model on each call, so each model starts with its own variables at their initial values. The
 * compiler attributes are an empty collection.
 */
#include "Lib/components/CMinimalStandardDataModel.h"

#include "Lib/kernel/KernelServices.h"
#include "interfaces/IDDComponents.h"
#include "interfaces/IDDWorkerDB.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

DDVariablePtr LocalVariable(const std::string& name, std::int32_t typeCode, std::int32_t size, Variant value) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create(name, DDItemKind::Variable));
  variable->SetLabel(name);
  variable->TypeInfo()->SetTypeCode(typeCode);
  variable->TypeInfo()->SetSize(size);
  variable->SetValue(std::move(value));
  variable->ClassFlags()->SetItem(DDClassFlag::Local, true);
  return variable;
}

}  // namespace

CMinimalStandardDataModel::CMinimalStandardDataModel() {
  // Each number is stored in the width its size declares: int32 for 4, int16 for 2.
  variables_ = {LocalVariable("__KVX__DTMOnlineState", DDTypeCode::Integer, 4, Variant(std::int32_t{0})),
                LocalVariable("__KVX__OnlineMode", DDTypeCode::Integer, 2, Variant(std::int16_t{0})),
                LocalVariable("__KVX__LASTCOMMUNICATIONSTATUS", DDTypeCode::Integer, 4, Variant(std::int32_t{100})),
                LocalVariable("__KVX__ProgressTitle", DDTypeCode::Ascii, 256, Variant(std::string())),
                LocalVariable("__KVX__ProgressValue", DDTypeCode::Integer, 4, Variant(std::int32_t{0}))};
}

void CMinimalStandardDataModel::InstallUnlessPresent() {
  // A factory already in place wins, so a second call finds the first one's factory and changes
  // nothing.
  if (HasStandardDataModelFactory()) return;
  SetStandardDataModelFactory([] { return std::make_shared<CMinimalStandardDataModel>(); });
}

CollectionPtr CMinimalStandardDataModel::GetCompilerAttrs() { return std::make_shared<Collection>(); }

void CMinimalStandardDataModel::InitVariables(const IDDComponentsPtr& ComponentModel, const DDItemListPtr&,
                                          const DDItemListPtr&) {
  // Without a component model or a database this returns quietly and adds nothing.
  const auto database = ComponentModel ? ComponentModel->DDWorkerDB() : nullptr;
  if (!database) return;
  for (const auto& variable : variables_) {
    // The lookup uses the definition, not the value, so an entry already there keeps its own type
    // and value.
    if (database->ReadObject(variable->Definition())) continue;
    database->AddObject(DDObject::Create(variable));
  }
}

}  // namespace qv
