#pragma once
// The standard DTM variables the communication wrapper and the container's transfers keep their
// state in (online state, online mode, last communication status, progress), as a small data
// model the component-model factory gives every new kernel until the library's standard DTM data
// model exists. Its items join a database only where the device model has no item of that name;
// they are local and their attributes are fixed.

#include <vector>

#include "interfaces/IDDDataModel.h"

namespace qv {

class CMinimalStandardDataModel : public IDDDataModel {
public:
  CMinimalStandardDataModel();

  // Makes every new kernel of this process take a CMinimalStandardDataModel, unless another
  // standard data model is installed.
  static void InstallUnlessPresent();

  CollectionPtr GetCompilerAttrs() override;
  void InitVariables(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                     const DDItemListPtr& RelationList) override;
  void InitCommands(const IDDComponentsPtr&, const DDItemListPtr&, const DDItemListPtr&) override {}
  void InitCollections(const IDDComponentsPtr&, const DDItemListPtr&, const DDItemListPtr&) override {}
  void InitMenus(const IDDComponentsPtr&, const DDItemListPtr&, const DDItemListPtr&) override {}
  void InitEditDisplays(const IDDComponentsPtr&, const DDItemListPtr&, const DDItemListPtr&) override {}
  void InitMethods(const IDDComponentsPtr&, const DDItemListPtr&, const DDItemListPtr&) override {}
  void InitRelations(const IDDComponentsPtr&, const DDItemListPtr&, const DDItemListPtr&) override {}
  void InitArrays(const IDDComponentsPtr&, const DDItemListPtr&, const DDItemListPtr&) override {}
  DDArrayPtr ComputeArrayAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                               DDArrayPtr& Obj) override {
    return Obj;
  }
  DDCommandPtr ComputeCmdAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                               DDCommandPtr& Obj) override {
    return Obj;
  }
  DDCollectionPtr ComputeCollectionAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                         DDCollectionPtr& Obj) override {
    return Obj;
  }
  DDEditDisplayPtr ComputeEditDisplayAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                           DDEditDisplayPtr& Obj) override {
    return Obj;
  }
  DDMenuPtr ComputeMenuAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                             DDMenuPtr& Obj) override {
    return Obj;
  }
  DDMethodPtr ComputeMethodAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                 DDMethodPtr& Obj) override {
    return Obj;
  }
  DDRefreshRelationPtr ComputeRefreshSpecifier(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                               DDRefreshRelationPtr& Obj) override {
    return Obj;
  }
  DDUnitRelationPtr ComputeUnitSpecifier(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                         DDUnitRelationPtr& Obj) override {
    return Obj;
  }
  DDVariablePtr ComputeVarAttrs(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                DDVariablePtr& Obj) override {
    return Obj;
  }
  DDWriteAsOnePtr ComputeWriteAsOneSpecifier(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                             DDWriteAsOnePtr& Obj) override {
    return Obj;
  }
  void ExecuteMethodBody(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&, DDObjectPtr&,
                         bool&) override {}
  bool ComputeMethodValidity(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                             DDMethodPtr&) override {
    return true;
  }
  DDVariablePtr ComputeVarType(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                               DDVariablePtr& Obj) override {
    return Obj;
  }
  bool ComputeVarValidity(const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                          DDVariablePtr&) override {
    return true;
  }

private:
  std::vector<DDVariablePtr> variables_;
};

}  // namespace qv
