// The GUI container's started views and SDK modules: one tab each, started, removed and closed.

#include "Ctrl/container/ctrlGUIContainer.h"

#include <QTabBar>

#include <utility>

#include "Ctrl/common/API32Helpers.h"
#include "Ctrl/container/GuiContainerSettings.h"
#include "Ctrl/container/GuiContainerText.h"
#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/common/StdCodeCtlCompat.h"
#include "interfaces/dtm/IActiveXCallBack.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IContainedView.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/UiAsyncPump.h"
#include "platform/fdt/IDtm.h"

namespace qv {
namespace {

// The busy pointer for one operation.
class BusyPointer {
public:
  // The wait cursor lasts as long as the object, so every return and every exception takes it off
  // again. A null window is accepted and nothing is set.
  explicit BusyPointer(QWidget* window) : window_(window) {
    if (window_) window_->setCursor(Qt::WaitCursor);
  }
  ~BusyPointer() {
    if (window_) window_->unsetCursor();
  }
  // A copy would unset the cursor at its own end, while the operation still runs.
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;

private:
  QWidget* window_;
};

}  // namespace

// Returns the first entry of that name, or null. The caller gets a shared pointer of its own, so
// the record outlives an Erase that follows, as in RemoveMenu.
ControlExtenderPtr ctrlGUIContainer::Find(const std::vector<ControlExtenderPtr>& list, const std::string& key) {
  for (const auto& entry : list) {
    if (entry->name == key) return entry;
  }
  return nullptr;
}

// Takes the entry off the list but leaves the control itself alone. RemoveControl finds its
// control through the lists, so it has to run before this.
void ctrlGUIContainer::Erase(std::vector<ControlExtenderPtr>& list, const std::string& key) {
  std::erase_if(list, [&](const ControlExtenderPtr& entry) { return entry->name == key; });
}

// Hands out a new vector, in the order header, started views, SDK modules. Loops over it stay
// valid when a control changes the container's own lists meanwhile.
std::vector<ControlExtenderPtr> ctrlGUIContainer::AllControls() const {
  std::vector<ControlExtenderPtr> all;
  if (header_) all.push_back(header_);
  all.insert(all.end(), startedViews_.begin(), startedViews_.end());
  all.insert(all.end(), sdkViews_.begin(), sdkViews_.end());
  return all;
}

// Creates the control of the ProgID under the name, hidden, with its widget in the window. Raises
// when the ProgID names no registered class or a control of that name exists.
ControlExtenderPtr ctrlGUIContainer::AddControl(const std::string& progId, const std::string& name) {
  // Names are unique across the header, the started views and the SDK modules together, because
  // the name is also the key that tabs and captions are found by.
  for (const auto& control : AllControls()) {
    if (control->name == name) throw ComError(E_INVALIDARG, "ctrlGUIContainer", "A control of that name exists");
  }
  if (!guicontainer::IsRegisteredClass(progId)) {
    throw ComError(static_cast<HRESULT>(0x800401F3u), "ctrlGUIContainer", "Invalid class string: " + progId);
  }
  // The new control is on no list yet when it is returned. The caller has to add it to one,
  // otherwise RemoveControl cannot find it.
  auto control = std::make_shared<ControlExtender>();
  control->name = name;
  control->object = CreateObject(progId);
  // The view learns its container before anything asks it for the model.
  if (const auto contained = std::dynamic_pointer_cast<IContainedView>(control->object)) {
    contained->SetContainer(shared_from_this());
  }
  // A control that hosts no widget is kept with a null widget, which ProbeMinimumSize and
  // FocusStartedView allow for. Making the window the parent matters later: RemoveControl deletes
  // a leftover widget only while that is still its parent.
  if (const auto hosted = std::dynamic_pointer_cast<IHostedWidget>(control->object)) {
    control->widget = hosted->Widget();
    if (control->widget && window_) {
      control->widget->hide();
      control->widget->setParent(window_);
      control->widget->setObjectName(QString::fromStdString(name));
    }
  }
  return control;
}

// Releases the object and the widget of a control that is still on a list; an unknown name does
// nothing. The record itself stays listed with a null object until the caller erases it.
void ctrlGUIContainer::RemoveControl(const std::string& name) {
  for (const auto& control : AllControls()) {
    if (control->name != name) continue;
    // The guarded pointer turns null if releasing the object destroys the widget, so the delete
    // further down cannot hit it a second time.
    QPointer<QWidget> widget = control->widget;
    if (widget) widget->hide();
    if (const auto contained = std::dynamic_pointer_cast<IContainedView>(control->object)) {
      // The view loses its container before its object is released. An error here is ignored, so
      // that a failing view is still taken down.
      TryStep([&] { contained->SetContainer(nullptr); });
    }
    control->object.reset();
    // A control that leaves its widget behind loses it with its place in the container.
    if (widget && widget->parentWidget() == window_) delete widget.data();
  }
}

// Finds the least size by asking for 10 x 10 and reading back what Qt allowed, then restores the
// old size. A widget with a minimum of 300 x 200 answers 300 x 200: with 250 x 220 held so far,
// the container's minimum becomes 300 x 220. The minimum grows here and never shrinks, so removing
// a view does not lower it through this method.
void ctrlGUIContainer::ProbeMinimumSize(ControlExtender& control) {
  if (!control.widget) return;
  const QSize remembered = control.widget->size();
  control.widget->resize(10, 10);
  const QSize least = control.widget->size();
  minClientWidth_ = std::max(minClientWidth_, least.width());
  minClientHeight_ = std::max(minClientHeight_, least.height());
  control.widget->resize(remembered);
}

void ctrlGUIContainer::AddTab(const std::string& key, const std::string& title) {
  if (!window_) return;
  const int index = window_->tabSelection->addTab(QString::fromStdString(StdCodeCtlCompat::LangText(title)));
  // The key travels as the tab's data. RemoveTab, SelectTab and SetLanguageID identify a tab by
  // it, never by index or caption, since indexes shift when a tab goes.
  window_->tabSelection->setTabData(index, QString::fromStdString(key));
}

void ctrlGUIContainer::RemoveTab(const std::string& key) {
  if (!window_) return;
  auto* tabs = window_->tabSelection;
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->tabData(i).toString().toStdString() == key) {
      tabs->removeTab(i);
      return;
    }
  }
  // A missing tab is an error here, whereas SelectTab passes over it silently. Without a window
  // neither of them does anything.
  throw ComError(static_cast<HRESULT>(0x8002000Bu), "ctrlGUIContainer", "Element not found");
}

void ctrlGUIContainer::SelectTab(const std::string& key) {
  if (!window_) return;
  auto* tabs = window_->tabSelection;
  for (int i = 0; i < tabs->count(); ++i) {
    if (tabs->tabData(i).toString().toStdString() == key) {
      // QTabBar reports no change when the index is already current, as with the first tab it
      // receives, so the bars are updated by a direct call.
      if (tabs->currentIndex() == i) {
        TabClicked();
      } else {
        tabs->setCurrentIndex(i);
      }
      return;
    }
  }
}

// Creates the view, gives it a tab, sets it up while hidden and then selects it. A view that
// cannot be created gives false in either error mode; a ComError after that is cleaned up through
// RemoveMenu and then gives false or is raised again, depending on useErrorHandler_.
bool ctrlGUIContainer::StartMenu(const std::string& HartName, const std::string& Title, std::int32_t ActionType,
                                 const std::string& SubCtrlName) {
  const std::string progId = SubCtrlName.empty() ? kDefaultView : SubCtrlName;
  // RemoveMenu builds the key from the same three parts. A change to one of the two places has to
  // be made in the other, or started views are no longer found.
  const std::string key = guicontainer::MakeViewKey(HartName, progId, useErrorHandler_);
  ControlExtenderPtr control;
  if (!TryStep([&] { control = AddControl(progId, key); })) return false;
  try {
    BusyPointer busy(window_);
    ProbeMinimumSize(*control);
    // The tab first, its caption once the view has its menu.
    if (window_) {
      const int index = window_->tabSelection->addTab(QString());
      window_->tabSelection->setTabData(index, QString::fromStdString(key));
    }
    // Listed before the interface check, so that RemoveMenu in the handler below finds and
    // releases a control that turns out to be no IGuiCtrl.
    startedViews_.push_back(control);
    const auto view = std::dynamic_pointer_cast<IGuiCtrl>(control->object);
    if (!view) throw ComError(E_NOINTERFACE, "ctrlGUIContainer", "No such interface supported");
    view->SetActionType(static_cast<enumGuiActions>(ActionType));
    view->SetStartMenu(HartName);
    view->SetIsOnline(connected_);
    UpdateBars();
    // The view stays hidden through the rest of the set-up and is shown at the end only if it was
    // visible at this point.
    const bool wasVisible = control->Visible();
    control->SetVisible(false);
    view->SetSynchronousMode((ActionType & gatWriteIncremental) != 0);
    if (lockControls_) view->SetEnabled(false);
    if (window_) {
      auto* tabs = window_->tabSelection;
      for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabData(i).toString().toStdString() == key) {
          tabs->setTabText(i, QString::fromStdString(StdCodeCtlCompat::LangText(Title)));
        }
      }
    }
    // The title is kept untranslated, because SetLanguageID makes the caption anew from it at each
    // language change.
    tabTitles_.emplace_back(key, Title);
    UserControl_Resize();
    SelectTab(key);
    if (wasVisible) control->SetVisible(true);
    return true;
  } catch (const ComError&) {
    // Reporting comes first and may fail without stopping the clean-up. RemoveMenu then undoes
    // tab, title and list entry, whichever of them the start had reached.
    TryStep([&] {
      if (const auto gui = componentModel_ ? componentModel_->DDGUI() : nullptr) {
        gui->EvaluationError("Failed to start Menu:" + HartName + ":" + Title + " with " + progId);
      }
    });
    TryStepWhen(useErrorHandler_, [&] { RemoveMenu(HartName, SubCtrlName); });
    if (!useErrorHandler_) throw;
    return false;
  }
}

// Returns the running module, or null after a message to the user when the control cannot be
// created or is no SDK module. Unlike StartMenu, it catches ComErrors from the creation alone;
// later ones reach the caller.
std::shared_ptr<ISDKUIModule> ctrlGUIContainer::StartSDKUI(const std::string& strProgID) {
  std::string hartName;
  TryStep([&] {
    hartName = guicontainer::StripMenuName(
        std::dynamic_pointer_cast<IFdtModelProvider>(dtm_)->InformationObject()->StdMenuEntry(2));
  });
  const std::string progId = strProgID.empty() ? kDefaultView : strProgID;
  const std::string key = guicontainer::MakeViewKey(hartName, progId, useErrorHandler_);
  ControlExtenderPtr control;
  try {
    control = AddControl(progId, key);
  } catch (const ComError& error) {
    // The number is printed signed: an unregistered class, 0x800401F3, shows as -2147221005. The
    // longest 32-bit value takes 11 characters and the terminator, so 16 are enough.
    char number[16];
    std::snprintf(number, sizeof number, "%d", static_cast<int>(error.Number()));
    API32Helpers::ShowMessage(std::string("Error ") + number + " : " + error.Description() + "\r\nin " +
                                  error.Source() + "\r\nPlease report this Error!",
                              true);
    return nullptr;
  }
  const auto module = std::dynamic_pointer_cast<ISDKUIModule>(control->object);
  if (!module) {
    // The control is listed just for this moment, because RemoveControl searches the lists.
    sdkViews_.push_back(control);
    RemoveControl(key);
    Erase(sdkViews_, key);
    API32Helpers::ShowMessage("Module " + progId + " doesn't support SDK functionality", false);
    return nullptr;
  }
  // The module starts in the container's language.
  if (!languageId_.empty()) TryStep([&] { module->SetLanguage(languageId_); });
  BusyPointer busy(window_);
  ProbeMinimumSize(*control);
  AddTab(key, strProgID);
  sdkViews_.push_back(control);
  UpdateBars();
  const bool wasVisible = control->Visible();
  control->SetVisible(false);
  tabTitles_.emplace_back(key, strProgID);
  UserControl_Resize();
  SelectTab(key);
  if (wasVisible) control->SetVisible(true);
  return module;
}

// Takes down tab, title, control and list entry in that order. It also serves as StartMenu's
// clean-up, so a key that is on neither list is no error in the second half.
void ctrlGUIContainer::RemoveMenu(const std::string& HartName, const std::string& SubCtrlName) {
  const std::string progId = SubCtrlName.empty() ? kDefaultView : SubCtrlName;
  const std::string key = guicontainer::MakeViewKey(HartName, progId, useErrorHandler_);
  TryStepWhen(useErrorHandler_, [&] { RemoveTab(key); });
  TryStepWhen(useErrorHandler_, [&] {
    std::erase_if(tabTitles_, [&](const auto& title) { return title.first == key; });
  });
  if (Find(sdkViews_, key)) {
    BusyPointer busy(window_);
    TryStepWhen(useErrorHandler_, [&] { RemoveControl(key); });
    Erase(sdkViews_, key);
  } else if (const auto view = Find(startedViews_, key)) {
    BusyPointer busy(window_);
    view->SetVisible(false);
    // The view is asked to close while it still has its object, widget and container;
    // RemoveControl takes these away next.
    if (const auto control = std::dynamic_pointer_cast<IGuiCtrl>(view->object)) control->QueryClose();
    RemoveControl(key);
    Erase(startedViews_, key);
  }
  UserControl_Resize();
  UpdateBars();
}

void ctrlGUIContainer::TabClicked() { UpdateBars(); }

// A visible tab bar takes the focus. Otherwise the loop does not stop at the first visible view,
// so the last one keeps the focus, SDK modules coming after started views. The braces copy both
// lists, so a focus change cannot disturb the loop.
void ctrlGUIContainer::FocusStartedView() {
  if (window_ && window_->tabSelection->isVisible()) {
    window_->tabSelection->setFocus(Qt::TabFocusReason);
    return;
  }
  for (const auto& list : {startedViews_, sdkViews_}) {
    for (const auto& view : list) {
      if (view->widget && view->Visible()) view->widget->setFocus(Qt::TabFocusReason);
    }
  }
}

// Runs once even if closing leads back here: the outer call raises the depth to 1 and works, a
// nested one raises it to 2 and returns. After a full close dtm_ is null, and later calls end at
// the first line.
void ctrlGUIContainer::CloseFunction() {
  if (!dtm_) return;
  ++closeDepth_;
  // Lowers the depth on every way out, including exceptions. A depth left at 1 would block any
  // later close.
  struct Lower {
    std::int16_t& depth;
    ~Lower() { --depth; }
  } lower{closeDepth_};
  if (closeDepth_ != 1) return;
  HideOnlineStatePanel();
  // A start that failed before the model was bound has only the DTM's function to give back.
  if (!componentModel_) {
    ReleaseDtmFunction();
    return;
  }
  if (tmrAsynchronizer_) tmrAsynchronizer_->StopTimer();
  RemoveAllMenus();
  ReleaseDtmFunction();
  // Let go last, because ReleaseDtmFunction still needs it for the callback.
  dtm_.reset();
}

void ctrlGUIContainer::ReleaseDtmFunction() {
  // The flag is cleared before the call, so the function is given back at most once per opening,
  // even if AXRelease fails or leads back here.
  if (!std::exchange(dtmFunctionOpen_, false)) return;
  if (const auto callback = std::dynamic_pointer_cast<IActiveXCallBack>(dtm_)) {
    TryStep([&] { callback->AXRelease(functionId_, invokeId_); });
  }
}

}  // namespace qv
