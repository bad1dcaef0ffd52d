#pragma once
// The objects of the bridge's observations: the item of one variable in one model (its own
// observable), a registration for one attribute code, and the listener that stands for the bridge
// among the containers of one model's GUI manager.

#include <cstdint>
#include <memory>
#include <string>

#include "controls/sdkbridge/SDKManagerBridge.h"
#include "interfaces/gui/IGuiCont2.h"
#include "interfaces/gui/NullDDDTMGUI.h"

namespace qv::sdkbridge {

class BridgeItem : public ISDKObservable, public std::enable_shared_from_this<BridgeItem> {
public:
  BridgeItem(std::weak_ptr<SDKManagerBridge> bridge, std::string variable, bool online)
      : bridge_(std::move(bridge)), variable(std::move(variable)), online(online) {}
  HRESULT NewRegistration(std::int32_t attributeCode, std::shared_ptr<ISDKObserverRegistration>& registration) override;

  std::weak_ptr<SDKManagerBridge> bridge_;
  const std::string variable;
  const bool online;
};

class BridgeRegistration : public ISDKObserverRegistration {
public:
  BridgeRegistration(std::shared_ptr<BridgeItem> item, std::int32_t attributeCode)
      : item_(std::move(item)), attributeCode_(attributeCode) {}
  HRESULT Register(std::int32_t callbackId, const std::shared_ptr<ISDKObserverCallback>& sink,
                   std::int32_t& cookie) override;
  HRESULT Enable(std::int32_t cookie) override;
  HRESULT Disable(std::int32_t cookie) override;
  HRESULT Release(std::int32_t cookie) override;

private:
  std::shared_ptr<SDKManagerBridge> Bridge() const;
  std::shared_ptr<BridgeItem> item_;
  std::int32_t attributeCode_;
};

class ModelListener : public NullDDDTMGUI, public IGuiCont2 {
public:
  ModelListener(std::weak_ptr<SDKManagerBridge> bridge, bool online) : bridge_(std::move(bridge)), online_(online) {}

  void ShowObject(const DDObjectPtr& Obj) override;
  std::int32_t ThreadId() override { return 1; }
  std::intptr_t hAppInstance() override { return 0; }
  void CollectRefreshData(const DDDataSetPtr& DynData) override;
  void CollectObservedData(const DDDataSetPtr& ObsData) override;

  // The GUI manager it stands with; none while not registered.
  ObjectPtr manager;

private:
  std::weak_ptr<SDKManagerBridge> bridge_;
  bool online_;
};

}  // namespace qv::sdkbridge
