// The GUI container's bottom bars: which buttons and views show, the bar layouts, and what the
// buttons ask of the business object.

#include "Ctrl/container/ctrlGUIContainer.h"

#include <QLabel>
#include <QTabBar>
#include <QToolButton>

#include "Ctrl/common/API32Helpers.h"
#include "Ctrl/container/GuiContainerFiles.h"
#include "Ctrl/container/GuiContainerLayout.h"
#include "Ctrl/container/GuiContainerText.h"
#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/common/StdCodeCtlCompat.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IContainedView.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/gui/IGuiManager.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/gui/MessageKind.h"
#include "interfaces/gui/ViewRefreshedProperty.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmDocumentation.h"
#include "platform/fdt/IDtmOnlineParameter.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/locale/UserNation.h"

namespace qv {
namespace {

using namespace guicontainer;

// Gives nothing both when the variable is absent and when reading its value fails. Callers compare
// the result with a state directly, and an empty optional equals no state, so an unreadable state
// counts as not connected.
std::optional<std::int32_t> StateOf(const DDVariablePtr& variable) {
  if (!variable) return std::nullopt;
  return TryValue([&] { return variable->Value().ToLong(); });
}

// Separates two kinds of "no value": an absent variable, or one holding an empty or null value,
// yields 0, while a failed read yields nothing. Callers choose what a failure means through
// value_or or by testing the optional.
std::optional<std::int32_t> StandardValue(const IDDComponentsPtr& model, const char* name) {
  return TryValue([&]() -> std::int32_t {
    const auto variable = model->DDKernel()->GetVariable(DDDefinition::Create(name, 0));
    // Because one branch is a temporary Variant, the conditional produces a temporary too; binding
    // it to a const reference keeps it alive until the function returns.
    const Variant& value = variable ? variable->Value() : Variant();
    return value.IsEmpty() || value.IsNull() ? 0 : value.ToLong();
  });
}

}  // namespace

void ctrlGUIContainer::ReadOnlineStateVar() {
  if (!componentModel_) return;
  TryStep([&] {
    const auto kernel = componentModel_->DDKernelExtension();
    // The member is replaced only when a variable really comes back, so a failed attempt leaves
    // onlineStateVar_ as it was and UpdateBars tries again on its next pass while it is still
    // null.
    if (const auto state =
            kernel ? kernel->ReadVariable(DDDefinition::Create(LibraryItem::DTMOnlineState, 0)) : nullptr) {
      onlineStateVar_ = state;
    }
  });
}

// Brings buttons, tabs, the online state panel and views in line with the connection state. The
// order matters: connected_ is settled first because everything below it reads it, and the
// notification to the GUI manager comes last, when the views already match. While the controls are
// locked or the model is unusable the whole pass is skipped, connected_ included.
void ctrlGUIContainer::UpdateBars() {
  const auto provider = std::dynamic_pointer_cast<IFdtModelProvider>(dtm_);
  if (!componentModel_ || !IsModelUsable() || lockControls_ || !window_) return;
  GuiContainerWindow& w = *window_;
  bool changed = false;
  TryStepWhen(useErrorHandler_, [&] {
    // The variable is fetched once and then kept; later passes only ask the held object for its
    // current value.
    if (!onlineStateVar_) ReadOnlineStateVar();
    const bool connected = StateOf(onlineStateVar_) == kStateConnected;
    if (connected != connected_) {
      connected_ = connected;
      changed = true;
    }
  });
  TryStepWhen(useErrorHandler_, [&] {
    Variant none;
    LifeSignal(LifeSignalKind::DatabaseBusy, none);
  });
  // Upload, download and write are hidden on each pass, yet their enabled state is still
  // maintained. The value set here stands when the selected tab is not a started view; otherwise
  // the loop over the tabs refines it.
  for (const BottomBar* bar : {&w.big, &w.small}) {
    for (QToolButton* button : {bar->download, bar->upload, bar->write}) {
      button->hide();
      button->setEnabled(connected_);
    }
  }
  BarStateInput input;
  input.onlineFunction = onlineFunction_;
  input.onlineState = StateOf(onlineStateVar_);
  input.printAvailable = printAvailable_;
  input.printDisabledForFunction = printDisabledForFunction_;
  // Without a model provider, or when the query fails, private dialogs count as disabled.
  input.privateDialogsEnabled = provider && TryValue([&] { return provider->PrivateDialogsEnabled(); }).value_or(false);
  input.externalHelpFile = !externalHelpFile_.empty();
  input.hasDtmHelp = hasDtmHelp_;
  const BarStates states = ComputeBarStates(input);
  for (const BottomBar* bar : {&w.big, &w.small}) {
    bar->help->setEnabled(states.help.enabled);
    bar->setDefault->setEnabled(states.setDefault.enabled);
    bar->reconnect->setEnabled(states.reconnect.enabled);
    bar->refresh->setEnabled(states.refresh.enabled);
    bar->print->setEnabled(states.print.enabled);
    // Print is only ever hidden here. When it may be shown, its visibility is left as it was.
    if (!states.print.shown) bar->print->hide();
  }
  auto* tabs = w.tabSelection;
  std::string selected;
  if (tabs->count() > 0) {
    // QTabBar reports -1 when no tab is current; the first tab then counts as selected, so one
    // view is still shown.
    const int index = tabs->currentIndex() >= 0 ? tabs->currentIndex() : 0;
    selected = tabs->tabData(index).toString().toStdString();
    // A single tab offers no choice, so the tab bar appears from two tabs on. With three tabs in
    // an online function it is still hidden until the device is connected, because the online
    // state panel takes the place of the views.
    tabs->setVisible(tabs->count() >= 2 && (connected_ || !onlineFunction_));
  }
  const bool panel = onlineFunction_ && !connected_;
  w.picOnlineState->setVisible(panel);
  if (panel) {
    BuildOnlineStatePanel();
    w.picOnlineState->raise();
  } else {
    HideOnlineStatePanel();
  }
  for (int i = 0; i < tabs->count(); ++i) {
    const std::string key = tabs->tabData(i).toString().toStdString();
    // Each tab gets its own guarded step, so a view that fails does not keep the remaining tabs
    // from being updated.
    TryStep([&] {
      if (const auto view = Find(startedViews_, key)) {
        const auto control = std::dynamic_pointer_cast<IGuiCtrl>(view->object);
        // The view must be told the state before IsOnline is read below, since that answer goes
        // into the button states along with connected_.
        if (control) control->SetIsOnline(connected_);
        if (key == selected) {
          const bool online = control && control->IsOnline();
          // A view without IGuiCtrl counts as offline with action type 0, but it is still shown or
          // hidden like the others.
          const std::int32_t action = control ? control->ActionType() : 0;
          for (const BottomBar* bar : {&w.big, &w.small}) {
            bar->upload->setEnabled(ActionEnabled(connected_, online, action, gatUpload));
            bar->download->setEnabled(ActionEnabled(connected_, online, action, gatDownload));
            bar->write->setEnabled(ActionEnabled(connected_, online, action, gatWriteIncremental));
          }
          view->SetVisible(connected_ || !onlineFunction_);
        } else {
          view->SetVisible(false);
        }
      } else if (const auto module = Find(sdkViews_, key)) {
        module->SetVisible(key == selected && (connected_ || !onlineFunction_));
      }
    });
  }
  // Has to follow the changes above: completeness depends on connected_ and on what the views
  // report after their update.
  MarkRefreshed();
  // Sent only on a change of connection: going from disconnected to connected notifies once, and
  // the next pass with the same state stays silent. The model is tested again because calls into
  // the views lie between this point and the first test.
  if (changed && componentModel_) {
    TryStep([&] {
      if (const auto manager = std::dynamic_pointer_cast<IGuiManager>(componentModel_->DDGUI())) {
        manager->ObservedDataChangeEvent();
      }
    });
  }
}

// False until the first refresh, and for an online function as long as it is disconnected. After
// that a single view reporting itself incomplete is enough for false; with no views at all the
// result is true.
bool ctrlGUIContainer::ViewsComplete() {
  if (refreshCount_ == 0 || (onlineFunction_ && !connected_)) return false;
  for (const auto& view : Views()) {
    const auto contained = std::dynamic_pointer_cast<IContainedView>(view);
    // Views that do not implement IContainedView are passed over, and one whose query fails counts
    // as complete, so neither can hold back the result for good.
    if (contained && !TryValue([&] { return contained->ViewComplete(); }).value_or(true)) return false;
  }
  return true;
}

// Lists started views before SDK modules, hidden ones included, so ViewsComplete also waits for
// views on tabs that are not selected.
std::vector<ObjectPtr> ctrlGUIContainer::Views() {
  std::vector<ObjectPtr> views;
  for (const auto* list : {&startedViews_, &sdkViews_})
    for (const auto& view : *list) views.push_back(view->object);
  return views;
}

// A host sees when the views are refreshed and shown with their values.
void ctrlGUIContainer::MarkRefreshed() {
  // The property is recomputed on each call and can fall back to false, for example when an online
  // function loses its connection.
  if (window_) window_->setProperty(kViewRefreshedProperty, ViewsComplete());
}

// Places the buttons of both bars from the metrics PlaceBar works out. The result depends on the
// bar width, printAvailable_, onlineFunction_ and the online state, so a change in one of these
// needs a new layout.
void ctrlGUIContainer::LayoutBars() {
  if (!window_) return;
  GuiContainerWindow& w = *window_;
  for (const bool bigBar : {true, false}) {
    BottomBar& bar = bigBar ? w.big : w.small;
    if (!bigBar) w.imgIndicatorS->move(0, 0);
    const auto place = PlaceBar(bigBar ? BigBarMetrics() : SmallBarMetrics(), bar.bar->width(), printAvailable_,
                                onlineFunction_, StateOf(onlineStateVar_));
    // The width is an input and stays untouched; only the height comes from the computed
    // placement.
    bar.bar->resize(bar.bar->width(), place.height);
    bar.upload->move(0, 0);
    bar.help->move(place.helpLeft, 0);
    if (printAvailable_) bar.print->move(place.printLeft, 0);
    bar.indicator->move(place.indicatorLeft, place.indicatorTop);
    bar.reconnect->setVisible(place.reconnectShown);
    bar.refresh->setVisible(place.refreshShown);
    bar.setDefault->setVisible(place.setDefaultShown);
    // These three share the left corner with upload, so the visibility flags set just above decide
    // what the user sees there.
    for (QToolButton* left : {bar.reconnect, bar.refresh, bar.setDefault}) left->move(0, 0);
    (bigBar ? bigStatusLeft_ : smallStatusLeft_) = place.statusLeft;
  }
}

void ctrlGUIContainer::SetButtonToolTips() {
  if (!window_) return;
  const auto text = [](std::int32_t id) {
    return QString::fromStdString(StdCodeCtlCompat::LangText(StdCodeCtlCompat::StandardString(id)));
  };
  for (const BottomBar* bar : {&window_->big, &window_->small}) {
    bar->upload->setToolTip(text(1604));
    bar->download->setToolTip(text(1606));
    bar->write->setToolTip(text(1608));
    // SetDefaultAllowed uses this same standard string, with a question mark added, as its
    // confirmation prompt; changing the id here alone would make the two differ.
    bar->setDefault->setToolTip(text(1612));
    bar->help->setToolTip(text(1614));
    // Requires printAvailable_ to be settled before this method runs, otherwise the print buttons
    // get no text.
    if (printAvailable_) bar->print->setToolTip(text(1610));
  }
  window_->big.reconnect->setToolTip(QString::fromStdString(StdCodeCtlCompat::LangText(
      "Attemp to reconnect to the device|de|Versuche erneut, mit dem Ger\u00E4t zu verbinden")));
  window_->big.refresh->setToolTip(
      QString::fromStdString(StdCodeCtlCompat::LangText("Refresh Online Data|de|Online-Datensatz aktualisieren")));
}

// A DTM that does not implement IDtmOnlineParameter makes this a silent no-op. Each request
// carries a fresh GUID as its invoke id, and errors from the request reach the caller.
void ctrlGUIContainer::DoUpload() {
  if (const auto parameter = std::dynamic_pointer_cast<IDtmOnlineParameter>(dtm_)) {
    parameter->UploadRequest(API32Helpers::NewGuidText(), "FDT");
  }
}

void ctrlGUIContainer::DoDownload() {
  if (const auto parameter = std::dynamic_pointer_cast<IDtmOnlineParameter>(dtm_)) {
    parameter->DownloadRequest(API32Helpers::NewGuidText(), "FDT");
  }
}

void ctrlGUIContainer::DoWrite() {
  if (const auto parameter = std::dynamic_pointer_cast<IDtmOnlineParameter>(dtm_)) {
    // Writing changes goes through the same request as a full download; the fixed invoke id in
    // place of a GUID is the only thing that tells the two apart.
    parameter->DownloadRequest("WriteChanges", "FDT");
  }
}

// Shared path of Reconnect and Refresh, which differ only in the negative function id. It merely
// asks the DTM and changes no container state itself; failures are dropped.
void ctrlGUIContainer::RequestInternalFunction(std::int32_t functionId) {
  TryStep([&] {
    if (dtm_) dtm_->InvokeFunctionRequest("INTERNAL" + API32Helpers::NewGuidText(), InternalFunctionCall(functionId));
  });
}

void ctrlGUIContainer::Reconnect() { RequestInternalFunction(-1); }

void ctrlGUIContainer::Refresh() { RequestInternalFunction(-2); }

void ctrlGUIContainer::DoPrint() {
  if (!dtm_) return;
  const auto gui = componentModel_ ? componentModel_->DDGUI() : nullptr;
  // Ends an edit in progress before the documentation is requested.
  if (gui) gui->StopCurrentEditing();
  const auto documentation = std::dynamic_pointer_cast<IDtmDocumentation>(dtm_);
  if (!documentation) return;
  std::string errorText;
  try {
    documentation->GetDocumentation("INTERNAL" + functionCall_);
  } catch (const ComError& error) {
    std::string description;
    // Flattens the error text to one line: it stops at the first NUL and turns each run of control
    // characters into one space, so "Bad\r\nvalue" becomes "Bad value". The cast to unsigned char
    // keeps bytes from 128 up, as in UTF-8 text, from comparing as negative and being taken for
    // control characters.
    for (const char c : error.Description()) {
      if (c == '\0') break;
      if (static_cast<unsigned char>(c) < 32) {
        if (!description.ends_with(' ')) description += ' ';
      } else {
        description += c;
      }
    }
    errorText = "Error On Printing: " + description;
  }
  Trace(0, "FDT-Call To Container: IDtmEvents->OnPrint: " + invokeId_);
  // Reported only after the trace entry, which is written whether printing succeeded or not.
  if (!errorText.empty() && gui) TryStep([&] { gui->EvaluationError(errorText); });
}

// Hands the print job to the one control whose key matches the menu name and GUI class in
// FunctionId. The first match decides: if it cannot print or fails, the result is false and no
// other control is tried.
bool ctrlGUIContainer::DoPrint(const std::string& FunctionId, const std::string& PrintType, Variant& PrintResult) {
  const std::string key =
      MakeViewKey(StripMenuName(FunctionId), StripMenuGuiClass(FunctionId, ""), true);
  for (const auto& control : AllControls()) {
    if (control->name != key) continue;
    const auto print = std::dynamic_pointer_cast<IDDPrint>(control->object);
    return print && TryValue([&] { return print->DoPrint(FunctionId, PrintType, PrintResult); }).value_or(false);
  }
  return false;
}

std::string ctrlGUIContainer::GetDtmHelpFile() {
  return FindDtmHelpFile(ControlLibraryFolder(), languageId_);
}

void ctrlGUIContainer::OpenHelp() {
  const auto provider = std::dynamic_pointer_cast<IFdtModelProvider>(dtm_);
  if (!provider || !provider->PrivateDialogsEnabled()) return;
  // The DTM's own help takes precedence. If it is flagged but no file is found, nothing opens, as
  // the external file is not used as a fallback.
  const std::string file = hasDtmHelp_ ? GetDtmHelpFile() : externalHelpFile_;
  if (file.empty()) return;
  if (!API32Helpers::ShellOpen(file)) {
    std::string text = "Failed to open: " + file;
    // The length test requires a name in front of the extension: ".chm" alone has exactly four
    // characters and does not qualify.
    if (file.size() > 4 && (file.ends_with(".chm") || file.ends_with(".CHM"))) {
      text += "\r\nCompiled HTML help cannot be shown on this system.";
    }
    API32Helpers::ShowMessage(text, true);
  }
}

void ctrlGUIContainer::ToggleStatistics() {
  showStatistics_ = !showStatistics_;
  UpdateStatisticsToolTip();
}

// Set default: only where the data set may be changed by this user, and after the user agreed.
bool ctrlGUIContainer::SetDefaultAllowed() {
  // Needs a component model, which SetDefaultValues checks beforehand. A failed read of either
  // value counts as 0 here.
  const auto lock = StandardValue(componentModel_, LibraryItem::DataSetLockState).value_or(0);
  const auto modal = StandardValue(componentModel_, LibraryItem::ActiveModalFunctionId).value_or(0);
  const auto gui = componentModel_->DDGUI();
  std::int32_t displayId = -1;
  // A lock does not stop the function that holds the modal state itself. With functionId_ 5 and a
  // lock set, an active modal id of 5 passes and 3 is refused.
  if (lock != 0 && modal != functionId_) {
    if (gui)
      gui->ShowUserMessage(displayId, MessageKind::Warning, "Warning", "The data set is locked by another function.",
                           "", -1, nullptr);
    return false;
  }
  // The optional is kept here on purpose of the test below: a level of 0, which also stands for an
  // absent or empty variable, refuses, while a failed read does not.
  const auto level = StandardValue(componentModel_, LibraryItem::FDTUserLevel);
  if (level && *level == 0) {
    if (gui)
      gui->ShowUserMessage(displayId, MessageKind::Warning, "Warning", "User role too low to perform this operation.",
                           "", -1, nullptr);
    return false;
  }
  // Without a GUI the user cannot be asked, and no answer counts as no consent.
  if (!gui) return false;
  return gui->ShowUserMessage(displayId, MessageKind::Question, "Set default values",
                              StdCodeCtlCompat::LangText(StdCodeCtlCompat::StandardString(1612)) + "?", "", -1,
                              nullptr) == 0;
}

void ctrlGUIContainer::SetDefaultValues() {
  // The order of the tests matters, since IsModelUsable and the question to the user come only
  // once a model is known to exist.
  if (!componentModel_ || !IsModelUsable() || !SetDefaultAllowed()) return;
  const auto information = componentModel_->KernelInformation();
  const std::string menuName = StripMenuName(information ? information->StdMenuEntry(1) : std::string());
  const auto kernel = componentModel_->DDKernelExtension();
  const auto menu = kernel ? kernel->GetMenu(DDDefinition::Create(menuName, 2)) : nullptr;
  if (menu && menu->Items()) {
    const auto database = componentModel_->DDWorkerDB();
    for (const auto& item : *menu->Items()) {
      const auto definition = item ? item->Definition() : nullptr;
      // Kind 0 is the kind used for variables throughout these bars, 2 the one for menus. Only
      // writable variables directly in the menu are reset; submenus are not descended into.
      if (!definition || definition->Kind() != 0 || item->IsReadOnly()) continue;
      // This variable receives the region of the current user instead of its default value.
      if (definition->Name() == LibraryItem::HostLocale) {
        database->WriteValue(definition, Variant(static_cast<std::int16_t>(UserNationGeoId())));
        continue;
      }
      const auto entry = database->ReadObject(definition);
      auto variable = entry ? entry->MakeVariable() : nullptr;
      // Falls back to the kernel when the database gives no variable, or one without usable type
      // information.
      if (!variable || (variable->TypeInfo() && variable->TypeInfo()->TypeCode() == -1) || !variable->TypeInfo()) {
        variable = kernel->ReadVariable(definition);
      }
      // Skips variables whose handling query answers false; a query that fails counts as true, so
      // the default is still written.
      if (!variable || !TryValue([&] { return variable->Handling(0); }).value_or(true)) continue;
      database->WriteValue(definition, variable->DefaultValue());
    }
  }
  for (const auto& module : sdkViews_) {
    // The widget pointer is a QPointer and becomes null once the widget is destroyed, hence the
    // test before use.
    if (module->widget && module->Visible()) module->widget->setFocus();
  }
}

}  // namespace qv
