// Menus: read-only marking, preparing and starting, and executing items (variables, sub-menus,
// edit displays, methods, other kinds), with the audit trail and the access rights.

#include <gtest/gtest.h>

#include <algorithm>

#include "Lib/kernel/KernelServices.h"
#include "Lib/kernel/testing/FakeAuditTrail.h"
#include "Lib/kernel/tests/KernelTestModel.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {
namespace {

// Works on the bench's standard entries in memory, so it is meant to run before bench.Load(). It
// counts on MakeVariable() giving access to the entry itself, not to a detached copy. A name that
// matches nothing changes nothing and raises no failure, so a misspelt name goes unnoticed here.
void SetStandardValue(KernelTestBench& bench, const std::string& name, Variant value) {
  for (const auto& entry : bench.Standard->Items) {
    if (entry->ObjectDefinition()->Name() == name) entry->MakeVariable()->SetValue(value);
  }
}

// Makes the entry missing altogether, which is a different case from an entry holding 0. An
// unknown name leaves the list as it is.
void RemoveStandardItem(KernelTestBench& bench, const std::string& name) {
  auto& items = bench.Standard->Items;
  // remove_if only moves the kept entries to the front and returns the new end; the erase is what
  // shortens the list.
  items.erase(std::remove_if(items.begin(), items.end(),
                             [&](const DDObjectPtr& entry) { return entry->ObjectDefinition()->Name() == name; }),
              items.end());
}

// Compares names only, not kinds, and returns the first match. Callers in this file dereference
// the result at once, so the name has to be in the menu.
DDMenuItemPtr FindItem(const DDMenuPtr& menu, const std::string& name) {
  for (const auto& item : *menu->Items()) {
    if (item->Definition()->Name() == name) return item;
  }
  return nullptr;
}

DDDefinitionPtr MenuDef(const std::string& name) { return KernelTestBench::Def(name, DDItemKind::Menu); }

// Each case builds its own model, sets or removes the two standard entries, and checks the marking
// both on the returned menu and on the copy in the database.
TEST(KernelMenuMarkingTest, LockStateAndUserLevelMakeEveryItemReadOnly) {
  struct Case {
    bool lockEntry;
    int lock;
    bool levelEntry;
    int level;
    bool allReadOnly;
  };
  // Either condition alone is enough to mark everything: lock 1 does so even at level 3, and level
  // 0 does so even when unlocked. Level 1 is already enough to edit. Missing entries are not
  // treated alike: without a lock entry the menu counts as unlocked, without a level entry it is
  // marked as if the level were 0.
  const Case cases[] = {
      {true, 0, true, 3, false}, {true, 1, true, 3, true},  {true, 2, true, 2, true},
      {true, 0, true, 0, true},  {true, 0, true, 1, false}, {false, 0, true, 3, false},
      {false, 0, true, 0, true}, {true, 0, false, 0, true}, {false, 0, false, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "lock " << c.lockEntry << "/" << c.lock << " level " << c.levelEntry << "/"
                                      << c.level);
    // A fresh bench per case is needed because a case may remove entries that the next one wants
    // to set.
    KernelTestBench bench;
    BuildBasicModel(bench);
    auto menu = bench.Device->AddMenu("m", "M", {{"pv", DDItemKind::Variable}, {"tag", DDItemKind::Variable}});
    // Item() counts from 1, so this is "tag". Its own flag has to survive in the cases where the
    // rest of the menu stays editable.
    menu->Items()->Item(2)->SetQualifier(DDMenuItemQualifier::ReadOnly, true);  // the model's own qualifier
    if (c.lockEntry) {
      SetStandardValue(bench, "__KVX__DATASETLOCKSTATE", Variant(static_cast<std::int16_t>(c.lock)));
    } else {
      RemoveStandardItem(bench, "__KVX__DATASETLOCKSTATE");
    }
    if (c.levelEntry) {
      SetStandardValue(bench, "__KVX__FDTUserLevel", Variant(std::int32_t{c.level}));
    } else {
      RemoveStandardItem(bench, "__KVX__FDTUserLevel");
    }
    bench.Load();
    for (int round = 0; round < 2; ++round) {  // computed, then taken from the database
      auto got = bench.Kernel->GetMenu(MenuDef("m"));
      EXPECT_EQ(got->Items()->Item(1)->IsReadOnly(), c.allReadOnly);
      EXPECT_TRUE(got->Items()->Item(2)->IsReadOnly());
      // The marking must reach the stored menu too, not just the object handed back, as the second
      // round is served from there.
      EXPECT_EQ(bench.Db->ReadObject(MenuDef("m"))->Menu()->Items()->Item(1)->IsReadOnly(), c.allReadOnly);
    }
  }
}

class KernelMenusTest : public ::testing::Test {
protected:
  KernelTestBench bench;
  // Shared with the logging methods, which append "action@item" entries such as "pre_edit@pv" in
  // the order they run.
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  std::shared_ptr<FakeAuditTrail> audit = std::make_shared<FakeAuditTrail>();
  // Null until Start() has run; Obj(), Leave() and Enter() all dereference it.
  DDMenuPtr menu;

  // Builds the model but does not load it, so a test can still change the device, for example add
  // a Compute hook, before it calls Start().
  void SetUp() override {
    BuildBasicModel(bench);
    auto& d = *bench.Device;
    AddLoggingMethods(bench, {"pre_edit", "post_edit", "ed_pre", "ed_post", "zero_trim", "ro_method"}, log);
    for (const auto& entry : d.Items) {
      auto variable = entry->MakeVariable();
      // Entries that give no variable have no edit actions to set.
      if (!variable) continue;
      variable->SetPreEditActions(Actions({"pre_edit"}));
      variable->SetPostEditActions(Actions({"post_edit"}));
    }
    // Makes an edit of pv affect sv, which the edit test sees as sv losing its Available state.
    d.AddRefresh("refresh_sv", {"pv"}, {"sv"});
    auto root = d.AddMenu("root_menu", "Root",
                          {{"pv", DDItemKind::Variable},
                           {"tag", DDItemKind::Variable},
                           {"secret", DDItemKind::Variable},
                           {"sv", DDItemKind::Variable},
                           {"sub_menu", DDItemKind::Menu},
                           {"ro_menu", DDItemKind::Menu},
                           {"ed", DDItemKind::EditDisplay},
                           {"ro_ed", DDItemKind::EditDisplay},
                           {"zero_trim", DDItemKind::Method},
                           {"ro_method", DDItemKind::Method},
                           {"read_dynamic_variables", DDItemKind::Command},
                           {"refresh_sv", DDItemKind::RefreshRelation}});
    // The flag sits on the menu item, not on the menu, display or method it refers to.
    for (const char* name : {"ro_menu", "ro_ed", "ro_method"}) {
      FindItem(root, name)->SetQualifier(DDMenuItemQualifier::ReadOnly, true);
    }
    d.AddMenu("sub_menu", "Sub", {{"sv", DDItemKind::Variable}});
    d.AddMenu("ro_menu", "Read only", {{"tag", DDItemKind::Variable}});
    // Both displays get the same actions, so any difference in what runs can only come from the
    // read-only flag on the ro_ed item.
    for (const char* name : {"ed", "ro_ed"}) {
      auto display = d.AddEditDisplay(name, {KernelTestBench::Var("sv")}, {KernelTestBench::Var("pv")});
      display->SetPreEditActions(Actions({"ed_pre"}));
      display->SetPostEditActions(Actions({"ed_post"}));
    }
  }
  // The manager is set through a free function and not on the bench, so it would outlive the test.
  // Resetting it here also covers tests that stop early at a failed ASSERT.
  void TearDown() override { SetAuditTrailManager(nullptr); }

  void Start(bool async = false) {
    bench.Load();
    menu = async ? bench.Kernel->AsyncStartMenu(MenuDef("root_menu")) : bench.Kernel->StartMenu(MenuDef("root_menu"));
  }
  // What the GUI hands back for an item of the menu.
  DDObjectPtr Obj(const std::string& name) { return FindItem(menu, name)->Object(); }
  // A null value stands for leaving the item without typing: EnteredValues is not touched.
  // ExecuteMenu may replace the object it is given, hence the local variable; tests that need the
  // replacement call ExecuteMenu themselves.
  void Leave(const std::string& name, Variant value = Variant::Null()) {
    if (!value.IsNull()) bench.Gui->EnteredValues[name] = value;
    DDObjectPtr obj = Obj(name);
    bench.Kernel->ExecuteMenu(menu, obj, false);
  }
  void Enter(const std::string& name) {
    DDObjectPtr obj = Obj(name);
    bench.Kernel->ExecuteMenu(menu, obj, true);
  }
  // 0 until an edit has been stored, 1 afterwards.
  std::int32_t DataSetState() { return bench.Stored("__KVX__DATASETSTATE")->Value().ToLong(); }
};

TEST_F(KernelMenusTest, StartMenuReadsValidVariablesAndSetsTheItemObjects) {
  // Makes tag invalid while it is being computed, so that starting the menu has a variable it must
  // not read.
  bench.Device->Compute["tag"] = [](const IDDKernelPtr&, const std::shared_ptr<DDItem>& item) {
    std::static_pointer_cast<DDVariable>(item)->SetValidity(false);
  };
  Start();
  EXPECT_EQ(bench.Comm->CountSent(3), 1);   // pv
  EXPECT_EQ(bench.Comm->CountSent(13), 1);  // for secret only: tag is invalid and only computed
  EXPECT_EQ(Obj("pv")->ObjectDefinition()->Name(), "pv");
  EXPECT_NE(Obj("sub_menu")->Menu(), nullptr);
  EXPECT_NE(Obj("ed")->EditDisplay(), nullptr);
  EXPECT_NE(Obj("zero_trim")->Method(), nullptr);
  EXPECT_EQ(Obj("read_dynamic_variables"), nullptr);  // other kinds are left alone
  EXPECT_EQ(Obj("refresh_sv"), nullptr);
  EXPECT_EQ(bench.Gui->Shown.back(), "root_menu");
}

TEST_F(KernelMenusTest, AsyncStartMenuReadsNothing) {
  Start(true);
  EXPECT_TRUE(bench.Comm->SentLog.empty());
  EXPECT_EQ(bench.Gui->Shown.back(), "root_menu");
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel2_AsyncStartMenu: Exit(1)"), 1);
}

TEST_F(KernelMenusTest, UnknownItemIsReportedAndChangesNothing) {
  SetAuditTrailManager(audit);
  bench.Kernel->SetModelKind(1);
  Start();
  Leave("pv", Variant(30.0));
  // Makes sure an audit entry is really pending; otherwise the later check that it was cleared
  // would prove nothing.
  ASSERT_NE(bench.Kernel->PendingAuditDefinition(), nullptr);
  const auto shown = bench.Gui->Shown.size();
  // The variable exists in the database but is no item of root_menu. It also gets an entered
  // value, so a kernel that skipped the membership check would store 5 instead of leaving 0.
  DDObjectPtr stranger = bench.Stored("orphan")->MakeObject();
  bench.Gui->EnteredValues["orphan"] = Variant(5.0);
  bench.Kernel->ExecuteMenu(menu, stranger, false);
  EXPECT_EQ(bench.Gui->CountObjectErrors(7, "orphan"), 1);
  EXPECT_EQ(bench.Kernel->PendingAuditDefinition(), nullptr);  // cleared all the same
  EXPECT_DOUBLE_EQ(bench.Stored("orphan")->Value().ToDouble(), 0.0);
  EXPECT_EQ(bench.Gui->Shown.size(), shown);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ExecuteMenu: Exit(1)"), 1);
  // The menu is not an item of itself, so the asynchronous call has to report the same error 7.
  DDObjectPtr strangeMenu = bench.Db->ReadObject(MenuDef("root_menu"));
  bench.Kernel->AsyncExecuteMenu(menu, strangeMenu, true);
  EXPECT_EQ(bench.Gui->CountObjectErrors(7, "root_menu"), 1);
}

TEST_F(KernelMenusTest, EnteringTheSameVariableAgainDoesNothingUntilAnotherWasEntered) {
  Start();
  // Drops what starting the menu may have logged, so the comparisons below cover only the steps of
  // this test.
  log->clear();
  Enter("pv");
  Enter("pv");
  EXPECT_EQ(*log, (std::vector<std::string>{"pre_edit@pv"}));
  // Nothing was entered, so leaving logs no post_edit either.
  Leave("pv");
  Enter("pv");  // leaving does not forget the last entered item
  Enter("tag");
  Enter("pv");
  EXPECT_EQ(*log, (std::vector<std::string>{"pre_edit@pv", "pre_edit@tag", "pre_edit@pv"}));
  EXPECT_EQ(bench.Kernel->LastEnteredName(), "pv");
}

TEST_F(KernelMenusTest, EditStoresRunsActionsAndRelationsAndMarksTheDataSet) {
  Start();
  // Set to 1 beforehand so that the 0 at the end shows the edit has reset it.
  bench.Db->WriteValue(KernelTestBench::Var("__KVX__STORAGESTATE"), Variant(std::int32_t{1}));
  ASSERT_TRUE(bench.Stored("sv")->Available());
  log->clear();
  bench.Gui->EnteredValues["pv"] = Variant(30.0);
  DDObjectPtr obj = Obj("pv");
  // Keeps the first object for comparison, as ExecuteMenu takes obj by reference and swaps it.
  const auto original = obj;
  bench.Kernel->ExecuteMenu(menu, obj, false);
  const auto pv = bench.Stored("pv");
  EXPECT_DOUBLE_EQ(pv->Value().ToDouble(), 30.0);
  EXPECT_TRUE(pv->ToBeWritten());
  EXPECT_EQ(bench.Comm->CountSent(35), 0);  // stored, not written
  EXPECT_NE(obj, original);                 // the database's current object
  EXPECT_DOUBLE_EQ(obj->MakeVariable()->Value().ToDouble(), 30.0);
  EXPECT_EQ(*log, (std::vector<std::string>{"post_edit@pv"}));
  EXPECT_FALSE(bench.Stored("sv")->Available());  // refreshed by the relation
  EXPECT_EQ(DataSetState(), 1);
  EXPECT_EQ(bench.Stored("__KVX__STORAGESTATE")->Value().ToLong(), 0);
}

TEST_F(KernelMenusTest, LeavingWithoutValue) {
  SetAuditTrailManager(audit);
  bench.Kernel->SetModelKind(1);
  Start();
  log->clear();
  Leave("pv");  // nothing entered, nothing to write
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(DataSetState(), 0);

  // Writing to the database directly marks pv as to be written without going through an edit,
  // which sets up the second way of leaving without a value.
  bench.Db->WriteValue(KernelTestBench::Var("pv"), Variant(25.0));
  ASSERT_TRUE(bench.Stored("pv")->ToBeWritten());
  // To be written: stored again as it stands, without an audit event.
  DDObjectPtr current = bench.Stored("pv")->MakeObject();
  bench.Kernel->ExecuteMenu(menu, current, false);
  EXPECT_EQ(*log, (std::vector<std::string>{"post_edit@pv"}));
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 25.0);
  EXPECT_EQ(DataSetState(), 1);
  EXPECT_EQ(bench.Kernel->PendingAuditDefinition(), nullptr);
  EXPECT_TRUE(bench.Kernel->PendingAuditDocument().empty());
}

TEST_F(KernelMenusTest, ReadOnlyItemsTakeNoValueAndRunNoEditActions) {
  Start();
  bench.Db->WriteValue(KernelTestBench::Var("__KVX__DATASETLOCKSTATE"), Variant(std::int16_t{1}));
  // The menu is fetched again after locking so that its items carry the new marking. The next test
  // leaves this step out on purpose.
  menu = bench.Kernel->GetMenu(MenuDef("root_menu"));
  ASSERT_TRUE(FindItem(menu, "pv")->IsReadOnly());
  log->clear();
  bench.Kernel->ReadVariable(KernelTestBench::Var("tag"));
  Enter("tag");
  Leave("pv", Variant(30.0));
  EXPECT_TRUE(log->empty());
  // 21.5 is the value read when the menu was started; the entered 30 must not replace it.
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 21.5);
  EXPECT_EQ(DataSetState(), 0);
}

TEST_F(KernelMenusTest, StaleMenuCannotEditOrRunAfterTheDataSetWasLocked) {
  Start();  // shown while unlocked
  bench.Db->WriteValue(KernelTestBench::Var("__KVX__DATASETLOCKSTATE"), Variant(std::int16_t{2}));
  log->clear();
  // The item in this menu still carries the marking from before the lock, so the refusal has to
  // come from the current lock state in the database and not from the item's flag.
  Leave("pv", Variant(30.0));
  DDObjectPtr method = Obj("zero_trim");
  bench.Kernel->ExecuteMenu(menu, method, true);
  EXPECT_TRUE(log->empty());
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 21.5);
  EXPECT_EQ(DataSetState(), 0);
}

TEST_F(KernelMenusTest, WriteAllVariablesAfterEdit) {
  Start();
  bench.Kernel->SetWriteAllVariablesAfterEdit(true);
  // tag is waiting to be written before pv is edited. The edit of pv must therefore send both
  // write commands, 35 and 18, and clear both flags.
  bench.Db->WriteValue(KernelTestBench::Var("tag"), Variant("NEW"));
  Leave("pv", Variant(30.0));
  EXPECT_EQ(bench.Comm->CountSent(35), 1);
  EXPECT_EQ(bench.Comm->CountSent(18), 1);
  EXPECT_FALSE(bench.Stored("pv")->ToBeWritten());
  EXPECT_FALSE(bench.Stored("tag")->ToBeWritten());
}

TEST_F(KernelMenusTest, FailedWriteDuringTheEditReadsTheVariableAgain) {
  SetAuditTrailManager(audit);
  bench.Kernel->SetModelKind(1);
  Start();
  // In this mode storing the value also writes it at once, so the failure happens inside the edit.
  bench.Db->SetSynchronousMode(true);
  // Starting the menu may already have sent this command, so the check compares against a count
  // taken here.
  const auto reads = bench.Comm->CountSent(0);
  bench.Gui->EnteredValues["sv"] = Variant(9.0);  // no command writes sv
  DDObjectPtr obj = Obj("sv");
  bench.Kernel->ExecuteMenu(menu, obj, false);
  EXPECT_EQ(bench.Gui->CountObjectErrors(4, "sv"), 1);
  EXPECT_EQ(bench.Comm->CountSent(0), reads + 1);
  const auto sv = bench.Stored("sv");
  // The entered 9 is gone: the extra read brought back 1.5, in the database and in the caller's
  // object alike. No audit text stays pending for the failed edit, yet the data set still counts
  // as changed.
  EXPECT_DOUBLE_EQ(sv->Value().ToDouble(), 1.5);
  EXPECT_FALSE(sv->ToBeWritten());
  EXPECT_TRUE(sv->Available());
  EXPECT_DOUBLE_EQ(obj->MakeVariable()->Value().ToDouble(), 1.5);
  EXPECT_TRUE(bench.Kernel->PendingAuditDocument().empty());
  EXPECT_EQ(DataSetState(), 1);
}

TEST_F(KernelMenusTest, SubMenusOpenWithTheItemsReadOnlyFlagAndClose) {
  Start();
  Enter("sub_menu");
  EXPECT_EQ(bench.Gui->Shown.back(), "sub_menu");
  // Opening a sub-menu copies the item's flag to the stored menu's ReadOnly, so sub_menu stays
  // editable while ro_menu does not.
  EXPECT_FALSE(bench.Db->ReadObject(MenuDef("sub_menu"))->Menu()->ReadOnly());
  Enter("ro_menu");
  EXPECT_EQ(bench.Gui->Shown.back(), "ro_menu");
  EXPECT_TRUE(bench.Db->ReadObject(MenuDef("ro_menu"))->Menu()->ReadOnly());
  // ro_menu was shown last, yet sub_menu is the one hidden: closing follows the object passed in,
  // not the most recent menu.
  Leave("sub_menu");
  EXPECT_EQ(bench.Gui->Hidden.back(), "sub_menu");
}

TEST_F(KernelMenusTest, AsyncSubMenuReadsNothingAndOtherCallsAreExecutedAsUsual) {
  Start(true);
  DDObjectPtr sub = Obj("ro_menu");
  bench.Kernel->AsyncExecuteMenu(menu, sub, true);
  EXPECT_TRUE(bench.Comm->SentLog.empty());
  EXPECT_EQ(bench.Gui->Shown.back(), "ro_menu");
  EXPECT_TRUE(bench.Db->ReadObject(MenuDef("ro_menu"))->Menu()->ReadOnly());
  // One exit comes from Start(true), the other from opening the sub-menu, which goes through
  // AsyncStartMenu as well.
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel2_AsyncStartMenu: Exit(1)"), 2);
  bench.Gui->EnteredValues["pv"] = Variant(30.0);
  DDObjectPtr pv = Obj("pv");
  bench.Kernel->AsyncExecuteMenu(menu, pv, false);
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 30.0);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel2_AsyncExecuteMenu: Exit(2)"), 2);
}

TEST_F(KernelMenusTest, EditDisplayItemsRunTheirActionsUnlessReadOnly) {
  Start();
  log->clear();
  Enter("ed");
  EXPECT_EQ(bench.Gui->Shown.back(), "ed");
  Leave("ed");
  EXPECT_EQ(bench.Gui->Hidden.back(), "ed");
  // A read-only display still opens and closes; only its pre-edit and post-edit actions are left
  // out, so the log holds nothing for ro_ed.
  Enter("ro_ed");
  EXPECT_EQ(bench.Gui->Shown.back(), "ro_ed");
  Leave("ro_ed");
  EXPECT_EQ(bench.Gui->Hidden.back(), "ro_ed");
  EXPECT_EQ(*log, (std::vector<std::string>{"ed_pre@ed", "ed_post@ed"}));
}

TEST_F(KernelMenusTest, MethodItemsRunEnteredOrLeftUnlessReadOnly) {
  Start();
  log->clear();
  Enter("zero_trim");
  Leave("zero_trim");
  Enter("ro_method");
  // One run for entering and one for leaving. The logged name is that of the menu, as that is what
  // the method is run on.
  EXPECT_EQ(*log, (std::vector<std::string>{"zero_trim@root_menu", "zero_trim@root_menu"}));
}

TEST_F(KernelMenusTest, OtherItemKindsAreNoOperations) {
  Start();
  const auto shown = bench.Gui->Shown.size();
  // The objects are read from the database because the menu items of these kinds have no object of
  // their own after starting.
  for (const auto& definition : {KernelTestBench::Def("read_dynamic_variables", DDItemKind::Command),
                                 KernelTestBench::Def("refresh_sv", DDItemKind::RefreshRelation)}) {
    DDObjectPtr obj = bench.Db->ReadObject(definition);
    bench.Kernel->ExecuteMenu(menu, obj, true);
    bench.Kernel->ExecuteMenu(menu, obj, false);
  }
  // Two kinds, each entered and left once, give four exits.
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ExecuteMenu: Exit(2)"), 4);
  EXPECT_TRUE(bench.Gui->ObjectErrors.empty());
  EXPECT_EQ(bench.Gui->Shown.size(), shown);
  EXPECT_EQ(DataSetState(), 0);
}

TEST_F(KernelMenusTest, MethodRunIsAuditedAndItsTransactionAlwaysClosed) {
  SetAuditTrailManager(audit);
  Start();
  Enter("zero_trim");
  // Stops the test here if the count is off, since the lines below index into Calls.
  ASSERT_EQ(audit->Calls.size(), 4u);
  // rfind with position 0 can match only at the beginning, so this tests for a prefix.
  EXPECT_EQ(audit->Calls[0].rfind("start:", 0), 0u);
  EXPECT_EQ(audit->Calls[1], "event:function:Method: Root\\zero_trim started");
  EXPECT_EQ(audit->Calls[2], "event:function:Method: Root\\zero_trim finished (success)");
  // "start:" is six characters long, so the rest is the identifier of the transaction, and the end
  // call must carry the same one.
  EXPECT_EQ(audit->Calls[3], "end:" + audit->Calls[0].substr(6));

  // A run that did not complete is recorded by how it ended.
  for (const auto& [outcome, text] :
       {std::pair{MethodOutcome::Cancelled, "cancelled"}, std::pair{MethodOutcome::Refused, "refused by the device"},
        std::pair{MethodOutcome::CannotRunAsSetUp, "not possible as the device is set up"},
        std::pair{MethodOutcome::Completed, "success"}}) {
    audit->Calls.clear();
    // The body is swapped after the menu was started and only reports an outcome; the kernel has
    // to turn that into the text of the finished event.
    bench.Device->Bodies["zero_trim"] = [&, outcome](const IDDKernelPtr&, DDObjectPtr&, bool&) {
      bench.Components->SetMethodOutcome(outcome);
    };
    Enter("zero_trim");
    ASSERT_EQ(audit->Calls.size(), 4u);
    EXPECT_EQ(audit->Calls[2], std::string("event:function:Method: Root\\zero_trim finished (") + text + ")");
  }

  audit->Calls.clear();
  bench.Device->Bodies["zero_trim"] = [](const IDDKernelPtr&, DDObjectPtr&, bool&) {
    throw ComError(E_FAIL, "test", "trim failed");
  };
  EXPECT_THROW(Enter("zero_trim"), ComError);
  // The exception reaches the caller and there is no finished event, but the transaction is still
  // ended: start, started, end.
  ASSERT_EQ(audit->Calls.size(), 3u);
  EXPECT_EQ(audit->Calls[1], "event:function:Method: Root\\zero_trim started");
  EXPECT_EQ(audit->Count("end:"), 1);
  EXPECT_EQ(audit->OpenTransactions, 0);

  audit->Calls.clear();
  audit->StartResult = false;  // no transaction: no events, nothing to close, the method runs
  bool ran = false;
  bench.Device->Bodies["zero_trim"] = [&ran](const IDDKernelPtr&, DDObjectPtr&, bool&) { ran = true; };
  Enter("zero_trim");
  EXPECT_TRUE(ran);
  ASSERT_EQ(audit->Calls.size(), 1u);
  EXPECT_EQ(audit->Calls[0].rfind("start:", 0), 0u);
}

TEST_F(KernelMenusTest, OfflineEditIsAuditedAtOnceWithPasswordsMasked) {
  audit->Mode = 2;
  SetAuditTrailManager(audit);
  bench.Kernel->SetModelKind(0);
  Start();
  Leave("secret", Variant("hunter2"));
  ASSERT_EQ(audit->Calls.size(), 3u);
  // The event lists the new value before the old one. Masking keeps the length: seven stars for
  // the seven characters entered, three for the old value.
  EXPECT_EQ(audit->Calls[1], "event:instance:Root\\secret|*******|***");
  EXPECT_EQ(audit->Count("end:"), 1);
  EXPECT_EQ(bench.Kernel->PendingAuditDefinition(), nullptr);
  // Looks through every call, so a clear-text password in the start or end entry would be found as
  // well.
  for (const auto& call : audit->Calls) {
    EXPECT_EQ(call.find("hunter2"), std::string::npos);
    EXPECT_EQ(call.find("xyz"), std::string::npos);
  }
  Leave("tag", Variant("TT-2"));
  // The first edit made calls 0 to 2, and call 3 starts the second transaction, so its event is at
  // index 4. An ordinary variable appears unmasked.
  EXPECT_EQ(audit->Calls[4], "event:instance:Root\\tag|TT-2|TT-9");
}

// With model kind 1 the edit only prepares the audit text and keeps it in the kernel; the later
// write opens the transaction, logs that text and clears it.
TEST_F(KernelMenusTest, OnlineEditIsAuditedByTheWriteThatFollows) {
  SetAuditTrailManager(audit);
  bench.Kernel->SetModelKind(1);
  Start();
  Leave("pv", Variant(30.0));
  EXPECT_EQ(bench.Kernel->PendingAuditDefinition()->Name(), "pv");
  // The old value 21.5 is captured at the time of the edit. By the time of the write the database
  // already holds 30.
  EXPECT_EQ(bench.Kernel->PendingAuditDocument(), "device:Root\\pv|30|21.5");
  EXPECT_TRUE(audit->Calls.empty());
  bench.Kernel->WriteVariable(KernelTestBench::Var("pv"), Variant(30.0));
  ASSERT_EQ(audit->Calls.size(), 3u);
  EXPECT_EQ(audit->Calls[1], "event:device:Root\\pv|30|21.5");
  EXPECT_EQ(audit->Count("end:"), 1);
  EXPECT_EQ(bench.Kernel->PendingAuditDefinition(), nullptr);
}

}  // namespace
}  // namespace qv::testing
