// Arrays and collections: evaluation once, the evaluation counter, and the lookups of elements by
// index and members by name.

#include <gtest/gtest.h>

#include "Lib/kernel/tests/KernelTestModel.h"

namespace qv::testing {
namespace {

// Drives the kernel's array and collection lookups against a small model whose array "values"
// holds plain variables, a collection and another array. SetUp registers the items before it loads
// the bench. A lookup then takes the evaluated array or collection that an earlier kernel call
// returned. Besides the returned object, the tests look at ComputeCalls, which counts attribute
// computations per item, and at the trace, whose exit numbers tell which path a call took.
DDDefinitionPtr V(const std::string& name) { return KernelTestBench::Var(name); }
DDDefinitionPtr ArrayDef(const std::string& name) { return KernelTestBench::Def(name, DDItemKind::Array); }
DDDefinitionPtr CollDef(const std::string& name) { return KernelTestBench::Def(name, DDItemKind::Collection); }

class KernelArraysTest : public ::testing::Test {
protected:
  KernelTestBench bench;
  void SetUp() override {
    BuildBasicModel(bench);
    auto& d = *bench.Device;
    d.AddArray("inner_array", {{0, V("sv")}});
    d.AddCollection("block", {{"value", V("pv")}, {"Unit", V("pv_unit")}});
    d.AddArray("values", {{0, V("pv")},
                          {1, V("sv")},
                          {1, V("tag")},  // the same index again: never found
                          {2, CollDef("block")},
                          {3, ArrayDef("inner_array")}});
    d.AddCollection("outer", {{"block", CollDef("block")}, {"list", ArrayDef("inner_array")}, {"tag", V("tag")}});
    bench.Load();
  }
  // Evaluates "values" through the kernel on each call, so it advances the evaluation counter even
  // when nothing has to be computed.
  DDArrayPtr Values() { return bench.Kernel->GetArray(ArrayDef("values")); }
};

TEST_F(KernelArraysTest, ElementIsFoundByTheValueOfAnyNumericIndex) {
  const auto values = Values();
  bench.Db->WriteValue(V("sv"), Variant(4.5));
  // The index is matched by number, not by variant type: 1.0 and a one-byte 1 both pick the
  // element with index 1.
  for (const Variant& index : {Variant(std::int32_t{1}), Variant(std::int16_t{1}), Variant(1.0), Variant(std::uint8_t{1})}) {
    const auto found = bench.Kernel->ReadArrayElement(values, index);
    ASSERT_NE(found, nullptr) << index.TypeName();
    EXPECT_EQ(found->ObjectDefinition()->Name(), "sv");  // the first of two with that index
    EXPECT_DOUBLE_EQ(found->MakeVariable()->Value().ToDouble(), 4.5);  // the stored value
  }
  EXPECT_TRUE(bench.Comm->SentLog.empty());  // nothing is read from the device
  // Cleared so that the counts below belong to the miss alone. The indexes go from 0 to 3, so 7
  // matches none and the lookup gives null instead of throwing.
  bench.Gui->Tracer->Lines.clear();
  EXPECT_EQ(bench.Kernel->ReadArrayElement(values, Variant(std::int32_t{7})), nullptr);
  EXPECT_EQ(bench.Gui->CountTrace("TraceStack|<Result = Nothing"), 1);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ReadArrayElement: Exit(2)"), 1);
}

TEST_F(KernelArraysTest, ElementsThatAreArraysOrCollectionsComeComputed) {
  const auto values = Values();
  const auto block = bench.Kernel->ReadArrayElement(values, Variant(std::int32_t{2}));
  ASSERT_NE(block, nullptr);
  ASSERT_NE(block->Collection(), nullptr);
  EXPECT_EQ(bench.Device->ComputeCalls["block"], 1);
  const auto inner = bench.Kernel->ReadArrayElement(values, Variant(std::int32_t{3}));
  ASSERT_NE(inner, nullptr);
  ASSERT_NE(inner->Array(), nullptr);
  EXPECT_EQ(bench.Device->ComputeCalls["inner_array"], 1);
  EXPECT_EQ(bench.Kernel->ReadArrayElement(inner->Array(), Variant(std::int32_t{0}))->ObjectDefinition()->Name(), "sv");
}

TEST_F(KernelArraysTest, MembersAreFoundByTheirExactName) {
  const auto outer = bench.Kernel->GetCollection(CollDef("outer"));
  EXPECT_EQ(bench.Kernel->ReadCollectionMember(outer, Variant("tag"))->ObjectDefinition()->Name(), "tag");
  EXPECT_EQ(bench.Kernel->ReadCollectionMember(outer, Variant("TAG")), nullptr);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ReadCollectionMember: Exit(2)"), 1);
  const auto block = bench.Kernel->ReadCollectionMember(outer, Variant("block"));
  ASSERT_NE(block->Collection(), nullptr);
  // Member name and object name are separate: "Unit" is the key in "block", while the object
  // behind it is the variable pv_unit.
  EXPECT_EQ(bench.Kernel->ReadCollectionMember(block->Collection(), Variant("Unit"))->ObjectDefinition()->Name(),
            "pv_unit");
  EXPECT_EQ(bench.Kernel->ReadCollectionMember(block->Collection(), Variant("unit")), nullptr);
  EXPECT_NE(bench.Kernel->ReadCollectionMember(outer, Variant("list"))->Array(), nullptr);
}

TEST_F(KernelArraysTest, AttributesAreComputedOnceButTheCounterAlwaysAdvances) {
  const auto before = bench.Kernel->EvaluationCounter();
  Values();
  // Drops the trace of the computing call, so the single Exit(1) below belongs to the second
  // GetArray. Both GetCollection calls come after this point, hence one Exit(2) for the computing
  // call and one Exit(1) for the repeated one.
  bench.Gui->Tracer->Lines.clear();
  Values();
  bench.Kernel->GetCollection(CollDef("outer"));
  bench.Kernel->GetCollection(CollDef("outer"));
  EXPECT_EQ(bench.Device->ComputeCalls["values"], 1);
  EXPECT_EQ(bench.Device->ComputeCalls["outer"], 1);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_GetArray: Exit(1)"), 1);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_GetCollection: Exit(2)"), 1);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_GetCollection: Exit(1)"), 1);
  // Two GetArray and two GetCollection calls give 4, although only two of the four computed
  // anything.
  EXPECT_EQ(bench.Kernel->EvaluationCounter(), before + 4);
}

TEST_F(KernelArraysTest, ItemsThatAskForAnArrayAreNeverStatic) {
  bench.Device->Compute["sv"] = [](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
    kernel->GetArray(ArrayDef("values"));
  };
  bench.Kernel->SetAutoDetectStaticObjects(true);
  bench.Kernel->GetVariable(V("sv"));
  bench.Kernel->GetVariable(V("pv"));
  EXPECT_FALSE(bench.Db->IsStaticObject(V("sv")));
  EXPECT_TRUE(bench.Db->IsStaticObject(V("pv")));
  // The mark is set per item: the array becomes static while sv, whose computation asked for it,
  // does not.
  EXPECT_TRUE(bench.Db->IsStaticObject(ArrayDef("values")));  // computed without a read
}

}  // namespace
}  // namespace qv::testing
