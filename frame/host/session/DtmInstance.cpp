#include "frame/host/session/DtmInstance.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "frame/host/console/InterruptRequest.h"
#include "frame/host/session/PumpUntil.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmInformation.h"
#include "platform/fdt/IDtmOnlineParameter.h"
#include "platform/fdt/IFdtCommunication.h"
#include "platform/fdt/IInternalFDT12Util.h"
#include "platform/registry/RegistryHive.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlEscape.h"
#include "platform/xml/XmlNode.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {

namespace {

constexpr const char* kSource = "dtmframe";
// How long a DTM's job handler gets after an accepted cancel before its data set given back counts as its end.
constexpr int kCancelSettleMs = 500;
constexpr const char* kDataTypesNamespace = "x-schema:FDTDataTypesSchema.xml";
constexpr const char* kOperationState =
    "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMOperationStateSchema.xml\" operationPhase=\"engineering\"/>";

}  // namespace

std::string LanguageCodeOf(std::int32_t languageId) {
  if (languageId == 1031) return "de";
  if (languageId == 1036) return "fr";
  return "en";
}

DtmInstance::DtmInstance(Settings settings, std::shared_ptr<FdtFrame> frame)
    : settings_(std::move(settings)), frame_(std::move(frame)) {}

DtmInstance::~DtmInstance() {
  TryStep([&] { Release(); });
}

void DtmInstance::Fail(const std::string& step) const {
  std::string text = "The DTM refused " + step + ".";
  if (!frame_->Messages().empty()) text += " It said: " + frame_->Messages().back();
  throw ComError(E_FAIL, kSource, text);
}

void DtmInstance::Create() {
  object_ = CreateObject(settings_.progId);
  dtm_ = std::dynamic_pointer_cast<IDtm>(object_);
  if (!dtm_) throw ComError(E_NOINTERFACE, kSource, settings_.progId + " is not a DTM.");
}

std::string DtmInstance::UserInformationDocument() const {
  return "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMUserInformationSchema.xml\"><FDTUserInformation userLevel=\"" +
         XmlEscapeAttribute(settings_.userLevel) + "\" projectName=\"" + XmlEscapeAttribute(settings_.projectName) +
         "\" userName=\"" + XmlEscapeAttribute(settings_.userName) + "\"/></FDT>";
}

// The device type as the DTM's information document names it, as a frame takes it from its
// catalogue; a DTM without one is given the device type of the settings.
std::string DtmInstance::DeviceTypeDocument() {
  std::string deviceType;
  if (const auto information = As<IDtmInformation>()) {
    const auto text = TryValue([&] { return information->GetInformation(); }).value_or(std::string());
    const auto document = XmlDocument::Create();
    if (!text.empty() && document->LoadXml(text)) {
      const auto types = document->getElementsByTagName("fdt:DtmDeviceType");
      if (types && types->length() > 0) deviceType = types->item(0)->xml();
    }
  }
  if (deviceType.empty()) {
    deviceType = "<fdt:DtmDeviceType subDeviceType=\"" + XmlEscapeAttribute(settings_.subDeviceType) + "\"/>";
  }
  return std::string("<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMDeviceTypeSchema.xml\" xmlns:fdt=\"") +
         kDataTypesNamespace + "\">" + deviceType + "</FDT>";
}

void DtmInstance::Configure() {
  if (!dtm_->Config(UserInformationDocument())) Fail("the user information (user level " + settings_.userLevel + ")");
  // The language before the functions, whose labels are in it.
  if (settings_.languageId != 0 && !dtm_->SetLanguage(settings_.languageId))
    Fail("the language " + std::to_string(settings_.languageId));
  // The frame asks for the functions once configured; the DTM takes the user information then.
  dtm_->GetFunctions(kOperationState);
}

std::string DtmInstance::Functions() { return dtm_ ? dtm_->GetFunctions(kOperationState) : std::string(); }

void DtmInstance::GiveEnvironment() {
  environmentGiven_ = true;
  if (!dtm_->Environment(settings_.systemTag, frame_)) Fail("its environment");
}

void DtmInstance::StartNew() {
  Create();
  GiveEnvironment();
  if (!dtm_->InitNew(DeviceTypeDocument())) Fail("a new data set");
  Configure();
}

std::vector<std::string> DtmInstance::DeviceClasses() {
  // The device types the DTM registered, as a frame's catalogue holds them: the sub-keys of its
  // key, each named by its class's ProgID; the information document is not built for them.
  std::vector<std::string> classes;
  const auto className = [](const std::string& type) { return type.substr(0, type.find('.')); };
  const auto types = TryValue([] {
                       return RegistryHive::Default()->SubKeyNames(std::string_view(kDtmRegistryKey));
                     }).value_or(std::vector<std::string>{});
  for (const auto& type : types) {
    if (!className(type).empty()) classes.push_back(className(type));
  }
  if (classes.empty()) classes.push_back(className(settings_.subDeviceType));
  return classes;
}

void DtmInstance::StartRestored(const std::vector<std::uint8_t>& dataSet, const DataSetCheck& checkDataSet) {
  Create();
  if (checkDataSet) checkDataSet(dataSet, DeviceClasses());
  const auto persistence = As<IInternalFDT12Util>();
  if (!persistence) throw ComError(E_NOINTERFACE, kSource, settings_.progId + " cannot restore a data set.");
  persistence->SetPersistentData(dataSet);
  GiveEnvironment();
  // The DTM takes the data set's values when it builds its model; a value it cannot hold fails.
  if (const auto provider = As<IFdtModelProvider>()) provider->OfflineComponentsObject();
  Configure();
}

void DtmInstance::AssignCommunication(const std::shared_ptr<IFdtCommunication>& channel) {
  if (!dtm_->SetCommunication(channel)) Fail("the communication channel");
  communicationAssigned_ = true;
}

bool DtmInstance::RunRequest(bool upload, int timeoutMs, const std::function<int()>& stopRequests) {
  const auto parameters = As<IDtmOnlineParameter>();
  if (!parameters) throw ComError(E_NOINTERFACE, kSource, settings_.progId + " has no online parameters.");
  const std::string invokeId = std::string(upload ? "upload-" : "download-") + std::to_string(++requests_);
  const auto finished = [&] {
    return upload ? frame_->UploadFinished(invokeId) : frame_->DownloadFinished(invokeId);
  };
  const bool started = upload ? parameters->UploadRequest(invokeId, "") : parameters->DownloadRequest(invokeId, "");
  if (!started) Fail(upload ? "the upload" : "the download");
  auto& loop = EventLoop::Current();
  bool cancelRequested = false;
  std::optional<std::uint32_t> cancelAccepted;  // when the DTM took the cancel
  const bool ended = PumpUntil(
      [&] {
        if (finished()) return true;
        const int stops = stopRequests ? stopRequests() : 0;
        if (stops > 0 && !cancelRequested) {
          cancelRequested = true;
          if (parameters->CancelAction(invokeId)) cancelAccepted = loop.TickCount();
        }
        // A second request to stop ends the wait at once.
        if (stops > 1) return true;
        // A DTM that accepted a cancel sends no finished event (one cancelled while still queued may):
        // its end shows in the data set given back and the progress taken away once its job handler
        // had a turn, else the wait for it is bounded.
        if (cancelAccepted) {
          const int sinceCancel = static_cast<int>(loop.TickCount() - *cancelAccepted);
          const bool given = frame_->DataSetHolder().empty() && !frame_->ProgressShown();
          if (given && sinceCancel >= kCancelSettleMs) return true;
          if (sinceCancel > settings_.releaseTimeoutMs) return true;
        }
        return false;
      },
      timeoutMs);
  if (!ended) {
    parameters->CancelAction(invokeId);
    PumpUntil([&] { return finished().has_value(); }, settings_.releaseTimeoutMs);
    throw ComError(E_FAIL, kSource,
                   std::string(upload ? "The upload" : "The download") + " did not end within " +
                       std::to_string(timeoutMs) + " ms.");
  }
  return !cancelRequested && finished().value_or(false);
}

bool DtmInstance::Upload(int timeoutMs, const std::function<int()>& stopRequests) {
  return RunRequest(true, timeoutMs, stopRequests);
}

bool DtmInstance::Download(int timeoutMs, const std::function<int()>& stopRequests) {
  return RunRequest(false, timeoutMs, stopRequests);
}

std::vector<std::uint8_t> DtmInstance::DataSet() {
  const auto persistence = As<IInternalFDT12Util>();
  if (!persistence) throw ComError(E_NOINTERFACE, kSource, settings_.progId + " cannot give its data set.");
  std::vector<std::uint8_t> bytes;
  persistence->GetPersistentData(bytes);
  return bytes;
}

// A Ctrl-C heard during the wait ends it at once: the run ends without the DTM's answer.
bool DtmInstance::AwaitRelease(const std::function<bool()>& done) const {
  const int heard = InterruptRequest::HeardCount();
  return PumpUntil([&] { return done() || InterruptRequest::HeardCount() != heard; }, settings_.releaseTimeoutMs);
}

void DtmInstance::ReleaseCommunication() {
  if (!communicationAssigned_ || !dtm_) return;
  communicationAssigned_ = false;
  frame_->ResetReleaseCommunication();
  if (dtm_->PrepareToReleaseCommunication() &&
      !AwaitRelease([&] { return frame_->PreparedToReleaseCommunication(); })) {
    throw ComError(E_FAIL, kSource,
                   "The DTM did not give the communication back within " + std::to_string(settings_.releaseTimeoutMs) +
                       " ms.");
  }
  dtm_->ReleaseCommunication();
}

void DtmInstance::Release() {
  if (released_ || !dtm_) return;
  ReleaseCommunication();
  released_ = true;
  // A DTM refused before it was handed its frame (a data set it cannot take) has none to tell.
  if (dtm_->PrepareToRelease() && environmentGiven_ && !AwaitRelease([&] { return frame_->PreparedToRelease(); })) {
    throw ComError(E_FAIL, kSource,
                   "The DTM did not finish its release within " + std::to_string(settings_.releaseTimeoutMs) + " ms.");
  }
}

}  // namespace qv
