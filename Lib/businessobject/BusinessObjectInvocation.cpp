// Starting functions: the control's ProgID and class identifier the frame asks for, the invoke
// request of the functions without a window (reconnect, refresh), the DTM's own requests to open a
// function, and the bookkeeping of the running function windows and of the modal one.

#include <algorithm>

#include "Lib/businessobject/DataSetCleanScope.h"
#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/STRING_UTIL.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/documents/DtmClassInformation.h"
#include "Lib/documents/clsXml.h"
#include "Lib/gui/CDDBOWatcher.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IGuiManagerControl.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Conversions.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtActiveX.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/registry/RegUtil.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {

namespace {

// Identifiers that get a control class even when sdkFunctions_ does not list them. Refresh and
// Reconnect stand here too, but GetActiveXProgId returns an empty text for them before it searches
// this table.
constexpr std::int32_t kKnownFunctions[] = {
    FdtFunctionId::Refresh,        FdtFunctionId::Reconnect,    FdtFunctionId::OfflineParameterize,
    FdtFunctionId::Diagnosis,      FdtFunctionId::Reserved4,    FdtFunctionId::Reserved8,
    FdtFunctionId::Observe,        FdtFunctionId::Force,        FdtFunctionId::OnlineParameterize,
    FdtFunctionId::Hotkeys,        FdtFunctionId::Trend,        FdtFunctionId::Selftest,
    FdtFunctionId::AdjustSetValue, FdtFunctionId::Compare,      FdtFunctionId::Configuration,
    FdtFunctionId::Reserved2304,   FdtFunctionId::Reserved2305, FdtFunctionId::About};

constexpr const char* kGuiContainerClass = "DtmCoreCtrl.ctrlGUIContainer";
constexpr const char* kAboutClass = "DtmCoreCtrl.ctrlAbout";
constexpr const char* kCompareClass = "DtmCoreCtrl.ctrlCompare";

// The function-call document the DTM sends the frame to open a function's window.
std::string FunctionCallDocument(std::int32_t functionId) {
  // The identifier goes in as decimal text under func:functionId, the attribute that FunctionIdOf
  // reads from the same FDT/FDTFunctionCall element. For identifier 5 the element reads
  // func:functionId="5". Both places must change together.
  return "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMFunctionCallSchema.xml\" "
         "xmlns:func=\"x-schema:DTMFunctionsSchema.xml\" xmlns:appId=\"x-schema:FDTApplicationIdSchema.xml\" "
         "xmlns:ops=\"x-schema:FDTOperationPhaseSchema.xml\" ><FDTFunctionCall func:functionId=\"" +
         std::to_string(functionId) + "\"/></FDT>";
}

}  // namespace

// A document that cannot be read, a missing element or attribute and a text that is no number all
// end as 0, because TryValue turns the failure into an empty optional. The callers get no
// exception from here, only that number to test.
std::int32_t clsFDT12BusinessObject::FunctionIdOf(const std::string& functionCall) {
  return TryValue([&] {
           clsXml reader;
           reader.SetSchemaPath(schemaPath_);
           reader.SetXmlStream(functionCall);
           std::shared_ptr<XmlNode> root;
           const auto call = reader.GetFirstElement("FDT/FDTFunctionCall", root);
           const auto text = call ? call->getAttribute("func:functionId") : std::nullopt;
           // Thrown only to leave the lambda: TryValue catches it and the method returns 0.
           if (!text) throw ComError(E_FAIL, kSource, "No function identifier");
           return CLng(Variant(DtmClassInformation::Trimmed(*text)));
         })
      .value_or(0);
}

// An empty text tells the frame that there is no window to open. That is the answer in the states
// without a usable instance, for functions that run without a window and for unknown identifiers.
std::string clsFDT12BusinessObject::GetActiveXProgId(const std::string& functionCall) {
  using namespace DtmState;
  if (StateIsOneOf({NewCreated, Destroyed, Zombie})) return {};
  const std::int32_t id = FunctionIdOf(functionCall);
  if (id == FdtFunctionId::OnlineGroup || id == FdtFunctionId::Refresh || id == FdtFunctionId::Reconnect) return {};
  // The SDK's functions add to the fixed table. sdkFunctions_ may be unset, as it is after
  // PrepareToRelease, and then the table alone decides.
  const bool known = std::find(std::begin(kKnownFunctions), std::end(kKnownFunctions), id) != std::end(kKnownFunctions) ||
                     (sdkFunctions_ && std::any_of(sdkFunctions_->begin(), sdkFunctions_->end(),
                                                   [&](const clsDTMFunction& f) { return f.FunctionID == id; }));
  // A negative identifier gets no control even when the SDK list contains it.
  if (!known || id < 0) return {};
  // Compare and About have controls of their own; the other accepted functions, the SDK's
  // included, share the container control.
  if (id == FdtFunctionId::Compare) return kCompareClass;
  if (id == FdtFunctionId::About) return kAboutClass;
  return kGuiContainerClass;
}

// Looks up the class identifier of the control GetActiveXProgId names and returns it without
// braces. An empty result means either that the function has no control or that the registry gave
// no value.
std::string clsFDT12BusinessObject::GetActiveXGuid(const std::string& functionCall) {
  const std::string progId = GetActiveXProgId(functionCall);
  if (progId.empty()) return {};
  std::string clsid = TryValue([&] {
                        return CStr(GetRegValue("\\HKEY_CLASSES_ROOT\\" + progId + "\\CLSID", "", Variant(std::string())));
                      }).value_or("");
  // The opening brace and what stands before it go first, then the text is cut at the closing one.
  // "{1234-AB}" becomes "1234-AB}" and then "1234-AB", as the brace is now found at position 7. A
  // text without braces passes unchanged.
  if (const auto open = clsid.find('{'); open != std::string::npos) clsid.erase(0, open + 1);
  if (const auto close = clsid.find('}'); close != std::string::npos) clsid.resize(close);
  return clsid;
}

// True means that a job was started, not that the refresh or reconnect succeeded. The online model
// must exist already: this request does not build one, and without it the answer is False.
bool clsFDT12BusinessObject::InvokeFunctionRequest(const std::string& invokeId, const std::string& functionCall) {
  if (!DtmState::IsConfigured(dtmState_)) return false;
  const std::int32_t id = FunctionIdOf(functionCall);
  bool result = false;
  if ((id == FdtFunctionId::Refresh || id == FdtFunctionId::Reconnect) && onlineModel_) {
    jobHandler_->StartJob(invokeId, id == FdtFunctionId::Refresh ? JobKind::Refresh : JobKind::Reconnect);
    result = true;
  }
  // Refusals are traced as well, apart from the early return above for an instance that is not
  // configured.
  TraceFdtCall("InvokeFunctionRequest(" + invokeId + ", " + std::to_string(id) + ") = " + (result ? "True" : "False"));
  return result;
}

// Refresh and reconnect become jobs, only where online work is possible; any other function's
// window is asked of the frame.
bool clsFDT12BusinessObject::InvokeInternalFunction(std::int32_t FunctionId, const std::string& InvokeID) {
  // Unlike InvokeFunctionRequest this takes the identifier itself. A refresh or reconnect that
  // cannot run returns false here and does not fall through to the window request below.
  if (FunctionId == FdtFunctionId::Refresh || FunctionId == FdtFunctionId::Reconnect) {
    if (!DtmState::IsConfigured(dtmState_) || !onlineModel_) return false;
    jobHandler_->StartJob(InvokeID, FunctionId == FdtFunctionId::Refresh ? JobKind::Refresh : JobKind::Reconnect);
    return true;
  }
  // No container is an ordinary refusal, whereas a container without the ActiveX interface is
  // raised as an error. The caller has to be ready for both.
  if (!parentContainer_) return false;
  const auto activeX = std::dynamic_pointer_cast<IFdtActiveX>(parentContainer_);
  if (!activeX) throw ComError(E_NOINTERFACE, kSource, "The frame offers no IFdtActiveX.");
  return activeX->OpenActiveXControlRequest(systemTag_, FunctionCallDocument(FunctionId));
}

// Keeps the part before the first dot and appends the kernel information's class:
// "Abc.DDDataModel" gives "Abc.KernelInformation". A name without a dot is used as it stands. A
// failed creation is not caught here.
IKernelInformationPtr clsFDT12BusinessObject::CreateKernelInformation(const std::string& progId) {
  std::string name = progId;
  if (const auto dot = name.find('.'); dot != std::string::npos) name = name.substr(0, dot) + ".KernelInformation";
  return CreateObjectAs<IKernelInformation>(name);
}

// Keeps a standard variable equal in both models. The offline model is built if it does not exist
// yet, so a first write can set off the whole build; the online model is written only when it is
// already there.
void clsFDT12BusinessObject::WriteStdValue(const std::string& name, const Variant& value) {
  const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
  {
    // The braces end the life of the clean scope right after the offline write, so that the online
    // write below stays outside it.
    const auto offline = OfflineComponents();
    const DataSetCleanScope clean(offline);
    offline->DDWorkerDB()->WriteValue(definition, value);
  }
  if (onlineModel_) onlineModel_->DDWorkerDB()->WriteValue(definition, value);
}

// Rebuilds the whole text from openFunctions_ on each change. Open functions 5 and 7 with the IDs
// A and B give " 5(A) 7(B)", each entry with a leading blank. Functions the SDK list does not know
// are left out, and an empty text clears the variable when none remains.
void clsFDT12BusinessObject::UpdateDisabledFunctionIds() {
  std::string text;
  if (sdkFunctions_) {
    for (const std::int32_t id : openFunctions_) {
      const auto it = std::find_if(sdkFunctions_->begin(), sdkFunctions_->end(),
                                   [&](const clsDTMFunction& f) { return f.FunctionID == id; });
      if (it != sdkFunctions_->end()) text.append(1, ' ').append(std::to_string(id)).append(1, '(').append(it->ID).append(1, ')');
    }
  }
  WriteStdValue(LibraryItem::DisabledFunctionIds, Variant(text));
}

// Message and function label are both taken in the current language before the label replaces the
// placeholder, so the two parts of the sentence match.
std::string clsFDT12BusinessObject::ModalWarning(const clsDTMFunction& function) {
  const Variant language(languageCode_);
  return ReplaceAll(LangText(AccessStandardString(22101).ToString(), language), "%TITLE",
                    LangText(function.FuncLabel, language));
}

// Decides whether a function's window may open. False is returned in one case: several instances
// are switched off and the function is open already. A data set that cannot be locked does not
// prevent the window, it only changes what is recorded.
bool clsFDT12BusinessObject::ActiveXControlInit(std::int32_t FunctionID) {
  const bool multiple = ActiveSettings().PrmEnableMultipleGUIInstance();
  const bool open = std::find(openFunctions_.begin(), openFunctions_.end(), FunctionID) != openFunctions_.end();
  if (!multiple && open) return false;
  // The entry is copied, so the steps below do not depend on the SDK list staying unchanged while
  // the standard variables are written.
  std::optional<clsDTMFunction> sdk;
  if (sdkFunctions_) {
    const auto it = std::find_if(sdkFunctions_->begin(), sdkFunctions_->end(),
                                 [&](const clsDTMFunction& f) { return f.FunctionID == FunctionID; });
    if (it != sdkFunctions_->end()) sdk = *it;
  }
  const bool modal = sdk && sdk->Modal;
  // The open function and the modal one are recorded only by a window that got the lock. A window
  // that is not modal and did not get it opens without any entry and without a notice to the
  // frame.
  if (LockDataSet()) {
    if (!multiple) {
      openFunctions_.push_back(FunctionID);
      UpdateDisabledFunctionIds();
    }
    if (modal) {
      activeModalFunctionId_ = FunctionID;
      WriteStdValue(LibraryItem::DataSetLockState, Variant(std::int16_t{2}));
      WriteStdValue(LibraryItem::ActiveModalFunctionId, Variant(static_cast<std::int16_t>(FunctionID)));
      WriteStdValue(LibraryItem::ProgressTitle, Variant(ModalWarning(*sdk)));
    }
    SendFunctionChanged();
  } else if (modal) {
    // A modal function without the lock is not kept as the modal one: member and variable both go
    // back to 0, and the frame is told to ask for the functions again.
    activeModalFunctionId_ = 0;
    WriteStdValue(LibraryItem::ActiveModalFunctionId, Variant(std::int16_t{0}));
    SendFunctionChanged();
  }
  return true;
}

bool clsFDT12BusinessObject::ActiveXControlRelease(std::int32_t FunctionID) {
  // While a modal function is active, only that function can be released. With 5 modal, a release
  // of 7 returns false and changes nothing; with 0 stored, any function passes.
  if (activeModalFunctionId_ != 0 && activeModalFunctionId_ != FunctionID) return false;
  if (!ActiveSettings().PrmEnableMultipleGUIInstance()) {
    // At most one entry is erased, and a function that is not listed is no error. The variable is
    // rewritten in either case.
    if (const auto it = std::find(openFunctions_.begin(), openFunctions_.end(), FunctionID); it != openFunctions_.end()) {
      openFunctions_.erase(it);
    }
    UpdateDisabledFunctionIds();
  }
  // Undoes the three values ActiveXControlInit wrote for a modal function. They must stay matched:
  // a value added there needs its reset here.
  if (activeModalFunctionId_ != 0 && activeModalFunctionId_ == FunctionID) {
    activeModalFunctionId_ = 0;
    WriteStdValue(LibraryItem::DataSetLockState, Variant(std::int16_t{0}));
    WriteStdValue(LibraryItem::ActiveModalFunctionId, Variant(std::int16_t{0}));
    WriteStdValue(LibraryItem::ProgressTitle, Variant(std::string()));
  }
  SendFunctionChanged();
  return true;
}

void clsFDT12BusinessObject::ActiveXControlOpened(const std::string&) {
  throw ComError(E_NOTIMPL, "clsFDT12BusinessObject", "ActiveXControlOpened is not implemented.");
}
void clsFDT12BusinessObject::ActiveXControlClosed(const std::string&) {
  throw ComError(E_NOTIMPL, "clsFDT12BusinessObject", "ActiveXControlClosed is not implemented.");
}

// Joins the two lists: ActiveXControlInit works by function, activeFunctions_ by invoke
// identifier. A successful call has to be followed by AXRelease with the same InvokeID, because
// PrepareToDelete refuses as long as an entry remains.
bool clsFDT12BusinessObject::AXInitialize(std::int32_t FunctionID, const std::string& InvokeID) {
  const bool result = ActiveXControlInit(FunctionID);
  if (result) AddActiveFunction(InvokeID, FunctionID);
  return result;
}

bool clsFDT12BusinessObject::AXRelease(std::int32_t FunctionID, const std::string& InvokeID) {
  const bool result = ActiveXControlRelease(FunctionID);
  // A refused release keeps both the entry and the lock. The lock is given up last, after
  // ActiveXControlRelease has written the standard variables back.
  if (result) {
    RemoveActiveFunction(InvokeID);
    UnLockDataSet();
  }
  return result;
}

void clsFDT12BusinessObject::AddActiveFunction(const std::string& invokeId, std::int32_t functionId) {
  // The invoke identifier is the key. A second call with the same one keeps the first entry, even
  // when its function identifier differs.
  const bool present = std::any_of(activeFunctions_.begin(), activeFunctions_.end(),
                                   [&](const clsDTMFunction& f) { return f.InvokeID == invokeId; });
  if (present) return;
  clsDTMFunction function;
  function.FunctionID = functionId;
  function.InvokeID = invokeId;
  activeFunctions_.push_back(std::move(function));
}

// The watcher gets a shared pointer to this object, so the object must already be owned by one,
// and DetachWatcher must run later to break the circle. A model whose GUI offers no manager
// control simply leaves the watcher unregistered.
void clsFDT12BusinessObject::AttachWatcher(std::shared_ptr<CDDBOWatcher>& watcher, const IDDComponentsPtr& model,
                                           std::int32_t kind) {
  watcher = std::make_shared<CDDBOWatcher>();
  watcher->Initialize(shared_from_this(), model, kind);
  if (auto gui = std::dynamic_pointer_cast<IGuiManagerControl>(model->DDGUI())) gui->RegisterCtrl(watcher);
}

// Each step runs on its own, so a failure in Terminate does not keep the watcher registered. The
// model is needed to find the GUI manager and should still exist. An empty watcher returns at
// once, which allows a repeated call.
void clsFDT12BusinessObject::DetachWatcher(std::shared_ptr<CDDBOWatcher>& watcher, const IDDComponentsPtr& model) {
  if (!watcher) return;
  TryStep([&] { watcher->Terminate(); });
  TryStep([&] {
    if (auto gui = model ? std::dynamic_pointer_cast<IGuiManagerControl>(model->DDGUI()) : nullptr) gui->UnregisterCtrl(watcher);
  });
  watcher.reset();
}

// Returns a copy, in the order in which the functions were added, so a caller may release
// functions while going through it.
std::vector<std::string> clsFDT12BusinessObject::ActiveFunctionInvokeIds() {
  std::vector<std::string> ids;
  for (const auto& function : activeFunctions_) ids.push_back(function.InvokeID);
  return ids;
}

}  // namespace qv
