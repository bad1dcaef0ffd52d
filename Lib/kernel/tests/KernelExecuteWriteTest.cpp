// Command selection, command execution with status evaluation, variable write, actions and the
// mended faults (trace frame, to-be-written mark, audit transactions, access rights, passwords,
// relation guards, index trials, stale errors).

#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "Lib/kernel/KernelServices.h"
#include "Lib/kernel/testing/FakeAuditTrail.h"
#include "Lib/kernel/tests/KernelTestModel.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/gui/IResponseCodeAnswer.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/testing/VariantKinds.h"

namespace qv::testing {
namespace {

class KernelExecuteTest : public ::testing::Test {
protected:
  KernelTestBench bench;
  void SetUp() override {
    BuildBasicModel(bench);
    bench.Load();
  }
  void TearDown() override { SetAuditTrailManager(nullptr); }
  DDVariablePtr Read(const std::string& name) { return bench.Kernel->ReadVariable(KernelTestBench::Var(name)); }
};

TEST_F(KernelExecuteTest, ReadSearchRules) {
  auto pv = KernelTestBench::Var("pv");
  auto first = bench.Kernel->FindReadCommand(pv, nullptr);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Command()->Number(), 3);
  EXPECT_EQ(bench.Kernel->FindReadCommand(pv, first), nullptr);  // resumed behind the only hit
  auto sv = KernelTestBench::Var("sv");
  auto hit = bench.Kernel->FindReadCommand(sv, nullptr);
  std::vector<std::int32_t> numbers;
  while (hit) {
    numbers.push_back(hit->Command()->Number());
    hit = bench.Kernel->FindReadCommand(sv, hit);
  }
  EXPECT_EQ(numbers, (std::vector<std::int32_t>{0, 1, 3}));
  auto write = bench.Kernel->FindWriteCommand(pv);
  ASSERT_NE(write, nullptr);
  EXPECT_EQ(write->Command()->Number(), 35);
  EXPECT_EQ(bench.Kernel->FindWriteCommand(sv), nullptr);
  EXPECT_EQ(bench.Kernel->FindReadCommand(KernelTestBench::Var("response_code"), nullptr)->Command()->Number(), 0);
}

TEST(KernelSearchTest, RequestOrInfoQualifiedVariablesAreNotReadByThatTransaction) {
  using M = TestDataModel;
  KernelTestBench bench;
  BuildBasicModel(bench);
  auto cmd = bench.Device->AddCommand("read_by_index", 9, DDOperation::Read);
  M::AddTransaction(
      cmd, 0, {M::VarItem("orphan", false, true)},
      {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("orphan"), M::VarItem("tag", true)});
  auto cmd2 = bench.Device->AddCommand("read_echo", 10, DDOperation::Read);
  M::AddTransaction(cmd2, 0, {M::VarItem("local_var")},
                    {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("local_var")});
  bench.Load();
  EXPECT_EQ(bench.Kernel->FindReadCommand(KernelTestBench::Var("orphan"), nullptr), nullptr);
  EXPECT_EQ(bench.Kernel->FindReadCommand(KernelTestBench::Var("tag"), nullptr)->Command()->Number(), 13);
  EXPECT_EQ(bench.Kernel->FindReadCommand(KernelTestBench::Var("local_var"), nullptr)->Command()->Number(), 10);
}

// A write command that only names the variable as INFO in its request does not write it, even
// when it comes first; with no other write command the variable has none.
TEST(KernelSearchTest, InfoQualifiedRequestVariableIsNotWrittenByThatTransaction) {
  using M = TestDataModel;
  KernelTestBench bench;
  BuildBasicModel(bench);
  auto info = bench.Device->AddCommand("write_with_info", 40, DDOperation::Write);
  M::AddTransaction(info, 0, {M::VarItem("pv", true), M::VarItem("sv", true)},
                    {M::VarItem("response_code"), M::VarItem("device_status")});
  // Registered before the other commands, after the nine variables.
  bench.Device->Items.insert(bench.Device->Items.begin() + 9, bench.Device->Items.back());
  bench.Device->Items.pop_back();
  bench.Load();
  const auto pv = bench.Kernel->FindWriteCommand(KernelTestBench::Var("pv"));
  ASSERT_NE(pv, nullptr);
  EXPECT_EQ(pv->Command()->Number(), 35);
  EXPECT_EQ(bench.Kernel->FindWriteCommand(KernelTestBench::Var("sv")), nullptr);
}

TEST_F(KernelExecuteTest, ResponseCodeAndCommunicationErrorEvaluation) {
  struct Case {
    Variant first;
    std::int32_t code;
    std::string text;
    bool lastErrorEmpty;
  };
  const std::vector<Case> cases = {
      {Variant(8), 0, "Warning:update in progress", true}, {Variant(16), 1048576, "Access restricted:locked", false},
      {Variant(32), 32, "Busy:device busy", false},        {Variant(9), 9, "specific error", false},
      {Variant(64), 64, "Command not implemented", false}, {Variant(130), 130, "Buffer overflow", false},
      {Variant(128), 1, "Communication error", false},     {Variant(132), 132, "", false},
  };
  for (const auto& c : cases) {
    bench.Db->SetVariableError(KernelTestBench::Var("pv"), 0, "");
    bench.Db->SetVariableAvailable(KernelTestBench::Var("pv"), false);
    bench.Comm->Replies[3] = {{c.first, Variant(0), Variant(32), Variant(1.0), Variant(1.0)}, 0};
    Read("pv");
    auto pv = bench.Stored("pv");
    EXPECT_EQ(pv->ErrorCode(), c.code) << c.first.ToString();
    EXPECT_EQ(pv->ErrorText().substr(0, c.text.size()), c.text) << c.first.ToString();
    EXPECT_TRUE(pv->Available());
    const auto lastError = bench.Stored("__KVX__LastCommunicationError")->Value().ToString();
    EXPECT_EQ(lastError.empty(), c.lastErrorEmpty || c.text.empty()) << c.first.ToString();
  }
}

// A refusal whose reply lacks the values (it carried bytes that are none of them) is judged by its
// response code: the values were refused, not cut short.
TEST_F(KernelExecuteTest, ARefusalIsJudgedByItsResponseCodeWhateverBytesCameWithIt) {
  struct Case {
    std::int32_t first;
    std::int32_t code;
    std::string text;
  };
  const Case cases[] = {{16, 1048576, "Access restricted:locked"}, {9, 9, "specific error"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.first);
    // The wrapper's mark of a value the reply was short of.
    bench.Db->SetVariableError(KernelTestBench::Var("pv"), kReplyNotEnoughBytesError, kReplyNotEnoughBytesText);
    bench.Db->SetVariableAvailable(KernelTestBench::Var("pv"), false);
    bench.Comm->Replies[3] = {{Variant(c.first), Variant(0)}, 0};
    Read("pv");
    EXPECT_EQ(bench.Stored("pv")->ErrorCode(), c.code);
    EXPECT_EQ(bench.Stored("pv")->ErrorText().substr(0, c.text.size()), c.text);
  }
}

TEST_F(KernelExecuteTest, NoAnswerGivesErrorOneHundredTwentyEightUnlessInError) {
  bench.Comm->Replies.erase(3);
  bench.Db->SetVariableError(KernelTestBench::Var("sv"), 5, "variable cannot be written");
  Read("pv");
  EXPECT_EQ(bench.Stored("pv")->ErrorCode(), 128);
  EXPECT_EQ(bench.Stored("pv")->ErrorText().substr(0, 37), "impossible to communicate with device");
  EXPECT_EQ(bench.Stored("sv")->ErrorCode(), 5);
}

TEST_F(KernelExecuteTest, LaterSuccessfulReadClearsAnOldError) {
  bench.Comm->Replies[3].values[0] = Variant(16);
  Read("pv");
  EXPECT_EQ(bench.Stored("pv")->ErrorCode(), 1048576);
  bench.Comm->Replies[3].values[0] = Variant(0);
  bench.Db->SetVariableAvailable(KernelTestBench::Var("pv"), false);
  Read("pv");
  EXPECT_EQ(bench.Stored("pv")->ErrorCode(), 0);
  EXPECT_EQ(bench.Stored("pv")->ErrorText(), "");
}

TEST_F(KernelExecuteTest, TransactionKeepsItsOwnStatusAfterNestedTransactions) {
  auto pv = bench.Stored("pv");
  auto action = std::make_shared<DDItemList>();
  action->Add(KernelTestBench::Def("post_write", DDItemKind::Method));
  bench.Device->AddMethod("post_write", "Post write");
  bench.Db->AddObject(bench.Device->Items.back());
  bench.Device->Compute["pv"] = [action](const IDDKernelPtr&, const std::shared_ptr<DDItem>& item) {
    std::static_pointer_cast<DDVariable>(item)->SetPostWriteActions(action);
  };
  bench.Device->Bodies["post_write"] = [](const IDDKernelPtr& kernel, DDObjectPtr&, bool&) {
    auto command = kernel->GetCommand(KernelTestBench::Def("reset_flag", DDItemKind::Command));
    kernel->ExecuteCommand(command, 0);
  };
  bench.Comm->Replies[35] = {{Variant(6), Variant(64), Variant()}, 0};
  bench.Comm->Replies[38] = {{Variant(0), Variant(0)}, 0};
  Read("pv");
  auto command = bench.Kernel->GetCommand(KernelTestBench::Def("write_pv", DDItemKind::Command));
  bench.Kernel->ExecuteCommand(command, 0);
  EXPECT_EQ(bench.Device->BodyRuns, (std::vector<std::string>{"post_write"}));
  const auto& reply = *command->Transactions()->Find(0)->Reply();
  EXPECT_EQ(reply.Item(1)->Variable()->Value().ToLong(), 6);
  EXPECT_EQ(reply.Item(2)->Variable()->Value().ToLong(), 64);
}

// A GUI manager whose user answers each message; none: an error handler takes the reports.
class AnsweringGui : public FakeDTMGUI, public IResponseCodeAnswer {
public:
  std::optional<std::int32_t> Answer;
  std::optional<std::int32_t> AnswerResponseCode(const StatusBytes& Status, const DDCommandRefPtr& Trans) override {
    ResponseCodeError(Status, Trans);
    const bool shown = Status[0] != 0 || Status[1] != 0;
    return shown ? Answer : std::nullopt;
  }
};

// A write's outcome carries its own command's result and the answer to the message its status
// showed, whatever the nested command of its post-write action left as the last result.
TEST(KernelWriteOutcomeTest, TheOutcomeIsTheWritesOwnBesideANestedCommand) {
  struct Case {
    const char* what;
    std::optional<std::int32_t> responseCode;  // of the write's reply; none: not answered
    std::optional<std::int32_t> answer;        // of the user to a message
    std::optional<std::int32_t> expectedAnswer;
    std::int32_t expectedResult;
  };
  const Case cases[] = {
      {"refused, message answered -5", 16, -5, -5, kCommFailed},
      {"refused, the handler took the message", 16, std::nullopt, std::nullopt, kCommFailed},
      {"taken, no message", 0, -5, std::nullopt, kCommSuccess},
      {"not answered", std::nullopt, -5, std::nullopt, kCommNoReply},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KernelTestBench bench;
    const auto gui = std::make_shared<AnsweringGui>();
    gui->Answer = c.answer;
    bench.Gui = gui;
    bench.Components->Gui = gui;
    gui->SetComponentModel(bench.Components);
    BuildBasicModel(bench);
    auto action = std::make_shared<DDItemList>();
    action->Add(KernelTestBench::Def("post_write", DDItemKind::Method));
    bench.Device->AddMethod("post_write", "Post write");
    bench.Device->Compute["pv"] = [action](const IDDKernelPtr&, const std::shared_ptr<DDItem>& item) {
      std::static_pointer_cast<DDVariable>(item)->SetPostWriteActions(action);
    };
    bench.Device->Bodies["post_write"] = [](const IDDKernelPtr& kernel, DDObjectPtr&, bool&) {
      kernel->ExecuteCommand(kernel->GetCommand(KernelTestBench::Def("reset_flag", DDItemKind::Command)), 0);
    };
    bench.Load();
    if (c.responseCode) {
      bench.Comm->Replies[35] = {{Variant(*c.responseCode), Variant(0), Variant()}, kCommSuccess};
    } else {
      bench.Comm->Replies.erase(35);
    }
    bench.Comm->Replies.erase(38);  // the nested command goes unanswered
    const auto outcome = bench.Kernel->WriteVariableWithOutcome(KernelTestBench::Var("pv"), Variant(7.0));
    EXPECT_EQ(outcome.messageAnswer, c.expectedAnswer);
    EXPECT_EQ(outcome.commResult, c.expectedResult);
    EXPECT_EQ(outcome.Failed(), c.responseCode != 0);
    if (c.responseCode == 0) {
      EXPECT_EQ(bench.Comm->CountSent(38), 1);
      EXPECT_EQ(bench.Comm->LastResult(), kCommNoReply);  // what the nested command left
    }
  }
}

// A post-read action sends another transaction before the read's status is evaluated: the read
// keeps the status of its own reply.
TEST_F(KernelExecuteTest, ReadStatusIsItsOwnAfterItsPostReadTransactions) {
  AddPostReadMethod(bench, "pv", [](const IDDKernelPtr& kernel, DDObjectPtr&, bool&) {
    auto command = kernel->GetCommand(KernelTestBench::Def("reset_flag", DDItemKind::Command));
    kernel->ExecuteCommand(command, 0);
  });
  bench.Comm->Replies[3].values[0] = Variant(16);
  Read("pv");
  EXPECT_EQ(bench.Device->BodyRuns, (std::vector<std::string>{"post_read"}));
  EXPECT_EQ(bench.Comm->CountSent(38), 1);
  EXPECT_EQ(bench.Stored("pv")->ErrorCode(), 1048576);
  EXPECT_EQ(bench.Stored("pv")->ErrorText(), "Access restricted:locked");
  EXPECT_EQ(bench.Stored("__KVX__LastCommunicationError")->Value().ToString(), "Access restricted:locked");
}

// The model's computation itself changes here, which no read value shows: kept attributes are
// computed again from now on.
void MakeInvalid(KernelTestBench& bench, const std::string& name) {
  bench.Kernel->SetAttributeReuse(AttributeReuse::Never);
  bench.Device->Compute[name] = [](const IDDKernelPtr&, const std::shared_ptr<DDItem>& item) {
    std::static_pointer_cast<DDVariable>(item)->SetValidity(false);
  };
}

TEST_F(KernelExecuteTest, TransactionWithAnInvalidRequestVariableIsNotSent) {
  MakeInvalid(bench, "tag");
  auto command = bench.Kernel->GetCommand(KernelTestBench::Def("write_tag", DDItemKind::Command));
  bench.Gui->Tracer->Lines.clear();
  bench.Kernel->ExecuteCommand(command, 0);
  EXPECT_EQ(bench.Comm->CountSent(18), 0);
  EXPECT_EQ(bench.Gui->CountObjectErrors(3, "tag"), 1);
  EXPECT_EQ(bench.Gui->ObjectErrors.size(), 1u);
  // One frame, closed once, on the path that sent nothing.
  EXPECT_EQ(bench.Gui->CountTrace("AddStack|[ IDDKernel_ExecuteCommand"), 1);
  EXPECT_EQ(bench.Gui->CountTrace("ReleaseStack|] IDDKernel_ExecuteCommand: Exit("), 1);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_ExecuteCommand: Exit(1)"), 1);

  // The asynchronous start sends nothing either, never ends, and tells whoever waits at once.
  auto reference = std::make_shared<DDCommandRef>(command, 0);
  bench.Kernel->AsyncExecuteCommandStart(reference);
  EXPECT_EQ(bench.Comm->CountSent(18), 0);
  EXPECT_EQ(bench.Gui->CountObjectErrors(3, "tag"), 2);
  EXPECT_EQ(bench.Gui->CountTrace("IDDKernel_AsyncExecuteCommandEnd"), 0);
  ASSERT_EQ(bench.Gui->LifeSignals.size(), 1u);
  EXPECT_EQ(bench.Gui->LifeSignals[0].first, 3);
  EXPECT_EQ(bench.Gui->LifeSignals[0].second.As<DDCommandRef>(), reference);
}

// A request item that holds no value, INFO or not, is read from the device before the request goes
// out; where no read command gives it one, nothing is sent and the failure names the item.
TEST(KernelRequestValueTest, RequestItemWithoutValueIsReadFirstOrNothingIsSent) {
  using M = TestDataModel;
  KernelTestBench bench;
  BuildBasicModel(bench);
  auto& d = *bench.Device;
  d.AddVariable("units", DDTypeCode::Unsigned);
  d.AddVariable("option", DDTypeCode::Unsigned);
  d.AddVariable("unread", DDTypeCode::Unsigned);
  const auto reply = [](const char* value) {
    return std::vector<DDDataItemPtr>{M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem(value)};
  };
  M::AddTransaction(d.AddCommand("read_units", 140, DDOperation::Read), 0, {}, reply("units"));
  M::AddTransaction(d.AddCommand("read_options", 196, DDOperation::Read), 0, {M::VarItem("units", true)},
                    reply("option"));
  M::AddTransaction(d.AddCommand("write_unread", 197, DDOperation::Write), 0, {M::VarItem("unread")}, reply("unread"));
  M::AddTransaction(d.AddCommand("read_by_unread", 198, DDOperation::Read), 0, {M::VarItem("unread", true)},
                    reply("option"));
  d.AddVariable("marked", DDTypeCode::Unsigned);
  M::AddTransaction(d.AddCommand("read_marked", 141, DDOperation::Read), 0, {}, reply("marked"));
  M::AddTransaction(d.AddCommand("write_marked", 199, DDOperation::Write), 0, {M::VarItem("marked")}, reply("marked"));
  bench.Comm->Replies[141] = {{Variant(0), Variant(0), Variant(7)}, 0};
  bench.Comm->Replies[199] = {{Variant(0), Variant(0), Variant(7)}, 0};
  bench.Comm->Replies[140] = {{Variant(0), Variant(0), Variant(32)}, 0};
  bench.Comm->Replies[196] = {{Variant(0), Variant(0), Variant(2)}, 0};
  bench.Comm->Replies[197] = {{Variant(0), Variant(0)}, 0};
  bench.Comm->Replies[198] = {{Variant(0), Variant(0), Variant(2)}, 0};
  bench.Load();
  const auto command = [&](const char* name) {
    return bench.Kernel->GetCommand(KernelTestBench::Def(name, DDItemKind::Command));
  };

  bench.Kernel->ExecuteCommand(command("read_options"), 0);
  ASSERT_EQ(bench.Comm->SentLog.size(), 2u);
  EXPECT_EQ(bench.Comm->SentLog[0].number, 140);
  EXPECT_EQ(bench.Comm->SentLog[1].number, 196);
  EXPECT_EQ(bench.Comm->SentLog[1].request.at(0).ToLong(), 32);

  for (const char* name : {"write_unread", "read_by_unread"}) {
    SCOPED_TRACE(name);
    try {
      bench.Kernel->ExecuteCommand(command(name), 0);
      ADD_FAILURE() << "sent without a value";
    } catch (const ComError& error) {
      EXPECT_NE(error.Description().find("\"unread\" holds no value"), std::string::npos) << error.Description();
    }
  }
  EXPECT_EQ(bench.Comm->CountSent(197) + bench.Comm->CountSent(198), 0);
  // The asynchronous start sends nothing either and tells whoever waits at once.
  const auto reference = std::make_shared<DDCommandRef>(command("read_by_unread"), 0);
  bench.Kernel->AsyncExecuteCommandStart(reference);
  EXPECT_EQ(bench.Comm->CountSent(198), 0);
  ASSERT_FALSE(bench.Gui->LifeSignals.empty());
  EXPECT_EQ(bench.Gui->LifeSignals.back().second.As<DDCommandRef>(), reference);
  // No error travels back from there: the item carries one that names it, for whoever waits.
  EXPECT_NE(bench.Stored("unread")->ErrorCode(), 0);
  EXPECT_NE(bench.Stored("unread")->ErrorText().find("\"unread\" holds no value"), std::string::npos);

  // Marked to be written without a value (a data set that does not keep it): the mark does not
  // keep the device's value from being read first.
  bench.Db->SetVariableAvailable(KernelTestBench::Var("marked"), false);
  bench.Db->SetVariableToBeWritten(KernelTestBench::Var("marked"), true);
  bench.Kernel->ExecuteCommand(command("write_marked"), 0);
  ASSERT_EQ(bench.Comm->CountSent(199), 1);
  EXPECT_EQ(bench.Comm->SentLog.back().request.at(0).ToLong(), 7);
  EXPECT_EQ(bench.Comm->CountSent(141), 1);

  // Without a device (the offline data set) nothing is read and the wrapper answers as before.
  bench.Comm->Emulating = true;
  bench.Kernel->ExecuteCommand(command("read_by_unread"), 0);
  EXPECT_EQ(bench.Comm->CountSent(198), 1);
}

// A mode read by command 196 and a limit written by command 198, whose request carries the mode too.
void BuildModeAndLimit(KernelTestBench& bench, const Variant& mode) {
  using M = TestDataModel;
  BuildBasicModel(bench);
  auto& d = *bench.Device;
  d.AddVariable("mode", DDTypeCode::Unsigned, mode);
  d.AddVariable("limit", DDTypeCode::Unsigned);
  M::AddTransaction(d.AddCommand("read_mode", 196, DDOperation::Read), 0, {},
                    {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("mode")});
  M::AddTransaction(d.AddCommand("write_limit", 198, DDOperation::Write), 0, {M::VarItem("limit"), M::VarItem("mode")},
                    {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("limit")});
}

// A request item read from the device for the transaction whose read failed holds only the value
// the model had before: nothing is sent, the item keeps its read's cause, and the next try reads it
// again.
TEST(KernelRequestValueTest, RequestItemWhoseReadFailedIsNotSentAndReadAgainNextTime) {
  for (const bool async : {false, true}) {
    SCOPED_TRACE(async ? "asynchronous" : "synchronous");
    KernelTestBench bench;
    BuildModeAndLimit(bench, Variant(std::int32_t{2}));
    // Refused, the reply item marked available as the wrapper leaves it.
    bench.Comm->Replies[196] = {{Variant(16), Variant(0), Variant(std::int32_t{2})}, 0};
    bench.Comm->Replies[198] = {{Variant(0), Variant(0), Variant(7)}, 0};
    bench.Load();
    bench.Db->WriteValue(KernelTestBench::Var("limit"), Variant(std::int32_t{7}));
    bench.Db->SetVariableToBeWritten(KernelTestBench::Var("limit"), true);
    const auto write = bench.Kernel->GetCommand(KernelTestBench::Def("write_limit", DDItemKind::Command));
    const auto send = [&] {
      if (async) {
        bench.Kernel->AsyncExecuteCommandStart(std::make_shared<DDCommandRef>(write, 0));
        return;
      }
      try {
        bench.Kernel->ExecuteCommand(write, 0);
        ADD_FAILURE() << "sent with a value whose read failed";
      } catch (const ComError& error) {
        EXPECT_NE(error.Description().find("Command 198 was not sent: its request item \"mode\" could not be read"),
                  std::string::npos)
            << error.Description();
      }
    };

    send();
    EXPECT_EQ(bench.Comm->CountSent(196), 1);
    EXPECT_EQ(bench.Comm->CountSent(198), 0);
    EXPECT_EQ(bench.Stored("mode")->ErrorCode(), 16);
    EXPECT_EQ(bench.Stored("mode")->ErrorText().find("was not sent"), std::string::npos);
    EXPECT_NE(bench.Stored("limit")->ErrorText().find("Command 198 was not sent"), std::string::npos);
    EXPECT_TRUE(bench.Stored("limit")->ToBeWritten());

    // Still refused: asked again, still nothing sent.
    send();
    EXPECT_EQ(bench.Comm->CountSent(196), 2);
    EXPECT_EQ(bench.Comm->CountSent(198), 0);

    bench.Comm->Replies[196] = {{Variant(0), Variant(0), Variant(1)}, 0};
    if (async) {
      bench.Kernel->AsyncExecuteCommandStart(std::make_shared<DDCommandRef>(write, 0));
    } else {
      bench.Kernel->ExecuteCommand(write, 0);
    }
    ASSERT_EQ(bench.Comm->CountSent(198), 1);
    EXPECT_EQ(bench.Comm->SentLog.back().request.at(1).ToLong(), 1);
  }
}

// A read whose request item could not be read is not sent: the values its reply was to bring carry
// the item's cause, and they are not read again.
TEST(KernelRequestValueTest, ReadNotSentForItsRequestItemLeavesItsValuesWithTheCause) {
  using M = TestDataModel;
  KernelTestBench bench;
  BuildModeAndLimit(bench, Variant());
  M::AddTransaction(bench.Device->AddCommand("read_limit", 199, DDOperation::Read), 0, {M::VarItem("mode")},
                    {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("limit")});
  bench.Comm->Replies[196] = {{Variant(16), Variant(0), Variant()}, 0};
  bench.Load();
  bench.Db->SetVariableAvailable(KernelTestBench::Var("limit"), false);
  bench.Kernel->ReadVariable(KernelTestBench::Var("limit"));
  EXPECT_EQ(bench.Comm->CountSent(196), 1);
  EXPECT_EQ(bench.Comm->CountSent(199), 0);
  EXPECT_EQ(bench.Stored("limit")->ErrorCode(), 16);
  EXPECT_TRUE(bench.Stored("limit")->Available());
  bench.Kernel->ReadVariable(KernelTestBench::Var("limit"));
  EXPECT_EQ(bench.Comm->CountSent(196), 1) << "the value that carries the cause is not read again";
}

// A request item marked available without a value is read first; when that read is refused the
// item keeps the device's cause (no report of an invalid value, which would clear it), the command
// is not sent, and the values it was to write fail with the refusal's code.
TEST(KernelRequestValueTest, RequestItemLeftEmptyByARefusedReadKeepsTheDevicesCause) {
  KernelTestBench bench;
  BuildModeAndLimit(bench, Variant());
  bench.Comm->Replies[196] = {{Variant(16), Variant(0), Variant()}, 0};
  bench.Load();
  bench.Db->SetVariableAvailable(KernelTestBench::Var("mode"), true);
  bench.Db->WriteValue(KernelTestBench::Var("limit"), Variant(std::int32_t{7}));
  bench.Db->SetVariableToBeWritten(KernelTestBench::Var("limit"), true);
  const auto write = bench.Kernel->GetCommand(KernelTestBench::Def("write_limit", DDItemKind::Command));
  try {
    bench.Kernel->ExecuteCommand(write, 0);
    ADD_FAILURE() << "sent without a value";
  } catch (const ComError& error) {
    EXPECT_NE(error.Description().find("its request item \"mode\" could not be read from the device"),
              std::string::npos)
        << error.Description();
  }
  EXPECT_EQ(bench.Comm->CountSent(198), 0);
  EXPECT_EQ(bench.Gui->CountObjectErrors(ObjectErrorKind::NotValid, "mode"), 0);
  EXPECT_EQ(bench.Stored("mode")->ErrorCode(), 16);
  EXPECT_EQ(bench.Stored("limit")->ErrorCode(), 16);
}

// Sends the write of a variable of the type holding the value; what the synchronous path threw.
std::string SendValue(KernelTestBench& bench, std::int32_t code, const Variant& value, bool async) {
  using M = TestDataModel;
  BuildBasicModel(bench);
  bench.Device->AddVariable("limit", code);
  M::AddTransaction(bench.Device->AddCommand("write_limit", 198, DDOperation::Write), 0, {M::VarItem("limit")},
                    {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("limit")});
  bench.Comm->Replies[198] = {{Variant(0), Variant(0), value}, 0};
  bench.Load();
  bench.Db->WriteValue(KernelTestBench::Var("limit"), value);
  bench.Db->SetVariableToBeWritten(KernelTestBench::Var("limit"), true);
  const auto write = bench.Kernel->GetCommand(KernelTestBench::Def("write_limit", DDItemKind::Command));
  if (async) {
    bench.Kernel->AsyncExecuteCommandStart(std::make_shared<DDCommandRef>(write, 0));
    return {};
  }
  try {
    bench.Kernel->ExecuteCommand(write, 0);
  } catch (const ComError& error) {
    return error.Description();
  }
  return {};
}

// Every kind of value against every type: a value its command cannot carry (a Null, a kind the type
// is not) fails the command at once, naming the variable and the kind, and nothing is sent; a
// device value without one is read first, as before.
TEST(KernelRequestValueTest, AValueTheRequestCannotCarryFailsTheCommandAtOnce) {
  for (std::int32_t code = DDTypeCode::Float; code <= DDTypeCode::TimeValue; ++code) {
    const bool texts = code == DDTypeCode::Ascii || code == DDTypeCode::PackedAscii || code == DDTypeCode::Password ||
                       code == DDTypeCode::BitString;
    for (const auto& kind : VariantKinds()) {
      for (const bool async : {false, true}) {
        SCOPED_TRACE(std::to_string(code) + " " + kind.name + (async ? " asynchronous" : " synchronous"));
        KernelTestBench bench;
        const std::string thrown = SendValue(bench, code, kind.value, async);
        // An index without a value is the command search's to set: it goes as 0.
        const bool fits = (kind.fits == VariantKind::Numbers && !texts) || (kind.fits == VariantKind::Texts && texts) ||
                          (kind.fits == VariantKind::NoValue && code == DDTypeCode::Index);
        EXPECT_EQ(bench.Comm->CountSent(198), fits ? 1 : 0);
        if (fits || kind.fits == VariantKind::NoValue) continue;
        const std::string said = kind.fits == VariantKind::Neither ? kind.name : texts ? "a number" : "a text";
        const std::string says = "Command 198 was not sent: the value of limit is " + said;
        const auto stored = bench.Stored("limit");
        EXPECT_EQ(stored->ErrorText().rfind(says, 0), 0u) << stored->ErrorText();
        EXPECT_EQ(stored->ErrorCode(), kRequestValueUnsendableError);
        EXPECT_TRUE(stored->ToBeWritten());
        if (!async) {
          EXPECT_NE(thrown.find(says), std::string::npos) << thrown;
        }
      }
    }
  }
}

TEST(KernelAsyncReadTest, RefreshReadThatSendsNothingReturnsNoReference) {
  using M = TestDataModel;
  KernelTestBench bench;
  BuildBasicModel(bench);
  auto command = bench.Device->AddCommand("read_by_tag", 11, DDOperation::Read);
  M::AddTransaction(command, 0, {M::VarItem("tag")},
                    {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("orphan")});
  bench.Comm->Replies[11] = {{Variant(0), Variant(0), Variant(4.5)}, 0};
  bench.Load();
  bench.Kernel->ReadVariable(KernelTestBench::Var("tag"));
  MakeInvalid(bench, "tag");
  bench.Db->SetIsDirty(true);
  EXPECT_EQ(bench.Kernel->AsyncReadVariableEx(KernelTestBench::Var("orphan")), nullptr);
  EXPECT_EQ(bench.Comm->CountSent(11), 0);
  EXPECT_FALSE(bench.Stored("orphan")->Available());
}

// Writes that must not count as done: the variable keeps its new value and stays marked to be
// written, the data set stays unmodified, and the user is told.
TEST(KernelWriteFailureTest, WritesThatReachNoDeviceStayToBeWritten) {
  using M = TestDataModel;
  struct Case {
    const char* what;
    const char* variable;
    const char* invalid;       // a variable the DD does not allow now, or ""
    std::int32_t command;      // the write command of the variable
    int sent;                  // transactions that reach the wrapper
    std::int32_t objectError;  // reported on the written variable
    std::int32_t firstStatus;  // the reply's first status byte, when it has one
  };
  const std::vector<Case> cases = {
      {"variable not valid", "pv", "pv", 35, 0, 6, 0},
      {"other request variable not valid", "tag", "secret", 18, 0, 4, 0},
      {"reply of one item", "sv", "", 36, 1, 4, 0},
      {"reply without items", "orphan", "", 37, 1, 4, 0},
      // Not read back either: the read would replace the value that did not get through.
      {"communication error", "pv", "", 35, 1, 4, 0x88},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KernelTestBench bench;
    BuildBasicModel(bench);
    auto oneItem = bench.Device->AddCommand("write_sv", 36, DDOperation::Write);
    M::AddTransaction(oneItem, 0, {M::VarItem("sv")}, {M::VarItem("sv")});
    auto noItem = bench.Device->AddCommand("write_orphan", 37, DDOperation::Write);
    M::AddTransaction(noItem, 0, {M::VarItem("orphan")}, {});
    bench.Comm->Replies[36] = {{}, 0};
    bench.Comm->Replies[37] = {{}, 0};
    bench.Load();
    if (c.firstStatus != 0) bench.Comm->Replies[c.command] = {{Variant(c.firstStatus), Variant(0), Variant()}, 0};
    bench.Kernel->ReadVariable(KernelTestBench::Var("tag"));
    bench.Kernel->ReadVariable(KernelTestBench::Var("pv"));
    const auto reads = bench.Comm->SentLog.size();
    if (*c.invalid) MakeInvalid(bench, c.invalid);
    bench.Db->SetIsDirty(true);

    bench.Kernel->WriteVariable(KernelTestBench::Var(c.variable), Variant(12.0));
    EXPECT_EQ(bench.Comm->CountSent(c.command), c.sent);
    EXPECT_EQ(bench.Comm->SentLog.size(), reads + static_cast<std::size_t>(c.sent)) << "nothing read back";
    const auto stored = bench.Stored(c.variable);
    EXPECT_EQ(stored->Value().ToString(), "12");
    EXPECT_TRUE(stored->ToBeWritten());
    EXPECT_EQ(bench.Stored("__KVX__DATASETSTATE")->Value().ToLong(), 0);
    EXPECT_EQ(bench.Gui->CountObjectErrors(c.objectError, c.variable), 1);
    EXPECT_TRUE(bench.Gui->ResponseCodeErrors.empty());
  }
}

TEST_F(KernelExecuteTest, DeviceWriteSucceeds) {
  Read("pv");
  bench.Kernel->WriteVariable(KernelTestBench::Var("pv"), Variant(42.0));
  EXPECT_EQ(bench.Comm->CountSent(35), 1);
  EXPECT_DOUBLE_EQ(bench.Comm->SentLog.back().request[0].ToDouble(), 42.0);
  auto pv = bench.Stored("pv");
  EXPECT_DOUBLE_EQ(pv->Value().ToDouble(), 42.0);
  EXPECT_FALSE(pv->ToBeWritten());
  EXPECT_EQ(bench.Stored("__KVX__DATASETSTATE")->Value().ToLong(), 1);
  ASSERT_EQ(bench.Gui->ResponseCodeErrors.size(), 1u);
  EXPECT_EQ(bench.Gui->ResponseCodeErrors[0], (StatusBytes{0, 0, 0}));
}

TEST_F(KernelExecuteTest, WriteWithoutCommandKeepsTheValueMarked) {
  bench.Kernel->WriteVariable(KernelTestBench::Var("sv"), Variant(7.0));
  auto sv = bench.Stored("sv");
  EXPECT_DOUBLE_EQ(sv->Value().ToDouble(), 7.0);
  EXPECT_TRUE(sv->ToBeWritten());  // written again by the next write of the changes
  EXPECT_EQ(sv->ErrorCode(), 4);
  EXPECT_EQ(bench.Stored("__KVX__DATASETSTATE")->Value().ToLong(), 0);
}

TEST_F(KernelExecuteTest, WriteThatGotNoAnswerStaysMarked) {
  Read("pv");
  bench.Comm->Replies.erase(35);
  bench.Kernel->WriteVariable(KernelTestBench::Var("pv"), Variant(42.0));
  EXPECT_TRUE(bench.Stored("pv")->ToBeWritten());
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 42.0);
}

TEST_F(KernelExecuteTest, RefusedWriteReadsTheDeviceValueBack) {
  Read("pv");
  bench.Comm->Replies[35] = {{Variant(3), Variant(0), Variant()}, 0};
  bench.Kernel->WriteVariable(KernelTestBench::Var("pv"), Variant(1000.0));
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 21.5);
  EXPECT_FALSE(bench.Stored("pv")->ToBeWritten());
  EXPECT_EQ(bench.Comm->CountSent(3), 2);
  EXPECT_EQ(bench.Stored("__KVX__DATASETSTATE")->Value().ToLong(), 1);

  bench.Comm->Replies[35] = {{Variant(130), Variant(0), Variant()}, 0};
  bench.Kernel->WriteVariable(KernelTestBench::Var("__KVX__DATASETSTATE"), Variant(std::int32_t{0}));
  bench.Kernel->WriteVariable(KernelTestBench::Var("pv"), Variant(1.0));
  EXPECT_EQ(bench.Gui->CountObjectErrors(4, "pv"), 1);
  EXPECT_EQ(bench.Stored("__KVX__DATASETSTATE")->Value().ToLong(), 0);
}

TEST_F(KernelExecuteTest, WriteTakesTheStatusItsTransactionReadWhereTheReplyItemsSayOtherwise) {
  Read("pv");
  const int readsBefore = bench.Comm->CountSent(3);
  bench.Comm->Replies[35] = {{Variant(3), Variant(0), Variant()}, 0};
  bench.Comm->StatusAfterReply = StatusBytes{0, 0, 0};
  bench.Kernel->WriteVariable(KernelTestBench::Var("pv"), Variant(1000.0));
  // The wrapper's status says success, as the transaction evaluated it; the reply's item 1 does not count.
  EXPECT_EQ(bench.Comm->LastStatus(), (StatusBytes{0, 0, 0}));
  EXPECT_EQ(bench.Comm->CountSent(3), readsBefore);
  ASSERT_FALSE(bench.Gui->ResponseCodeErrors.empty());
  EXPECT_EQ(bench.Gui->ResponseCodeErrors.back(), (StatusBytes{0, 0, 0}));
}

// The relations a write's reply runs may read other values from the device before the write
// looks at its status: the write still takes its own transaction's status.
TEST(KernelTransactionStatusTest, ARefusedWriteStaysRefusedWhenItsRelationsReadAnotherValue) {
  KernelTestBench bench;
  BuildBasicModel(bench);
  bench.Device->AddRefresh("refresh_sv", {"pv"}, {"sv"});
  bool readTag = false;
  bench.Device->Compute["refresh_sv"] = [&](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>&) {
    if (std::exchange(readTag, false)) kernel->ReadVariable(KernelTestBench::Var("tag"));
  };
  bench.Load();
  bench.Kernel->SetAttributeReuse(AttributeReuse::Never);
  bench.Kernel->ReadVariable(KernelTestBench::Var("pv"));
  const int tagReads = bench.Comm->CountSent(13);
  bench.Comm->Replies[35] = {{Variant(16), Variant(0), Variant()}, kCommSuccess};
  readTag = true;
  bench.Kernel->WriteVariable(KernelTestBench::Var("pv"), Variant(1000.0));
  ASSERT_EQ(bench.Comm->CountSent(13), tagReads + 1);  // the relation's read ran
  ASSERT_FALSE(bench.Gui->ResponseCodeErrors.empty());
  EXPECT_EQ(bench.Gui->ResponseCodeErrors.back(), (StatusBytes{16, 0, 0}));
  // Refused: the device's value is read back and the write is reported refused.
  EXPECT_DOUBLE_EQ(bench.Stored("pv")->Value().ToDouble(), 21.5);
  EXPECT_FALSE(bench.Stored("pv")->ToBeWritten());
  EXPECT_EQ(bench.Comm->LastResult(), kCommFailed);
}

// Another transaction ends between an asynchronous read's reply and its completion: the read
// takes the status of its own reply, which the wrapper handed back with it.
TEST(KernelTransactionStatusTest, AnAsynchronousReadTakesItsOwnStatusWhenAnotherTransactionEndsFirst) {
  KernelTestBench bench;
  BuildBasicModel(bench);
  bench.Load();
  bench.Comm->Replies[3].values[0] = Variant(16);
  bool sendBetween = true;
  bench.Comm->AfterReply = [&](std::int32_t number) {
    if (number != 3 || !std::exchange(sendBetween, false)) return;
    bench.Kernel->ExecuteCommand(bench.Kernel->GetCommand(KernelTestBench::Def("reset_flag", DDItemKind::Command)), 0);
  };
  const auto read = bench.Kernel->FindReadCommand(KernelTestBench::Var("pv"), nullptr);
  ASSERT_NE(read, nullptr);
  bench.Kernel->AsyncExecuteCommandStart(read);
  ASSERT_EQ(bench.Comm->CountSent(38), 1);
  EXPECT_EQ(bench.Comm->LastStatus(), (StatusBytes{0, 0, 0}));  // the transaction sent in between
  EXPECT_EQ(bench.Stored("pv")->ErrorCode(), 1048576);
  EXPECT_EQ(bench.Stored("pv")->ErrorText(), "Access restricted:locked");
}

TEST_F(KernelExecuteTest, LocalAndLibraryWrites) {
  bench.Kernel->WriteVariable(KernelTestBench::Var("__KVX__LastCommunicationError"), Variant("x"));
  EXPECT_EQ(bench.Stored("__KVX__DATASETSTATE")->Value().ToLong(), 0);
  bench.Kernel->WriteVariable(KernelTestBench::Var("local_var"), Variant(3.0));
  EXPECT_TRUE(bench.Comm->SentLog.empty());
  EXPECT_DOUBLE_EQ(bench.Stored("local_var")->Value().ToDouble(), 3.0);
  EXPECT_EQ(bench.Stored("__KVX__DATASETSTATE")->Value().ToLong(), 1);
  bench.Kernel->WriteVariable(KernelTestBench::Var("local_var"), Variant("not a number"));
  EXPECT_EQ(bench.Gui->CountObjectErrors(5, "local_var"), 1);
  EXPECT_DOUBLE_EQ(bench.Stored("local_var")->Value().ToDouble(), 3.0);
}

TEST_F(KernelExecuteTest, ObserverAndLockedDataSetMayNotWrite) {
  bench.Kernel->WriteVariable(KernelTestBench::Var("__KVX__FDTUserLevel"), Variant(std::int32_t{0}));
  bench.Kernel->WriteVariable(KernelTestBench::Var("local_var"), Variant(9.0));
  EXPECT_DOUBLE_EQ(bench.Stored("local_var")->Value().ToDouble(), 1.0);
  EXPECT_EQ(bench.Gui->CountObjectErrors(5, "local_var"), 1);
  bench.Kernel->WriteVariable(KernelTestBench::Var("__KVX__FDTUserLevel"), Variant(std::int32_t{2}));
  bench.Kernel->WriteVariable(KernelTestBench::Var("__KVX__DATASETLOCKSTATE"), Variant(std::int16_t{1}));
  bench.Kernel->WriteVariable(KernelTestBench::Var("local_var"), Variant(9.0));
  EXPECT_DOUBLE_EQ(bench.Stored("local_var")->Value().ToDouble(), 1.0);
  bench.Kernel->WriteVariable(KernelTestBench::Var("__KVX__DATASETLOCKSTATE"), Variant(std::int16_t{0}));
  bench.Kernel->WriteVariable(KernelTestBench::Var("local_var"), Variant(9.0));
  EXPECT_DOUBLE_EQ(bench.Stored("local_var")->Value().ToDouble(), 9.0);
}

TEST_F(KernelExecuteTest, PasswordNeverTracedInClear) {
  bench.Gui->Tracer->SetTraceInfoLevel(2);
  Read("tag");
  bench.Kernel->WriteVariable(KernelTestBench::Var("secret"), Variant("hunter2"));
  for (const auto& line : bench.Gui->Tracer->Lines) {
    EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
    EXPECT_EQ(line.find("xyz"), std::string::npos) << line;
  }
  EXPECT_GT(bench.Gui->CountTrace("*******"), 0);
}

TEST_F(KernelExecuteTest, AuditTransactionIsClosedWhenTheWriteFails) {
  auto audit = std::make_shared<FakeAuditTrail>();
  SetAuditTrailManager(audit);
  bench.Kernel->SetModelKind(1);
  Read("pv");
  auto menuDef = KernelTestBench::Def("pv_menu", DDItemKind::Menu);
  bench.Device->AddMenu("pv_menu", "PV", {{"pv", DDItemKind::Variable}});
  bench.Db->AddObject(bench.Device->Items.back());
  auto menu = bench.Kernel->StartMenu(menuDef);

  // The user edits pv through the menu: the audit document waits for the write.
  bench.Gui->EnteredValues["pv"] = Variant(30.0);
  DDObjectPtr obj = bench.Stored("pv")->MakeObject();
  bench.Kernel->ExecuteMenu(menu, obj, false);
  EXPECT_EQ(bench.Kernel->PendingAuditDocument(), "device:PV\\pv|30|21.5");

  bench.Device->Bodies["pre_fail"] = [](const IDDKernelPtr&, DDObjectPtr&, bool&) {
    throw ComError(E_FAIL, "test", "action failed");
  };
  bench.Device->AddMethod("pre_fail", "fails");
  bench.Db->AddObject(bench.Device->Items.back());
  auto actions = std::make_shared<DDItemList>();
  actions->Add(KernelTestBench::Def("pre_fail", DDItemKind::Method));
  bench.Device->Compute["pv"] = [actions](const IDDKernelPtr&, const std::shared_ptr<DDItem>& item) {
    std::static_pointer_cast<DDVariable>(item)->SetPreWriteActions(actions);
  };
  bench.Db->SetIsDirty(true);  // attributes computed again
  EXPECT_THROW(bench.Kernel->WriteVariable(KernelTestBench::Var("pv"), Variant(30.0)), ComError);
  EXPECT_EQ(audit->Count("start:"), 1);
  EXPECT_EQ(audit->Count("end:"), 1);
  EXPECT_EQ(audit->OpenTransactions, 0);
  EXPECT_EQ(audit->Count("event:"), 0);
  EXPECT_EQ(bench.Kernel->PendingAuditDefinition(), nullptr);
}

TEST_F(KernelExecuteTest, RelationGuardIsClearedAfterAnError) {
  bench.Device->AddRefresh("refresh_sv", {"pv"}, {"sv"});
  bench.Db->AddObject(bench.Device->Items.back());
  bench.Kernel->RelationList()->Add(KernelTestBench::Def("refresh_sv", DDItemKind::RefreshRelation));
  bool fail = true;
  bench.Device->Compute["refresh_sv"] = [&fail](const IDDKernelPtr&, const std::shared_ptr<DDItem>&) {
    if (fail) throw ComError(E_FAIL, "test", "specifier failed");
  };
  auto relation = KernelTestBench::Def("refresh_sv", DDItemKind::RefreshRelation);
  EXPECT_THROW(bench.Kernel->ExecuteRefresh(relation, KernelTestBench::Var("pv")), ComError);
  EXPECT_FALSE(bench.Db->IsRefreshInRecursion(relation));
  fail = false;
  Read("sv");
  EXPECT_TRUE(bench.Stored("sv")->Available());
  bench.Db->WriteValue(KernelTestBench::Var("pv"), Variant(99.0));  // pv changed after sv was read
  bench.Kernel->ExecuteRefresh(relation, KernelTestBench::Var("pv"));
  EXPECT_FALSE(bench.Stored("sv")->Available());  // marked to be read again
}

TEST(KernelSearchTest, ArraySearchTriesIndexValuesWithoutMarkingOrDirtying) {
  using M = TestDataModel;
  KernelTestBench bench;
  BuildBasicModel(bench);
  auto& d = *bench.Device;
  d.AddVariable("slot0", DDTypeCode::Float, Variant(0.0));
  d.AddVariable("slot1", DDTypeCode::Float, Variant(0.0));
  auto array = d.AddArray("slots", {{0, KernelTestBench::Var("slot0")}, {1, KernelTestBench::Var("slot1")}});
  auto index = d.AddVariable("slot_index", DDTypeCode::Index, Variant(std::int16_t{0}));
  index->MutableTypeInfo()->SetIndexArray(array);
  auto cmd = d.AddCommand("read_slot", 9, DDOperation::Read);
  M::AddTransaction(
      cmd, 0, {M::VarItem("slot_index", false, true)},
      {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("slot_index", true), M::VarItem("slot0")});
  // The reply names the element that the index value chooses.
  d.Compute["read_slot"] = [](const IDDKernelPtr& kernel, const std::shared_ptr<DDItem>& item) {
    auto command = std::static_pointer_cast<DDCommand>(item);
    const auto value = kernel->GetVariable(KernelTestBench::Var("slot_index"))->Value().ToLong();
    command->Transactions()->Find(0)->Reply()->Item(4)->SetDefinition(
        KernelTestBench::Var(value == 1 ? "slot1" : "slot0"));
  };
  bench.Load();
  bench.Db->SetIsDirty(false);
  auto reference = bench.Kernel->FindReadCommand(KernelTestBench::Var("slot1"), nullptr);
  ASSERT_NE(reference, nullptr);
  EXPECT_EQ(reference->Command()->Number(), 9);
  EXPECT_FALSE(bench.Db->IsDirty());
  EXPECT_FALSE(bench.Stored("slot_index")->ToBeWritten());
  const auto& request = *reference->Command()->Transactions()->Find(0)->Request();
  ASSERT_NE(request.Item(1)->Variable(), nullptr);
  EXPECT_EQ(request.Item(1)->Variable()->Value().ToLong(), 1);

  // Executing it reads slot1 with index 1 sent.
  bench.Comm->Replies[9] = {{Variant(0), Variant(0), Variant(), Variant(7.5)}, 0};
  auto slot1 = bench.Kernel->ReadVariable(KernelTestBench::Var("slot1"));
  EXPECT_DOUBLE_EQ(slot1->Value().ToDouble(), 7.5);
  EXPECT_EQ(bench.Comm->SentLog.back().request[0].ToLong(), 1);
}

}  // namespace
}  // namespace qv::testing
