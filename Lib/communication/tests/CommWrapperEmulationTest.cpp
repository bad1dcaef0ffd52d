#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "Lib/communication/tests/CommWrapperTestSupport.h"
#include "interfaces/dd/CommResult.h"
#include "platform/com/ClassRegistry.h"
#include "platform/loopsim/LoopSimulator.h"

namespace qv::testing {
namespace {

using B = FakeCommDtm::Behaviour;

// An emulator under the loop emulator's class identifier: it keeps every record, lets the test
// shape the answer, and completes from the event loop unless told to hold the record.
struct ScriptedEmulatorState {
  int Created = 0;
  bool Hold = false;
  std::vector<CommunicationDataPtr> Records;
  std::function<void(CommunicationData&)> Answer;
};

class ScriptedEmulator : public LoopEmulator {
public:
  explicit ScriptedEmulator(std::shared_ptr<ScriptedEmulatorState> state) : state_(std::move(state)) {}
  void Execute(const CommunicationDataPtr& record) override {
    state_->Records.push_back(record);
    if (state_->Hold) return;
    auto state = state_;
    EventLoop::Current().Post([state, record] {
      record->SetResponseType(1);
      if (state->Answer) state->Answer(*record);
      record->Callback()->Finisched(record);
    });
  }

private:
  std::shared_ptr<ScriptedEmulatorState> state_;
};

class ScopedEmulator {
public:
  std::shared_ptr<ScriptedEmulatorState> State = std::make_shared<ScriptedEmulatorState>();
  ScopedEmulator() : saved_(ClassRegistry::Instance().FindByClsid(loopsim::kEmulatorClsid)) {
    ClassEntry entry;
    entry.progId = loopsim::kEmulatorProgId;
    entry.clsid = loopsim::kEmulatorClsid;
    auto state = State;
    entry.factory = [state]() -> ObjectPtr {
      ++state->Created;
      return std::make_shared<ScriptedEmulator>(state);
    };
    ClassRegistry::Instance().ReplaceClass(entry);
  }
  ~ScopedEmulator() {
    if (saved_) ClassRegistry::Instance().ReplaceClass(*saved_);
  }

private:
  std::optional<ClassEntry> saved_;
};

void SetEntry(CommunicationData& record, const std::string& name, const Variant& value) {
  auto info = record.ResponseInfo();
  for (std::size_t i = 0; i < info->Entries().size(); ++i) {
    if (info->Entries()[i].Name == name) info->SetValue(i, value);
  }
}

Variant EntryValue(const NameValueListPtr& list, const std::string& name) { return list ? list->Value(name) : Variant(); }

// Command 9 with a writable and a read-only data variable.
void AddCommand9(TestDataModel& device) {
  auto writable = device.AddVariable("sensor_value", DDTypeCode::Unsigned, Variant(std::int32_t{5}));
  writable->SetHandling(0, true);
  writable->SetHandling(1, true);
  auto readOnly = device.AddVariable("fixed_value", DDTypeCode::Unsigned, Variant(std::int32_t{6}));
  readOnly->SetHandling(0, false);
  readOnly->SetHandling(1, true);
  auto command = device.AddCommand("read_values", 9, 1);
  TestDataModel::AddTransaction(command, 0, {},
                                {TestDataModel::VarItem("response_code"), TestDataModel::VarItem("device_status"),
                                 TestDataModel::VarItem("sensor_value"), TestDataModel::VarItem("fixed_value")});
}

DDCommandPtr Command(WrapperBench& w, const std::string& name) {
  return w.Bench.Kernel->GetCommand(DDDefinition::Create(name, DDItemKind::Command));
}

std::int32_t StoredValue(WrapperBench& w, const std::string& name) { return CLng(w.Bench.Stored(name)->Value()); }

TEST(CommWrapperEmulation, ModeZeroNeverCreatesTheEmulator) {
  ScopedEmulator emulator;
  WrapperBench w;
  w.ConnectAndCheck();
  w.Dtm->AnswerDoc = ResponseDoc("0", "0", "0000002A");
  w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
  EXPECT_EQ(StoredValue(w, "digital_value"), 42);
  EXPECT_EQ(emulator.State->Created, 0);
}

TEST(CommWrapperEmulation, ModeOneAnswerByValuesChangesOnlyWritableVariables) {
  ScopedEmulator emulator;
  WrapperBench w(false, 5, AddCommand9);
  w.Wrapper->SetEmulatorMode(1);
  w.ConnectAndCheck();
  emulator.State->Answer = [](CommunicationData& record) {
    SetEntry(record, "sensor_value", Variant(std::int32_t{77}));
    SetEntry(record, "fixed_value", Variant(std::int32_t{99}));
  };
  w.Bench.Kernel->ExecuteCommand(Command(w, "read_values"), 0);
  ASSERT_EQ(emulator.State->Records.size(), 1u);
  const auto& record = emulator.State->Records[0];
  EXPECT_EQ(record->Command(), 9);
  EXPECT_EQ(record->Tag(), "TT-1");
  EXPECT_FALSE(record->TagData().IsEmpty());
  // The reply items packed: response code, device status and the two values.
  EXPECT_EQ(record->ResponseData(), "00 00 00 00 00 05 00 00 00 06");
  EXPECT_EQ(StoredValue(w, "sensor_value"), 77);
  EXPECT_EQ(StoredValue(w, "fixed_value"), 6);  // read-only: keeps its value
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
  EXPECT_TRUE(w.Dtm->Requests.empty());
}

TEST(CommWrapperEmulation, ModeOneAnswerByBytesSetsStatusAndUnpacks) {
  struct Case {
    std::string bytes;
    StatusBytes status;
    std::int32_t responseCode, deviceStatus;
    bool dataUnpacked;
  };
  for (const auto& c : {Case{"00 40", {0, 0, 64}, 0, 64, false},
                        Case{"00 00 00 00 00 2A", {0, 0, 0}, 0, 0, true},
                        Case{"80 10", {0, 0x80, 0x10}, 0x80, 0x10, false},
                        Case{"05", {0, 0, 0}, 0, 0, false}}) {
    ScopedEmulator emulator;
    WrapperBench w;
    w.Wrapper->SetEmulatorMode(1);
    w.ConnectAndCheck();
    emulator.State->Answer = [&](CommunicationData& record) {
      record.SetResponseType(0);
      record.SetResponseData(c.bytes);
    };
    w.Bench.Kernel->ExecuteCommand(w.Command3, 0);
    EXPECT_EQ(w.Wrapper->LastStatus(), c.status) << c.bytes;
    EXPECT_EQ(StoredValue(w, "response_code"), c.responseCode) << c.bytes;
    EXPECT_EQ(StoredValue(w, "device_status"), c.deviceStatus) << c.bytes;
    auto pv = w.Bench.Stored("digital_value");
    if (c.dataUnpacked) {
      EXPECT_EQ(CLng(pv->Value()), 42);
      EXPECT_EQ(pv->ErrorCode(), 0);
    } else {
      EXPECT_NE(pv->ErrorCode(), 0) << c.bytes;  // no bytes for the data item
      EXPECT_EQ(w.Wrapper->LastResult(), kCommFailed) << c.bytes;
    }
    EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
  }
}

TEST(CommWrapperEmulation, ModeOneAnswerByValuesTakesTheStatusItemsAndSucceeds) {
  ScopedEmulator emulator;
  WrapperBench w(false, 5, AddCommand9);
  w.Wrapper->SetEmulatorMode(1);
  w.ConnectAndCheck();
  std::int32_t resultAtTheAnswer = kCommNoReply - 1;
  emulator.State->Answer = [&](CommunicationData& record) {
    resultAtTheAnswer = w.Wrapper->LastResult();
    SetEntry(record, "response_code", Variant(std::int32_t{0x80}));
    SetEntry(record, "device_status", Variant(std::int32_t{0x10}));
  };
  w.Bench.Kernel->ExecuteCommand(Command(w, "read_values"), 0);
  ASSERT_EQ(emulator.State->Records.size(), 1u);
  EXPECT_EQ(w.Wrapper->LastStatus(), (StatusBytes{0, 0x80, 0x10}));
  EXPECT_EQ(w.Wrapper->LastResult(), resultAtTheAnswer);
  EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);
}

TEST(CommWrapperEmulation, ModeOneSimulatesDynamicValuesByUnit) {
  ScopedEmulator emulator;
  auto hook = [](TestDataModel& device) {
    auto dynamic = [&](const std::string& name, std::int32_t type, const std::string& unit, Variant value) {
      auto v = device.AddVariable(name, type, std::move(value));
      v->ClassFlags()->SetItem(DDClassFlag::Dynamic, true);
      v->SetConstantUnit(unit);
      v->SetHandling(1, true);
      return v;
    };
    dynamic("pv_percent", DDTypeCode::Float, "%", Variant(50.0));
    dynamic("loop_current", DDTypeCode::Float, "mA", Variant(4.0));
    dynamic("no_unit", DDTypeCode::Float, "", Variant(50.0));  // after an mA variable: still the "%" rule
    dynamic("plain_code", DDTypeCode::Enumerated, "", Variant(std::int32_t{3}));
    auto command = device.AddCommand("read_dynamic", 1, 1);
    TestDataModel::AddTransaction(command, 0, {},
                                  {TestDataModel::VarItem("response_code"), TestDataModel::VarItem("device_status"),
                                   TestDataModel::VarItem("pv_percent"), TestDataModel::VarItem("loop_current"),
                                   TestDataModel::VarItem("no_unit"), TestDataModel::VarItem("plain_code")});
  };
  WrapperBench w(false, 5, hook);
  w.Wrapper->SetEmulatorMode(1);
  w.ConnectAndCheck();
  for (int run = 0; run < 10; ++run) {
    w.Bench.Db->WriteValue(DDDefinition::Create("pv_percent", 0), Variant(50.0));
    w.Bench.Db->WriteValue(DDDefinition::Create("loop_current", 0), Variant(4.0));
    w.Bench.Db->WriteValue(DDDefinition::Create("no_unit", 0), Variant(50.0));
    w.Bench.Kernel->ExecuteCommand(Command(w, "read_dynamic"), 0);
    const auto info = emulator.State->Records.back()->ResponseInfo();
    const double percent = CDbl(EntryValue(info, "pv_percent"));
    const double current = CDbl(EntryValue(info, "loop_current"));
    const double noUnit = CDbl(EntryValue(info, "no_unit"));
    EXPECT_GE(percent, 55.0);
    EXPECT_LE(percent, 65.0);
    EXPECT_GE(current, 6.0);  // a fifth of the way towards 24
    EXPECT_LE(current, 10.0);
    EXPECT_GE(noUnit, 55.0);
    EXPECT_LE(noUnit, 65.0);
    EXPECT_EQ(CLng(EntryValue(info, "plain_code")), 3);  // other types are not simulated
    EXPECT_NEAR(CDbl(w.Bench.Stored("pv_percent")->Value()), percent, 1e-4);
  }
}

TEST(CommWrapperEmulation, ModeTwoWatchesTheDeviceAnswerAndAppliesItsOwn) {
  ScopedEmulator emulator;
  auto hook = [](TestDataModel& device) {
    AddCommand9(device);
    auto v = device.AddVariable("pv_watch", DDTypeCode::Float, Variant(50.0));
    v->ClassFlags()->SetItem(DDClassFlag::Dynamic, true);
    v->SetConstantUnit("%");
  };
  WrapperBench w(false, 5, hook);
  w.Wrapper->SetEmulatorMode(2);
  w.ConnectAndCheck();  // the identity check went to the device and was watched too
  const auto before = emulator.State->Records.size();
  w.Dtm->AnswerDoc = ResponseDoc("0", "16", "0000002A00000007");
  emulator.State->Answer = [](CommunicationData& record) {
    SetEntry(record, "sensor_value", Variant(std::int32_t{123}));
  };
  w.Bench.Kernel->ExecuteCommand(Command(w, "read_values"), 0);
  EXPECT_EQ(w.CountRequests("transaction"), 2u);  // identity + this one, to the device
  ASSERT_EQ(emulator.State->Records.size(), before + 1);
  const auto& record = emulator.State->Records.back();
  // The device's answer, evaluated and packed again; values as the device gave them.
  EXPECT_EQ(record->ResponseData(), "00 10 00 00 00 2A 00 00 00 07");
  EXPECT_EQ(CLng(EntryValue(record->ResponseInfo(), "sensor_value")), 123);  // the emulator's change
  EXPECT_EQ(StoredValue(w, "sensor_value"), 123);
  EXPECT_EQ(StoredValue(w, "fixed_value"), 7);
  EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
}

TEST(CommWrapperEmulation, CompletionAfterTheTimeOutChangesNothing) {
  ScopedEmulator emulator;
  WrapperBench w(true, 1, AddCommand9);
  w.Wrapper->SetEmulatorMode(1);
  w.ConnectAndCheck();
  w.Wrapper->SetSyncTimeout(500);
  emulator.State->Hold = true;
  const StatusBytes statusBefore = w.Wrapper->LastStatus();
  w.Bench.Kernel->ExecuteCommand(Command(w, "read_values"), 0);
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
  ASSERT_EQ(emulator.State->Records.size(), 1u);
  auto record = emulator.State->Records[0];
  record->SetResponseType(0);
  record->SetResponseData("40 20 00 00 00 63 00 00 00 63");
  record->Callback()->Finisched(record);
  w.Pump();
  EXPECT_EQ(w.Wrapper->LastStatus(), statusBefore);
  EXPECT_NE(StoredValue(w, "sensor_value"), 0x63);
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
}

// The emulator's answer is the request's own, as a device's reply is: the kernel takes it as the
// transaction's outcome, and a busy answer is sent again as a device's is.
TEST(CommWrapperEmulation, ModeOneAnswerIsTheTransactionsOutcome) {
  ScopedEmulator emulator;
  WrapperBench w(false, 5, AddCommand9);
  w.Wrapper->SetEmulatorMode(1);
  w.ConnectAndCheck();
  std::deque<std::string> answers = {"20 00", "00 00 00 00 00 2A 00 00 00 07"};
  emulator.State->Answer = [&](CommunicationData& record) {
    record.SetResponseType(0);
    record.SetResponseData(answers.front());
    if (answers.size() > 1) answers.pop_front();
  };
  w.Bench.Kernel->ExecuteCommand(Command(w, "read_values"), 0);
  EXPECT_EQ(emulator.State->Records.size(), 2u);
  EXPECT_EQ(StoredValue(w, "sensor_value"), 42);
  EXPECT_EQ(w.Bench.Stored("sensor_value")->ErrorCode(), 0);

  answers = {"00 00 00 00 00 1F 00 00 00 07"};
  w.Bench.Kernel->AsyncExecuteCommandStart(std::make_shared<DDCommandRef>(Command(w, "read_values"), 0));
  w.Pump();
  EXPECT_EQ(StoredValue(w, "sensor_value"), 31);
  EXPECT_EQ(w.Bench.Stored("sensor_value")->ErrorCode(), 0);
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
}

// Each bytes answer carries its own result, whatever the answer before left: one short of its
// items fails whatever its response code.
TEST(CommWrapperEmulation, ModeOneBytesAnswerCarriesItsOwnResult) {
  struct Step {
    std::string bytes;
    std::optional<std::int32_t> result;  // none: not looked at
  };
  const Step steps[] = {
      {"00 00 00 00 00 2A 00 00 00 07", kCommSuccess},
      {"00 40", kCommFailed},                           // short of its items, response code 0
      {"00 00 00 00 00 2B 00 00 00 07", kCommSuccess},  // whole again: not the failure before
      {"05 00", kCommFailed},                           // a response code alone
      {"00 40", kCommFailed},                           // judged by its own code, not the 5 before
      {"00 00 00 00 00 2C 00 00 00 07", kCommSuccess},
      {"05 00 01", kCommFailed},  // a response code and a byte: still short, not the success before
  };
  ScopedEmulator emulator;
  WrapperBench w(false, 5, AddCommand9);
  w.Wrapper->SetEmulatorMode(1);
  w.ConnectAndCheck();
  for (const auto& step : steps) {
    emulator.State->Answer = [&](CommunicationData& record) {
      record.SetResponseType(0);
      record.SetResponseData(step.bytes);
    };
    w.Bench.Kernel->ExecuteCommand(Command(w, "read_values"), 0);
    if (step.result) {
      EXPECT_EQ(w.Wrapper->LastResult(), *step.result) << step.bytes;
    }
  }
}

// An answer in bytes that echoes another request stores nothing and fails as unanswered, as a
// device's reply does, whatever the answer before it left.
TEST(CommWrapperEmulation, ModeOneBytesAnswerEchoingAnotherRequestFails) {
  auto hook = [](TestDataModel& device) {
    AddCommand9(device);
    auto command = device.AddCommand("read_echoed", 15, 1);
    TestDataModel::AddTransaction(
        command, 0, {TestDataModel::ConstItem(Variant(std::int32_t{5}))},
        {TestDataModel::VarItem("response_code"), TestDataModel::VarItem("device_status"),
         TestDataModel::ConstItem(Variant(std::int32_t{5})), TestDataModel::VarItem("fixed_value")});
  };
  ScopedEmulator emulator;
  WrapperBench w(false, 5, hook);
  w.Wrapper->SetEmulatorMode(1);
  w.ConnectAndCheck();
  for (const auto& [bytes, result] :
       {std::pair{"00 00 05 00 00 00 09", kCommSuccess}, {"00 00 07 00 00 00 08", kCommNoReply}}) {
    emulator.State->Answer = [bytes = std::string(bytes)](CommunicationData& record) {
      record.SetResponseType(0);
      record.SetResponseData(bytes);
    };
    w.Bench.Kernel->ExecuteCommand(Command(w, "read_echoed"), 0);
    EXPECT_EQ(w.Wrapper->LastResult(), result) << bytes;
  }
  EXPECT_EQ(StoredValue(w, "fixed_value"), 9);
}

// A values answer succeeds once its values are taken, whatever a bytes answer before left; the
// transaction keeps no error of that answer.
TEST(CommWrapperEmulation, ModeOneValuesAnswerAfterAShortBytesAnswerSucceeds) {
  for (const bool async : {false, true}) {
    SCOPED_TRACE(async ? "async" : "sync");
    ScopedEmulator emulator;
    WrapperBench w(false, 5, AddCommand9);
    w.Wrapper->SetEmulatorMode(1);
    w.ConnectAndCheck();
    emulator.State->Answer = [](CommunicationData& record) {
      record.SetResponseType(0);
      record.SetResponseData("00 40");
    };
    w.Bench.Kernel->ExecuteCommand(Command(w, "read_values"), 0);
    ASSERT_EQ(w.Wrapper->LastResult(), kCommFailed);
    emulator.State->Answer = [](CommunicationData& record) {
      SetEntry(record, "sensor_value", Variant(std::int32_t{31}));
    };
    if (async) {
      w.Bench.Kernel->AsyncExecuteCommandStart(std::make_shared<DDCommandRef>(Command(w, "read_values"), 0));
      w.Pump();
    } else {
      w.Bench.Kernel->ExecuteCommand(Command(w, "read_values"), 0);
    }
    EXPECT_EQ(StoredValue(w, "sensor_value"), 31);
    EXPECT_EQ(w.Wrapper->LastResult(), kCommSuccess);
    EXPECT_EQ(w.Bench.Stored("sensor_value")->ErrorCode(), 0);
    EXPECT_EQ(w.Bench.Stored("sensor_value")->ErrorText(), "");
  }
}

TEST(CommWrapperEmulation, ModeOneAsyncTransactionCompletesInTheKernel) {
  ScopedEmulator emulator;
  WrapperBench w(false, 5, AddCommand9);
  w.Wrapper->SetEmulatorMode(1);
  w.ConnectAndCheck();
  emulator.State->Answer = [](CommunicationData& record) {
    SetEntry(record, "sensor_value", Variant(std::int32_t{31}));
  };
  w.Bench.Kernel->AsyncExecuteCommandStart(std::make_shared<DDCommandRef>(Command(w, "read_values"), 0));
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 1);
  w.Pump();
  EXPECT_EQ(w.Wrapper->CommandsInProgressCount(), 0);
  EXPECT_EQ(StoredValue(w, "sensor_value"), 31);
}

}  // namespace
}  // namespace qv::testing
