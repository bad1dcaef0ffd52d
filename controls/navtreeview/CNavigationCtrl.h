#pragma once
// CNavigationCtrl ("Q27Gui.NavigationCtrl"): the navigation of the layout-driven user interface:
// a tab per GUI module, each a tree page of the module's root menus, menus, variables and methods
// with their values and units. The host fills the pages and keeps them up to date; the control
// sends it (never posts) the selection, expansion, menu and display-validity messages, and
// WM_MODULETABCHANGED when the user chooses another module's tab. A module id,
// item handle or image-list id that was never given out is refused with S_FALSE by every operation.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QImage>
#include <QPointer>

#include "controls/navtreeview/CTreeListCtrl.h"
#include "interfaces/displaycontrols/IFrameControls.h"
#include "interfaces/displaycontrols/IModuleResources.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"
#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

class QTabWidget;
class QTreeWidget;

namespace qv::display {

inline constexpr std::int32_t TREE_COLUMN_LABEL_WIDTH = 250;
inline constexpr std::int32_t TREE_COLUMN_VALUE_WIDTH = 100;
inline constexpr std::int32_t TREE_COLUMN_UNIT_WIDTH = 80;

// What AddModule read of a module's features.
struct NavigationColumns {
  std::int32_t labelWidth = TREE_COLUMN_LABEL_WIDTH;
  std::int32_t valueWidth = TREE_COLUMN_VALUE_WIDTH;
  std::int32_t unitWidth = TREE_COLUMN_UNIT_WIDTH;
  bool valueUnitShown = true;
  std::string headers[3];
};

// The tool tip of a row's label: the label (at most 79 characters) when the list's client width
// cuts it, that is when it is less than the label's left edge + its text width + 4; else nothing.
std::string TreeLabelToolTip(int clientWidth, int labelLeft, int textWidth, const std::string& label);

class CNavigationCtrl : public IHostedWidget, public INavigationCtrl {
public:
  CNavigationCtrl();
  ~CNavigationCtrl() override;

  HRESULT Initialize(const ObjectPtr& model, const ObjectPtr& sdkManager) override;
  HRESULT SetCmdHandlerWnd(const ObjectPtr& commandWindow) override;
  HRESULT AddModule(const std::string& iconPath, const std::string& label, std::int32_t imageListId,
                    const std::string& language, const std::string& moduleId, std::int32_t& moduleIndex) override;
  HRESULT LoadStdImageList(const std::shared_ptr<IModuleResources>& resources, std::int32_t resourceId);
  HRESULT LoadUserImageList(const std::shared_ptr<IModuleResources>& resources, std::int32_t resourceId,
                            std::int32_t& imageListId);
  HRESULT LoadUserImageListFromFile(const std::string& path, std::int32_t& imageListId) override;
  HRESULT SetActiveModule(std::int32_t module) override;
  HRESULT GetActiveModule(std::int32_t& module) const override;
  HRESULT AddRootMenu(std::int32_t module, const std::string& id, const std::string& label, std::int32_t icon,
                      std::int32_t type, std::int32_t& item) override;
  HRESULT InsertTreeItem(std::int32_t module, std::int32_t parent, const std::string& id, const std::string& label,
                         std::int32_t icon, std::int32_t type, std::int32_t& item) override;
  HRESULT UpdateMenu(std::int32_t module, std::int32_t item, const Variant& menu);
  HRESULT GetLastMenu(Variant& menu) const;
  HRESULT UpdateVariable(std::int32_t module, std::int32_t item, const std::string& value) override;
  HRESULT UpdateVariableUnit(std::int32_t module, std::int32_t item, const std::string& unit) override;
  HRESULT UpdateLabel(std::int32_t module, std::int32_t item, const std::string& label);
  HRESULT UpdateValidity(std::int32_t module, std::int32_t item, std::int32_t valid);
  // Sends WM_DISPLAYVALIDITYSET or ...RESET first, also when nothing changes.
  HRESULT UpdateDisplayValidity(std::int32_t module, std::int32_t item, std::int32_t valid);
  HRESULT UpdateIcon(std::int32_t module, std::int32_t item, std::int32_t icon);
  HRESULT UpdateMenuVisibilty(std::int32_t module, std::int32_t item, std::int32_t visible);
  HRESULT SetConditionalLabels(std::int32_t module, std::int32_t item, const Variant& labels);
  HRESULT UpdateLabelRef(std::int32_t module, std::int32_t item, const Variant& labelRef);
  HRESULT SelectTreeItem(std::int32_t module, std::int32_t item, bool forward) override;
  HRESULT ExpandRoot(std::int32_t module) override;
  HRESULT OnLanguageIDChangeModuleItem(std::int32_t module, const std::string& label,
                                       const std::string& language) override;
  HRESULT OnLanguageIDChangeTreeItem(std::int32_t module, std::int32_t item, const std::string& label) override {
    return UpdateLabel(module, item, label);
  }
  // "module/id/id|Jump=true": opens the module's page and runs the tree path on it.
  HRESULT ExpandTreePath(const std::string& treePath) override;

  // IHostedWidget: the tabs at the bottom, a list of rows per page.
  QWidget* Widget() override;

  std::int32_t PageCount() const { return static_cast<std::int32_t>(pages_.size()); }
  CTreeListCtrl& Page(std::int32_t module) { return *pages_[static_cast<std::size_t>(module)].tree; }
  const NavigationColumns& Columns(std::int32_t module) const {
    return pages_[static_cast<std::size_t>(module)].columns;
  }
  const std::string& TabText(std::int32_t module) const { return pages_[static_cast<std::size_t>(module)].tabText; }
  std::int32_t ImageListCount() const { return static_cast<std::int32_t>(imageLists_.size()); }
  // The module's list of rows once the widget exists.
  QTreeWidget* PageWidget(std::int32_t module) const;
  // What the tool tip over a row of the module's list shows.
  std::string RowToolTip(std::int32_t module, std::int32_t row) const;

private:
  struct PageEntry {
    std::unique_ptr<CTreeListCtrl> tree;
    NavigationColumns columns;
    std::string tabText;
    std::int32_t imageList = 0;
    QImage tabIcon;
  };

  bool Has(std::int32_t module, std::int32_t item) const;
  std::string Feature(const std::string& moduleId, const char* name) const;
  std::int32_t NumberFeature(const std::string& moduleId, const char* name, std::int32_t fallback) const;
  std::string GuiLabel(const char* id) const;
  void ReadHeaders(NavigationColumns& columns) const;
  void Relay(std::int32_t module, CTreeListCtrl::Report report, std::int32_t item);
  void RelayChildren(std::int32_t module, std::uint32_t message, std::int32_t item);
  void Send(std::uint32_t message, std::int32_t module, std::int32_t item);
  void SwitchTo(std::int32_t module);
  void ShowPage(std::int32_t module);
  QTreeWidget* MakePageWidget(std::int32_t module);

  std::shared_ptr<layout::IGuiXmlModel> model_;
  ObjectPtr sdkManager_;
  ObjectPtr commandWindow_;
  std::vector<std::vector<QImage>> imageLists_;
  std::vector<PageEntry> pages_;
  std::int32_t current_ = -1;
  std::int32_t previous_ = -1;
  Variant lastMenu_;
  bool itemsShown_ = true;
  QPointer<QTabWidget> tabs_;
};

}  // namespace qv::display
