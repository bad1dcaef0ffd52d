// The function table: the functions document the frame shows as the DTM's menu (standard,
// registered and SDK functions and the closing group) and the questions other parts ask of it.

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "Lib/businessobject/RegisteredFunctions.h"
#include "Lib/businessobject/SdkConfiguration.h"
#include "Lib/businessobject/TemplateFill.h"
#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/documents/CXMLTester.h"
#include "Lib/documents/clsXml.h"
#include "Lib/documents/xmlTools.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlNodeList.h"

namespace qv {

namespace {

enum TemplateIndex { kDocumentTemplate = 0, kStandardTemplate = 1, kFunctionTemplate = 2 };
constexpr const char* kTemplateFiles[] = {"DtmFunctions.XML", "StandardFunction.XML", "Function.XML"};

// A standard function: its label's string-table entry, its application id (standard template) or
// fixed name (function template), and the standard menu entry that offers it (0: always offered).
struct StandardFunction {
  std::int32_t id;
  std::int32_t label;
  std::string_view name;
  std::int32_t menu;
  bool standardTemplate;
  bool offlineFunction;  // enabled offline; the others only online
};

constexpr StandardFunction kStandardFunctions[] = {
    {FdtFunctionId::OfflineParameterize, 1501, FdtApplicationId::OfflineParameterize, 2, true, true},
    {FdtFunctionId::Configuration, 1515, FdtApplicationId::Configuration, 12, true, true},
    {FdtFunctionId::Diagnosis, 1509, FdtApplicationId::Diagnosis, 0, true, false},
    {FdtFunctionId::Observe, 1503, FdtApplicationId::Observe, 0, true, false},
    {FdtFunctionId::OnlineParameterize, 1502, FdtApplicationId::OnlineParameterize, 3, true, false},
    {FdtFunctionId::Force, 1505, FdtApplicationId::Force, 11, true, false},
    {FdtFunctionId::Hotkeys, 1507, "Hotkeys", 8, false, false},
    {FdtFunctionId::Selftest, 1510, "Selftest", 7, false, false},
    {FdtFunctionId::AdjustSetValue, 1514, FdtApplicationId::AdjustSetValue, 10, true, false},
    {FdtFunctionId::Trend, 1513, "Trend", 5, false, false},
    {FdtFunctionId::About, 21300, "About", 0, false, false},
};

// The functions an observer may not start.
bool ObserverDisabled(std::int32_t id) {
  return id == FdtFunctionId::OfflineParameterize || id == FdtFunctionId::Configuration || id == FdtFunctionId::Force ||
         id == FdtFunctionId::Hotkeys || id == FdtFunctionId::Selftest || id == FdtFunctionId::AdjustSetValue;
}

const StandardFunction& Standard(std::int32_t id) {
  return *std::find_if(std::begin(kStandardFunctions), std::end(kStandardFunctions),
                       [&](const StandardFunction& f) { return f.id == id; });
}

std::string Flag(bool value) { return value ? "1" : "0"; }

// The online states that show the online group: NotConnected, NoDevice, WrongDevice and Connected,
// the settled states of a set channel.
bool ShowsOnlineGroup(std::int32_t state) {
  return state == DTMOnlineStateNotConnected || state == DTMOnlineStateNoDevice || state == DTMOnlineStateWrongDevice ||
         state == DTMOnlineStateConnected;
}

std::vector<std::string>& RestrictedHosts() {
  static std::vector<std::string> names;
  return names;
}

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The file name of the program the DTM runs in; "" when it cannot be found.
std::string HostExecutableName() {
  std::error_code error;
  const auto path = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::string() : path.filename().string();
}

// One entry of the function template with its placeholders filled.
struct FunctionEntryValues {
  std::string id;
  std::string label;
  std::string name;
  std::string help;
  bool printable = false;
  bool enabled = true;
  bool hidden = false;
  bool resizable = true;
};

std::string FunctionEntry(const std::string& pattern, const FunctionEntryValues& v) {
  return TemplateFill::Fill(pattern, {{"$(FUNCTION_ID)", v.id},
                                      {"$(LABEL)", TemplateFill::Encoded(v.label)},
                                      {"$(NAME)", TemplateFill::Encoded(v.name)},
                                      {"$(HELP)", TemplateFill::Encoded(v.help)},
                                      {"$(PRINTABLE)", Flag(v.printable)},
                                      {"$(ENABLED)", Flag(v.enabled)},
                                      {"$(HIDDEN)", Flag(v.hidden)},
                                      {"$(RESIZABLE)", Flag(v.resizable)}});
}

std::string ReplaceFirst(std::string text, const std::string& from, const std::string& to) {
  if (const auto at = text.find(from); at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

std::string AsSeparator(const std::string& entry) { return ReplaceFirst(entry, "separator=\"0\"", "separator=\"1\""); }
std::string WithoutGui(const std::string& entry, bool withBlank) {
  return withBlank ? ReplaceFirst(entry, "hasGUI=\"1\" ", "hasGUI=\"0\" ") : ReplaceFirst(entry, "hasGUI=\"1\"", "hasGUI=\"0\"");
}

}  // namespace

const CStdCodeParams& clsFDT12BusinessObject::ActiveSettings() {
  static const CStdCodeParams defaults;
  const auto& shared = StdCodeParams();
  return shared ? *shared : defaults;
}

void clsFDT12BusinessObject::SetRestrictedHosts(std::vector<std::string> names) {
  for (auto& name : names) name = Upper(name);
  RestrictedHosts() = std::move(names);
}

bool clsFDT12BusinessObject::IsRestrictedHost() {
  if (!hostChecked_) {
    const std::string host = Upper(HostExecutableName());
    const auto& names = RestrictedHosts();
    hostListed_ = std::any_of(names.begin(), names.end(),
                              [&](const std::string& name) { return !name.empty() && host.find(name) != std::string::npos; });
    hostChecked_ = true;
  }
  return hostListed_;
}

bool clsFDT12BusinessObject::IsHiddenInHost(std::int32_t functionId) {
  return functionId >= 20900 && functionId <= 20999 && IsRestrictedHost();
}

bool clsFDT12BusinessObject::IsFunctionBlocked(std::int32_t functionId) {
  if (activeModalFunctionId_ != 0) return true;
  bool blocked = false;
  if (!ActiveSettings().PrmEnableMultipleGUIInstance()) {
    blocked = std::find(openFunctions_.begin(), openFunctions_.end(), functionId) != openFunctions_.end();
  }
  if (onlineActionRunning_ && sdkFunctions_) {
    const auto it = std::find_if(sdkFunctions_->begin(), sdkFunctions_->end(),
                                 [&](const clsDTMFunction& f) { return f.FunctionID == functionId; });
    if (it != sdkFunctions_->end() && it->Modal) blocked = true;
  }
  return blocked;
}

void clsFDT12BusinessObject::LoadSdkFunctions() {
  sdkFunctions_.emplace();
  for (const auto& entry : SdkConfiguration::Read(GetKernelInformation(), schemaPath_)) {
    const bool known = std::any_of(sdkFunctions_->begin(), sdkFunctions_->end(),
                                   [&](const clsDTMFunction& f) { return f.FunctionID == entry.FunctionID; });
    if (known) continue;
    clsDTMFunction function;
    function.FunctionID = entry.FunctionID;
    function.ID = entry.ID;
    function.FuncLabel = entry.Label;
    function.Printable = entry.Printable;
    function.RequiresOnline = entry.RequiresOnline;
    function.Modal = entry.Modal;
    sdkFunctions_->push_back(std::move(function));
  }
}

std::vector<std::int32_t> clsFDT12BusinessObject::ParseFunctionList(const std::string& text) {
  std::vector<std::int32_t> functions;
  std::size_t at = 0;
  while (at <= text.size()) {
    const auto end = std::min(text.find(';', at), text.size());
    const std::string part = text.substr(at, end - at);
    at = end + 1;
    const auto first = part.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const std::string trimmed = part.substr(first, part.find_last_not_of(' ') - first + 1);
    const bool numeric = trimmed.find_first_not_of("+-0123456789.") == std::string::npos;
    const auto value = numeric ? TryValue([&] { return CInt(Variant(trimmed)); }) : std::nullopt;
    if (!value || *value == 0) continue;
    if (std::find(functions.begin(), functions.end(), *value) == functions.end()) functions.push_back(*value);
  }
  return functions;
}

bool clsFDT12BusinessObject::IsPrintableStdFunction(std::int32_t functionId) const {
  return std::find(nonPrintableFunctions_.begin(), nonPrintableFunctions_.end(), functionId) ==
         nonPrintableFunctions_.end();
}

bool clsFDT12BusinessObject::RegisteredFunctionPrintable(std::int32_t functionId, bool online, bool& printable) {
  const auto function = RegisteredFunctions::Find(ddClass_, functionId);
  if (!function) return false;
  const auto& settings = ActiveSettings();
  bool enabled = function->OnlineUse ? online : !(online && settings.PrmOfflineUIsWhenOfflineOnly());
  if (!settings.PrmEnableMultipleGUIInstance() && IsFunctionBlocked(functionId)) enabled = false;
  if (IsObserver()) enabled = false;
  printable = function->Printable && enabled;
  return true;
}

bool clsFDT12BusinessObject::SdkFunctionPrintable(std::int32_t functionId, bool& printable) {
  for (const auto& entry : SdkConfiguration::Read(GetKernelInformation(), schemaPath_)) {
    if (entry.FunctionID != functionId || !entry.HasPrintable) continue;
    printable = entry.Printable;
    return true;
  }
  return false;
}

// The user information reaches the models when the frame asks for the functions.
std::string clsFDT12BusinessObject::GetFunctions(const std::string& operationState) {
  if (dtmState_ != DtmState::Running && !DtmState::IsConfigured(dtmState_)) return {};
  if (!sdkFunctions_) LoadSdkFunctions();

  clsXml reader;
  reader.SetSchemaPath(schemaPath_);
  TryStep([&] { reader.SetXmlStream(operationState); });
  const auto fdt = reader.FindElements("FDT");
  const auto element = fdt && fdt->length() > 0 ? std::dynamic_pointer_cast<XmlElement>(fdt->item(0)) : nullptr;
  if (!element || element->getAttribute("operationPhase").value_or("").empty()) return {};

  ApplyUserInformation();
  for (int i = 0; i < 3; ++i) {
    if (functionTemplates_[i].empty()) {
      functionTemplates_[i] = TryValue([&] { return xmlTools::ReadTemplateFile(kTemplateFiles[i]); }).value_or("");
    }
  }
  const std::string document = TemplateFill::Fill(
      functionTemplates_[kDocumentTemplate], {{"$(DTMFUNCTIONS)", dataSetLockedByOther_ ? std::string() : FunctionsDocument()}});
  TraceFdtCall("IDtm_GetFunctions\r\nresult: " + document);
  if (xmlTester_) TryStep([&] { xmlTester_->Test(document, "IDtm_GetFunctions result"); });
  return document;
}

// The entries of the functions document, in the order the frame shows them.
std::string clsFDT12BusinessObject::FunctionsDocument() {
  const auto information = GetKernelInformation();
  if (!information) return {};
  const auto& settings = ActiveSettings();
  std::int32_t onlineState = DTMOnlineStateNoConnection;
  if (onlineModel_ && parentComm_) {
    onlineState = TryValue([&] {
                    const auto variable = onlineModel_->DDKernel()->ReadVariable(
                        DDDefinition::Create(LibraryItem::DTMOnlineState, DDItemKind::Variable));
                    return variable ? CLng(variable->Value()) : DTMOnlineStateNoConnection;
                  }).value_or(DTMOnlineStateNoConnection);
  }
  const bool online = onlineState != DTMOnlineStateNoConnection;
  const bool offlineEnabled = !(settings.PrmOfflineUIsWhenOfflineOnly() && online);
  const bool multiple = settings.PrmEnableMultipleGUIInstance();
  const auto language = Variant(languageCode_);
  const auto text = [&](std::int32_t entry) { return LangText(AccessStandardString(entry).ToString(), language); };
  const auto menu = [&](std::int32_t entry) {
    return !TryValue([&] { return information->StdMenuEntry(entry); }).value_or("").empty();
  };
  const auto& standardPattern = functionTemplates_[kStandardTemplate];
  const auto& functionPattern = functionTemplates_[kFunctionTemplate];

  const auto standardEntry = [&](std::int32_t id) {
    const auto& function = Standard(id);
    bool enabled = function.offlineFunction ? offlineEnabled : (id == FdtFunctionId::About || online);
    if (!multiple && IsFunctionBlocked(id)) enabled = false;
    if (IsObserver() &&
        (ObserverDisabled(id) || (id == FdtFunctionId::Diagnosis && !settings.PrmRegObserverDiagnosisView_Enabled()))) {
      enabled = false;
    }
    bool printable = false;
    if (id == FdtFunctionId::OfflineParameterize || id == FdtFunctionId::Configuration)
      printable = IsPrintableStdFunction(id);
    else if (id != FdtFunctionId::Trend && id != FdtFunctionId::About) printable = online && IsPrintableStdFunction(id);
    if (function.standardTemplate) {
      return TemplateFill::Fill(standardPattern, {{"$(FUNCTION_ID)", std::to_string(id)},
                                                  {"$(NAME)", TemplateFill::Encoded(text(function.label))},
                                                  {"$(APPLICATIONID)", std::string(function.name)},
                                                  {"$(HELP)", ""},
                                                  {"$(PRINTABLE)", Flag(printable)},
                                                  {"$(ENABLED)", Flag(enabled)},
                                                  {"$(HIDDEN)", "0"},
                                                  {"$(RESIZABLE)", "1"}});
    }
    return FunctionEntry(functionPattern, {std::to_string(id), text(function.label), std::string(function.name), "",
                                           printable, enabled, false, id != FdtFunctionId::About});
  };
  const auto offered = [&](std::int32_t id) {
    const auto& function = Standard(id);
    if (id == FdtFunctionId::OfflineParameterize) return menu(function.menu) || settings.PrmUseConnectionMenu();
    return function.menu == 0 || menu(function.menu);
  };

  std::string entries;
  for (const std::int32_t id :
       {FdtFunctionId::OfflineParameterize, FdtFunctionId::Configuration, FdtFunctionId::Diagnosis,
        FdtFunctionId::Observe, FdtFunctionId::OnlineParameterize, FdtFunctionId::Force, FdtFunctionId::Hotkeys,
        FdtFunctionId::Selftest, FdtFunctionId::AdjustSetValue}) {
    if (offered(id)) entries += standardEntry(id);
  }

  for (const auto& function : RegisteredFunctions::Read(ddClass_)) {
    if (!function.Complete()) continue;
    bool enabled = function.OnlineUse ? online : !(online && settings.PrmOfflineUIsWhenOfflineOnly());
    if (!multiple && IsFunctionBlocked(function.FunctionID)) enabled = false;
    if (IsObserver()) enabled = false;
    entries += FunctionEntry(functionPattern,
                             {std::to_string(function.FunctionID), LangText(*function.Label, language),
                              LangText(*function.Name, language), LangText(function.Help, language),
                              enabled && function.Printable, enabled, false, true});
  }

  for (const auto& function : SdkConfiguration::Read(information, schemaPath_)) {
    const std::string label = LangText(function.Label, language);
    if (label.empty()) continue;
    bool enabled = function.RequiresOnline ? online : true;
    if (IsFunctionBlocked(function.FunctionID) || IsObserver()) enabled = false;
    const bool hidden = IsHiddenInHost(function.FunctionID);
    if (hidden) enabled = false;
    entries += FunctionEntry(functionPattern,
                             {std::to_string(function.FunctionID), label, label, "", function.Printable, enabled, hidden, true});
  }

  entries += WithoutGui(AsSeparator(FunctionEntry(functionPattern, {std::to_string(FdtFunctionId::OnlineGroup), "", "",
                                                                    "", false, true, false, true})),
                        false);
  if (offered(FdtFunctionId::Trend)) entries += standardEntry(FdtFunctionId::Trend);
  entries += standardEntry(FdtFunctionId::About);

  if (ShowsOnlineGroup(onlineState)) {
    entries +=
        AsSeparator(WithoutGui(FunctionEntry(functionPattern, {std::to_string(FdtFunctionId::OnlineGroup), "",
                                                               "Online Functions", "", false, false, false, true}),
                               true));
    const bool refresh = onlineState == DTMOnlineStateConnected;
    entries += WithoutGui(
        FunctionEntry(functionPattern, {std::to_string(refresh ? FdtFunctionId::Refresh : FdtFunctionId::Reconnect),
                                        text(refresh ? 21380 : 21370), refresh ? "Refresh" : "Reconnect",
                                        refresh ? text(21381) : "", false, activeModalFunctionId_ == 0, false, true}),
        false);
  }
  return entries;
}

}  // namespace qv
