#pragma once
// ISDKCommServer: an SDK client's access to the DTM's device connection: exclusive use of the
// connection and HART transactions, each answered through the caller's ISDKAsyncStatus.

#include <memory>

#include "platform/automation/Object.h"
#include "platform/sdk/ISDKAsyncStatus.h"
#include "platform/sdk/ISDKCommClient.h"

namespace qv {

class ISDKCommServer : public virtual Object {
public:
  ~ISDKCommServer() override;

  // Attaches the client; fails while another client is attached.
  virtual void Attach(const ISDKCommClientPtr& Client) = 0;
  // Asks for exclusive use of the connection; answered through the status object.
  virtual void RequestExclusive(const ISDKAsyncStatusPtr& Status) = 0;
  // Gives exclusive use back.
  virtual void ReleaseExclusive() = 0;
  // Passes the DTM's release notice on to the client.
  virtual void OnPreparedToReleaseCommServer() = 0;
  // Detaches the client and leaves the DTM's channel.
  virtual void Detach() = 0;
  // Not supported: raises E_NOTIMPL.
  virtual void SynchronousTransaction(const ISDKAsyncStatusPtr& Status, const ObjectPtr& ProtocolData) = 0;
  // Queues one HART transaction (ProtocolData: an ISDKProtocolData); answered through Status.
  virtual void AsynchronousTransaction(const ISDKAsyncStatusPtr& Status, const ObjectPtr& ProtocolData) = 0;
};

using ISDKCommServerPtr = std::shared_ptr<ISDKCommServer>;

}  // namespace qv
