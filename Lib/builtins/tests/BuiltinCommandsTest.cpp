// Sending commands from a method: status masks as bit patterns, retries, no device, command 48,
// unknown commands; the status and response-code texts.

#include <gtest/gtest.h>

#include "Lib/builtins/tests/BuiltinTestBench.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDTypeInfo.h"

namespace qv::testing {
namespace {

using M = TestDataModel;

class BuiltinCommandsTest : public ::testing::Test {
protected:
  BuiltinTestBench b;
  FakeCommWrapper& comm() { return *b.bench.Comm; }

  void SetUp() override {
    auto& d = *b.bench.Device;
    d.AddMethod("m", "Method");
    d.AddVariable("response_code", DDTypeCode::Unsigned, Variant(std::int32_t{0}), true);
    d.AddVariable("device_status", DDTypeCode::Unsigned, Variant(std::int32_t{0}), true);
    d.AddVariable("loopCurrent", DDTypeCode::Float, Variant(4.0f), true);
    d.AddVariable("xmtr_status", DDTypeCode::Unsigned, Variant(std::int32_t{0}), true);
    auto status = d.AddVariable("status_bits", DDTypeCode::BitEnumerated, Variant(std::int32_t{0}), true);
    for (auto [mask, text] : {std::pair{1, "|en|Sensor open|de|Fuehler offen"}, std::pair{4, "Drift"}}) {
      auto bit = std::make_shared<DDBitEnumValue>();
      bit->SetMask(mask);
      bit->SetDescription(text);
      status->MutableTypeInfo()->AddBitEnumValue(mask, bit);
    }
    auto fix = d.AddCommand("enter_exit_fixed_pv_current_mode", 40, DDOperation::Command);
    M::AddTransaction(fix, 0, {M::VarItem("loopCurrent")},
                      {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("loopCurrent")});
    M::AddResponseCode(fix->ResponseCodes(), 3, 3, "Passed parameter too large", "");
    M::AddResponseCode(fix->ResponseCodes(), 16, 4, "Access restricted", "");
    M::AddResponseCode(fix->ResponseCodes(), 32, 4, "Busy", "");
    auto more = d.AddCommand("read_additional_device_status", 48, DDOperation::Read);
    M::AddTransaction(more, 0, {}, {M::VarItem("response_code"), M::VarItem("device_status"), M::VarItem("xmtr_status")});
    b.bench.Load();
  }

  void Reply(std::int32_t command, std::int32_t first, std::int32_t device = 0, std::int32_t result = 0) {
    comm().Replies[command] = {{Variant(first), Variant(device)}, result};
  }
  std::shared_ptr<CDDBuiltinLib> Run() { return b.Start("m"); }
};

TEST_F(BuiltinCommandsTest, InitialMasksAbortOnBits4And6CommErrorsAndMalfunction) {
  struct Case {
    std::int32_t first, device;
    bool abort;
  } cases[] = {{0, 0, false}, {32, 0, false}, {16, 0, true}, {64, 0, true}, {80, 0, true}, {3, 0, false},
               {0x82, 0, true}, {0, 0x80, true}, {0, 0x40, false}};
  for (const auto& c : cases) {
    Reply(40, c.first, c.device);
    auto lib = Run();
    auto status = BuiltinTestBench::Status();
    EXPECT_EQ(lib->Send(40, status), 0);
    EXPECT_EQ(lib->IsAbort(), c.abort) << c.first << "/" << c.device;
    const bool comm = (c.first & 0x80) != 0;
    EXPECT_EQ(lib->IsRetry(), comm);  // the communication status is in the retry mask from the start
    EXPECT_EQ(status->Element(0), comm ? 0 : c.first);
    EXPECT_EQ(status->Element(1), comm ? c.first : 0);
    EXPECT_EQ(status->Element(2), c.device);
  }
}

TEST_F(BuiltinCommandsTest, BusyIsRetriedUpToTheRetryCountThenTheMethodGoesOn) {
  Reply(40, 32);
  auto lib = Run();
  lib->SetRespCode(32, CDDBuiltinLib::kRetry);
  lib->SETNUMBEROFRETRIES(3);
  lib->SendCommand(40);
  EXPECT_EQ(comm().CountSent(40), 4);
  EXPECT_TRUE(lib->IsRetry());
  EXPECT_FALSE(lib->IsAbort());

  int sent = 0;
  comm().AfterReply = [&](std::int32_t) {
    if (++sent == 2) Reply(40, 0);
  };
  auto again = Run();
  again->SetRespCode(32, CDDBuiltinLib::kRetry);
  again->SETNUMBEROFRETRIES(5);
  again->SendCommand(40);
  EXPECT_EQ(sent, 3);
  EXPECT_FALSE(again->IsRetry());
}

TEST_F(BuiltinCommandsTest, MasksAreBitPatternsAndUnknownHandlingChangesNothing) {
  auto lib = Run();
  lib->SetRespCode(16, CDDBuiltinLib::kIgnore);
  Reply(40, 16);
  lib->SendCommand(40);
  EXPECT_FALSE(lib->IsAbort());
  Reply(40, 80);
  lib->SendCommand(40);
  EXPECT_TRUE(lib->IsAbort());

  auto other = Run();
  const auto before = other->StatusMasks()[0].abortMask;
  other->SetRespCode(16, 3);
  EXPECT_EQ(other->StatusMasks()[0].abortMask, before);
  EXPECT_THROW(other->SetXmtrData(25, 1, CDDBuiltinLib::kAbort), ComError);
}

TEST_F(BuiltinCommandsTest, CommunicationErrorCanBeRetriedInsteadOfAborting) {
  Reply(40, 0x82);
  auto lib = Run();
  lib->SetCommStatus(0x80, CDDBuiltinLib::kRetry);
  lib->SETNUMBEROFRETRIES(2);
  lib->SendCommand(40);
  EXPECT_EQ(comm().CountSent(40), 3);
  EXPECT_FALSE(lib->IsAbort());
}

TEST_F(BuiltinCommandsTest, NoDeviceAbortsRetriesOrIsIgnored) {
  Reply(40, 0, 0, -3);
  auto byDefault = Run();
  EXPECT_EQ(byDefault->SendCommand(40), -3);
  EXPECT_TRUE(byDefault->IsAbort());

  auto retried = Run();
  retried->SetNoDevice(CDDBuiltinLib::kRetry);
  retried->SETNUMBEROFRETRIES(1);
  const auto before = comm().CountSent(40);
  retried->SendCommand(40);
  EXPECT_EQ(comm().CountSent(40) - before, 2);
  EXPECT_FALSE(retried->IsAbort());

  auto ignored = Run();
  ignored->SetNoDevice(CDDBuiltinLib::kIgnore);
  ignored->SendCommand(40);
  EXPECT_FALSE(ignored->IsAbort());
}

// The reply items still hold the previous reply's code 0 when a transaction was not sent: the send
// reports a communication failure, which aborts by default and which a body's own check sees.
TEST_F(BuiltinCommandsTest, ATransactionThatWasNotSentIsNeverASuccess) {
  struct Case {
    std::int32_t first, result;
    std::uint8_t responseCode, commStatus;
  } cases[] = {{0, -4, 0, 0x80}, {0, -1, 0, 0x80}, {16, -1, 16, 0}, {0x82, -4, 0, 0x82}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.first) + "/" + std::to_string(c.result));
    Reply(40, c.first, 0, c.result);
    auto lib = Run();
    lib->SetAllRespCode(CDDBuiltinLib::kIgnore);
    auto status = BuiltinTestBench::Status();
    EXPECT_EQ(lib->Send(40, status), c.result);
    EXPECT_EQ(status->Element(0), c.responseCode);
    EXPECT_EQ(status->Element(1), c.commStatus);
    EXPECT_EQ(lib->IsAbort(), c.commStatus != 0);

    auto ignoring = Run();
    ignoring->SetAllRespCode(CDDBuiltinLib::kIgnore);
    ignoring->SetCommStatus(0x80, CDDBuiltinLib::kIgnore);
    auto seen = BuiltinTestBench::Status();
    ignoring->Send(40, seen);
    EXPECT_FALSE(ignoring->IsAbort());
    EXPECT_EQ(seen->Element(1), c.commStatus);
  }
}

TEST_F(BuiltinCommandsTest, UnknownCommandOrTransactionIsAnInternalErrorAndKeepsBiRc) {
  auto lib = Run();
  lib->SetBiRc(7);
  EXPECT_EQ(lib->SendCommand(99), -1);
  EXPECT_EQ(lib->BiRc(), 7);
  EXPECT_TRUE(lib->IsAbort());
  EXPECT_NE(b.gui->EvaluationErrors.back().find("Command \"99\" not found!"), std::string::npos);
  auto other = Run();
  EXPECT_EQ(other->SendCommandTrans(40, 1), -1);
  EXPECT_NE(b.gui->EvaluationErrors.back().find("Command \"40, Transaction 1\" not found!"), std::string::npos);
}

TEST_F(BuiltinCommandsTest, CommandLookupScansTheDatabaseOnce) {
  Reply(40, 0);
  auto lib = Run();
  lib->SendCommand(40);
  const auto evaluations = b.bench.Device->ComputeCalls["read_additional_device_status"];
  lib->SendCommand(40);
  EXPECT_EQ(b.bench.Device->ComputeCalls["read_additional_device_status"], evaluations);
  EXPECT_EQ(comm().CountSent(40), 2);
}

TEST_F(BuiltinCommandsTest, ExtendedSendReadsMoreStatusOnlyWhenTheDeviceOffersIt) {
  auto lib = Run();
  auto status = BuiltinTestBench::Status();
  auto more = std::make_shared<DDLocalValue>(3);
  auto info = std::make_shared<DDLocalValue>(2);
  more->SetElement(0, 9);
  info->SetElement(1, 9);
  Reply(40, 0, 0);
  EXPECT_EQ(lib->ExtSendCommand(40, status, more, info), 0);
  EXPECT_EQ(more->Element(0), 0);
  EXPECT_EQ(info->Element(1), 0);
  EXPECT_EQ(comm().CountSent(48), 0);

  Reply(40, 0, 0x10);
  Reply(48, 0, 0x10);
  EXPECT_EQ(lib->ExtSendCommand(40, status, more, info), 0);
  EXPECT_EQ(comm().CountSent(48), 1);
  EXPECT_EQ(more->Element(2), 0x10);
}

TEST_F(BuiltinCommandsTest, MoreStatusAbortsWhenItsRetriesRunOut) {
  Reply(48, 32);
  auto lib = Run();
  lib->SetXmtrRespCode(32, CDDBuiltinLib::kRetry);
  lib->SETNUMBEROFRETRIES(1);
  lib->GetMoreStatus(std::make_shared<DDLocalValue>(3), std::make_shared<DDLocalValue>(0));
  EXPECT_EQ(comm().CountSent(48), 2);
  EXPECT_TRUE(lib->IsAbort());
}

TEST_F(BuiltinCommandsTest, DeviceAndCommStatusTexts) {
  auto lib = Run();
  lib->DisplayDeviceStatus(0x60);
  ASSERT_EQ(b.gui->Messages.size(), 1u);
  EXPECT_EQ(b.gui->Messages[0].title, "Hardware Device Status");
  EXPECT_EQ(b.gui->Messages[0].prompt,
            "A reset or self test of the field device has occurred, or power has been removed and reapplied\r\n"
            "A modification has been made to the configuration of the field device");
  b.gui->Language = "de";
  lib->DisplayCommStatus(0x82);
  EXPECT_EQ(b.gui->Messages[1].title, "Kommunikationsfehler");
  EXPECT_EQ(b.gui->Messages[1].prompt, "Pufferüberlauf");
  EXPECT_FALSE(lib->IsAbort());

  auto empty = Run();
  empty->DisplayDeviceStatus(0);
  EXPECT_NE(b.gui->EvaluationErrors.back().find("Device status \"0\" not found!"), std::string::npos);
  empty->DisplayCommStatus(0);
  EXPECT_NE(b.gui->EvaluationErrors.back().find("Comm status \"0\" not found!"), std::string::npos);
  EXPECT_TRUE(empty->IsAbort());
}

TEST_F(BuiltinCommandsTest, ResponseCodeTexts) {
  auto lib = Run();
  lib->DisplayResponseStatus(40, 16);
  EXPECT_EQ(b.gui->Messages.back().prompt, "Access restricted");
  EXPECT_EQ(b.gui->Messages.back().title, "Data Response Codes");
  b.gui->Answers.push_back({-2, Variant()});
  lib->DisplayResponseStatus(40, 3);
  EXPECT_TRUE(lib->IsAbort());

  auto text = std::make_shared<DDLocalValue>(60);
  auto other = Run();
  other->RspcodeString(40, 3, text, 10);
  EXPECT_EQ(text->Text(), "Passed par");
  other->RspcodeString(40, 16, text, 60);
  EXPECT_EQ(text->Text(), "Access restricted");
  EXPECT_FALSE(other->IsAbort());
  other->DisplayResponseStatus(40, 8);
  EXPECT_NE(b.gui->EvaluationErrors.back().find("Response code \"8\" for command \"40\" not found!"),
            std::string::npos);
  EXPECT_TRUE(other->IsAbort());
}

TEST_F(BuiltinCommandsTest, TransmitterStatusBits) {
  auto lib = Run();
  std::string text;
  lib->GetStatusCodeString("status_bits", 5, text);
  EXPECT_EQ(text, "|en|Sensor open|de|Fuehler offen\r\nDrift");
  b.gui->Language = "de";
  lib->DisplayXmtrStatus("status_bits", 1);
  EXPECT_EQ(b.gui->Messages.back().prompt, "Fuehler offen");
  EXPECT_FALSE(lib->IsAbort());

  auto none = Run();
  none->DisplayXmtrStatus("status_bits", 2);
  EXPECT_NE(b.gui->EvaluationErrors.back().find("Status \"2\" in status variable \"status_bits\" not found!"),
            std::string::npos);
  const auto before = b.gui->EvaluationErrors.size();
  Run()->DisplayXmtrStatus("xmtr_status", 1);
  ASSERT_EQ(b.gui->EvaluationErrors.size(), before + 2);
  EXPECT_NE(b.gui->EvaluationErrors[before].find("has the wrong type!"), std::string::npos);
}

}  // namespace
}  // namespace qv::testing
