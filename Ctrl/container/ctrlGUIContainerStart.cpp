// The GUI container's function start: Init reads the function call and the settings, binds the
// model and starts the function's views or its SDK user interface.

#include "Ctrl/container/ctrlGUIContainer.h"

#include <QTabBar>

#include "Ctrl/container/GuiContainerSettings.h"
#include "Ctrl/container/GuiContainerText.h"
#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/container/SdkConf.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/sdk/ISDKManager.h"
#include "Ctrl/common/StdCodeCtlCompat.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/dtm/IActiveXCallBack.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/UiAsyncPump.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"

namespace qv {
namespace {

using namespace guicontainer;

// A standard menu of the function table: the kernel information's entry, title and action type.
struct StandardFunction {
  std::int32_t functionId;
  // Index passed to the kernel information's StdMenuEntry, whose text names the menu and may name
  // a GUI class.
  std::int32_t entry;
  std::int32_t title;
  std::int32_t actionType;
  // Used when the menu entry names no GUI class of its own.
  const char* defaultClass;
};

// Each function listed here runs on the online component model. The Trend row, for example, reads
// menu entry 5, takes standard string 1513 as its title and falls back to
// DtmCoreCtrl.ctrlStdTrend.
constexpr StandardFunction kOnlineFunctions[] = {
    {FdtFunctionId::Diagnosis, 6, 1504, 0, ""}, {FdtFunctionId::Observe, 4, 1512, 0, ""},
    {FdtFunctionId::Force, 11, 1502, 5, ""},    {FdtFunctionId::OnlineParameterize, 3, 1502, 5, ""},
    {FdtFunctionId::Hotkeys, 8, 1509, 5, ""},   {FdtFunctionId::Trend, 5, 1513, 0, "DtmCoreCtrl.ctrlStdTrend"},
    {FdtFunctionId::Selftest, 7, 1512, 0, ""},  {FdtFunctionId::AdjustSetValue, 10, 1512, 0, ""}};

}  // namespace

// Runs in a fixed order: the DTM and its provider, the events of the parent container, the
// settings, the function call, the DTM's consent, and last the views. It returns false when the
// DTM, the provider, the information object, the function id or the consent is missing, and it
// throws for a parent without IDtmEvents. Members set up to that point keep their values.
bool ctrlGUIContainer::Init(const std::string& invokeId, const std::string& functionCall,
                            const std::shared_ptr<IDtm>& dtm) {
  if (!dtm) return false;
  dtm_ = dtm;
  invokeId_ = invokeId;
  const auto provider = std::dynamic_pointer_cast<IFdtModelProvider>(dtm);
  if (!provider) return false;
  // A DTM without a parent container is accepted and simply gets no event sink here.
  if (const auto parent = provider->ParentContainer()) {
    dtmEvents_ = std::dynamic_pointer_cast<IDtmEvents>(parent);
    if (!dtmEvents_) throw ComError(E_NOINTERFACE, "ctrlGUIContainer", "No such interface supported");
  }
  systemTag_ = provider->systemTag();
  const auto information = provider->InformationObject();
  if (!information) return false;
  const std::string subKey = DDClassSubKey(information->ServerName());
  if (ReadSetting(kDtmRegistryKey, subKey, "CBF71PatchEnable", Variant(std::int32_t{0})).ToLong() != 0) {
    ApplyControlParentPatch();
  }
  disablePrintButton_ = ReadSetting(kDtmRegistryKey, subKey, "DisablePrintButton", Variant(std::int32_t{0})).ToLong() != 0;
  externalHelpFile_ = information->ExternalHelpFile();
  if (!InitFunction(functionCall)) return false;
  // A DTM without this callback interface is not asked. One that has it may refuse the function,
  // and dtmFunctionOpen_ is set only after it has agreed.
  if (const auto callback = std::dynamic_pointer_cast<IActiveXCallBack>(dtm)) {
    if (!callback->AXInitialize(functionId_, invokeId_)) return false;
    dtmFunctionOpen_ = true;
  }
  // Needs functionId_, so it has to follow InitFunction.
  printAvailable_ = PrintButtonAvailable(disablePrintButton_, functionId_);
  sdkManager_ = provider->SdkManager();
  // The SDK user interface goes first. Only when it declines does the standard dispatch run, here
  // with its errors passed on to the caller of Init.
  if (!StartSdkUserInterface(provider)) StandardDispatch(provider, false);
  if (window_ && window_->tabSelection->count() > 0) window_->tabSelection->setCurrentIndex(0);
  UpdateBars();
  tmrAsynchronizer_->Signal(Variant(std::int16_t{0}));
  return true;
}

// A call without a function id gives false, while a ComError during parsing or reading the
// settings is thrown again with the code kInitParseError. Callers therefore have two kinds of
// failure to handle.
bool ctrlGUIContainer::InitFunction(const std::string& functionCall) {
  try {
    functionCall_ = functionCall;
    const auto id = ParseFunctionId(functionCall);
    if (!id) return false;
    functionId_ = *id;
    // A failure to get the server name does not end the start. The settings are then looked up
    // with the subkey formed from an empty name.
    const std::string subKey = DDClassSubKey(
        TryValue([&] { return std::dynamic_pointer_cast<IFdtModelProvider>(dtm_)->InformationObject()->ServerName(); })
            .value_or(""));
    printDisabledForFunction_ = FunctionListContains(
        ReadSetting(kDtmRegistryKey, subKey, "DisablePrintButton4Functions", Variant("")).ToString(), functionId_);
    return true;
  } catch (const ComError&) {
    throw ComError(static_cast<HRESULT>(kInitParseError), "ctrlGUIContainer", "");
  }
}

// The SDK user interface of the function, when "SDKConf.xml" names one; false when the standard
// dispatch is to run. A user interface without a ProgID (or with one that names no registered
// class) leaves the standard dispatch to run with its errors ignored.
bool ctrlGUIContainer::StartSdkUserInterface(const std::shared_ptr<IFdtModelProvider>& provider) {
  if (!sdkManager_) return false;
  const auto information = provider->InformationObject();
  const std::string text = ReadSdkConf(SdkConfPath(information->ServerPath(), information->ServerName()));
  if (text.empty()) return false;
  const std::string sdkFunctionId = MapFunctionID(functionId_);
  const auto entry = FindSdkGui(text, sdkFunctionId);
  if (!entry) return false;
  // Serves as the fallback when the entry names no bottom bar style.
  const auto style = bottomBarStyle_;
  SetComponentModel(entry->isOnline ? provider->OnlineComponentsObject() : provider->OfflineComponentsObject());
  // True is returned although the standard views are started, because otherwise Init would
  // dispatch a second time. StandardDispatch also binds the model again by its own rules.
  if (entry->progId.empty() || !IsRegisteredClass(entry->progId)) {
    StandardDispatch(provider, true);
    return true;
  }
  bottomBarStyle_ = static_cast<enumBottomBarStyle>(entry->bottomBarStyle.value_or(style));
  onlineFunction_ = entry->requiresOnline;
  // Errors in starting the module are ignored and the result is still true, so no standard view
  // takes the module's place. The container passes itself along as the ISDKUIContainer in which
  // the module is placed.
  TryStep([&] {
    if (const auto manager = std::dynamic_pointer_cast<ISDKUIManager>(sdkManager_)) {
      manager->StartUI(entry->progId, static_cast<std::int32_t>(Val(sdkFunctionId)), invokeId_, shared_from_this());
    }
  });
  return true;
}

// Only the trace is protected. A missing GUI or tracer, or an error while tracing, does not stop
// the binding, but an error from SetComponentModel goes to the caller.
void ctrlGUIContainer::TraceAndBind(const IDDComponentsPtr& model) {
  TryStep([&] {
    const auto gui = model ? model->DDGUI() : nullptr;
    if (const auto tracer = gui ? gui->TraceObject() : nullptr) {
      tracer->TraceText(0, "FDT-Call: IDtmActiveXControl_Init\r\nInvokeID: " + invokeId_ + "functionCall: " +
                               functionCall_);
    }
  });
  SetComponentModel(model);
}

// Tries the two offline functions first, then the table of online functions and last the functions
// registered for the model. Binding and starting a menu are separate steps, so with ignoreErrors a
// failed binding still lets the menu start be tried.
void ctrlGUIContainer::StandardDispatch(const std::shared_ptr<IFdtModelProvider>& provider, bool ignoreErrors) {
  const auto information = provider->InformationObject();
  const auto title = [](std::int32_t id) { return StdCodeCtlCompat::StandardString(id); };
  if (functionId_ == FdtFunctionId::OfflineParameterize) {
    TryStepWhen(ignoreErrors, [&] { TraceAndBind(provider->OfflineComponentsObject()); });
    if (useConnectionMenu_)
      TryStepWhen(ignoreErrors, [&] { StartMenu(LibraryItem::ConnectionMenu, title(1500), 7, ""); });
    TryStepWhen(ignoreErrors, [&] {
      const std::string entry = information->StdMenuEntry(2);
      // The parameter menu is optional. With an empty entry the function has at most its
      // connection menu.
      if (!entry.empty()) StartMenu(StripMenuName(entry), title(1501), 7, StripMenuGuiClass(entry, ""));
    });
    return;
  }
  if (functionId_ == FdtFunctionId::Configuration) {
    TryStepWhen(ignoreErrors, [&] { TraceAndBind(provider->OfflineComponentsObject()); });
    TryStepWhen(ignoreErrors, [&] { StartMenu(information->StdMenuEntry(12), title(1500), 7, ""); });
    return;
  }
  for (const auto& f : kOnlineFunctions) {
    if (f.functionId != functionId_) continue;
    onlineFunction_ = true;
    TryStepWhen(ignoreErrors, [&] { TraceAndBind(provider->OnlineComponentsObject()); });
    TryStepWhen(ignoreErrors, [&] {
      const std::string entry = information->StdMenuEntry(f.entry);
      StartMenu(StripMenuName(entry), title(f.title), f.actionType, StripMenuGuiClass(entry, f.defaultClass));
    });
    return;
  }
  // A function that is not registered either starts no view. This is not an error, and Init goes
  // on and returns true.
  const auto registered = GetRegisteredFunction(kDtmRegistryKey, functionId_, DDModelSubKey(information->ServerName()));
  if (!registered) return;
  onlineFunction_ = registered->onlineUse;
  TryStepWhen(ignoreErrors, [&] {
    // The registration's onlineUse decides which of the two models is bound. The table functions
    // above are online without asking.
    TraceAndBind(onlineFunction_ ? provider->OnlineComponentsObject() : provider->OfflineComponentsObject());
  });
  TryStepWhen(ignoreErrors, [&] {
    StartMenu(StripMenuName(registered->startObject), StdCodeCtlCompat::LangText(registered->label), 0,
              StripMenuGuiClass(registered->startObject, ""));
  });
}

// Gives an empty label when the DTM offers no provider or no information object. Otherwise the
// label is looked up in the SDK configuration text under the mapped function id.
std::string ctrlGUIContainer::ModalFunctionLabel(std::int32_t functionId) {
  const auto provider = std::dynamic_pointer_cast<IFdtModelProvider>(dtm_);
  const auto information = provider ? provider->InformationObject() : nullptr;
  if (!information) return {};
  return guicontainer::ModalFunctionLabel(
      ReadSdkConf(SdkConfPath(information->ServerPath(), information->ServerName())), MapFunctionID(functionId));
}

// The frame's windows around the container pass the keyboard focus into it.
void ctrlGUIContainer::ApplyControlParentPatch() {
  if (!window_) return;
  QWidget* ancestor = window_->parentWidget();
  // Covers the nearest three ancestors at most and stops earlier at a top-level window.
  // StrongFocus lets them take the focus both by tabbing and by clicking.
  for (int level = 0; level < 3 && ancestor; ++level, ancestor = ancestor->parentWidget()) {
    ancestor->setFocusPolicy(Qt::StrongFocus);
  }
}

}  // namespace qv
