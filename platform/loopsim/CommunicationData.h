#pragma once
// CommunicationData: the record of one emulated HART transaction handed to the loop emulator:
// addressing, command, request and response bytes as hexadecimal text, the values of the request
// and reply variables, the emulator's choice of answer and the completion callback.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"
#include "platform/loopsim/NameValueList.h"

namespace qv {

class CommCallback;

class CommunicationData : public virtual Object {
public:
  static constexpr const char* kIid = "{9CD0132A-8FB5-11D4-80F1-00E0291221F9}";
  ~CommunicationData() override;

  virtual std::int16_t PollingAddr() = 0;
  virtual void SetPollingAddr(std::int16_t value) = 0;
  virtual std::string Tag() = 0;
  virtual void SetTag(const std::string& value) = 0;
  virtual std::string LongAddr() = 0;
  virtual void SetLongAddr(const std::string& value) = 0;
  virtual std::int16_t Command() = 0;
  virtual void SetCommand(std::int16_t value) = 0;
  virtual std::string RequestData() = 0;
  virtual void SetRequestData(const std::string& value) = 0;
  virtual NameValueListPtr RequestInfo() = 0;
  virtual void SetRequestInfo(const NameValueListPtr& value) = 0;
  virtual std::string ResponseData() = 0;
  virtual void SetResponseData(const std::string& value) = 0;
  virtual NameValueListPtr ResponseInfo() = 0;
  virtual void SetResponseInfo(const NameValueListPtr& value) = 0;
  // 1: the answer is in ResponseInfo; any other value: in ResponseData.
  virtual std::int32_t ResponseType() = 0;
  virtual void SetResponseType(std::int32_t value) = 0;
  virtual std::shared_ptr<CommCallback> Callback() = 0;
  virtual void SetCallback(const std::shared_ptr<CommCallback>& value) = 0;
  virtual Variant TagData() = 0;
  virtual void SetTagData(const Variant& value) = 0;
  virtual std::int32_t CommandStatus() = 0;
  virtual void SetCommandStatus(std::int32_t value) = 0;
};

using CommunicationDataPtr = std::shared_ptr<CommunicationData>;

// The completion callback of the emulator: called once per record when its transaction is done.
class CommCallback : public virtual Object {
public:
  static constexpr const char* kIid = "{9CD01329-8FB5-11D4-80F1-00E0291221F9}";
  ~CommCallback() override;
  virtual void Finisched(const CommunicationDataPtr& CommObject) = 0;
};

// The emulator: Execute starts one emulated transaction; the record's callback tells its end.
class LoopEmulator : public virtual Object {
public:
  static constexpr const char* kIid = "{9CD0132F-8FB5-11D4-80F1-00E0291221F9}";
  ~LoopEmulator() override;
  virtual void Execute(const CommunicationDataPtr& record) = 0;
};

using LoopEmulatorPtr = std::shared_ptr<LoopEmulator>;

}  // namespace qv
