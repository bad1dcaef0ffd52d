#include "Lib/database/CDDSiStorManager.h"

#include "Lib/database/CDDWorkerDB.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr const char* kSource = "CDDSiStorManager";

std::shared_ptr<CDDWorkerDB> DatabaseOf(const IDDComponentsPtr& model) {
  if (!model) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  const auto database = model->DDWorkerDB();
  if (!database) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  auto own = std::dynamic_pointer_cast<CDDWorkerDB>(database);
  if (!own) RaiseVbError(VbErrorCode::TypeMismatch, kSource);
  return own;
}

}  // namespace

CDDSiStorManager::CDDSiStorManager() = default;

CDDSiStorManager::~CDDSiStorManager() { DisConnect(); }

void CDDSiStorManager::Initialize(const IDDComponentsPtr& OfflineModel, const IDDComponentsPtr& OnlineModel) {
  auto offlineDB = DatabaseOf(OfflineModel);
  auto onlineDB = DatabaseOf(OnlineModel);
  offlineModel_ = OfflineModel;
  onlineModel_ = OnlineModel;
  offlineDB_ = std::move(offlineDB);
  onlineDB_ = std::move(onlineDB);
  singleStorage_ = offlineDB_->GetSingleStorageDefinitions();
}

void CDDSiStorManager::DisConnect() {
  offlineModel_.reset();
  offlineDB_.reset();
  onlineModel_.reset();
  onlineDB_.reset();
  singleStorage_.reset();
}

bool CDDSiStorManager::IsSingleStorageObject(const DDDefinitionPtr& Definition) const {
  return Definition && singleStorage_ && singleStorage_->Exists(Definition->Name());
}

void CDDSiStorManager::Update(std::int32_t AccessMode, const DDObjectPtr& Obj) {
  if (!Obj) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  const auto& model = AccessMode != 0 ? offlineModel_ : onlineModel_;
  const auto& database = AccessMode != 0 ? offlineDB_ : onlineDB_;
  if (!database) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  // The receiving database stamps what it stores with its own change counter: hand it a copy, so
  // that the sender's entry keeps the stamps of the sender's counter.
  database->StoreObject(Obj->GetCopy(), false);
  if (const auto gui = model ? model->DDGUI() : nullptr) {
    const auto definition = Obj->ObjectDefinition();
    if (auto entry = definition ? database->FindEntry(definition->Name()) : nullptr) gui->ShowObject(entry);
  }
}

void CDDSiStorManager::WriteVariableValue(std::int32_t AccessMode, const DDDefinitionPtr& Definition,
                                          const Variant& Value) {
  const IDDComponentsPtr* model = nullptr;
  if (AccessMode == 0) model = &offlineModel_;
  if (AccessMode == 1) model = &onlineModel_;
  if (!model) return;
  if (!*model || !(*model)->DDKernel()) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  (*model)->DDKernel()->WriteVariable(Definition, Value);
}

void CDDSiStorManager::UploadVariableValue(const DDDefinitionPtr& Definition, const Variant& Value) {
  if (!offlineDB_) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  const auto entry = offlineDB_->ReadObject(Definition);
  const auto variable = entry ? entry->MakeVariable() : nullptr;
  if (!variable) return;
  variable->SetValue(Value);
  offlineDB_->WriteObject(variable->MakeObject());
}

DDObjectPtr CDDSiStorManager::ReadObject(std::int32_t AccessMode, const DDDefinitionPtr& Definition) {
  const auto& database = AccessMode != 0 ? onlineDB_ : offlineDB_;
  if (!database) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  return database->ReadObject(Definition);
}

}  // namespace qv
