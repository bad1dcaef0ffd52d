#pragma once
// "DtmCoreCtrl.ctrlObserve": the observe view. One bar per variable of its start menu, stacked
// from the top and scrolled a bar's height per step of its scroll bar or wheel turn; it hands the variables of its
// visible bars to the GUI manager as its observed set and shows each value the refresh cycle reads back.

#include <QPointer>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "interfaces/gui/IContainedView.h"
#include "interfaces/gui/NullDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "Ctrl/common/GuiCtrlProperties.h"
#include "interfaces/gui/IGuiCtrl2.h"
#include "Ctrl/common/MouseWheelHook.h"
#include "interfaces/displaystack/IHostedWidget.h"

class QScrollBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace qv {

class BarHolder;
class ConfigDialog;

// The scroll bar's maximum in rows of rowHeight for content taller than the inner height: the
// whole number nearest (content - inner) / rowHeight + 0.5, halves to even.
int RowScrollMaximum(int contentHeight, int innerHeight, int rowHeight);

class ctrlObserve : public NullDDDTMGUI,
                    public GuiCtrlProperties,
                    public IGuiCtrl2,
                    public IDDDTMGUIUpdateControl,
                    public IContainedView,
                    public IHostedWidget,
                    public IWheelView {
public:
  static constexpr const char* kProgId = "DtmCoreCtrl.ctrlObserve";

  ctrlObserve();
  ~ctrlObserve() override;

  // IGuiCtrl
  void SetStartMenu(const std::string& vNewValue) override;
  std::string Title() override { return ""; }
  void SetTitle(const std::string&) override {}
  void CollectRefreshData(const DDDataSetPtr&) override {}
  bool QueryClose() override;
  void RefreshAllData() override;
  // IGuiCtrl2
  void CollectObservedData(const DDDataSetPtr& ObsData) override;

  // IDDDTMGUI: the language and the notifications of values; the rest does nothing.
  void SetLanguageID(const std::string& id) override { languageId_ = id; }
  std::string LanguageID() override { return languageId_; }
  void ShowObject(const DDObjectPtr& Obj) override;

  // IDDDTMGUIUpdateControl
  bool LockUpdate() override { return lockUpdate_; }
  void SetLockUpdate(bool Value) override { lockUpdate_ = Value; }
  void RefreshView() override { RefreshAllData(); }

  // IContainedView: complete once every shown bar has a value.
  void SetContainer(const ObjectPtr& Container) override { container_ = Container; }
  bool ViewComplete() override;
  QWidget* Widget() override;

  // "Configure variables" over the bars, modal; the update lock is held meanwhile and the GUI
  // manager collects the observed sets again afterwards.
  void Configure();
  // The dialog Configure shows; a test puts its own.
  void SetConfigDialog(std::function<void(ConfigDialog&)> run) { runConfigDialog_ = std::move(run); }
  // Lays the view out again: the configuration button shows while there are bars, the scroll bar
  // while they do not fit.
  void UpdateView();
  QScrollBar* VScroll() const { return vScroll_; }

  // One scroll step per wheel turn.
  void HandleMouseWheel(int delta) override;

  // The bars in order of creation.
  const std::vector<BarHolder*>& Bars() const { return bars_; }
  BarHolder* Bar(const std::string& index) const;
  // The colour of the n-th bar (1-based): red, green, magenta, yellow, cyan, blue, red ...
  static QColor ColorOf(std::size_t n);

private:
  IDDComponentsPtr Model();
  bool AddBar(const std::string& name);
  void RemoveBar(BarHolder* bar);
  void FillBars(const DDMenuPtr& menu);

  std::weak_ptr<Object> container_;
  QPointer<QWidget> window_;
  QWidget* content_ = nullptr;
  QScrollBar* vScroll_ = nullptr;
  bool layingOut_ = false;
  QVBoxLayout* rows_ = nullptr;
  std::vector<BarHolder*> bars_;
  std::string startMenuName_;
  std::string languageId_ = "en";
  bool lockUpdate_ = false;
  bool refreshed_ = false;
  std::set<std::string> failedReads_;  // the variables whose last read failed: they have their answer
  QToolButton* btConfig_ = nullptr;
  std::function<void(ConfigDialog&)> runConfigDialog_;
};

}  // namespace qv
