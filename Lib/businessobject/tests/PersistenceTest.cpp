// The data set saved into the frame's property bag and restored into a new instance.

#include <gtest/gtest.h>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/documents/FDT12PersistBag.h"
#include "Lib/documents/FDT12Utils.h"
#include "Lib/documents/clsFDT12PersistData.h"
#include "Lib/stdmodel/DataSetState.h"
#include "platform/automation/Collection.h"
#include "platform/com/HallmoorError.h"
#include "platform/propertybag/PropertyBag.h"
#include "platform/sdk/ISDKManager.h"

namespace qv::testing {
namespace {

// Saves the business object into bytes, restores them into new instances and compares records,
// values and states. GetPersistentData fills the offline and online record collections of the
// saving object, and SetPersistentData loads them into a fresh one before Environment. The models
// of a restored instance are built from those records only when they are first asked for, so a
// test can look at the state before and after that. Hand-made bags cover a foreign version, a
// missing state and a missing data set.
class PersistenceTest : public BusinessObjectFixture {
protected:
  // Besides giving the bytes, a save refreshes the record collections of bo, which is why some
  // tests call it and ignore the result.
  std::vector<std::uint8_t> Save() {
    std::vector<std::uint8_t> bytes;
    bo->GetPersistentData(bytes);
    return bytes;
  }
  // A new instance restored from the bytes and taken through Environment.
  std::shared_ptr<clsFDT12BusinessObject> Restore(const std::vector<std::uint8_t>& bytes) {
    // The bytes have to be loaded before Environment: they put the instance into ExistingCreated,
    // and from there Environment leads straight to Running without InitNew or Config. The models
    // are not built yet when the instance is returned.
    auto instance = CreateObjectAs<clsFDT12BusinessObject>(clsFDT12BusinessObject::kProgId);
    instance->SetPersistentData(bytes);
    EXPECT_EQ(instance->DtmState(), DtmState::ExistingCreated);
    EXPECT_TRUE(instance->Environment("DTM-1", frame));
    EXPECT_EQ(instance->DtmState(), DtmState::Running);
    restored.push_back(instance);
    return instance;
  }
  // Keeps the order of the collection, so comparing two lists of names also compares the order of
  // the records.
  static std::vector<std::string> Names(const Collection& records) {
    std::vector<std::string> names;
    for (const auto& item : records) {
      names.push_back(std::dynamic_pointer_cast<clsFDT12PersistData>(item.AsObject())->Name());
    }
    return names;
  }
  // A valid value of the online model, as a read from the device leaves it.
  void WriteDeviceValue(const std::string& name, const Variant& value) {
    auto online = bo->ExistingOnlineModel();
    online->DDWorkerDB()->WriteValue(Def(name), value);
    auto entry = online->DDWorkerDB()->ReadObject(Def(name));
    // Writing the value is not enough, since only variables marked valid go into the online
    // records. The flag is set on the variable of the entry, and the entry is then written back.
    entry->Variable()->SetValueValid(true);
    online->DDWorkerDB()->WriteObject(entry);
  }
  void TearDown() override {
    // The restored instances share the frame of the fixture, so they are ended before the fixture
    // takes itself down.
    for (auto& instance : restored) instance->PrepareTermination();
    BusinessObjectFixture::TearDown();
  }
  std::vector<std::shared_ptr<clsFDT12BusinessObject>> restored;
};

TEST_F(PersistenceTest, ANewInstanceSavesAnEmptyBag) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  const auto bytes = Save();
  // Without a DD class there is no data set, and the bag holds no entry at all, not even a
  // version. Such an empty bag must still restore to a running instance.
  EXPECT_EQ(PropertyBag::FromBytes(bytes).Count(), 0u);
  auto instance = Restore(bytes);
  EXPECT_EQ(instance->DDClass(), "");
  EXPECT_EQ(instance->OfflinePersistRecords().Count(), 0);
}

TEST_F(PersistenceTest, SavedDataSetComesBackInANewInstance) {
  Configure();
  auto offline = bo->ExistingOfflineModel();
  offline->DDWorkerDB()->WriteValue(Def("temperature"), Variant(30.5f));
  offline->DDWorkerDB()->WriteValue(Def("descriptor"), Variant());  // an empty value survives as empty
  DataSetState::SetDataSetState(offline, 1);
  const auto bytes = Save();
  // A save into the frame's bag counts as storing the data set: the modified flag goes and the
  // storage state is 1.
  EXPECT_FALSE(Extension(offline)->IsDirty());
  EXPECT_EQ(DataSetState::GetStorageState(offline), 1);

  // Two fixed records come first, then a value and an Attrs record for each variable. The bytes E2
  // 80 A0 are the dagger sign in UTF-8, which separates the parts of a name. The literals are
  // split before "Attrs" and "descriptor" because A and d are hexadecimal digits and would
  // otherwise be read as part of the escape.
  const std::vector<std::string> expected = {
      "POLLADDRESS", "TAGNAME", "KVX\xE2\x80\xA0tag", "KVX\xE2\x80\xA0tag\xE2\x80\xA0" "Attrs\xE2\x80\xA0",
      "KVX\xE2\x80\xA0temperature", "KVX\xE2\x80\xA0temperature\xE2\x80\xA0" "Attrs\xE2\x80\xA0",
      "KVX\xE2\x80\xA0" "descriptor", "KVX\xE2\x80\xA0" "descriptor\xE2\x80\xA0" "Attrs\xE2\x80\xA0"};
  auto names = Names(bo->OfflinePersistRecords());
  ASSERT_GE(names.size(), expected.size());
  // Only the first eight names are fixed here; more records may follow them, but the synchronized
  // flag has to be the last.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + expected.size()), expected);
  EXPECT_EQ(names.back(), FDT12Utils::kSynchronizedFlagRecord);

  auto instance = Restore(bytes);
  EXPECT_EQ(instance->DDClass(), "TestDev");
  // Compared before OfflineComponents is called, so these are the records as loaded and not as
  // rebuilt from a model.
  EXPECT_EQ(Names(instance->OfflinePersistRecords()), names);
  // The first use builds the model and writes the loaded records into it. That must not look like
  // a change by the user, hence the check of the modified flag at the end.
  auto model = instance->OfflineComponents();
  EXPECT_EQ(ValueIn(model, "temperature").ToDouble(), 30.5);
  EXPECT_TRUE(ValueIn(model, "descriptor").IsEmpty());
  EXPECT_EQ(DataSetState::GetDataSetState(model), 1);
  EXPECT_EQ(DataSetState::GetStorageState(model), 1);
  EXPECT_FALSE(Extension(model)->IsDirty());
}

TEST_F(PersistenceTest, OnlineRecordsHoldOnlyValidDeviceVariablesWithTheirDate) {
  Configure();
  WriteDeviceValue("temperature", Variant(22.5f));
  Save();
  const auto names = Names(bo->OnlinePersistRecords());
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) EXPECT_EQ(name.find("__KVX__"), std::string::npos) << name;
  auto attributes = FDT12Utils::FindRecord(bo->OnlinePersistRecords(),
                                           "KVX\xE2\x80\xA0temperature\xE2\x80\xA0" "Attrs\xE2\x80\xA0");
  ASSERT_TRUE(attributes);
  // The Attrs record has the same name on both sides, but only the online one carries a DATE part;
  // the offline one is checked for its absence below.
  EXPECT_NE(attributes->data().ToString().find("DATE\xE2\x80\xA0"), std::string::npos);
  auto offlineAttributes = FDT12Utils::FindRecord(bo->OfflinePersistRecords(),
                                                  "KVX\xE2\x80\xA0temperature\xE2\x80\xA0" "Attrs\xE2\x80\xA0");
  ASSERT_TRUE(offlineAttributes);
  EXPECT_EQ(offlineAttributes->data().ToString().find("DATE\xE2\x80\xA0"), std::string::npos);
}

// A restored instance saved before its models are built (between SetPersistentData and the first
// use of the data set) gives back what it loaded, device values included.
TEST_F(PersistenceTest, ASaveBeforeTheModelsAreBuiltHoldsWhatWasLoaded) {
  Configure();
  WriteDeviceValue("temperature", Variant(22.5f));
  // The offline model gets 30.5 while the online one keeps 22.5, so records restored to the wrong
  // side would show in the last two checks.
  bo->ExistingOfflineModel()->DDWorkerDB()->WriteValue(Def("temperature"), Variant(30.5f));
  const auto bytes = Save();
  const auto offlineNames = Names(bo->OfflinePersistRecords());
  const auto onlineNames = Names(bo->OnlinePersistRecords());
  ASSERT_FALSE(onlineNames.empty());

  auto instance = Restore(bytes);
  // Makes sure of the case under test: with no model built, the next save can only draw on the
  // loaded records.
  ASSERT_EQ(instance->ExistingOfflineModel(), nullptr);
  std::vector<std::uint8_t> again;
  instance->GetPersistentData(again);
  // A third instance reads the second save, so anything lost on the way through the unused
  // instance is missing here.
  auto next = Restore(again);
  EXPECT_EQ(next->DDClass(), "TestDev");
  EXPECT_EQ(Names(next->OfflinePersistRecords()), offlineNames);
  EXPECT_EQ(Names(next->OnlinePersistRecords()), onlineNames);
  EXPECT_EQ(ValueIn(next->OfflineComponents(), "temperature").ToDouble(), 30.5);
  EXPECT_EQ(ValueIn(next->OnlineComponents(), "temperature").ToDouble(), 22.5);
}

TEST_F(PersistenceTest, AnUnknownStreamVersionChangesNothing) {
  Configure();
  PropertyBag bag;
  // Version 1 is the one accepted further down. The bag also names another class, so that a load
  // which went on despite version 2 would change DDClass.
  bag.Write(FDT12PersistBag::kVersionKey, Variant(std::int16_t{2}));
  bag.Write("DDCLASS", Variant("Other"));
  try {
    bo->SetPersistentData(bag.ToBytes());
    ADD_FAILURE() << "version 2 accepted";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), FRAME_E_OWN_TEXT);
    EXPECT_EQ(error.Source(), "Hallmoor Intern");
    EXPECT_EQ(error.Description().rfind("Unknown persistent data stream version.", 0), 0u);
  }
  // The version is refused before any content is taken over, so the configured object keeps its
  // class.
  EXPECT_EQ(bo->DDClass(), "TestDev");
}

TEST_F(PersistenceTest, ABagWithoutDataSetStateRestoresValidModified) {
  PropertyBag bag;
  bag.Write("DDCLASS", Variant("TestDev"));
  bag.Write(FDT12PersistBag::kVersionKey, Variant(std::int16_t{1}));
  auto instance = Restore(bag.ToBytes());
  // The bag holds just the class and the version; without a stored state the data set gets state 1
  // when its model is built.
  EXPECT_EQ(DataSetState::GetDataSetState(instance->OfflineComponents()), 1);
}

TEST_F(PersistenceTest, TheSdkManagersDataIsSavedAndHandedBack) {
  // Hands out a fixed value on saving and remembers what it is given on restoring; the other calls
  // have no part in this test.
  class DataSdkManager : public ISDKManager {
  public:
    Variant Data = Variant("sdk-state");
    Variant Restored;
    void SetDtmCallback(const ObjectPtr&) override {}
    void Attach(const ObjectPtr&) override {}
    void SetPersistentData(const Variant& value) override { Restored = value; }
    Variant GetPersistentData() override { return Data; }
    void Release() override {}
  };
  auto manager = std::make_shared<DataSdkManager>();
  // Provided before Configure so that the object finds it. The restored instance gets the same
  // manager, which is why one Restored field serves for both.
  classes.ProvideObject(clsFDT12BusinessObject::kSdkManagerClass, manager);
  Configure();
  const auto bytes = Save();
  // Emptied after the save, so the value checked at the end can only come from the restored
  // instance.
  manager->Restored = Variant();
  auto instance = Restore(bytes);
  // The returned model is not needed: the call is there to build the models, and by then the saved
  // data must have reached the manager.
  instance->OfflineComponents();
  EXPECT_EQ(manager->Restored.ToString(), "sdk-state");
}

}  // namespace
}  // namespace qv::testing
