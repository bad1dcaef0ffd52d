/*
 * Turns user events from a display stack into menu starts, edits and page changes, and turns the
 * objects it is told to show back into pages. Starting the start menu or opening an item puts a
 * name in pendingMenuName_, and the matching ShowObject then opens the page and clears the name.
 * One item at a time is under edit, held in editItem_, and page closing and focus changes first
 * ask for that edit to end. The component model is fetched from the container for each step and
 * may be null, so each step tests it. Pages and items count from 1, and the top page has the
 * number PageCount().
 */
#include "Ctrl/stdparam/ctrlStdParam.h"

#include <QVBoxLayout>
#include <QWidget>

#include "Ctrl/paramvalue/CtlText.h"
#include "Ctrl/stdparam/ItemInformation.h"
#include "Ctrl/paramvalue/ItemUpdate.h"
#include "Ctrl/stdparam/PageBuilder.h"
#include "Ctrl/stdparam/ValueEditing.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/gui/IGuiManager.h"
#include "interfaces/gui/IViewContainer.h"
#include "interfaces/displaystack/DisplayConstants.h"
#include "interfaces/displaystack/IDisplay.h"
#include "interfaces/displaystack/IDisplayButtons.h"
#include "interfaces/displaystack/IDisplayEvents.h"
#include "interfaces/displaystack/IDisplayItem.h"
#include "interfaces/displaystack/IDisplayItems.h"
#include "interfaces/displaystack/IDisplayStack.h"
#include "interfaces/displaystack/IParameterEditor.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/MessagePump.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEditDisplay.h"
#include "platform/fieldtypes/DDEditDisplayItem.h"
#include "platform/fieldtypes/DDEditDisplayItemList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDWriteAsOne.h"
#include "platform/fieldtypes/DDWriteAsOneItem.h"
#include "platform/fieldtypes/DDWriteAsOneItemList.h"

QV_REGISTER_CLASS(qv::ctrlStdParam::kProgId, "{6E0B2C71-4D3A-4F5E-9B1C-2A7D8E9F0B11}", qv::ctrlStdParam)

namespace qv {
namespace {

// The click handler compares this with the control's name, not its label. Other buttons close the
// page without touching the edit display's entries.
constexpr const char* kOkButton = "bOk";
constexpr const char* kContextEntry = "?";

// The noreturn mark lets members with a return type end in this call without a return statement.
[[noreturn]] void NotImplemented() { throw ComError(E_NOTIMPL, "ctrlStdParam", "Not implemented"); }

// Callers must test the result for null, since a missing item gives a null object.
DDObjectPtr TagOf(const IDisplayItemPtr& item) { return item ? item->Tag().As<DDObject>() : nullptr; }

}  // namespace

// Passes the stack's events to the view; owned by the view, kept weakly by the stack.
class ctrlStdParam::StackEvents : public IDisplayStackEvents {
public:
  explicit StackEvents(ctrlStdParam& view) : view_(view) {}
  void ActionClick(std::int32_t p, std::int32_t i) override { view_.OnActionClick(p, i); }
  void ActionLayout(std::int32_t p, std::int32_t i) override { view_.OnItemLayout(p, i); }
  void ButtonClick(std::int32_t p, std::int32_t b) override { view_.OnButtonClick(p, b); }
  void ItemGotFocus(std::int32_t p, std::int32_t i) override { view_.OnItemGotFocus(p, i); }
  void ItemKeyUp(std::int32_t p, std::int32_t i, std::int32_t k, std::int32_t s) override {
    view_.OnItemKeyUp(p, i, k, s);
  }
  // The menu position is dropped, because the view itself adds a single entry per item, the one
  // from OnItemLayout.
  void ItemMenuClick(std::int32_t p, std::int32_t i, std::int32_t) override { view_.OnItemInformation(p, i); }
  void KeyDown(std::int32_t p, std::int32_t& k, std::int32_t s) override { view_.OnKeyDown(p, k, s); }
  void PageActivate(std::int32_t p) override { view_.OnPageActivate(p); }
  void PageClose(std::int32_t p, bool& cancel) override { view_.OnPageClose(p, cancel); }
  void ParameterChange(std::int32_t p, std::int32_t i) override { view_.OnParameterChange(p, i); }
  // A click counts as a change, so that clicking a parameter also begins its edit when none is
  // open.
  void ParameterClick(std::int32_t p, std::int32_t i) override { view_.OnParameterChange(p, i); }
  void ParameterIcon2Click(std::int32_t p, std::int32_t i) override { view_.OnItemInformation(p, i); }
  void ParameterLayout(std::int32_t p, std::int32_t i) override { view_.OnItemLayout(p, i); }

private:
  // A plain reference, which holds because the view takes the sink off the stack in its
  // destructor.
  ctrlStdParam& view_;
};

std::shared_ptr<ctrlStdParam> ctrlStdParam::Create() { return std::make_shared<ctrlStdParam>(); }

// The sink can be built from *this here because it just stores the reference. It is handed to the
// stack last, when the stack is known to exist, so the rest of the class uses stack_ without a
// null test.
ctrlStdParam::ctrlStdParam() : GuiCtrlProperties("ctrlStdParam", {}), events_(std::make_shared<StackEvents>(*this)) {
  stack_ = CreateObjectAs<IDisplayStack>(kDisplayStackProgId);
  if (!stack_) throw ComError(E_NOINTERFACE, "ctrlStdParam", "The display stack offers no IDisplayStack");
  stack_->SetEventSink(events_);
}

ctrlStdParam::~ctrlStdParam() {
  // The sink goes first, so that nothing the stack raises during the teardown reaches a view that
  // is half destroyed.
  TryStep([&] { stack_->SetEventSink(nullptr); });
  // widget_ is a QPointer and turns null when a Qt parent has already deleted the window, which
  // prevents a second delete.
  if (widget_) delete widget_.data();
}

// Builds the window on first demand, and again if Qt has deleted the earlier one. Until then the
// view works without a window, and Shown() falls back on shownHeadless_.
QWidget* ctrlStdParam::Widget() {
  if (!widget_) {
    widget_ = new QWidget;
    widget_->setObjectName("ctrlStdParam");
    auto* layout = new QVBoxLayout(widget_);
    layout->setContentsMargins(0, 0, 0, 0);
    if (auto hosted = std::dynamic_pointer_cast<IHostedWidget>(stack_)) {
      if (QWidget* stackWidget = hosted->Widget()) layout->addWidget(stackWidget);
    }
    // SetEnabled may have run before there was a window, so the remembered state is applied now.
    widget_->setEnabled(windowEnabled_);
  }
  return widget_;
}

// --- container and GUI manager ---

IDDComponentsPtr ctrlStdParam::Model(bool synchronous) {
  // container_ is weak, so a container that is gone gives null here, as does one that is no
  // IGuiContainer. Callers treat both as having no model.
  const auto container = std::dynamic_pointer_cast<IGuiContainer>(container_.lock());
  return container ? container->GetComponentModel(synchronous) : nullptr;
}

// Goes through the container's own IDDDTMGUI side instead of Model(), so no synchronous flag is
// passed. Each link of the chain may be missing, and the result is then null.
IDDDTMGUIPtr ctrlStdParam::GuiManager() {
  const auto container = std::dynamic_pointer_cast<IDDDTMGUI>(container_.lock());
  const auto model = container ? container->ComponentModel() : nullptr;
  return model ? model->DDGUI() : nullptr;
}

// Asks the GUI manager to end editing, not just this view. Without a manager nothing happens, and
// an edit open here stays open.
void ctrlStdParam::StopAllEditing() {
  if (const auto gui = GuiManager()) gui->StopCurrentEditing();
}

void ctrlStdParam::SetActiveCtrl(const ObjectPtr& control) {
  if (const auto container = std::dynamic_pointer_cast<IViewContainer>(container_.lock()))
    container->SetActiveCtrl(control);
}

// Runs inside TryStep because it follows work that is already done, and a failing listener must
// not undo or interrupt the caller's step.
void ctrlStdParam::RaiseObservedDataChange() {
  TryStep([&] {
    if (const auto manager = std::dynamic_pointer_cast<IGuiManager>(GuiManager())) manager->ObservedDataChangeEvent();
  });
}

bool ctrlStdParam::Shown() { return widget_ ? widget_->isVisible() : shownHeadless_; }

// --- IGuiCtrl ---

void ctrlStdParam::SetStartMenu(const std::string& vNewValue) {
  DDObjectPtr object;
  {
    // The model is held in this inner scope so that it is released before the stack drops its
    // pages below.
    const auto model = Model(true);
    TryStep([&] {
      if (model) object = model->DDWorkerDB()->ReadObject(DDDefinition::Create(vNewValue, DDItemKind::Menu));
    });
  }
  // Raised before any member changes, so a wrong name leaves the current menu and its pages as
  // they were. A missing model ends here too, because object then stays null.
  if (!object) throw ComError(E_NOTIMPL, "OCX", "DD-Object " + vNewValue + " not found");
  // Setting the same name again while pages are open keeps them. A new name empties the stack but
  // starts nothing, so the page appears once RefreshAllData, RefreshView or Title has asked for
  // the menu.
  if (vNewValue != startMenuName_ || stack_->PageCount() == 0) {
    startMenuName_ = vNewValue;
    stack_->KeepPages(0);
  }
}

std::string ctrlStdParam::Title() {
  // The bottom page belongs to the start menu, so its caption is the title however many pages lie
  // on top.
  if (stack_->PageCount() > 0) return stack_->Page(1)->Caption();
  const auto model = Model(true);
  if (!model) return {};
  // Set before the kernel is asked, so that a ShowObject for this menu opens it as a page instead
  // of looking for one to refresh. ViewComplete reports false until that has happened.
  pendingMenuName_ = startMenuName_;
  const auto menu = TryValue(
      [&] { return model->DDKernelExtension()->GetMenu(DDDefinition::Create(startMenuName_, DDItemKind::Menu)); });
  if (menu && *menu) return ctl::GetLangText((*menu)->Label());
  // With no label to be had, the title is the menu's name in quotes, for example "Main" for a menu
  // named Main.
  return "\"" + startMenuName_ + "\"";
}

void ctrlStdParam::SetTitle(const std::string&) { NotImplemented(); }

// Inside a nested message loop a request to disable is noted in enabled_ but not applied to the
// window, while a request to enable takes effect at once. With a loop level of 1 and an enabled
// window, SetEnabled(false) thus leaves windowEnabled_ true.
void ctrlStdParam::SetEnabled(bool Value) {
  if (MessagePump::LoopLevel() <= 0) {
    ApplyWindowEnabled(Value);
  } else if (Value && !windowEnabled_) {
    ApplyWindowEnabled(true);
  }
  enabled_ = Value;
}

// The state is stored even without a window, and Widget() applies it when it builds one.
void ctrlStdParam::ApplyWindowEnabled(bool value) {
  windowEnabled_ = value;
  if (widget_) widget_->setEnabled(value);
}

namespace {

// A value of the device that the page shows and that has not been read.
bool IsUnread(const DDVariablePtr& variable) {
  return variable && variable->Validity() && !variable->Available() && !variable->IsLocal() && variable->CanRead();
}

}  // namespace

// Adds the unread device values of the top page to DynData. Offline, hidden or without pages it
// adds nothing, so values on covered pages are not read until their page is on top again.
void ctrlStdParam::CollectRefreshData(const DDDataSetPtr& DynData) {
  if (!isOnline_ || !Shown() || stack_->PageCount() == 0 || !DynData) return;
  const auto items = stack_->Page(stack_->PageCount())->Items();
  for (std::int32_t i = 1; i <= items->Count(); ++i) {
    const auto shown = TagOf(items->item(i));
    if (!shown || shown->Kind() != DDItemKind::Variable) continue;
    // The variable is made from a copy of the object, so the test does not work on the one tagged
    // to the item.
    const auto variable = shown->GetCopy()->MakeVariable();
    if (IsUnread(variable)) DynData->Add(variable->Definition());
  }
}

// Unlike CollectRefreshData this takes every kind of item that has a definition, read or not,
// because it names what the page depends on and not what is missing.
void ctrlStdParam::CollectObservedData(const DDDataSetPtr& ObsData) {
  if (!isOnline_ || !Shown() || stack_->PageCount() == 0 || !ObsData) return;
  const auto items = stack_->Page(stack_->PageCount())->Items();
  for (std::int32_t i = 1; i <= items->Count(); ++i) {
    // Each item is its own step, so one that fails does not keep the rest of the page out of the
    // set.
    TryStep([&] {
      if (const auto shown = TagOf(items->item(i)); shown && shown->ObjectDefinition())
        ObsData->Add(shown->ObjectDefinition());
    });
  }
}

bool ctrlStdParam::ViewComplete() {
  // With no start menu there is nothing to wait for. After that a pending name or an empty stack
  // means that a page is still to come, whether online or not.
  if (startMenuName_.empty()) return true;
  if (!pendingMenuName_.empty() || stack_->PageCount() == 0) return false;
  if (!isOnline_ || !Shown()) return true;
  const auto items = stack_->Page(stack_->PageCount())->Items();
  for (std::int32_t i = 1; i <= items->Count(); ++i) {
    const auto shown = TagOf(items->item(i));
    if (!shown || shown->Kind() != DDItemKind::Variable) continue;
    // A value whose read failed (refused, unanswered, its reply cut short) shows its error.
    const auto variable = shown->GetCopy()->MakeVariable();
    // A failed read has an error code and counts as finished. Without that test a value the device
    // refuses would keep the view incomplete for good.
    if (IsUnread(variable) && variable->ErrorCode() == 0) return false;
  }
  return true;
}

bool ctrlStdParam::QueryClose() {
  // The edit ends while its item is still on a page. Emptying the stack first would leave
  // editItem_ pointing at an item of a closed page.
  StopCurrentEditing();
  stack_->KeepPages(0);
  return false;
}

void ctrlStdParam::RefreshAllData() {
  stack_->KeepPages(0);
  if (startMenuName_.empty()) return;
  if (stack_->PageCount() > 0) stack_->KeepPages(0);
  const auto definition = DDDefinition::Create(startMenuName_, DDItemKind::Menu);
  const auto model = Model(true);
  if (!model) return;
  // Set after the stack is emptied and before the menu starts, so that the ShowObject raised for
  // it finds the name and opens the bottom page.
  pendingMenuName_ = startMenuName_;
  ValueEditing::StartMenuWithProgress(model->DDKernelExtension(), definition, isOnline_);
}

void ctrlStdParam::RefreshView() {
  if (stack_->PageCount() == 0) {
    RefreshAllData();
    return;
  }
  OnPageActivate(stack_->PageCount());
}

// --- IDDDTMGUI ---

void ctrlStdParam::SetErrorHandler(const IDDErrorHandlerPtr&) {}

// The model is not kept, since later steps ask the container for it. What is taken over is the
// update lock of the model's GUI, so that a view joining during a lock starts out locked. If that
// GUI has no lock interface, lockUpdate_ keeps its value.
void ctrlStdParam::SetComponentModel(const IDDComponentsPtr& ComponentModel) {
  if (!ComponentModel) return;
  TryStep([&] {
    if (const auto update = std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(ComponentModel->DDGUI())) {
      lockUpdate_ = update->LockUpdate();
    }
  });
}

std::string ctrlStdParam::LanguageID() { NotImplemented(); }
void ctrlStdParam::ObjectError(const DDObjectPtr&, std::int32_t) { NotImplemented(); }
void ctrlStdParam::ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) { NotImplemented(); }
void ctrlStdParam::EvaluationError(const std::string&) { NotImplemented(); }
UserMessageAnswer::Answer ctrlStdParam::ShowUserMessage(std::int32_t&, MessageKind::Kind, const std::string&,
                                                        const std::string&, const std::string&, std::int32_t,
                                                        const DDVariablePtr&) {
  NotImplemented();
}
void ctrlStdParam::HideUserMessage(std::int32_t) { NotImplemented(); }

// Menus and edit displays open a page when their name is the pending one; other kinds go straight
// to the page builder. If "A" is pending and menu "B" arrives, an open page of B is refreshed and
// "A" stays pending. While updates are locked the object is dropped, and lastShownMenu_ does not
// change either.
void ctrlStdParam::ShowObject(const DDObjectPtr& Obj) {
  if (lockUpdate_ || !Obj || !Obj->ObjectDefinition()) return;
  const std::int32_t kind = Obj->Kind();
  if (kind != DDItemKind::Menu && kind != DDItemKind::EditDisplay) {
    PageBuilder::ShowItems(stack_, Obj, this, false);
    return;
  }
  // Noted for refreshed menus as well as new ones. OnItemGotFocus compares it with the page's menu
  // to see whether another menu was evaluated in between.
  if (kind == DDItemKind::Menu) lastShownMenu_ = Obj->ObjectDefinition();
  const std::string& name = Obj->ObjectDefinition()->Name();
  if (name != pendingMenuName_) {
    if (kind == DDItemKind::Menu && PageBuilder::RefreshMenuPage(stack_, Obj->Menu(), this)) RaiseObservedDataChange();
    return;
  }
  PageBuilder::ShowItems(stack_, Obj, this, false);
  // Cleared after the items are in place, so that ViewComplete does not report a finished view too
  // early.
  pendingMenuName_.clear();
  RaiseObservedDataChange();
}

void ctrlStdParam::HideObject(const DDObjectPtr& Obj) {
  if (!lockUpdate_) PageBuilder::HideItems(stack_, Obj);
}

Variant ctrlStdParam::GetObjectValue(const DDObjectPtr& Obj) { return ValueEditing::GetItemValue(editItem_, Obj); }

void ctrlStdParam::StopCurrentEditing() {
  if (!editItem_) return;
  // An error while fetching the model counts as having no model.
  const auto model = TryValue([&] { return Model(true); }).value_or(nullptr);
  if (!model) {
    // Without a model the value cannot be handed over, so the edit stays open and the focus goes
    // back to it. Callers must not assume that editItem_ is empty afterwards.
    TryStep([&] { editItem_->Control()->SetFocus(); });
    return;
  }
  SetActiveCtrl(nullptr);
  ValueEditing::EndEdit(model, editItem_, stack_, this, WriteFlag());
}

// --- stack events ---

void ctrlStdParam::OpenItem(std::int32_t page, std::int32_t item) {
  if (!Model(true)) return;
  const auto displayItem = stack_->Page(page)->Items()->item(item);
  const auto shown = TagOf(displayItem);
  if (shown && (shown->Kind() == DDItemKind::Menu || shown->Kind() == DDItemKind::EditDisplay)) {
    // Must be set before the action runs, since ShowObject opens a new page just for the pending
    // name. The model test above keeps a name from being left pending when nothing can be started.
    pendingMenuName_ = shown->ObjectDefinition()->Name();
  }
  StopAllEditing();
  SetActiveCtrl(displayItem->Control());
  // Fetched again instead of kept from the first test, because ending the edit may have changed
  // whether a model is available.
  const auto model = Model(true);
  if (model) ValueEditing::ExecuteAction(model, this, stack_, page, item);
}

void ctrlStdParam::OnActionClick(std::int32_t page, std::int32_t item) { OpenItem(page, item); }

void ctrlStdParam::OnItemLayout(std::int32_t page, std::int32_t item) {
  stack_->Page(page)->Items()->item(item)->Control()->AddMenuItem(kContextEntry);
}

void ctrlStdParam::OnItemInformation(std::int32_t page, std::int32_t item) {
  ItemInformation::ShowItemInformation(stack_, page, item);
}

// OK on an edit display reloads its entries from the database before the top page is dropped.
// Other buttons, and pages that are no edit display, leave the step early without an error, so
// they go on to the closing.
void ctrlStdParam::OnButtonClick(std::int32_t page, std::int32_t button) {
  const bool closePage = TryStep([&] {
    if (editItem_) {
      if (!Model(true)) throw ComError(E_FAIL, "ctrlStdParam", "no model");
      StopAllEditing();
    }
    const auto model = Model(true);
    if (!model) throw ComError(E_FAIL, "ctrlStdParam", "no model");
    const auto shownPage = stack_->Page(page);
    const auto editDisplay = std::dynamic_pointer_cast<DDEditDisplay>(shownPage->ExtraData().As<DDItem>());
    if (!editDisplay || shownPage->Buttons()->item(button)->Control()->name() != kOkButton) return;
    const auto database = model->DDWorkerDB();
    for (const auto& entry : *editDisplay->EditItems()) {
      if (!entry || !entry->Definition()) continue;
      if (entry->Definition()->Kind() != DDItemKind::WriteAsOne) {
        // A plain entry just gets the stored object back. Members of a write-as-one relation are
        // also marked to be written, so that they go to the device together.
        entry->SetObject(database->ReadObject(entry->Definition()));
        continue;
      }
      const auto relation = entry->Object() ? entry->Object()->WriteAsOne() : nullptr;
      if (!relation) continue;
      for (const auto& member : *relation->Items()) {
        if (!member || !member->Definition()) continue;
        const auto stored = database->ReadObject(member->Definition());
        member->SetVariable(stored ? stored->MakeVariable() : nullptr);
        if (member->Variable()) member->Variable()->SetToBeWritten(true);
      }
    }
  });
  // Without a model the page stays; an error in the steps before still closes it.
  if (!closePage && !Model(true)) return;
  // With three pages open this keeps two.
  TryStep([&] { stack_->KeepPages(stack_->PageCount() - 1); });
}

// Moves the edit to the item that got the focus: the old edit ends, then the new one begins. If no
// model is at hand, the focus returns to the item under edit.
void ctrlStdParam::OnItemGotFocus(std::int32_t page, std::int32_t item) {
  // The SetFocus calls below can raise this event again, and the flag makes such a nested call do
  // nothing.
  if (inFocusChange_) return;
  inFocusChange_ = true;
  // Clears the flag on each way out, including an exception. A flag left set would block later
  // focus changes.
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{inFocusChange_};
  const auto shownPage = stack_->Page(page);
  const auto control = shownPage->Items()->item(item)->Control();
  // A first look without the synchronous flag, so that the two early exits below do not ask for a
  // synchronous model.
  auto model = Model(false);
  if (editItem_ && SameObject(control, editItem_->Control())) {
    TryStep([&] { control->SetFocus(); });
    return;
  }
  if (!model) {
    if (editItem_) TryStep([&] { editItem_->Control()->SetFocus(); });
    return;
  }
  // Released before StopAllEditing, which needs the model for itself, and then fetched anew.
  model.reset();
  StopAllEditing();
  model = Model(true);
  SetActiveCtrl(control);
  if (model) {
    ValueEditing::BeginEdit(model, editItem_, stack_, page, item, this, WriteFlag());
    const auto menu = std::dynamic_pointer_cast<DDMenu>(shownPage->ExtraData().As<DDItem>());
    // The page's menu is started again if another menu was shown last, for instance after a page
    // on top of it was closed.
    if (menu && !DDDefinition::Same(menu->Definition(), lastShownMenu_)) {
      const auto kernel = model->DDKernelExtension();
      model.reset();
      ValueEditing::StartMenuWithProgress(kernel, menu->Definition(), isOnline_);
    }
  }
  if (!control->HasFocus()) TryStep([&] { control->SetFocus(); });
}

void ctrlStdParam::OnParameterChange(std::int32_t page, std::int32_t item) {
  // A change can arrive without a focus event, and the edit is then begun here so that the new
  // value belongs to an open edit.
  if (!editItem_) OnItemGotFocus(page, item);
  ItemInformation::RefreshItemStateTip(stack_, page, item);
}

void ctrlStdParam::OnPageClose(std::int32_t page, bool& cancel) {
  StopCurrentEditing();
  const auto model = Model(true);
  if (!model) {
    // Without a model the edit could not be ended, so the page is kept instead of losing the
    // input.
    cancel = true;
    return;
  }
  ValueEditing::ClosePage(model, stack_, editItem_, page, cancel, this);
}

void ctrlStdParam::OnPageActivate(std::int32_t page) {
  DDMenuPtr menu;
  TryStep([&] { menu = std::dynamic_pointer_cast<DDMenu>(stack_->Page(page)->ExtraData().As<DDItem>()); });
  if (!menu) return;
  const auto model = Model(true);
  if (!model) return;
  // No name is made pending here, because the page exists already and its items are filled in from
  // the returned menu.
  const auto started = ValueEditing::StartMenuWithProgress(model->DDKernelExtension(), menu->Definition(), isOnline_);
  if (started) PageBuilder::ShowItems(stack_, started->MakeObject(), this, false);
  RaiseObservedDataChange();
}

// Replays a key whose key-down never reached the view, so that F1, Enter and Escape still work.
// When the key-down was seen, the key-up just resets the flag for the next key.
void ctrlStdParam::OnItemKeyUp(std::int32_t page, std::int32_t item, std::int32_t keyCode, std::int32_t shift) {
  if (!keyDownSeen_) {
    replayItemIndex_ = static_cast<std::int16_t>(item);
    replayingKeyUp_ = true;
    // A local copy, since OnKeyDown may set the code to 0 and the key-up event has no way to pass
    // that back.
    std::int32_t code = keyCode;
    OnKeyDown(page, code, shift);
    replayingKeyUp_ = false;
  }
  keyDownSeen_ = false;
}

// Takes over the typed value and opens the edit on the same item again, so the user can go on
// typing there. The caller has made sure that editItem_ holds a variable.
void ctrlStdParam::CommitEnter(const IDDComponentsPtr& model, std::int32_t page) {
  // Own reference to the item, because editItem_ itself is handed to EndEdit and BeginEdit and may
  // be another or none afterwards.
  const auto item = editItem_;
  if (ValueEditing::RefuseUnwritableEdit(model, item, this)) return;
  const auto shown = TagOf(item);
  const auto editor = std::dynamic_pointer_cast<IParameterEditor>(item->Control());
  const auto variable = shown ? shown->MakeVariable() : nullptr;
  // Marked to be written only when the value really changed and the item may be written.
  const Variant value = ValueEditing::GetItemValue(item, shown);
  const bool changed = !value.IsNull() && !value.IsEmpty() && !ValueEquals(value, variable->Value());
  const bool writable = (item->ParamState() & psReadOnly) == 0 && variable->CanWrite();
  if (changed && writable) {
    // Marked both in the database and on the shown object, before EndEdit runs, so that both agree
    // when the edit is closed.
    model->DDWorkerDB()->SetVariableToBeWritten(variable->Definition(), true);
    variable->SetToBeWritten(true);
  }
  const auto shownPage = stack_->Page(page);
  ValueEditing::EndEdit(model, editItem_, stack_, this, isOnline_);
  // Ending the edit may have rebuilt the page, so the item is looked up again. An index of 0 or
  // less means that it is gone and there is nothing to reopen.
  const std::int32_t index = shownPage->Items()->IndexOf(item);
  if (index <= 0) return;
  ValueEditing::BeginEdit(model, editItem_, stack_, page, index, this, isOnline_);
  if (!editItem_) return;
  shownPage->SetItemFocus(index);
  ItemUpdate::UpdateControl(editItem_, model->DDWorkerDB()->ReadObject(variable->Definition()), this, true);
}

// Handles F1, Enter and Escape without modifiers. keyCode is passed by reference, and 0 tells the
// stack that the key was used up here.
void ctrlStdParam::OnKeyDown(std::int32_t page, std::int32_t& keyCode, std::int32_t shift) {
  keyDownSeen_ = true;
  const std::int32_t item = replayingKeyUp_ ? replayItemIndex_ : stack_->Page(page)->GetActiveItem(true);
  // Done before the modifier test, so any key on an item begins its edit, also one pressed with
  // Shift.
  if (!editItem_ && item > 0) OnItemGotFocus(page, item);
  if (shift != 0) return;
  const std::int32_t pages = stack_->PageCount();
  switch (keyCode) {
    case kcF1:
      if (item > 0) ItemInformation::ShowItemInformation(stack_, page, item);
      keyCode = 0;
      return;
    case kcEnter: {
      auto model = Model(true);
      if (!model) return;
      if (!editItem_) {
        if (item <= 0) return;
        const auto shown = TagOf(stack_->Page(page)->Items()->item(item));
        const std::int32_t kind = shown ? shown->Kind() : DDItemKind::None;
        if (kind == DDItemKind::Menu || kind == DDItemKind::EditDisplay || kind == DDItemKind::Method) {
          // The local model reference is released first, because OpenItem ends the edit and
          // fetches its own.
          model.reset();
          OpenItem(page, item);
        }
        return;
      }
      const auto shown = TagOf(editItem_);
      const auto editor = std::dynamic_pointer_cast<IParameterEditor>(editItem_->Control());
      // Editors that need Enter themselves keep the key, and keyCode stays as it is for them.
      if (!shown || shown->Kind() != DDItemKind::Variable || !editor || editor->KeepsEnterKey()) return;
      CommitEnter(model, page);
      keyCode = 0;
      return;
    }
    case kcEscape:
      TryStep([&] {
        const auto editor = editItem_ ? std::dynamic_pointer_cast<IParameterEditor>(editItem_->Control()) : nullptr;
        // The first Escape puts the stored value back if the input was changed, and a further one
        // closes the top page. The start page stays, because closing needs at least two pages.
        if (editor && editor->ValueChanged()) {
          ItemUpdate::UpdateControl(editItem_, TagOf(editItem_), this, true);
          keyCode = 0;
        } else if (pages >= 2) {
          stack_->KeepPages(pages - 1);
        }
      });
      return;
    default:
      return;
  }
}

}  // namespace qv
