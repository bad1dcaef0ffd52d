#include "Lib/stdmodel/CFDTDataModel.h"

#include "Lib/kernel/KernelServices.h"
#include "Lib/stdmodel/StandardVariables.h"
#include "interfaces/IDDComponents.h"
#include "interfaces/IDDWorkerDB.h"
#include "platform/com/ClassRegistry.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

QV_REGISTER_CLASS(qv::CFDTDataModel::kProgId, qv::CFDTDataModel::kClsid, qv::CFDTDataModel)

namespace qv {

namespace {

// Every kernel of the library gets the standard data model; a host may install another factory.
const bool kFactoryInstalled = [] {
  SetStandardDataModelFactory([] { return std::make_shared<CFDTDataModel>(); });
  return true;
}();

}  // namespace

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
    AddStandardObject(database, DDObject::Create(variable));
  }
}

DDVariablePtr CFDTDataModel::ComputeVarAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr&, const std::string&,
                                             DDVariablePtr& Obj) {
  if (!Obj || IsSkipped(*Obj) || !Obj->Definition()) return Obj;
  return StandardVariables::Compute(Kernel, Obj->Definition()->Name(), Obj);
}

bool CFDTDataModel::ComputeMethodValidity(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&, DDMethodPtr& Obj) {
  return Obj && Obj->Validity();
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
