#pragma once
// A DTM stand-in for the frame side's tests: it answers the FDT calls the frame host makes and
// reports the ends of its requests later from the event loop, as a DTM's job handler does. What it
// answers is set per test: the end of an upload or download (none: it never ends), whether it
// accepts a cancel and then stops (as FDT asks, an accepted cancel sends no finished event: the
// data set is given back), and the data set it gives.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/eventloop/EventLoop.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IDtmOnlineParameter.h"
#include "platform/fdt/IDtmParameter.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fdt/IInternalFDT12Util.h"

namespace qv::testing {

class FakeDtm : public IDtm, public IDtmOnlineParameter, public IDtmParameter, public IInternalFDT12Util {
public:
  // Per test.
  std::optional<bool> requestEnds = true;  // how an upload or download ends; nullopt: never
  bool cancelAccepted = true;              // CancelAction's answer
  bool cancelStops = true;                 // an accepted cancel gives the data set back
  bool refuseConfig = false;
  bool refuseLanguage = false;
  bool releaseEnds = true;  // PrepareToRelease's end is told to the frame
  std::vector<std::uint8_t> dataSet = {1, 2, 3};
  // Runs when an upload or download is asked for.
  std::function<void()> onRequest;

  // What the frame did.
  std::vector<std::string> calls;
  std::vector<std::uint8_t> restored;
  std::string userInformation;
  std::string deviceType;
  std::shared_ptr<IFdtContainer> container;

  bool Environment(const std::string&, const std::shared_ptr<IFdtContainer>& frame) override {
    calls.push_back("Environment");
    container = frame;
    return true;
  }
  bool InitNew(const std::string& document) override {
    calls.push_back("InitNew");
    deviceType = document;
    return true;
  }
  bool Config(const std::string& document) override {
    calls.push_back("Config");
    userInformation = document;
    return !refuseConfig;
  }
  bool SetCommunication(const std::shared_ptr<IFdtCommunication>&) override {
    calls.push_back("SetCommunication");
    return true;
  }
  bool PrepareToReleaseCommunication() override {
    calls.push_back("PrepareToReleaseCommunication");
    Later([this] { Events()->OnPreparedToReleaseCommunication("tag"); });
    return true;
  }
  bool ReleaseCommunication() override {
    calls.push_back("ReleaseCommunication");
    return true;
  }
  std::string GetFunctions(const std::string&) override {
    calls.push_back("GetFunctions");
    return "<FDT/>";
  }
  bool InvokeFunctionRequest(const std::string&, const std::string&) override { return false; }
  bool SetLanguage(std::int32_t languageId) override {
    calls.push_back("SetLanguage " + std::to_string(languageId));
    return !refuseLanguage;
  }
  bool PrivateDialogEnabled(bool) override { return true; }
  bool PrepareToDelete() override { return false; }
  bool PrepareToRelease() override {
    calls.push_back("PrepareToRelease");
    if (releaseEnds) Later([this] { Events()->OnPreparedToRelease("tag"); });
    return true;
  }

  bool UploadRequest(const std::string& invokeId, const std::string&) override { return Start("Upload", invokeId); }
  bool DownloadRequest(const std::string& invokeId, const std::string&) override {
    return Start("Download", invokeId);
  }
  bool CancelAction(const std::string&) override {
    calls.push_back("CancelAction");
    if (cancelAccepted && cancelStops) Later([this] { Unlock(); });
    return cancelAccepted;
  }

  std::string GetParameters(const std::string&) override { return "<FDT/>"; }
  bool SetParameters(const std::string&, const std::string&) override { return false; }

  void GetPersistentData(std::vector<std::uint8_t>& data) override {
    calls.push_back("GetPersistentData");
    data = dataSet;
  }
  void SetPersistentData(const std::vector<std::uint8_t>& data) override {
    calls.push_back("SetPersistentData");
    restored = data;
  }
  void PrepareForcedDestruction() override {}

private:
  std::shared_ptr<IDtmEvents> Events() { return std::dynamic_pointer_cast<IDtmEvents>(container); }
  static void Later(EventLoop::Callback call) { EventLoop::Current().Post(std::move(call)); }

  bool Start(const char* kind, const std::string& invokeId) {
    calls.push_back(std::string(kind) + "Request");
    if (onRequest) onRequest();
    upload_ = std::string(kind) == "Upload";
    container->LockDataSet("tag");
    if (requestEnds) Later([this, invokeId, ends = *requestEnds] { Finish(invokeId, ends); });
    return true;
  }
  void Unlock() { container->UnlockDataSet("tag"); }
  void Finish(const std::string& invokeId, bool success) {
    Unlock();
    if (upload_) {
      Events()->OnUploadFinished(invokeId, success);
    } else {
      Events()->OnDownloadFinished(invokeId, success);
    }
  }

  bool upload_ = true;
};

}  // namespace qv::testing
