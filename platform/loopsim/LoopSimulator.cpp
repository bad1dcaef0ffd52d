#include "platform/loopsim/LoopSimulator.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"

QV_REGISTER_CLASS(qv::loopsim::kRecordProgId, qv::loopsim::kRecordClsid, qv::LoopRecord)
QV_REGISTER_CLASS(qv::loopsim::kListProgId, qv::NameValueList::kClsid, qv::NameValueList)
QV_REGISTER_CLASS(qv::loopsim::kEmulatorProgId, qv::loopsim::kEmulatorClsid, qv::EchoLoopEmulator)

namespace qv {

CommunicationData::~CommunicationData() = default;
CommCallback::~CommCallback() = default;
LoopEmulator::~LoopEmulator() = default;

namespace {

template <typename T>
std::shared_ptr<T> CreateTyped(const char* clsid, const char* what) {
  auto object = std::dynamic_pointer_cast<T>(CreateObjectByClsid(clsid));
  if (!object) throw ComError(E_NOINTERFACE, "LoopSimulator", std::string("The emulator class cannot be used: ") + what);
  return object;
}


}  // namespace

CommunicationDataPtr CreateLoopRecord() { return CreateTyped<CommunicationData>(loopsim::kRecordClsid, "record"); }
LoopEmulatorPtr CreateLoopEmulator() { return CreateTyped<LoopEmulator>(loopsim::kEmulatorClsid, "emulator"); }
NameValueListPtr CreateLoopNameValueList() { return CreateTyped<NameValueList>(NameValueList::kClsid, "list"); }

LoopRecord::LoopRecord()
    : requestInfo_(std::make_shared<NameValueList>()), responseInfo_(std::make_shared<NameValueList>()) {}

void EchoLoopEmulator::Execute(const CommunicationDataPtr& record) {
  if (!record) throw ComError(E_INVALIDARG, "LoopSimulator", "No record to execute.");
  EventLoop& loop = loop_ ? *loop_ : EventLoop::Current();
  loop.Post([record] {
    record->SetResponseType(1);
    if (auto callback = record->Callback()) callback->Finisched(record);
  });
}

}  // namespace qv
