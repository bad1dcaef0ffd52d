/*
 * Lets a test script and check kernel calls made through either of two interfaces, using one
 * object. Each operation is an independent gmock method, so nothing set through one call shows up
 * in the answer of another. Tests state their expectations and actions first, then hand the mock
 * to the code under test. NullDDKernel is the lighter choice when calls need not be checked.
 */
#pragma once
// gmock stand-in for the DD kernel (IDDKernel and IDDKernel2, as the kernel and its facades offer both).

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDKernel2.h"
#include "platform/automation/Variant.h"

namespace qv::testing {

// Both interfaces lead to the same mock, so one set of expectations covers calls that arrive
// through either base.
class MockDDKernel : public IDDKernel, public IDDKernel2 {
public:
  MockDDKernel();  // out of line, with the mock machinery, in MockDDKernel.cpp
  ~MockDDKernel() override;
  // The mock stores no model: after SetComponentModel(m), ComponentModel() still gives its default
  // answer. A test whose code reads the model back must stub the getter as well. The data model
  // pair below behaves the same way.
  MOCK_METHOD(void, SetComponentModel, (const IDDComponentsPtr& ComponentModel), (override));
  MOCK_METHOD(IDDComponentsPtr, ComponentModel, (), (override));
  MOCK_METHOD(void, SetDataModel, (const IDDDataModelPtr& DataModel), (override));
  MOCK_METHOD(IDDDataModelPtr, DataModel, (), (override));
  MOCK_METHOD(void, AsyncReadVariable, (const DDDefinitionPtr& Definition), (override));
  // ReadVariable and GetVariable share a signature but are stubbed separately; an action on one
  // does not serve the other.
  MOCK_METHOD(DDVariablePtr, ReadVariable, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(DDVariablePtr, GetVariable, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(void, WriteVariable, (const DDDefinitionPtr& Definition, const Variant& Value), (override));
  MOCK_METHOD(DDCommandPtr, GetCommand, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(DDCommandPtr, GetSafeCommand, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(void, ExecuteCommand, (const DDCommandPtr& Command, std::int16_t TransactionNumber), (override));
  MOCK_METHOD(void, AsyncExecuteCommandStart, (const DDCommandRefPtr& Reference), (override));
  // Reference is a non-const reference here, unlike in AsyncExecuteCommandStart, so an action may
  // replace the caller's pointer with SetArgReferee<0>. Without an action it stays as passed.
  MOCK_METHOD(void, AsyncExecuteCommandEnd, (DDCommandRefPtr& Reference), (override));
  MOCK_METHOD(DDMenuPtr, StartMenu, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(void, ExecuteMenu, (const DDMenuPtr& Menu, DDObjectPtr& Obj, bool IsEntered), (override));
  MOCK_METHOD(DDWriteAsOnePtr, StartWriteAsOne, (const DDDefinitionPtr& Definition), (override));
  // Both object arguments can be replaced by an action, at index 0 for WriteAsOne and index 1 for
  // Var. ExecuteEditDisplay differs: only its first argument can be replaced.
  MOCK_METHOD(void, ExecuteWriteAsOne, (DDWriteAsOnePtr& WriteAsOne, DDVariablePtr& Var, bool IsEntered),
              (override));
  MOCK_METHOD(DDEditDisplayPtr, StartEditDisplay, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(void, ExecuteEditDisplay, (DDEditDisplayPtr& EdDis, const DDObjectPtr& Obj, bool IsEntered),
              (override));
  // InAbort is at index 2 when counted from 0, so SetArgReferee<2>(true) reports an abort to the
  // caller. With no action the flag keeps the caller's value, so callers under test should have
  // initialised it.
  MOCK_METHOD(void, ExecuteMethod, (const DDDefinitionPtr& Mthd, DDObjectPtr& Context, bool& InAbort),
              (override));
  MOCK_METHOD(void, ExecuteRefresh, (const DDDefinitionPtr& Relation, const DDDefinitionPtr& ObjectDef),
              (override));
  MOCK_METHOD(void, ExecuteUnit, (const DDDefinitionPtr& Relation, const DDDefinitionPtr& ObjectDef),
              (override));
  MOCK_METHOD(void, ExecuteRelations, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(DDArrayPtr, GetArray, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(DDCollectionPtr, GetCollection, (const DDDefinitionPtr& Definition), (override));
  // If the code under test passes each result back as Previous until it gets null, a fixed Return
  // of one command never ends that loop. Script the end explicitly, for example one WillOnce that
  // returns the command followed by one that returns null.
  MOCK_METHOD(DDCommandRefPtr, FindReadCommand,
              (const DDDefinitionPtr& Definition, const DDCommandRefPtr& Previous), (override));
  MOCK_METHOD(DDCommandRefPtr, FindWriteCommand, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(void, ExecutePreWrites, (const DDDataItemListPtr& DataItems), (override));
  MOCK_METHOD(void, ExecutePostWrites, (const DDDataItemListPtr& DataItems), (override));
  MOCK_METHOD(void, ExecutePreReads, (const DDDataItemListPtr& DataItems), (override));
  MOCK_METHOD(void, ExecutePostReads, (const DDDataItemListPtr& DataItems), (override));
  MOCK_METHOD(void, ExecuteActions, (const DDItemListPtr& Actions, const DDObjectPtr& Context), (override));
  MOCK_METHOD(DDObjectPtr, ReadArrayElement, (const DDArrayPtr& ArrayObject, const Variant& Index),
              (override));
  MOCK_METHOD(DDObjectPtr, ReadCollectionMember,
              (const DDCollectionPtr& CollectionObject, const Variant& Ident), (override));
  MOCK_METHOD(void, InitializeDB, (const std::string& DataModelClass), (override));
  MOCK_METHOD(DDMenuPtr, GetMenu, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(DDEditDisplayPtr, GetEditDisplay, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(DDMethodPtr, GetMethod, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(DDWriteAsOnePtr, GetWriteAsOne, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(DDItemListPtr, Commands, (), (override));
  MOCK_METHOD(DDVariablePtr, CalculateVariableType, (const DDDefinitionPtr& Definition), (override));
  // Both validity queries answer false by default, so code that skips invalid items takes that
  // branch until a test stubs them to true.
  MOCK_METHOD(bool, GetVariableValidity, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(bool, GetMethodValidity, (const DDDefinitionPtr& Definition), (override));

  // Stubbed apart from StartMenu, although both take the same definition; a test of code that can
  // take either path needs an action on each.
  MOCK_METHOD(DDMenuPtr, AsyncStartMenu, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(void, AsyncExecuteMenu, (const DDMenuPtr& Menu, DDObjectPtr& Obj, bool IsEntered), (override));
};

}  // namespace qv::testing

// NiceMock and StrictMock of these are instantiated once, in MockDDKernel.cpp.
extern template class ::testing::NiceMock<qv::testing::MockDDKernel>;
// Sources that use the wrappers rely on these declarations and must link the one that defines
// them.
extern template class ::testing::StrictMock<qv::testing::MockDDKernel>;
