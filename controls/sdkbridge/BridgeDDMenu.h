#pragma once
// The DD menu object of one display: its rows are the variables and methods that the layout
// model lists for the display. Observed (attribute code 12) it delivers itself once enabled,
// posted on the event loop.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sdk/ISDKDDProcessing.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::sdkbridge {

class BridgeDDMenu : public ISDKDDMenu, public ISDKObservable, public std::enable_shared_from_this<BridgeDDMenu> {
public:
  BridgeDDMenu(std::string menuId, std::vector<std::string> rows, bool online)
      : menuId_(std::move(menuId)), rows_(std::move(rows)), online_(online) {}
  // The menu of a display of the layout model; nullptr when the model does not list the display.
  static std::shared_ptr<BridgeDDMenu> FromLayout(const ObjectPtr& layoutModel, const std::string& moduleId,
                                                  const std::string& menuId, const std::string& displayId, bool online);

  std::string MenuId() override { return menuId_; }
  std::int32_t RowCount() override { return static_cast<std::int32_t>(rows_.size()); }
  std::string Row(std::int32_t index) override;
  bool Online() const { return online_; }

  HRESULT NewRegistration(std::int32_t attributeCode, std::shared_ptr<ISDKObserverRegistration>& registration) override;

private:
  std::string menuId_;
  std::vector<std::string> rows_;
  bool online_;
};

}  // namespace qv::sdkbridge
