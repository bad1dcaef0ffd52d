#pragma once
// IFdtCommunicationEvents: the responses of a communication DTM, sent to the callback given with
// IFdtCommunication::ConnectRequest. Response documents are FDT communication XML text.

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtCommunicationEvents : public virtual Object {
public:
  // The connection named by the communication reference was broken off.
  virtual void OnAbort(const std::string& communicationReference) = 0;
  // Answer to ConnectRequest; an empty response means the request failed.
  virtual void OnConnectResponse(const std::string& invokeId, const std::string& response) = 0;
  // Answer to DisconnectRequest; an empty response means the request failed.
  virtual void OnDisconnectResponse(const std::string& invokeId, const std::string& response) = 0;
  // Answer to TransactionRequest; an empty response means the request failed.
  virtual void OnTransactionResponse(const std::string& invokeId, const std::string& response) = 0;
};

}  // namespace qv
