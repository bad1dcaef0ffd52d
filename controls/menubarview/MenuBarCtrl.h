#pragma once
// MenuBarCtrl ("ZUVL__000Gui.MenuBarCtrl"): the menu of the layout-driven user interface: the DTM
// menu of the layout model (popups; items that show a module, call a function or set the language;
// enumeration popups), a popup per loaded module, and module menus with their own command object and
// accelerators. A chosen item is posted to the host's command window with its own copy of the text.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QPointer>

#include "interfaces/displaycontrols/IFrameControls.h"
#include "interfaces/displaycontrols/IModuleResources.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"
#include "platform/sdk/IResInfo.h"
#include "platform/sdk/ISDKObserver.h"

class QMenu;
class QMenuBar;

namespace qv::display {

inline constexpr std::int32_t kMenuCommandFunction = 1024;
inline constexpr std::int32_t kMenuCommandUnknown = 0xE146;
inline constexpr std::int32_t kMenuBarDefaultHeight = 19;

// One menu: the bar or a popup.
struct MenuNode {
  struct Entry {
    enum Kind { Command, Separator, Popup } kind = Command;
    std::string label;
    std::int32_t commandId = 0;
    bool enabled = true;
    bool checked = false;
    std::shared_ptr<MenuNode> popup;
  };
  std::vector<Entry> entries;
};
using MenuNodePtr = std::shared_ptr<MenuNode>;

// The command of id 1324 + its index.
struct MenuCommandEntry {
  std::string parameter;
  std::int32_t action = 0;
  bool noDispatch = false;
  std::int32_t enumIndex = -1;
  std::int32_t enumValue = 0;
  ObjectPtr target;
};

// A row of the layout model's menu: label, menu type, action, its parameter and, for an
// enumeration popup, the DD menu and the variable.
struct MenuRow {
  std::string label;
  std::int32_t type = 0, action = 0;
  std::string parameter, firstRef, secondRef;
};

class CEnumMenuItem;

class MenuBarCtrl : public IHostedWidget,
                    public IMenuBarCtrl,
                    public ISDKObserverCallback,
                    public std::enable_shared_from_this<MenuBarCtrl> {
public:
  MenuBarCtrl();
  ~MenuBarCtrl() override;
  MenuBarCtrl(const MenuBarCtrl&) = delete;
  MenuBarCtrl& operator=(const MenuBarCtrl&) = delete;

  HRESULT Initialize(const ObjectPtr& model, const ObjectPtr& sdkManager, std::int32_t status) override;
  // The DTM menu; height (E_POINTER when null, the menu is built all the same) gets the bar's height.
  // S_FALSE without a presentation: the bar is empty.
  HRESULT LoadDtmMenu(const ObjectPtr& presentation, const ObjectPtr& handler, std::int32_t* height) override;
  // Appends the module's popup; S_FALSE without a presentation or when the module has no menu.
  HRESULT LoadModuleMenu(const ObjectPtr& presentation, const ObjectPtr& handler, const std::string& moduleId);
  HRESULT RemoveModuleMenu(const std::string& moduleId);
  // The module's menu resource onto the bar and its accelerators; its commands go to resInfo.
  HRESULT LoadModuleMenuH(std::int32_t menuId, std::int32_t acceleratorId,
                          const std::shared_ptr<IModuleResources>& module, const ObjectPtr& resInfo);
  HRESULT GetMaxSize(std::int32_t& width, std::int32_t& height);
  // Releases the SDK manager and the enumeration popups' observations.
  HRESULT Disconnect();

  // WM_COMMAND of the command id; keys is the key of a WM_QX_ACCELERATOR (1230).
  void OnCommand(std::int32_t commandId, std::int64_t lParam = 0, const std::string& keys = {});
  // The module's command states onto its items (before every command and when the menu opens).
  void RefreshModuleStates();

  // ISDKObserverCallback: observation (id mod 128) of enumeration popup (id / 128); the popup is
  // built again when its state or, while enabled, its values or current value changed.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;

  // IHostedWidget
  QWidget* Widget() override;

  const MenuNodePtr& Bar() const { return bar_; }
  const std::vector<MenuCommandEntry>& Entries() const { return entries_; }
  std::int32_t Height() const { return height_; }
  // The entry of a command id in the bar, at any depth; nullptr when there is none.
  MenuNode::Entry* FindCommand(std::int32_t commandId);

private:
  struct BuildContext;
  HRESULT BuildRows(const Variant& rows, int columns, const MenuNodePtr& root, bool dtmMenu, const ObjectPtr& handler);
  void AppendEnumEntries(const MenuRow& row, const MenuNodePtr& parent);
  void WriteEnumValue(const MenuCommandEntry& entry);
  void Refresh();
  void Fill(QMenu& menu, const MenuNode& node);
  void MeasureHeight();

  ObjectPtr sdkManager_;
  bool status_ = false;
  ObjectPtr handler_;
  std::vector<MenuCommandEntry> entries_;
  std::vector<std::unique_ptr<CEnumMenuItem>> enumItems_;
  std::shared_ptr<ISDKObserverCallback> relay_;
  MenuNodePtr bar_;
  std::shared_ptr<layout::IGuiXmlModel> model_;
  std::shared_ptr<IResInfo> commands_;
  std::vector<std::uint16_t> moduleCommandIds_;
  std::vector<AcceleratorResource> accelerators_;
  std::int32_t height_ = kMenuBarDefaultHeight;
  QPointer<QMenuBar> menuBar_;
};

}  // namespace qv::display
