/*
 * Checks which answers arrive and with which invoke id. All methods return void, so an expectation
 * needs no action; under StrictMock an answer nobody expected fails the test.
 */
#pragma once
// gmock stand-in for the receiver of a communication DTM's answers.

#include <gmock/gmock.h>

#include "platform/fdt/IFdtCommunicationEvents.h"

namespace qv {

class MockFdtCommunicationEvents : public virtual IFdtCommunicationEvents {
public:
  MOCK_METHOD(void, OnAbort, (const std::string& communicationReference), (override));
  MOCK_METHOD(void, OnConnectResponse, (const std::string& invokeId, const std::string& response), (override));
  MOCK_METHOD(void, OnDisconnectResponse, (const std::string& invokeId, const std::string& response), (override));
  MOCK_METHOD(void, OnTransactionResponse, (const std::string& invokeId, const std::string& response), (override));
};

}  // namespace qv
