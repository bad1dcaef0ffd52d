#include "controls/menubarview/MenuBarCtrl.h"

#include <QAction>
#include <QEvent>
#include <functional>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "controls/menubarview/CEnumMenuItem.h"
#include "interfaces/displaycontrols/ICommandWindow.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "platform/eventloop/EventLoop.h"

namespace qv::display {
namespace {

using namespace qv::layout;

// A row whose columns can all be read; none otherwise.
bool ReadRow(const VariantArray& table, std::int32_t row, int columns, MenuRow& out) {
  try {
    out.label = table.At(row, 0).ToString();
    out.type = table.At(row, 1).ToLong();
    out.action = table.At(row, 2).ToLong();
    out.parameter = table.At(row, 3).ToString();
    if (columns > 4) {
      out.firstRef = table.At(row, 4).ToString();
      out.secondRef = table.At(row, 5).ToString();
    }
    return true;
  } catch (const ComError&) {
    return false;
  }
}

MenuNode::Entry PopupEntry(const std::string& label, const MenuNodePtr& popup, bool enabled) {
  MenuNode::Entry entry{MenuNode::Entry::Popup, label, 0, enabled, false, popup};
  return entry;
}

// A module's menu resource entry as a menu entry; its commands join the module's command ids.
MenuNode::Entry FromResource(const MenuResourceItem& item, std::vector<std::uint16_t>& commandIds) {
  if (item.separator) return {MenuNode::Entry::Separator, {}, 0, true, false, nullptr};
  if (!item.IsPopup()) {
    commandIds.push_back(item.commandId);
    return {MenuNode::Entry::Command, item.text, item.commandId, true, false, nullptr};
  }
  auto popup = std::make_shared<MenuNode>();
  for (const MenuResourceItem& child : item.children) popup->entries.push_back(FromResource(child, commandIds));
  return PopupEntry(item.text, popup, true);
}

// The menu bar's observations as the callback objects forward them; holds the bar weakly.
class ObservationRelay : public ISDKObserverCallback {
public:
  explicit ObservationRelay(std::weak_ptr<ISDKObserverCallback> target) : target_(std::move(target)) {}
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override {
    const auto target = target_.lock();
    return target ? target->OnChange(callbackId, value) : S_OK;
  }

private:
  std::weak_ptr<ISDKObserverCallback> target_;
};

// Measures the bar whenever it is shown or resized (WM_SIZE).
class SizeWatch : public QObject {
public:
  SizeWatch(QObject* parent, std::function<void()> measure) : QObject(parent), measure_(std::move(measure)) {}
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) measure_();
    return false;
  }

private:
  std::function<void()> measure_;
};

}  // namespace

MenuBarCtrl::MenuBarCtrl() = default;

MenuBarCtrl::~MenuBarCtrl() {
  if (widget_) delete widget_.data();
}

HRESULT MenuBarCtrl::Initialize(const ObjectPtr&, const ObjectPtr& sdkManager, std::int32_t status) {
  sdkManager_ = sdkManager;
  status_ = status != 0;
  return S_OK;
}

struct MenuBarCtrl::BuildContext {
  struct Open {
    MenuNodePtr parent;
    MenuRow row;
  };
  std::vector<Open> stack;
  MenuNodePtr current;
};

HRESULT MenuBarCtrl::LoadDtmMenu(const ObjectPtr& presentation, const ObjectPtr& handler, std::int32_t* height) {
  Reset(handler);
  HRESULT result = S_FALSE;
  if (!presentation) {
    bar_ = std::make_shared<MenuNode>();
  } else {
    model_ = std::dynamic_pointer_cast<IGuiXmlModel>(presentation);
    Variant rows;
    result = model_ ? model_->GetMenubarItems(rows) : S_FALSE;
    if (result < 0) return result;
    if (rows.IsArray()) {
      auto bar = std::make_shared<MenuNode>();
      result = BuildRows(rows, 6, bar, true, handler);
      bar_ = bar;
    }
  }
  Refresh();
  MeasureHeight();
  for (const auto& item : enumItems_) item->EnableObservers();
  if (!height) return E_POINTER;
  *height = height_;
  return result;
}

void MenuBarCtrl::Reset(const ObjectPtr& handler) {
  commands_.reset();
  entries_.clear();
  enumItems_.clear();
  relay_ = std::make_shared<ObservationRelay>(weak_from_this());
  handler_ = handler;
}

HRESULT MenuBarCtrl::LoadModuleMenu(const ObjectPtr& presentation, const ObjectPtr& handler,
                                    const std::string& moduleId) {
  commands_.reset();
  if (!presentation) return S_FALSE;
  auto model = std::dynamic_pointer_cast<IGuiXmlModel>(presentation);
  Variant rows;
  const HRESULT result = model ? model->GetModulebarItems(moduleId, rows) : S_FALSE;
  if (result != S_OK || !rows.IsArray()) return result;
  auto popup = std::make_shared<MenuNode>();
  BuildRows(rows, 4, popup, false, handler);
  if (!bar_) bar_ = std::make_shared<MenuNode>();
  bar_->entries.push_back(PopupEntry(moduleId, popup, true));
  Refresh();
  return S_OK;
}

// The rows below the root: popups nest, items take the next command ids. In the DTM menu a module
// the layout does not know grays its item, and an enumeration popup takes an id per value.
HRESULT MenuBarCtrl::BuildRows(const Variant& rows, int columns, const MenuNodePtr& root, bool dtmMenu,
                               const ObjectPtr& handler) {
  const VariantArray& table = rows.AsArray();
  BuildContext context{{}, root};
  for (std::int32_t row = table.LBound(1); row <= table.UBound(1); ++row) {
    MenuRow item;
    if (!ReadRow(table, row, columns, item)) continue;
    switch (item.type) {
      case kPOPUP_BEGIN:
        context.stack.push_back({context.current, item});
        context.current = std::make_shared<MenuNode>();
        break;
      case kPOPUP_END: {
        if (context.stack.empty()) break;
        BuildContext::Open open = context.stack.back();
        context.stack.pop_back();
        const MenuNodePtr popup = context.current;
        context.current = open.parent;
        const bool enumeration = dtmMenu && open.row.action == kENUM;
        context.current->entries.push_back(PopupEntry(open.row.label, popup, !enumeration));
        if (enumeration) AppendEnumEntries(open.row, context.current);
        break;
      }
      case kMENUITEM: {
        bool enabled = true;
        if (dtmMenu && item.action == kMODULE && model_) {
          std::string name, icon, treeIcons, help;
          enabled = model_->GetModuleInfo(item.parameter, name, icon, treeIcons, help) == S_OK;
        }
        const auto id = static_cast<std::int32_t>(WM_QX_MENU_COMMAND + entries_.size());
        entries_.push_back({item.parameter, item.action, false, -1, 0, handler});
        context.current->entries.push_back({MenuNode::Entry::Command, item.label, id, enabled, false, nullptr});
        break;
      }
      case kSEPARATOR:
        context.current->entries.push_back({MenuNode::Entry::Separator, {}, 0, true, false, nullptr});
        break;
      default:
        break;
    }
  }
  return S_OK;
}

// An enumeration popup (the parent's last entry) takes a command entry per value; it stays disabled
// and empty until the SDK layer has reported its variable.
void MenuBarCtrl::AppendEnumEntries(const MenuRow& row, const MenuNodePtr& parent) {
  Variant items;
  if (model_) model_->GetParameterEnumItems(row.secondRef, PAR_VARIABLE, items);
  const auto index = static_cast<std::int32_t>(enumItems_.size());
  const auto firstCommand = static_cast<std::int32_t>(WM_QX_MENU_COMMAND + entries_.size());
  auto item =
      std::make_unique<CEnumMenuItem>(index, firstCommand, parent, parent->entries.size() - 1, row.label,
                                      CEnumMenuItem::References{row.firstRef, row.secondRef}, status_ ? 1 : 0, items);
  for (std::size_t i = 0; i < item->ValueCount(); ++i)
    entries_.push_back({row.secondRef, kENUM, false, index, 0, nullptr});
  item->Attach(sdkManager_, relay_);
  enumItems_.push_back(std::move(item));
}

// The chosen value of an enumeration popup goes to the device; its popup shows the write running
// and, once it has ended, the device's value.
void MenuBarCtrl::WriteEnumValue(const MenuCommandEntry& entry) {
  if (entry.enumIndex < 0 || entry.enumIndex >= static_cast<std::int32_t>(enumItems_.size())) return;
  CEnumMenuItem& item = *enumItems_[static_cast<std::size_t>(entry.enumIndex)];
  const auto rebuild = [this, &item] {
    item.Rebuild(entries_);
    Refresh();
  };
  if (item.Write(entry.enumValue, rebuild)) rebuild();
}

HRESULT MenuBarCtrl::OnChange(std::int32_t callbackId, const Variant& value) {
  const std::int32_t index = callbackId / kEnumObservationsPerItem;
  if (callbackId < 0 || index >= static_cast<std::int32_t>(enumItems_.size())) return S_OK;
  CEnumMenuItem& item = *enumItems_[static_cast<std::size_t>(index)];
  if (item.Apply(callbackId % kEnumObservationsPerItem, value)) {
    item.Rebuild(entries_);
    Refresh();
  }
  return S_OK;
}

HRESULT MenuBarCtrl::RemoveModuleMenu(const std::string&) {
  commands_.reset();
  return S_OK;
}

HRESULT MenuBarCtrl::LoadModuleMenuH(std::int32_t menuId, std::int32_t acceleratorId,
                                     const std::shared_ptr<IModuleResources>& module, const ObjectPtr& resInfo) {
  commands_ = std::dynamic_pointer_cast<IResInfo>(resInfo);
  if (!commands_ || !module) return S_FALSE;
  std::vector<MenuResourceItem> menu;
  if (module->Menu(menuId, menu)) {
    if (!bar_) bar_ = std::make_shared<MenuNode>();
    for (const MenuResourceItem& item : menu)
      if (item.IsPopup()) bar_->entries.push_back(FromResource(item, moduleCommandIds_));
  }
  std::vector<AcceleratorResource> accelerators;
  if (module->Accelerators(acceleratorId, accelerators)) accelerators_ = accelerators;
  Refresh();
  return S_OK;
}

HRESULT MenuBarCtrl::Disconnect() {
  sdkManager_.reset();
  for (const auto& item : enumItems_) item->Detach();
  return S_OK;
}

MenuNode::Entry* MenuBarCtrl::FindCommand(std::int32_t commandId) {
  std::vector<MenuNode*> pending{bar_.get()};
  while (!pending.empty()) {
    MenuNode* node = pending.back();
    pending.pop_back();
    if (!node) continue;
    for (MenuNode::Entry& entry : node->entries) {
      if (entry.kind == MenuNode::Entry::Command && entry.commandId == commandId) return &entry;
      if (entry.popup) pending.push_back(entry.popup.get());
    }
  }
  return nullptr;
}

void MenuBarCtrl::RefreshModuleStates() {
  if (!commands_ || !bar_) return;
  for (const std::uint16_t id : moduleCommandIds_) {
    std::int32_t checked = 0, enabled = 0;
    if (commands_->GetCommandState(id, checked, enabled) < 0) continue;
    if (MenuNode::Entry* entry = FindCommand(id)) {
      entry->enabled = enabled != 0;
      entry->checked = checked != 0;
    }
  }
}

void MenuBarCtrl::OnCommand(std::int32_t commandId, std::int64_t lParam, const std::string& keys) {
  RefreshModuleStates();
  if (commandId == WM_QX_ACCELERATOR) {
    for (const AcceleratorResource& accelerator : accelerators_)
      if (accelerator.keys == keys) return OnCommand(accelerator.commandId);
    return;
  }
  const std::int64_t index = commandId - static_cast<std::int64_t>(WM_QX_MENU_COMMAND);
  if (index >= 0 && index < static_cast<std::int64_t>(entries_.size())) {
    const MenuCommandEntry& entry = entries_[static_cast<std::size_t>(index)];
    if (entry.noDispatch) return;
    if (entry.action == kENUM) return WriteEnumValue(entry);
    if (!entry.target) return;
    std::int64_t message = WM_QX_FUNCTION;
    if (entry.action == kMODULE) message = WM_DISPLAYMODULE;
    if (entry.action == kSETLANGUAGE) message = WM_SETLANGUAGE;
    PostWindowMessage(entry.target, {WM_COMMAND, message, 0, entry.parameter});
    return;
  }
  if (commands_) {
    commands_->ExecuteCommand(static_cast<std::uint16_t>(commandId));
  } else if (commandId == kMenuCommandUnknown) {
    PostWindowMessage(handler_, {WM_COMMAND, kMenuCommandUnknown, lParam, {}});
  }
}

// The control's window: the menu bar above, the tool bar of the tool-bar form below it.
std::int64_t MenuBarCtrl::HandleMessage(const WindowMessage& message) {
  if (message.message == WM_COMMAND) OnCommand(static_cast<std::int32_t>(message.wParam), message.lParam, message.text);
  return 0;
}

QWidget* MenuBarCtrl::Widget() {
  if (!widget_) {
    widget_ = new QWidget;
    widget_->setObjectName("MenuBarCtrl");
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    menuBar_ = new QMenuBar(widget_);
    menuBar_->setNativeMenuBar(false);
    menuBar_->installEventFilter(new SizeWatch(menuBar_, [this] { MeasureHeight(); }));
    layout->setMenuBar(menuBar_);
    toolBar_ = new QToolBar(widget_);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(toolBar_);
    layout->addStretch();
    Refresh();
  }
  return widget_;
}

// WM_COMMAND is queued: the command may rebuild the menus, never while one of them is emitting.
void MenuBarCtrl::PostCommandOnTrigger(QAction& action, std::int32_t commandId) {
  std::weak_ptr<MenuBarCtrl> self = weak_from_this();
  QObject::connect(&action, &QAction::triggered, &action, [self, commandId] {
    EventLoop::Current().Post([self, commandId] {
      if (const auto control = self.lock()) control->OnCommand(commandId);
    });
  });
}

// WM_ENTERIDLE: a popup that opens shows the module's command states.
void MenuBarCtrl::ShowModuleStates(QMenu& menu) {
  if (!commands_) return;
  RefreshModuleStates();
  for (QAction* action : menu.actions()) {
    if (action->menu() || action->isSeparator() || !action->data().isValid()) continue;
    if (const MenuNode::Entry* entry = FindCommand(action->data().toInt())) {
      action->setEnabled(entry->enabled);
      action->setCheckable(action->isCheckable() || entry->checked);
      action->setChecked(entry->checked);
    }
  }
}

void MenuBarCtrl::Fill(QMenu& menu, const MenuNode& node) {
  QObject::connect(&menu, &QMenu::aboutToShow, &menu, [this, &menu] { ShowModuleStates(menu); });
  for (const MenuNode::Entry& entry : node.entries) {
    if (entry.kind == MenuNode::Entry::Separator) {
      menu.addSeparator();
    } else if (entry.kind == MenuNode::Entry::Popup) {
      QMenu* popup = menu.addMenu(QString::fromStdString(entry.label));
      popup->setEnabled(entry.enabled);
      Fill(*popup, *entry.popup);
    } else {
      QAction* action = menu.addAction(QString::fromStdString(entry.label));
      action->setEnabled(entry.enabled);
      action->setCheckable(entry.checked);
      action->setChecked(entry.checked);
      action->setData(entry.commandId);
      PostCommandOnTrigger(*action, entry.commandId);
    }
  }
}

// The widget's menus from the bar.
void MenuBarCtrl::Refresh() {
  if (!menuBar_) return;
  menuBar_->clear();
  for (const QPointer<QMenu>& menu : menus_) delete menu.data();
  menus_.clear();
  RefreshToolBar();
  // The tool-bar form alone has no menu bar.
  menuBar_->setVisible(bar_ != nullptr);
  if (!bar_) return;
  for (const MenuNode::Entry& entry : bar_->entries) {
    if (entry.kind != MenuNode::Entry::Popup) continue;
    QMenu* popup = menuBar_->addMenu(QString::fromStdString(entry.label));
    menus_.emplace_back(popup);
    popup->setEnabled(entry.enabled);
    Fill(*popup, *entry.popup);
  }
  MeasureHeight();
}

// A height that changed is stored and posted to the command window; only a shown bar is measured.
void MenuBarCtrl::MeasureHeight() {
  if (!menuBar_ || !menuBar_->isVisible()) return;
  const std::int32_t measured = menuBar_->sizeHint().height();
  if (measured == height_) return;
  height_ = measured;
  PostWindowMessage(handler_, {WM_COMMAND, WM_MENUHEIGHTCHANGED, height_, {}});
}

}  // namespace qv::display
