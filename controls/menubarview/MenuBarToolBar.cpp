// The tool-bar form of the menu bar: an image list from a module's bitmap, text and image buttons,
// and a text button per top-level popup of the DTM menu that drops its popup down.

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include "controls/common/transparent/ImageStrip.h"
#include "controls/menubarview/CEnumMenuItem.h"
#include "controls/menubarview/MenuBarCtrl.h"
#include "interfaces/layoutmodel/QxMessages.h"

namespace qv::display {

bool MenuBarCtrl::CreateToolBar(const std::shared_ptr<IModuleResources>& module, std::int32_t resId, std::int32_t cx,
                                std::uint32_t mask) {
  QImage strip;
  if (!module || !module->Bitmap(resId, strip) || strip.isNull()) return false;
  hasToolBar_ = true;
  toolImages_ = CutImageStrip(strip, cx, StripMaskColour(strip, mask));
  toolButtons_.clear();
  toolCommandWindows_.clear();
  toolMenus_.reset();
  return true;
}

HRESULT MenuBarCtrl::LoadToolbarImageList(const ObjectPtr&, const std::shared_ptr<IModuleResources>& module,
                                          std::int32_t resId, std::int32_t cx, std::int32_t, std::uint32_t mask) {
  const bool created = CreateToolBar(module, resId, cx, mask);
  RefreshToolBar();
  return created ? S_OK : S_FALSE;
}

// The DTM menu's entries are built as LoadDtmMenu builds them; each top-level popup then takes the
// next command id as a button that does nothing itself but drop the popup down.
HRESULT MenuBarCtrl::LoadImageList(const ObjectPtr& presentation, const ObjectPtr& handler,
                                   const std::shared_ptr<IModuleResources>& module, std::int32_t resId, std::int32_t cx,
                                   std::int32_t, std::uint32_t mask) {
  if (!CreateToolBar(module, resId, cx, mask)) return S_FALSE;
  HRESULT result = S_OK;
  if (presentation) {
    Reset(handler);
    model_ = std::dynamic_pointer_cast<layout::IGuiXmlModel>(presentation);
    Variant rows;
    if (!model_ || model_->GetMenubarItems(rows) < 0) result = S_FALSE;
    if (result == S_OK && rows.IsArray()) {
      toolMenus_ = std::make_shared<MenuNode>();
      BuildRows(rows, 6, toolMenus_, true, handler);
      for (std::size_t i = 0; i < toolMenus_->entries.size(); ++i) {
        const MenuNode::Entry& entry = toolMenus_->entries[i];
        if (entry.kind != MenuNode::Entry::Popup) continue;
        const auto id = static_cast<std::int32_t>(layout::WM_QX_MENU_COMMAND + entries_.size());
        MenuCommandEntry command;
        command.noDispatch = true;
        command.target = handler;
        entries_.push_back(command);
        toolButtons_.push_back({id, entry.label, -1, kToolStateEnabled, 0, static_cast<std::int32_t>(i)});
        toolCommandWindows_[id] = handler;
      }
      for (const auto& item : enumItems_) item->EnableObservers();
    }
  }
  RefreshToolBar();
  return result;
}

HRESULT MenuBarCtrl::AddButton(const std::string& text, std::int32_t commandId, const ObjectPtr& handler,
                               std::int32_t state, std::int32_t style) {
  if (!hasToolBar_) return S_FALSE;
  toolButtons_.push_back({commandId, text, -1, state, style, -1});
  toolCommandWindows_[commandId] = handler;
  RefreshToolBar();
  return S_OK;
}

HRESULT MenuBarCtrl::AddToolbarButton(std::int32_t imageIndex, std::int32_t entryIndex, const ObjectPtr& handler,
                                      std::int32_t state, std::int32_t style) {
  const bool separator = (style & kToolStyleSeparator) != 0;
  const bool hasImage = imageIndex >= 0 && static_cast<std::size_t>(imageIndex) < toolImages_.size();
  if (!hasToolBar_ || (!separator && !hasImage)) return S_FALSE;
  const auto id = static_cast<std::int32_t>(layout::WM_QX_MENU_COMMAND) + entryIndex;
  toolButtons_.push_back({id, {}, imageIndex, state, style, -1});
  toolCommandWindows_[entryIndex] = handler;
  RefreshToolBar();
  return S_OK;
}

void MenuBarCtrl::SetToolTipModule(const std::shared_ptr<IModuleResources>& module) {
  toolTipModule_ = module;
  RefreshToolBar();
}

HRESULT MenuBarCtrl::GetMaxSize(std::int32_t& width, std::int32_t& height) {
  Widget();
  const QSize size = hasToolBar_ ? toolBar_->sizeHint() : widget_->size();
  width = size.width();
  height = size.height();
  return S_OK;
}

// The tool bar's buttons from their list; a click is a WM_COMMAND of the button's id, queued.
void MenuBarCtrl::RefreshToolBar() {
  if (!toolBar_) return;
  toolBar_->clear();
  for (const QPointer<QMenu>& menu : toolPopups_) delete menu.data();
  toolPopups_.clear();
  toolBar_->setVisible(hasToolBar_);
  if (!toolImages_.empty()) toolBar_->setIconSize(toolImages_.front().size());
  for (const MenuToolButton& button : toolButtons_) {
    if (button.style & kToolStyleSeparator) {
      toolBar_->addSeparator();
      continue;
    }
    if (button.state & kToolStateHidden) continue;
    QAction* action = toolBar_->addAction(QString::fromStdString(button.text));
    if (button.image >= 0 && static_cast<std::size_t>(button.image) < toolImages_.size())
      action->setIcon(QIcon(QPixmap::fromImage(toolImages_[static_cast<std::size_t>(button.image)])));
    action->setEnabled((button.state & kToolStateEnabled) != 0);
    action->setCheckable((button.style & kToolStyleCheck) != 0);
    action->setChecked((button.state & kToolStateChecked) != 0);
    std::string tip;
    if (toolTipModule_ && toolTipModule_->String(button.commandId & 0xFFFF, tip))
      action->setToolTip(QString::fromStdString(tip));
    if (toolMenus_ && button.popupIndex >= 0 &&
        static_cast<std::size_t>(button.popupIndex) < toolMenus_->entries.size()) {
      const MenuNode::Entry& entry = toolMenus_->entries[static_cast<std::size_t>(button.popupIndex)];
      auto* popup = new QMenu(toolBar_);
      toolPopups_.emplace_back(popup);
      if (entry.popup) Fill(*popup, *entry.popup);
      action->setMenu(popup);
      action->setEnabled(action->isEnabled() && entry.enabled);
      if (auto* tool = qobject_cast<QToolButton*>(toolBar_->widgetForAction(action)))
        tool->setPopupMode(QToolButton::InstantPopup);
      continue;
    }
    PostCommandOnTrigger(*action, button.commandId);
  }
}

}  // namespace qv::display
