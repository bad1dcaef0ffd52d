// CDDBuiltinLib: the run state, the abort-method list, the user-message id, the internal-error
// report, SaveValues and the end of the run.

#include "Lib/builtins/CDDBuiltinLib.h"

#include "Lib/common/API32Helpers.h"
#include "Lib/common/STRING_UTIL.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/automation/Collection.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"

QV_REGISTER_CLASS(qv::CDDBuiltinLib::kProgId, qv::CDDBuiltinLib::kClsid, qv::CDDBuiltinLib)

namespace qv {

namespace {
constexpr const char* kSource = "DtmCoreLib.CDDBuiltinLib";
constexpr std::int32_t kProcessAborted = 100;
constexpr std::int32_t kMethodNotInList = 1013;
constexpr std::int32_t kInternalError = 1900;
constexpr std::int32_t kActionAborted = 1901;
constexpr std::int32_t kMessageTitle = 11005;

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
}  // namespace

CDDBuiltinLib::CDDBuiltinLib()
    : abortMethods_(std::make_shared<DDItemList>()),
      usedVariables_(std::make_shared<Collection>()),
      variableIds_(std::make_shared<Collection>()) {
  const StatusMask responseCode{0x50, 0x00};
  const StatusMask commStatus{HartResponseCode::CommunicationErrorFlag, 0xFF};
  const StatusMask deviceStatus{HartDeviceStatus::Malfunction, 0x00};
  statusMasks_ = {responseCode, commStatus, deviceStatus};
  xmtrStatusMasks_ = statusMasks_;
}

CDDBuiltinLib::~CDDBuiltinLib() { Terminate(); }

void CDDBuiltinLib::SetComponentModel(const IDDComponentsPtr& ComponentModel) { componentModel_ = ComponentModel; }

IDDKernelPtr CDDBuiltinLib::Kernel() const {
  auto kernel = componentModel_ ? componentModel_->DDKernel() : nullptr;
  if (!kernel) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  return kernel;
}

IDDWorkerDBPtr CDDBuiltinLib::Database() const {
  auto database = componentModel_ ? componentModel_->DDWorkerDB() : nullptr;
  if (!database) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  return database;
}

IDDWorkerDBInternalPtr CDDBuiltinLib::DatabaseInternal() const { return databaseServices_.Of(Database()); }

IDDDTMGUIPtr CDDBuiltinLib::Gui() const {
  auto gui = componentModel_ ? componentModel_->DDGUI() : nullptr;
  if (!gui) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  return gui;
}

void CDDBuiltinLib::Initialize(const DDObjectPtr& CurrentObject, const std::string& CurrentMethodName) {
  currentObject_ = CurrentObject;
  const auto definition = currentObject_ ? currentObject_->ObjectDefinition() : nullptr;
  if (definition && definition->Kind() == DDItemKind::Variable) currentObject_ = Database()->ReadObject(definition);
  currentMethodName_ = CurrentMethodName;
}

DDItemListPtr CDDBuiltinLib::AbortMethodsList() { return abortMethods_->Copy(); }

std::string CDDBuiltinLib::GetLangResourceString(std::int32_t id) { return LangText(GetResourceString(id)); }

std::string CDDBuiltinLib::GetMethodTitle() {
  std::string title = GetLangResourceString(kMessageTitle);
  const auto method = Kernel()->GetMethod(DDDefinition::Create(currentMethodName_, DDItemKind::Method));
  if (method && !Trimmed(method->Label()).empty()) title = LangText(method->Label());
  return title;
}

void CDDBuiltinLib::PrepareMessage() {
  if (messageDisplayId_ != 0) Gui()->HideUserMessage(messageDisplayId_);
  messageDisplayId_ = -1;
}

std::int32_t CDDBuiltinLib::ShowMessage(std::int32_t icon, const std::string& title, const std::string& prompt,
                                        std::int32_t delayTime, const DDVariablePtr& inputVar) {
  PrepareMessage();
  return Gui()->ShowUserMessage(messageDisplayId_, static_cast<MessageKind::Kind>(icon), title, prompt, std::string(),
                                delayTime, inputVar);
}

void CDDBuiltinLib::Abort(bool UserNotify) {
  if (UserNotify) {
    const std::string title = GetMethodTitle();
    ShowMessage(MessageKind::Warning, title, GetLangResourceString(kProcessAborted), -1, nullptr);
  }
  isAbort_ = true;
}

std::int32_t CDDBuiltinLib::AddAbortMethod(const std::string& AbortMethodName) {
  abortMethods_->Add(DDDefinition::Create(AbortMethodName, DDItemKind::Method));
  return 0;
}

std::int32_t CDDBuiltinLib::RemoveAbortMethod(const std::string& AbortMethodName) {
  const auto position = abortMethods_->Find(DDDefinition::Create(AbortMethodName, DDItemKind::Method));
  if (position > 0) {
    abortMethods_->Remove(position);
  } else {
    ReportMessage(kMethodNotInList, {{"s", Variant(AbortMethodName)}});
  }
  return 0;
}

void CDDBuiltinLib::RemoveAllAbortMethod() { abortMethods_ = std::make_shared<DDItemList>(); }

void CDDBuiltinLib::ReportInternalError(const std::string& text) {
  if (messageDisplayId_ != 0) Gui()->HideUserMessage(messageDisplayId_);
  messageDisplayId_ = -1;
  const std::string report =
      GetLangResourceString(kInternalError) + "\r\n" + GetLangResourceString(kActionAborted) + "\r\n" + text;
  Gui()->EvaluationError(report);
  isInternalError_ = true;
  Abort(false);
  RemoveAllAbortMethod();
}

void CDDBuiltinLib::ReportMessage(std::int32_t id, std::initializer_list<std::pair<const char*, Variant>> values) {
  auto collection = std::make_shared<Collection>();
  for (const auto& [key, value] : values) collection->Add(value, Variant(key));
  ReportInternalError(FormatPrompt(GetResourceString(id), collection));
}

std::int32_t CDDBuiltinLib::SaveValues() {
  if (auto database = DatabaseInternal()) {
    database->CommitMethodVariables(usedVariables_);
  }
  usedVariables_ = std::make_shared<Collection>();
  const auto definition = currentObject_ ? currentObject_->ObjectDefinition() : nullptr;
  if (definition) currentObject_ = Database()->ReadObject(definition);
  return 0;
}

void CDDBuiltinLib::Terminate() noexcept {
  // Every step runs, whatever the one before it did; the object is going away.
  TryStep([&] {
    if (messageDisplayId_ != 0 && componentModel_) Gui()->HideUserMessage(messageDisplayId_);
  });
  TryStep([&] {
    if (!componentModel_) return;
    if (auto database = DatabaseInternal()) {
      database->RestoreMethodVariables(usedVariables_);
    }
  });
  TryStep([&] {
    const auto definition = currentObject_ ? currentObject_->ObjectDefinition() : nullptr;
    if (!componentModel_ || !definition || definition->Kind() != DDItemKind::Variable) return;
    const auto database = Database();
    const auto stored = database->ReadObject(definition);
    const auto storedVariable = stored ? stored->MakeVariable() : nullptr;
    const auto variable = currentObject_->MakeVariable();
    if (!variable || (storedVariable && variable->IsEqual(*storedVariable))) return;
    database->WriteObject(currentObject_);
    database->WriteValue(definition, variable->Value());
    database->SetVariableToBeWritten(definition, false);
    database->SetVariableAvailable(definition, false);
    Kernel()->ReadVariable(definition);
  });
  abortMethods_.reset();
  variableIds_.reset();
  usedVariables_.reset();
  currentObject_.reset();
  methodState_.reset();
  componentModel_.reset();
}

}  // namespace qv
