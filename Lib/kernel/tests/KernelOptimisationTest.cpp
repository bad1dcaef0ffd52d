// Command selection through the optimisation table, arrays of nested collections and several
// index items; and the request and reply handling of the execution (unit texts, values the user
// changed).

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Lib/database/COptCommandData.h"
#include "Lib/kernel/tests/KernelTestModel.h"

namespace qv::testing {
namespace {

using M = TestDataModel;

DDDefinitionPtr V(const std::string& name) { return KernelTestBench::Var(name); }
DDDefinitionPtr ArrayDef(const std::string& name) { return KernelTestBench::Def(name, DDItemKind::Array); }
DDDefinitionPtr CollDef(const std::string& name) { return KernelTestBench::Def(name, DDItemKind::Collection); }


class KernelSelectionTest : public ::testing::Test {
protected:
  KernelTestBench bench;

  void SetUp() override {
    BuildBasicModel(bench);
    auto& d = *bench.Device;
    for (const char* name : {"slot0", "slot1", "slot2", "other0", "other1", "other2", "deep", "hidden"}) {
      d.AddVariable(name, DDTypeCode::Float, Variant(0.0));
    }
    auto slots = d.AddArray("slots", {{0, V("slot0")}, {1, V("slot1")}, {2, V("slot2")}});
    auto others = d.AddArray("others", {{0, V("other0")}, {1, V("other1")}, {2, V("other2")}});
    d.AddVariable("slot_index", DDTypeCode::Index, Variant(std::int16_t{0}))->MutableTypeInfo()->SetIndexArray(slots);
    d.AddVariable("other_index", DDTypeCode::Index, Variant(std::int16_t{0}))->MutableTypeInfo()->SetIndexArray(others);
    // A read and a write of one slot and one other element at a time.
    auto read = d.AddCommand("read_slot", 9, DDOperation::Read);
    M::AddTransaction(read, 0, {M::VarItem("slot_index", false, true), M::VarItem("other_index", false, true)},
                      {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("slot0"),
                       M::VarItem("other0")});
    auto write = d.AddCommand("write_slot", 10, DDOperation::Write);
    M::AddTransaction(write, 0,
                      {M::VarItem("slot_index", false, true), M::VarItem("other_index", false, true),
                       M::VarItem("slot0"), M::VarItem("other0")},
                      {M::VarItem("response_code"), M::VarItem("device_status")});
    auto choose = [](bool request) {
      return [request](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>& item) {
        const auto slot = kernel->GetVariable(V("slot_index"))->Value().ToLong();
        const auto other = kernel->GetVariable(V("other_index"))->Value().ToLong();
        auto transaction = std::static_pointer_cast<DDCommand>(item)->Transactions()->Find(0);
        auto& list = request ? *transaction->Request() : *transaction->Reply();
        list.Item(3)->SetDefinition(V("slot" + std::to_string(slot)));
        list.Item(4)->SetDefinition(V("other" + std::to_string(other)));
      };
    };
    d.Compute["read_slot"] = choose(false);
    d.Compute["write_slot"] = choose(true);

    // Blocks: an array of collections, one holding a collection, one holding an array.
    d.AddCollection("inner", {{"deep", V("deep")}});
    d.AddCollection("outer", {{"inner", CollDef("inner")}});
    d.AddCollection("hidden_coll", {{"h", V("hidden")}});
    d.AddArray("hidden_array", {{0, CollDef("hidden_coll")}});
    d.AddCollection("holder", {{"array", ArrayDef("hidden_array")}});
    auto blocks = d.AddArray("blocks", {{0, CollDef("outer")}, {1, CollDef("holder")}});
    d.AddVariable("block_index", DDTypeCode::Index, Variant(std::int16_t{0}))->MutableTypeInfo()->SetIndexArray(blocks);
    auto block = d.AddCommand("read_block", 12, DDOperation::Read);
    M::AddTransaction(block, 0, {M::VarItem("block_index", false, true)},
                      {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("deep")});
    d.Compute["read_block"] = [](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>& item) {
      const auto index = kernel->GetVariable(V("block_index"))->Value().ToLong();
      std::static_pointer_cast<DDCommand>(item)->Transactions()->Find(0)->Reply()->Item(3)->SetDefinition(
          V(index == 0 ? "deep" : "hidden"));
    };
    bench.Load();
    bench.Db->SetIsDirty(false);
  }
  std::int32_t StoredIndex(const std::string& name) { return bench.Stored(name)->Value().ToLong(); }
};

TEST_F(KernelSelectionTest, TableIsAskedFirstAndNotOnResumption) {
  auto entry = std::make_shared<COptCommandData>();
  entry->Initialize("read_slot", 0, "slots", "slot_index");
  bench.Kernel->SetArrayCommands({entry});
  auto hit = bench.Kernel->FindReadCommand(V("slot2"), nullptr);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Command()->Number(), 9);
  EXPECT_EQ(bench.Gui->CountTrace("CHARTKernel::FindReadCommand: Exit(1)"), 1);
  EXPECT_EQ(StoredIndex("slot_index"), 2);
  bench.Gui->Tracer->Lines.clear();
  EXPECT_EQ(bench.Kernel->FindReadCommand(V("slot2"), hit), nullptr);  // behind the only transaction
  EXPECT_EQ(bench.Gui->CountTrace("CHARTKernel::FindReadCommand: Exit(1)"), 0);
  EXPECT_EQ(bench.Gui->CountTrace("CHARTKernel::FindReadCommand: Exit(3)"), 1);
}

TEST_F(KernelSelectionTest, CollectionsNestedInCollectionsAreSearchedButNotArraysInThem) {
  auto hit = bench.Kernel->FindReadCommand(V("deep"), nullptr);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Command()->Number(), 12);
  EXPECT_EQ(StoredIndex("block_index"), 0);
  EXPECT_EQ(bench.Kernel->FindReadCommand(V("hidden"), nullptr), nullptr);
  EXPECT_FALSE(bench.Db->IsDirty());
}

TEST_F(KernelSelectionTest, ReadMovesOtherIndexesToElementsNotYetRead) {
  bench.Db->SetVariableAvailable(V("other0"), true);
  auto hit = bench.Kernel->FindReadCommand(V("slot1"), nullptr);
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(StoredIndex("slot_index"), 1);
  EXPECT_EQ(StoredIndex("other_index"), 1);  // other0 was read already
  const auto& reply = *hit->Command()->Transactions()->Find(0)->Reply();
  EXPECT_EQ(reply.Item(3)->Definition()->Name(), "slot1");
  EXPECT_EQ(reply.Item(4)->Definition()->Name(), "other1");
  EXPECT_FALSE(bench.Stored("other_index")->ToBeWritten());
  EXPECT_FALSE(bench.Db->IsDirty());

  // An index already naming an element not yet read stays.
  bench.Db->SetVariableAvailable(V("other1"), false);
  bench.Kernel->FindReadCommand(V("slot2"), nullptr);
  EXPECT_EQ(StoredIndex("other_index"), 1);
}

TEST_F(KernelSelectionTest, WriteMovesOtherIndexesToElementsMarkedToBeWritten) {
  bench.Db->WriteValue(V("other2"), Variant(5.0));
  bench.Db->SetIsDirty(false);
  auto hit = bench.Kernel->FindWriteCommand(V("slot1"));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Command()->Number(), 10);
  EXPECT_EQ(StoredIndex("slot_index"), 1);
  EXPECT_EQ(StoredIndex("other_index"), 2);
  const auto& request = *hit->Command()->Transactions()->Find(0)->Request();
  EXPECT_EQ(request.Item(4)->Definition()->Name(), "other2");
  EXPECT_FALSE(bench.Stored("slot_index")->ToBeWritten());
  EXPECT_FALSE(bench.Db->IsDirty());
}

class KernelRequestReplyTest : public ::testing::Test {
protected:
  KernelTestBench bench;
  void SetUp() override {
    BuildBasicModel(bench);
    for (const auto& entry : bench.Device->Items) {
      if (entry->ObjectDefinition()->Name() == "pv") entry->MakeVariable()->SetUnitVariable(V("pv_unit"));
    }
    auto plain = bench.Device->AddCommand("perform_pv", 41, DDOperation::Command);
    M::AddTransaction(plain, 0, {}, {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("pv")});
    bench.Comm->Replies[41] = {{Variant(0), Variant(0), Variant(6.5)}, 0};
    bench.Load();
  }
  DDCommandPtr Command(const std::string& name) {
    return bench.Kernel->GetCommand(KernelTestBench::Def(name, DDItemKind::Command));
  }
};

TEST_F(KernelRequestReplyTest, VariableNeverReadIsReadBeforeItIsSent) {
  bench.Kernel->ExecuteCommand(Command("write_pv"), 0);
  ASSERT_EQ(bench.Comm->SentLog.size(), 2u);
  EXPECT_EQ(bench.Comm->SentLog[0].number, 3);
  EXPECT_DOUBLE_EQ(bench.Comm->SentLog[1].request[0].ToDouble(), 21.5);
}

TEST_F(KernelRequestReplyTest, ValueInTheUnitTheUserChangedIsSentWithoutARead) {
  bench.Db->WriteValue(V("pv_unit"), Variant(std::int32_t{33}));
  bench.Db->WriteValue(V("pv"), Variant(70.0));
  bench.Db->SetVariableAvailable(V("pv"), false);
  ASSERT_TRUE(bench.Stored("pv_unit")->ToBeWritten());
  ASSERT_EQ(bench.Kernel->GetVariable(V("pv"))->UnitText(), "33");
  bench.Kernel->ExecuteCommand(Command("write_pv"), 0);
  ASSERT_EQ(bench.Comm->SentLog.size(), 1u);
  EXPECT_EQ(bench.Comm->SentLog[0].number, 35);
  EXPECT_DOUBLE_EQ(bench.Comm->SentLog[0].request[0].ToDouble(), 70.0);
}

TEST_F(KernelRequestReplyTest, ReplyGivesItsValueTheUnitTextOfTheSameReply) {
  bench.Comm->Replies[3] = {{Variant(0), Variant(0), Variant(33), Variant(21.5), Variant(3.5)}, 0};
  bench.Kernel->ExecuteCommand(Command("read_dynamic_variables"), 0);
  EXPECT_EQ(bench.Stored("pv")->UnitText(), "33");
  EXPECT_EQ(bench.Stored("pv_unit")->Value().ToLong(), 33);
}

TEST_F(KernelRequestReplyTest, ReadDoesNotOverwriteAValueToBeWrittenButACommandDoes) {
  bench.Kernel->ReadVariable(V("pv"));
  bench.Db->WriteValue(V("pv"), Variant(99.0));
  bench.Kernel->ExecuteCommand(Command("read_dynamic_variables"), 0);
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 99.0);
  EXPECT_TRUE(bench.Stored("pv")->ToBeWritten());
  EXPECT_DOUBLE_EQ(bench.Stored("sv")->Value().ToDouble(), 3.5);  // the rest of the reply is stored
  bench.Kernel->ExecuteCommand(Command("perform_pv"), 0);
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 6.5);
}

// Stale command attributes are kept while the values their computation read hold: a change of
// another value leaves them, a change of a value read, or of its availability, computes them again.
class CommandAttributeReuseTest : public KernelSelectionTest {
protected:
  void SetUp() override {
    KernelSelectionTest::SetUp();
    auto compute = bench.Device->Compute["read_slot"];
    bench.Device->Compute["read_slot"] = [this, compute](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>& item) {
      ++computations;
      compute(kernel, item);
    };
    bench.Db->WriteValue(V("slot_index"), Variant(std::int16_t{0}));
    bench.Db->WriteValue(V("other_index"), Variant(std::int16_t{0}));
  }
  // The reply item the command names for the slot, computed or kept.
  std::string SlotRead() {
    const auto command = bench.Kernel->GetCommand(KernelTestBench::Def("read_slot", DDItemKind::Command));
    return command->Transactions()->Find(0)->Reply()->Item(3)->Definition()->Name();
  }
  int computations = 0;
};

struct ReuseCase {
  const char* change;
  std::function<void(KernelTestBench&)> apply;
  int computations;  // of the command, the first included
  const char* slot;  // the slot it reads afterwards
};

class CommandAttributeReuseCase : public CommandAttributeReuseTest, public ::testing::WithParamInterface<ReuseCase> {};

TEST_P(CommandAttributeReuseCase, KeptWhileTheValuesReadHold) {
  EXPECT_EQ(SlotRead(), "slot0");
  GetParam().apply(bench);
  EXPECT_EQ(SlotRead(), GetParam().slot);
  EXPECT_EQ(computations, GetParam().computations);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, CommandAttributeReuseCase,
    ::testing::Values(
        ReuseCase{"another value", [](KernelTestBench& b) { b.Db->WriteValue(V("slot2"), Variant(1.5)); }, 1, "slot0"},
        ReuseCase{"a value read",
                  [](KernelTestBench& b) { b.Db->WriteValue(V("slot_index"), Variant(std::int16_t{2})); }, 2, "slot2"},
        ReuseCase{"the availability of a value read",
                  [](KernelTestBench& b) {
                    b.Db->SetVariableAvailable(V("other_index"), false);
                    b.Db->WriteValue(V("slot2"), Variant(1.5));  // the change that makes it stale
                  },
                  2, "slot0"}),
    [](const ::testing::TestParamInfo<ReuseCase>& info) {
      std::string name = info.param.change;
      for (auto& c : name) if (c == ' ') c = '_';
      return name;
    });

TEST_F(CommandAttributeReuseTest, SwitchedOffEveryStaleCommandIsComputedAgain) {
  bench.Kernel->SetAttributeReuse(AttributeReuse::Never);
  SlotRead();
  bench.Db->WriteValue(V("slot2"), Variant(1.5));
  SlotRead();
  EXPECT_EQ(computations, 2);
}

TEST_F(CommandAttributeReuseTest, AComputationThatReadAVariableNotAvailableIsNotKept) {
  bench.Db->SetVariableAvailable(V("other_index"), false);
  SlotRead();
  bench.Db->WriteValue(V("slot2"), Variant(1.5));
  SlotRead();
  EXPECT_EQ(computations, 2);
}

TEST_F(CommandAttributeReuseTest, CollectionKeptWhileTheValuesItReadHold) {
  int collections = 0;
  bench.Device->Compute["outer"] = [&](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
    ++collections;
    kernel->GetVariable(V("slot_index"));
  };
  const auto outer = [&] { return bench.Kernel->GetCollection(CollDef("outer")); };
  outer();
  bench.Db->WriteValue(V("slot2"), Variant(1.5));
  EXPECT_NE(outer(), nullptr);
  EXPECT_EQ(collections, 1);
  bench.Db->WriteValue(V("slot_index"), Variant(std::int16_t{1}));
  outer();
  EXPECT_EQ(collections, 2);
}

// A variable's computation that changed nothing in it is not repeated while what it read holds.
TEST_F(CommandAttributeReuseTest, VariableKeptWhileItsComputationChangesNothing) {
  int computations = 0;
  bench.Device->Compute["slot0"] = [&](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>& item) {
    ++computations;
    const auto index = kernel->GetVariable(V("slot_index"))->Value().ToLong();
    std::static_pointer_cast<DDVariable>(item)->SetLabel("slot " + std::to_string(index));
  };
  const auto label = [&] { return bench.Kernel->GetVariable(V("slot0"))->Label(); };
  EXPECT_EQ(label(), "slot 0");  // sets the label: computed again at the next change
  bench.Db->WriteValue(V("slot2"), Variant(1.5));
  EXPECT_EQ(label(), "slot 0");  // changes nothing: kept from now on
  bench.Db->WriteValue(V("slot2"), Variant(2.5));
  EXPECT_EQ(label(), "slot 0");
  EXPECT_EQ(computations, 2);
  bench.Db->WriteValue(V("slot_index"), Variant(std::int16_t{1}));
  EXPECT_EQ(label(), "slot 1");
  EXPECT_EQ(computations, 3);
}

}  // namespace
}  // namespace qv::testing
