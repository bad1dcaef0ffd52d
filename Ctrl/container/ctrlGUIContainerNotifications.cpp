// The GUI container as a listener of its component model's GUI manager: binding, the standard
// variables it shows itself, forwarding to its views, the language, user messages and the
// online-state panel.

#include "Ctrl/container/ctrlGUIContainer.h"

#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QTextBrowser>

#include "Ctrl/container/GuiContainerFiles.h"
#include "Ctrl/container/GuiContainerSettings.h"
#include "Ctrl/container/GuiContainerText.h"
#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/container/SdkConf.h"
#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/common/clsIESubclass.h"
#include "Ctrl/status/ctrlDTMStatus.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/gui/IGuiManager.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/NumberFormat.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtm.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

constexpr std::int32_t idVarOnlineModeOffline = 1808;
constexpr std::int32_t idStrOnlineDialog = 2000;

// Null for a missing model, a model without a GUI manager, or a manager without this interface, so
// callers need a single test.
std::shared_ptr<IGuiManagerControl> ManagerOf(const IDDComponentsPtr& model) {
  return std::dynamic_pointer_cast<IGuiManagerControl>(model ? model->DDGUI() : nullptr);
}

// With variableOnly the definition must also be of kind 0; without it the name alone decides. A
// null object or one without a definition never matches.
bool IsVariableNamed(const DDObjectPtr& object, const char* name, bool variableOnly) {
  const auto definition = object ? object->ObjectDefinition() : nullptr;
  return definition && definition->Name() == name && (!variableOnly || definition->Kind() == 0);
}

DDVariablePtr VariableOf(const DDObjectPtr& object) { return object ? object->MakeVariable() : nullptr; }

// An object without a variable gives an empty Variant, which ShowObject treats like an empty text.
Variant ValueOf(const DDObjectPtr& object) {
  const auto variable = VariableOf(object);
  return variable ? variable->Value() : Variant();
}

// One factory serves all containers of the process. It stays empty until SetMessageFormFactory is
// called, and setting an empty one brings back the library's window.
ContainerMessageFormFactory& MessageFormFactory() {
  static ContainerMessageFormFactory factory;
  return factory;
}

}  // namespace

void ctrlGUIContainer::SetMessageFormFactory(ContainerMessageFormFactory factory) {
  MessageFormFactory() = std::move(factory);
}

void ctrlGUIContainer::SetComponentModel(const IDDComponentsPtr& model) {
  if (model) {
    BindModel(model);
  } else {
    UnbindModel();
  }
}

// Registers the container, reads its settings, creates the header and stores the model near the
// end. On a first binding LifeSignal therefore returns at once until the set-up is done. Needs a
// container owned by a shared_ptr, because of shared_from_this.
void ctrlGUIContainer::BindModel(const IDDComponentsPtr& model) {
  if (const auto manager = ManagerOf(model)) manager->RegisterCtrl(shared_from_this());
  // The defaults are set before the registry is read, so a read that fails part-way leaves usable
  // values. The help flag is first cleared for the same reason: GetDtmHelpFile may raise.
  TryStep([&] {
    bottomBarStyle_ = bbsBig;
    useConnectionMenu_ = true;
    useErrorHandler_ = true;
    hasDtmHelp_ = false;
    hasDtmHelp_ = !GetDtmHelpFile().empty();
  });
  std::string headerProgId;
  TryStep([&] {
    // The DTM's own information is preferred; the model's kernel information serves when the DTM
    // offers no provider.
    const auto provider = std::dynamic_pointer_cast<IFdtModelProvider>(dtm_);
    const auto information = provider ? provider->InformationObject() : model->KernelInformation();
    const std::string serverName = information ? information->ServerName() : std::string();
    const auto subKey = guicontainer::FindSubKey(kDtmRegistryKey, guicontainer::DDModelSubKey(serverName));
    const auto read = [&](const char* name, const Variant& fallback) {
      return guicontainer::ReadContainerSetting(kDtmRegistryKey, subKey, name, fallback);
    };
    bottomBarStyle_ = static_cast<enumBottomBarStyle>(read("BottomBarStyle", Variant(std::int32_t{bottomBarStyle_})).ToLong());
    useConnectionMenu_ = read("UseConnectionMenu", Variant(std::int32_t{1})).ToLong() != 0;
    // A missing setting reads as 1 and turns the error handler on; 0 turns it off and any other
    // number leaves it on.
    useErrorHandler_ = read("UseErrorHandler", Variant(std::int32_t{1})).ToLong() != 0;
    headerProgId = read("HeaderControl", Variant("")).ToString();
  });
  // A configured header is created only when it names a registered class.
  if (!headerProgId.empty() && !header_ && guicontainer::IsRegisteredClass(headerProgId)) {
    TryStep([&] { header_ = AddControl(headerProgId, "ManufacturerSpecHeader"); });
  }
  if (const auto update = std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(model->DDGUI())) {
    lockUpdate_ = update->LockUpdate();
  }
  componentModel_ = model;
  ReadOnlineStateVar();
}

// Takes the container off the GUI manager and drops the model. With nothing bound it does nothing,
// so it may be called twice.
void ctrlGUIContainer::UnbindModel() {
  if (!componentModel_) return;
  const auto gui = TryValue([&] { return componentModel_->DDGUI(); }).value_or(nullptr);
  // Holds the container alive while the manager gives up its references to it.
  const auto self = shared_from_this();
  const bool failed = !TryStep([&] {
    if (const auto manager = std::dynamic_pointer_cast<IDDDTMGUIManager>(gui)) {
      // Cleared only when this container is the active one; another container's place is left
      // alone.
      if (SameObject(manager->ActiveControl(), self)) manager->SetActiveControl(nullptr);
    }
    if (const auto manager = std::dynamic_pointer_cast<IGuiManagerControl>(gui)) manager->UnregisterCtrl(self);
  });
  // Without the error handler the caller gets an error, but the model is dropped first, so the
  // container is not left half bound.
  if (failed && !useErrorHandler_) {
    onlineStateVar_.reset();
    componentModel_.reset();
    throw ComError(E_FAIL, "ctrlGUIContainer", "The GUI manager refused to release the container.");
  }
  // After an error only this container is taken off again; the manager's other listeners stay.
  if (failed) {
    // The first attempt may have failed at the active control, before it reached UnregisterCtrl,
    // so that call is made again on its own.
    TryStep([&] {
      if (const auto manager = std::dynamic_pointer_cast<IGuiManagerControl>(gui)) manager->UnregisterCtrl(self);
    });
  }
  if (onlineFunction_) {
    TryStep([&] {
      if (const auto manager = std::dynamic_pointer_cast<IGuiManager>(gui)) manager->ObservedDataChangeEvent();
    });
  }
  onlineStateVar_.reset();
  componentModel_.reset();
}

// Calls the header and the started views; SDK modules are not reached. The targets are copied
// first, so a view may start or remove others during its call. One removed meanwhile has a null
// object and is skipped. Unless errors are ignored, the first one ends the round and reaches the
// caller.
void ctrlGUIContainer::ForwardToViews(bool ignoreErrors, const std::function<void(IDDDTMGUI&)>& call) {
  std::vector<ControlExtenderPtr> targets;
  if (header_) targets.push_back(header_);
  targets.insert(targets.end(), startedViews_.begin(), startedViews_.end());
  for (const auto& target : targets) {
    const auto gui = std::dynamic_pointer_cast<IDDDTMGUI>(target->object);
    if (!gui) continue;
    TryStepWhen(ignoreErrors, [&] { call(*gui); });
  }
}

// Picks out by name the standard variables the container shows itself, then passes the object on
// to the views, whether or not it was one of these.
void ctrlGUIContainer::ShowObject(const DDObjectPtr& Obj) {
  if (!IsModelUsable()) return;
  auto* status = Status();
  if (IsVariableNamed(Obj, LibraryItem::LastCommunicationError, true)) {
    // Any text in the last error marks the communication as disturbed; an empty or null value
    // clears the mark. The life signal that follows brings icon and text up to date at once.
    const Variant value = ValueOf(Obj);
    commDisturbed_ = !(value.IsEmpty() || value.IsNull() || value.ToString().empty());
    Variant none;
    LifeSignal(LifeSignalKind::TransactionRunning, none);
  }
  if (IsVariableNamed(Obj, LibraryItem::DTMOnlineState, false)) {
    onlineStateVar_ = VariableOf(Obj);
    const Variant value = onlineStateVar_ ? onlineStateVar_->Value() : Variant();
    // True for the value 21 alone; a value that cannot be read counts as false. LifeSignal then
    // shows the connected icon although connected_ is not set.
    checkingConnection_ = TryValue([&] { return value.ToLong() == 21; }).value_or(false);
    SetOnlineStateText(OnlineStateText(onlineStateVar_));
    UpdateBars();
    LayoutBars();
  }
  if (IsVariableNamed(Obj, LibraryItem::LastCommunicationStatus, false)) {
    // Codes -4 and -3 set the error icon. Any other code, or one that cannot be read, fetches the
    // online state and shows it through a nested ShowObject. That goes one level deep, since the
    // nested object carries the online-state name and does not enter this branch.
    const auto code = TryValue([&] { return ValueOf(Obj).ToLong(); });
    if (code && (*code == -4 || *code == -3)) {
      if (status) status->SetStatusIcon(csiCommunicationError);
    } else {
      TryStep([&] {
        const auto state =
            componentModel_->DDKernel()->GetVariable(DDDefinition::Create(LibraryItem::DTMOnlineState, 0));
        if (state) ShowObject(state->MakeObject());
      });
    }
  }
  if (IsVariableNamed(Obj, LibraryItem::ProgressValue, true) && status) {
    TryStep([&] { status->SetValue(ValueOf(Obj).ToDouble()); });
  }
  if (IsVariableNamed(Obj, LibraryItem::ProgressTitle, true) && status) {
    const Variant value = ValueOf(Obj);
    const std::string title = value.IsEmpty() || value.IsNull() ? std::string() : value.ToString();
    // An empty title ends the progress display: the online-state text comes back from the tool
    // tip, where SetOnlineStateText keeps it, and LifeSignal stops advancing the bar.
    if (title.empty()) {
      status->SetText(status->toolTip().toStdString());
      autoProgress_ = false;
    } else {
      status->SetText(StdCodeCtlCompat::LangText(title));
      autoProgress_ = true;
    }
  }
  const bool last = IsVariableNamed(Obj, LibraryItem::LastTransactionDuration, false);
  if (last || IsVariableNamed(Obj, LibraryItem::AverageTransactionDuration, false)) {
    // Shows one or two decimals: 12 becomes "12.0 ms" and 12.25 becomes "12.25 ms". A value that
    // cannot be read leaves the earlier text in place.
    if (const auto text = TryValue([&] { return FormatNumber(ValueOf(Obj).ToDouble(), "0.0#") + " ms"; })) {
      (last ? lastDuration_ : averageDuration_) = *text;
    }
    UpdateStatisticsToolTip();
  }
  ForwardToViews(useErrorHandler_, [&](IDDDTMGUI& view) { view.ShowObject(Obj); });
  MarkRefreshed();
}

void ctrlGUIContainer::HideObject(const DDObjectPtr& Obj) {
  // Errors of a view reach the caller here whatever useErrorHandler_ says, unlike in ShowObject.
  ForwardToViews(false, [&](IDDDTMGUI& view) { view.HideObject(Obj); });
}

void ctrlGUIContainer::ObjectError(const DDObjectPtr&, std::int32_t) {
  throw ComError(E_NOTIMPL, "ctrlGUIContainer", "ObjectError is not implemented.");
}

void ctrlGUIContainer::ResponseCodeError(const StatusBytes&, const DDCommandRefPtr&) {
  throw ComError(E_NOTIMPL, "ctrlGUIContainer", "ResponseCodeError is not implemented.");
}

void ctrlGUIContainer::EvaluationError(const std::string&) {
  throw ComError(E_NOTIMPL, "ctrlGUIContainer", "EvaluationError is not implemented.");
}

// Asks the visible started views in order, and the last answer that is not Null wins. With answers
// 5, Null and 7 the result is 7; with 5 and Null it is 5. Null comes back when no view answers.
// Header and SDK modules are not asked.
Variant ctrlGUIContainer::GetObjectValue(const DDObjectPtr& Obj) {
  Variant answer = Variant::Null();
  for (const auto& view : std::vector<ControlExtenderPtr>(startedViews_)) {
    if (!view->Visible()) continue;
    const auto gui = std::dynamic_pointer_cast<IDDDTMGUI>(view->object);
    if (!gui) continue;
    Variant value = gui->GetObjectValue(Obj);
    if (!value.IsNull()) answer = std::move(value);
  }
  return answer;
}

void ctrlGUIContainer::StopCurrentEditing() {
  ForwardToViews(false, [](IDDDTMGUI& view) { view.StopCurrentEditing(); });
}

std::string ctrlGUIContainer::OnlineStateText(const DDVariablePtr& state) {
  const Variant value = state ? state->Value() : Variant();
  // A missing state or an unreadable value counts as offline. The fixed offline text is used only
  // while onlineFunction_ is off; otherwise the variable's own display text is shown.
  const bool offline = TryValue([&] { return value.ToLong() == 0; }).value_or(true);
  if (!onlineFunction_ && offline) {
    return StdCodeCtlCompat::LangText(StdCodeCtlCompat::StandardString(idVarOnlineModeOffline));
  }
  return StdCodeCtlCompat::LangText(StdCodeCtlCompat::VariableDisplayString(state));
}

// The online-state text shows in the status bar; its tool tip keeps it for the progress title.
void ctrlGUIContainer::SetOnlineStateText(const std::string& text) {
  auto* status = Status();
  if (!status) return;
  status->SetText(text);
  status->setToolTip(QString::fromStdString(status->text()));
}

// Sets icon and text from the connection flags, passes the signal on and moves the animation one
// step. Nothing happens before a model is bound.
void ctrlGUIContainer::LifeSignal(LifeSignalKind::Kind LifeSignalCode, Variant& SignalObject) {
  if (!componentModel_ || !IsModelUsable()) return;
  auto* status = Status();
  // An error counts as disturbed only while connected, so an error left over from an earlier
  // connection does not hide that the device is now not connected.
  const bool disturbed = connected_ && commDisturbed_;
  std::int32_t icon = csiNotConnected;
  if (disturbed) {
    icon = csiCommunicationError;
    // One string carries the text and its translations behind their language codes; LangText picks
    // from it.
    if (status) status->SetText(StdCodeCtlCompat::LangText("Disturbed|de|Gestört|fr|Déréglée"));
  } else if (connected_) {
    icon = csiConnected;
    if (status) status->SetText(StdCodeCtlCompat::LangText(StdCodeCtlCompat::VariableDisplayString(onlineStateVar_)));
  } else if (checkingConnection_) {
    icon = csiConnected;
  }
  if (status && status->StatusIcon() != icon) status->SetStatusIcon(icon);
  // Errors are ignored here even without the error handler, so a failing view cannot stop the
  // animation below.
  ForwardToViews(true, [&](IDDDTMGUI& view) { view.LifeSignal(LifeSignalCode, SignalObject); });
  AnimateIndicators(LifeSignalCode, disturbed);
  if (autoProgress_ && status) status->AutoProgress();
}

// Each picture is a strip of frames moved behind its frame, one step per signal. A bar style other
// than big or small has no animation.
void ctrlGUIContainer::AnimateIndicators(LifeSignalKind::Kind code, bool disturbed) {
  if (!window_ || (bottomBarStyle_ != bbsBig && bottomBarStyle_ != bbsSmall)) return;
  // In the small bar the disturbed pictures lie 32 pixels, two columns of 16, to the right. In the
  // big bar they lie 760 pixels, 20 frames of 38, further down the same strip.
  const int column = disturbed ? 32 : 0;
  const int strip = disturbed ? 760 : 0;
  const bool bigBar = bottomBarStyle_ == bbsBig;
  if (code == LifeSignalKind::DatabaseBusy || code == LifeSignalKind::TransactionEnded) {
    // The big bar has 20 frames and the small one 8. A count left over from the big bar is brought
    // back into range by the remainder: 15 becomes 16 % 8 = 0.
    manFrame_ = (manFrame_ + 1) % (bigBar ? 20 : 8);
    if (bigBar) {
      window_->imgMan->move(window_->imgMan->x(), 2 - 38 * manFrame_);
    } else {
      window_->imgIndicatorS->move(-column, -16 * manFrame_);
    }
  } else if (code == LifeSignalKind::TransactionRunning) {
    radarFrame_ = (radarFrame_ + 1) % 20;
    if (bigBar) {
      // Frame 3 puts the strip at 2 - 114 = -112, or at -872 when disturbed.
      window_->imgRadar->move(window_->imgRadar->x(), 2 - 38 * radarFrame_ - strip);
    } else {
      // The small bar has a single picture for both activities, so it shares manFrame_ and just
      // moves one column of 16 to the side.
      manFrame_ = (manFrame_ + 1) % 8;
      window_->imgIndicatorS->move(-column - 16, -16 * manFrame_);
    }
  }
}

std::string ctrlGUIContainer::LanguageID() {
  const std::string id = StdCodeCtlCompat::GetLanguageID();
  // The stored ID has a leading bar, which SetLanguageID adds: "|de" comes back as "de". An empty
  // ID is returned as it is, because substr(1) would throw on it.
  return id.empty() ? id : id.substr(1);
}

// Tells views and SDK modules first, then switches the library's language and makes the
// container's own texts anew. An error from a view ends the change before the switch, while an
// error from an SDK module is ignored. The later steps are guarded one by one, so with the error
// handler on a failing one does not hold up the rest.
void ctrlGUIContainer::SetLanguageID(const std::string& LanguageID) {
  languageId_ = LanguageID;
  ForwardToViews(false, [&](IDDDTMGUI& view) { view.SetLanguageID(LanguageID); });
  for (const auto& entry : sdkViews_)
    if (const auto module = std::dynamic_pointer_cast<ISDKUIModule>(entry->object))
      TryStep([&] { module->SetLanguage(LanguageID); });
  // Has to come before the steps below, since the texts they fetch through LangText depend on it.
  StdCodeCtlCompat::SetLanguageID("|" + LanguageID);
  // The business object has no language property: the views and the container follow the
  // language alone.
  TryStepWhen(useErrorHandler_, [&] {
    if (!window_) return;
    auto* tabs = window_->tabSelection;
    for (int i = 0; i < tabs->count(); ++i) {
      const std::string key = tabs->tabData(i).toString().toStdString();
      for (const auto& [titleKey, title] : tabTitles_) {
        if (titleKey == key) tabs->setTabText(i, QString::fromStdString(StdCodeCtlCompat::LangText(title)));
      }
    }
    // The tip goes to whichever is in use, the page or the picture, and to the panel around them.
    const QString tip = QString::fromStdString(
        StdCodeCtlCompat::LangText(StdCodeCtlCompat::StandardString(idStrOnlineDialog)));
    (onlinePageShown_ ? static_cast<QWidget*>(window_->wbOnlineState) : window_->imgOnline)->setToolTip(tip);
    window_->picOnlineState->setToolTip(tip);
  });
  TryStepWhen(useErrorHandler_, [&] {
    if (!onlineStateVar_ || !Status()) return;
    SetOnlineStateText(Status()->StatusIcon() == csiOffline
                           ? StdCodeCtlCompat::LangText(StdCodeCtlCompat::StandardString(idVarOnlineModeOffline))
                           : StdCodeCtlCompat::LangText(StdCodeCtlCompat::VariableDisplayString(onlineStateVar_)));
  });
  // The views read their data again after the switch, so that they can pick up texts in the new
  // language.
  TryStepWhen(useErrorHandler_, [&] {
    std::vector<ControlExtenderPtr> targets;
    if (header_) targets.push_back(header_);
    targets.insert(targets.end(), startedViews_.begin(), startedViews_.end());
    for (const auto& target : targets) {
      if (const auto control = std::dynamic_pointer_cast<IGuiCtrl>(target->object)) control->RefreshAllData();
    }
  });
  TryStepWhen(useErrorHandler_, [&] { SetButtonToolTips(); });
  TryStepWhen(useErrorHandler_, [&] {
    // The page is chosen by language, so the panel is built again. Hiding comes first, because
    // BuildOnlineStatePanel returns at once while the panel counts as shown.
    if (!onlinePanelShown_) return;
    HideOnlineStatePanel();
    BuildOnlineStatePanel();
  });
}

// Shows one message and waits for its end while events go on. HideUserMessage may therefore run
// during CreateMsgBox and take the form over, which is why the form is also held as a plain
// pointer.
UserMessageAnswer::Answer ctrlGUIContainer::ShowUserMessage(std::int32_t&, MessageKind::Kind Icon,
                                                            const std::string& Title, const std::string& Prompt,
                                                            const std::string& HelpString, std::int32_t DelayTime,
                                                            const DDVariablePtr& InputVar) {
  // Remembered so that HideUserMessage can give the focus back to a module inside that window.
  messageOwnerWnd_ = QApplication::activeWindow();
  const auto& factory = MessageFormFactory();
  modalMessage_ = factory ? factory(window_) : NewContainerMessageForm(window_);
  IContainerMessageForm* form = modalMessage_.get();
  form->CreateMsgBox(Icon, Title, Prompt, HelpString, DelayTime, InputVar);
  if (modalMessage_.get() != form) {
    // HideUserMessage closed it.
    std::erase_if(closingMessages_, [form](const auto& closing) { return closing.get() == form; });
    return UserMessageAnswer::Cancelled;
  }
  // Read before the reset, which destroys the form.
  const UserMessageAnswer::Answer result = form->MsgBoxResult();
  modalMessage_.reset();
  return result;
}

// Ends an open message from outside; the waiting ShowUserMessage then answers Cancelled. Without
// an open message just the focus is handed back.
void ctrlGUIContainer::HideUserMessage(std::int32_t) {
  if (modalMessage_) {
    // The waiting ShowUserMessage still uses the form: it goes when that call returns.
    closingMessages_.push_back(std::move(modalMessage_));
    TryStep([&] { closingMessages_.back()->Unload(); });
  }
  for (const auto& view : sdkViews_) {
    // Visible SDK modules inside the window that was active when the message opened get the focus;
    // with several, the last one keeps it.
    if (view->widget && messageOwnerWnd_ && messageOwnerWnd_->isAncestorOf(view->widget) && view->Visible()) {
      view->widget->setFocus();
    }
  }
}

// Shows the first status page found for the model and language, or the fixed picture when there is
// none or it does not load. A panel already shown is left as it is.
void ctrlGUIContainer::BuildOnlineStatePanel() {
  if (onlinePanelShown_ || !window_) return;
  window_->wbOnlineState->setReadOnly(true);
  // Stays empty when the DTM's information cannot be read; the search then goes on with the
  // library folder and the language.
  std::string modelFolder;
  TryStep([&] {
    const auto information = std::dynamic_pointer_cast<IFdtModelProvider>(dtm_)->InformationObject();
    modelFolder = guicontainer::ModelFolder(information->ServerPath(), information->ServerName());
  });
  const auto page = guicontainer::FirstExisting(
      guicontainer::OnlineStatusCandidates(modelFolder, guicontainer::ControlLibraryFolder(), languageId_));
  if (page.empty() || !ShowOnlineStatePage(page)) {
    window_->wbOnlineState->hide();
    window_->imgOnline->show();
    window_->imgOnline->lower();
  }
  onlinePanelShown_ = true;
}

void ctrlGUIContainer::OnlinePageLoaded() {
  // If the browser cannot be attached, the picture stays and onlinePageShown_ is not set, so
  // SetLanguageID keeps putting its tip on the picture.
  if (!window_ || !browserSubclass_->AttachBrowser(window_->picOnlineState, true)) return;
  onlinePageShown_ = true;
  window_->imgOnline->hide();
  window_->imgOnline->setEnabled(false);
  window_->wbOnlineState->show();
  window_->wbOnlineState->lower();
}

// With "12.5 ms" as the last duration and no average yet, the tip reads "Last: 12.5 ms, Average:
// none". With statistics off it is emptied, and Qt then shows no tip.
void ctrlGUIContainer::UpdateStatisticsToolTip() {
  if (!window_) return;
  const auto orNone = [](const std::string& text) { return text.empty() ? std::string("none") : text; };
  window_->small.indicator->setToolTip(
      showStatistics_
          ? QString::fromStdString("Last: " + orNone(lastDuration_) + ", Average: " + orNone(averageDuration_))
          : QString());
}

}  // namespace qv
