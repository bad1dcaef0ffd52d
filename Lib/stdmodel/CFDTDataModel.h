#pragma once
// CFDTDataModel: the library's own DD data model, merged into every component model after the
// device model. A standard item joins the database only where the database holds no entry of its
// name (names compared without regard to case, whatever the kind); such a skipped item is
// remembered, and a device item of a standard name keeps the attributes the device model gave it.
// Install() makes every new kernel of the process take one (through the kernel's
// standard-data-model factory); the component-model factory installs it unless another standard
// model was installed. The standard variables are local and hold their initial values from
// registration on.
//
// Its items: the 34 standard variables, the seven standard menus, the standard command 38 and the
// refresh method.

#include "interfaces/dd/IDDDataModel.h"
#include "platform/fieldtypes/DDDataSet.h"

namespace qv {

class DDItem;

class CFDTDataModel : public IDDDataModel {
public:
  static constexpr const char* kProgId = "DtmCoreLib.CFDTDataModel";
  static constexpr const char* kClsid = "{673D3412-3C8E-465B-9F50-D72B687E074F}";

  static void Install();

  CollectionPtr GetCompilerAttrs() override { return nullptr; }
  void InitVariables(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                     const DDItemListPtr& RelationList) override;
  void InitCommands(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                    const DDItemListPtr& RelationList) override;
  void InitCollections(const IDDComponentsPtr&, const DDItemListPtr&, const DDItemListPtr&) override {}
  void InitMenus(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                 const DDItemListPtr& RelationList) override;
  void InitEditDisplays(const IDDComponentsPtr&, const DDItemListPtr&, const DDItemListPtr&) override {}
  void InitMethods(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                   const DDItemListPtr& RelationList) override;
  void InitRelations(const IDDComponentsPtr&, const DDItemListPtr&, const DDItemListPtr&) override {}
  void InitArrays(const IDDComponentsPtr&, const DDItemListPtr&, const DDItemListPtr&) override {}

  DDArrayPtr ComputeArrayAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&, DDArrayPtr& Obj) override {
    return Obj;
  }
  DDCommandPtr ComputeCmdAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                               DDCommandPtr& Obj) override;
  DDCollectionPtr ComputeCollectionAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                         DDCollectionPtr& Obj) override {
    return Obj;
  }
  DDEditDisplayPtr ComputeEditDisplayAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                           DDEditDisplayPtr& Obj) override {
    return Obj;
  }
  DDMenuPtr ComputeMenuAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                             DDMenuPtr& Obj) override;
  DDMethodPtr ComputeMethodAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                                 DDMethodPtr& Obj) override;
  DDRefreshRelationPtr ComputeRefreshSpecifier(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                               DDRefreshRelationPtr& Obj) override {
    return Obj;
  }
  DDUnitRelationPtr ComputeUnitSpecifier(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                         DDUnitRelationPtr& Obj) override {
    return Obj;
  }
  DDVariablePtr ComputeVarAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                const std::string& Name, DDVariablePtr& Obj) override;
  DDWriteAsOnePtr ComputeWriteAsOneSpecifier(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                             DDWriteAsOnePtr& Obj) override {
    return Obj;
  }
  void ExecuteMethodBody(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                         DDObjectPtr& Obj, bool& InAbort) override;
  bool ComputeMethodValidity(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                             DDMethodPtr& Obj) override;
  DDVariablePtr ComputeVarType(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                               const std::string& Name, DDVariablePtr& Obj) override;
  bool ComputeVarValidity(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                          DDVariablePtr& Obj) override;

  // The standard items left out because the database held an entry of their name.
  const DDDataSet& SkippedItems() const noexcept { return skipped_; }

private:
  void AddStandardObject(const IDDWorkerDBPtr& Database, const DDObjectPtr& Entry);
  bool IsSkipped(const DDItem& item) const;

  DDDataSet skipped_;
};

}  // namespace qv
