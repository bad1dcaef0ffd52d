// Offline diagnosis: the data set's values verified by mode, and the compare with another
// instance's data set that the frame lends through its topology.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/gui/clsDiagnosis.h"
#include "platform/fdt/IDtmDiagnosis.h"
#include "platform/fdt/IFdtTopology.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDTypeInfo.h"

namespace qv::testing {
namespace {

// A frame whose project holds other instances by system tag; it may refuse to take one back.
class ProjectFrame : public FakeFrame, public IFdtTopology {
public:
  // Holds shared pointers, so an instance lives at least as long as its entry. An unknown tag
  // gives null, which makes InitCompare() fail.
  std::map<std::string, std::shared_ptr<Object>> Instances;
  bool AcceptRelease = true;
  std::shared_ptr<Object> GetDtmForSystemTag(const std::string& systemTag) override {
    const auto found = Instances.find(systemTag);
    return found == Instances.end() ? nullptr : found->second;
  }
  // The tag is ignored; AcceptRelease alone decides, so a test can let the frame refuse first and
  // agree later.
  bool ReleaseDtmForSystemTag(const std::string&) override { return AcceptRelease; }
};

// Each instance here gets a data model with two enumerations, mode_a and mode_b, that are invalid
// unless a test changes invalidValue. Instances made by OtherInstance() enter the project frame,
// where InitCompare() finds them by tag and lends one to bo until ReleaseCompare() gives it back.
class DiagnosisTest : public BusinessObjectFixture {
protected:
  void SetUp() override {
    BusinessObjectFixture::SetUp();
    frame = project;
    information->UploadMenu = "verify_variables";
    // The factory runs when a model is built, not here. A test can therefore still change
    // invalidValue as long as it does so before Configure().
    classes.Provide(kDataModelClass, [this] {
      auto model = NewDataModel();
      // An enumeration whose stored value is none of its entries.
      for (const char* name : {"mode_a", "mode_b"}) {
        // The enumeration gets the single entry 1. The stored 7 is therefore invalid, while a
        // stored 1 would be valid.
        auto variable = model->AddVariable(name, DDTypeCode::Enumerated, Variant(std::int32_t{invalidValue}));
        variable->MutableTypeInfo()->AddEnumValue(1, std::make_shared<DDEnumValue>());
        variable->SetHandling(0, true);
        variable->SetHandling(1, true);
      }
      model->AddMenu("verify_variables", "Upload",
                     {{"tag", DDItemKind::Variable}, {"mode_a", DDItemKind::Variable},
                      {"mode_b", DDItemKind::Variable}, {"temperature", DDItemKind::Variable}});
      return ObjectPtr(model);
    });
  }

  // Writes the setting and, if the parameters are already loaded, loads them again. Without the
  // second step a value changed in the middle of a test would have no effect.
  void Setting(const char* name, std::uint32_t value) {
    hive->SetDword(DeviceKeyPath(), name, value);
    if (StdCodeParams()) StdCodeParams()->Initialize("TestDev");
  }

  // A second configured instance in the frame's project.
  std::shared_ptr<clsFDT12BusinessObject> OtherInstance(const std::string& tag, const std::string& userInfo) {
    // The checks that follow use EXPECT because the ASSERT macros return without a value, which a
    // function returning a pointer does not allow.
    auto other = CreateObjectAs<clsFDT12BusinessObject>(clsFDT12BusinessObject::kProgId);
    EXPECT_TRUE(other->Environment(tag, project));
    EXPECT_TRUE(other->InitNew(kDeviceTypeDocument));
    EXPECT_TRUE(other->Config(userInfo));
    project->Instances[tag] = other;
    others.push_back(other);
    return other;
  }

  // The extra instances are terminated before the base class takes down what they share. The map
  // is emptied too, because it holds pointers to instances that were themselves given this frame.
  void TearDown() override {
    for (auto& other : others) other->PrepareTermination();
    others.clear();
    project->Instances.clear();
    BusinessObjectFixture::TearDown();
  }

  // Reaches Compare() through the IDtmDiagnosis interface, the offline one, instead of calling it
  // on the class.
  static IDtmDiagnosis& Offline(clsFDT12BusinessObject& object) { return object; }

  std::int32_t invalidValue = 7;
  std::shared_ptr<ProjectFrame> project = std::make_shared<ProjectFrame>();
  std::vector<std::shared_ptr<clsFDT12BusinessObject>> others;
};

TEST_F(DiagnosisTest, VerifyByModeAndSetting) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  EXPECT_FALSE(bo->Verify()) << "state 4";
  ASSERT_TRUE(bo->Config(kPlanningEngineer));

  EXPECT_FALSE(bo->Verify()) << "mode 0: two values are invalid";
  EXPECT_FALSE(frame->Saw("Error:Variable"));

  // The setting changes only what is told, not the result. One message for each variable shows
  // that the check does not stop at the first invalid value.
  Setting("ShowInvalidVariables", 1);
  EXPECT_FALSE(bo->Verify());
  EXPECT_EQ(frame->Count("Error:Variable : mode_a - HAS INVALID VALUE"), 1);
  EXPECT_EQ(frame->Count("Error:Variable : mode_b - HAS INVALID VALUE"), 1);

  // Both values are still invalid here, so the pass comes from the mode alone.
  Setting("VerifyMode", 2);
  EXPECT_TRUE(bo->Verify()) << "mode 2 looks at nothing";
}

// Mode 1 checks only what the user may edit: an observer's menu entries are all read-only.
TEST_F(DiagnosisTest, VerifyOfEditableValuesPassesForAnObserver) {
  Setting("VerifyMode", 1);
  Configure();
  bo->ApplyUserInformation();
  EXPECT_FALSE(bo->Verify()) << "the invalid values are editable";
  // The observer's data set holds the same two invalid values. It passes because none of them can
  // be edited, not because they are correct.
  auto observer = OtherInstance("DTM-3", UserInfo("userLevel=\"observer\" projectName=\"P\" userName=\"U\""));
  observer->ApplyUserInformation();
  EXPECT_TRUE(observer->Verify());
}

TEST_F(DiagnosisTest, VerifyPassesValidValues) {
  // Set before Configure(), since the factory reads it when the model is built.
  invalidValue = 1;
  Configure();
  EXPECT_TRUE(bo->Verify());
}

TEST_F(DiagnosisTest, CompareWithAnotherInstanceUntilTheFrameTakesItBack) {
  Configure();
  auto other = OtherInstance("DTM-2", kPlanningEngineer);
  EXPECT_FALSE(Offline(*bo).Compare()) << "nothing prepared";
  EXPECT_FALSE(bo->InitCompare("DTM-9")) << "no such instance";
  ASSERT_TRUE(bo->InitCompare("DTM-2"));
  EXPECT_FALSE(bo->InitCompare("DTM-2")) << "one compare at a time";
  EXPECT_TRUE(Offline(*bo).Compare()) << "two new data sets are equal";

  // Written after InitCompare(), and the result changes. Compare() therefore works on the
  // partner's current values and not on a copy taken at the start.
  other->ExistingOfflineModel()->DDWorkerDB()->WriteValue(Def("tag"), Variant("TT-2"));
  EXPECT_FALSE(Offline(*bo).Compare());
  EXPECT_FALSE(frame->Saw("Error:COMPARE")) << "differences are told only with the setting";

  // When the frame refuses, the comparison stays whole, so it can go on being used and the release
  // can be tried again. A release with nothing left to give back returns false.
  project->AcceptRelease = false;
  EXPECT_FALSE(bo->ReleaseCompare());
  EXPECT_NE(bo->DiagnosisComponent(), nullptr) << "kept while the frame refuses";
  EXPECT_FALSE(Offline(*bo).Compare()) << "still works";
  project->AcceptRelease = true;
  EXPECT_TRUE(bo->ReleaseCompare());
  EXPECT_EQ(bo->DiagnosisComponent(), nullptr);
  EXPECT_FALSE(bo->ReleaseCompare());
}

TEST_F(DiagnosisTest, TheFirstDifferenceIsToldWithTheSetting) {
  Setting("CompareShowErrorVariables", 1);
  Configure();
  auto other = OtherInstance("DTM-2", kPlanningEngineer);
  other->ExistingOfflineModel()->DDWorkerDB()->WriteValue(Def("tag"), Variant("TT-2"));
  ASSERT_TRUE(bo->InitCompare("DTM-2"));
  EXPECT_FALSE(Offline(*bo).Compare());
  EXPECT_EQ(frame->Count("Error:COMPARE FAILED (VALUE): VARIABLE tag"), 1);
}

TEST_F(DiagnosisTest, AnInstanceOfAnotherKindIsNoPartner) {
  Configure();
  // The lookup succeeds here, but the object is a frame and not a business object. InitCompare()
  // must refuse it and leave no half-made comparison behind.
  project->Instances["PLC"] = std::make_shared<FakeFrame>();
  EXPECT_FALSE(bo->InitCompare("PLC"));
  EXPECT_EQ(bo->DiagnosisComponent(), nullptr);
}

TEST_F(DiagnosisTest, AnObserverMayNotCompareButMayRelease) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  ASSERT_TRUE(bo->Config(kPlanningEngineer));
  OtherInstance("DTM-2", kPlanningEngineer);
  ASSERT_TRUE(bo->InitCompare("DTM-2"));
  auto observer = OtherInstance("DTM-3", UserInfo("userLevel=\"observer\" projectName=\"P\" userName=\"U\""));
  EXPECT_FALSE(observer->InitCompare("DTM-2"));
  EXPECT_FALSE(Offline(*observer).Compare());
  // One message from InitCompare() and one from Compare(): each call checks the role by itself.
  EXPECT_EQ(frame->Count("Error:User role too low to perform this operation."), 2);
  // The comparison opened by the planning engineer is untouched by the observer's refused calls.
  EXPECT_TRUE(bo->ReleaseCompare());
}

}  // namespace
}  // namespace qv::testing
