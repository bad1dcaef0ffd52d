#pragma once
// The loop emulator's classes as the library creates them: a record, a name-value list and an
// emulator, each by its class identifier through the class registry. The module registers plain
// implementations of the record and the list, and an emulator that answers every record with its
// own reply values (ResponseType 1) later from the event loop; an installed emulator replaces it
// by registering the same class identifier.

#include <memory>
#include <string>

#include "platform/loopsim/CommunicationData.h"
#include "platform/loopsim/NameValueList.h"

namespace qv {

class EventLoop;

namespace loopsim {
inline constexpr const char* kRecordClsid = "{95E14709-5F05-11D4-A162-000000000000}";
inline constexpr const char* kEmulatorClsid = "{95E1470F-5F05-11D4-A162-000000000000}";
inline constexpr const char* kRecordProgId = "LoopSimulator.CommunicationData";
inline constexpr const char* kEmulatorProgId = "LoopSimulator.Emulator";
inline constexpr const char* kListProgId = "LoopSimulator.NameValueList";
}  // namespace loopsim

// New objects of the emulator's classes; a class that cannot be created raises a ComError.
CommunicationDataPtr CreateLoopRecord();
LoopEmulatorPtr CreateLoopEmulator();
NameValueListPtr CreateLoopNameValueList();

// Plain storage of a record's members.
class LoopRecord : public CommunicationData {
public:
  LoopRecord();
  std::int16_t PollingAddr() override { return pollingAddr_; }
  void SetPollingAddr(std::int16_t value) override { pollingAddr_ = value; }
  std::string Tag() override { return tag_; }
  void SetTag(const std::string& value) override { tag_ = value; }
  std::string LongAddr() override { return longAddr_; }
  void SetLongAddr(const std::string& value) override { longAddr_ = value; }
  std::int16_t Command() override { return command_; }
  void SetCommand(std::int16_t value) override { command_ = value; }
  std::string RequestData() override { return requestData_; }
  void SetRequestData(const std::string& value) override { requestData_ = value; }
  NameValueListPtr RequestInfo() override { return requestInfo_; }
  void SetRequestInfo(const NameValueListPtr& value) override { requestInfo_ = value; }
  std::string ResponseData() override { return responseData_; }
  void SetResponseData(const std::string& value) override { responseData_ = value; }
  NameValueListPtr ResponseInfo() override { return responseInfo_; }
  void SetResponseInfo(const NameValueListPtr& value) override { responseInfo_ = value; }
  std::int32_t ResponseType() override { return responseType_; }
  void SetResponseType(std::int32_t value) override { responseType_ = value; }
  std::shared_ptr<CommCallback> Callback() override { return callback_; }
  void SetCallback(const std::shared_ptr<CommCallback>& value) override { callback_ = value; }
  Variant TagData() override { return tagData_; }
  void SetTagData(const Variant& value) override { tagData_ = value; }
  std::int32_t CommandStatus() override { return commandStatus_; }
  void SetCommandStatus(std::int32_t value) override { commandStatus_ = value; }

private:
  std::int16_t pollingAddr_ = 0;
  std::string tag_;
  std::string longAddr_;
  std::int16_t command_ = 0;
  std::string requestData_;
  NameValueListPtr requestInfo_;
  std::string responseData_;
  NameValueListPtr responseInfo_;
  std::int32_t responseType_ = 0;
  std::shared_ptr<CommCallback> callback_;
  Variant tagData_;
  std::int32_t commandStatus_ = 0;
};

// The default emulator: answers each record with the reply values it carries, from the event loop.
class EchoLoopEmulator : public LoopEmulator {
public:
  explicit EchoLoopEmulator(EventLoop* loop = nullptr) : loop_(loop) {}
  void Execute(const CommunicationDataPtr& record) override;

private:
  EventLoop* loop_;
};

}  // namespace qv
