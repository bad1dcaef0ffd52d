// The DTM state machine and the IDtm life cycle: construction, Environment, InitNew, Config,
// PrepareToDelete, PrepareToRelease and destruction.

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/audittrail/CAuditTrailManager.h"
#include "Lib/businessobject/DataSetCleanScope.h"
#include "Lib/communication/CDDCommWrapper.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/documents/CXMLTester.h"
#include "Lib/documents/clsXml.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "platform/automation/Collection.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryKey.h"
#include "platform/sdk/ISDKManager.h"

QV_REGISTER_CLASS(qv::clsFDT12BusinessObject::kProgId, qv::clsFDT12BusinessObject::kClsid, qv::clsFDT12BusinessObject)

namespace qv {

namespace {
// One presenter for the process, made on first use. Until SetMessageBoxPresenter replaces it,
// titles and texts go to the error output.
clsFDT12BusinessObject::MessageBoxPresenter& Presenter() {
  static clsFDT12BusinessObject::MessageBoxPresenter presenter = [](const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
  };
  return presenter;
}

std::string BoolText(bool value) { return value ? "True" : "False"; }

// True when a sub-key of the DTM key holds a "Description" value.
bool HasRegisteredDeviceClass() {
  // Stops at the first sub-key that qualifies. A missing key and a registry error both count as no
  // device class, and Environment then returns false.
  return TryValue([] {
           auto key = RegistryHive::Default()->OpenKey(std::string_view(kDtmRegistryKey));
           if (!key.Exists()) return false;
           for (const auto& name : key.SubKeyNames()) {
             if (key.OpenSubKey(name).HasValue("Description")) return true;
           }
           return false;
         })
      .value_or(false);
}
// The frame the parser's message box goes to: the last one a DTM was given.
struct ParserBoxFrame {
  // Weak, because the static frame below lives as long as the process and must not keep a closed
  // frame alive. Once the frame is gone, ShowParserBoxInFrame writes to the error output.
  std::weak_ptr<IDtmEvents> events;
  std::string systemTag;
};

// Shared by all instances in the process: after a second DTM's Environment, parser messages go to
// the second frame, whichever instance caused them.
ParserBoxFrame& CurrentParserBoxFrame() {
  static ParserBoxFrame frame;
  return frame;
}

void ShowParserBoxInFrame(const std::string& text) {
  const ParserBoxFrame& frame = CurrentParserBoxFrame();
  if (const auto events = frame.events.lock()) {
    TryStep([&] { events->OnErrorMessage(frame.systemTag, text); });
  } else {
    std::fprintf(stderr, "%s\n", text.c_str());
  }
}

}  // namespace

void clsFDT12BusinessObject::SetMessageBoxPresenter(MessageBoxPresenter presenter) { Presenter() = std::move(presenter); }

void clsFDT12BusinessObject::ShowMessageBox(const std::string& title, const std::string& text) {
  // An empty function given as presenter switches the message boxes off.
  if (Presenter()) Presenter()(title, text);
}

clsFDT12BusinessObject::clsFDT12BusinessObject()
    : xmlTester_(std::make_shared<CXMLTester>()),
      jobHandler_(std::make_shared<CAsnycDataHandler>()),
      offlinePersistRecords_(std::make_shared<Collection>()),
      onlinePersistRecords_(std::make_shared<Collection>()) {}

clsFDT12BusinessObject::~clsFDT12BusinessObject() {
  // Must come first, since it still uses the job handler and the models that the lines below and
  // the member destructors give up.
  PrepareTermination();
  for (const auto& path : temporaryFiles_) {
    // The overload with an error code is used so that a file that is missing or in use cannot
    // throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
  }
  jobHandler_.reset();
  parentContainer_.reset();
  kernelInformation_.reset();
}

// The frame's events are another interface of the container itself. The result is null without a
// container or when it lacks the interface, so callers test it.
std::shared_ptr<IDtmEvents> clsFDT12BusinessObject::FrameEvents() const {
  return std::dynamic_pointer_cast<IDtmEvents>(parentContainer_);
}

void clsFDT12BusinessObject::SendFunctionChanged() {
  if (auto events = FrameEvents()) TryStep([&] { events->OnFunctionChanged(systemTag_); });
}

void clsFDT12BusinessObject::RemoveActiveFunction(const std::string& invokeId) {
  std::erase_if(activeFunctions_, [&](const clsDTMFunction& function) { return function.InvokeID == invokeId; });
}

// The state decides which start this is: a new instance goes to NewEnabled and waits for InitNew,
// an existing one goes straight to Running. In any other state the call returns false before
// anything is touched.
bool clsFDT12BusinessObject::Environment(const std::string& systemTag, const std::shared_ptr<IFdtContainer>& container) {
  std::int32_t target = 0;
  if (dtmState_ == DtmState::NewCreated) {
    target = DtmState::NewEnabled;
  } else if (dtmState_ == DtmState::ExistingCreated) {
    target = DtmState::Running;
  } else {
    return false;
  }
  dtmState_ = target;
  systemTag_ = systemTag;
  parentContainer_ = container;
  // The parser's message box reaches the user as the DTM's other messages do, through the frame,
  // unless a presenter of its own was given.
  CurrentParserBoxFrame() = {FrameEvents(), systemTag_};
  // Installed only when there is none. The function looks up the current frame each time it is
  // called, so it need not be set again for a later DTM.
  if (!clsXml::HasParserErrorPresenter()) clsXml::SetParserErrorPresenter(ShowParserBoxInFrame);
  schemaPath_ = container ? container->GetXmlSchemaPath() : std::string();
  CDDCommWrapper::SetSchemaPath(schemaPath_);
  // An offline model built earlier gave the handler the former tag and frame. Without a model this
  // can wait, as BuildOfflineModel makes the same call.
  if (offlineModel_) InitializeJobHandler();
  // StartDtm returns true at once while ddClass_ is empty. With a class set, a missing kernel
  // information leaves this method as an exception, not as false.
  const bool result = HasRegisteredDeviceClass() && StartDtm();
  TraceFdtCall("Environment(" + systemTag + ") = " + BoolText(result));
  return result;
}

bool clsFDT12BusinessObject::InitNew(const std::string& deviceType) {
  if (dtmState_ != DtmState::NewEnabled) return false;
  dtmState_ = DtmState::Running;
  // Everything up to the finished offline model runs under TryValue, so an unreadable document, a
  // missing class and a failed build all lead to the same answer: the state goes back to
  // NewEnabled and InitNew can be called again.
  const auto started = TryValue([&] {
    clsXml reader;
    reader.SetSchemaPath(schemaPath_);
    reader.SetXmlStream(deviceType);
    std::string ddClass = reader.GetInformation("FDT/fdt:DtmDeviceType/subDeviceType", nullptr, "");
    // Only the part before the first dot is the class: "Abc.Def" becomes "Abc". An empty name ends
    // the start as a failure.
    if (const auto dot = ddClass.find('.'); dot != std::string::npos) ddClass.resize(dot);
    if (ddClass.empty()) return false;
    ddClass_ = ddClass;
    // The data set is built here and not on a later first use, so that a build error refuses
    // InitNew.
    return StartDtm() && OfflineComponents();
  });
  if (!started.value_or(false)) {
    dtmState_ = DtmState::NewEnabled;
    return false;
  }
  SendFunctionChanged();
  TraceFdtCall("InitNew() = True");
  return true;
}

// The state is Configured while the user information is read and the audit trail is set up, and it
// returns to Running if either fails. An exception while reading and an unknown user level are
// refused in the same way.
bool clsFDT12BusinessObject::Config(const std::string& userInfo) {
  if (dtmState_ != DtmState::Running) return false;
  dtmState_ = DtmState::Configured;
  bool levelKnown = true;
  const bool read = TryValue([&] { return ReadUserInformation(userInfo, levelKnown); }).value_or(false);
  // Any refusal leaves the instance as it was, so that a correct Config can follow.
  if (!read || !levelKnown) {
    dtmState_ = DtmState::Running;
    userInfoPending_ = false;
    TraceFdtCall("Config() = False");
    return false;
  }
  SendFunctionChanged();
  // Each Config makes a new manager; AttachAuditTrail ends the previous one and points the
  // existing models to the new one before it gets its model provider.
  const bool audited = TryStep([&] {
    SetModelOnlineState(nullptr, DTMOnlineStateNoConnection);
    auto manager = std::make_shared<CAuditTrailManager>();
    AttachAuditTrail(manager);
    manager->SetModelProvider(shared_from_this());
  });
  if (!audited) {
    dtmState_ = DtmState::Running;
    TraceFdtCall("Config() = False");
    return false;
  }
  TraceFdtCall("Config() = True");
  return true;
}

bool clsFDT12BusinessObject::PrepareToDelete() {
  if (dtmState_ != DtmState::Configured) return false;
  // An open window, modal or not, refuses the deletion. Entries leave activeFunctions_ through
  // RemoveActiveFunction.
  if (activeModalFunctionId_ != 0 || !activeFunctions_.empty()) return false;
  dtmState_ = DtmState::Destroyed;
  if (offlineModel_) {
    if (auto extension = std::dynamic_pointer_cast<IDataBaseExtension>(offlineModel_->DDWorkerDB())) {
      // A deleted instance has nothing to be saved, so a release that follows must not find the
      // data set marked as changed.
      extension->SetIsDirty(false);
    }
  }
  TraceFdtCall("PrepareToDelete() = True");
  return true;
}

bool clsFDT12BusinessObject::PrepareToRelease() {
  using namespace DtmState;
  // Running is not accepted: an instance in that state has to go through Config first.
  if (!StateIsOneOf({NewCreated, NewEnabled, Configured, Destroyed})) return false;
  TraceFdtCall("PrepareToRelease() = True");
  sdkFunctions_.reset();
  if (!offlineModel_) {
    // Fetched before the container is let go, because FrameEvents reads parentContainer_ and would
    // return null afterwards.
    const auto events = FrameEvents();
    if (sdkManager_) {
      TryStep([&] { sdkManager_->Release(); });
      sdkManager_.reset();
    }
    parentContainer_.reset();
    if (events) events->OnPreparedToRelease(systemTag_);
    return true;
  }
  // The modified flag stays: the release job has the frame save what changed.
  parentContainer_.reset();
  // With a data set the release continues as a job, and True only says that it was started. The
  // handler received the frame's events earlier, through InitializeJobHandler.
  jobHandler_->StartJob("PrepareToRelease", JobKind::Release);
  return true;
}

}  // namespace qv
