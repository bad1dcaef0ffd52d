/*
 * Lets a test script and check the builtin calls of a method run without a device or a user. One
 * object implements both builtin interfaces, so the code under test can reach the same
 * expectations through either. The methods share no state: a setter does not feed its getter, and
 * a call without an action returns the default value of its return type. A test therefore sets the
 * answers it needs with ON_CALL or EXPECT_CALL before the run starts. The templates declared at
 * the end are compiled elsewhere and linked in.
 */
#pragma once
// gmock stand-in for the builtin library of one method run (IDDBuiltinLib and IDDBuiltinLib2).

#include <gmock/gmock.h>

#include <cstdint>
#include <string>

#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/dd/IDDBuiltinLib.h"
#include "interfaces/dd/IDDBuiltinLib2.h"
#include "platform/automation/Variant.h"

namespace qv::testing {

// Each method is marked override, so a signature that changes in an interface stops the build here
// instead of leaving a mock method that nobody calls.
class MockDDBuiltinLib : public IDDBuiltinLib, public IDDBuiltinLib2 {
public:
  MockDDBuiltinLib();  // out of line, with the mock machinery, in MockDDBuiltinLib.cpp
  // gmock checks the expectations when the mock is destroyed. A reference cycle that keeps it
  // alive puts that check off, and gmock then reports a leaked mock at program exit.
  ~MockDDBuiltinLib() override;
  MOCK_METHOD(void, SetComponentModel, (const IDDComponentsPtr& ComponentModel), (override));
  MOCK_METHOD(IDDComponentsPtr, ComponentModel, (), (override));
  MOCK_METHOD(void, SetBiRc, (std::int32_t Value), (override));
  // Stays 0 whatever SetBiRc received, unless the test links the two, for example with SaveArg on
  // the setter and ReturnPointee here.
  MOCK_METHOD(std::int32_t, BiRc, (), (override));
  // False by default, even after Abort was called on the mock; a test of the abort path has to
  // script both.
  MOCK_METHOD(bool, IsAbort, (), (override));
  MOCK_METHOD(bool, IsInternalError, (), (override));
  MOCK_METHOD(bool, ReplyCutShort, (), (override));
  MOCK_METHOD(bool, OutcomeUnknown, (), (override));
  MOCK_METHOD(StatusBytes, SendStatus, (), (override));
  MOCK_METHOD(bool, IsRetry, (), (override));
  // Not filled by AddAbortMethod nor emptied by RemoveAbortMethod or RemoveAllAbortMethod; a test
  // that needs the list returns one itself.
  MOCK_METHOD(DDItemListPtr, AbortMethodsList, (), (override));
  MOCK_METHOD(void, SetCommStatus, (std::uint8_t Mask, std::int32_t Handling), (override));
  MOCK_METHOD(void, SetDeviceStatus, (std::uint8_t Mask, std::int32_t Handling), (override));
  MOCK_METHOD(void, SetAllRespCode, (std::int32_t Handling), (override));
  MOCK_METHOD(void, SetNoDevice, (std::int32_t Handling), (override));
  MOCK_METHOD(void, SetRespCode, (std::uint8_t Mask, std::int32_t Handling), (override));
  MOCK_METHOD(void, SetXmtrCommStatus, (std::uint8_t Mask, std::int32_t Handling), (override));
  MOCK_METHOD(void, SetXmtrAllData, (std::int32_t Handling), (override));
  MOCK_METHOD(void, SetXmtrDeviceStatus, (std::uint8_t Mask, std::int32_t Handling), (override));
  MOCK_METHOD(void, SetXmtrAllRespCode, (std::int32_t Handling), (override));
  // The only setter of this group with a byte number, which comes before the mask; both are
  // std::uint8_t, so swapped arguments still compile.
  MOCK_METHOD(void, SetXmtrData, (std::uint8_t ByteNr, std::uint8_t Mask, std::int32_t Handling), (override));
  MOCK_METHOD(void, SetXmtrNoDevice, (std::int32_t Handling), (override));
  MOCK_METHOD(void, SetXmtrRespCode, (std::uint8_t Mask, std::int32_t Handling), (override));
  // Returns to the caller like any other mocked call. If a test needs the run to stop here, its
  // action has to bring that about, for example by throwing.
  MOCK_METHOD(void, Abort, (bool UserNotify), (override));
  MOCK_METHOD(std::int32_t, Acknowledge, (const std::string& Prompt, const Variant& GlobalVarIds), (override));
  MOCK_METHOD(std::int32_t, AddAbortMethod, (const std::string& AbortMethodName), (override));
  MOCK_METHOD(bool, AssignDouble, (const std::string& DeviceVarName, double Value), (override));
  MOCK_METHOD(bool, AssignFloat, (const std::string& DeviceVarName, float Value), (override));
  // The value is narrowed to 16 bits before gmock sees it: a caller passing 40000 is recorded with
  // -25536. AssignLong keeps such a value whole.
  MOCK_METHOD(bool, AssignInt, (const std::string& DeviceVarName, std::int16_t Value), (override));
  MOCK_METHOD(bool, AssignLong, (const std::string& DeviceVarName, std::int32_t Value), (override));
  MOCK_METHOD(bool, AssignVar, (const std::string& DestinationVarName, const std::string& SourceVarName),
              (override));
  MOCK_METHOD(bool, Dassign, (const std::string& DeviceVarName, double Value), (override));
  // Returns at once without waiting, so a test checks the requested DelayTime and not the time
  // that passed.
  MOCK_METHOD(void, Delay, (std::int32_t DelayTime, const std::string& Prompt, const Variant& GlobalVarIds),
              (override));
  MOCK_METHOD(void, Display, (const std::string& Prompt, const Variant& GlobalVarIds), (override));
  MOCK_METHOD(void, DisplayCommStatus, (std::int16_t CommStatusValue), (override));
  MOCK_METHOD(void, DisplayDeviceStatus, (std::int16_t DeviceStatusValue), (override));
  MOCK_METHOD(void, DisplayResponseStatus, (std::int16_t CmdNumber, std::int16_t ResponseCodeValue), (override));
  MOCK_METHOD(void, DisplayXmtrStatus, (const std::string& XmtrVariableStatusName, std::int16_t ResponseCodeValue),
              (override));
  // The status arguments are const references to pointers, so SetArgReferee cannot replace them;
  // an action that answers with status has to write into the objects they point to.
  MOCK_METHOD(std::int32_t, ExtSendCommand,
              (std::int16_t CmdNumber, const DDLocalValuePtr& CmdStatus, const DDLocalValuePtr& MoreDataStatus,
               const DDLocalValuePtr& MoreDataInfo),
              (override));
  MOCK_METHOD(std::int32_t, ExtSendCommandTrans,
              (std::int16_t CmdNumber, std::int16_t Transaction, const DDLocalValuePtr& CmdStatus,
               const DDLocalValuePtr& MoreDataStatus, const DDLocalValuePtr& MoreDataInfo),
              (override));
  MOCK_METHOD(bool, Fassign, (const std::string& DeviceVarName, float Value), (override));
  MOCK_METHOD(double, Fgetval, (), (override));
  MOCK_METHOD(double, FloatValue, (const std::string& SourceVarName), (override));
  // Returns 0.0 by default and not the value passed in; use ReturnArg<0> where the caller goes on
  // with the result. Isetval and Lsetval behave alike.
  MOCK_METHOD(double, Fsetval, (double Value), (override));
  MOCK_METHOD(double, FvarValue, (const std::string& SourceVarName), (override));
  MOCK_METHOD(std::int32_t, GetDevVarValue,
              (const std::string& Prompt, const Variant& GlobalVarIds, const std::string& DeviceVarName),
              (override));
  // The text comes back through DictString, which the default action leaves as the caller had it.
  // SetArgReferee<1> supplies one.
  MOCK_METHOD(void, GetDictionaryString, (const std::string& DictStringName, std::string& DictString),
              (override));
  // LocalVar is the output, at index 2, besides the returned code; a test of an entered value has
  // to set both.
  MOCK_METHOD(std::int32_t, GetLocalVarValue,
              (const std::string& Prompt, const Variant& GlobalVarIds, Variant& LocalVar), (override));
  MOCK_METHOD(std::int32_t, GetMoreStatus, (const DDLocalValuePtr& MoreDataStatus, const DDLocalValuePtr& MoreDataInfo),
              (override));
  // The output is the third argument, so SetArgReferee<2> fills StatusString.
  MOCK_METHOD(void, GetStatusCodeString,
              (const std::string& VariableName, std::int16_t StatusCodeValue, std::string& StatusString),
              (override));
  MOCK_METHOD(bool, Iassign, (const std::string& DeviceVarName, std::int16_t Value), (override));
  MOCK_METHOD(std::int16_t, Igetval, (), (override));
  MOCK_METHOD(std::int16_t, IntValue, (const std::string& SourceVarName), (override));
  MOCK_METHOD(std::int16_t, Isetval, (std::int16_t Value), (override));
  MOCK_METHOD(std::int16_t, IvarValue, (const std::string& SourceVarName), (override));
  MOCK_METHOD(bool, Lassign, (const std::string& DeviceVarName, std::int32_t Value), (override));
  MOCK_METHOD(std::int32_t, Lgetval, (), (override));
  MOCK_METHOD(std::int32_t, LongValue, (const std::string& SourceVarName), (override));
  MOCK_METHOD(std::int32_t, Lsetval, (std::int32_t Value), (override));
  MOCK_METHOD(std::int32_t, LvarValue, (const std::string& SourceVarName), (override));
  // Returns 0.0f by default, not a NaN; a test that depends on the NaN has to return one
  // explicitly.
  MOCK_METHOD(float, NaNValue, (), (override));
  MOCK_METHOD(void, ProcessAbort, (), (override));
  MOCK_METHOD(void, PutMessage, (const std::string& message, const Variant& GlobalVarIds), (override));
  MOCK_METHOD(std::int32_t, RemoveAbortMethod, (const std::string& AbortMethodName), (override));
  MOCK_METHOD(void, RemoveAllAbortMethod, (), (override));
  MOCK_METHOD(void, RspcodeString,
              (std::int16_t CmdNumber, std::int16_t ResponseCodeValue, const DDLocalValuePtr& ResponseString,
               std::int16_t length),
              (override));
  MOCK_METHOD(std::int32_t, SaveValues, (), (override));
  // The default answer 0 is a number like any other to the caller, so a test of a particular
  // choice should set it.
  MOCK_METHOD(std::int32_t, SelectFromList,
              (const std::string& Prompt, const Variant& GlobalVarIds, const std::string& OptionList), (override));
  MOCK_METHOD(std::int32_t, Send, (std::int16_t CmdNumber, const DDLocalValuePtr& CmdStatus), (override));
  MOCK_METHOD(std::int32_t, SendCommand, (std::int16_t CmdNumber), (override));
  MOCK_METHOD(std::int32_t, SendCommandTrans, (std::int16_t CmdNumber, std::int16_t Transaction), (override));
  MOCK_METHOD(std::int32_t, SendTrans,
              (std::int16_t CmdNumber, std::int16_t Transaction, const DDLocalValuePtr& CmdStatus), (override));
  MOCK_METHOD(void, SETNUMBEROFRETRIES, (std::int16_t n), (override));
  MOCK_METHOD(std::int16_t, VARID, (const std::string& VariableName), (override));
  MOCK_METHOD(bool, Vassign, (const std::string& DestinationVarName, const std::string& SourceVarName), (override));
  MOCK_METHOD(void, Initialize, (const DDObjectPtr& CurrentObject, const std::string& CurrentMethodName),
              (override));
  // Gives an empty string by default, so prompts passed through it lose their text unless the test
  // uses ReturnArg<0>.
  MOCK_METHOD(std::string, LangText, (const std::string& Text), (override));
  MOCK_METHOD(void, SetCurrentMethodState, (const CollectionPtr& MethodState), (override));

  // Expectations on Func1 and Func2 should match the ID, since one mocked method serves every ID.
  MOCK_METHOD(Variant, Func1, (std::int32_t ID, const Variant& par), (override));
  MOCK_METHOD(Variant, Func2, (std::int32_t ID, const Variant& par1, const Variant& par2), (override));
  MOCK_METHOD(void, AddUnit,
              (std::int32_t ID, double factor, double offset, const std::string& Name, const std::string& Help),
              (override));
};

}  // namespace qv::testing

// NiceMock and StrictMock of these are instantiated once, in MockDDBuiltinLib.cpp.
extern template class ::testing::NiceMock<qv::testing::MockDDBuiltinLib>;
// These declarations and the definitions in the .cpp file belong together: without a definition,
// tests that use the wrapper may fail to link.
extern template class ::testing::StrictMock<qv::testing::MockDDBuiltinLib>;
