#pragma once
// clsFdtCommJob: one job of the FDT communication proxy's queue: a request (connect, disconnect,
// transaction), a response, or an exclusive-access request of an SDK communication server.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class clsFdtCommJob : public Object {
public:
  // Job kinds (ID).
  enum : std::int32_t {
    jidConnectRequest = 1,
    jidDisconnectRequest = 2,
    jidTransactionRequest = 3,
    jidConnectResponse = 4,
    jidDisconnectResponse = 5,
    jidTransactionResponse = 6,
    jidRequestExclusive = 100,
    jidReleaseExclusive = 101,
  };

  // Sets the kind, invoke identifier and document; the other fields keep what they hold.
  void Initialize(std::int32_t id, const std::string& invokeId, const std::string& commFrame);
  // Same kind and the same document (exact text).
  bool CompareData(const clsFdtCommJob& ToComp) const;

  bool IsRequest() const noexcept { return ID >= jidConnectRequest && ID <= jidTransactionRequest; }
  bool IsResponse() const noexcept { return ID >= jidConnectResponse && ID <= jidTransactionResponse; }

  std::int32_t ID = 0;
  std::string InvokeID;
  std::string CommFrame;
  ObjectPtr UserData;   // an SDK job's ISDKAsyncStatus
  std::string UserID;   // an SDK job's server; empty for the wrapper's jobs
  bool IsSynchronous = false;
  std::uint32_t SentTick = 0;  // when the request was handed to the communication DTM
};

using clsFdtCommJobPtr = std::shared_ptr<clsFdtCommJob>;

}  // namespace qv
