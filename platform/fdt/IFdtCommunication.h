#pragma once
// IFdtCommunication: the channel of a communication DTM. Requests return at once; their answers
// arrive later through the callback's IFdtCommunicationEvents. Invoke identifiers are GUID texts;
// fieldbus frames are FDT communication XML text.

#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtCommunicationEvents;

class IFdtCommunication : public virtual Object {
public:
  // Breaks off the connection named by the communication reference.
  virtual void Abort(const std::string& communicationReference) = 0;
  // Requests a connection; the callee keeps the callback for every later answer of the connection.
  virtual bool ConnectRequest(const std::shared_ptr<IFdtCommunicationEvents>& callBack, const std::string& invokeId,
                              const std::string& protocolId, const std::string& fieldbusFrame) = 0;
  // Requests the end of the connection.
  virtual bool DisconnectRequest(const std::string& invokeId, const std::string& fieldbusFrame) = 0;
  // Requests one data exchange with the device.
  virtual bool TransactionRequest(const std::string& invokeId, const std::string& fieldbusFrame) = 0;
  // The supported-protocols document ("" when the channel gives none).
  virtual std::string GetSupportedProtocols() = 0;
  // Begins the definition of a sequence of requests.
  virtual bool SequenceBegin(const std::string& invokeId, const std::string& fieldbusFrame) = 0;
  // Starts the sequence defined since SequenceBegin.
  virtual bool SequenceStart(const std::string& invokeId) = 0;
  // Ends the definition of the sequence.
  virtual bool SequenceEnd(const std::string& invokeId) = 0;
};

}  // namespace qv
