// The data set in the frame's property bag: the offline records (address, the upload menu's
// variables and the refresh settings), the online model's device values, the states, the DD
// class and the SDK manager's data; saved, and restored into the instance before its models are
// built.

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/businessobject/DataSetCleanScope.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/documents/FDT12PersistBag.h"
#include "Lib/documents/FDT12Utils.h"
#include "Lib/stdmodel/DataSetState.h"
#include "Lib/stdmodel/StandardVariables.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/automation/Collection.h"
#include "platform/com/HallmoorError.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/propertybag/PropertyBag.h"
#include "platform/sdk/ISDKManager.h"

namespace qv {

namespace {
constexpr const char* kAlwaysPersisted[] = {LibraryItem::DynAvailTime, LibraryItem::StaticAvailTime,
                                            LibraryItem::RefreshOnConnect, LibraryItem::BusCategory};

void StopEditing(const IDDComponentsPtr& model) {
  TryStep([&] {
    if (auto gui = model->DDGUI()) gui->StopCurrentEditing();
  });
}

// A variable's name from its value record's key, or "" for any other record.
std::string VariableOfRecord(const std::string& key) {
  const std::string_view prefix = FDT12Utils::kRecordPrefix;
  if (key.rfind(prefix, 0) != 0 || key.ends_with(FDT12Utils::kAttributeSuffix) ||
      key == FDT12Utils::kSynchronizedFlagRecord) {
    return "";
  }
  return key.substr(prefix.size());
}

// The device's variables that the data set held (its last records) or was given since (marked to
// be written) and that the upload menu's current choices leave out: another choice lists them, so
// their values are kept beside the listed ones and come back with that choice. The database's
// entries are read in place: a save only reads them.
void AddHeldBeside(DDDataSet& definitions, const Collection* held, const IDDWorkerDBPtr& database) {
  const auto stored = InternalServicesOf(database);
  if (!stored) return;
  const auto add = [&](const DDObjectPtr& entry) {
    const auto variable = entry ? entry->MakeVariable() : nullptr;
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    if (!variable || !definition || StandardVariables::IsStandardVariable(definition->Name())) return;
    if (!variable->IsLocal() && !definitions.Contains(definition)) definitions.Add(definition);
  };
  if (held) {
    for (std::int32_t position = 1; position <= held->Count(); ++position) {
      const std::string name = VariableOfRecord(held->KeyAt(position));
      if (!name.empty()) add(stored->FindEntry(name));
    }
  }
  for (const auto& entry : database->NewEnum()) {
    const auto variable = entry ? entry->MakeVariable() : nullptr;
    if (variable && variable->ToBeWritten()) add(entry);
  }
}
}  // namespace

void clsFDT12BusinessObject::RestoreOfflineValues(const IDDComponentsPtr& model) {
  FDT12Utils::ReadAllPersistentVariables(*offlinePersistRecords_, model->DDWorkerDB());
  // The unit relations ran when the model was built, before these values: an index read by a
  // relation (the PV's device variable code) may have changed, so each gives its unit again.
  const auto database = InternalServicesOf(model->DDWorkerDB());
  if (!database) return;
  const auto kernel = model->DDKernel();
  const auto relations = database->GetDefinitionsByKind(DDItemKind::UnitRelation);
  for (const auto& item : *relations) {
    const auto relation = std::dynamic_pointer_cast<DDDefinition>(item.AsObject());
    if (relation) TryStep([&] { kernel->ExecuteUnit(relation, nullptr); });
  }
}

void clsFDT12BusinessObject::CollectOfflineRecords(const IDDComponentsPtr& model, const Collection* held) {
  const std::string menuName = StripMenuName(model->KernelInformation()->StdMenuEntry(1));
  const auto menu = model->DDKernelExtension()->GetMenu(DDDefinition::Create(menuName, DDItemKind::Menu));
  if (!menu) throw ComError(E_FAIL, kSource, "The upload menu " + menuName + " is missing.");
  DDDataSet definitions;
  for (const auto& item : menu->Items()->Items()) {
    if (item && item->Definition() && item->Definition()->Kind() == DDItemKind::Variable)
      definitions.Add(item->Definition());
  }
  for (const char* name : kAlwaysPersisted) definitions.Add(DDDefinition::Create(name, DDItemKind::Variable));
  AddHeldBeside(definitions, held, model->DDWorkerDB());
  FDT12Utils::ReadPersistentVariables(*offlinePersistRecords_, model->DDWorkerDB(), definitions, false);
  FDT12Utils::WriteSynchronizedFlag(*offlinePersistRecords_,
                                    std::dynamic_pointer_cast<IDataBaseExtension>(model->DDWorkerDB()));
  if (!onlineModel_) return;
  StopEditing(onlineModel_);
  auto database = onlineModel_->DDWorkerDB();
  DDDataSet online;
  // The entries read in place: a save only reads them.
  for (const auto& entry : database->NewEnum()) {
    const auto variable = entry ? entry->MakeVariable() : nullptr;
    // A standard variable's entry may not carry its local flag before it was evaluated.
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    if (!variable || !definition || !variable->ValueValid() || variable->IsLocal()) continue;
    if (StandardVariables::IsStandardVariable(definition->Name())) continue;
    online.Add(definition);
  }
  onlinePersistRecords_ = std::make_shared<Collection>();
  FDT12Utils::ReadPersistentVariables(*onlinePersistRecords_, database, online, true);
}

FDT12DataSet clsFDT12BusinessObject::HeldDataSet() const {
  FDT12DataSet dataSet;
  dataSet.dataSetState = persistedDataSetState_;
  dataSet.ddClass = ddClass_;
  dataSet.offlineRecords = offlinePersistRecords_;
  dataSet.onlineRecords = onlinePersistRecords_;
  if (!persistedSdkData_.IsEmpty()) dataSet.sdkManagerState = persistedSdkData_;
  return dataSet;
}

void clsFDT12BusinessObject::WriteProperties(PropertyBag& bag) {
  if (!offlineModel_) {
    // Before the model is built (or after it was let go) the data set last loaded or saved stands.
    if (dataSetHeld_) FDT12PersistBag::Write(bag, HeldDataSet());
    return;
  }
  const IDDComponentsPtr model = offlineModel_;
  const auto held = offlinePersistRecords_;
  offlinePersistRecords_ = std::make_shared<Collection>();
  // Loaded device values stay until an online model holds them.
  if (onlineModel_) onlinePersistRecords_ = std::make_shared<Collection>();
  StopEditing(model);
  TryStep([&] {
    std::int32_t address = 0;
    std::string tag;
    std::string longTag;
    model->HARTComm()->GetAddressInformation(address, tag, longTag);
    FDT12Utils::AddPersistRecord(*offlinePersistRecords_, "POLLADDRESS", Variant(address));
    FDT12Utils::AddPersistRecord(*offlinePersistRecords_, "TAGNAME", Variant(tag));
  });
  TryStep([&] { CollectOfflineRecords(model, held.get()); });

  persistedDataSetState_ = DataSetState::GetDataSetState(model);
  persistedStorageState_ = 1;
  FDT12DataSet dataSet = HeldDataSet();
  if (sdkManager_) {
    dataSet.sdkManagerState = TryValue([&] { return sdkManager_->GetPersistentData(); }).value_or(Variant());
    persistedSdkData_ = *dataSet.sdkManagerState;
  }
  FDT12PersistBag::Write(bag, dataSet);
  dataSetHeld_ = true;
  {
    const DataSetCleanScope clean(model);
    DataSetState::SetStorageState(model, 1);
  }
  // Every save tells the frame the parameters it now holds.
  if (const auto events = FrameEvents()) {
    TryStep([&] { events->OnParameterChanged(systemTag_, GetParameters("FDT")); });
  }
}

FDT12DataSet clsFDT12BusinessObject::ReadDataSet(const PropertyBag& bag) const {
  try {
    return FDT12PersistBag::Read(bag);
  } catch (const ComError& error) {
    // The stream errors speak the user's language; a damaged data set's error keeps the damage
    // it found (the entry and what is wrong with it) after the text.
    const std::int32_t text = error.Number() == FRAME_E_OWN_TEXT ? 25001 : 25000;
    if (error.Number() == FRAME_E_OWN_TEXT || error.Number() == FRAME_E_TEXT) {
      const std::string damage = FDT12PersistBag::DamageOf(error);
      std::string message = LangText(AccessStandardString(text).ToString(), Variant(languageCode_));
      if (!damage.empty()) message.erase(message.find_last_not_of(' ') + 1).append(" ").append(damage);
      RaiseFrameError(error.Number(), message);
    }
    throw;
  }
}

void clsFDT12BusinessObject::ReadProperties(const PropertyBag& bag) { TakeDataSet(ReadDataSet(bag)); }

void clsFDT12BusinessObject::TakeDataSet(const FDT12DataSet& dataSet) {
  ddClass_ = dataSet.ddClass;
  offlinePersistRecords_ = dataSet.offlineRecords;
  onlinePersistRecords_ = dataSet.onlineRecords;
  persistedSdkData_ = dataSet.sdkManagerState ? *dataSet.sdkManagerState : Variant();
  if (sdkManager_) TryStep([&] { sdkManager_->SetPersistentData(persistedSdkData_); });
  persistedDataSetState_ = dataSet.dataSetState;
  persistedStorageState_ = 1;
  dataSetHeld_ = true;
  if (dtmState_ < DtmState::ExistingCreated || dtmState_ == DtmState::Zombie) dtmState_ = DtmState::ExistingCreated;
}

void clsFDT12BusinessObject::GetPersistentData(std::vector<std::uint8_t>& data) {
  PropertyBag bag;
  WriteProperties(bag);
  data = bag.ToBytes();
  TraceFdtCall("GetPersistentData()");
}

void clsFDT12BusinessObject::SetPersistentData(const std::vector<std::uint8_t>& data) {
  SetDtmState(DtmState::ExistingCreated);
  ReadProperties(PropertyBag::FromBytes(data));
}

}  // namespace qv
