#pragma once
// IDDKernel: the DD kernel of one component model. It evaluates DD items through the data models,
// reads and writes variables through HART commands, and runs menus, edit displays, methods,
// relations, arrays and collections. Callers outside the kernel use the error-trapping facade
// (IDDComponents::DDKernelExtension), which offers the same interface.
//
// Arguments named "in and out" are non-const references: the operation may replace the caller's
// object. A null DDDefinition/object is "Nothing". Failures are ComError.

#include <cstdint>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class Variant;

class IDDKernel : public virtual Object {
public:
  ~IDDKernel() override;

  // Attaches the kernel to its component container (nullptr detaches it).
  virtual void SetComponentModel(const IDDComponentsPtr& ComponentModel) = 0;
  // The component container the kernel belongs to.
  virtual IDDComponentsPtr ComponentModel() = 0;
  // Replaces the device data model the kernel evaluates (e.g. with a wrapper around it).
  virtual void SetDataModel(const IDDDataModelPtr& DataModel) = 0;
  // The device data model the kernel evaluates.
  virtual IDDDataModelPtr DataModel() = 0;

  // Starts at most one asynchronous device read of the variable; returns at once.
  virtual void AsyncReadVariable(const DDDefinitionPtr& Definition) = 0;
  // The variable with its attributes computed, read from the device first when its value is needed.
  virtual DDVariablePtr ReadVariable(const DDDefinitionPtr& Definition) = 0;
  // The variable with its attributes computed, without device access.
  virtual DDVariablePtr GetVariable(const DDDefinitionPtr& Definition) = 0;
  // Writes a value: stored at once for a local variable, sent to the device otherwise.
  virtual void WriteVariable(const DDDefinitionPtr& Definition, const Variant& Value) = 0;
  // The command with its transactions and attributes computed.
  virtual DDCommandPtr GetCommand(const DDDefinitionPtr& Definition) = 0;
  // As GetCommand, but nullptr when the evaluation failed or ran into a cycle.
  virtual DDCommandPtr GetSafeCommand(const DDDefinitionPtr& Definition) = 0;
  // Runs one transaction of a command synchronously, with pre/post actions and status handling.
  virtual void ExecuteCommand(const DDCommandPtr& Command, std::int16_t TransactionNumber) = 0;
  // Starts a transaction asynchronously; the communication wrapper completes it later.
  virtual void AsyncExecuteCommandStart(const DDCommandRefPtr& Reference) = 0;
  // Completes an asynchronous transaction (Reference in and out: the reference handed back).
  virtual void AsyncExecuteCommandEnd(DDCommandRefPtr& Reference) = 0;

  // Prepares a menu (reading its valid variables from the device) and shows it.
  virtual DDMenuPtr StartMenu(const DDDefinitionPtr& Definition) = 0;
  // Enters (IsEntered true) or leaves a menu entry; Obj in and out.
  virtual void ExecuteMenu(const DDMenuPtr& Menu, DDObjectPtr& Obj, bool IsEntered) = 0;
  // Prepares a write-as-one relation, reads its variables and shows it.
  virtual DDWriteAsOnePtr StartWriteAsOne(const DDDefinitionPtr& Definition) = 0;
  // Enters or leaves a variable of a write-as-one relation; both objects in and out.
  virtual void ExecuteWriteAsOne(DDWriteAsOnePtr& WriteAsOne, DDVariablePtr& Var, bool IsEntered) = 0;
  // Prepares an edit display, reads its variables and shows it.
  virtual DDEditDisplayPtr StartEditDisplay(const DDDefinitionPtr& Definition) = 0;
  // Enters or leaves an item of an edit display; EdDis in and out.
  virtual void ExecuteEditDisplay(DDEditDisplayPtr& EdDis, const DDObjectPtr& Obj, bool IsEntered) = 0;
  // Runs a valid DD method in a context object; Context and InAbort in and out.
  virtual void ExecuteMethod(const DDDefinitionPtr& Mthd, DDObjectPtr& Context, bool& InAbort) = 0;
  // Runs a refresh relation for a changed variable (ObjectDef, required).
  virtual void ExecuteRefresh(const DDDefinitionPtr& Relation, const DDDefinitionPtr& ObjectDef) = 0;
  // Runs a unit relation for a changed variable (ObjectDef may be nullptr).
  virtual void ExecuteUnit(const DDDefinitionPtr& Relation, const DDDefinitionPtr& ObjectDef) = 0;
  // Runs every relation that may depend on a changed variable.
  virtual void ExecuteRelations(const DDDefinitionPtr& Definition) = 0;
  // The array with its elements and attributes computed.
  virtual DDArrayPtr GetArray(const DDDefinitionPtr& Definition) = 0;
  // The collection with its members and attributes computed.
  virtual DDCollectionPtr GetCollection(const DDDefinitionPtr& Definition) = 0;
  // The next command and transaction that read the variable after Previous (nullptr: the first).
  virtual DDCommandRefPtr FindReadCommand(const DDDefinitionPtr& Definition,
                                          const DDCommandRefPtr& Previous) = 0;
  // A command and transaction that write the variable, or nullptr.
  virtual DDCommandRefPtr FindWriteCommand(const DDDefinitionPtr& Definition) = 0;
  // Runs the pre-write actions of the variables of a request list.
  virtual void ExecutePreWrites(const DDDataItemListPtr& DataItems) = 0;
  // Runs the post-write actions of the variables of a request list.
  virtual void ExecutePostWrites(const DDDataItemListPtr& DataItems) = 0;
  // Runs the pre-read actions of the variables of a reply list.
  virtual void ExecutePreReads(const DDDataItemListPtr& DataItems) = 0;
  // Runs the post-read actions of the variables of a reply list.
  virtual void ExecutePostReads(const DDDataItemListPtr& DataItems) = 0;
  // Runs a list of action methods in a context object.
  virtual void ExecuteActions(const DDItemListPtr& Actions, const DDObjectPtr& Context) = 0;
  // The database entry of the array element with that index (variant equality), or nullptr.
  virtual DDObjectPtr ReadArrayElement(const DDArrayPtr& ArrayObject, const Variant& Index) = 0;
  // The database entry of the collection member of that name (case-sensitive), or nullptr.
  virtual DDObjectPtr ReadCollectionMember(const DDCollectionPtr& CollectionObject,
                                           const Variant& Ident) = 0;
  // Creates the device data model by ProgID and loads every item into the database.
  virtual void InitializeDB(const std::string& DataModelClass) = 0;
  // The menu with its entries computed and the read-only marking applied.
  virtual DDMenuPtr GetMenu(const DDDefinitionPtr& Definition) = 0;
  // The edit display with its attributes computed.
  virtual DDEditDisplayPtr GetEditDisplay(const DDDefinitionPtr& Definition) = 0;
  // The method with its label and validity computed.
  virtual DDMethodPtr GetMethod(const DDDefinitionPtr& Definition) = 0;
  // The write-as-one relation with its attributes computed.
  virtual DDWriteAsOnePtr GetWriteAsOne(const DDDefinitionPtr& Definition) = 0;
  // A copy of the list of all command definitions.
  virtual DDItemListPtr Commands() = 0;
  // The variable evaluated for its type information.
  virtual DDVariablePtr CalculateVariableType(const DDDefinitionPtr& Definition) = 0;
  // The validity of the evaluated variable.
  virtual bool GetVariableValidity(const DDDefinitionPtr& Definition) = 0;
  // The validity of the evaluated method.
  virtual bool GetMethodValidity(const DDDefinitionPtr& Definition) = 0;
};

}  // namespace qv
