/*
 * Lets a test script and check access to a parameter database through two interfaces on one
 * object. It holds no objects, values or flags: writes only reach gmock, and reads answer with
 * whatever the test has stubbed. Tests that need a write to be visible in a later read must
 * connect the two with actions of their own.
 */
#pragma once
// gmock stand-in for the parameter database (IDDWorkerDB and IDataBaseExtension).

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "platform/automation/Variant.h"

namespace qv::testing {

// A setter and its matching query share no state, and this holds for the operations of both base
// interfaces.
class MockDDWorkerDB : public IDDWorkerDB, public IDataBaseExtension {
public:
  MockDDWorkerDB();  // out of line, with the mock machinery, in MockDDWorkerDB.cpp
  ~MockDDWorkerDB() override;
  MOCK_METHOD(void, SetComponentModel, (const IDDComponentsPtr& ComponentModel), (override));
  MOCK_METHOD(IDDComponentsPtr, ComponentModel, (), (override));
  MOCK_METHOD(DDObjectPtr, ReadObject, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(void, WriteObject, (const DDObjectPtr& Obj), (override));
  MOCK_METHOD(void, AddObject, (const DDObjectPtr& Obj), (override));
  MOCK_METHOD(DDValueListPtr, ReadValues, (const DDDataItemListPtr& DataItems), (override));
  MOCK_METHOD(void, WriteValues, (const DDDataItemListPtr& DataItems, const DDValueListPtr& Values), (override));
  // Count, Object and NewEnum are stubbed one by one and can disagree. By default Count gives 0
  // and NewEnum an empty vector, so stubbing Count to 2 alone still leaves nothing to enumerate.
  MOCK_METHOD(std::int32_t, Count, (), (override));
  MOCK_METHOD(DDObjectPtr, Object, (const Variant& Index), (override));
  // Answers 0 for any Start unless stubbed, so code that loops on the result needs an action that
  // ends its loop.
  MOCK_METHOD(std::int32_t, FindNextObject, (std::int32_t Start, std::int32_t Kind), (override));
  MOCK_METHOD(std::vector<DDObjectPtr>, NewEnum, (), (override));
  MOCK_METHOD(void, SetVariableAvailable, (const DDDefinitionPtr& Definition, bool Value), (override));
  MOCK_METHOD(void, SetVariableError,
              (const DDDefinitionPtr& Definition, std::int32_t ErrorCode, const std::string& ErrorText),
              (override));
  // The flag is not kept: after SetCommandInRecursion(d, true), IsCommandInRecursion(d) still
  // answers false. To test a recursion guard, stub the query to true. The variable, refresh, unit
  // and read recursion pairs work alike.
  MOCK_METHOD(void, SetCommandInRecursion, (const DDDefinitionPtr& Definition, bool Value), (override));
  MOCK_METHOD(bool, IsCommandInRecursion, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(void, SetVariableInRecursion, (const DDDefinitionPtr& Definition, bool Value), (override));
  MOCK_METHOD(bool, IsVariableInRecursion, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(void, SetVariableIsChecked, (const DDDefinitionPtr& Definition, bool Value), (override));
  MOCK_METHOD(void, SetVariableToBeWritten, (const DDDefinitionPtr& Definition, bool Value), (override));
  MOCK_METHOD(void, WriteValue, (const DDDefinitionPtr& Definition, const Variant& Value), (override));
  MOCK_METHOD(void, SetRefreshInRecursion, (const DDDefinitionPtr& Definition, bool Value), (override));
  MOCK_METHOD(bool, IsRefreshInRecursion, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(void, SetRefresh, (const DDDefinitionPtr& RightVarDef, const DDDefinitionPtr& LeftVarDef),
              (override));
  MOCK_METHOD(void, SetUnitInRecursion, (const DDDefinitionPtr& Definition, bool Value), (override));
  MOCK_METHOD(bool, IsUnitInRecursion, (const DDDefinitionPtr& Definition), (override));
  MOCK_METHOD(void, SetUnit, (const DDDefinitionPtr& RightVarDef, const DDDefinitionPtr& LeftVarDef),
              (override));
  // Clears nothing in the mock, so a query stubbed to true stays true after this call.
  MOCK_METHOD(void, ResetInRecursionFlags, (), (override));
  MOCK_METHOD(void, SetVariableInReadRecursion, (const DDDefinitionPtr& Definition, bool Value), (override));
  MOCK_METHOD(bool, IsVariableInReadRecursion, (const DDDefinitionPtr& Definition), (override));

  MOCK_METHOD(void, SetIsDirty, (bool Value), (override));
  // Stays false after SetIsDirty(true) unless stubbed; the synchronisation queries below follow
  // the same rule.
  MOCK_METHOD(bool, IsDirty, (), (override));
  MOCK_METHOD(bool, IsSynchronized, (), (override));
  MOCK_METHOD(void, SetIsSynchronized, (bool Value), (override));
  MOCK_METHOD(bool, SynchronousMode, (), (override));
  MOCK_METHOD(void, SetSynchronousMode, (bool Value), (override));
};

}  // namespace qv::testing

// NiceMock and StrictMock of these are instantiated once, in MockDDWorkerDB.cpp.
extern template class ::testing::NiceMock<qv::testing::MockDDWorkerDB>;
extern template class ::testing::StrictMock<qv::testing::MockDDWorkerDB>;
