#pragma once
// SDKManagerBridge ("KVXHSDKZUVL__000Manager.SDKManager"): the SDK manager of this DTM. The
// business object creates it, hands it itself and gives it to the communication wrapper; the
// display controls observe parameters and write them through it.
//
// Observing: a variable's item belongs to the online model (lookup flag TRUE, observer slot 0) or
// the offline model (FALSE, slot 1). While a registration is enabled, the bridge stands among the
// containers of that model's GUI manager: it lists its variables in the refresh and observed sets,
// and each ShowObject of one of them is handed to the registration's sink, posted on the event
// loop (never inside the call that caused it). It leaves the GUI managers when it is released.
//
// Writing: through the model's kernel, which reports that write's own outcome; the end is reported
// to the status object with SDKWriteStatus (Done, or Failed with the error's text, or for a value
// the device refused the response code's text). An empty value runs a method item.
//
// DD menus: one object per display of the GUI layout (BridgeDDMenu), observable itself.
//
// Help: the display controls' label links find ISDKHelp here and open the help page themselves.
//
// User interfaces: StartUI places the module of a ProgID in the GUI container, initialises it with
// the SDK function and this manager and keeps it under the invoke identifier; StopUI (the DTM's
// function identifier, which is not the SDK one, and that invoke identifier) releases it. Release
// releases every module still started.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"
#include "platform/sdk/ISDKCommLink.h"
#include "platform/sdk/ISDKDDMenuProvider.h"
#include "platform/sdk/ISDKDDProcessing.h"
#include "platform/sdk/ISDKManager.h"
#include "platform/sdk/ISDKObserver.h"
#include "platform/sdk/ISDKUIManager.h"

namespace qv::sdkbridge {

class BridgeItem;
class ModelListener;

class SDKManagerBridge : public ISDKManager,
                         public ISDKCommLink,
                         public ISDKObserverManager,
                         public ISDKDDProcessing,
                         public ISDKDDMenuProvider,
                         public ISDKUIManager,
                         public ISDKHelp,
                         public std::enable_shared_from_this<SDKManagerBridge> {
public:
  static constexpr const char* kProgId = "KVXHSDKZUVL__000Manager.SDKManager";
  static constexpr const char* kClsid = "{5A0C1E3B-7D42-4F1C-9B6E-2C8D4A7F0E51}";

  ~SDKManagerBridge() override;

  // ISDKManager
  void SetDtmCallback(const ObjectPtr& Dtm) override { dtm_ = Dtm; }
  void Attach(const ObjectPtr& BusinessObject) override;
  void SetPersistentData(const Variant& Data) override { persistent_ = Data; }
  Variant GetPersistentData() override { return persistent_; }
  void Release() override;

  // ISDKCommLink
  void SetCommunicationChannel(const ICommunicationSDKPtr& Channel) override { channel_ = Channel; }
  void OnlineStateChanged(std::int32_t OnlineState) override { onlineState_ = OnlineState; }

  // ISDKObserverManager
  HRESULT LookupItem(bool flag, const std::string& variableId, ObjectPtr& item) override;
  HRESULT GetObservable(const ObjectPtr& item, std::shared_ptr<ISDKObservable>& observable) override;

  // ISDKDDProcessing
  HRESULT BeginEdit(const std::shared_ptr<ISDKDDMenu>& menu, const ObjectPtr& item, std::int32_t reserved) override;
  HRESULT Write(const std::shared_ptr<ISDKDDMenu>& menu, const ObjectPtr& item, const Variant& value,
                const std::shared_ptr<ISDKAsyncStatus>& status) override;
  HRESULT EndEdit(const std::shared_ptr<ISDKDDMenu>& menu, const ObjectPtr& item, std::int32_t reserved) override;

  // ISDKHelp: the help of a display control's label link. The bridge shows no help of its own: it
  // lets the link open the layout's help page through its private redirect page and the desktop's
  // opener.
  HRESULT ShowHelp(bool& launchBrowser) override {
    launchBrowser = true;
    return S_OK;
  }

  // ISDKDDMenuProvider
  HRESULT GetDDMenu(const ObjectPtr& layoutModel, const std::string& moduleId, const std::string& menuId,
                    const std::string& displayId, bool online, std::shared_ptr<ISDKDDMenu>& menu) override;

  // ISDKUIManager
  void StartUI(const std::string& progId, std::int32_t sdkFunctionId, const std::string& invokeId,
               const std::shared_ptr<ISDKUIContainer>& container) override;
  void StopUI(std::int32_t functionId, const std::string& invokeId) override;
  std::size_t StartedUICount() const { return startedModules_.size(); }

  // The bridge's side of its registrations and GUI-manager listeners.
  struct Registration {
    std::shared_ptr<BridgeItem> item;
    std::int32_t attributeCode = 0;
    std::int32_t callbackId = 0;
    std::shared_ptr<ISDKObserverCallback> sink;
    bool enabled = false;
  };
  std::int32_t AddRegistration(Registration registration);
  HRESULT SetEnabled(std::int32_t cookie, bool enabled);
  HRESULT RemoveRegistration(std::int32_t cookie);
  // The definitions of the model's enabled registrations.
  void CollectDefinitions(bool online, const DDDataSetPtr& set) const;
  // A shown object of the model: its observed attributes are posted to their sinks.
  void ObjectShown(bool online, const DDObjectPtr& object);
  IDDComponentsPtr Model(bool online) const;
  std::size_t RegistrationCount() const { return registrations_.size(); }

private:
  void UpdateListeners();
  Variant Attribute(const Registration& registration, const DDObjectPtr& object) const;
  void Post(const Registration& registration, const DDObjectPtr& object);

  ObjectPtr dtm_;
  std::weak_ptr<Object> businessObject_;
  Variant persistent_;
  ICommunicationSDKPtr channel_;
  std::int32_t onlineState_ = 0;
  std::map<std::int32_t, Registration> registrations_;
  std::int32_t nextCookie_ = 1;
  std::shared_ptr<ModelListener> listeners_[2];                          // offline, online
  std::map<std::string, std::shared_ptr<ISDKUIModule>> startedModules_;  // by invoke identifier
};

}  // namespace qv::sdkbridge
