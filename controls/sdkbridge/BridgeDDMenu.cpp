/*
 * Turns the layout model's item table for a display into a menu object and delivers that object to
 * its observers. FromLayout copies the reference texts of the wanted rows, so the menu no longer
 * needs the layout model afterwards. NewRegistration hands out a registration that shares
 * ownership of the menu. An observer calls Register for a cookie and then Enable with it, which
 * queues the delivery on the event loop.
 */
#include "controls/sdkbridge/BridgeDDMenu.h"

#include <map>

#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"

namespace qv::sdkbridge {
namespace {

using namespace qv::layout;

// A registration on the menu object: while enabled, the menu itself went to the sink once.
class MenuRegistration : public ISDKObserverRegistration {
public:
  MenuRegistration(std::shared_ptr<BridgeDDMenu> menu, std::int32_t attributeCode)
      : menu_(std::move(menu)), attributeCode_(attributeCode) {}

  HRESULT Register(std::int32_t callbackId, const std::shared_ptr<ISDKObserverCallback>& sink,
                   std::int32_t& cookie) override {
    if (!sink) return E_FAIL;
    cookie = nextCookie_++;
    sinks_[cookie] = {callbackId, sink};
    return S_OK;
  }
  HRESULT Enable(std::int32_t cookie) override {
    const auto found = sinks_.find(cookie);
    if (found == sinks_.end()) return E_FAIL;
    // Any attribute code other than DDMenu is still answered, with an Empty value.
    const Variant value = attributeCode_ == SDKAttribute::DDMenu ? Variant(ObjectPtr(menu_)) : Variant();
    auto [callbackId, sink] = found->second;
    // The lambda owns copies of sink and value, so a Release before the loop runs leaves them
    // valid. No enabled state is kept: a second Enable posts again.
    EventLoop::Current().Post([sink, callbackId, value] { TryStep([&] { sink->OnChange(callbackId, value); }); });
    return S_OK;
  }
  HRESULT Disable(std::int32_t cookie) override { return sinks_.count(cookie) ? S_OK : E_FAIL; }
  HRESULT Release(std::int32_t cookie) override {
    sinks_.erase(cookie);
    return S_OK;
  }

private:
  std::shared_ptr<BridgeDDMenu> menu_;
  std::int32_t attributeCode_;
  std::map<std::int32_t, std::pair<std::int32_t, std::shared_ptr<ISDKObserverCallback>>> sinks_;
  std::int32_t nextCookie_ = 1;
};

}  // namespace

std::shared_ptr<BridgeDDMenu> BridgeDDMenu::FromLayout(const ObjectPtr& layoutModel, const std::string& moduleId,
                                                       const std::string& menuId, const std::string& displayId,
                                                       bool online) {
  const auto model = std::dynamic_pointer_cast<IGuiXmlModel>(layoutModel);
  if (!model) return nullptr;
  std::string imagePath;
  Variant items;
  std::int32_t readWriteCondition = 0;
  // A failed call and a result that is no array both count as a display not listed.
  if (model->GetDisplayItems(moduleId, displayId, imagePath, items, readWriteCondition) != S_OK || !items.IsArray())
    return nullptr;
  const auto& table = items.AsArray();
  std::vector<std::string> rows;
  for (std::int32_t row = 0; row < table.Rows(); ++row) {
    const std::int32_t parType = CLng(table.At(row, kColParType));
    // Table order is kept and other row types drop out: variable, other, method gives two rows,
    // indexes 0 and 1.
    if (parType == PAR_VARIABLE || parType == PAR_METHODE) rows.push_back(CStr(table.At(row, kColRef)));
  }
  return std::make_shared<BridgeDDMenu>(menuId, std::move(rows), online);
}

std::string BridgeDDMenu::Row(std::int32_t index) {
  // With 3 rows, 0 to 2 are valid; -1 or 3 gives an empty string.
  return index >= 0 && index < RowCount() ? rows_[static_cast<std::size_t>(index)] : std::string();
}

HRESULT BridgeDDMenu::NewRegistration(std::int32_t attributeCode,
                                      std::shared_ptr<ISDKObserverRegistration>& registration) {
  registration = std::make_shared<MenuRegistration>(shared_from_this(), attributeCode);
  return S_OK;
}

}  // namespace qv::sdkbridge
