#pragma once
// IFdtCommProxyClient: what the FDT communication proxy asks of the communication wrapper that
// connects through it (the callBack of its ConnectRequest). The wrapper implements it.

#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtCommunicationEvents;

class IFdtCommProxyClient : public virtual Object {
public:
  ~IFdtCommProxyClient() override;

  // True when the invoke identifier is a synchronous transaction in progress (its jobs go ahead).
  virtual bool IsSynchronousTransaction(const std::string& InvokeID) = 0;
  // Hands the proxy on to the business object as its communication-event sink.
  virtual void SetCommEventSink(const std::shared_ptr<IFdtCommunicationEvents>& Sink) = 0;
  // The model provider (the business object) as communication-event callback, or nullptr.
  virtual std::shared_ptr<IFdtCommunicationEvents> ProviderCommEvents() = 0;
};

}  // namespace qv
