// Edit displays and write-as-one relations: starting (kinds checked, variables read), entering and
// leaving their items, the all-checked state, and the access rights.

#include <gtest/gtest.h>

#include "Lib/kernel/tests/KernelTestModel.h"

namespace qv::testing {
namespace {

// Takes the edit display "ed" and the write-as-one relation "wao" through starting, entering an
// item (true) and leaving it (false). A display must be started before its items can be entered,
// and a relation can only be left once its variables have been checked. Values typed by the user
// come from Gui->EnteredValues, and the actions that run are noted in a shared log. Results are
// looked up in the database, because the objects held by a display can lag behind it.
DDDefinitionPtr EdDef(const std::string& name) { return KernelTestBench::Def(name, DDItemKind::EditDisplay); }
DDDefinitionPtr WaoDef(const std::string& name) { return KernelTestBench::Def(name, DDItemKind::WriteAsOne); }
DDDefinitionPtr V(const std::string& name) { return KernelTestBench::Var(name); }

class KernelEditDisplayTest : public ::testing::Test {
protected:
  KernelTestBench bench;
  // Shared with the logging methods, which append entries of the form action@object, such as
  // "pre_edit@pv".
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

  void SetUp() override {
    BuildBasicModel(bench);
    auto& d = *bench.Device;
    AddLoggingMethods(bench, {"pre_edit", "post_edit", "ed_pre", "ed_post"}, log);
    // Gives the model's variables their own edit actions. Items that are no variables yield null
    // and are skipped.
    for (const auto& entry : d.Items) {
      auto variable = entry->MakeVariable();
      if (!variable) continue;
      variable->SetPreEditActions(Actions({"pre_edit"}));
      variable->SetPostEditActions(Actions({"post_edit"}));
    }
    d.AddRefresh("refresh_sv", {"pv"}, {"sv"});
    auto ed = d.AddEditDisplay("ed", {V("sv"), V("orphan")}, {V("pv"), WaoDef("wao")});
    ed->SetPreEditActions(Actions({"ed_pre"}));
    ed->SetPostEditActions(Actions({"ed_post"}));
    auto bad1 = d.AddEditDisplay("bad_display", {V("sv"), KernelTestBench::Def("read_pv_cmd1", DDItemKind::Command)},
                                 {V("pv")});
    // The broken displays get a pre-edit action too, so that an empty log proves the start stopped
    // before running it.
    bad1->SetPreEditActions(Actions({"ed_pre"}));
    auto bad2 = d.AddEditDisplay("bad_edit", {V("sv")},
                                 {V("pv"), KernelTestBench::Def("refresh_sv", DDItemKind::RefreshRelation)});
    bad2->SetPreEditActions(Actions({"ed_pre"}));
    d.AddWriteAsOne("wao", {"tag", "pv_unit", "orphan"});
    // orphan is not valid: it is never read and keeps its checked flag.
    d.Compute["orphan"] = [](const IDDKernelPtr&, const std::shared_ptr<DDItem>& item) {
      std::static_pointer_cast<DDVariable>(item)->SetValidity(false);
    };
    bench.Load();
  }

  DDEditDisplayPtr Start() { return bench.Kernel->StartEditDisplay(EdDef("ed")); }
  // Returns the object the display itself holds for the first edit item of that name, or null if
  // there is none.
  static DDObjectPtr EditObject(const DDEditDisplayPtr& display, const std::string& name) {
    for (const auto& item : *display->EditItems()) {
      if (item->Definition()->Name() == name) return item->Object();
    }
    return nullptr;
  }
  // Reads the relation from the database, which has its current state even when a display's object
  // does not.
  DDWriteAsOnePtr StoredRelation() { return bench.Db->ReadObject(WaoDef("wao"))->WriteAsOne(); }
};

TEST_F(KernelEditDisplayTest, StartReadsValidVariablesRunsPreEditOnceAndShows) {
  // Set before the start to tell the two cases apart: starting clears the flag of the valid tag
  // but leaves that of the invalid orphan.
  bench.Db->SetVariableIsChecked(V("orphan"), true);
  auto display = Start();
  EXPECT_EQ(bench.Gui->Shown.back(), "ed");
  EXPECT_EQ(bench.Comm->CountSent(0), 1);   // sv
  EXPECT_EQ(bench.Comm->CountSent(3), 1);   // pv (and pv_unit with it)
  // tag is no edit item itself. It is read because it belongs to wao, whose other valid variable,
  // pv_unit, has already come with command 3.
  EXPECT_EQ(bench.Comm->CountSent(13), 1);  // tag of the relation
  EXPECT_EQ(bench.Gui->CountObjectErrors(1, "orphan"), 0);  // not valid: not read
  EXPECT_EQ(display->DisplayItems()->Item(1)->Object()->ObjectDefinition()->Name(), "sv");
  auto relation = EditObject(display, "wao")->WriteAsOne();
  ASSERT_NE(relation, nullptr);
  EXPECT_TRUE(relation->Highlighted());
  EXPECT_FALSE(relation->AllChecked());
  EXPECT_FALSE(bench.Stored("tag")->IsChecked());
  EXPECT_TRUE(bench.Stored("orphan")->IsChecked());  // invalid: keeps its flag
  EXPECT_EQ(*log, (std::vector<std::string>{"ed_pre@ed"}));
  // The second start goes the full way to Exit(3) again, but the pre-edit action is not repeated
  // for the display already open.
  Start();
  EXPECT_EQ(*log, (std::vector<std::string>{"ed_pre@ed"}));  // the same display again
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_StartEditDisplay: Exit(3)"), 2);
}

TEST_F(KernelEditDisplayTest, ItemsOfTheWrongKindStopTheStart) {
  bench.Kernel->StartEditDisplay(EdDef("bad_display"));
  EXPECT_EQ(bench.Gui->CountObjectErrors(8), 1);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_StartEditDisplay: Exit(1)"), 1);
  // Display items are checked before edit items are handled, so the command among them stops the
  // start before pv is read.
  EXPECT_EQ(bench.Comm->CountSent(3), 0);  // the edit items were not touched
  bench.Kernel->StartEditDisplay(EdDef("bad_edit"));
  EXPECT_EQ(bench.Gui->CountObjectErrors(9), 1);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_StartEditDisplay: Exit(2)"), 1);
  EXPECT_TRUE(log->empty());
  // The GUI may have shown other things, so the whole list is searched for the two refused names.
  for (const auto& name : bench.Gui->Shown) {
    EXPECT_TRUE(name != "bad_display" && name != "bad_edit") << name;
  }
}

TEST_F(KernelEditDisplayTest, VariableItemsEnteredAndLeft) {
  auto display = Start();
  log->clear();
  DDObjectPtr pv = EditObject(display, "pv");
  bench.Kernel->ExecuteEditDisplay(display, pv, true);
  // Entering the same item twice runs its pre-edit action once.
  bench.Kernel->ExecuteEditDisplay(display, pv, true);
  EXPECT_EQ(*log, (std::vector<std::string>{"pre_edit@pv"}));
  // Leaving without an entered value runs no post-edit action and does not mark pv to be written.
  bench.Kernel->ExecuteEditDisplay(display, pv, false);  // no value entered
  EXPECT_EQ(log->size(), 1u);
  EXPECT_FALSE(bench.Stored("pv")->ToBeWritten());

  bench.Gui->EnteredValues["pv"] = Variant(30.0);
  bench.Kernel->ExecuteEditDisplay(display, pv, false);
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 30.0);
  EXPECT_EQ(log->back(), "post_edit@pv");
  // refresh_sv leads from pv to sv, so accepting 30.0 makes the stored sv outdated and due for a
  // new read.
  EXPECT_FALSE(bench.Stored("sv")->Available());  // relations ran
  EXPECT_EQ(bench.Stored("__KVX__DATASETSTATE")->Value().ToLong(), 0);  // no data-set state here

  // A display item is not an edit item.
  DDObjectPtr sv = bench.Stored("sv")->MakeObject();
  // "ed" only displays sv, so even leaving it is refused, with error 10.
  bench.Kernel->ExecuteEditDisplay(display, sv, false);
  EXPECT_EQ(bench.Gui->CountObjectErrors(10, "sv"), 1);
}

TEST_F(KernelEditDisplayTest, RelationMayOnlyBeLeftWhenAllItsVariablesAreChecked) {
  auto display = Start();
  DDObjectPtr relationObject = EditObject(display, "wao");
  // The start cleared the flag of tag, so the relation cannot be left yet: it is reported with
  // error 11 and stays highlighted.
  bench.Kernel->ExecuteEditDisplay(display, relationObject, false);
  EXPECT_EQ(bench.Gui->CountObjectErrors(11, "wao"), 1);
  EXPECT_TRUE(StoredRelation()->Highlighted());

  DDWriteAsOnePtr relation = relationObject->WriteAsOne();
  DDVariablePtr tag = bench.Stored("tag");
  bench.Kernel->ExecuteWriteAsOne(relation, tag, true);  // entering checks
  EXPECT_TRUE(bench.Stored("tag")->IsChecked());
  EXPECT_FALSE(relation->AllChecked());
  EXPECT_EQ(log->back(), "pre_edit@tag");
  DDVariablePtr unit = bench.Stored("pv_unit");
  bench.Kernel->ExecuteWriteAsOne(relation, unit, false);  // no value: changes nothing
  EXPECT_FALSE(bench.Stored("pv_unit")->IsChecked());
  bench.Gui->EnteredValues["pv_unit"] = Variant(std::int32_t{33});
  bench.Kernel->ExecuteWriteAsOne(relation, unit, false);
  EXPECT_EQ(bench.Stored("pv_unit")->Value().ToLong(), 33);
  // The caller's own object is updated along with the stored variable.
  EXPECT_TRUE(unit->IsChecked());
  EXPECT_EQ(log->back(), "post_edit@pv_unit");
  EXPECT_FALSE(relation->AllChecked());  // orphan is still unchecked
  DDVariablePtr orphan = bench.Stored("orphan");
  // An invalid variable counts as well: the relation is complete only when tag, pv_unit and orphan
  // have all been checked.
  bench.Kernel->ExecuteWriteAsOne(relation, orphan, true);
  EXPECT_TRUE(relation->AllChecked());
  EXPECT_TRUE(StoredRelation()->AllChecked());

  // The display's item object still shows the state of the start; what counts is the relation's
  // current state.
  bench.Kernel->ExecuteEditDisplay(display, relationObject, false);
  // Still the one refusal from the beginning of the test, so this time leaving was accepted.
  EXPECT_EQ(bench.Gui->CountObjectErrors(11), 1);
  EXPECT_FALSE(StoredRelation()->Highlighted());
}

TEST_F(KernelEditDisplayTest, VariableOutsideTheRelationIsRefused) {
  // A relation can also be started by itself, without a display around it.
  auto relation = bench.Kernel->StartWriteAsOne(WaoDef("wao"));
  DDVariablePtr pv = bench.Stored("pv");
  bench.Gui->EnteredValues["pv"] = Variant(30.0);
  // pv is not among the variables of wao, so the entered 30.0 is dropped: neither the value nor a
  // checked flag is stored.
  bench.Kernel->ExecuteWriteAsOne(relation, pv, false);
  EXPECT_EQ(bench.Gui->CountObjectErrors(13, "pv"), 1);
  EXPECT_FALSE(bench.Stored("pv")->IsChecked());
  EXPECT_NE(bench.Stored("pv")->Value().ToDouble(), 30.0);
  EXPECT_FALSE(relation->AllChecked());
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ExecuteWriteAsOne: Exit(1)"), 1);
}

TEST_F(KernelEditDisplayTest, LockedDataSetIsNotEditedThroughDisplaysOrRelations) {
  // Locked before the start. The display still opens and reads its values, which is where the 21.5
  // and "TT-9" below come from, but no edit action runs.
  bench.Db->WriteValue(V("__KVX__DATASETLOCKSTATE"), Variant(std::int16_t{1}));
  auto display = Start();
  EXPECT_TRUE(log->empty());  // no pre-edit actions
  DDObjectPtr pv = EditObject(display, "pv");
  DDWriteAsOnePtr relation = EditObject(display, "wao")->WriteAsOne();
  bench.Kernel->ExecuteEditDisplay(display, pv, true);
  bench.Gui->EnteredValues["pv"] = Variant(30.0);
  bench.Kernel->ExecuteEditDisplay(display, pv, false);
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 21.5);
  // Entering and leaving together give a single report.
  EXPECT_EQ(bench.Gui->CountObjectErrors(13, "pv"), 1);

  DDVariablePtr tag = bench.Stored("tag");
  bench.Gui->EnteredValues["tag"] = Variant("LOCKED");
  // The lock also holds for a variable that does belong to the relation: the entered text is
  // ignored and no action is logged.
  bench.Kernel->ExecuteWriteAsOne(relation, tag, false);
  EXPECT_EQ(bench.Stored("tag")->Value().ToString(), "TT-9");
  EXPECT_TRUE(log->empty());
}

}  // namespace
}  // namespace qv::testing
