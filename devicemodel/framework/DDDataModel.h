#pragma once
// DDDataModel: the device's compiled device description ("TxDevDesc.DDDataModel"). It keeps no
// state: the Init operations register the device's items through the registries, the Compute
// operations and ExecuteMethodBody route by the item's exact name to the item's own procedure.

#include "interfaces/dd/IDDDataModel.h"

namespace qv {

inline constexpr const char* kDDDataModelProgId = "TxDevDesc.DDDataModel";
inline constexpr const char* kDDDataModelClsid = "{9E130CEF-D293-45E2-8175-B630FC303190}";
// The interface identifier of IDDDataModel.
inline constexpr const char* kIDDDataModelIid = "{A2BFC9E3-753C-4753-9783-141CAB744611}";

class DDDataModel : public IDDDataModel {
public:
  CollectionPtr GetCompilerAttrs() override;
  void InitVariables(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                     const DDItemListPtr& RelationList) override;
  void InitCommands(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                    const DDItemListPtr& RelationList) override;
  void InitCollections(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                       const DDItemListPtr& RelationList) override;
  void InitMenus(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                 const DDItemListPtr& RelationList) override;
  void InitEditDisplays(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                        const DDItemListPtr& RelationList) override;
  void InitMethods(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                   const DDItemListPtr& RelationList) override;
  void InitRelations(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                     const DDItemListPtr& RelationList) override;
  void InitArrays(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                  const DDItemListPtr& RelationList) override;
  DDArrayPtr ComputeArrayAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                               const std::string& Name, DDArrayPtr& Obj) override;
  DDCommandPtr ComputeCmdAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                               const std::string& Name, DDCommandPtr& Obj) override;
  DDCollectionPtr ComputeCollectionAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                         const std::string& Name, DDCollectionPtr& Obj) override;
  DDEditDisplayPtr ComputeEditDisplayAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                           const std::string& Name, DDEditDisplayPtr& Obj) override;
  DDMenuPtr ComputeMenuAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                             const std::string& Name, DDMenuPtr& Obj) override;
  DDMethodPtr ComputeMethodAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                 const std::string& Name, DDMethodPtr& Obj) override;
  DDRefreshRelationPtr ComputeRefreshSpecifier(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                               const std::string& Name, DDRefreshRelationPtr& Obj) override;
  DDUnitRelationPtr ComputeUnitSpecifier(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                         const std::string& Name, DDUnitRelationPtr& Obj) override;
  DDVariablePtr ComputeVarAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                const std::string& Name, DDVariablePtr& Obj) override;
  DDWriteAsOnePtr ComputeWriteAsOneSpecifier(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                             const std::string& Name, DDWriteAsOnePtr& Obj) override;
  void ExecuteMethodBody(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                         const std::string& Name, DDObjectPtr& Obj, bool& InAbort) override;
  bool ComputeMethodValidity(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                             const std::string& Name, DDMethodPtr& Obj) override;
  DDVariablePtr ComputeVarType(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                               const std::string& Name, DDVariablePtr& Obj) override;
  bool ComputeVarValidity(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                          const std::string& Name, DDVariablePtr& Obj) override;
};

}  // namespace qv
