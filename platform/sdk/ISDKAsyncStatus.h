#pragma once
// ISDKAsyncStatus: the status object of one asynchronous SDK call. For the communication SDK the
// caller polls State: -1 failed, 2 queued, 3 cancel requested by the caller, 4 cancelled, 5
// finished (Success tells how); WorkerData carries the call's payload (for a HART transaction its
// ISDKProtocolData). A display control's write is reported to the control's own status object
// with the codes of SDKWriteStatus, and Data carries the written value.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class ISDKAsyncStatus : public virtual Object {
public:
  ~ISDKAsyncStatus() override;

  virtual void SetData(const Variant& Value) = 0;
  virtual Variant Data() = 0;
  virtual std::int32_t State() = 0;
  virtual void SetState(std::int32_t Value) = 0;
  virtual std::string StatusText() = 0;
  virtual void SetStatusText(const std::string& Value) = 0;
  virtual std::shared_ptr<Object> WorkerData() = 0;
  virtual void SetWorkerData(const std::shared_ptr<Object>& Value) = 0;
  virtual bool Success() = 0;
  virtual void SetSuccess(bool Value) = 0;
};

using ISDKAsyncStatusPtr = std::shared_ptr<ISDKAsyncStatus>;

// Values of ISDKAsyncStatus::State.
struct SDKAsyncState {
  enum : std::int32_t { Failed = -1, Queued = 2, CancelRequested = 3, Cancelled = 4, Finished = 5 };
};

// The outcome of a display control's write: 5 and 6 are failures, any other code is done.
struct SDKWriteStatus {
  enum : std::int32_t { Started = 1, Done = 2, Failed = 5, FailedAlternative = 6 };
  static bool IsFailure(std::int32_t status) { return status == Failed || status == FailedAlternative; }
};

}  // namespace qv
