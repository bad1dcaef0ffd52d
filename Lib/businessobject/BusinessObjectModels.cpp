// The business object's component models: the offline model (the data set) and the online model
// (the device), built on first use by class name, with their settings, standard variables and
// the links between them; the kernel information and library settings; PrepareTermination.

#include <exception>

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/audittrail/CAuditTrailManager.h"
#include "Lib/businessobject/DataSetCleanScope.h"
#include "Lib/kernel/KernelServices.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/common/modEventDispatcher.h"
#include "Lib/communication/CDDCommWrapper.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/gui/clsDiagnosis.h"
#include "Lib/gui/clsFdtDialogProvider.h"
#include "Lib/database/CDDSiStorManager.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/documents/CXMLTester.h"
#include "Lib/documents/FDT12Utils.h"
#include "Lib/documents/clsFDT12PersistData.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/kernel/CHARTKernel.h"
#include "Lib/stdmodel/CFDTDataModel.h"
#include "Lib/stdmodel/DataSetState.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDDebugTracer.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/gui/IGuiManagerControl.h"
#include "interfaces/gui/IModalMessage.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/automation/Collection.h"
#include "platform/com/CreateObject.h"
#include "platform/com/HallmoorError.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/locale/UserNation.h"
#include "platform/sdk/ISDKManager.h"

namespace qv {

namespace {
// The two kinds tell kernel, database, watcher and storage manager which model they belong to. The
// same numbers must be used in all of these calls.
constexpr std::int32_t kOfflineKind = 0;
constexpr std::int32_t kOnlineKind = 1;
constexpr HRESULT kCreationFailed = static_cast<HRESULT>(0x80045002u);

DDDefinitionPtr Variable(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

IDataBaseExtensionPtr DatabaseExtension(const IDDComponentsPtr& model) {
  return std::dynamic_pointer_cast<IDataBaseExtension>(model->DDWorkerDB());
}

std::shared_ptr<IGuiManagerControl> GuiControl(const IDDComponentsPtr& model) {
  // Accepts a null model, so callers need to test only the result.
  return model ? std::dynamic_pointer_cast<IGuiManagerControl>(model->DDGUI()) : nullptr;
}

// Falls back to default settings until GetKernelInformation has installed the shared ones. The
// reference should not be kept for long, since that method replaces the shared object.
const CStdCodeParams& Settings() {
  static const CStdCodeParams defaults;
  const auto& shared = StdCodeParams();
  return shared ? *shared : defaults;
}

// The user's nation identifier, from the country of the host's locale (0 when unknown); its low
// 16 bits are kept.
std::int16_t UserNation() { return static_cast<std::int16_t>(UserNationGeoId() & 0xFFFF); }

// A tag padded with blanks to the tag variable's size, as the device holds it.
std::string PaddedTag(const IDDComponentsPtr& model, std::string tag) {
  // A kernel that cannot supply the variable leaves the tag unpadded instead of failing.
  const auto variable = TryValue([&] { return model->DDKernel()->GetVariable(Variable("tag")); }).value_or(nullptr);
  const auto type = variable ? variable->TypeInfo() : nullptr;
  // With a size of 8, "AB12" gets four blanks. A tag that is as long as the variable or longer is
  // not cut.
  if (type && type->Size() > static_cast<std::int32_t>(tag.size())) tag.resize(static_cast<std::size_t>(type->Size()), ' ');
  return tag;
}
}  // namespace

IKernelInformationPtr clsFDT12BusinessObject::GetKernelInformation() {
  // The settings are loaded together with the kernel information, since both depend on ddClass_.
  // If the creation fails, the member stays null and the next call tries everything again.
  if (!kernelInformation_) {
    kernelInformation_ = TryValue([&] {
                           return CreateObjectAs<IKernelInformation>(CDDComponents::KernelInformationClass(ddClass_));
                         }).value_or(nullptr);
    // The new settings are installed before they are initialised, so Settings() already refers to
    // them when the filter method is read below, even if Initialize failed halfway.
    TryStep([&] {
      auto settings = std::make_shared<CStdCodeParams>();
      StdCodeParams() = settings;
      settings->Initialize(ddClass_);
    });
    TryStep([&] { DefaultFilterMethod() = Settings().PrmDispatchMessageFilterMethod(); });
  }
  return kernelInformation_;
}

// Without a class there is nothing to start yet, which counts as success. The method either
// returns true or throws. InitNew turns the exception into a refusal.
bool clsFDT12BusinessObject::StartDtm() {
  if (ddClass_.empty()) return true;
  // The failure names the class that is missing rather than a user abort.
  if (!GetKernelInformation()) {
    throw ComError(FRAME_E_USER_ABORT, FrameErrorSource,
                   "The kernel information " + CDDComponents::KernelInformationClass(ddClass_) + " cannot be created.");
  }
  return true;
}

// These two return what exists, possibly null, and never start a build, unlike OfflineComponents
// and OnlineComponents.
IDDComponentsPtr clsFDT12BusinessObject::ExistingOfflineModel() { return offlineModel_; }
IDDComponentsPtr clsFDT12BusinessObject::ExistingOnlineModel() { return onlineModel_; }

// The XML tester is tried on each call, not only after the build: the schema path may arrive
// later, and InitializeXmlTester returns at once when there is nothing to do.
IDDComponentsPtr clsFDT12BusinessObject::OfflineComponents() {
  if (!offlineModel_) BuildOfflineModel();
  InitializeXmlTester();
  return offlineModel_;
}

IDDComponentsPtr clsFDT12BusinessObject::OnlineComponents() {
  // The offline model has to exist first, because BuildOnlineModel takes the single-storage values
  // and the bus category from it.
  if (!offlineModel_) OfflineComponents();
  if (!onlineModel_) BuildOnlineModel();
  return onlineModel_;
}

// Does not return. The user sees the cause with its number, while the caller gets the general
// creation error with the class line only. The half-built model is dropped before the throw, so
// that a later call can start a new build.
void clsFDT12BusinessObject::RaiseCreationFailure(const ComError& error, bool online) {
  const std::string classLine = "Component Model: Class " + ddClass_ + ".DDDataModel creation failed!";
  ShowMessageBox("DTM Instanciation Error", classLine + "\r\n(Error = " +
                                                std::to_string(static_cast<std::int32_t>(error.Number())) + " - " +
                                                error.Description() + ")");
  DropModel(online);
  throw ComError(kCreationFailed, kSource, classLine);
}

void clsFDT12BusinessObject::DropModel(bool online) {
  std::shared_ptr<CDDComponents>& model = online ? onlineModel_ : offlineModel_;
  // The model's watcher holds this object: it goes with the model, so that a model refused while
  // it was built leaves this object free to go.
  DetachWatcher(online ? onlineWatcher_ : offlineWatcher_, model);
  // The watcher has been detached above while the model could still supply its GUI manager.
  // Termination comes next, and the reference is given up last.
  if (model) model->PrepareTermination();
  model.reset();
}

void clsFDT12BusinessObject::ApplyKernelSettings(const IDDComponentsPtr& model, bool online) {
  auto kernel = std::dynamic_pointer_cast<CHARTKernel>(model->DDKernel());
  // A kernel of another class keeps its own settings; that is no error.
  if (!kernel) return;
  const auto& settings = Settings();
  kernel->SetForceReadInvalidVariables(settings.PrmForceReadInvalidVariables());
  // Applies to the online model alone: for the offline one the value is false whatever the setting
  // says.
  kernel->SetWriteAllVariablesAfterEdit(online && settings.PrmWriteAllVariablesAfterEdit());
  kernel->SetAutoDetectStaticObjects(settings.PrmAutoDetectStaticObjects());
  kernel->SetOptimizeStaticRelations(settings.PrmOptimizeStaticRelations());
  kernel->SetDetectConditionalObjects(settings.PrmDetectConditionalObjects());
  kernel->SetAttributeReuse(static_cast<AttributeReuse>(settings.PrmAttributeReuse()));
  kernel->SetSystemTag(systemTag_);
  kernel->SetModelKind(online ? kOnlineKind : kOfflineKind);
}

// The library's standard DTM data model for the kernels created while it lives; what the process
// had installed before is put back afterwards.
class StandardModelScope {
public:
  // The initialiser list runs before the body, so the former factory is read before Install
  // replaces it.
  StandardModelScope() : previous_(CurrentStandardDataModelFactory()) { CFDTDataModel::Install(); }
  ~StandardModelScope() { SetStandardDataModelFactory(previous_); }
  // Copying is ruled out because a second object would put the former factory back too early.
  StandardModelScope(const StandardModelScope&) = delete;
  StandardModelScope& operator=(const StandardModelScope&) = delete;

private:
  StandardDataModelFactory previous_;
};

// A new container by ProgID with the business object's class names, held before it is initialised
// so that a call arriving during the build gets it.
static std::shared_ptr<CDDComponents> NewContainer(std::shared_ptr<CDDComponents>& slot, const std::string& ddClass,
                                                   const char* extensionClass, const char* wrapperClass) {
  // Lives until the function returns and so covers Initialize below. It must be declared before
  // the container is created.
  const StandardModelScope standardModel;
  slot = CreateObjectAs<CDDComponents>(CDDComponents::kProgId);
  // The class names have to be set before Initialize. If that call throws, the slot already holds
  // the unfinished container, which is why the offline build cleans up through DropModel.
  slot->SetDataModelClass(ddClass + ".DDDataModel");
  slot->SetKernelExtensionClass(extensionClass);
  slot->SetCommWrapperClass(wrapperClass);
  slot->Initialize(true);
  return slot;
}

ObjectPtr clsFDT12BusinessObject::ModalMessage() {
  // A call before the offline model exists does not use up the single attempt: the flag is still
  // unset and a later call can create the object.
  if (modalMessageTried_ || !offlineModel_) return modalMessage_;
  // Set before the creation, so that neither a failed attempt nor a call arriving during it starts
  // another.
  modalMessageTried_ = true;
  modalMessage_ = TryValue([&] { return CreateObject(kModalMessageClass); }).value_or(nullptr);
  if (auto modal = std::dynamic_pointer_cast<IModalMessage>(modalMessage_)) {
    // The modal messages reach the frame's user dialogs through a dialog provider of this DTM.
    TryStep([&] {
      auto provider = std::make_shared<clsFdtDialogProvider>();
      provider->Initialize(shared_from_this());
      modal->SetfdtDialog(provider);
    });
  }
  if (auto messages = std::dynamic_pointer_cast<IDDDTMGUI>(modalMessage_)) {
    // The messages get the offline model, also when the online model's GUI was the one that asked
    // for the control.
    TryStep([&] { messages->SetComponentModel(offlineModel_); });
  }
  return modalMessage_;
}

void clsFDT12BusinessObject::GiveModalMessageMaker(const IDDComponentsPtr& model) {
  auto gui = GuiControl(model);
  if (!gui) return;
  // The model belongs to this object, and its GUI keeps the function. A strong pointer in the
  // capture would close a circle, so a weak one is taken, and the function returns null once the
  // object has gone.
  gui->SetMessageControlMaker([weakSelf = weak_from_this()]() -> ObjectPtr {
    const auto self = weakSelf.lock();
    return self ? self->ModalMessage() : nullptr;
  });
}

// Works in stages: create and connect the container, check the stored records, restore them, set
// the standard variables, then attach the SDK manager and the stored state. The order matters, as
// restoring needs a connected model and the modified flag is cleared only after the last write.
void clsFDT12BusinessObject::BuildOfflineModel() {
  const auto self = shared_from_this();
  IDDComponentsPtr model;
  try {
    model = NewContainer(offlineModel_, ddClass_, kKernelExtensionClass, kCommWrapperClass);
    ApplyKernelSettings(model, false);
    GiveModalMessageMaker(model);
    AttachWatcher(offlineWatcher_, model, kOfflineKind);
    if (auto gui = GuiControl(model)) gui->SetPrivateDialogsEnabled(privateDialogsEnabled_);
    if (auto database = InternalServicesOf(model->DDWorkerDB())) {
      database->SetModelKind(kOfflineKind);
      database->InitUnitTable();
    }
    if (auto wrapper = std::dynamic_pointer_cast<IFDTCommWrapper>(model->HARTComm())) {
      wrapper->SetFDTModelProvider(self);
    }
    ApplyLanguage({model});
    // Null stands here in place of a definition. BuildOnlineModel makes the same call with false
    // and then allows single definitions.
    model->DDWorkerDB()->SetVariableAvailable(nullptr, true);
  } catch (const ComError& error) {
    RaiseCreationFailure(error, false);
  }

  // A stored value that its variable cannot hold refuses the data set, before any value is taken.
  try {
    FDT12Utils::CheckDataSetRecords(*offlinePersistRecords_, *onlinePersistRecords_, model);
  } catch (const ComError&) {
    // The original error is passed on without a message box, so the caller learns which check
    // refused the data set. The model is dropped first, otherwise the next call would find it and
    // skip the check.
    DropModel(false);
    throw;
  }
  // Separate steps, so that a failure in the values does not stop the address. The values come
  // first, because RestoreAddressInformation compares its records with what the model then
  // reports.
  TryStep([&] { RestoreOfflineValues(model); });
  TryStep([&] { RestoreAddressInformation(model); });

  try {
    auto extension = DatabaseExtension(model);
    extension->SetIsSynchronized(false);
    extension->SetIsDirty(false);
    model->HARTComm()->SetEmulate(true);
    TryStep([&] { offlineModel_->SetUpDownloadMenuName(StripMenuName(model->KernelInformation()->StdMenuEntry(1))); });
    InitializeJobHandler();
    model->DDKernel()->WriteVariable(Variable(LibraryItem::InterfaceVersion), Variant(std::int32_t{1}));
    model->DDKernel()->WriteVariable(Variable(LibraryItem::PrivateDialogEnabled),
                                     Variant(std::int32_t{privateDialogsEnabled_ ? 1 : 0}));
    // Overwrites the retry count with the present setting, also after stored values were restored,
    // so the setting wins over the data set.
    WriteReconnectRetryNo(model);
    ApplyRefreshDefaults();
  } catch (const ComError& error) {
    RaiseCreationFailure(error, false);
  }

  // The SDK manager is optional: if it cannot be created, the build goes on without it.
  sdkManager_ = TryValue([&] { return CreateObjectAs<ISDKManager>(kSdkManagerClass); }).value_or(nullptr);
  try {
    if (sdkManager_) AttachSdkManager();
    nonPrintableFunctions_ = ParseFunctionList(Settings().PrmNonPrintableStdFuncs());
    WriteHostLocale(model);
    DataSetState::SetDataSetState(model, persistedDataSetState_);
    DataSetState::SetStorageState(model, persistedStorageState_);
  } catch (const ComError& error) {
    // With an SDK manager the error becomes a creation failure and the model is dropped; otherwise
    // the original error is passed on.
    if (sdkManager_) RaiseCreationFailure(error, false);
    throw;
  }
  // What the build wrote is the data set as loaded, not a change.
  DatabaseExtension(model)->SetIsDirty(false);
}

// The manager receives this object twice, as callback and on Attach. PrepareTermination takes the
// callback back and releases the manager. An online model built later fetches the manager itself
// in BuildOnlineModel.
void clsFDT12BusinessObject::AttachSdkManager() {
  const auto self = shared_from_this();
  sdkManager_->SetDtmCallback(self);
  sdkManager_->Attach(self);
  sdkManager_->SetPersistentData(persistedSdkData_);
  if (onlineModel_) {
    if (auto wrapper = std::dynamic_pointer_cast<CDDCommWrapper>(onlineModel_->HARTComm())) wrapper->SetSdkManager(sdkManager_);
  }
}

// Brings the address and tag in line with the stored records. If either differs, both are set
// through the wrapper; if they agree, only a missing polling address is filled in.
void clsFDT12BusinessObject::RestoreAddressInformation(const IDDComponentsPtr& model) {
  auto wrapper = model->HARTComm();
  if (!wrapper) return;
  std::int32_t address = 0;
  std::string tag;
  std::string longTag;
  // If the wrapper cannot answer, the comparison below uses address 0 and an empty tag.
  TryStep([&] { wrapper->GetAddressInformation(address, tag, longTag); });
  const auto addressRecord = FDT12Utils::FindRecord(*offlinePersistRecords_, FDT12Utils::kAddressRecord);
  const auto tagRecord = FDT12Utils::FindRecord(*offlinePersistRecords_, FDT12Utils::kTagRecord);
  // Both records are needed. With one of them missing, the model keeps what RestoreOfflineValues
  // gave it.
  if (!addressRecord || !tagRecord) return;
  // A record without a value gives nothing: the tag variable's record stands, and so does an
  // address the database holds.
  const bool storedAddress = !FDT12Utils::HoldsNoValue(addressRecord->data());
  // With an empty record and address 3 in the model, the result is 3, so the address causes no
  // change.
  const std::int32_t persistedAddress = storedAddress ? addressRecord->data().ToLong() : address;
  // The tag as the device holds it: the two records of the tag are one tag, padding and the case
  // of letters aside.
  const auto persistedTag = FDT12Utils::TagText(tagRecord->data());
  // A tag record without a text counts as the same tag, so the dereference in the next call is
  // reached only when there is a text.
  const bool sameTag = !persistedTag || persistedTag == FDT12Utils::TagText(Variant(tag));
  if (persistedAddress != address || !sameTag) {
    // With 5 stored, 0 in the model and equal tags, address 5 is set together with the model's own
    // tag. Only a differing tag is taken from the record, padded to the variable's size.
    wrapper->SetAddressInformation(persistedAddress, sameTag ? tag : PaddedTag(model, *persistedTag), "");
    return;
  }
  // The address as stored, also where the database holds none yet.
  const auto database = model->DDWorkerDB();
  const auto definition = Variable("polling_address");
  const auto entry = storedAddress ? TryValue([&] { return database->ReadObject(definition); }).value_or(nullptr)
                                   : nullptr;
  // Equal numbers do not prove that a value exists: with 0 stored and 0 reported the variable can
  // still be empty. Only then is the address written, so a value already present is left alone.
  if (entry && entry->MakeVariable()->Value().IsEmpty()) {
    TryStep([&] {
      database->WriteValue(definition, Variant(persistedAddress));
      // Restoring is not an edit: the mark for writing is taken off again after the value was set.
      database->SetVariableToBeWritten(definition, false);
    });
  }
}

// Requires a finished offline model, which OnlineComponents ensures. The members are connected in
// stages, so the container is visible in onlineModel_ before this method ends.
void clsFDT12BusinessObject::BuildOnlineModel() {
  const auto self = shared_from_this();
  auto model = NewContainer(onlineModel_, ddClass_, kKernelExtensionClass, kCommWrapperClass);
  ApplyKernelSettings(model, true);
  // The offline model's message control, made by whichever GUI manager shows a message first.
  GiveModalMessageMaker(model);
  if (auto gui = GuiControl(model)) gui->SetPrivateDialogsEnabled(privateDialogsEnabled_);
  AttachWatcher(onlineWatcher_, model, kOnlineKind);
  ApplyLanguage({model});

  auto database = model->DDWorkerDB();
  // The variables start as not available. Those in single storage are allowed one by one further
  // down, once their value has been taken over.
  database->SetVariableAvailable(nullptr, false);
  FDT12Utils::ReadAllPersistentVariables(*onlinePersistRecords_, database);
  auto extension = DatabaseExtension(model);
  // The opposite of the offline model, which starts as not synchronized.
  extension->SetIsSynchronized(true);
  extension->SetIsDirty(false);
  model->HARTComm()->SetEmulate(true);
  TryStep([&] { onlineModel_->SetUpDownloadMenuName(StripMenuName(model->KernelInformation()->StdMenuEntry(1))); });
  auto onlineDatabase = InternalServicesOf(database);
  if (onlineDatabase) {
    onlineDatabase->SetModelKind(kOnlineKind);
    onlineDatabase->InitUnitTable();
  }

  // One manager serves both databases, and both must get the same object. It is initialised with
  // the offline model first and the online model second.
  siStorManager_ = std::make_shared<CDDSiStorManager>();
  siStorManager_->Initialize(offlineModel_, model);
  auto offlineDatabase = InternalServicesOf(offlineModel_->DDWorkerDB());
  if (offlineDatabase) offlineDatabase->SetSiStorManager(siStorManager_);
  if (onlineDatabase) onlineDatabase->SetSiStorManager(siStorManager_);
  if (offlineDatabase) {
    const auto definitions = offlineDatabase->GetSingleStorageDefinitions();
    for (const auto& item : *definitions) {
      auto definition = std::dynamic_pointer_cast<DDDefinition>(item.AsObject());
      if (!definition) continue;
      auto entry = offlineModel_->DDWorkerDB()->ReadObject(definition);
      // One step for each definition, so a failure affects that variable alone. Within the step
      // the update comes first, so a variable whose update failed is not declared available.
      TryStep([&] {
        siStorManager_->Update(kOfflineKind, entry);
        database->SetVariableAvailable(definition, true);
      });
    }
  }

  try {
    if (auto wrapper = std::dynamic_pointer_cast<IFDTCommWrapper>(model->HARTComm())) wrapper->SetFDTModelProvider(self);
    model->DDKernel()->WriteVariable(Variable(LibraryItem::InterfaceVersion), Variant(std::int32_t{1}));
    model->DDKernel()->WriteVariable(Variable(LibraryItem::PrivateDialogEnabled),
                                     Variant(std::int32_t{privateDialogsEnabled_ ? 1 : 0}));
  } catch (const ComError& error) {
    // Drops the online model only. The offline model and its data stay usable, and a later
    // OnlineComponents can try again.
    RaiseCreationFailure(error, true);
  }

  // The online model takes the bus category from the data set. If the offline kernel has no such
  // variable, the online value stays as it is.
  if (auto busCategory = TryValue([&] {
                           return offlineModel_->DDKernel()->GetVariable(Variable(LibraryItem::BusCategory));
                         }).value_or(nullptr)) {
    database->WriteValue(Variable(LibraryItem::BusCategory), busCategory->Value());
  }
  WriteReconnectRetryNo(model);
  WriteHostLocale(model);
  // The manager may be null when its creation failed during the offline build.
  if (auto wrapper = std::dynamic_pointer_cast<CDDCommWrapper>(model->HARTComm())) wrapper->SetSdkManager(sdkManager_);
  // Config may have attached the audit trail before this model existed, in which case
  // AttachAuditTrail could reach only the offline one.
  if (auditTrailManager_) SetAuditTrailManagerOf(model.get(), auditTrailManager_);
  InitializeJobHandler();
}

// The former manager is ended before the member changes, and a failure in doing so does not
// prevent the replacement. Models that exist are redirected here; an online model built later
// picks the manager up from the member.
void clsFDT12BusinessObject::AttachAuditTrail(const std::shared_ptr<CAuditTrailManager>& manager) {
  if (auditTrailManager_) TryStep([&] { auditTrailManager_->Deinitialize(); });
  auditTrailManager_ = manager;
  if (offlineModel_) SetAuditTrailManagerOf(offlineModel_.get(), manager);
  if (onlineModel_) SetAuditTrailManagerOf(onlineModel_.get(), manager);
}

// Brings the two refresh times to the registered defaults. The variables accept listed values
// only, so a setting is moved up to a listed one.
void clsFDT12BusinessObject::ApplyRefreshDefaults() {
  const auto& model = offlineModel_;
  for (const auto& [name, setting] : {std::pair{LibraryItem::StaticAvailTime, "StaticRefreshDefault"},
                                      std::pair{LibraryItem::DynAvailTime, "DynamicRefreshDefault"}}) {
    auto variable = model->DDKernelExtension()->GetVariable(Variable(name));
    if (!variable) continue;
    const std::int32_t current = variable->Value().ToLong();
    // The current value is passed as the default, so without a registered setting both numbers
    // agree and the variable is not written.
    const std::int32_t wanted = Settings().ReadRegistryValue(setting, Variant(current)).ToLong();
    if (wanted == current) continue;
    const auto& typeInfo = variable->TypeInfo();
    if (!typeInfo || !typeInfo->EnumValues()) continue;
    for (const auto& value : typeInfo->EnumValues()->Items()) {
      // Takes the first listed value that is not below the setting: with 1, 5, 10 and a setting of
      // 7 it writes 10. This is the nearest one as long as the list ascends. If no value is large
      // enough, the variable keeps its value.
      if (value && value->Value() >= wanted) {
        model->DDWorkerDB()->WriteValue(Variable(name), Variant(value->Value()));
        break;
      }
    }
  }
}

void clsFDT12BusinessObject::WriteReconnectRetryNo(const IDDComponentsPtr& model) {
  auto database = model->DDWorkerDB();
  auto entry = database->ReadObject(Variable(LibraryItem::ReconnectRetryNo));
  if (!entry) return;
  auto variable = entry->Variable();
  if (!variable) return;
  const Variant retries(Settings().PrmReconnectRetryNo());
  // The default is set along with the value, so that a reset to the default gives the configured
  // count as well. The changed entry is then written back to the database.
  variable->SetDefaultValue(retries);
  variable->SetValue(retries);
  database->WriteObject(entry);
}

void clsFDT12BusinessObject::WriteHostLocale(const IDDComponentsPtr& model) {
  // A failed query gives 0, the same number as an unknown nation, and does not stop the build.
  const std::int16_t nation = TryValue([] { return UserNation(); }).value_or(std::int16_t{0});
  model->DDWorkerDB()->WriteValue(Variable(LibraryItem::HostLocale), Variant(nation));
}

// Called from Environment and from both builds, since the tag, the frame or the models may have
// changed since the last call. The frame's events may be null.
void clsFDT12BusinessObject::InitializeJobHandler() {
  jobHandler_->Initialize(systemTag_, shared_from_this(), FrameEvents());
}

void clsFDT12BusinessObject::InitializeXmlTester() {
  // The tester needs a schema path and takes its tracer from the offline GUI, so it waits for
  // both. After the first success the remaining calls return here.
  if (!xmlTester_ || xmlTester_->IsInitialized() || schemaPath_.empty() || !offlineModel_) return;
  IDDDebugTracerPtr tracer;
  // A GUI without a trace object gives a null tracer, and the tester is initialised all the same.
  if (auto gui = offlineModel_->DDGUI()) tracer = TryValue([&] { return gui->TraceObject(); }).value_or(nullptr);
  xmlTester_->Init(schemaPath_, tracer);
}

// Calls made before the offline model exists leave no trace, since the tracer comes from its GUI.
// A failing tracer does not disturb the call being traced.
void clsFDT12BusinessObject::TraceFdtCall(const std::string& text) {
  if (!offlineModel_) return;
  TryStep([&] {
    if (auto gui = offlineModel_->DDGUI()) {
      if (auto tracer = gui->TraceObject()) tracer->TraceText(0, "FDT-Call: " + text);
    }
  });
}

// Takes the object apart in a fixed order: the audit trail leaves the models, the models stop,
// watchers and helpers are detached, and only then are the models released. Members that may be
// missing are tested, as an instance can end before any model was built.
void clsFDT12BusinessObject::PrepareTermination() {
  if (auditTrailManager_) auditTrailManager_->Deinitialize();
  if (offlineModel_) SetAuditTrailManagerOf(offlineModel_.get(), nullptr);
  if (onlineModel_) SetAuditTrailManagerOf(onlineModel_.get(), nullptr);
  if (onlineModel_) onlineModel_->PrepareTermination();
  if (offlineModel_) offlineModel_->PrepareTermination();
  // The watchers hold this object, so its last reference cannot go while they are attached. This
  // comes before the models are reset, because the GUI managers are needed to unregister them.
  DetachWatcher(onlineWatcher_, onlineModel_);
  DetachWatcher(offlineWatcher_, offlineModel_);
  if (siStorManager_) {
    // The storage manager was initialised with both models, so it is disconnected before they are
    // released.
    TryStep([&] { siStorManager_->DisConnect(); });
    siStorManager_.reset();
  }
  if (sdkManager_) {
    // The callback is removed before the release, so that the manager no longer points to an
    // object being taken apart. A failure here does not prevent the release.
    TryStep([&] { sdkManager_->SetDtmCallback(nullptr); });
    TryStep([&] { sdkManager_->Release(); });
    sdkManager_.reset();
  }
  commEventSink_.reset();
  // A compare still prepared lets go of the other instance's model.
  if (diagnosisComponent_) diagnosisComponent_->ReleaseCompare();
  diagnosisComponent_.reset();
  // Released in the reverse of the building order, as the online model was built on the offline
  // one.
  onlineModel_.reset();
  offlineModel_.reset();
  // The modal-message object holds a dialog provider of this object.
  modalMessage_.reset();
  if (xmlTester_) {
    xmlTester_->DisConnect();
    xmlTester_.reset();
  }
  // The handler is ended last and the member is kept: the destructor resets it after this method
  // has returned.
  if (jobHandler_) jobHandler_->PrepareTermination();
}

}  // namespace qv
