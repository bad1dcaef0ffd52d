/*
 * Gives tests a concrete kernel whose operations all have neutral bodies: actions return at once,
 * lookups give null and validity queries give false. A derived double overrides the few operations
 * its test needs and inherits the rest. No call is recorded or checked, so an unexpected call
 * passes unnoticed; MockDDKernel serves tests that must see calls.
 */
#pragma once
// A kernel that does nothing and finds nothing: a base for test doubles that override only the
// operations a test needs.

#include <string>

#include "interfaces/dd/IDDKernel.h"
#include "interfaces/testing/CompleteTypes.h"
#include "platform/automation/Variant.h"

namespace qv {

// Sits in namespace qv, not in qv::testing like the mocks. It derives from IDDKernel alone, so a
// double that must also offer IDDKernel2 has to add that base itself, as MockDDKernel does.
class NullDDKernel : public IDDKernel {
public:
  // The model is dropped, so ComponentModel() returns null even after a set. A double that needs
  // the model must override both.
  void SetComponentModel(const IDDComponentsPtr&) override {}
  IDDComponentsPtr ComponentModel() override { return nullptr; }
  void SetDataModel(const IDDDataModelPtr&) override {}
  IDDDataModelPtr DataModel() override { return nullptr; }
  void AsyncReadVariable(const DDDefinitionPtr&) override {}
  // No operation here forwards to another: overriding GetVariable leaves ReadVariable returning
  // null.
  DDVariablePtr ReadVariable(const DDDefinitionPtr&) override { return nullptr; }
  DDVariablePtr GetVariable(const DDDefinitionPtr&) override { return nullptr; }
  void WriteVariable(const DDDefinitionPtr&, const Variant&) override {}
  DDCommandPtr GetCommand(const DDDefinitionPtr&) override { return nullptr; }
  DDCommandPtr GetSafeCommand(const DDDefinitionPtr&) override { return nullptr; }
  void ExecuteCommand(const DDCommandPtr&, std::int16_t) override {}
  void AsyncExecuteCommandStart(const DDCommandRefPtr&) override {}
  void AsyncExecuteCommandEnd(DDCommandRefPtr&) override {}
  DDMenuPtr StartMenu(const DDDefinitionPtr&) override { return nullptr; }
  void ExecuteMenu(const DDMenuPtr&, DDObjectPtr&, bool) override {}
  DDWriteAsOnePtr StartWriteAsOne(const DDDefinitionPtr&) override { return nullptr; }
  void ExecuteWriteAsOne(DDWriteAsOnePtr&, DDVariablePtr&, bool) override {}
  DDEditDisplayPtr StartEditDisplay(const DDDefinitionPtr&) override { return nullptr; }
  void ExecuteEditDisplay(DDEditDisplayPtr&, const DDObjectPtr&, bool) override {}
  // The reference arguments are left alone: an InAbort of true on entry is still true on return,
  // and Context keeps its object. The same holds for the other Execute operations that take
  // references.
  void ExecuteMethod(const DDDefinitionPtr&, DDObjectPtr&, bool&) override {}
  void ExecuteRefresh(const DDDefinitionPtr&, const DDDefinitionPtr&) override {}
  void ExecuteUnit(const DDDefinitionPtr&, const DDDefinitionPtr&) override {}
  void ExecuteRelations(const DDDefinitionPtr&) override {}
  DDArrayPtr GetArray(const DDDefinitionPtr&) override { return nullptr; }
  DDCollectionPtr GetCollection(const DDDefinitionPtr&) override { return nullptr; }
  DDCommandRefPtr FindReadCommand(const DDDefinitionPtr&, const DDCommandRefPtr&) override { return nullptr; }
  DDCommandRefPtr FindWriteCommand(const DDDefinitionPtr&) override { return nullptr; }
  void ExecutePreWrites(const DDDataItemListPtr&) override {}
  void ExecutePostWrites(const DDDataItemListPtr&) override {}
  void ExecutePreReads(const DDDataItemListPtr&) override {}
  void ExecutePostReads(const DDDataItemListPtr&) override {}
  void ExecuteActions(const DDItemListPtr&, const DDObjectPtr&) override {}
  DDObjectPtr ReadArrayElement(const DDArrayPtr&, const Variant&) override { return nullptr; }
  DDObjectPtr ReadCollectionMember(const DDCollectionPtr&, const Variant&) override { return nullptr; }
  void InitializeDB(const std::string&) override {}
  DDMenuPtr GetMenu(const DDDefinitionPtr&) override { return nullptr; }
  DDEditDisplayPtr GetEditDisplay(const DDDefinitionPtr&) override { return nullptr; }
  DDMethodPtr GetMethod(const DDDefinitionPtr&) override { return nullptr; }
  DDWriteAsOnePtr GetWriteAsOne(const DDDefinitionPtr&) override { return nullptr; }
  // Gives a null list, not an empty one, so a caller that walks the result without a null check
  // needs an override here.
  DDItemListPtr Commands() override { return nullptr; }
  DDVariablePtr CalculateVariableType(const DDDefinitionPtr&) override { return nullptr; }
  // False for every definition, so to code that asks first no variable or method counts as valid.
  bool GetVariableValidity(const DDDefinitionPtr&) override { return false; }
  bool GetMethodValidity(const DDDefinitionPtr&) override { return false; }
};

}  // namespace qv
