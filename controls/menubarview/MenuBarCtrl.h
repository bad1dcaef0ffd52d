#pragma once
// MenuBarCtrl ("ZUVL__000Gui.MenuBarCtrl"): the menu of the layout-driven user interface: the DTM
// menu of the layout model (popups; items that show a module, call a function or set the language;
// enumeration popups), a popup per loaded module, and module menus with their own command object and
// accelerators. A chosen item is posted to the host's command window with its own copy of the text.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPointer>

#include "interfaces/displaycontrols/ICommandWindow.h"
#include "interfaces/displaycontrols/IFrameControls.h"
#include "interfaces/displaycontrols/IModuleResources.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"
#include "platform/sdk/IResInfo.h"
#include "platform/sdk/ISDKObserver.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;

namespace qv::display {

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

// A button of the tool-bar form: a text button (image -1) or an image button; a popup button drops
// down the popup at its index among the tool-bar form's menus. state and style take the platform's
// tool-bar bits.
struct MenuToolButton {
  std::int32_t commandId = 0;
  std::string text;
  std::int32_t image = -1;
  std::int32_t state = 0;
  std::int32_t style = 0;
  std::int32_t popupIndex = -1;
};

// Tool-bar button state and style bits.
inline constexpr std::int32_t kToolStateChecked = 0x01;
inline constexpr std::int32_t kToolStateEnabled = 0x04;
inline constexpr std::int32_t kToolStateHidden = 0x08;
inline constexpr std::int32_t kToolStyleSeparator = 0x01;
inline constexpr std::int32_t kToolStyleCheck = 0x02;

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
                    public ICommandWindow,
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
  HRESULT LoadModuleMenu(const ObjectPtr& presentation, const ObjectPtr& handler, const std::string& moduleId) override;
  HRESULT RemoveModuleMenu(const std::string& moduleId) override;
  // The module's menu resource onto the bar and its accelerators; its commands go to resInfo.
  HRESULT LoadModuleMenuH(std::int32_t menuId, std::int32_t acceleratorId,
                          const std::shared_ptr<IModuleResources>& module, const ObjectPtr& resInfo) override;
  HRESULT GetMaxSize(std::int32_t& width, std::int32_t& height) override;

  // The tool-bar form. The popups of the DTM menu become text buttons (ids after the menu's own
  // entries) whose popup drops down when clicked; their items run as the menu's do.
  HRESULT LoadImageList(const ObjectPtr& presentation, const ObjectPtr& handler,
                        const std::shared_ptr<IModuleResources>& module, std::int32_t resId, std::int32_t cx,
                        std::int32_t grow, std::uint32_t mask) override;
  HRESULT LoadToolbarImageList(const ObjectPtr& handler, const std::shared_ptr<IModuleResources>& module,
                               std::int32_t resId, std::int32_t cx, std::int32_t grow, std::uint32_t mask) override;
  HRESULT AddButton(const std::string& text, std::int32_t commandId, const ObjectPtr& handler, std::int32_t state,
                    std::int32_t style) override;
  HRESULT AddToolbarButton(std::int32_t imageIndex, std::int32_t entryIndex, const ObjectPtr& handler,
                           std::int32_t state, std::int32_t style) override;
  // The module whose strings (by the low word of a button's command id) are the buttons' tool tips.
  void SetToolTipModule(const std::shared_ptr<IModuleResources>& module);
  const std::vector<MenuToolButton>& ToolButtons() const { return toolButtons_; }
  const std::vector<QImage>& ToolImages() const { return toolImages_; }
  // The tool-bar form's menus: the DTM menu's top-level popups, one per popup button.
  const MenuNodePtr& ToolMenus() const { return toolMenus_; }
  bool HasToolBar() const { return hasToolBar_; }
  // Releases the SDK manager and the enumeration popups' observations.
  HRESULT Disconnect() override;

  // WM_COMMAND of the command id; keys is the key of a WM_QX_ACCELERATOR (1230).
  void OnCommand(std::int32_t commandId, std::int64_t lParam = 0, const std::string& keys = {});
  // The module's command states onto its items (before every command and when the menu opens).
  void RefreshModuleStates();

  // ISDKObserverCallback: observation (id mod 128) of enumeration popup (id / 128); the popup is
  // built again when its state or, while enabled, its values or current value changed.
  HRESULT OnChange(std::int32_t callbackId, const Variant& value) override;

  // ICommandWindow: a WM_COMMAND the host sends (1230 with the key as its text) runs as OnCommand.
  std::int64_t HandleMessage(const WindowMessage& message) override;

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
  // Drops the DTM menu's entries, enumeration popups and module command target.
  void Reset(const ObjectPtr& handler);
  bool CreateToolBar(const std::shared_ptr<IModuleResources>& module, std::int32_t resId, std::int32_t cx,
                     std::uint32_t mask);
  void Refresh();
  void RefreshToolBar();
  void Fill(QMenu& menu, const MenuNode& node);
  void PostCommandOnTrigger(QAction& action, std::int32_t commandId);
  void ShowModuleStates(QMenu& menu);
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
  QPointer<QWidget> widget_;
  QPointer<QMenuBar> menuBar_;
  QPointer<QToolBar> toolBar_;
  // The popups the bars show now, made again with every refresh.
  std::vector<QPointer<QMenu>> menus_;
  std::vector<QPointer<QMenu>> toolPopups_;
  bool hasToolBar_ = false;
  std::vector<QImage> toolImages_;
  std::vector<MenuToolButton> toolButtons_;
  MenuNodePtr toolMenus_;
  // The window given with each tool-bar button (kept; commands go to their entries' windows).
  std::map<std::int32_t, ObjectPtr> toolCommandWindows_;
  std::shared_ptr<IModuleResources> toolTipModule_;
};

}  // namespace qv::display
