/*
 * Connects observers and GUI managers to the bridge without keeping the bridge alive. An item
 * creates registrations that share it, and these pass each call on with the cookie that the bridge
 * issued in Register. The listener passes a manager's notifications on together with the model
 * flag it was built with. Both lock a weak pointer per call, so once the bridge is gone,
 * notifications do nothing.
 */
#include "controls/sdkbridge/BridgeObservation.h"

#include "platform/fieldtypes/DDDataSet.h"

namespace qv::sdkbridge {

HRESULT BridgeItem::NewRegistration(std::int32_t attributeCode,
                                    std::shared_ptr<ISDKObserverRegistration>& registration) {
  // shared_from_this requires that a shared_ptr already owns the item.
  registration = std::make_shared<BridgeRegistration>(shared_from_this(), attributeCode);
  return S_OK;
}

std::shared_ptr<SDKManagerBridge> BridgeRegistration::Bridge() const { return item_->bridge_.lock(); }

HRESULT BridgeRegistration::Register(std::int32_t callbackId, const std::shared_ptr<ISDKObserverCallback>& sink,
                                     std::int32_t& cookie) {
  const auto bridge = Bridge();
  if (!bridge || !sink) return E_FAIL;
  // Starts disabled: nothing is delivered until Enable is called with this cookie.
  cookie = bridge->AddRegistration({item_, attributeCode_, callbackId, sink, false});
  return S_OK;
}

HRESULT BridgeRegistration::Enable(std::int32_t cookie) {
  const auto bridge = Bridge();
  return bridge ? bridge->SetEnabled(cookie, true) : E_FAIL;
}

HRESULT BridgeRegistration::Disable(std::int32_t cookie) {
  const auto bridge = Bridge();
  return bridge ? bridge->SetEnabled(cookie, false) : E_FAIL;
}

HRESULT BridgeRegistration::Release(std::int32_t cookie) {
  const auto bridge = Bridge();
  // Without a bridge there is no registration left to remove, so this succeeds where Enable and
  // Disable fail.
  return bridge ? bridge->RemoveRegistration(cookie) : S_OK;
}

void ModelListener::ShowObject(const DDObjectPtr& Obj) {
  if (const auto bridge = bridge_.lock()) bridge->ObjectShown(online_, Obj);
}

void ModelListener::CollectRefreshData(const DDDataSetPtr& DynData) {
  if (const auto bridge = bridge_.lock()) bridge->CollectDefinitions(online_, DynData);
}

void ModelListener::CollectObservedData(const DDDataSetPtr& ObsData) {
  if (const auto bridge = bridge_.lock()) bridge->CollectDefinitions(online_, ObsData);
}

}  // namespace qv::sdkbridge
