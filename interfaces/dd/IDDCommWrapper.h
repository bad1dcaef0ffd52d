#pragma once
// IDDCommWrapper: the HART communication wrapper as the kernel and the builtins use it. Without a
// device connection (emulation) transactions are answered locally.
//
// LastResult: one of CommResult.

#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/StatusBytes.h"
#include "interfaces/dd/TransactionOutcome.h"
#include "platform/automation/Object.h"

namespace qv {

class IDDCommWrapper : public virtual Object {
public:
  ~IDDCommWrapper() override;

  // Attaches the wrapper to a component model (nullptr detaches it).
  virtual void SetComponentModel(const IDDComponentsPtr& ComponentModel) = 0;
  // The component model.
  virtual IDDComponentsPtr ComponentModel() = 0;
  // Runs one transaction synchronously with retries and hands back what it left (answered locally
  // without a device connection).
  virtual TransactionOutcome ExecuteCommand(std::int16_t Number, const DDTransactionPtr& Transaction) = 0;
  // Starts a transaction asynchronously (CommandRef in and out); the kernel completes it later.
  virtual bool AsyncExecuteCommand(DDCommandRefPtr& CommandRef) = 0;
  // What the asynchronous transaction under CommandRef left, kept from its end until the kernel
  // completing it takes it, once; a reply that never came when none is kept.
  virtual TransactionOutcome TakeAsyncOutcome(const DDCommandRefPtr& CommandRef) = 0;
  // The result of the last transaction.
  virtual std::int32_t LastResult() = 0;
  // Stores a result and publishes it in "__KVX__LASTCOMMUNICATIONSTATUS".
  virtual void SetLastResult(std::int32_t Value) = 0;
  // The status bytes of the last reply.
  virtual StatusBytes LastStatus() = 0;
  // Exactly the data bytes of the last reply (three 0 bytes while no reply carried data).
  virtual std::vector<std::uint8_t> LastData() = 0;
  // Prepares the wrapper for its filled database: address variables, connection menu, timers.
  virtual void Initialize() = 0;
  // Whether the wrapper works without a device connection.
  virtual bool Emulate() = 0;
  // The channel said its link ended for good: every later request fails without reaching the
  // device, so nothing tries again. Cleared by the next connect.
  virtual bool LinkEnded() = 0;
  // While set, a synchronous transaction the device did not answer is sent again until it is
  // answered or 20 s have passed since its first send, as the upload and download jobs try their
  // own transactions; the jobs set it for their work, the frame for its reads after a download.
  virtual void SetTryUnanswered(bool Value) = 0;
  // Switches emulation; writes "__KVX__OnlineMode" and tells the frame of a change.
  virtual void SetEmulate(bool Value) = 0;
  // The polling address, tag and long address (all out); runs the identity check when online.
  virtual void GetAddressInformation(std::int32_t& PolAddr, std::string& TagName, std::string& LongAddr) = 0;
  // Stores the polling address and tag in the database.
  virtual void SetAddressInformation(std::int32_t PolAddr, const std::string& TagName,
                                     const std::string& LongAddr) = 0;
};

}  // namespace qv
