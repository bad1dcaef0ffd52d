// The DTM state machine and the IDtm life cycle as a frame drives it.

#include <gtest/gtest.h>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/documents/FDT12PersistBag.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "platform/com/HallmoorError.h"
#include "platform/propertybag/PropertyBag.h"

namespace qv::testing {
namespace {

using LifecycleTest = BusinessObjectFixture;

TEST_F(LifecycleTest, NewInstanceWalksEnvironmentInitNewAndConfig) {
  EXPECT_EQ(bo->DtmState(), DtmState::NewCreated);
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  EXPECT_EQ(bo->DtmState(), DtmState::NewEnabled);
  EXPECT_EQ(bo->systemTag(), "DTM-1");
  EXPECT_EQ(bo->SchemaPath(), "/schemas");
  EXPECT_EQ(bo->ExistingOfflineModel(), nullptr);  // no DD class yet: nothing built

  EXPECT_FALSE(bo->Environment("DTM-2", frame));  // a second Environment changes nothing
  EXPECT_EQ(bo->systemTag(), "DTM-1");

  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  EXPECT_EQ(bo->DtmState(), DtmState::Running);
  EXPECT_EQ(bo->DDClass(), "TestDev");
  EXPECT_NE(bo->ExistingOfflineModel(), nullptr);
  EXPECT_NE(bo->ExistingOnlineModel(), nullptr);  // the offline wrapper's address look-up asks for it
  EXPECT_GE(frame->Count("OnFunctionChanged"), 1);

  ASSERT_TRUE(bo->Config(kPlanningEngineer));
  EXPECT_EQ(bo->DtmState(), DtmState::Configured);
  EXPECT_EQ(bo->UserLevel(), 3);
  EXPECT_EQ(bo->UserName(), "Ann");
  EXPECT_EQ(bo->ProjectName(), "P1");
  EXPECT_TRUE(bo->UserInfoPending());
  EXPECT_FALSE(bo->Config(kPlanningEngineer));  // state 5 refuses a second Config
}

// The models' builds take the language without telling the frame; InitNew and the frame's own
// SetLanguage tell it once each, also when SetLanguage builds the restored instance's model.
TEST_F(LifecycleTest, TheFrameHearsOfTheFunctionChangeOncePerCall) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  EXPECT_EQ(frame->Count("OnFunctionChanged"), 1);
  EXPECT_TRUE(bo->SetLanguage(1031));
  EXPECT_EQ(frame->Count("OnFunctionChanged"), 2);

  PropertyBag bag;
  bag.Write("DDCLASS", Variant("TestDev"));
  bag.Write(FDT12PersistBag::kVersionKey, Variant(std::int16_t{1}));
  auto restored = CreateObjectAs<clsFDT12BusinessObject>(clsFDT12BusinessObject::kProgId);
  restored->SetPersistentData(bag.ToBytes());
  ASSERT_TRUE(restored->Environment("DTM-2", frame));
  frame->Calls.clear();
  EXPECT_TRUE(restored->SetLanguage(1031));
  EXPECT_NE(restored->ExistingOfflineModel(), nullptr);
  EXPECT_EQ(frame->Count("OnFunctionChanged"), 1);
  EXPECT_EQ(restored->LanguageCode(), "de");
  restored->PrepareTermination();
}

TEST_F(LifecycleTest, EnvironmentWithoutRegisteredDeviceFailsButKeepsTheNewState) {
  hive->DeleteKeyTree(DeviceKeyPath());
  EXPECT_FALSE(bo->Environment("DTM-1", frame));
  EXPECT_EQ(bo->DtmState(), DtmState::NewEnabled);
  hive->SetString(DeviceKeyPath(), "Description", "Test device");
  EXPECT_TRUE(bo->InitNew(kDeviceTypeDocument));  // the failed Environment still allows InitNew
}

TEST_F(LifecycleTest, EnvironmentAfterRestoreRunsAndRefusesInitNew) {
  bo->SetDtmState(DtmState::ExistingCreated);
  EXPECT_TRUE(bo->Environment("DTM-1", frame));
  EXPECT_EQ(bo->DtmState(), DtmState::Running);
  EXPECT_FALSE(bo->InitNew(kDeviceTypeDocument));
  EXPECT_EQ(bo->DtmState(), DtmState::Running);
}

TEST_F(LifecycleTest, InitNewTakesTheDDClassBeforeTheFirstDot) {
  struct Case {
    const char* attribute;
    bool accepted;
    const char* ddClass;
  };
  const Case cases[] = {
      {"subDeviceType=\"TestDev.Q480.V6\"", true, "TestDev"},
      {"subDeviceType=\"TestDev\"", true, "TestDev"},
      {"", false, ""},
      {"subDeviceType=\".Q480\"", false, ""},
  };
  for (const auto& c : cases) {
    auto instance = CreateObjectAs<clsFDT12BusinessObject>(clsFDT12BusinessObject::kProgId);
    ASSERT_TRUE(instance->Environment("DTM", frame));
    const std::string document = std::string("<FDT xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><fdt:DtmDeviceType ") +
                                 c.attribute + "/></FDT>";
    EXPECT_EQ(instance->InitNew(document), c.accepted) << c.attribute;
    EXPECT_EQ(instance->DtmState(), c.accepted ? DtmState::Running : DtmState::NewEnabled) << c.attribute;
    EXPECT_EQ(instance->DDClass(), c.ddClass) << c.attribute;
    instance->PrepareTermination();
  }
}

TEST_F(LifecycleTest, InitNewWithMalformedDocumentFailsBackToNewEnabled) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  EXPECT_FALSE(bo->InitNew("<FDT><unclosed></FDT>"));
  EXPECT_EQ(bo->DtmState(), DtmState::NewEnabled);
  EXPECT_EQ(parserErrors.size(), 1u);
  EXPECT_TRUE(bo->InitNew(kDeviceTypeDocument));
}

TEST_F(LifecycleTest, InitNewWithoutKernelInformationFails) {
  classes.Provide(kInformationClass, []() -> ObjectPtr { throw ComError(E_FAIL, "test", "not registered"); });
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  EXPECT_FALSE(bo->InitNew(kDeviceTypeDocument));
  EXPECT_EQ(bo->DtmState(), DtmState::NewEnabled);
  try {
    bo->StartDtm();
    ADD_FAILURE() << "StartDtm without kernel information";
  } catch (const ComError& error) {
    EXPECT_EQ(static_cast<std::uint32_t>(error.Number()), 0x80041004u);
    EXPECT_EQ(error.Description(), "The kernel information TestDev.KernelInformation cannot be created.");
  }
}

TEST_F(LifecycleTest, ConfigRefusalsLeaveTheInstanceReadyForACorrectConfig) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  const std::string refused[] = {
      UserInfo("userLevel=\"Maintenance\" projectName=\"P\" userName=\"U\""),  // case matters
      UserInfo("userLevel=\"operator\" projectName=\"P\""),                     // no userName
      "<FDT><FDTUserInformation userLevel=\"operator\"",                       // not well-formed
      "<FDT/>",                                                                 // no element
  };
  for (const auto& document : refused) {
    EXPECT_FALSE(bo->Config(document)) << document;
    EXPECT_EQ(bo->DtmState(), DtmState::Running) << document;
  }
  EXPECT_TRUE(bo->Config(UserInfo("userLevel=\"maintenance\" projectName=\"P\" userName=\"U\"")));
  EXPECT_EQ(bo->DtmState(), DtmState::Configured);
  EXPECT_EQ(bo->UserLevel(), 2);
}

TEST_F(LifecycleTest, ConfigReadsTheOptionalAttributes) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  ASSERT_TRUE(bo->Config(UserInfo("userLevel=\"observer\" projectName=\"P\" userName=\"U\" administrator=\"true\" "
                                  "oemService=\"x\" loginLocation=\"Lab\" sessionDescription=\"S\"")));
  EXPECT_EQ(bo->UserLevel(), 0);
  EXPECT_EQ(bo->Administrator(), 1);
  EXPECT_EQ(bo->OemService(), 0);  // not readable as a truth value
  EXPECT_EQ(bo->LoginLocation(), "Lab");
  EXPECT_EQ(bo->SessionDescription(), "S");
}

TEST_F(LifecycleTest, PrepareToDeleteNeedsNoOpenFunction) {
  Configure();
  bo->AddActiveFunction("F1");
  EXPECT_FALSE(bo->PrepareToDelete());
  EXPECT_EQ(bo->DtmState(), DtmState::Configured);
  bo->RemoveActiveFunction("F1");
  bo->SetActiveModalFunctionId(2);
  EXPECT_FALSE(bo->PrepareToDelete());
  bo->SetActiveModalFunctionId(0);
  SetDirty(true);
  EXPECT_TRUE(bo->PrepareToDelete());
  EXPECT_EQ(bo->DtmState(), DtmState::Destroyed);
  EXPECT_FALSE(Extension(bo->ExistingOfflineModel())->IsDirty());
}

TEST_F(LifecycleTest, PrepareToReleaseIsRefusedWhileRunningOrConnected) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  EXPECT_FALSE(bo->PrepareToRelease());  // state 4
  bo->SetDtmState(DtmState::CommunicationSet);
  EXPECT_FALSE(bo->PrepareToRelease());
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 0);
}

TEST_F(LifecycleTest, PrepareToReleaseWithoutModelTellsTheFrameAtOnce) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  EXPECT_TRUE(bo->PrepareToRelease());
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 1);
  EXPECT_EQ(bo->ParentContainer(), nullptr);
}

TEST_F(LifecycleTest, PrepareToReleaseRunsTheReleaseJobToZombie) {
  Configure();
  EXPECT_TRUE(bo->PrepareToRelease());
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 0);  // later, from the job
  Pump();
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 1);
  EXPECT_EQ(frame->Count("SaveRequest"), 0);  // nothing changed
  EXPECT_EQ(bo->DtmState(), DtmState::Zombie);
  EXPECT_EQ(bo->ExistingOfflineModel(), nullptr);
}

TEST_F(LifecycleTest, ReleaseSavesUnsavedChangesBeforeItEnds) {
  Configure();
  SetDirty(true);
  frame->OnSave = nullptr;  // the frame saves later
  EXPECT_TRUE(bo->PrepareToRelease());
  EXPECT_TRUE(Extension(bo->ExistingOfflineModel())->IsDirty());  // the changes are not dropped
  Pump(2000);
  EXPECT_EQ(frame->Count("SaveRequest"), 1);
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 0);  // waiting for the save
  SetDirty(false);
  Pump(1000);
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 1);
  EXPECT_EQ(bo->DtmState(), DtmState::Zombie);
}

TEST_F(LifecycleTest, ReleaseClosesEachRunningFunctionBeforeSaving) {
  Configure();
  bo->AddActiveFunction("F1");
  bo->AddActiveFunction("F2");
  SetDirty(true);
  int requests = 0;
  frame->OnCloseRequest = [&](const std::string& id) {
    if (++requests % 2 == 0) bo->RemoveActiveFunction(id);  // closes on the second request
  };
  EXPECT_TRUE(bo->PrepareToRelease());
  Pump(5000);
  const std::vector<std::string> expected = {"Close:F1", "Close:F1", "Close:F2", "Close:F2", "SaveRequest",
                                             "OnPreparedToRelease"};
  std::vector<std::string> seen;
  for (const auto& call : frame->Calls) {
    if (call.rfind("Close:", 0) == 0 || call == "SaveRequest" || call == "OnPreparedToRelease") seen.push_back(call);
  }
  EXPECT_EQ(seen, expected);
}

TEST_F(LifecycleTest, ReleaseGivesUpWaitingForTheFrameWithAMessage) {
  Configure();
  SetDirty(true);
  frame->OnSave = nullptr;  // the frame accepts but never saves
  EXPECT_TRUE(bo->PrepareToRelease());
  Pump(CAsnycDataHandler::kWaitLimitMs - 1000);
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 0);
  Pump(2000);
  EXPECT_TRUE(frame->Saw("Error:Release: the frame did not save"));
  EXPECT_EQ(frame->Count("OnPreparedToRelease"), 1);
  EXPECT_EQ(bo->DtmState(), DtmState::Zombie);
}

TEST_F(LifecycleTest, ReleaseSendsAlternatingProgress) {
  Configure();
  bo->AddActiveFunction("F1");
  EXPECT_TRUE(bo->PrepareToRelease());
  Pump(CAsnycDataHandler::kPumpIntervalMs * 3);
  ASSERT_GE(frame->Progress.size(), 2u);
  EXPECT_EQ(frame->Progress[0], "Release 100");
  EXPECT_EQ(frame->Progress[1], "Release 0");
}

TEST_F(LifecycleTest, AReleasedOrForcedInstanceIsFreedWhenTheFrameLetsGo) {
  Configure();
  std::weak_ptr<clsFDT12BusinessObject> released = bo;
  ASSERT_TRUE(bo->PrepareToRelease());
  Pump();
  bo.reset();
  EXPECT_TRUE(released.expired());

  bo = CreateObjectAs<clsFDT12BusinessObject>(clsFDT12BusinessObject::kProgId);
  Configure();
  std::weak_ptr<clsFDT12BusinessObject> forced = bo;
  bo->PrepareForcedDestruction();
  bo.reset();
  EXPECT_TRUE(forced.expired());
}

}  // namespace
}  // namespace qv::testing
