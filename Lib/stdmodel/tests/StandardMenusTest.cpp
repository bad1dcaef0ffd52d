/*
 * Checks which entries the standard model builds into the library's menus for small device models.
 * A test adds variables, commands and menus to the bench's device, calls Load, and then reads a
 * menu through the kernel with Menu or runs the builder directly with Recompute. Entries turns the
 * result into short texts, so that order, read-only state and display flag are compared at once.
 * Device items have to be added before Load, while values, stored menus and the information mock
 * may change afterwards, and Recompute then shows the effect.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Lib/kernel/testing/KernelTestBench.h"
#include "Lib/stdmodel/CFDTDataModel.h"
#include "Lib/stdmodel/StandardMenus.h"
#include "interfaces/testing/MockKernelInformation.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"

namespace qv {
namespace {

using M = testing::TestDataModel;
using ::testing::Return;

// A real kernel with a small device model and the library's standard model.
class StandardMenusTest : public ::testing::Test {
protected:
  // Bench, model and mock are members and exist before this body joins them. StdMenuEntry answers
  // an empty text by default, so no standard menu is configured unless a test says so.
  StandardMenusTest() {
    bench.Kernel->SetStandardDataModel(standard);
    bench.Components->Information = information;
    ON_CALL(*information, StdMenuEntry(::testing::_)).WillByDefault(Return(std::string()));
  }

  // Each variable gets the value 1.0, so a test that needs an unknown value adds its variable on
  // the bench directly. Without further arguments the variable is readable, writable, not local
  // and not dynamic.
  void AddVariable(const std::string& name, bool readable = true, bool writable = true, bool local = false,
                   bool dynamic = false) {
    auto variable = bench.Device->AddVariable(name, DDTypeCode::Float, Variant(1.0f), local);
    variable->SetHandling(DDHandling::Read, readable);
    variable->SetHandling(DDHandling::Write, writable);
    if (dynamic) variable->ClassFlags()->SetItem(DDClassFlag::Dynamic, true);
  }
  // The names become the reply of a single transaction with number 0 and an empty request, in the
  // order given, which is the order the menu tests expect back.
  void AddCommand(const std::string& name, std::int32_t number, const std::vector<std::string>& reply) {
    std::vector<DDDataItemPtr> items;
    for (const auto& item : reply) items.push_back(M::VarItem(item));
    M::AddTransaction(bench.Device->AddCommand(name, number, DDOperation::Read), 0, {}, items);
  }
  // Loads the database; the user may edit (a level of 0 shows every menu entry read-only).
  void Load() {
    // The level is a database value, so it is written once the bench has loaded its database.
    // Without it, the (ro) marks would no longer tell one entry from another.
    bench.Load();
    bench.Db->WriteValue(testing::KernelTestBench::Var("__KVX__FDTUserLevel"), Variant(std::int16_t{3}));
  }
  // The menu as the kernel computes it (once, then kept with its database entry).
  DDMenuPtr Menu(const std::string& name) { return bench.Kernel->GetMenu(testing::KernelTestBench::Def(name, 2)); }
  // The menu's builder run again on the database entry.
  DDMenuPtr Recompute(const std::string& name) {
    // Reads the entry as it stands now, so a changed value, mock answer or stored menu takes
    // effect, where Menu would hand back the menu computed earlier.
    DDMenuPtr menu = bench.Db->ReadObject(testing::KernelTestBench::Def(name, 2))->Menu();
    return standard->ComputeMenuAttrs(bench.Kernel, bench.Components, name, menu);
  }

  // "name" for a plain entry, "name(ro)" for a read-only one, "name(-)" without display flag.
  static std::vector<std::string> Entries(const DDMenuPtr& menu) {
    // The marks are independent and come in a fixed order, so an entry with neither display flag
    // nor write access would read "name(-)(ro)".
    std::vector<std::string> out;
    for (const auto& item : *menu->Items()) {
      std::string text = item->Definition()->Name();
      if (!item->Qualifier(DDMenuItemQualifier::DisplayValue)) text += "(-)";
      if (item->IsReadOnly()) text += "(ro)";
      out.push_back(text);
    }
    return out;
  }

  testing::KernelTestBench bench;
  std::shared_ptr<CFDTDataModel> standard = std::make_shared<CFDTDataModel>();
  std::shared_ptr<::testing::NiceMock<testing::MockKernelInformation>> information =
      std::make_shared<::testing::NiceMock<testing::MockKernelInformation>>();
};

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST_F(StandardMenusTest, RegisteredInOrderWhereTheDeviceHasNone) {
  // This name differs from the standard "__KVX__status_display" only in case and still counts as
  // the same menu: the standard one is reported as skipped, and the loop below finds an object
  // under its name.
  bench.Device->AddMenu("__KVX__STATUS_display", "Device status", {{"pv", 0}});
  AddVariable("pv");
  Load();
  for (const auto& name : StandardMenus::Names()) EXPECT_TRUE(bench.Db->ReadObject(testing::KernelTestBench::Def(name, 2)));
  EXPECT_EQ(StandardMenus::Names().size(), 7u);
  EXPECT_EQ(StandardMenus::Names().front(), "__KVX__connection_menu");
  EXPECT_TRUE(standard->SkippedItems().Contains("__KVX__status_display", DDItemKind::Menu));
  // The device's menu keeps what the device model gave it.
  auto device = Menu("__KVX__STATUS_display");
  EXPECT_EQ(device->Label(), "Device status");
  EXPECT_THAT(Entries(device), ElementsAre("pv(-)"));
}

TEST_F(StandardMenusTest, ProcessVariablesAreTheValuesOfCommandThree) {
  for (const char* name : {"response_code", "device_status", "loop_current", "pv_unit", "pv", "sv_unit", "sv", "tv_unit",
                           "tv", "qv_unit", "qv"})
    AddVariable(name);
  AddCommand("read_dynamic_variables_and_pv_current", 3,
             {"response_code", "device_status", "loop_current", "pv_unit", "pv", "sv_unit", "sv", "tv_unit", "tv",
              "qv_unit", "qv"});
  Load();
  auto menu = Menu("__KVX__process_variables");
  EXPECT_EQ(menu->Label().rfind("Process variables|", 0), 0u);
  // Of the eleven reply items five remain: response_code, device_status and the four unit
  // variables are left out. The entries are read-only although the variables are writable and the
  // user may edit.
  EXPECT_THAT(Entries(menu), ElementsAre("loop_current(ro)", "pv(ro)", "sv(ro)", "tv(ro)", "qv(ro)"));
  // Computing again starts from nothing.
  EXPECT_EQ(Recompute("__KVX__process_variables")->Items()->Count(), 5);
}

// A dynamic variable whose code the device has not given (its command 50 refused) is left out,
// as its entry would stand under the name of the device variable of code 0; once the device gives
// the codes, every one is listed.
TEST_F(StandardMenusTest, ProcessVariablesLeaveOutTheOnesWhoseAssignmentIsUnknown) {
  // The one list serves both for the variables and for the reply of command 3, which keeps the two
  // in step.
  const std::vector<std::string> reply = {"response_code",
                                          "device_status",
                                          "loop_current",
                                          "pv_unit",
                                          "pv",
                                          "sv_unit",
                                          "sv",
                                          "tv_unit",
                                          "tv",
                                          "qv_unit",
                                          "qv"};
  for (const auto& name : reply) AddVariable(name);
  AddCommand("read_dynamic_variables_and_pv_current", 3, reply);
  bench.Device->AddVariable("pv_code", DDTypeCode::Unsigned, Variant(std::uint8_t{2}));
  // An empty Variant stands for a code the device has not given. It differs from tv_code's 0,
  // which is a given code, so tv stays in the menu while sv and qv drop out.
  bench.Device->AddVariable("sv_code", DDTypeCode::Unsigned, Variant());
  bench.Device->AddVariable("tv_code", DDTypeCode::Unsigned, Variant(std::uint8_t{0}));
  bench.Device->AddVariable("qv_code", DDTypeCode::Unsigned, Variant());
  AddCommand("read_device_variable_assignments", 50,
             {"response_code", "device_status", "pv_code", "sv_code", "tv_code", "qv_code"});
  Load();
  EXPECT_THAT(Entries(Menu("__KVX__process_variables")), ElementsAre("loop_current(ro)", "pv(ro)", "tv(ro)"));

  // With 3 and 1 written, no code is empty any more and all five entries appear. Recompute is
  // needed because the kernel keeps the menu it computed with three.
  bench.Db->WriteValue(testing::KernelTestBench::Var("sv_code"), Variant(std::uint8_t{3}));
  bench.Db->WriteValue(testing::KernelTestBench::Var("qv_code"), Variant(std::uint8_t{1}));
  EXPECT_THAT(Entries(Recompute("__KVX__process_variables")),
              ElementsAre("loop_current(ro)", "pv(ro)", "sv(ro)", "tv(ro)", "qv(ro)"));
}

TEST_F(StandardMenusTest, StatusMenusWithoutTheirCommands) {
  // The two variables exist, but no command has them in its reply, and that alone leaves the three
  // menus empty. They keep their labels all the same.
  AddVariable("response_code");
  AddVariable("device_status");
  Load();
  for (const char* name : {"__KVX__process_variables", "__KVX__transmitter_status", "__KVX__status_display"}) {
    auto menu = Menu(name);
    EXPECT_FALSE(menu->Label().empty()) << name;
    EXPECT_THAT(Entries(menu), IsEmpty()) << name;
  }
}

TEST_F(StandardMenusTest, StatusDisplayWithItsOptionalParts) {
  for (const char* name : {"response_code", "device_status", "xs0", "xs1"}) AddVariable(name);
  // Only command 0 is present here. The variables xs0 and xs1 without command 48 add nothing, so
  // the display holds device_status alone.
  AddCommand("read_unique_identifier", 0, {"response_code", "device_status"});
  Load();
  EXPECT_EQ(Menu("__KVX__transmitter_status")->Label(), "Transmitter Status");
  EXPECT_THAT(Entries(Menu("__KVX__status_display")), ElementsAre("device_status(ro)"));

  // A second bench is needed because command 48 and the EEPROM method must be in the device model
  // before it is loaded. They bring the two further entries of the status display.
  testing::KernelTestBench full;
  full.Kernel->SetStandardDataModel(std::make_shared<CFDTDataModel>());
  for (const char* name : {"response_code", "device_status", "xs0", "xs1"})
    full.Device->AddVariable(name, DDTypeCode::Unsigned, Variant(0));
  M::AddTransaction(full.Device->AddCommand("read_unique_identifier", 0, DDOperation::Read), 0, {},
                    {M::VarItem("response_code"), M::VarItem("device_status")});
  // The constant between device_status and xs0 is no variable and gets no entry, so five reply
  // items give three entries; response_code is left out as well.
  M::AddTransaction(full.Device->AddCommand("read_additional_transmitter_status", 48, DDOperation::Read), 0, {},
                    {M::VarItem("response_code"), M::VarItem("device_status"), M::ConstItem(Variant(0)),
                     M::VarItem("xs0"), M::VarItem("xs1")});
  full.Device->AddMethod("__KVX__EEPROMCtrlMethod", "EEPROM");
  full.Load();
  full.Db->WriteValue(testing::KernelTestBench::Var("__KVX__FDTUserLevel"), Variant(std::int16_t{3}));
  auto display = full.Kernel->GetMenu(testing::KernelTestBench::Def("__KVX__status_display", 2));
  EXPECT_EQ(display->Label().rfind("Status|", 0), 0u);
  EXPECT_THAT(Entries(display),
              ElementsAre("device_status(ro)", "__KVX__EEPROMCtrlMethod(-)", "__KVX__transmitter_status(-)"));
  auto status = full.Kernel->GetMenu(testing::KernelTestBench::Def("__KVX__transmitter_status", 2));
  EXPECT_THAT(Entries(status), ElementsAre("device_status(ro)", "xs0(ro)", "xs1(ro)"));
}

TEST_F(StandardMenusTest, UploadMenuListsTheReadableDeviceVariables) {
  // One variable for each case: of the five, "wo" cannot be read, "local" is not the device's and
  // "dynamic" is excluded here, which leaves two. Only "ro", which cannot be written, is marked
  // read-only.
  AddVariable("rw");
  AddVariable("ro", true, false);
  AddVariable("wo", false, true);
  AddVariable("local", true, true, true);
  AddVariable("dynamic", true, true, false, true);
  Load();
  auto menu = Menu("__KVX__upload_variables");
  EXPECT_EQ(menu->Label().rfind("Offline Parameters|", 0), 0u);
  EXPECT_THAT(Entries(menu), ElementsAre("rw", "ro(ro)"));  // the standard variables are local
}

TEST_F(StandardMenusTest, ExtendedUploadMenuWalksEachMenuOnceAndListsEachVariableOnce) {
  for (const char* name : {"a", "b", "c", "d", "e", "w1", "w2", "shown"}) AddVariable(name);
  AddVariable("notread", false, true);
  AddVariable("local", true, true, true);
  AddVariable("dynamic", true, true, false, true);
  // The second "a" is a duplicate and must not show up again. The number beside a name is its item
  // kind: in these menus 0 goes with variables, 2 with menus, 3 with the edit display and 4 with
  // the method.
  auto upload = bench.Device->AddMenu("upload_variables", "Upload", {{"a", 0}, {"some_method", 4}, {"a", 0}});
  // An explicit false on the first entry: "a" is expected without (ro), while the variables
  // gathered from the other menus are all read-only.
  upload->Items()->Item(1)->SetQualifier(DDMenuItemQualifier::ReadOnly, false);
  bench.Device->AddMethod("some_method", "M");
  // root -> sub -> root (a cycle), sub reached twice, an edit display with a write-as-one relation.
  bench.Device->AddMenu("root_menu", "Root", {{"sub", 2}, {"b", 0}, {"sub", 2}, {"root_menu", 2}, {"ed", 3}});
  bench.Device->AddMenu("sub", "Sub", {{"a", 0}, {"c", 0}, {"dynamic", 0}, {"local", 0}, {"notread", 0}, {"root_menu", 2}});
  bench.Device->AddEditDisplay("ed", {testing::KernelTestBench::Var("shown")},
                               {testing::KernelTestBench::Var("d"), testing::KernelTestBench::Def("wao", 7)});
  bench.Device->AddWriteAsOne("wao", {"w1", "e", "w2"});
  // The configured text may carry a control name in brackets; the menu is found by the part before
  // it.
  ON_CALL(*information, StdMenuEntry(3)).WillByDefault(Return(std::string("root_menu [Some.Control]")));
  Load();

  auto ext = Menu("__KVX__upload_variables_ext");
  EXPECT_EQ(ext->Label().rfind("Offline Parameters|", 0), 0u);
  EXPECT_THAT(Entries(ext), ElementsAre("a(-)", "some_method(-)", "c(ro)", "dynamic(ro)", "b(ro)", "shown(ro)", "d(ro)",
                                        "w1(ro)", "e(ro)", "w2(ro)"));
  // The dynamic menu does not use standard menu 3.
  EXPECT_THAT(Entries(Menu("__KVX__upload_variables_dyn")), ElementsAre("a(-)", "some_method(-)"));
}

TEST_F(StandardMenusTest, ExtendedUploadMenuTakesTheStandardMenusForEntriesFourAndSix) {
  for (const char* name : {"response_code", "device_status", "loop_current", "pv_unit", "pv"}) AddVariable(name);
  AddCommand("read_dynamic_variables_and_pv_current", 3, {"response_code", "device_status", "loop_current", "pv_unit", "pv"});
  AddCommand("read_unique_identifier", 0, {"response_code", "device_status"});
  Load();
  // Commands 3 and 0 are there, but with the entries 4 and 6 empty their variables are not taken
  // up.
  EXPECT_THAT(Entries(Menu("__KVX__upload_variables_ext")), IsEmpty());  // empty entries 4 and 6

  // Neither text names a menu of this device, so it is enough that the entries are not empty: 4
  // brings the process variables and 6 the device status. Both the extended and the dynamic menu
  // follow them.
  ON_CALL(*information, StdMenuEntry(4)).WillByDefault(Return(std::string("any_menu")));
  ON_CALL(*information, StdMenuEntry(6)).WillByDefault(Return(std::string("other")));
  EXPECT_THAT(Entries(Recompute("__KVX__upload_variables_ext")), ElementsAre("loop_current(ro)", "pv(ro)", "device_status(ro)"));
  EXPECT_THAT(Entries(Recompute("__KVX__upload_variables_dyn")), ElementsAre("loop_current(ro)", "pv(ro)", "device_status(ro)"));
}

TEST_F(StandardMenusTest, ConnectionMenuKeepsTheWrappersFirstTwoEntries) {
  AddVariable("tag");
  AddVariable("polling_address");
  Load();
  const auto definition = testing::KernelTestBench::Def("__KVX__connection_menu", 2);
  const std::vector<std::string> standardEntries = {"__KVX__DynAvailTime", "__KVX__StaticAvailTime",
                                                    "__KVX__RefreshOnConnect"};
  // With no menu stored by a wrapper, the result is just the three standard entries and an empty
  // label.
  EXPECT_THAT(Entries(bench.Kernel->GetMenu(definition)), ::testing::ElementsAreArray(standardEntries));
  EXPECT_EQ(bench.Kernel->GetMenu(definition)->Label(), "");

  // At most two stored entries survive, ahead of the three standard ones. In the second case the
  // stored "__KVX__DynAvailTime" is third and is dropped, so it appears once in the result, from
  // the standard entries, and the menu has five entries, not six.
  struct Case {
    std::vector<std::string> stored;
    std::vector<std::string> expected;
  } cases[] = {
      {{"tag"}, {"tag"}},
      {{"tag", "polling_address", "__KVX__DynAvailTime"}, {"tag", "polling_address"}},
  };
  for (const auto& c : cases) {
    auto menu = std::make_shared<DDMenu>();
    menu->SetDefinition(definition);
    menu->SetLabel("Communication");
    for (const auto& name : c.stored) {
      auto item = std::make_shared<DDMenuItem>();
      item->SetDefinition(testing::KernelTestBench::Var(name));
      // The stored entries are read-only, yet the expected texts have no (ro), so the builder has
      // to lift that flag on the entries it keeps.
      item->SetQualifier(DDMenuItemQualifier::ReadOnly, true);
      menu->Items()->Add(item);
    }
    // Replaces the database entry, including what the previous case left there; Recompute starts
    // from this object and keeps its label.
    bench.Db->WriteObject(menu->MakeObject());
    auto computed = Recompute("__KVX__connection_menu");
    auto expected = c.expected;
    expected.insert(expected.end(), standardEntries.begin(), standardEntries.end());
    EXPECT_THAT(Entries(computed), ::testing::ElementsAreArray(expected));
    EXPECT_EQ(computed->Label(), "Communication");
  }
}

}  // namespace
}  // namespace qv
