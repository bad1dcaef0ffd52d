// Method bodies against a recording builtin library: the exact calls of a path, with the user's
// answers and the device's response codes scripted per run.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <set>

#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/tests/FakeModel.h"
#include "interfaces/testing/MockDDBuiltinLib.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace qv {
namespace {

using testing::FakeModel;
using ::testing::_;

// What the runs of one test share: the log of calls ("name:builtin(args)"), the answers of the
// user and the response code of each command.
struct Script {
  std::vector<std::string> log;
  std::deque<std::int32_t> answers;                 // SelectFromList choices; -2 cancels a prompt
  std::map<std::int16_t, std::uint8_t> replies;     // response code by command
  std::map<std::int16_t, int> communicationErrors;  // how many first replies of a command report one
  std::map<std::string, std::int16_t> values;       // IvarValue by name
  std::set<std::int16_t> undefinedCodes;            // DisplayResponseStatus reports an internal error
  std::vector<std::uint8_t> moreStatus = std::vector<std::uint8_t>(25, 0);  // GetMoreStatus data bytes
};

class RecordingBuiltinLib : public ::testing::NiceMock<testing::MockDDBuiltinLib> {
public:
  RecordingBuiltinLib(Script& script, std::string method) : script_(script), method_(std::move(method)) {
    ON_CALL(*this, LangText).WillByDefault([](const std::string& text) { return text.substr(0, text.find('|')); });
    ON_CALL(*this, IsAbort).WillByDefault([this] { return abort_; });
    ON_CALL(*this, IsInternalError).WillByDefault([this] { return internalError_; });
    ON_CALL(*this, AbortMethodsList).WillByDefault([this] { return abortList_->Copy(); });
    ON_CALL(*this, ProcessAbort).WillByDefault([this] {
      Log("ProcessAbort");
      abort_ = true;
    });
    ON_CALL(*this, AddAbortMethod).WillByDefault([this](const std::string& name) {
      abortList_->Add(DDDefinition::Create(name, 4));
      return 0;
    });
    ON_CALL(*this, RemoveAllAbortMethod).WillByDefault([this] { abortList_ = std::make_shared<DDItemList>(); });
    ON_CALL(*this, Acknowledge).WillByDefault([this](const std::string& prompt, const Variant&) {
      Log("Acknowledge(" + prompt + ")");
      return Answer();
    });
    ON_CALL(*this, Delay).WillByDefault([this](std::int32_t, const std::string& prompt, const Variant&) {
      Log("Delay(" + prompt + ")");
      Answer();
    });
    ON_CALL(*this, SelectFromList).WillByDefault([this](const std::string& prompt, const Variant&, const std::string&) {
      Log("SelectFromList(" + prompt + ")");
      const auto answer = Answer();
      return answer < 0 ? 0 : answer;
    });
    ON_CALL(*this, GetDevVarValue).WillByDefault([this](const std::string&, const Variant&, const std::string& name) {
      Log("GetDevVarValue(" + name + ")");
      return Answer();
    });
    ON_CALL(*this, Send).WillByDefault([this](std::int16_t command, const DDLocalValuePtr& status) {
      return Exchange("Send(" + std::to_string(command) + ")", command, status);
    });
    ON_CALL(*this, SendTrans)
        .WillByDefault([this](std::int16_t command, std::int16_t transaction, const DDLocalValuePtr& status) {
          return Exchange("SendTrans(" + std::to_string(command) + "," + std::to_string(transaction) + ")", command,
                          status);
        });
    ON_CALL(*this, SendCommand).WillByDefault([this](std::int16_t command) {
      Log("SendCommand(" + std::to_string(command) + ")");
      return 0;
    });
    ON_CALL(*this, SendCommandTrans).WillByDefault([this](std::int16_t command, std::int16_t transaction) {
      Log("SendCommandTrans(" + std::to_string(command) + "," + std::to_string(transaction) + ")");
      return 0;
    });
    ON_CALL(*this, GetMoreStatus)
        .WillByDefault([this](const DDLocalValuePtr& status, const DDLocalValuePtr& moreStatus) {
          Log("GetMoreStatus");
          status->SetBytes({0, 0, 0});
          moreStatus->SetBytes(script_.moreStatus);
          return 0;
        });
    ON_CALL(*this, DisplayXmtrStatus).WillByDefault([this](const std::string& variable, std::int16_t bits) {
      Log("DisplayXmtrStatus(" + variable + "," + std::to_string(bits) + ")");
      Answer();
    });
    ON_CALL(*this, PutMessage).WillByDefault([this](const std::string& message, const Variant&) {
      Log("PutMessage(" + message + ")");
      Answer();
    });
    ON_CALL(*this, Abort).WillByDefault([this](bool) {
      Log("Abort");
      abort_ = true;
    });
    ON_CALL(*this, DisplayResponseStatus).WillByDefault([this](std::int16_t command, std::int16_t code) {
      Log("DisplayResponseStatus(" + std::to_string(command) + "," + std::to_string(code) + ")");
      if (script_.undefinedCodes.count(code)) {
        abort_ = true;
        internalError_ = true;
        abortList_ = std::make_shared<DDItemList>();
      }
    });
    ON_CALL(*this, IvarValue).WillByDefault([this](const std::string& name) { return script_.values[name]; });
    ON_CALL(*this, VARID).WillByDefault([](const std::string&) { return std::int16_t{1}; });
    ON_CALL(*this, BiRc).WillByDefault([] { return 0; });
    ON_CALL(*this, SaveValues).WillByDefault([this] {
      Log("SaveValues");
      return 0;
    });
  }

private:
  void Log(const std::string& call) { script_.log.push_back(method_ + ":" + call); }
  // A command exchange: the scripted response code in status byte 0, or a communication error
  // (longitudinal parity) in byte 1 with byte 0 left at 0, as the library reports one.
  std::int32_t Exchange(const std::string& call, std::int16_t command, const DDLocalValuePtr& status) {
    Log(call);
    if (auto& errors = script_.communicationErrors[command]; errors > 0) {
      --errors;
      status->SetBytes({0, 0x88, 0});
    } else {
      status->SetBytes({script_.replies[command], 0, 0});
    }
    return 0;
  }
  std::int32_t Answer() {
    if (script_.answers.empty()) return 0;
    const auto answer = script_.answers.front();
    script_.answers.pop_front();
    if (answer == -2) abort_ = true;
    return answer;
  }

  Script& script_;
  std::string method_;
  bool abort_ = false;
  bool internalError_ = false;
  DDItemListPtr abortList_ = std::make_shared<DDItemList>();
};

// The recipe at the top of MethodRun.h, verbatim: a body that compiles and runs as every body is
// written.
void RecipeBody(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                DDObjectPtr& Obj, bool& InAbort) {
  auto status = qv::MethodRun::CharArray(3);
  auto xmtr_status = qv::MethodRun::CharArray(25);
  std::int32_t choice = 0;
  std::int32_t rc = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.Locals({qv::Local("status", status), qv::Local("xmtr_status", xmtr_status), qv::Local("choice", choice),
              qv::Local("rc", rc)});
  auto& lib = run.Lib();

  run.IgnoreStatus();
  run.AddAbortMethod("auto_loop_msg");
  if (run.Acknowledge("|en|Warning - Loop should be removed from automatic control.")) return;
  if (run.SelectFromList("|en|Which sensor?", "|en|Sensor 1;Sensor 2", choice)) return;
  lib.Iassign("sensor_number_variable_code", static_cast<std::int16_t>(choice));
  const auto result = run.SendTrans(140, static_cast<std::int16_t>(choice + 1), status);
  if (run.Aborted()) return;
  rc = result;
  if (run.ResponseCheck(140, status)) return;
  run.GetMoreStatus(status, xmtr_status);
  if (run.Aborted()) return;
  if ((xmtr_status->Element(2) & 0x08) != 0) {
    run.DisplayXmtrStatus("device_specific_status_2", 8);
    if (run.Aborted()) return;
  }
  run.RemoveAllAbortMethods();
  run.PutMessage("|en|Sensor read.");
  run.Aborted();
}

// Registers a notice, a re-read and leaving fixed current as its abort methods, then sends
// command 40 and judges the reply.
void ThreeAbortMethodsBody(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                           DDObjectPtr& Obj, bool& InAbort) {
  auto status = qv::MethodRun::CharArray(3);
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  run.AddAbortMethod("auto_loop_msg");
  run.AddAbortMethod("AM_re_read_mapping");
  run.AddAbortMethod(qv::MethodRun::kLeaveFixedCurrentMode);
  if (run.Send(40, status)) return;
  if (run.ResponseCheck(40, status)) return;
  run.PutMessage("|en|Done.");
}

// Fixes the loop current and registers leaving fixed current mode, then ends through the abort
// path: at the user's choice when the first answer is 1, else as the method's plain end.
void FixedCurrentWayOutBody(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                            DDObjectPtr& Obj, bool& InAbort) {
  auto status = qv::MethodRun::CharArray(3);
  std::int32_t choice = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  if (run.Send(40, status)) return;
  run.AddAbortMethod(qv::MethodRun::kLeaveFixedCurrentMode);
  if (run.SelectFromList("|en|Go on?", "|en|Finish;No - Abort method", choice)) return;
  if (choice == 1) {
    run.EndAtUsersChoice();
  } else {
    run.SetOutcome(MethodOutcome::Completed);
  }
  run.ProcessAbort();
}

class MethodBodiesTest : public ::testing::Test {
protected:
  FakeModel m;
  Script script;

  void SetUp() override {
    m.InitAll();
    m.components->BuiltinFactory = [this](const DDObjectPtr&, const std::string& name) -> IDDBuiltinLibPtr {
      return std::make_shared<RecordingBuiltinLib>(script, name);
    };
  }

  // Runs a body by itself, or as the abort method of another run.
  void Run(const std::string& method, bool inAbort = false) {
    DDObjectPtr context = std::make_shared<DDObject>();
    m.model->ExecuteMethodBody(m.kernel, m.components, method, context, inAbort);
  }
  void RunRecipe() { RunBody(RecipeBody, "recipe"); }
  template <typename Body>
  void RunBody(Body body, const std::string& name) {
    DDObjectPtr context = std::make_shared<DDObject>();
    bool inAbort = false;
    body(m.kernel, m.components, name, context, inAbort);
  }
  std::vector<std::string> MethodsRun() const {
    std::vector<std::string> methods;
    for (const auto& call : script.log) {
      const auto method = call.substr(0, call.find(':'));
      if (methods.empty() || methods.back() != method) methods.push_back(method);
    }
    return methods;
  }
  bool Logged(const std::string& call) const {
    return std::find(script.log.begin(), script.log.end(), call) != script.log.end();
  }
};

TEST_F(MethodBodiesTest, LoopTestExitAtOnceSendsNothing) {
  script.answers = {0, 4};
  Run("transmitter_loop_test");
  EXPECT_EQ(script.log, (std::vector<std::string>{
                            "transmitter_loop_test:Acknowledge(|en|Warning - Loop should be removed from automatic "
                            "control.)",
                            "transmitter_loop_test:SelectFromList(|en|Choose Analog Output Level:)",
                            "transmitter_loop_test:ProcessAbort"}));
}

TEST_F(MethodBodiesTest, AnInternalErrorAfterFixingStillLeavesFixedCurrent) {
  script.undefinedCodes = {8};
  script.replies[45] = 8;
  Run("transmitter_dac_trim");
  EXPECT_TRUE(Logged("transmitter_dac_trim:DisplayResponseStatus(45,8)"));
  EXPECT_TRUE(Logged("leave_fixed_current_mode:Send(40)"));
  // Before the loop is fixed an internal error runs nothing.
  script.log.clear();
  script.replies = {{40, 8}};
  Run("transmitter_dac_trim");
  EXPECT_TRUE(Logged("transmitter_dac_trim:DisplayResponseStatus(40,8)"));
  EXPECT_FALSE(Logged("leave_fixed_current_mode:Send(40)"));
}

TEST_F(MethodBodiesTest, PollingAddressChangeRefusesEveryLockedDevice) {
  for (const std::int16_t lockState : {1, 8, 9}) {
    script.log.clear();
    script.values["lock_device_status_code"] = lockState;
    Run("change_polling_address_method");
    EXPECT_FALSE(Logged("change_polling_address_method:Send(6)")) << lockState;
    EXPECT_TRUE(Logged("return_to_auto:Acknowledge(Note - Loop may be returned to automatic control.)"));
  }
  script.log.clear();
  script.values["lock_device_status_code"] = 2;
  Run("change_polling_address_method");
  EXPECT_TRUE(Logged("change_polling_address_method:Send(6)"));
}

TEST_F(MethodBodiesTest, LeavingFixedCurrentIsBoundedWhenTheDeviceKeepsRefusing) {
  script.replies[40] = 32;
  Run("leave_fixed_current_mode", true);
  EXPECT_EQ(std::count(script.log.begin(), script.log.end(), "leave_fixed_current_mode:Send(40)"), 10);
  EXPECT_FALSE(Logged("leave_fixed_current_mode:Acknowledge(|en|Note - Loop may be returned to automatic control.)"));
  EXPECT_NE(script.log.back().find("The loop may still be fixed."), std::string::npos);
}

TEST_F(MethodBodiesTest, LeavingFixedCurrentTakesNoReplyWithACommunicationErrorForConfirmation) {
  struct Case {
    int communicationErrors;
    long sends;
    const char* closing;
  };
  for (const Case& c : {Case{1, 2, "Note - Loop may be returned to automatic control."},
                        Case{10, 10, "The loop may still be fixed."}}) {
    SCOPED_TRACE(c.communicationErrors);
    script.log.clear();
    script.communicationErrors[40] = c.communicationErrors;
    Run("leave_fixed_current_mode", true);
    EXPECT_EQ(std::count(script.log.begin(), script.log.end(), "leave_fixed_current_mode:Send(40)"), c.sends);
    EXPECT_FALSE(Logged("leave_fixed_current_mode:DisplayResponseStatus(40,0)"));
    EXPECT_NE(script.log.back().find(c.closing), std::string::npos) << script.log.back();
  }
}

TEST_F(MethodBodiesTest, ScaledTrimSendsNoGainTrimFromAReadingItCannotFind) {
  ON_CALL(*m.kernel, ReadCollectionMember).WillByDefault([](const DDCollectionPtr&, const Variant&) {
    return DDObjectPtr();
  });
  Run("scaled_dac_trim");
  EXPECT_TRUE(Logged("scaled_dac_trim:Send(45)"));
  EXPECT_FALSE(Logged("scaled_dac_trim:Send(46)"));
  EXPECT_TRUE(Logged("leave_fixed_current_mode:Send(40)"));
  ASSERT_FALSE(m.gui->errors.empty());
  EXPECT_NE(m.gui->errors.front().find("5B7E0602methods.dd:1753,133: reference evaluates to Nothing"),
            std::string::npos);
}

TEST_F(MethodBodiesTest, LockRefusalsOfResetAndLocate) {
  script.values["lock_device_status_code"] = 1;
  Run("device_master_reset");
  EXPECT_FALSE(Logged("device_master_reset:Send(42)"));
  EXPECT_TRUE(Logged("auto_loop_msg:Acknowledge(Warning - Return control loop to automatic control.)"));
  script.log.clear();
  Run("method_find_device_H95");
  EXPECT_FALSE(Logged("method_find_device_H95:Send(72)"));
  script.log.clear();
  script.values["lock_device_status_code"] = 8;
  script.answers = {0, 0, -2};  // introduction, first wait, second wait cancelled
  Run("method_find_device_H95");
  EXPECT_EQ(std::count(script.log.begin(), script.log.end(), "method_find_device_H95:Send(72)"), 2);
}

TEST_F(MethodBodiesTest, TheRecipeChecksWhereItsBodySays) {
  script.moreStatus[2] = 0x08;
  const std::vector<std::string> shown = {
      "recipe:Acknowledge(|en|Warning - Loop should be removed from automatic control.)",
      "recipe:SelectFromList(|en|Which sensor?)", "recipe:SendTrans(140,2)", "recipe:GetMoreStatus",
      "recipe:DisplayXmtrStatus(device_specific_status_2,8)"};
  struct Case {
    std::deque<std::int32_t> answers;
    std::vector<std::string> tail;  // the calls after those shown above
  };
  const Case cases[] = {
      {{0, 1}, {"recipe:PutMessage(|en|Sensor read.)"}},
      // Cancelled at the status text: the check after it runs the abort method and ends the body.
      {{0, 1, -2}, {"auto_loop_msg:Acknowledge(Warning - Return control loop to automatic control.)"}},
  };
  for (const auto& c : cases) {
    script.log.clear();
    script.answers = c.answers;
    RunRecipe();
    auto expected = shown;
    expected.insert(expected.end(), c.tail.begin(), c.tail.end());
    EXPECT_EQ(script.log, expected);
  }
}

TEST_F(MethodBodiesTest, AnInternalErrorRunsTheRegisteredSafetyAbortMethodsInTheirOrderOnly) {
  script.undefinedCodes = {8};
  script.replies[40] = 8;
  RunBody(ThreeAbortMethodsBody, "three");
  EXPECT_EQ(MethodsRun(), (std::vector<std::string>{"three", "auto_loop_msg", "leave_fixed_current_mode"}));
  EXPECT_EQ(m.components->LastMethodOutcome(), MethodOutcome::Failed);

  // A refusal that is no internal error runs the library's whole list.
  script = Script{};
  script.replies[40] = 16;
  RunBody(ThreeAbortMethodsBody, "three");
  EXPECT_EQ(MethodsRun(), (std::vector<std::string>{"three", "auto_loop_msg", "AM_re_read_mapping",
                                                    "leave_fixed_current_mode"}));
  EXPECT_EQ(m.components->LastMethodOutcome(), MethodOutcome::Refused);
}

TEST_F(MethodBodiesTest, OnlyAbortMethodsRunInAnAbort) {
  DDObjectPtr context = std::make_shared<DDObject>();
  bool inAbort = true;
  // A menu loop would ask again for ever: its cancel ends nothing in an abort.
  for (const char* method : {"transmitter_loop_test", "device_master_reset"}) {
    EXPECT_THROW(m.model->ExecuteMethodBody(m.kernel, m.components, method, context, inAbort), ComError) << method;
  }
  EXPECT_TRUE(script.log.empty());
  Run("return_to_auto", true);
  EXPECT_EQ(script.log, (std::vector<std::string>{"return_to_auto:Acknowledge(Note - Loop may be returned to "
                                                  "automatic control.)"}));
  EXPECT_TRUE(m.components->Outcomes.empty()) << "an abort method records no outcome";
}

TEST_F(MethodBodiesTest, EveryRunEndsWithItsOutcome) {
  struct Case {
    const char* what;
    std::deque<std::int32_t> answers;
    std::uint8_t reply140;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"to its end", {0, 1}, 0, MethodOutcome::Completed},
      {"cancelled at a prompt", {0, -2}, 0, MethodOutcome::Cancelled},
      {"refused by the device", {0, 1}, 64, MethodOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    script = Script{};
    script.answers = c.answers;
    script.replies[140] = c.reply140;
    RunRecipe();
    EXPECT_EQ(m.components->LastMethodOutcome(), c.outcome);
  }
  // Leaving the loop test by Exit ends it through the abort path, yet completed.
  script = Script{};
  script.answers = {0, 4};
  Run("transmitter_loop_test");
  EXPECT_EQ(m.components->LastMethodOutcome(), MethodOutcome::Completed);
  // An error leaving the body fails the run.
  m.components->ClearMethodOutcome();
  ON_CALL(*m.kernel, ReadCollectionMember).WillByDefault([](const DDCollectionPtr&, const Variant&) -> DDObjectPtr {
    throw ComError(E_FAIL, "test", "lost");
  });
  EXPECT_THROW(Run("leave_fixed_current_mode"), ComError);
  EXPECT_EQ(m.components->LastMethodOutcome(), MethodOutcome::Failed);
}

// An undo the device did not confirm keeps a run that ends as planned, or at the user's choice,
// from passing for a success; a confirmed undo leaves the way out as it was.
TEST_F(MethodBodiesTest, AnUnconfirmedUndoOutweighsAPlainEndAndAWayOut) {
  struct Case {
    const char* what;
    std::int32_t choice;
    std::uint8_t undoReply;  // the response code to leaving fixed current mode
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"plain end, undo confirmed", 0, 0, MethodOutcome::Completed},
      {"way out, undo confirmed", 1, 0, MethodOutcome::EndedByChoice},
      {"plain end, undo refused", 0, 16, MethodOutcome::Refused},
      {"way out, undo refused", 1, 16, MethodOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    script = Script{};
    script.answers = {c.choice};
    script.replies[40] = c.undoReply;
    m.components->ClearMethodOutcome();
    RunBody(FixedCurrentWayOutBody, "way_out");
    EXPECT_EQ(Logged("leave_fixed_current_mode:Acknowledge(|en|Warning - The field device did not confirm leaving "
                     "fixed current mode. The loop may still be fixed.)"),
              c.undoReply != 0);
    EXPECT_EQ(m.components->LastMethodOutcome(), c.outcome);
  }
}

// A sensor type that cannot be found counts as no sensor at all: the method ends through the
// abort methods registered by then, and nothing is chosen or written.
TEST_F(MethodBodiesTest, RemappingEndsWhenTheSensorTypeCannotBeResolved) {
  ON_CALL(*m.kernel, ReadCollectionMember).WillByDefault([](const DDCollectionPtr&, const Variant&) {
    return DDObjectPtr();
  });
  Run("METHOD_variable_remapping");
  EXPECT_TRUE(Logged("METHOD_variable_remapping:SendCommand(140)"));
  EXPECT_FALSE(Logged("METHOD_variable_remapping:Send(51)"));
  EXPECT_EQ(MethodsRun(), (std::vector<std::string>{"METHOD_variable_remapping", "auto_loop_msg",
                                                    "AM_re_read_mapping"}));
  ASSERT_FALSE(m.gui->errors.empty());
  EXPECT_NE(m.gui->errors.front().find("methods.dd:3999,122: reference evaluates to Nothing"), std::string::npos)
      << m.gui->errors.front();
  EXPECT_EQ(m.components->LastMethodOutcome(), MethodOutcome::Failed);
}

TEST_F(MethodBodiesTest, AnUnsupportedHartRevisionSendsNothing) {
  script.values["universal_revision"] = 6;
  Run("METHOD_change_hart_rev_basic");
  EXPECT_TRUE(Logged("METHOD_change_hart_rev_basic:Acknowledge(Unsupported HART Revision. Method aborted.)"));
  EXPECT_FALSE(Logged("METHOD_change_hart_rev_basic:Send(17)"));
  EXPECT_EQ(MethodsRun(), (std::vector<std::string>{"METHOD_change_hart_rev_basic", "return_to_normal"}));
  EXPECT_EQ(m.components->LastMethodOutcome(), MethodOutcome::Refused);
}

// The warning a new sensor type or connection brings: confirmed it saves the run's values, cancelled
// it ends the method.
TEST_F(MethodBodiesTest, SensorChangeWarningSavesOnlyWhenConfirmed) {
  const std::string prompt =
      "Acknowledge(This will reset any Min/Max values tracking this sensor and any Min/Max values tracking "
      "Differential, Average, or First Good.)";
  for (const char* method : {"METHOD_change_min_max_type", "METHOD_change_min_max_connection"}) {
    for (const std::int32_t answer : {0, -2}) {
      SCOPED_TRACE(std::string(method) + " " + std::to_string(answer));
      script = Script{};
      script.answers = {answer};
      Run(method);
      std::vector<std::string> expected = {std::string(method) + ":" + prompt};
      if (answer == 0) expected.push_back(std::string(method) + ":SaveValues");
      EXPECT_EQ(script.log, expected);
      EXPECT_EQ(m.components->LastMethodOutcome(),
                answer == 0 ? MethodOutcome::Completed : MethodOutcome::Cancelled);
    }
  }
}

}  // namespace
}  // namespace qv
