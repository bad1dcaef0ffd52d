#include "devicemodel/framework/DDDataModel.h"

#include "devicemodel/framework/ArrayRegistry.h"
#include "devicemodel/framework/CollectionRegistry.h"
#include "devicemodel/framework/CommandRegistry.h"
#include "devicemodel/framework/MenuRegistry.h"
#include "devicemodel/framework/MethodRegistry.h"
#include "devicemodel/framework/RelationRegistry.h"
#include "devicemodel/framework/VariableRegistry.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

// Every forwarding operation holds its own references to the kernel, the container and the lists
// for the length of the call: the arguments are taken by value before the hand-over.

CollectionPtr DDDataModel::GetCompilerAttrs() { return std::make_shared<Collection>(); }

void DDDataModel::InitVariables(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                                const DDItemListPtr& RelationList) {
  const auto model = ComponentModel;
  const auto commands = CommandList;
  const auto relations = RelationList;
  RegisterVariables(model, commands, relations);
}

void DDDataModel::InitCommands(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                               const DDItemListPtr& RelationList) {
  const auto model = ComponentModel;
  const auto commands = CommandList;
  const auto relations = RelationList;
  RegisterCommands(model, commands, relations);
}

void DDDataModel::InitCollections(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                                  const DDItemListPtr& RelationList) {
  const auto model = ComponentModel;
  const auto commands = CommandList;
  const auto relations = RelationList;
  RegisterCollections(model, commands, relations);
}

void DDDataModel::InitMenus(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                            const DDItemListPtr& RelationList) {
  const auto model = ComponentModel;
  const auto commands = CommandList;
  const auto relations = RelationList;
  RegisterMenus(model, commands, relations);
}

void DDDataModel::InitEditDisplays(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                                   const DDItemListPtr& RelationList) {
  const auto model = ComponentModel;
  const auto commands = CommandList;
  const auto relations = RelationList;
  RegisterEditDisplays(model, commands, relations);
}

void DDDataModel::InitMethods(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                              const DDItemListPtr& RelationList) {
  const auto model = ComponentModel;
  const auto commands = CommandList;
  const auto relations = RelationList;
  RegisterMethods(model, commands, relations);
}

void DDDataModel::InitRelations(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                                const DDItemListPtr& RelationList) {
  const auto model = ComponentModel;
  const auto commands = CommandList;
  const auto relations = RelationList;
  RegisterRelations(model, commands, relations);
}

void DDDataModel::InitArrays(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                             const DDItemListPtr& RelationList) {
  const auto model = ComponentModel;
  const auto commands = CommandList;
  const auto relations = RelationList;
  RegisterArrays(model, commands, relations);
}

DDArrayPtr DDDataModel::ComputeArrayAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                          const std::string& Name, DDArrayPtr& Obj) {
  const auto kernel = Kernel;
  const auto model = ComponentModel;
  return DispatchArrayAttrs(kernel, model, Name, Obj);
}

DDCommandPtr DDDataModel::ComputeCmdAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                          const std::string& Name, DDCommandPtr& Obj) {
  const auto kernel = Kernel;
  const auto model = ComponentModel;
  return DispatchCmdAttrs(kernel, model, Name, Obj);
}

DDCollectionPtr DDDataModel::ComputeCollectionAttrs(const IDDKernelPtr& Kernel,
                                                    const IDDComponentsPtr& ComponentModel,
                                                    const std::string& Name, DDCollectionPtr& Obj) {
  const auto kernel = Kernel;
  const auto model = ComponentModel;
  return DispatchCollectionAttrs(kernel, model, Name, Obj);
}

DDEditDisplayPtr DDDataModel::ComputeEditDisplayAttrs(const IDDKernelPtr& Kernel,
                                                      const IDDComponentsPtr& ComponentModel,
                                                      const std::string& Name, DDEditDisplayPtr& Obj) {
  const auto kernel = Kernel;
  const auto model = ComponentModel;
  return DispatchEditDisplayAttrs(kernel, model, Name, Obj);
}

DDMenuPtr DDDataModel::ComputeMenuAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                        const std::string& Name, DDMenuPtr& Obj) {
  const auto kernel = Kernel;
  const auto model = ComponentModel;
  return DispatchMenuAttrs(kernel, model, Name, Obj);
}

DDMethodPtr DDDataModel::ComputeMethodAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                            const std::string& Name, DDMethodPtr& Obj) {
  const auto kernel = Kernel;
  const auto model = ComponentModel;
  return DispatchMethodAttrs(kernel, model, Name, Obj);
}

DDRefreshRelationPtr DDDataModel::ComputeRefreshSpecifier(const IDDKernelPtr& Kernel,
                                                          const IDDComponentsPtr& ComponentModel,
                                                          const std::string& Name, DDRefreshRelationPtr& Obj) {
  const auto kernel = Kernel;
  const auto model = ComponentModel;
  return DispatchRefreshRelation(kernel, model, Name, Obj);
}

DDUnitRelationPtr DDDataModel::ComputeUnitSpecifier(const IDDKernelPtr& Kernel,
                                                    const IDDComponentsPtr& ComponentModel,
                                                    const std::string& Name, DDUnitRelationPtr& Obj) {
  const auto kernel = Kernel;
  const auto model = ComponentModel;
  return DispatchUnitRelation(kernel, model, Name, Obj);
}

DDVariablePtr DDDataModel::ComputeVarAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                           const std::string& Name, DDVariablePtr& Obj) {
  const auto kernel = Kernel;
  const auto model = ComponentModel;
  return DispatchVarAttrs(kernel, model, Name, Obj);
}

DDWriteAsOnePtr DDDataModel::ComputeWriteAsOneSpecifier(const IDDKernelPtr& Kernel,
                                                        const IDDComponentsPtr& ComponentModel,
                                                        const std::string& Name, DDWriteAsOnePtr& Obj) {
  const auto kernel = Kernel;
  const auto model = ComponentModel;
  return DispatchWriteAsOne(kernel, model, Name, Obj);
}

void DDDataModel::ExecuteMethodBody(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                    const std::string& Name, DDObjectPtr& Obj, bool& InAbort) {
  const auto kernel = Kernel;
  const auto model = ComponentModel;
  DispatchMethodBody(kernel, model, Name, Obj, InAbort);
}

bool DDDataModel::ComputeMethodValidity(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                        const std::string& Name, DDMethodPtr& Obj) {
  const auto method = ComputeMethodAttrs(Kernel, ComponentModel, Name, Obj);
  if (!method) RaiseVbError(VbErrorCode::ObjectNotSet);
  return method->Validity();
}

DDVariablePtr DDDataModel::ComputeVarType(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                          const std::string& Name, DDVariablePtr& Obj) {
  return ComputeVarAttrs(Kernel, ComponentModel, Name, Obj);
}

bool DDDataModel::ComputeVarValidity(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     const std::string& Name, DDVariablePtr& Obj) {
  const auto variable = ComputeVarAttrs(Kernel, ComponentModel, Name, Obj);
  if (!variable) RaiseVbError(VbErrorCode::ObjectNotSet);
  return variable->Validity();
}

}  // namespace qv
