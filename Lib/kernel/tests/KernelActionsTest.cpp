// Pre- and post-actions: action lists, and the actions around read, write and plain commands.

#include <gtest/gtest.h>

#include "Lib/kernel/tests/KernelTestModel.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {
namespace {

using M = TestDataModel;

class KernelActionsTest : public ::testing::Test {
protected:
  KernelTestBench bench;
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();

  void SetUp() override {
    BuildBasicModel(bench);
    AddLoggingMethods(bench, {"pre_read", "post_read", "pre_write", "post_write", "info_pre", "info_post"}, log);
    auto& d = *bench.Device;
    // Every variable of the transactions below carries all four lists.
    for (const auto& entry : d.Items) {
      auto variable = entry->MakeVariable();
      if (!variable) continue;
      const auto name = variable->Definition()->Name();
      if (name == "pv" || name == "sv") {
        variable->SetPreReadActions(Actions({"pre_read"}));
        variable->SetPostReadActions(Actions({"post_read"}));
        variable->SetPreWriteActions(Actions({"pre_write"}));
        variable->SetPostWriteActions(Actions({"post_write"}));
      } else if (name == "tag") {
        variable->SetPreReadActions(Actions({"info_pre"}));
        variable->SetPostReadActions(Actions({"info_post"}));
      }
    }
    // A read whose reply carries tag as INFO, and a plain command replying pv.
    auto info = d.AddCommand("read_pv_for_tag", 40, DDOperation::Read);
    M::AddTransaction(info, 0, {M::VarItem("tag", true)},
                      {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("tag"), M::VarItem("pv")});
    auto plain = d.AddCommand("perform_pv", 41, DDOperation::Command);
    M::AddTransaction(plain, 0, {}, {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("pv")});
    bench.Comm->Replies[40] = {{Variant(0), Variant(0), Variant(), Variant(4.5)}, 0};
    bench.Comm->Replies[41] = {{Variant(0), Variant(0), Variant(6.5)}, 0};
    bench.Load();
  }

  DDCommandPtr Command(const std::string& name) {
    return bench.Kernel->GetCommand(KernelTestBench::Def(name, DDItemKind::Command));
  }
};

TEST_F(KernelActionsTest, EmptyListStillTracesItsFrame) {
  bench.Gui->Tracer->Lines.clear();
  bench.Kernel->ExecuteActions(std::make_shared<DDItemList>(), bench.Stored("pv")->MakeObject());
  EXPECT_TRUE(log->empty());
  EXPECT_EQ(bench.Gui->CountTrace("AddStack|[ IDDKernel_ExecuteActions"), 1);
  EXPECT_EQ(bench.Gui->CountTrace("ReleaseStack|] IDDKernel_ExecuteActions: Exit(1)"), 1);
}

TEST_F(KernelActionsTest, EveryActionRunsAsAnOrdinaryMethodWithTheContext) {
  // The first action "aborts": it sets the flag it was given; the second still runs, again with
  // the flag false, and gets the same context.
  bench.Device->Bodies["pre_read"] = [this](const IDDKernelPtr&, DDObjectPtr& context, bool& inAbort) {
    log->push_back("aborting@" + context->ObjectDefinition()->Name() + (inAbort ? "!" : ""));
    inAbort = true;
  };
  bench.Kernel->ExecuteActions(Actions({"pre_read", "post_read"}), bench.Stored("tag")->MakeObject());
  EXPECT_EQ(*log, (std::vector<std::string>{"aborting@tag", "post_read@tag"}));
}

TEST_F(KernelActionsTest, AnErrorOfAnActionEndsTheWalk) {
  bench.Device->Bodies["pre_read"] = [](const IDDKernelPtr&, DDObjectPtr&, bool&) {
    throw ComError(E_FAIL, "test", "action failed");
  };
  EXPECT_THROW(bench.Kernel->ExecuteActions(Actions({"pre_read", "post_read"}), bench.Stored("pv")->MakeObject()),
               ComError);
  EXPECT_TRUE(log->empty());
}

TEST_F(KernelActionsTest, ReadCommandRunsReadActionsOfItsReplyVariablesButNotOfInfoItems) {
  std::vector<std::size_t> sentBefore;
  bench.Device->Bodies["pre_read"] = [&](const IDDKernelPtr&, DDObjectPtr& context, bool&) {
    log->push_back("pre_read@" + context->ObjectDefinition()->Name());
    sentBefore.push_back(bench.Comm->SentLog.size());
  };
  bench.Kernel->ExecuteCommand(Command("read_pv_for_tag"), 0);
  EXPECT_EQ(*log, (std::vector<std::string>{"pre_read@pv", "post_read@pv"}));
  ASSERT_EQ(sentBefore.size(), 1u);
  EXPECT_EQ(sentBefore[0], 0u);  // before the hand-over
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 4.5);
}

TEST_F(KernelActionsTest, WriteCommandRunsWriteActionsOfItsRequestOnly) {
  bench.Kernel->ReadVariable(KernelTestBench::Var("pv"));  // pv is sent as it stands
  log->clear();
  bench.Kernel->ExecuteCommand(Command("write_pv"), 0);
  // pv stands in the reply too, but a write runs no read actions.
  EXPECT_EQ(*log, (std::vector<std::string>{"pre_write@pv", "post_write@pv"}));
}

TEST_F(KernelActionsTest, PlainCommandRunsNoActionsButStoresItsReply) {
  bench.Kernel->ExecuteCommand(Command("perform_pv"), 0);
  EXPECT_TRUE(log->empty());
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 6.5);
}

TEST_F(KernelActionsTest, TransactionListOperationsSkipInfoAndConstantItems) {
  auto list = std::make_shared<DDDataItemList>();
  auto pvItem = M::VarItem("pv");
  pvItem->SetVariable(bench.Stored("pv"));
  auto infoItem = M::VarItem("sv", true);
  infoItem->SetVariable(bench.Stored("sv"));
  list->Add(M::ConstItem(Variant(1)));
  list->Add(infoItem);
  list->Add(pvItem);
  bench.Kernel->ExecutePreWrites(list);
  bench.Kernel->ExecutePostReads(list);
  EXPECT_EQ(*log, (std::vector<std::string>{"pre_write@pv", "post_read@pv"}));
  EXPECT_EQ(bench.Gui->CountTrace("ReleaseStack|] IDDKernel_ExecutePreWrites: Exit(1)"), 1);
  EXPECT_EQ(bench.Gui->CountTrace("ReleaseStack|] IDDKernel_ExecutePostReads: Exit(1)"), 1);
}

}  // namespace
}  // namespace qv::testing
