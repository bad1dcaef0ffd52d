#pragma once
// IDDDataModel: a compiled device description (the device's data model or the library's standard
// DTM data model). It registers its items in the database and computes an item's attributes by the
// item's name; a name it does not know leaves the object unchanged.
//
// The Compute operations take the item object in and out: the filled object is returned and also
// stored into the caller's Obj.

#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class IDDDataModel : public virtual Object {
public:
  ~IDDDataModel() override;

  // A new, empty collection of compiler attributes.
  virtual CollectionPtr GetCompilerAttrs() = 0;
  // Registers the variables in the component model's database.
  virtual void InitVariables(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                             const DDItemListPtr& RelationList) = 0;
  // Registers the commands and appends their definitions to CommandList.
  virtual void InitCommands(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                            const DDItemListPtr& RelationList) = 0;
  // Registers the collections.
  virtual void InitCollections(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                               const DDItemListPtr& RelationList) = 0;
  // Registers the menus.
  virtual void InitMenus(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                         const DDItemListPtr& RelationList) = 0;
  // Registers the edit displays.
  virtual void InitEditDisplays(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                                const DDItemListPtr& RelationList) = 0;
  // Registers the methods.
  virtual void InitMethods(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                           const DDItemListPtr& RelationList) = 0;
  // Registers the refresh and unit relations and appends their definitions to RelationList.
  virtual void InitRelations(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                             const DDItemListPtr& RelationList) = 0;
  // Registers the arrays.
  virtual void InitArrays(const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
                          const DDItemListPtr& RelationList) = 0;
  // Fills the array's elements and attributes.
  virtual DDArrayPtr ComputeArrayAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                       const std::string& Name, DDArrayPtr& Obj) = 0;
  // Fills the command's transactions, response codes and attributes.
  virtual DDCommandPtr ComputeCmdAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                       const std::string& Name, DDCommandPtr& Obj) = 0;
  // Fills the collection's members and attributes.
  virtual DDCollectionPtr ComputeCollectionAttrs(const IDDKernelPtr& Kernel,
                                                 const IDDComponentsPtr& ComponentModel,
                                                 const std::string& Name, DDCollectionPtr& Obj) = 0;
  // Fills the edit display's attributes.
  virtual DDEditDisplayPtr ComputeEditDisplayAttrs(const IDDKernelPtr& Kernel,
                                                   const IDDComponentsPtr& ComponentModel,
                                                   const std::string& Name, DDEditDisplayPtr& Obj) = 0;
  // Fills the menu's label and a new list of entries.
  virtual DDMenuPtr ComputeMenuAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     const std::string& Name, DDMenuPtr& Obj) = 0;
  // Fills the method's label, help, class flags and validity.
  virtual DDMethodPtr ComputeMethodAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                         const std::string& Name, DDMethodPtr& Obj) = 0;
  // Fills the refresh relation's trigger and refresh lists.
  virtual DDRefreshRelationPtr ComputeRefreshSpecifier(const IDDKernelPtr& Kernel,
                                                       const IDDComponentsPtr& ComponentModel,
                                                       const std::string& Name, DDRefreshRelationPtr& Obj) = 0;
  // Fills the unit relation's unit variable and dependent list.
  virtual DDUnitRelationPtr ComputeUnitSpecifier(const IDDKernelPtr& Kernel,
                                                 const IDDComponentsPtr& ComponentModel,
                                                 const std::string& Name, DDUnitRelationPtr& Obj) = 0;
  // Fills the variable's label, help, class flags, type, handling, validity and unit.
  virtual DDVariablePtr ComputeVarAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                        const std::string& Name, DDVariablePtr& Obj) = 0;
  // Fills the write-as-one relation's attributes.
  virtual DDWriteAsOnePtr ComputeWriteAsOneSpecifier(const IDDKernelPtr& Kernel,
                                                     const IDDComponentsPtr& ComponentModel,
                                                     const std::string& Name, DDWriteAsOnePtr& Obj) = 0;
  // Runs the body of the method of that name in the context entry Obj; Obj and InAbort in and out.
  virtual void ExecuteMethodBody(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                 const std::string& Name, DDObjectPtr& Obj, bool& InAbort) = 0;
  // The method's validity after computing its attributes.
  virtual bool ComputeMethodValidity(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     const std::string& Name, DDMethodPtr& Obj) = 0;
  // The variable after computing its attributes (its type among them).
  virtual DDVariablePtr ComputeVarType(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                       const std::string& Name, DDVariablePtr& Obj) = 0;
  // The variable's validity after computing its attributes.
  virtual bool ComputeVarValidity(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                  const std::string& Name, DDVariablePtr& Obj) = 0;
};

}  // namespace qv
