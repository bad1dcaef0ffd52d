/*
 * Replaces the link to the device in tests, both for the side that runs commands and for the side
 * that manages the FDT connection. One object implements both interfaces, so expectations on
 * commands and on connecting can be put in one sequence. Nothing is remembered between calls:
 * SetLastResult does not change LastResult, and Connect does not change CheckConnection.
 */
#pragma once
// gmock stand-in for the communication wrapper (IDDCommWrapper and IFDTCommWrapper).

#include <gmock/gmock.h>

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dtm/IFDTCommWrapper.h"

namespace qv::testing {

class MockDDCommWrapper : public IDDCommWrapper, public IFDTCommWrapper {
public:
  MockDDCommWrapper();  // out of line, with the mock machinery, in MockDDCommWrapper.cpp
  ~MockDDCommWrapper() override;
  MOCK_METHOD(void, SetComponentModel, (const IDDComponentsPtr& ComponentModel), (override));
  MOCK_METHOD(IDDComponentsPtr, ComponentModel, (), (override));
  MOCK_METHOD(TransactionOutcome, ExecuteCommand, (std::int16_t Number, const DDTransactionPtr& Transaction),
              (override));
  // CommandRef is a non-const reference, so an action can hand back a reference with
  // SetArgReferee<0>. By default the call returns false and leaves it untouched, and
  // TakeAsyncOutcome knows nothing of it.
  MOCK_METHOD(bool, AsyncExecuteCommand, (DDCommandRefPtr & CommandRef), (override));
  MOCK_METHOD(TransactionOutcome, TakeAsyncOutcome, (const DDCommandRefPtr& CommandRef), (override));
  MOCK_METHOD(std::int32_t, LastResult, (), (override));
  MOCK_METHOD(void, SetLastResult, (std::int32_t Value), (override));
  MOCK_METHOD(StatusBytes, LastStatus, (), (override));
  MOCK_METHOD(std::vector<std::uint8_t>, LastData, (), (override));
  MOCK_METHOD(void, Initialize, (), (override));
  MOCK_METHOD(bool, Emulate, (), (override));
  MOCK_METHOD(bool, LinkEnded, (), (override));
  MOCK_METHOD(void, SetTryUnanswered, (bool Value), (override));
  MOCK_METHOD(void, SetEmulate, (bool Value), (override));
  // All three values are outputs that stay as the caller had them by default; DoAll with
  // SetArgReferee<0>, <1> and <2> fills them.
  MOCK_METHOD(void, GetAddressInformation,
              (std::int32_t & PolAddr, std::string& TagName, std::string& LongAddr), (override));
  MOCK_METHOD(void, SetAddressInformation,
              (std::int32_t PolAddr, const std::string& TagName, const std::string& LongAddr), (override));

  MOCK_METHOD(std::string, CommunicationMenu, (), (override));
  MOCK_METHOD(void, SetCommunicationMenu, (const std::string& Value), (override));
  MOCK_METHOD(IFdtCommunicationPtr, FDTCommunication, (), (override));
  MOCK_METHOD(void, SetFDTCommunication, (const IFdtCommunicationPtr& Communication), (override));
  MOCK_METHOD(IFdtContainerPtr, FDTContainer, (), (override));
  MOCK_METHOD(void, SetFDTContainer, (const IFdtContainerPtr& Container), (override));
  MOCK_METHOD(IFdtModelProviderPtr, FDTModelProvider, (), (override));
  MOCK_METHOD(void, SetFDTModelProvider, (const IFdtModelProviderPtr& Provider), (override));
  // False by default, as is CheckConnection, so a test that needs a connection has to return true
  // from both.
  MOCK_METHOD(bool, Connect, (), (override));
  MOCK_METHOD(bool, IsConnecting, (), (override));
  MOCK_METHOD(bool, CheckConnection, (), (override));
  MOCK_METHOD(bool, DisConnect, (), (override));
};

}  // namespace qv::testing

// NiceMock and StrictMock of these are instantiated once, in MockDDCommWrapper.cpp.
extern template class ::testing::NiceMock<qv::testing::MockDDCommWrapper>;
extern template class ::testing::StrictMock<qv::testing::MockDDCommWrapper>;
