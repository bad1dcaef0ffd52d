#pragma once
// What the frame host offers the DTM's parts until the business object exists: the model
// provider with the online component model, the DTM state and the online-job calls the
// communication wrapper makes of the business object, and the frame's container with its events
// (online state and error messages are recorded, the rest ignored).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/ICommBusinessObject.h"
#include "interfaces/IDtmStateHolder.h"
#include "interfaces/IFdtModelProvider.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"

namespace qv {

class HostFrame : public IFdtContainer, public IDtmEvents {
public:
  std::string GetXmlSchemaPath() override { return ""; }
  bool LockDataSet(const std::string&) override { return true; }
  bool UnlockDataSet(const std::string&) override { return true; }
  bool SaveRequest(const std::string&) override { return true; }
  void OnApplicationClosed(const std::string&) override {}
  void OnDownloadFinished(const std::string&, bool) override {}
  void OnErrorMessage(const std::string&, const std::string& errorMessage) override {
    ErrorMessages.push_back(errorMessage);
  }
  void OnFunctionChanged(const std::string&) override {}
  void OnInvokedFunctionFinished(const std::string&, bool) override {}
  void OnOnlineStateChanged(const std::string&, bool online) override { Online = online; }
  void OnParameterChanged(const std::string&, const std::string&) override {}
  void OnPreparedToRelease(const std::string&) override {}
  void OnPreparedToReleaseCommunication(const std::string&) override {}
  void OnPrint(const std::string&, const std::string&) override {}
  void OnProgress(const std::string&, const std::string&, std::int16_t, bool) override {}
  void OnUploadFinished(const std::string&, bool) override {}

  bool Online = false;
  std::vector<std::string> ErrorMessages;
};

class HostModelProvider : public IFdtModelProvider, public IDtmStateHolder, public ICommBusinessObject {
public:
  explicit HostModelProvider(std::string systemTag = "dtmframe");

  void SetOnlineModel(IDDComponentsPtr model) { online_ = std::move(model); }
  void SetParentComm(IFdtCommunicationPtr communication) { communication_ = std::move(communication); }
  const std::shared_ptr<HostFrame>& Frame() const { return frame_; }

  // IFdtModelProvider.
  std::string systemTag() override { return systemTag_; }
  IFdtContainerPtr ParentContainer() override { return frame_; }
  IFdtCommunicationPtr ParentComm() override { return communication_; }
  std::string SchemaPath() override { return ""; }
  bool PrivateDialogsEnabled() override { return false; }
  std::string LocalVersion() override { return ""; }
  IDDComponentsPtr OnlineComponentsObject() override { return online_; }
  IDDComponentsPtr OfflineComponentsObject() override { return nullptr; }
  IKernelInformationPtr InformationObject() override;
  ISDKManagerPtr SdkManager() override { return nullptr; }

  // IDtmStateHolder: the frame has assigned the channel (10) when the host starts.
  std::int32_t DtmState() override { return state_; }
  void SetDtmState(std::int32_t State) override { state_ = State; }

  // ICommBusinessObject: the host queues no online jobs.
  void CancelOnlineJobs() override {}
  void AbortOnlineJobs() override {}
  void SetCommEventSink(const std::shared_ptr<IFdtCommunicationEvents>&) override {}

private:
  std::string systemTag_;
  std::shared_ptr<HostFrame> frame_ = std::make_shared<HostFrame>();
  IDDComponentsPtr online_;
  IFdtCommunicationPtr communication_;
  std::int32_t state_ = 10;
};

}  // namespace qv
