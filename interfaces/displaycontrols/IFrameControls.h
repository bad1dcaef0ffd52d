#pragma once
// The window frame controls as their host reaches them, created by ProgID: the navigation, the
// menu bar and the tool bar of the layout-driven user interface (the operations a host calls; each
// control documents its answers).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interfaces/displaycontrols/IModuleResources.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"

namespace qv::display {

inline constexpr const char* kNavigationCtrlProgId = "Q27Gui.NavigationCtrl";
inline constexpr const char* kMenuBarCtrlProgId = "ZUVL__000Gui.MenuBarCtrl";
inline constexpr const char* kToolbarControlProgId = "ZUVL__000Gui.ToolbarControl";
inline constexpr const char* kHeaderControlProgId = "ZUVL__000Gui.HeaderControl";
// The SDK user-interface module that hosts the frame controls with the layout's pages.
inline constexpr const char* kLayoutHostProgId = "ZUVL__000Gui.LayoutHost";
// The module files the layout host and what it creates live in, beside the program.
inline constexpr const char* kLayoutModuleFiles[] = {
    "SDKManager.so",    "LayoutXmlReader.so", "ViewBase.so",        "NavTreeView.so",     "MenuBarView.so",
    "ToolBarView.so",   "ModuleView.so",      "ParamStaticView.so", "ParamButtonView.so", "ParamEditView.so",
    "ParamEnumView.so", "ImageView.so",       "HeaderView.so",      "LayoutHostView.so"};
// The display dialog's module, beside them; without it the host shows its simple page.
inline constexpr const char* kDisplayDialogModuleFile = "DialogHostView.so";

class INavigationCtrl : public virtual Object {
public:
  virtual HRESULT Initialize(const ObjectPtr& model, const ObjectPtr& sdkManager) = 0;
  virtual HRESULT SetCmdHandlerWnd(const ObjectPtr& commandWindow) = 0;
  virtual HRESULT AddModule(const std::string& iconPath, const std::string& label, std::int32_t imageListId,
                            const std::string& language, const std::string& moduleId, std::int32_t& moduleIndex) = 0;
  virtual HRESULT SetActiveModule(std::int32_t module) = 0;
  virtual HRESULT GetActiveModule(std::int32_t& module) const = 0;
  virtual HRESULT AddRootMenu(std::int32_t module, const std::string& id, const std::string& label, std::int32_t icon,
                              std::int32_t type, std::int32_t& item) = 0;
  virtual HRESULT InsertTreeItem(std::int32_t module, std::int32_t parent, const std::string& id,
                                 const std::string& label, std::int32_t icon, std::int32_t type,
                                 std::int32_t& item) = 0;
  virtual HRESULT SelectTreeItem(std::int32_t module, std::int32_t item, bool forward) = 0;
  virtual HRESULT ExpandRoot(std::int32_t module) = 0;
  // A tree image list from a strip of 16-pixel images (its bottom-left pixel's colour transparent);
  // imageListId the id AddModule takes, -1 and S_FALSE when the file does not load.
  virtual HRESULT LoadUserImageListFromFile(const std::string& path, std::int32_t& imageListId) = 0;
  virtual HRESULT ExpandTreePath(const std::string& treePath) = 0;
  // The value and unit columns of a variable's item.
  virtual HRESULT UpdateVariable(std::int32_t module, std::int32_t item, const std::string& value) = 0;
  virtual HRESULT UpdateVariableUnit(std::int32_t module, std::int32_t item, const std::string& unit) = 0;
  // A new language: the module's tab text and column headers, an item's label.
  virtual HRESULT OnLanguageIDChangeModuleItem(std::int32_t module, const std::string& label,
                                               const std::string& language) = 0;
  virtual HRESULT OnLanguageIDChangeTreeItem(std::int32_t module, std::int32_t item, const std::string& label) = 0;
};

// The header band: device fields from the layout model's header map and the logos.
class IHeaderControl : public virtual Object {
public:
  // hostWindow: the command window that receives WM_SIZE when the header needs more height.
  virtual HRESULT Initialize(const ObjectPtr& model, const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                             std::int32_t status, const ObjectPtr& hostWindow, std::int32_t leftLogoOnTop,
                             std::int32_t rightLogoOnTop, std::int32_t backgroundColor, const std::string& moduleId,
                             std::int32_t functionId) = 0;
  virtual HRESULT SetOnline() = 0;
  virtual HRESULT SetOffline() = 0;
  virtual HRESULT Disconnect(std::int32_t enableReconnect) = 0;
  virtual HRESULT SetResourceInstance(std::int32_t instance, std::int32_t commandHandler, std::int32_t resourceId) = 0;
  virtual HRESULT OnLanguageIDChange(const ObjectPtr& model) = 0;
  virtual HRESULT Connect(std::int32_t status) = 0;
  virtual HRESULT GetNeededHeight(std::int32_t* neededHeight) = 0;
  virtual HRESULT LockGUI() = 0;
  virtual HRESULT UnlockGUI() = 0;
};

// The layout host's pages as a frame opens them by the labels a user follows: the module's tab,
// then the tree's items, each by its label.
class ILayoutPages : public virtual Object {
public:
  // "" when the page opened; else that it was not found and what there is (the labels asked for
  // are the frame's to repeat, by its own rule for echoed input).
  virtual std::string OpenPage(const std::vector<std::string>& labels) = 0;
  // Empty when the host read its layout; else why it could not, as lines a frame may report
  // (unescaped): the layout model's messages, then the cause, which names the file or the folder.
  virtual std::vector<std::string> LayoutFailure() const = 0;
};

class IMenuBarCtrl : public virtual Object {
public:
  virtual HRESULT Initialize(const ObjectPtr& model, const ObjectPtr& sdkManager, std::int32_t status) = 0;
  virtual HRESULT LoadDtmMenu(const ObjectPtr& presentation, const ObjectPtr& handler, std::int32_t* height) = 0;
  // A popup of the module's menu entries appended to the bar; S_FALSE without a presentation or
  // when the module has none.
  virtual HRESULT LoadModuleMenu(const ObjectPtr& presentation, const ObjectPtr& handler,
                                 const std::string& moduleId) = 0;
  virtual HRESULT RemoveModuleMenu(const std::string& moduleId) = 0;
  // The module's menu resource onto the bar and its accelerators; its commands go to the IResInfo
  // object resInfo. S_FALSE without a module or resInfo.
  virtual HRESULT LoadModuleMenuH(std::int32_t menuId, std::int32_t acceleratorId,
                                  const std::shared_ptr<IModuleResources>& module, const ObjectPtr& resInfo) = 0;
  // Before release: the SDK manager and the enumeration popups' observations go.
  virtual HRESULT Disconnect() = 0;
  // The tool-bar form: a tool bar with the module's bitmap resId cut into cx-wide images (mask a
  // COLORREF, 0xFFFFFFFF the bitmap's own), then a text button per top-level popup of the DTM menu
  // when a presentation is given. S_FALSE without a module or its bitmap.
  virtual HRESULT LoadImageList(const ObjectPtr& presentation, const ObjectPtr& handler,
                                const std::shared_ptr<IModuleResources>& module, std::int32_t resId, std::int32_t cx,
                                std::int32_t grow, std::uint32_t mask) = 0;
  // The tool bar alone, without the DTM menu's buttons.
  virtual HRESULT LoadToolbarImageList(const ObjectPtr& handler, const std::shared_ptr<IModuleResources>& module,
                                       std::int32_t resId, std::int32_t cx, std::int32_t grow, std::uint32_t mask) = 0;
  // A text button of command id commandId; S_FALSE without a tool bar.
  virtual HRESULT AddButton(const std::string& text, std::int32_t commandId, const ObjectPtr& handler,
                            std::int32_t state, std::int32_t style) = 0;
  // A button with image imageIndex that runs command entry entryIndex of the DTM menu (id 1324 +
  // entryIndex); S_FALSE without a tool bar or that image.
  virtual HRESULT AddToolbarButton(std::int32_t imageIndex, std::int32_t entryIndex, const ObjectPtr& handler,
                                   std::int32_t state, std::int32_t style) = 0;
  // The tool bar's size when there is one, else the control's.
  virtual HRESULT GetMaxSize(std::int32_t& width, std::int32_t& height) = 0;
};

class IToolbarControl : public virtual Object {
public:
  // A new, empty bar whose image list holds cx x cy images, first the module's bitmap resourceId
  // (mask a COLORREF, 0xFFFFFFFF the bitmap's bottom-left pixel); the bar takes no button before.
  virtual HRESULT LoadImageList(const std::shared_ptr<IModuleResources>& resources, std::int32_t resourceId,
                                std::int32_t cx, std::int32_t cy, std::int32_t grow, std::uint32_t mask) = 0;
  // The model whose texts the tips show; given again after a language change, the tips follow it.
  virtual HRESULT SetGuiXmlModel(const ObjectPtr& presentation) = 0;
  // Tool tips on, the texts the model does not give taken from source's strings.
  virtual HRESULT EnableTooltips(const std::shared_ptr<IModuleResources>& source) = 0;
  virtual HRESULT LoadDTMToolbar(const ObjectPtr& presentation, const ObjectPtr& handler) = 0;
};

}  // namespace qv::display
