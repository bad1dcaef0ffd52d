/*
 * Lets a test script the requests made to a communication DTM and check their arguments. A request
 * without a scripted action returns gmock's default, false for bool and an empty string for
 * GetSupportedProtocols. The mock sends no answers itself, so a test has to save the callback
 * passed to ConnectRequest and call it.
 */
#pragma once
// gmock stand-in for a communication DTM's IFdtCommunication.

#include <gmock/gmock.h>

#include "platform/fdt/IFdtCommunication.h"
#include "platform/fdt/IFdtCommunicationEvents.h"

namespace qv {

class MockFdtCommunication : public virtual IFdtCommunication {
public:
  MOCK_METHOD(void, Abort, (const std::string& communicationReference), (override));
  MOCK_METHOD(bool, ConnectRequest,
              (const std::shared_ptr<IFdtCommunicationEvents>& callBack, const std::string& invokeId,
               const std::string& protocolId, const std::string& fieldbusFrame),
              (override));
  MOCK_METHOD(bool, DisconnectRequest, (const std::string& invokeId, const std::string& fieldbusFrame), (override));
  MOCK_METHOD(bool, TransactionRequest, (const std::string& invokeId, const std::string& fieldbusFrame), (override));
  MOCK_METHOD(std::string, GetSupportedProtocols, (), (override));
  MOCK_METHOD(bool, SequenceBegin, (const std::string& invokeId, const std::string& fieldbusFrame), (override));
  MOCK_METHOD(bool, SequenceStart, (const std::string& invokeId), (override));
  MOCK_METHOD(bool, SequenceEnd, (const std::string& invokeId), (override));
};

}  // namespace qv
