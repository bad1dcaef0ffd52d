#pragma once
// SDKAsyncStatus: a plain status object for one asynchronous SDK call. A new one is queued-less:
// State 0, no text, no worker data, Success false.

#include "platform/sdk/ISDKAsyncStatus.h"

namespace qv {

class SDKAsyncStatus : public ISDKAsyncStatus {
public:
  void SetData(const Variant& Value) override { data_ = Value; }
  Variant Data() override { return data_; }
  std::int32_t State() override { return state_; }
  void SetState(std::int32_t Value) override { state_ = Value; }
  std::string StatusText() override { return statusText_; }
  void SetStatusText(const std::string& Value) override { statusText_ = Value; }
  std::shared_ptr<Object> WorkerData() override { return workerData_; }
  void SetWorkerData(const std::shared_ptr<Object>& Value) override { workerData_ = Value; }
  bool Success() override { return success_; }
  void SetSuccess(bool Value) override { success_ = Value; }

private:
  Variant data_;
  std::int32_t state_ = 0;
  std::string statusText_;
  std::shared_ptr<Object> workerData_;
  bool success_ = false;
};

}  // namespace qv
