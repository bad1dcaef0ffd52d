#include "Lib/stdmodel/CFDTDataModel.h"

#include "Lib/kernel/KernelServices.h"
#include "Lib/stdmodel/RefreshDatasetMethod.h"
#include "Lib/stdmodel/StandardCommand.h"
#include "Lib/stdmodel/StandardMenus.h"
#include "Lib/stdmodel/StandardVariables.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/com/ClassRegistry.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

QV_REGISTER_CLASS(qv::CFDTDataModel::kProgId, qv::CFDTDataModel::kClsid, qv::CFDTDataModel)

namespace qv {

void CFDTDataModel::Install() {
  SetStandardDataModelFactory([] { return std::make_shared<CFDTDataModel>(); });
}

void CFDTDataModel::AddStandardObject(const IDDWorkerDBPtr& Database, const DDObjectPtr& Entry) {
  const auto definition = Entry->ObjectDefinition();
  if (Database->ReadObject(definition)) skipped_.Add(definition);
  else Database->AddObject(Entry);
}

bool CFDTDataModel::IsSkipped(const DDItem& item) const {
  return item.Definition() && skipped_.Contains(item.Definition()->Name(), item.Definition()->Kind());
}

void CFDTDataModel::InitVariables(const IDDComponentsPtr& ComponentModel, const DDItemListPtr&, const DDItemListPtr&) {
  const IDDWorkerDBPtr database = ComponentModel->DDWorkerDB();
  for (const auto& name : StandardVariables::Names()) {
    auto variable = std::make_shared<DDVariable>();
    variable->SetDefinition(DDDefinition::Create(name, DDItemKind::Variable));
    variable->SetValue(StandardVariables::InitialValue(name));
    variable->ClassFlags()->SetItem(DDClassFlag::Local, true);
    AddStandardObject(database, DDObject::Create(variable));
  }
}

DDVariablePtr CFDTDataModel::ComputeVarAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr&, const std::string&,
                                             DDVariablePtr& Obj) {
  if (!Obj || IsSkipped(*Obj) || !Obj->Definition()) return Obj;
  return StandardVariables::Compute(Kernel, Obj->Definition()->Name(), Obj);
}

void CFDTDataModel::InitCommands(const IDDComponentsPtr& ComponentModel, const DDItemListPtr&, const DDItemListPtr&) {
  auto command = std::make_shared<DDCommand>();
  command->SetDefinition(DDDefinition::Create(StandardCommand::kName, DDItemKind::Command));
  AddStandardObject(ComponentModel->DDWorkerDB(), DDObject::Create(command));
}

void CFDTDataModel::InitMenus(const IDDComponentsPtr& ComponentModel, const DDItemListPtr&, const DDItemListPtr&) {
  const IDDWorkerDBPtr database = ComponentModel->DDWorkerDB();
  for (const auto& name : StandardMenus::Names()) {
    auto menu = std::make_shared<DDMenu>();
    menu->SetDefinition(DDDefinition::Create(name, DDItemKind::Menu));
    AddStandardObject(database, DDObject::Create(menu));
  }
}

DDMenuPtr CFDTDataModel::ComputeMenuAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                          const std::string&, DDMenuPtr& Obj) {
  if (!Obj || IsSkipped(*Obj) || !Obj->Definition()) return Obj;
  return StandardMenus::Compute(Kernel, ComponentModel, Obj->Definition()->Name(), Obj);
}

void CFDTDataModel::InitMethods(const IDDComponentsPtr& ComponentModel, const DDItemListPtr&, const DDItemListPtr&) {
  auto method = std::make_shared<DDMethod>();
  method->SetDefinition(DDDefinition::Create(LibraryItem::RefreshDatasetMethod, DDItemKind::Method));
  ComponentModel->DDWorkerDB()->AddObject(DDObject::Create(method));
}

DDCommandPtr CFDTDataModel::ComputeCmdAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&, DDCommandPtr& Obj) {
  if (!Obj || IsSkipped(*Obj) || !Obj->Definition() || Obj->Definition()->Name() != StandardCommand::kName) return Obj;
  return StandardCommand::Compute(Obj);
}

DDMethodPtr CFDTDataModel::ComputeMethodAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&, DDMethodPtr& Obj) {
  if (!Obj || IsSkipped(*Obj) || !Obj->Definition() || Obj->Definition()->Name() != LibraryItem::RefreshDatasetMethod)
    return Obj;
  return RefreshDatasetMethod::ComputeAttributes(Obj);
}

void CFDTDataModel::ExecuteMethodBody(const IDDKernelPtr&, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                                      DDObjectPtr&, bool&) {
  if (Name == LibraryItem::RefreshDatasetMethod) RefreshDatasetMethod::Execute(ComponentModel);
}

bool CFDTDataModel::ComputeMethodValidity(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&, DDMethodPtr& Obj) {
  if (!Obj) return false;
  if (!IsSkipped(*Obj) && Obj->Definition() && Obj->Definition()->Name() == LibraryItem::RefreshDatasetMethod)
    RefreshDatasetMethod::ComputeValidity(Obj);
  return Obj->Validity();
}

DDVariablePtr CFDTDataModel::ComputeVarType(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                            const std::string& Name, DDVariablePtr& Obj) {
  return ComputeVarAttrs(Kernel, ComponentModel, Name, Obj);
}

bool CFDTDataModel::ComputeVarValidity(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                       const std::string& Name, DDVariablePtr& Obj) {
  auto variable = ComputeVarAttrs(Kernel, ComponentModel, Name, Obj);
  return variable && variable->Validity();
}

}  // namespace qv
