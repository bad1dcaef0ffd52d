/*
 * Lets a test script and check calls to a data model through gmock, with no data model logic
 * behind it. Calls land in the mocked operations, where gmock matches the arguments against
 * expectations and then runs the chosen action. The Init operations return nothing, while the
 * Compute operations answer through their return value and can also change the caller's pointer
 * through a reference. ReturnObjectsUnchanged installs pass-through defaults and has to run before
 * the code under test makes its calls.
 */
#pragma once
// gmock stand-in for a DD data model (IDDDataModel).

#include <gmock/gmock.h>

#include <string>

#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/dd/IDDDataModel.h"

namespace qv::testing {

// Expectations are checked when the mock is destroyed, so a shared pointer still held by the code
// under test delays that check. An uninteresting call, one with no expectation, gives a warning on
// the plain class, passes silently on NiceMock and fails the test on StrictMock.
class MockDDDataModel : public IDDDataModel {
public:
  MockDDDataModel();  // out of line, with the mock machinery, in MockDDDataModel.cpp
  ~MockDDDataModel() override;
  MOCK_METHOD(CollectionPtr, GetCompilerAttrs, (), (override));
  // CommandList and RelationList have the same type in this and the other Init operations, so the
  // compiler accepts them in either order. Only a matcher on the concrete pointers tells a swapped
  // pair apart. The order of declaration sets no order of calls; a test that depends on one has to
  // state it, for example with InSequence.
  MOCK_METHOD(void, InitVariables,
              (const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
               const DDItemListPtr& RelationList),
              (override));
  MOCK_METHOD(void, InitCommands,
              (const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
               const DDItemListPtr& RelationList),
              (override));
  MOCK_METHOD(void, InitCollections,
              (const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
               const DDItemListPtr& RelationList),
              (override));
  MOCK_METHOD(void, InitMenus,
              (const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
               const DDItemListPtr& RelationList),
              (override));
  MOCK_METHOD(void, InitEditDisplays,
              (const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
               const DDItemListPtr& RelationList),
              (override));
  MOCK_METHOD(void, InitMethods,
              (const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
               const DDItemListPtr& RelationList),
              (override));
  MOCK_METHOD(void, InitRelations,
              (const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
               const DDItemListPtr& RelationList),
              (override));
  MOCK_METHOD(void, InitArrays,
              (const IDDComponentsPtr& ComponentModel, const DDItemListPtr& CommandList,
               const DDItemListPtr& RelationList),
              (override));
  // Obj is a non-const reference, so an action has two separate ways to answer: Return sets the
  // result, and SetArgReferee<3> replaces the caller's pointer. Setting one leaves the other
  // alone.
  MOCK_METHOD(DDArrayPtr, ComputeArrayAttrs,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDArrayPtr& Obj),
              (override));
  MOCK_METHOD(DDCommandPtr, ComputeCmdAttrs,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDCommandPtr& Obj),
              (override));
  MOCK_METHOD(DDCollectionPtr, ComputeCollectionAttrs,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDCollectionPtr& Obj),
              (override));
  MOCK_METHOD(DDEditDisplayPtr, ComputeEditDisplayAttrs,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDEditDisplayPtr& Obj),
              (override));
  MOCK_METHOD(DDMenuPtr, ComputeMenuAttrs,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDMenuPtr& Obj),
              (override));
  MOCK_METHOD(DDMethodPtr, ComputeMethodAttrs,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDMethodPtr& Obj),
              (override));
  MOCK_METHOD(DDRefreshRelationPtr, ComputeRefreshSpecifier,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDRefreshRelationPtr& Obj),
              (override));
  MOCK_METHOD(DDUnitRelationPtr, ComputeUnitSpecifier,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDUnitRelationPtr& Obj),
              (override));
  MOCK_METHOD(DDVariablePtr, ComputeVarAttrs,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDVariablePtr& Obj),
              (override));
  MOCK_METHOD(DDWriteAsOnePtr, ComputeWriteAsOneSpecifier,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDWriteAsOnePtr& Obj),
              (override));
  // With no action set, Obj and InAbort keep the values the caller passed in. To simulate an
  // abort, a test uses SetArgReferee<4>(true), because gmock counts arguments from 0 and InAbort
  // is the fifth.
  MOCK_METHOD(void, ExecuteMethodBody,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDObjectPtr& Obj, bool& InAbort),
              (override));
  // Answers with a bool rather than an object, so without an action the result is gmock's default
  // for bool, which is false.
  MOCK_METHOD(bool, ComputeMethodValidity,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDMethodPtr& Obj),
              (override));
  MOCK_METHOD(DDVariablePtr, ComputeVarType,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDVariablePtr& Obj),
              (override));
  MOCK_METHOD(bool, ComputeVarValidity,
              (const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
               DDVariablePtr& Obj),
              (override));

  // Makes every Compute operation hand back the object it was given, as a data model does for a
  // name it does not know.
  void ReturnObjectsUnchanged() {
    using ::testing::_;
    using ::testing::ReturnArg;
    // ReturnArg counts from 0, so index 3 picks Obj out of (Kernel, ComponentModel, Name, Obj). A
    // null Obj therefore comes back as null. ON_CALL sets behaviour only and expects nothing: a
    // StrictMock still fails on a call that has no EXPECT_CALL.
    ON_CALL(*this, ComputeArrayAttrs(_, _, _, _)).WillByDefault(ReturnArg<3>());
    ON_CALL(*this, ComputeCmdAttrs(_, _, _, _)).WillByDefault(ReturnArg<3>());
    ON_CALL(*this, ComputeCollectionAttrs(_, _, _, _)).WillByDefault(ReturnArg<3>());
    ON_CALL(*this, ComputeEditDisplayAttrs(_, _, _, _)).WillByDefault(ReturnArg<3>());
    ON_CALL(*this, ComputeMenuAttrs(_, _, _, _)).WillByDefault(ReturnArg<3>());
    // gmock searches ON_CALL rules from the newest to the oldest, so a test that wants a different
    // answer for one operation must add its rule after calling this method; a rule added earlier
    // is hidden by the wildcard one.
    ON_CALL(*this, ComputeMethodAttrs(_, _, _, _)).WillByDefault(ReturnArg<3>());
    ON_CALL(*this, ComputeRefreshSpecifier(_, _, _, _)).WillByDefault(ReturnArg<3>());
    ON_CALL(*this, ComputeUnitSpecifier(_, _, _, _)).WillByDefault(ReturnArg<3>());
    ON_CALL(*this, ComputeVarAttrs(_, _, _, _)).WillByDefault(ReturnArg<3>());
    ON_CALL(*this, ComputeWriteAsOneSpecifier(_, _, _, _)).WillByDefault(ReturnArg<3>());
    // The two validity operations return bool and have no rule here, so they go on answering false
    // until a test stubs them.
    ON_CALL(*this, ComputeVarType(_, _, _, _)).WillByDefault(ReturnArg<3>());
  }
};

}  // namespace qv::testing

// NiceMock and StrictMock of these are instantiated once, in MockDDDataModel.cpp.
extern template class ::testing::NiceMock<qv::testing::MockDDDataModel>;
// These declarations suppress implicit instantiation in the including source, so a test program
// that uses either wrapper must also link the object file that holds the definitions.
extern template class ::testing::StrictMock<qv::testing::MockDDDataModel>;
