// Kernel core (loading, evaluation, cycles, static objects) and variable read.

#include <gtest/gtest.h>

#include "Lib/common/ITraceForwarding.h"
#include "Lib/kernel/CEmptyErrorHandler.h"
#include "Lib/kernel/tests/KernelTestModel.h"
#include "platform/com/CreateObject.h"
#include "interfaces/testing/RecordingDebugTracer.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {
namespace {

// Runs the kernel against a bench of fakes and checks how it evaluates items and reads variables.
// A Compute hook takes the place of an item's attribute computation and may call back into the
// kernel, which is how cycles and nested reads are produced. Commands go to the fake
// communication, which counts them by command number and answers from its Replies; values and
// errors end up in the database, read back with bench.Stored. This fixture leaves Load to the
// test, so that items can be registered first, while KernelReadTest below loads in SetUp.
class KernelCoreTest : public ::testing::Test {
protected:
  KernelTestBench bench;
  void SetUp() override { BuildBasicModel(bench); }
};

TEST_F(KernelCoreTest, CreatedByProgIdAndLoadsBothModels) {
  auto object = CreateObject(CHARTKernel::kProgId);
  EXPECT_NE(std::dynamic_pointer_cast<IDDKernel>(object), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<IDDKernel2>(object), nullptr);

  auto previous = std::make_shared<CEmptyErrorHandler>();
  // Installed before loading, so that the comparison after Load shows the caller's own handler
  // being put back.
  bench.Gui->SetErrorHandler(previous);
  // Has to be registered before Load: the one computation counted below is done by the load
  // itself, as nothing else here evaluates the relation.
  bench.Device->AddUnit("pv_unit_relation", "pv_unit", {"pv"});
  bench.Load();
  EXPECT_EQ(bench.Kernel->DataModel(), bench.Device);
  EXPECT_EQ(bench.Gui->ErrorHandler(), previous);  // the silent handler is gone again
  EXPECT_FALSE(bench.Kernel->RecursionResolve());
  EXPECT_NE(bench.Db->ReadObject(KernelTestBench::Var("__KVX__DATASETSTATE")), nullptr);
  // Loading stores the items but reads no values, so none of these may count as current yet.
  for (const char* name : {"pv", "tag", "__KVX__LastCommunicationError"}) {
    EXPECT_FALSE(bench.Stored(name)->Available()) << name;
  }
  EXPECT_EQ(bench.Device->ComputeCalls["pv_unit_relation"], 1);
  // Commands in registration order; the copy is the caller's own.
  auto commands = bench.Kernel->Commands();
  ASSERT_EQ(commands->Count(), 7);
  EXPECT_EQ(commands->Item(1)->Name(), "read_unique_identifier");
  // An eighth command goes into the copy only; the kernel still reports 7.
  commands->Add(KernelTestBench::Def("extra", DDItemKind::Command));
  EXPECT_EQ(bench.Kernel->Commands()->Count(), 7);
}

TEST_F(KernelCoreTest, EvaluationComputesOnceUntilTheDatabaseChanges) {
  bench.Load();
  // Removes the lines written by Load, so that the first line left is the entry of the first
  // GetVariable.
  bench.Gui->Tracer->Lines.clear();
  bench.Kernel->GetVariable(KernelTestBench::Var("pv"));
  bench.Kernel->GetVariable(KernelTestBench::Var("pv"));
  EXPECT_EQ(bench.Device->ComputeCalls["pv"], 1);
  // The first call computes and the second leaves early by Exit(1), so both this line and the
  // "calculated" text appear exactly once.
  EXPECT_EQ(bench.Gui->CountTrace("ReleaseStack|] IDDKernel_GetVariable: Exit(1)"), 1);
  EXPECT_EQ(bench.Gui->CountTrace("TraceText|1|VARIABLE pv calculated"), 1);
  EXPECT_EQ(bench.Gui->Tracer->Lines.front(), "AddStack|[ IDDKernel_GetVariable");
}

// An item that is no variable, or none of the database, is refused as a variable.
TEST_F(KernelCoreTest, OnlyAStoredVariableIsEvaluatedAsOne) {
  bench.Load();
  // The two refusals differ: write_pv is stored but is a command, whereas no_such_variable has the
  // right kind but is not stored.
  const struct {
    DDDefinitionPtr definition;
    std::string says;
  } cases[] = {{KernelTestBench::Def("write_pv", DDItemKind::Command), "\"write_pv\" is not a variable"},
               {KernelTestBench::Var("no_such_variable"), "unknown DD item \"no_such_variable\""}};
  for (const auto& c : cases) {
    try {
      bench.Kernel->GetVariable(c.definition);
      // Reached only when the call did not throw. ADD_FAILURE does not end the test, so the other
      // case is still tried.
      ADD_FAILURE() << c.says;
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), E_INVALIDARG) << c.says;
      EXPECT_EQ(error.Description(), c.says);
    }
  }
}

// A trace object that says whether an external tracer takes what it is given.
class ForwardingTracer : public RecordingDebugTracer, public ITraceForwarding {
public:
  // The answer is fixed for the life of the object; the test below changes it by installing
  // another tracer on another GUI manager.
  explicit ForwardingTracer(bool forwards) : forwards_(forwards) {}
  bool ForwardsToExternalTracer() const override { return forwards_; }

private:
  bool forwards_;
};

// Without an external tracer the result line, the release text and the level texts reach no one
// and are left out; the entry and its definition line stay for error reports. Another GUI manager
// is asked again.
TEST_F(KernelCoreTest, TextsOnlyAnExternalTracerReadsAreLeftOutWithoutOne) {
  bench.Load();
  bench.Gui->Tracer = std::make_shared<ForwardingTracer>(false);
  bench.Db->WriteValue(KernelTestBench::Var("tag"), Variant(std::string("T")));
  bench.Kernel->GetVariable(KernelTestBench::Var("pv"));
  // Copied, so the checks on the lines do not depend on what the tracer records later.
  const std::vector<std::string> dropped = bench.Gui->Tracer->Lines;
  ASSERT_GE(dropped.size(), 3u);
  EXPECT_EQ(dropped.front(), "AddStack|[ IDDKernel_GetVariable");
  // rfind with start position 0 can match only at the beginning, so this is a "starts with" test.
  EXPECT_EQ(dropped[1].rfind("TraceStack|> Def: ", 0), 0u) << dropped[1];
  // The release itself is still made, with an empty text, so that it stays paired with the
  // AddStack entry.
  EXPECT_EQ(dropped.back(), "ReleaseStack|");
  EXPECT_EQ(bench.Gui->CountTrace("<Result"), 0);
  EXPECT_EQ(bench.Gui->CountTrace("TraceText|"), 0);

  const auto other = std::make_shared<FakeDTMGUI>();
  other->Tracer = std::make_shared<ForwardingTracer>(true);
  bench.Components->Gui = other;
  // The change of tag makes the attributes of pv outdated. Without it the second GetVariable would
  // find them current and the "calculated" text and Exit(3) would not appear.
  bench.Db->WriteValue(KernelTestBench::Var("tag"), Variant(std::string("U")));
  bench.Kernel->GetVariable(KernelTestBench::Var("pv"));
  const auto& kept = other->Tracer->Lines;
  EXPECT_EQ(other->CountTrace("TraceStack|<Result: "), 1);
  EXPECT_EQ(other->CountTrace("TraceText|1|VARIABLE pv calculated"), 1);
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back(), "ReleaseStack|] IDDKernel_GetVariable: Exit(3)");
  // Otherwise the components would keep the replacement GUI for the rest of the bench's life,
  // teardown included.
  bench.Components->Gui = bench.Gui;
}

TEST_F(KernelCoreTest, SelfReadingVariableIsComputedTwiceAndReportedOnce) {
  // The call from the test computes pv once, the hook's call computes it a second time, and the
  // call made from that second computation is reported instead of computing again. That gives 2
  // computations and 1 error.
  bench.Device->Compute["pv"] = [](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
    kernel->GetVariable(KernelTestBench::Var("pv"));
  };
  bench.Load();
  EXPECT_NO_THROW(bench.Kernel->GetVariable(KernelTestBench::Var("pv")));
  EXPECT_EQ(bench.Device->ComputeCalls["pv"], 2);
  EXPECT_EQ(bench.Gui->CountObjectErrors(-1, "pv"), 1);
  // Both recursion marks must be down again after the outer call, or the next evaluation of pv
  // would start as if it were still inside the cycle.
  EXPECT_FALSE(bench.Kernel->RecursionResolve());
  EXPECT_FALSE(bench.Db->IsVariableInRecursion(KernelTestBench::Var("pv")));
}

TEST_F(KernelCoreTest, CyclicCommandIsReportedAndSafeEvaluationGivesNothing) {
  auto cmd = KernelTestBench::Def("read_dynamic_variables", DDItemKind::Command);
  bench.Device->Compute["read_dynamic_variables"] = [cmd](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
    kernel->GetCommand(cmd);
  };
  bench.Load();
  // Unlike the self-reading variable above, a cyclic command ends in an exception when no error
  // handler is installed.
  EXPECT_THROW(bench.Kernel->GetCommand(cmd), ComError);  // nobody takes the report
  // The exception left the evaluation halfway, so the marks it set are cleared before the same
  // command is evaluated again.
  bench.Db->ResetInRecursionFlags();

  auto enclosing = std::make_shared<CEmptyErrorHandler>();
  bench.Gui->SetErrorHandler(enclosing);
  // The safe call turns the same cycle into a null result. The enclosing handler still learns that
  // something critical happened, and it is the current handler again afterwards.
  EXPECT_EQ(bench.Kernel->GetSafeCommand(cmd), nullptr);
  EXPECT_TRUE(enclosing->CriticalErrors());
  EXPECT_EQ(bench.Gui->ErrorHandler(), enclosing);
  // A command without a cycle is still evaluated after the failure, so nothing of the cycle is
  // left behind.
  EXPECT_NE(bench.Kernel->GetSafeCommand(KernelTestBench::Def("write_pv", DDItemKind::Command)), nullptr);
}

TEST_F(KernelCoreTest, InfoRequestItemMakesTheReplyItemInfo) {
  using M = TestDataModel;
  auto cmd = bench.Device->AddCommand("read_with_info", 9, DDOperation::Read);
  // Only the request's tag is flagged as info. The reply's tag is built without the flag, and the
  // kernel has to carry it over.
  M::AddTransaction(cmd, 0, {M::VarItem("tag", true)},
                    {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("tag"), M::VarItem("pv")});
  bench.Load();
  auto command = bench.Kernel->GetCommand(KernelTestBench::Def("read_with_info", DDItemKind::Command));
  const auto& reply = *command->Transactions()->Find(0)->Reply();
  // Reply positions count from 1: after response_code and device_status, tag is 3 and pv is 4.
  // Only the variable that the request marks becomes info.
  EXPECT_TRUE(reply.Item(3)->IsInfo());
  EXPECT_FALSE(reply.Item(4)->IsInfo());
}

TEST_F(KernelCoreTest, StaticObjectsAndStaticRelations) {
  bench.Device->AddRefresh("refresh_sv", {"pv", "pv_unit"}, {"sv"});
  bench.Device->AddRefresh("refresh_dynamic", {"tag"}, {"sv"});
  // Reading a variable during its computation is what keeps this relation from being static;
  // refresh_sv has no such hook.
  bench.Device->Compute["refresh_dynamic"] = [](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
    kernel->ReadVariable(KernelTestBench::Var("pv_unit"));
  };
  bench.Device->Compute["sv"] = [](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
    kernel->ReadVariable(KernelTestBench::Var("pv_unit"));
  };
  bench.Load();
  // Offline, the ReadVariable calls in the hooks send nothing, yet they still count as reads for
  // the static detection.
  bench.Comm->Emulating = true;
  bench.Kernel->SetAutoDetectStaticObjects(true);
  bench.Kernel->SetOptimizeStaticRelations(true);

  bench.Kernel->GetVariable(KernelTestBench::Var("pv"));
  bench.Kernel->GetVariable(KernelTestBench::Var("sv"));
  EXPECT_TRUE(bench.Db->IsStaticObject(KernelTestBench::Var("pv")));
  EXPECT_FALSE(bench.Db->IsStaticObject(KernelTestBench::Var("sv")));

  bench.Kernel->ExecuteRelations(KernelTestBench::Var("pv"));
  bench.Kernel->ExecuteRelations(KernelTestBench::Var("pv"));
  auto refreshDef = KernelTestBench::Def("refresh_sv", DDItemKind::RefreshRelation);
  // A static relation leaves the general list and is filed under the variables that trigger it.
  // refresh_sv is triggered by pv and pv_unit, so it is found once under either name. The lookup
  // ignores case, as "PV" shows.
  EXPECT_FALSE(bench.Kernel->RelationList()->Contains(refreshDef));
  ASSERT_NE(bench.Kernel->StaticRelations("PV"), nullptr);
  EXPECT_EQ(bench.Kernel->StaticRelations("pv")->Count(), 1);
  EXPECT_EQ(bench.Kernel->StaticRelations("pv_unit")->Count(), 1);
  // This relation's attributes depend on a value read, so they may differ at the next evaluation
  // and it stays in the general list.
  EXPECT_TRUE(
      bench.Kernel->RelationList()->Contains(KernelTestBench::Def("refresh_dynamic", DDItemKind::RefreshRelation)));
}

class KernelReadTest : public KernelCoreTest {
protected:
  // The base class fills the model first, since Load takes what is registered by then. Compute
  // hooks may still be set after loading, because they are called when an item is evaluated.
  void SetUp() override {
    KernelCoreTest::SetUp();
    bench.Load();
  }
};

TEST_F(KernelReadTest, ReadsThroughTheFoundCommandAndStoresTheReply) {
  const std::int32_t before = bench.Kernel->EvaluationCounter();
  auto pv = bench.Kernel->ReadVariable(KernelTestBench::Var("pv"));
  // One transaction serves two variables: the reply of command 3 brings 21.5 for pv and 3.5 for
  // sv.
  EXPECT_EQ(bench.Comm->CountSent(3), 1);
  EXPECT_DOUBLE_EQ(pv->Value().ToDouble(), 21.5);
  EXPECT_TRUE(pv->Available());
  EXPECT_DOUBLE_EQ(bench.Stored("sv")->Value().ToDouble(), 3.5);
  // The counter goes up by one for the whole read, whatever the kernel evaluates on the way to
  // find and send the command.
  EXPECT_EQ(bench.Kernel->EvaluationCounter(), before + 1);
  EXPECT_FALSE(bench.Db->IsVariableInReadRecursion(KernelTestBench::Var("pv")));

  // Current now: no second transaction, and the counter still counts.
  bench.Kernel->ReadVariable(KernelTestBench::Var("pv"));
  EXPECT_EQ(bench.Comm->CountSent(3), 1);
  EXPECT_EQ(bench.Kernel->EvaluationCounter(), before + 2);
  EXPECT_EQ(bench.Stored("__KVX__LastCommunicationError")->Value().ToString(), "");
}

// A read that a variable's own attribute computation starts may store the variable's value: the
// evaluation keeps that value, and reading the variable afterwards asks the device nothing more.
TEST_F(KernelReadTest, AValueReadWhileTheAttributesAreComputedIsKept) {
  bench.Device->Compute["sv"] = [](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
    kernel->ReadVariable(KernelTestBench::Var("pv"));  // command 3 gives sv as well
  };
  // GetVariable alone would not ask the device. The value 3.5 can only come from the read that the
  // hook starts for pv.
  const auto sv = bench.Kernel->GetVariable(KernelTestBench::Var("sv"));
  EXPECT_DOUBLE_EQ(sv->Value().ToDouble(), 3.5);
  EXPECT_TRUE(sv->Available());
  EXPECT_DOUBLE_EQ(bench.Stored("sv")->Value().ToDouble(), 3.5);
  EXPECT_TRUE(bench.Stored("sv")->Available());
  // sv is already available, so the asynchronous read has nothing to start and command 3 remains
  // at one transaction.
  bench.Kernel->AsyncReadVariable(KernelTestBench::Var("sv"));
  EXPECT_EQ(bench.Comm->CountSent(3), 1);
  EXPECT_TRUE(bench.Gui->EvaluationErrors.empty());
}

// A refusal that read left is kept the same way: the evaluation does not write the variable's
// earlier state back over the error its read stored.
TEST_F(KernelReadTest, AnErrorReadWhileTheAttributesAreComputedIsKept) {
  bench.Device->Compute["sv"] = [](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
    kernel->ReadVariable(KernelTestBench::Var("pv"));  // command 3 gives sv as well
  };
  // Changing the first value of the reply turns the answer of command 3 into a refusal, which
  // applies to pv and sv alike.
  bench.Comm->Replies[3].values[0] = Variant(16);
  const auto refused = bench.Kernel->GetVariable(KernelTestBench::Var("sv"));
  const std::int32_t error = bench.Stored("pv")->ErrorCode();
  // Must stop the test here: with a code of 0 the comparisons below would hold without any error
  // having been stored.
  ASSERT_NE(error, 0);
  EXPECT_EQ(refused->ErrorCode(), error);
  EXPECT_EQ(bench.Stored("sv")->ErrorCode(), error);
  EXPECT_EQ(bench.Stored("sv")->ErrorText(), bench.Stored("pv")->ErrorText());
}

// The error text is kept without computing attributes: a computation would make every other
// item's attributes outdated, and their next evaluation could ask the device again.
TEST_F(KernelReadTest, TheLastCommunicationErrorIsKeptWithoutComputingAttributes) {
  bench.Comm->Replies.erase(13);  // no answer
  bench.Kernel->ReadVariable(KernelTestBench::Var("tag"));
  const std::string text = bench.Stored("__KVX__LastCommunicationError")->Value().ToString();
  EXPECT_FALSE(text.empty());
  // Baseline for the trace that follows: the first GetVariable computes pv, the repeated failure
  // stores the same text and changes nothing, and the second GetVariable finds pv current. The
  // count rises by 1, not 2.
  const int computed = bench.Device->ComputeCalls["pv"];
  bench.Kernel->GetVariable(KernelTestBench::Var("pv"));
  bench.Kernel->ReadVariable(KernelTestBench::Var("tag"));  // the same failure again
  bench.Kernel->GetVariable(KernelTestBench::Var("pv"));
  EXPECT_EQ(bench.Device->ComputeCalls["pv"], computed + 1);
  EXPECT_EQ(bench.Standard->ComputeCalls["__KVX__LastCommunicationError"], 0);
  // A read that succeeds empties the error text again.
  bench.Kernel->ReadVariable(KernelTestBench::Var("pv"));
  EXPECT_EQ(bench.Stored("__KVX__LastCommunicationError")->Value().ToString(), "");
}

TEST_F(KernelReadTest, VariablesThatNeedNoReadAreNotSent) {
  // Reading now would replace the entered 5.0 with the device's 21.5, so a variable waiting to be
  // written is left alone.
  bench.Db->WriteValue(KernelTestBench::Var("pv"), Variant(5.0));  // marked to be written
  bench.Kernel->ReadVariable(KernelTestBench::Var("pv"));
  bench.Kernel->ReadVariable(KernelTestBench::Var("local_var"));
  EXPECT_TRUE(bench.Comm->SentLog.empty());

  bench.Comm->Emulating = true;
  bench.Kernel->ReadVariable(KernelTestBench::Var("tag"));
  EXPECT_TRUE(bench.Comm->SentLog.empty());
  // Offline stops only the synchronous read. The asynchronous one still goes to the communication
  // object and makes tag available.
  bench.Kernel->AsyncReadVariable(KernelTestBench::Var("tag"));  // still started
  EXPECT_EQ(bench.Comm->CountSent(13), 1);
  EXPECT_TRUE(bench.Stored("tag")->Available());
}

// Within a read operation a failed read command is sent once: the other variables of its reply
// keep its failure, the wrapper's last result shows it again, and an asynchronous read of them
// starts nothing. The next operation asks the device again.
TEST_F(KernelReadTest, AFailedReadIsSentOncePerOperation) {
  bench.Comm->Replies.erase(13);  // no answer
  bench.Kernel->BeginReadOperation();
  bench.Kernel->ReadVariable(KernelTestBench::Var("tag"));
  EXPECT_EQ(bench.Comm->CountSent(13), 1);
  const auto failure = bench.Comm->LastResult();
  ASSERT_NE(failure, 0);

  // Overwrites the wrapper's last result, so that finding the failure again below proves that the
  // kernel put it back and not merely that it was left there.
  bench.Comm->SetLastResult(100);
  // secret is in the reply of command 13 just as tag is, so it takes over the failure without a
  // second transaction.
  const auto secret = bench.Kernel->ReadVariable(KernelTestBench::Var("secret"));
  EXPECT_EQ(bench.Comm->CountSent(13), 1);
  EXPECT_EQ(bench.Comm->LastResult(), failure);
  EXPECT_NE(secret->ErrorCode(), 0);
  EXPECT_FALSE(secret->Available());

  // Remembers where the list stands, so that only signals sent by the next call are counted. Code
  // 3 marks the end of a read, and it must come even though nothing was started and the result is
  // null.
  const auto signals = bench.Gui->LifeSignals.size();
  EXPECT_EQ(bench.Kernel->AsyncReadVariableEx(KernelTestBench::Var("secret")), nullptr);
  EXPECT_EQ(bench.Comm->CountSent(13), 1);
  int ended = 0;
  for (std::size_t i = signals; i < bench.Gui->LifeSignals.size(); ++i) ended += bench.Gui->LifeSignals[i].first == 3;
  EXPECT_EQ(ended, 1) << "whoever waits for the read is told it ended";

  // Other commands are not affected, and a nested operation keeps the memory.
  bench.Kernel->BeginReadOperation();
  bench.Kernel->ReadVariable(KernelTestBench::Var("pv"));
  EXPECT_EQ(bench.Comm->CountSent(3), 1);
  bench.Kernel->ReadVariable(KernelTestBench::Var("secret"));
  // Ends only the inner operation. The failure of command 13 is forgotten with the outermost one,
  // which is why the read after it brings the count to 2.
  bench.Kernel->EndReadOperation();
  EXPECT_EQ(bench.Comm->CountSent(13), 1);

  bench.Kernel->EndReadOperation();
  bench.Kernel->ReadVariable(KernelTestBench::Var("secret"));
  EXPECT_EQ(bench.Comm->CountSent(13), 2);
}

// While values are read at hand a read sends nothing, nor does an asynchronous one start: a
// variable the database does not hold stays as it stands, not failed; scopes nest, and after the
// last the device is asked.
TEST_F(KernelReadTest, ValuesAtHandSendNothingAndLeaveTheVariableToBeRead) {
  // Asynchronous commands wait until CompletePending is called, so its false result below shows
  // that none was started.
  bench.Comm->HoldAsync = true;
  bench.Kernel->BeginValuesAtHand();
  bench.Kernel->BeginValuesAtHand();
  const auto tag = bench.Kernel->ReadVariable(KernelTestBench::Var("tag"));
  EXPECT_FALSE(tag->Available());
  EXPECT_EQ(tag->ErrorCode(), 0);
  EXPECT_EQ(bench.Kernel->AsyncReadVariableEx(KernelTestBench::Var("sv")), nullptr);
  EXPECT_FALSE(bench.Comm->CompletePending());
  // One of the two scopes is still open after this, and tag must still be unread.
  bench.Kernel->EndValuesAtHand();
  EXPECT_TRUE(bench.Comm->SentLog.empty());
  EXPECT_FALSE(bench.Stored("tag")->Available());
  bench.Kernel->EndValuesAtHand();
  bench.Kernel->ReadVariable(KernelTestBench::Var("tag"));
  EXPECT_EQ(bench.Comm->CountSent(13), 1);
  EXPECT_TRUE(bench.Stored("tag")->Available());
  EXPECT_NE(bench.Kernel->AsyncReadVariableEx(KernelTestBench::Var("sv")), nullptr);
}

// A failed read's post-read action sends a transaction that succeeds: the read operation keeps
// the failure of the read itself.
TEST_F(KernelReadTest, AFailedReadIsRememberedWithItsOwnResultAfterItsPostReadTransactions) {
  // Runs after tag is read and sends reset_flag, which is command 38 and gets its answer.
  AddPostReadMethod(bench, "tag", [](const IDDKernelPtr& kernel, DDObjectPtr&, bool&) {
    kernel->ExecuteCommand(kernel->GetCommand(KernelTestBench::Def("reset_flag", DDItemKind::Command)), 0);
  });
  bench.Comm->Replies.erase(13);  // no answer
  bench.Kernel->BeginReadOperation();
  bench.Kernel->ReadVariable(KernelTestBench::Var("tag"));
  // Shows that the action ran although the read failed. Without that the remaining checks would
  // say nothing about the later transaction's result.
  ASSERT_EQ(bench.Comm->CountSent(38), 1);
  bench.Comm->SetLastResult(100);
  bench.Kernel->ReadVariable(KernelTestBench::Var("secret"));
  EXPECT_EQ(bench.Comm->CountSent(13), 1);
  // The remembered result is that of command 13: neither the success of command 38 nor the 100 set
  // just before.
  EXPECT_EQ(bench.Comm->LastResult(), kCommNoReply);
  bench.Kernel->EndReadOperation();
}

// A transaction the wrapper answers without a device (offline) is no failed communication: the
// wrapper's last result belongs to no transaction of it.
TEST_F(KernelReadTest, ATransactionAnsweredOfflineLeavesNoCommunicationError) {
  bench.Comm->Emulating = true;
  // A leftover result from elsewhere. The offline transaction must not take it for its own and
  // mark tag with an error.
  bench.Comm->SetLastResult(100);
  bench.Kernel->ExecuteCommand(bench.Kernel->GetCommand(KernelTestBench::Def("read_tag", DDItemKind::Command)), 0);
  EXPECT_EQ(bench.Stored("tag")->ErrorCode(), 0);
  EXPECT_EQ(bench.Stored("__KVX__LastCommunicationError")->Value().ToString(), "");

  // Online, a transaction without an answer still marks its variables.
  bench.Comm->Emulating = false;
  bench.Comm->Replies.erase(13);
  bench.Kernel->ExecuteCommand(bench.Kernel->GetCommand(KernelTestBench::Def("read_tag", DDItemKind::Command)), 0);
  EXPECT_EQ(bench.Stored("tag")->ErrorCode(), 128);
}

TEST_F(KernelReadTest, VariableNoCommandReadsIsMarkedOnce) {
  auto orphan = bench.Kernel->ReadVariable(KernelTestBench::Var("orphan"));
  EXPECT_EQ(orphan->ErrorCode(), -1);
  EXPECT_EQ(orphan->ErrorText(), "impossible to read variable from device");
  // The variable counts as available although it holds only an error. This is what stops the
  // second read from searching and reporting again.
  EXPECT_TRUE(bench.Stored("orphan")->Available());
  bench.Kernel->ReadVariable(KernelTestBench::Var("orphan"));
  EXPECT_EQ(bench.Gui->CountObjectErrors(1, "orphan"), 1);

  // With the mark taken away the search is made again. The asynchronous read then throws, whereas
  // the synchronous one returned the marked variable, and the error is reported a second time.
  bench.Db->SetVariableAvailable(KernelTestBench::Var("orphan"), false);
  EXPECT_THROW(bench.Kernel->AsyncReadVariable(KernelTestBench::Var("orphan")), ComError);
  EXPECT_EQ(bench.Gui->CountObjectErrors(1, "orphan"), 2);
}

TEST_F(KernelReadTest, AsyncReadPrefersOtherCommandsToTheUniversalOnes) {
  bench.Comm->HoldAsync = true;
  auto started = bench.Kernel->AsyncReadVariableEx(KernelTestBench::Var("sv"));
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->Command()->Number(), 3);
  EXPECT_TRUE(bench.Comm->CompletePending());
  EXPECT_DOUBLE_EQ(bench.Stored("sv")->Value().ToDouble(), 3.5);
  int completions = 0;
  for (const auto& [code, reference] : bench.Gui->LifeSignals) {
    // The signal must name the very command object that was started, not just any read that ended.
    if (code == 3 && reference.As<DDCommandRef>() == started) ++completions;
  }
  EXPECT_EQ(completions, 1);

  // Without command 3 the universal command 1 is taken before command 0.
  bench.Kernel->RelationList();  // unchanged
  auto cmd3 = bench.Kernel->GetCommand(KernelTestBench::Def("read_dynamic_variables", DDItemKind::Command));
  // With the operation changed from Read, command 3 is no longer a candidate for reading sv.
  cmd3->SetOperation(DDOperation::Command);
  bench.Db->WriteObject(cmd3->MakeObject());
  // The first read made sv current, and a current variable starts nothing, so it has to be marked
  // as unread first.
  bench.Db->SetVariableAvailable(KernelTestBench::Var("sv"), false);
  started = bench.Kernel->AsyncReadVariableEx(KernelTestBench::Var("sv"));
  ASSERT_NE(started, nullptr);
  EXPECT_EQ(started->Command()->Number(), 1);
  // A current variable needs nothing.
  bench.Comm->CompletePending();
  EXPECT_EQ(bench.Kernel->AsyncReadVariableEx(KernelTestBench::Var("sv")), nullptr);
}

TEST_F(KernelReadTest, SubstituteValuesOfInvalidVariables) {
  struct Case {
    const char* name;
    std::int32_t type;
    Variant value;
    Variant defaultValue;
    std::vector<std::pair<Variant, Variant>> ranges;
    Variant expected;
  };
  // A value inside any range is kept: 5.0 lies in 0 to 10 and stays although the default is 100.
  // Otherwise, with the default outside too, the lowest bound of all ranges is used, whatever
  // their order: "above_all" lists 20 to 30 first and still gets 0. A missing lower bound is
  // skipped, so "open_below" chooses among 20, 30 and 5 and gets 5. Without ranges the type
  // decides: 1 for the integer, an empty text, 0 for the date.
  const std::vector<Case> cases = {
      {"in_range", DDTypeCode::Float, Variant(5.0), Variant(100.0), {{Variant(0.0), Variant(10.0)}}, Variant(5.0)},
      // A default outside every range is never the substitute: the lowest bound is.
      {"below_all",
       DDTypeCode::Float,
       Variant(50.0),
       Variant(-5.0),
       {{Variant(0.0), Variant(10.0)}, {Variant(20.0), Variant(30.0)}},
       Variant(0.0)},
      {"above_all",
       DDTypeCode::Float,
       Variant(50.0),
       Variant(99.0),
       {{Variant(20.0), Variant(30.0)}, {Variant(0.0), Variant(10.0)}},
       Variant(0.0)},
      {"open_below",
       DDTypeCode::Float,
       Variant(50.0),
       Variant(99.0),
       {{Variant(20.0), Variant(30.0)}, {Variant::Null(), Variant(5.0)}},
       Variant(5.0)},
      {"in_second_range",
       DDTypeCode::Integer,
       Variant(std::int32_t{25}),
       Variant(std::int32_t{-1}),
       {{Variant(std::int32_t{0}), Variant(std::int32_t{10})}, {Variant(std::int32_t{20}), Variant(std::int32_t{30})}},
       Variant(std::int32_t{25})},
      {"no_ranges", DDTypeCode::Integer, Variant(std::int32_t{7}), Variant("x"), {}, Variant(std::int16_t{1})},
      {"text", DDTypeCode::Ascii, Variant("old"), Variant::Null(), {}, Variant(std::string())},
      {"date", DDTypeCode::Date, Variant(std::int32_t{7}), Variant("x"), {}, Variant(std::int16_t{0})},
  };
  for (const auto& c : cases) {
    auto variable = bench.Device->AddVariable(c.name, c.type, c.value);
    variable->SetValidity(false);
    variable->SetDefaultValue(c.defaultValue);
    for (std::size_t i = 0; i < c.ranges.size(); ++i) {
      variable->MutableTypeInfo()->SetMinValue(static_cast<std::int32_t>(i), c.ranges[i].first);
      variable->MutableTypeInfo()->SetMaxValue(static_cast<std::int32_t>(i), c.ranges[i].second);
    }
    // Load has already run, so the new item, the last one in the list, is put into the database by
    // hand.
    bench.Db->AddObject(bench.Device->Items.back());
    auto read = bench.Kernel->ReadVariable(KernelTestBench::Var(c.name));
    EXPECT_TRUE(ValueEquals(read->Value(), c.expected)) << c.name << ": " << read->Value().ToString();
    if (!c.ranges.empty()) {
      EXPECT_TRUE(read->CheckValue(read->Value(), true)) << c.name << " lies in a range";
    }
    EXPECT_TRUE(read->Available()) << c.name;
    EXPECT_EQ(bench.Gui->CountObjectErrors(3, c.name), 1) << c.name;
  }
  // The value 9 is not in the enumeration, whose only entry is 4, so 4 is the substitute.
  auto enumerated = bench.Device->AddVariable("enum_var", DDTypeCode::Enumerated, Variant(std::int32_t{9}));
  enumerated->SetValidity(false);
  auto entry = std::make_shared<DDEnumValue>();
  entry->SetValue(4);
  enumerated->MutableTypeInfo()->AddEnumValue(4, entry);
  bench.Db->AddObject(bench.Device->Items.back());
  EXPECT_EQ(bench.Kernel->ReadVariable(KernelTestBench::Var("enum_var"))->Value().ToLong(), 4);
}

TEST_F(KernelReadTest, ForcedReadOfAnInvalidVariable) {
  bench.Device->Compute["pv"] = [](const IDDKernelPtr&, const std::shared_ptr<DDItem>& item) {
    std::static_pointer_cast<DDVariable>(item)->SetValidity(false);
  };
  // With this flag an invalid variable is read from the device instead of getting a substitute. It
  // is still reported as invalid, and the value is the device's 21.5.
  bench.Kernel->SetForceReadInvalidVariables(true);
  auto pv = bench.Kernel->ReadVariable(KernelTestBench::Var("pv"));
  EXPECT_EQ(bench.Comm->CountSent(3), 1);
  EXPECT_EQ(bench.Gui->CountObjectErrors(3, "pv"), 1);
  EXPECT_DOUBLE_EQ(pv->Value().ToDouble(), 21.5);
}

TEST_F(KernelReadTest, UnitVariableIsReadFirstAndGivesTheUnitText) {
  auto unit = bench.Device->Items[2]->MakeVariable();  // pv_unit, registered third
  // Guards the fixed position 2 used above: if the registration order changes, the test stops
  // here.
  ASSERT_EQ(unit->Definition()->Name(), "pv_unit");
  bench.Device->Compute["pv"] = [](const IDDKernelPtr&, const std::shared_ptr<DDItem>& item) {
    std::static_pointer_cast<DDVariable>(item)->SetUnitVariable(KernelTestBench::Var("pv_unit"));
  };
  // The unit text is taken from pv_unit, so that variable has to be current before pv is returned.
  auto pv = bench.Kernel->ReadVariable(KernelTestBench::Var("pv"));
  EXPECT_TRUE(bench.Stored("pv_unit")->Available());
  EXPECT_EQ(pv->UnitText(), "32");
}

}  // namespace
}  // namespace qv::testing
