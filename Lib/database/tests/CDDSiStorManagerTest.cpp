// Single-storage variables shared by the offline data set and the online model.

#include "Lib/database/CDDSiStorManager.h"
#include "Lib/database/tests/DatabaseTestSupport.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::NiceMock;

// One side of the pair: a database with its own component model, GUI mock and kernel mock.
// Separate mocks let a test tell which side displayed an entry or received a write. The fixture
// builds the offline side with kind 0 and the online side with kind 1.
struct Model {
  Model(std::int32_t kind) {
    components->WorkerDB = db;
    components->Gui = gui;
    components->Kernel = kernel;
    db->SetComponentModel(components);
    db->SetModelKind(kind);
  }
  ~Model() {
    // Cuts the link between database and component model from both sides before the members are
    // destroyed.
    db->SetComponentModel(nullptr);
    components->WorkerDB.reset();
  }
  DDObjectPtr Add(const std::string& name, std::int32_t value) {
    db->AddObject(NewVariable(name, {Variant(value), true}));
    // Returns the entry found in the database under that name, so a test works on what is stored
    // there and not on the object handed in.
    return db->FindEntry(name);
  }
  std::shared_ptr<CDDWorkerDB> db = std::make_shared<CDDWorkerDB>();
  std::shared_ptr<NiceMock<MockDDDTMGUI>> gui = std::make_shared<NiceMock<MockDDDTMGUI>>();
  std::shared_ptr<NiceMock<MockDDKernel>> kernel = std::make_shared<NiceMock<MockDDKernel>>();
  std::shared_ptr<FakeDDComponents> components = std::make_shared<FakeDDComponents>();
};

// Two databases joined by one manager. Both hold the same three variables, and the names are
// chosen for the match: one contains the exact text KVXsingleStorage, one lacks it, and one has it
// in lower case. A write to the first on either side is expected on the other.
class SiStorManagerTest : public ::testing::Test {
protected:
  SiStorManagerTest() {
    for (auto* model : {&offline, &online}) {
      model->Add("__KVX__KVXsingleStorage_RECONNECTRETRYNO", 2);
      model->Add("plain", 1);
      model->Add("x_kvxsinglestorage_lower", 1);
    }
    // Contains the exact text but is absent offline. It separates the rule on the name from the
    // rule that the offline data set decides.
    online.Add("online_KVXsingleStorage_only", 1);
    // The offline side is the first argument. Both data sets are filled by now, and each database
    // is then given the manager through which its changes reach the other side.
    manager->Initialize(offline.components, online.components);
    offline.db->SetSiStorManager(manager);
    online.db->SetSiStorManager(manager);
  }
  // A destructor body runs before the members are destroyed, so the manager lets go of both models
  // while they still exist. In the test that disconnects by itself this is a second call.
  ~SiStorManagerTest() override { manager->DisConnect(); }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  Model offline{0};
  Model online{1};
  std::shared_ptr<CDDSiStorManager> manager = std::make_shared<CDDSiStorManager>();
  const std::string shared = "__KVX__KVXsingleStorage_RECONNECTRETRYNO";
};

TEST_F(SiStorManagerTest, SingleStorageVariablesAreThoseOfTheOfflineDataSetWithTheExactText) {
  EXPECT_TRUE(manager->IsSingleStorageObject(Def(shared)));
  EXPECT_FALSE(manager->IsSingleStorageObject(Def("plain")));
  EXPECT_FALSE(manager->IsSingleStorageObject(Def("x_kvxsinglestorage_lower")));
  EXPECT_FALSE(manager->IsSingleStorageObject(Def("online_KVXsingleStorage_only")));
  EXPECT_FALSE(manager->IsSingleStorageObject(nullptr));
  // Two names in the online database contain the text, but the count is 1 because the list is that
  // of the offline data set.
  EXPECT_EQ(offline.db->GetSingleStorageDefinitions()->Count(), 1);
}

TEST_F(SiStorManagerTest, OnlineChangeReachesTheOfflineDataSetOnce) {
  EXPECT_CALL(*online.gui, ShowObject(_)).Times(::testing::AnyNumber());
  // Google Mock tries the newest matching expectation first. The named expectation below therefore
  // takes the shared entry, and this one fails the test if any other entry is shown offline.
  EXPECT_CALL(*offline.gui, ShowObject(_)).Times(0);
  // Exactly one call is allowed, so an update that bounced back and forth between the two models
  // would fail here.
  EXPECT_CALL(*offline.gui, ShowObject(EntryNamed(shared))).Times(1);
  EXPECT_CALL(*online.gui, ShowObject(EntryNamed(shared))).Times(1);  // the write itself
  online.db->WriteValue(Def(shared), Variant(std::int32_t{5}));
  EXPECT_EQ(offline.db->FindEntry(shared)->MakeVariable()->Value().ToLong(), 5);

  // Not single-storage: stays in its model.
  online.db->WriteValue(Def("plain"), Variant(std::int32_t{9}));
  // Still the 1 that the fixture stored, although the online value is now 9.
  EXPECT_EQ(offline.db->FindEntry("plain")->MakeVariable()->Value().ToLong(), 1);
}

TEST_F(SiStorManagerTest, OfflineStoreReachesTheOnlineModel) {
  const auto copy = offline.db->ReadObject(Def(shared));
  copy->MakeVariable()->SetValue(Variant(std::int32_t{7}));
  EXPECT_CALL(*online.gui, ShowObject(EntryNamed(shared))).Times(1);
  // Covers the opposite direction and the other way of storing: a whole object through
  // WriteObject, where the online test uses WriteValue.
  offline.db->WriteObject(copy);
  EXPECT_EQ(online.db->FindEntry(shared)->MakeVariable()->Value().ToLong(), 7);
}

TEST_F(SiStorManagerTest, EachDatabaseStampsOnlyItsOwnEntry) {
  // Counters far apart, so that a stamp from the wrong counter shows.
  offline.db->SetChangeCounter(500);
  online.db->SetChangeCounter(40);
  const auto sender = online.db->FindEntry(shared);
  // Marks the sender's entry as current by the online counter, so that any later change of its
  // update stamp can be detected.
  sender->SetUpdateStamp(online.db->ChangeCounter());
  const auto updateBefore = sender->UpdateStamp();

  online.db->WriteValue(Def(shared), Variant(std::int32_t{6}));

  // The write sets the sender's change stamp to the online counter but leaves its update stamp
  // alone.
  EXPECT_EQ(sender->UpdateStamp(), updateBefore);
  EXPECT_EQ(sender->ChangeStamp(), online.db->ChangeCounter());
  const auto receiver = offline.db->FindEntry(shared);
  // On the receiving side both stamps take the offline counter, which started near 500 and not
  // near 40.
  EXPECT_EQ(receiver->UpdateStamp(), offline.db->ChangeCounter());
  EXPECT_EQ(receiver->ChangeStamp(), offline.db->ChangeCounter());

  // The sender's staleness still follows the sender's own counter.
  sender->SetAttributesAvailable(true);
  // The write moved the online counter past the sender's update stamp, so a read finds the
  // attributes stale although the flag was just set. The receiver was stamped with its own counter
  // on arrival and reads as current.
  EXPECT_FALSE(online.db->ReadObject(Def(shared))->AttributesAvailable());
  EXPECT_TRUE(offline.db->ReadObject(Def(shared))->AttributesAvailable());
}

TEST_F(SiStorManagerTest, UploadVariableValueSetsTheOfflineValue) {
  manager->UploadVariableValue(Def(shared), Variant(std::int32_t{3}));
  EXPECT_EQ(offline.db->FindEntry(shared)->MakeVariable()->Value().ToLong(), 3);
  // A name the offline data set lacks is passed over without an exception, unlike in Update.
  EXPECT_NO_THROW(manager->UploadVariableValue(Def("missing"), Variant(std::int32_t{3})));
}

TEST_F(SiStorManagerTest, WriteVariableValueGoesToTheChosenKernel) {
  EXPECT_CALL(*offline.kernel, WriteVariable(_, _)).Times(1);
  EXPECT_CALL(*online.kernel, WriteVariable(_, _)).Times(1);
  manager->WriteVariableValue(0, Def(shared), Variant(std::int32_t{1}));
  manager->WriteVariableValue(1, Def(shared), Variant(std::int32_t{1}));
  // Index 0 goes to the offline kernel and 1 to the online one. Index 2 reaches neither: each mock
  // allows exactly one call, so a third one would fail the test.
  manager->WriteVariableValue(2, Def(shared), Variant(std::int32_t{1}));
  EXPECT_EQ(manager->ReadObject(1, Def("online_KVXsingleStorage_only"))->ObjectDefinition()->Name(),
            "online_KVXsingleStorage_only");
  // The same name that index 1 finds online gives null offline.
  EXPECT_EQ(manager->ReadObject(0, Def("online_KVXsingleStorage_only")), nullptr);
}

TEST_F(SiStorManagerTest, UpdateOfANameTheReceiverLacksFails) {
  // The 1 names the sending side. The receiver is then the offline database, which has no entry of
  // this name, and the update throws instead of adding one.
  EXPECT_THROW(manager->Update(1, online.db->FindEntry("online_KVXsingleStorage_only")), ComError);
}

TEST_F(SiStorManagerTest, DisConnectReleasesBothModels) {
  manager->DisConnect();
  EXPECT_FALSE(manager->IsSingleStorageObject(Def(shared)));
  // After DisConnect the query above simply answers false, whereas an upload has no data set to go
  // to and throws.
  EXPECT_THROW(manager->UploadVariableValue(Def(shared), Variant(std::int32_t{1})), ComError);
  online.db->SetSiStorManager(nullptr);
  offline.db->SetSiStorManager(nullptr);
}

}  // namespace
}  // namespace qv::testing
