// Refresh and unit relations: the unit rules, pending contexts of nested runs, the disable
// switches and the relation list.

#include <gtest/gtest.h>

#include <functional>

#include "Lib/kernel/tests/KernelTestModel.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {
namespace {

DDDefinitionPtr V(const std::string& name) { return KernelTestBench::Var(name); }
const DDDefinitionPtr kUnitRel = KernelTestBench::Def("unit_rel", DDItemKind::UnitRelation);
const DDDefinitionPtr kRefresh = KernelTestBench::Def("refresh_sv", DDItemKind::RefreshRelation);

class KernelRelationsTest : public ::testing::Test {
protected:
  KernelTestBench bench;
  std::function<void(const IDDKernelPtr&)> nestedRefresh;  // run once inside the next specifier
  std::function<void(const IDDKernelPtr&)> nestedUnit;

  void SetUp() override {
    BuildBasicModel(bench);
    auto& d = *bench.Device;
    d.AddVariable("sv_unit", DDTypeCode::Unsigned, Variant(std::int32_t{33}), true);
    d.AddVariable("unit_select", DDTypeCode::Unsigned, Variant(std::int32_t{0}), true);
    d.AddUnit("unit_rel", "pv_unit", {"pv"});
    d.AddRefresh("refresh_sv", {"pv", "tag"}, {"sv"});
    // The unit variable depends on a condition.
    d.Compute["unit_rel"] = [this](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>& item) {
      const auto select = kernel->GetVariable(V("unit_select"))->Value().ToLong();
      std::static_pointer_cast<DDUnitRelation>(item)->SetUnitVariable(V(select == 0 ? "pv_unit" : "sv_unit"));
      if (auto nested = std::exchange(nestedUnit, nullptr)) nested(kernel);
    };
    d.Compute["refresh_sv"] = [this](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
      if (auto nested = std::exchange(nestedRefresh, nullptr)) nested(kernel);
    };
    bench.Load();
  }

  std::vector<std::string>& Calls() { return bench.Db->RelationCalls; }
  void Select(std::int32_t value) { bench.Db->WriteValue(V("unit_select"), Variant(value)); }
};

TEST_F(KernelRelationsTest, LoadingGivesEveryDependentTheCurrentUnitVariable) {
  EXPECT_EQ(Calls(), (std::vector<std::string>{"unit:pv|pv_unit"}));
  EXPECT_EQ(bench.Stored("pv")->UnitVariable()->Name(), "pv_unit");
  const auto stored = bench.Db->ReadObject(kUnitRel);
  EXPECT_FALSE(stored->AttributesAvailable());  // computed again at every run
  EXPECT_EQ(stored->UnitRelation()->UnitVariable()->Name(), "pv_unit");
}

TEST_F(KernelRelationsTest, UnitRules) {
  struct Case {
    const char* name;
    std::int32_t select;     // the condition before the run
    const char* context;
    bool conditional;        // the relation depends on unit_select
    std::vector<std::string> calls;
    const char* storedUnit;  // the unit variable the stored relation keeps
  };
  const Case cases[] = {
      {"context is the unit variable", 0, "pv_unit", false, {"unit:pv|pv_unit"}, "pv_unit"},
      {"old unit variable changed and replaced", 1, "pv_unit", false, {"unit:pv|sv_unit"}, "sv_unit"},
      {"condition changed, not known as a dependency", 1, "unit_select", false, {}, "sv_unit"},
      {"condition changed, known as a dependency", 1, "unit_select", true, {"unit:pv|sv_unit"}, "sv_unit"},
      {"condition known but unit unchanged", 0, "unit_select", true, {}, "pv_unit"},
      {"unrelated variable", 0, "orphan", false, {}, "pv_unit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KernelTestBench fresh;  // a bench per case: the stored relation is part of the state
    BuildBasicModel(fresh);
    fresh.Device->AddVariable("sv_unit", DDTypeCode::Unsigned, Variant(std::int32_t{33}), true);
    fresh.Device->AddVariable("unit_select", DDTypeCode::Unsigned, Variant(std::int32_t{0}), true);
    fresh.Device->AddUnit("unit_rel", "pv_unit", {"pv"});
    fresh.Device->Compute["unit_rel"] = bench.Device->Compute["unit_rel"];
    fresh.Load();
    fresh.Db->WriteValue(V("unit_select"), Variant(c.select));
    if (c.conditional) fresh.Db->AddConditionalDependency(kUnitRel, V("unit_select"));
    fresh.Db->RelationCalls.clear();
    fresh.Kernel->ExecuteUnit(kUnitRel, V(c.context));
    EXPECT_EQ(fresh.Db->RelationCalls, c.calls);
    EXPECT_EQ(fresh.Db->ReadObject(kUnitRel)->UnitRelation()->UnitVariable()->Name(), c.storedUnit);
    EXPECT_FALSE(fresh.Db->IsUnitInRecursion(kUnitRel));
  }
}

TEST_F(KernelRelationsTest, ChangedVariableRunsTheRelationsThatConcernIt) {
  Calls().clear();
  bench.Kernel->ExecuteRelations(V("pv"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"refresh:sv|pv"}));
  Calls().clear();
  bench.Kernel->ExecuteRelations(V("orphan"));
  EXPECT_TRUE(Calls().empty());
  // A local write runs the relations of what it wrote.
  bench.Db->AddConditionalDependency(kUnitRel, V("unit_select"));
  bench.Kernel->WriteVariable(V("unit_select"), Variant(std::int32_t{1}));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"unit:pv|sv_unit"}));
  EXPECT_EQ(bench.Stored("pv")->UnitVariable()->Name(), "sv_unit");
}

TEST_F(KernelRelationsTest, ChangedVariableRunsTheRelationsThatNameItOrWhoseReadValuesChanged) {
  // refresh_sv names pv, tag and sv and reads nothing; unit_rel names pv_unit and pv and reads
  // unit_select.
  const auto runs = [&](const char* kind) { return bench.Gui->CountTrace(std::string(kind) + ": Exit"); };
  const auto after = [&](std::initializer_list<const char*> changed) {
    bench.Gui->Tracer->Lines.clear();
    for (const char* name : changed) bench.Kernel->ExecuteRelations(V(name));
    return std::pair{runs("IDDKernel_ExecuteRefresh"), runs("IDDKernel_ExecuteUnit")};
  };
  bench.Kernel->ExecuteRelations(V("pv"));
  EXPECT_EQ(after({"orphan"}), std::pair(0, 0));
  EXPECT_EQ(after({"SV", "tag", "pv", "PV_UNIT"}), std::pair(3, 2));  // names in any case

  // A value the lists read changed, also by a write past the relations: the relation runs for
  // any variable until it has been computed again.
  Select(1);
  EXPECT_EQ(after({"orphan", "orphan"}), std::pair(0, 1));
  EXPECT_EQ(bench.Db->ReadObject(kUnitRel)->UnitRelation()->UnitVariable()->Name(), "sv_unit");
  bench.Kernel->WriteVariable(V("unit_select"), Variant(std::int32_t{0}));
  EXPECT_EQ(after({"tag"}), std::pair(1, 0));  // the write ran it already
  bench.Db->WriteValue(V("orphan"), Variant(2.0f));
  EXPECT_EQ(after({"orphan"}), std::pair(0, 0));

  // Lists that come to read a value follow that value; read no longer, they are fixed again. The
  // model swaps its computation: lists kept from the old one would stand.
  bench.Kernel->SetAttributeReuse(AttributeReuse::Never);
  bench.Device->Compute["refresh_sv"] = [](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
    kernel->GetVariable(V("unit_select"));
  };
  EXPECT_EQ(after({"tag", "orphan"}), std::pair(1, 0));
  Select(1);
  EXPECT_EQ(after({"orphan"}), std::pair(1, 1));
  bench.Device->Compute.erase("refresh_sv");
  Select(0);
  EXPECT_EQ(after({"orphan", "orphan"}), std::pair(1, 1));

  // Taken off the list, it runs for none.
  bench.Kernel->RelationList()->RemoveAll(kRefresh);
  EXPECT_EQ(after({"tag"}), std::pair(0, 0));
}

// A relation runs again on every change of a variable it names; its lists are computed again only
// when a value they read changed (or with the reuse switched off), and give the same units.
TEST_F(KernelRelationsTest, ListsComputedAgainOnlyWhenAValueTheyReadChanged) {
  struct Case {
    const char* name;
    AttributeReuse reuse;
    std::function<void(KernelTestBench&)> change;  // between two runs for pv
    int computations;                              // of unit_rel in the second run
    const char* unit;                              // pv's unit variable afterwards
  };
  const Case cases[] = {
      {"nothing read changed", AttributeReuse::WhenUnchanged,
       [](KernelTestBench& b) { b.Db->WriteValue(V("orphan"), Variant(2.0f)); }, 0, "pv_unit"},
      {"a value read changed", AttributeReuse::WhenUnchanged,
       [](KernelTestBench& b) { b.Db->WriteValue(V("unit_select"), Variant(std::int32_t{1})); }, 1, "sv_unit"},
      {"a value read no longer available", AttributeReuse::WhenUnchanged,
       [](KernelTestBench& b) {
         b.Db->SetVariableAvailable(V("unit_select"), false);
         b.Db->WriteValue(V("orphan"), Variant(2.0f));
       },
       1, "pv_unit"},
      {"reuse off", AttributeReuse::Never, [](KernelTestBench& b) { b.Db->WriteValue(V("orphan"), Variant(2.0f)); }, 1,
       "pv_unit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KernelTestBench fresh;
    BuildBasicModel(fresh);
    fresh.Device->AddVariable("sv_unit", DDTypeCode::Unsigned, Variant(std::int32_t{33}), true);
    fresh.Device->AddVariable("unit_select", DDTypeCode::Unsigned, Variant(std::int32_t{0}), true);
    fresh.Device->AddUnit("unit_rel", "pv_unit", {"pv"});
    int computations = 0;
    fresh.Device->Compute["unit_rel"] = [&, compute = bench.Device->Compute["unit_rel"]](
                                            const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>& item) {
      ++computations;
      compute(kernel, item);
    };
    fresh.Load();
    fresh.Kernel->SetAttributeReuse(c.reuse);
    fresh.Db->SetVariableAvailable(V("unit_select"), true);  // a value not available is asked again
    fresh.Kernel->ExecuteUnit(kUnitRel, nullptr);
    c.change(fresh);
    computations = 0;
    fresh.Kernel->ExecuteUnit(kUnitRel, nullptr);
    EXPECT_EQ(computations, c.computations);
    EXPECT_EQ(fresh.Stored("pv")->UnitVariable()->Name(), c.unit);
  }
}

TEST_F(KernelRelationsTest, ValueChangedWithoutANewStampStillRunsTheRelationThatReadIt) {
  const auto unitRuns = [&] {
    bench.Gui->Tracer->Lines.clear();
    bench.Kernel->ExecuteRelations(V("orphan"));
    return bench.Gui->CountTrace("IDDKernel_ExecuteUnit: Exit");
  };
  const auto storeSelect = [&](Variant value) {
    auto copy = bench.Db->ReadObject(V("unit_select"));
    copy->MakeVariable()->SetValue(std::move(value));
    bench.Db->WriteObject(copy);
  };
  Select(1);
  EXPECT_EQ(unitRuns(), 1);
  const std::int32_t stamp = bench.Db->FindEntry("unit_select")->ChangeStamp();

  // A stored Null is no difference to the database: the entry keeps its stamp.
  storeSelect(Variant::Null());
  ASSERT_EQ(bench.Db->FindEntry("unit_select")->ChangeStamp(), stamp);
  EXPECT_EQ(unitRuns(), 1);
  // Back to the value read: the lists hold again.
  storeSelect(Variant(std::int32_t{1}));
  ASSERT_EQ(bench.Db->FindEntry("unit_select")->ChangeStamp(), stamp);
  EXPECT_EQ(unitRuns(), 0);
}

TEST_F(KernelRelationsTest, RelationReachingItsVariableThroughACollectionFollowsTheCollectionsReads) {
  // chooser.target is pv_unit or sv_unit as unit_select says; coll_rel takes its unit variable
  // from there. The collection is computed inside the relation, or taken as computed before.
  for (const bool collectionFirst : {false, true}) {
    SCOPED_TRACE(collectionFirst ? "collection computed before" : "collection computed inside");
    KernelTestBench fresh;
    BuildBasicModel(fresh);
    auto& d = *fresh.Device;
    d.AddVariable("sv_unit", DDTypeCode::Unsigned, Variant(std::int32_t{33}), true);
    d.AddVariable("unit_select", DDTypeCode::Unsigned, Variant(std::int32_t{0}), true);
    const auto chooser = KernelTestBench::Def("chooser", DDItemKind::Collection);
    d.AddCollection("chooser", {{"target", V("pv_unit")}});
    d.Compute["chooser"] = [](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>& item) {
      const auto select = kernel->GetVariable(V("unit_select"))->Value().ToLong();
      std::static_pointer_cast<DDCollection>(item)->Members()->Item(1)->SetDefinition(
          V(select == 0 ? "pv_unit" : "sv_unit"));
    };
    d.AddUnit("coll_rel", "pv_unit", {"sv"});
    d.Compute["coll_rel"] = [chooser](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>& item) {
      const auto collection = kernel->GetCollection(chooser);
      const auto target = kernel->ReadCollectionMember(collection, Variant("target"));
      std::static_pointer_cast<DDUnitRelation>(item)->SetUnitVariable(target->ObjectDefinition());
    };
    fresh.Load();
    const auto runs = [&](const char* changed) {
      fresh.Gui->Tracer->Lines.clear();
      fresh.Kernel->ExecuteRelations(V(changed));
      return fresh.Gui->CountTrace("IDDKernel_ExecuteUnit: Exit");
    };
    const auto unitOf = [&] {
      return fresh.Db->ReadObject(KernelTestBench::Def("coll_rel", DDItemKind::UnitRelation))
          ->UnitRelation()->UnitVariable()->Name();
    };

    EXPECT_EQ(runs("orphan"), 0);  // computed while loading
    for (const auto& [select, unit] : {std::pair{1, "sv_unit"}, std::pair{0, "pv_unit"}}) {
      fresh.Db->WriteValue(V("unit_select"), Variant(std::int32_t{select}));
      if (collectionFirst) fresh.Kernel->GetCollection(chooser);
      EXPECT_EQ(runs("orphan"), 1);
      EXPECT_EQ(unitOf(), unit);
      EXPECT_EQ(runs("orphan"), 0);
    }
    EXPECT_EQ(runs("sv"), 1);  // named
  }
}

TEST_F(KernelRelationsTest, DisableSwitches) {
  Calls().clear();
  bench.Gui->Tracer->Lines.clear();
  const int unitRuns = bench.Device->ComputeCalls["unit_rel"];
  bench.Kernel->SetDisableRefreshRelations(true);
  bench.Kernel->SetDisableUnitRelations(true);
  bench.Kernel->ExecuteRelations(V("pv_unit"));
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ExecuteRelation: Exit(2)"), 1);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ExecuteUnit"), 0);
  EXPECT_EQ(bench.Device->ComputeCalls["unit_rel"], unitRuns);

  bench.Kernel->SetDisableUnitRelations(false);
  bench.Kernel->ExecuteRelations(V("pv_unit"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"unit:pv|pv_unit"}));
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ExecuteRefresh: Exit(3)"), 1);

  Calls().clear();
  bench.Kernel->SetDisableRefreshRelations(false);
  bench.Kernel->SetDisableUnitRelations(true);
  bench.Kernel->ExecuteRelations(V("pv"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"refresh:sv|pv"}));
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ExecuteUnit: Exit(3)"), 1);
}

TEST_F(KernelRelationsTest, NestedRefreshRunLeavesItsContextToTheOuterRun) {
  nestedRefresh = [](const IDDKernelPtr& kernel) { kernel->ExecuteRefresh(kRefresh, V("tag")); };
  Calls().clear();
  bench.Kernel->ExecuteRefresh(kRefresh, V("orphan"));  // its own context is no trigger
  EXPECT_EQ(Calls(), (std::vector<std::string>{"refresh:sv|tag"}));
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ExecuteRefresh: Exit(1)"), 1);
  Calls().clear();
  bench.Kernel->ExecuteRefresh(kRefresh, V("orphan"));  // the pending context is gone
  EXPECT_TRUE(Calls().empty());

  nestedRefresh = [](const IDDKernelPtr& kernel) { kernel->ExecuteRefresh(kRefresh, V("tag")); };
  bench.Kernel->ExecuteRefresh(kRefresh, V("pv"));  // its own context wins
  EXPECT_EQ(Calls(), (std::vector<std::string>{"refresh:sv|pv"}));
  Calls().clear();
  bench.Kernel->ExecuteRefresh(kRefresh, V("orphan"));  // dropped all the same
  EXPECT_TRUE(Calls().empty());
  EXPECT_FALSE(bench.Db->IsRefreshInRecursion(kRefresh));
}

TEST_F(KernelRelationsTest, PendingUnitContextReadsAnUnavailableUnitVariable) {
  // The computation runs the relation nested, besides reading values: computed on every run.
  bench.Kernel->SetAttributeReuse(AttributeReuse::Never);
  ASSERT_FALSE(bench.Stored("pv_unit")->Available());
  nestedUnit = [](const IDDKernelPtr& kernel) { kernel->ExecuteUnit(kUnitRel, V("pv_unit")); };
  bench.Kernel->ExecuteUnit(kUnitRel, V("orphan"));
  EXPECT_EQ(bench.Comm->CountSent(3), 1);  // read, no unit set by this run itself
  EXPECT_TRUE(bench.Stored("pv_unit")->Available());

  // The database keeps a stored specifier current until something changes.
  bench.Db->WriteValue(V("orphan"), Variant(1.0));
  Calls().clear();
  nestedUnit = [](const IDDKernelPtr& kernel) { kernel->ExecuteUnit(kUnitRel, V("pv_unit")); };
  bench.Kernel->ExecuteUnit(kUnitRel, V("orphan"));  // now available: the unit is set
  EXPECT_EQ(Calls(), (std::vector<std::string>{"unit:pv|pv_unit"}));
  EXPECT_EQ(bench.Comm->CountSent(3), 1);
  Calls().clear();
  bench.Kernel->ExecuteUnit(kUnitRel, V("orphan"));
  EXPECT_TRUE(Calls().empty());
}

TEST_F(KernelRelationsTest, RelationListToleratesOtherKindsAndMissingIndexEntries) {
  bench.Kernel->RelationList()->Add(V("tag"));  // not a relation: passed over
  bench.Kernel->SetOptimizeStaticRelations(true);
  Calls().clear();
  EXPECT_NO_THROW(bench.Kernel->ExecuteRelations(V("orphan")));
  EXPECT_NO_THROW(bench.Kernel->ExecuteRelations(V("pv")));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"refresh:sv|pv"}));
}

TEST_F(KernelRelationsTest, RelationsDeclaredStaticBeforehandStayInTheList) {
  bench.Db->StaticObjects()->Add(Variant(std::string("refresh_sv")), Variant(std::string("refresh_sv")));
  bench.Kernel->SetAutoDetectStaticObjects(true);
  bench.Kernel->SetOptimizeStaticRelations(true);
  bench.Kernel->ExecuteRelations(V("pv"));
  EXPECT_TRUE(bench.Kernel->RelationList()->Contains(kRefresh));
  EXPECT_EQ(bench.Kernel->StaticRelations("pv"), nullptr);
  // The unit relation reads nothing while computed: it leaves the list for the index.
  EXPECT_FALSE(bench.Kernel->RelationList()->Contains(kUnitRel));
  ASSERT_NE(bench.Kernel->StaticRelations("pv_unit"), nullptr);
}

TEST_F(KernelRelationsTest, RefreshRequiresAContext) {
  EXPECT_THROW(bench.Kernel->ExecuteRefresh(kRefresh, nullptr), ComError);
  EXPECT_FALSE(bench.Db->IsRefreshInRecursion(kRefresh));
  Calls().clear();
  bench.Kernel->ExecuteRefresh(kRefresh, V("tag"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"refresh:sv|tag"}));
}

}  // namespace
}  // namespace qv::testing
