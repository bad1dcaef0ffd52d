#pragma once
// CLayoutHost ("ZUVL__000Gui.LayoutHost"): the SDK user-interface module that hosts the layout-driven
// user interface. Initialize loads the layout model with the Q480 layout (the folder
// "LayoutXmlReader" beside the module, function 1), creates the menu bar, the tool bar and the
// navigation by their ProgIDs, fills the navigation with the modules' root menus and their entries,
// hands each control the model, the SDK manager and the host's command window, and shows the first
// module's first display. The header band, when its module is installed, shows the layout's header
// map above the tool bar. What the controls send it:
//   1125 (an item selected): the item's display opens on the page;
//   WM_COMMAND 1225 (a module chosen in the menu bar or tool bar) and 1133 (a module's tab chosen):
//     the module's tab opens on the display of the item selected there, else of its first root menu;
//   WM_COMMAND 1024 or 1228 (a function of the menu bar or tool bar): "upload", "download" and
//     "refresh" run as the container's bottom bar runs them; any other text names a method, which
//     runs through the SDK manager in the DTM's kernel; "help" (the tool bar's help button) opens the
//     device's help page in the model's language, as a label's help link opens its page;
//   WM_COMMAND 1236 (a language of the menu bar): the model reads the texts of that language and
//     the tree, the menu bar, the tool bar's tips, the header, the dialog and the page show them;
//   WM_SIZE (posted by the header when it needs more height): the header band takes its height.
// A user who may not change the device (the DTM's user level 0, observed through the SDK manager)
// sees the display's rows read-only.
// Anything else is not handled (the window answers 0). The display dialog, where its module is
// installed, shows the display; the page, shown only without the dialog, follows the display's
// parameters with their values and units. The host also observes the variables of the tree's items,
// whose value and unit columns it fills, and those of the header's fields; the widget's property
// kViewRefreshedProperty (and ViewComplete) tells whether the values of page, tree and header have all
// arrived.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QPointer>

#include "interfaces/displaycontrols/ICommandWindow.h"
#include "interfaces/displaycontrols/IFrameControls.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/gui/IContainedView.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/sdk/ISDKUIModule.h"

class QSplitter;

namespace qv::display {
class IDisplayDlgControl;
}

namespace qv::display {

class DisplayPage;
class DisplayPageRow;
class IHelpLauncher;
class HostCommandWindow;

class CLayoutHost : public ISDKUIModule, public IHostedWidget, public IContainedView, public ILayoutPages {
public:
  static constexpr const char* kProgId = kLayoutHostProgId;
  static constexpr const char* kLayoutFile = "Q480Layout.xml";
  static constexpr const char* kTextsFile = "Q480Texts.xml";

  CLayoutHost();
  ~CLayoutHost() override;
  CLayoutHost(const CLayoutHost&) = delete;
  CLayoutHost& operator=(const CLayoutHost&) = delete;

  // ISDKUIModule: E_FAIL when the layout cannot be loaded (LayoutFailure says why) or a control
  // cannot be created.
  HRESULT Initialize(const std::string& variableId, std::int32_t functionId, const std::string& initString,
                     const ObjectPtr& sdkManager) override;
  std::int32_t State() override { return 0; }
  HRESULT ReleaseModule() override;
  // The language of the texts ("en", "de", "fr"): before Initialize the one the view starts in,
  // afterwards the whole view changes to it as through the Language menu. S_FALSE when the model
  // cannot read it.
  HRESULT SetLanguage(const std::string& language) override;

  // IHostedWidget: menu bar and tool bar above, the navigation beside the display page.
  QWidget* Widget() override;

  // IContainedView: the container learns when the page's values have all arrived.
  void SetContainer(const ObjectPtr& container) override { container_ = container; }
  bool ViewComplete() override;

  // ILayoutPages: the module's tab by its label, then the tree's items by theirs; a module alone
  // opens its first root menu.
  std::string OpenPage(const std::vector<std::string>& labels) override;
  // ILayoutPages: a layout file that cannot be read, or a layout the model could not read, with
  // the model's messages (its message box is the host's, LayoutMessageLog). The texts are needed
  // too: the model reads a layout without them with its built-in labels, the host does not.
  std::vector<std::string> LayoutFailure() const override { return layoutFailure_; }

  // The folder of the layout files; the one beside the module unless set before Initialize.
  void SetLayoutFolder(const std::string& folder) { layoutFolder_ = folder; }
  // What opens the help page; the desktop's opener unless replaced.
  void SetHelpLauncher(std::shared_ptr<IHelpLauncher> launcher) { helpLauncher_ = std::move(launcher); }
  std::int64_t HandleMessage(const WindowMessage& message);

  ObjectPtr CommandWindow() const;
  const std::shared_ptr<INavigationCtrl>& Navigation() const { return navigation_; }
  const std::shared_ptr<IHeaderControl>& Header() const { return header_; }
  const DisplayPage* Page() const { return page_; }
  const ObjectPtr& Model() const { return model_; }

private:
  HRESULT LoadModel();
  HRESULT CreateControls();
  void InitializeHeader();
  void PlaceControls();
  void FitHeader();
  void FillNavigation();
  // A page of the tree: its labels joined with " > " and its tree path; for a tree item also the
  // item, where the layout declares it and the page of its parent (-1 for a root menu, whose
  // parent is the module).
  struct PagePath {
    std::string labels, tree;
    std::int32_t module = -1, item = -1, itemType = 0;
    std::string menuId, entryId;
    int parent = -1;
  };
  void AddMenuEntries(std::int32_t module, const std::string& moduleId, const std::string& menuId, std::int32_t parent,
                      int parentPage);
  std::string ModuleName(const std::string& moduleId) const;
  // A tree item's label in the model's language; a root menu without one is named by its display.
  std::string ItemLabel(const std::string& moduleId, const std::string& menuId, const std::string& entryId) const;
  void WatchTreeItem(std::int32_t module, std::int32_t item, const std::string& variableId);
  void WatchHeaderFields();
  void ChangeLanguage(const std::string& language);
  // A display and the menu it belongs to (the menu whose entries it shows).
  struct DisplayTarget {
    std::string menuId, displayId;
  };
  void OpenDisplay(std::int32_t module, const DisplayTarget& target);
  void OpenModule(const std::string& moduleId);
  void ShowModule(std::int32_t module);
  // The module's first root menu, -1 when it has none.
  std::int32_t FirstItem(std::int32_t module) const;
  void ShowDialog(const std::string& moduleId, const DisplayTarget& target);
  void ReleaseDialog();
  void Watch(const std::string& variableId, std::function<void(const DisplayPageRow&)> shown);
  void ReleaseWatches();
  void CompletionChanged();
  void WatchUserLevel();
  void ApplyUserLevel();
  void RunFunction(const std::string& function);
  void OpenHelp();

  std::string layoutFolder_;
  std::vector<std::string> layoutFailure_;
  std::string language_ = "en";
  ObjectPtr sdkManager_;
  std::shared_ptr<IHelpLauncher> helpLauncher_;
  ObjectPtr model_;
  std::shared_ptr<HostCommandWindow> commandWindow_;
  std::shared_ptr<INavigationCtrl> navigation_;
  ObjectPtr menuBar_;
  ObjectPtr toolBar_;
  std::shared_ptr<IHeaderControl> header_;
  std::shared_ptr<IDisplayDlgControl> dialog_;
  std::shared_ptr<DisplayPageRow> userLevel_;
  // The values of the header's fields and the tree's variables.
  std::vector<std::shared_ptr<DisplayPageRow>> watched_;
  bool writable_ = true;
  QPointer<QWidget> dialogWindow_;
  std::int32_t functionId_ = 0;
  std::vector<std::string> moduleIds_;
  // The display of each (module, item handle) of the navigation.
  std::map<std::pair<std::int32_t, std::int32_t>, DisplayTarget> displays_;
  // The item last selected on each module's tab.
  std::map<std::int32_t, std::int32_t> selected_;
  // Each item's tree path by its labels joined with " > ", in the tree's order.
  std::vector<PagePath> pages_;
  std::weak_ptr<Object> container_;
  QPointer<QWidget> widget_;
  QSplitter* splitter_ = nullptr;
  bool controlsPlaced_ = false;
  DisplayPage* page_ = nullptr;
};

}  // namespace qv::display
