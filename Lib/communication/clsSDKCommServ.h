#pragma once
// clsSDKCommServ: an SDK communication server. SDK components send their own HART commands over the
// DTM's connection through it and take exclusive use of that connection; each request becomes a
// job of the FDT communication proxy's queue and is answered through the caller's ISDKAsyncStatus.

#include <memory>
#include <string>

#include "Lib/communication/clsFdtCommJob.h"
#include "platform/sdk/ISDKCommServer.h"
#include "platform/sdk/ISDKProtocolData.h"

namespace qv {

class clsFDTComm;

class clsSDKCommServ : public ISDKCommServer {
public:
  clsSDKCommServ();
  ~clsSDKCommServ() override;

  // ISDKCommServer.
  void Attach(const ISDKCommClientPtr& Client) override;
  void RequestExclusive(const ISDKAsyncStatusPtr& Status) override;
  void ReleaseExclusive() override;
  void OnPreparedToReleaseCommServer() override;
  void Detach() override;
  void SynchronousTransaction(const ISDKAsyncStatusPtr& Status, const ObjectPtr& ProtocolData) override;
  void AsynchronousTransaction(const ISDKAsyncStatusPtr& Status, const ObjectPtr& ProtocolData) override;

  // For the proxy.
  void SetCommObject(const std::string& UserID, const std::shared_ptr<clsFDTComm>& Proxy);
  void ReleaseCommObject();
  // A finished job of this server: reports it on the job's status object.
  void Deliver(const clsFdtCommJobPtr& job);
  // The proxy took exclusive access back after its time-out.
  void ExclusiveLapsed() { m_Exclusive = false; }

  const std::string& UserID() const { return m_UserID; }
  bool Exclusive() const { return m_Exclusive; }
  bool HasCommObject() const { return !m_CommObject.expired(); }

  // The DataExchangeRequest document of an SDK command (lines ending with CR LF).
  static std::string BuildRequestDocument(const std::string& communicationReference, std::int32_t commandNumber,
                                          const ISDKProtocolData::Bytes& requestBytes);
  // Reads a DataExchangeResponse into the protocol data; false when the exchange failed (empty or
  // unreadable document, or a communication error), with the reason in errorText.
  static bool EvaluateResponse(const ISDKProtocolDataPtr& protocolData, const std::string& response,
                               std::string& errorText);

private:
  clsFdtCommJobPtr CreateTransactionJob(const ISDKAsyncStatusPtr& status, const ObjectPtr& protocolData);

  ISDKCommClientPtr m_Client;
  std::weak_ptr<clsFDTComm> m_CommObject;
  std::string m_UserID;
  bool m_Exclusive = false;
};

}  // namespace qv
