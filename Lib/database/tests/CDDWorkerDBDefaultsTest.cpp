// Default values from the device INI file.

#include "Lib/database/tests/DatabaseTestSupport.h"
#include "interfaces/testing/MockKernelInformation.h"
#include "platform/automation/Collection.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {
namespace {

using ::testing::NiceMock;
using ::testing::Return;

// Each default is a pair of keys, TYPE and Value. pv_damping has 1.5 in one section and 2.5 in the
// other, so a test can see which section was read. burst_mode stands only under Default, blank
// yields an empty value, and unknown_variable matches no variable of the fixture.
constexpr const char* kIni =
    "[Default]\n"
    "burst_mode.TYPE=2\n"
    "burst_mode.Value=3\n"
    "pv_damping.TYPE=5\n"
    "pv_damping.Value=1.5\n"
    "__KVX__DynAvailTime.TYPE=3\n"
    "__KVX__DynAvailTime.Value=20\n"
    "blank.TYPE=0\n"
    "blank.Value=x\n"
    "unknown_variable.TYPE=2\n"
    "unknown_variable.Value=1\n"
    "[HART]\n"
    "pv_damping.TYPE=5\n"
    "pv_damping.Value=2.5\n"
    "blank.TYPE=0\n"
    "blank.Value=x\n";

// Leads the database to an INI file in a temporary directory. The mock is registered as
// TestDev.KernelInformation and reports that directory and TestDev.so, from which the tests get
// TestDev.ini. No file exists until a test writes one. The listed variables start with the value 0
// and unavailable, so the effect of a default is visible.
class WorkerDBDefaultsTest : public DatabaseFixture {
protected:
  WorkerDBDefaultsTest() {
    information = std::make_shared<NiceMock<MockKernelInformation>>();
    ON_CALL(*information, ServerPath()).WillByDefault(Return(dir.Path().string()));
    ON_CALL(*information, ServerName()).WillByDefault(Return(std::string("TestDev.so")));
    // A lambda cannot capture a data member by name, so a local copy of the pointer is taken. The
    // factory shares ownership of the mock and hands out this same instance each time.
    auto info = information;
    ClassEntry entry;
    entry.progId = "TestDev.KernelInformation";
    entry.clsid = "{6A1D3C52-0B7E-4F19-9E61-3C2B8A5D7F10}";
    entry.factory = [info] { return ObjectPtr(info); };
    ClassRegistry::Instance().ReplaceClass(entry);

    // Starts at 10, so that the 20 from the file can be told apart.
    AddVariable("__KVX__DynAvailTime", {Variant(std::int32_t{10}), true});
    for (const char* name : {"burst_mode", "burst_mode_select", "burst_mode_control_code", "pv_damping", "blank",
                             "other"}) {
      AddVariable(name, {Variant(std::int32_t{0}), false});
    }
  }
  // The registry is a singleton that outlives the fixture. Without this call its factory would
  // keep the mock alive into the tests that follow.
  ~WorkerDBDefaultsTest() override { ClassRegistry::Instance().UnregisterClass("TestDev.KernelInformation"); }

  TempDir dir;
  std::shared_ptr<NiceMock<MockKernelInformation>> information;
};

TEST_F(WorkerDBDefaultsTest, WithoutIniFileOnlyTheBurstModeDefaultsApply) {
  const auto before = db->ChangeCounter();
  // The result is false because no file was read, yet the burst mode defaults are applied and the
  // change counter advances by one.
  EXPECT_FALSE(db->InitDefaultData("TestDev.DDDataModel"));
  EXPECT_EQ(db->ChangeCounter(), before + 1);
  for (const char* name : {"burst_mode", "burst_mode_select", "burst_mode_control_code"}) {
    EXPECT_EQ(Var(name)->DefaultValue().ToLong(), 252) << name;
    EXPECT_EQ(Var(name)->DefaultValue().VarType(), VT_I2) << name;
    // 252 becomes the default value only; the variable itself stays unavailable. A default from
    // the file does make its variable available.
    EXPECT_FALSE(Var(name)->Available()) << name;
  }
  EXPECT_TRUE(Var("pv_damping")->DefaultValue().IsEmpty());
  EXPECT_FALSE(Var("pv_damping")->Available());
}

TEST_F(WorkerDBDefaultsTest, SectionDefaultIsAppliedAndWinsOverTheBurstModeDefault) {
  dir.Write("TestDev.ini", kIni);
  EXPECT_TRUE(db->InitDefaultData("TestDev.DDDataModel"));
  EXPECT_EQ(Var("burst_mode")->DefaultValue().ToLong(), 3);
  EXPECT_TRUE(Var("burst_mode")->Available());
  // The file has an entry for burst_mode alone, so that one takes 3 while the two related names
  // still fall back to 252.
  EXPECT_EQ(Var("burst_mode_select")->DefaultValue().ToLong(), 252);
  EXPECT_DOUBLE_EQ(Var("pv_damping")->DefaultValue().ToDouble(), 1.5);
  EXPECT_TRUE(Var("pv_damping")->Available());
  EXPECT_TRUE(Var("blank")->Available());  // an empty typed value applies here
  EXPECT_FALSE(Var("other")->Available());
  // The file's availability time goes to the database and every variable.
  EXPECT_EQ(db->DynAvailTime(), 20);
  // other has no entry in the file, which shows that the time is passed on to variables without a
  // default of their own.
  EXPECT_EQ(Var("other")->DynAvailTime(), 20);

  // Variables added or stored later take their INI default too.
  db->AddObject(NewVariable("PV_DAMPING"));  // same name: the first entry stays
  auto copy = db->ReadObject(Def("pv_damping"));
  // The 9.0 does not survive the store: WriteObject puts the INI default of 1.5 back.
  copy->MakeVariable()->SetDefaultValue(Variant(9.0));
  db->WriteObject(copy);
  EXPECT_DOUBLE_EQ(Var("pv_damping")->DefaultValue().ToDouble(), 1.5);
}

TEST_F(WorkerDBDefaultsTest, AddObjectTakesValueAndAvailabilityFromTheDefaults) {
  dir.Write("TestDev.ini", "[Default]\nlate.TYPE=3\nlate.Value=77\n");
  ASSERT_TRUE(db->InitDefaultData("TestDev"));  // a class name without a dot
  // Added after the defaults were loaded. The entry takes 77 both as value and as default value
  // and becomes available, without a further InitDefaultData.
  AddVariable("late");
  EXPECT_EQ(Var("late")->Value().ToLong(), 77);
  EXPECT_EQ(Var("late")->DefaultValue().ToLong(), 77);
  EXPECT_TRUE(Var("late")->Available());
}

TEST_F(WorkerDBDefaultsTest, UnknownKernelInformationLeavesVariablesAlone) {
  dir.Write("TestDev.ini", kIni);
  // No class is registered for this library, so nothing is applied, not even the 252 that a
  // missing file still gives.
  EXPECT_FALSE(db->InitDefaultData("NoSuchLib.DDDataModel"));
  EXPECT_TRUE(Var("burst_mode")->DefaultValue().IsEmpty());
  EXPECT_FALSE(Var("pv_damping")->Available());
}

TEST_F(WorkerDBDefaultsTest, BusCategorySectionIgnoresEmptyValues) {
  dir.Write("TestDev.ini", kIni);
  const auto before = db->ChangeCounter();
  EXPECT_TRUE(db->ApplyIniDefaults(information, "HART"));
  EXPECT_EQ(db->ChangeCounter(), before + 1);
  EXPECT_DOUBLE_EQ(Var("pv_damping")->DefaultValue().ToDouble(), 2.5);
  EXPECT_TRUE(Var("pv_damping")->Available());
  // The same empty value makes blank available through InitDefaultData, but here it is ignored.
  EXPECT_FALSE(Var("blank")->Available());
  // The HART section has no burst_mode, so the built-in 252 applies and not the 3 from the Default
  // section.
  EXPECT_EQ(Var("burst_mode")->DefaultValue().ToLong(), 252);
  // Both names of the section are counted, including blank, whose value was not applied.
  EXPECT_EQ(db->SectionDefaultValues()->Count(), 2);

  // A section the file lacks gives false, while missing kernel information is an error and throws.
  EXPECT_FALSE(db->ApplyIniDefaults(information, "Profibus"));
  EXPECT_THROW(db->ApplyIniDefaults(nullptr, "HART"), ComError);
}

}  // namespace
}  // namespace qv::testing
