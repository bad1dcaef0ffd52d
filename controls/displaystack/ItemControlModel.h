#pragma once
// The control of an action item or a button: caption, state, icon, context menu and focus.

#include <memory>
#include <string>
#include <vector>

#include "interfaces/displaystack/IItemControl.h"

namespace qv {

class DisplayModel;

class ItemControlModel : public virtual IItemControl {
public:
  ItemControlModel(std::string name, std::weak_ptr<DisplayModel> display);

  std::string name() override { return name_; }
  bool Visible() override { return visible_; }
  void SetVisible(bool value) override;
  bool Enabled() override { return enabled_; }
  void SetEnabled(bool value) override;
  std::string Caption() override { return caption_; }
  void SetCaption(const std::string& value) override;
  IDisplayPtr Parent() override;
  void SetFocus() override;
  bool HasFocus() override;
  void AddMenuItem(const std::string& text) override;
  std::vector<std::string> MenuItems() override { return menuItems_; }
  std::string ToolTipText() override { return toolTip_; }
  void SetToolTipText(const std::string& value) override;
  std::int32_t Icon() override { return icon_; }
  void SetIcon(std::int32_t picture) override;
  std::int32_t ButtonMode() override { return buttonMode_; }
  void SetButtonMode(std::int32_t value) override;
  bool Default() override { return default_; }
  void SetDefault(bool value) override;

  std::shared_ptr<DisplayModel> Display() const { return display_.lock(); }

protected:
  // Tells the display's widgets that this control changed.
  void Changed();

private:
  std::string name_;
  std::weak_ptr<DisplayModel> display_;
  bool visible_ = true;
  bool enabled_ = true;
  std::string caption_;
  std::vector<std::string> menuItems_;
  std::string toolTip_;
  std::int32_t icon_ = 0;
  std::int32_t buttonMode_ = 1;
  bool default_ = false;
};

}  // namespace qv
