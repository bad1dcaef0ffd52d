#pragma once
// A frame for a DTM's business object: its container with the data-set lock and save request, its
// events and its ActiveX face, recording every call as one line ("OnFunctionChanged",
// "SaveRequest", "Close:ID", "Error:text" ...). A save request is accepted and, unless SaveLater
// is set, makes the data set clean at once through the OnSave hook.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtActiveX.h"
#include "platform/fdt/IFdtContainer.h"

namespace qv::testing {

class FakeFrame : public IFdtContainer, public IDtmEvents, public IFdtActiveX {
public:
  std::vector<std::string> Calls;
  std::string SchemaFolder = "/schemas";
  bool AcceptSave = true;
  bool AcceptLock = true;
  std::function<void()> OnSave;                          // the frame storing the data set
  std::function<void(const std::string&)> OnCloseRequest;  // the frame closing a control
  std::vector<std::string> Progress;                     // "title percent"

  std::string GetXmlSchemaPath() override { return SchemaFolder; }
  bool LockDataSet(const std::string&) override { return Record("LockDataSet"), AcceptLock; }
  bool UnlockDataSet(const std::string&) override { return Record("UnlockDataSet"), true; }
  bool SaveRequest(const std::string&) override {
    Record("SaveRequest");
    if (AcceptSave && OnSave) OnSave();
    return AcceptSave;
  }

  void OnApplicationClosed(const std::string& id) override { Record("OnApplicationClosed:" + id); }
  void OnDownloadFinished(const std::string& id, bool ok) override { Record("OnDownloadFinished:" + id + Flag(ok)); }
  void OnErrorMessage(const std::string&, const std::string& text) override { Record("Error:" + text); }
  void OnFunctionChanged(const std::string&) override { Record("OnFunctionChanged"); }
  void OnInvokedFunctionFinished(const std::string& id, bool ok) override {
    Record("OnInvokedFunctionFinished:" + id + Flag(ok));
  }
  void OnOnlineStateChanged(const std::string&, bool online) override { Record(online ? "Online" : "Offline"); }
  void OnParameterChanged(const std::string&, const std::string&) override { Record("OnParameterChanged"); }
  void OnPreparedToRelease(const std::string&) override { Record("OnPreparedToRelease"); }
  void OnPreparedToReleaseCommunication(const std::string&) override { Record("OnPreparedToReleaseCommunication"); }
  void OnPrint(const std::string&, const std::string&) override { Record("OnPrint"); }
  void OnProgress(const std::string&, const std::string& title, std::int16_t percent, bool) override {
    Progress.push_back(title + " " + std::to_string(percent));
  }
  void OnUploadFinished(const std::string& id, bool ok) override { Record("OnUploadFinished:" + id + Flag(ok)); }

  bool OpenActiveXControlRequest(const std::string&, const std::string&) override { return Record("Open"), true; }
  bool CloseActiveXControlRequest(const std::string& id) override {
    Record("Close:" + id);
    if (OnCloseRequest) OnCloseRequest(id);
    return true;
  }

  int Count(const std::string& call) const { return static_cast<int>(std::count(Calls.begin(), Calls.end(), call)); }
  bool Saw(const std::string& prefix) const {
    return std::any_of(Calls.begin(), Calls.end(), [&](const std::string& c) { return c.rfind(prefix, 0) == 0; });
  }

private:
  void Record(std::string call) { Calls.push_back(std::move(call)); }
  static std::string Flag(bool ok) { return ok ? ":True" : ":False"; }
};

}  // namespace qv::testing
