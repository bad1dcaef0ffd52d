#include "platform/loopsim/LoopSimulator.h"

#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/EventLoop.h"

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

ObjectPtr NewRecord() { return std::make_shared<LoopRecord>(); }
ObjectPtr NewList() { return std::make_shared<NameValueList>(); }
ObjectPtr NewEmulator() { return std::make_shared<EchoLoopEmulator>(); }

ClassEntry Entry(const char* progId, const char* clsid, ClassFactoryFunction factory) {
  ClassEntry entry;
  entry.progId = progId;
  entry.clsid = clsid;
  entry.factory = factory;
  return entry;
}

struct Registration {
  Registration() {
    auto& registry = ClassRegistry::Instance();
    registry.RegisterClass(Entry(loopsim::kRecordProgId, loopsim::kRecordClsid, &NewRecord));
    registry.RegisterClass(Entry(loopsim::kListProgId, NameValueList::kClsid, &NewList));
    registry.RegisterClass(Entry(loopsim::kEmulatorProgId, loopsim::kEmulatorClsid, &NewEmulator));
  }
};
const Registration registration;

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
