// Method bodies against a recording builtin library: the exact calls of a path, with the user's
// answers and the device's response codes scripted per run.

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "devicemodel/framework/MethodRegistry.h"
#include "devicemodel/methods/run/MethodRun.h"
#include "devicemodel/tests/FakeModel.h"
#include "interfaces/testing/AbortMethodRegistrations.h"
#include "interfaces/testing/MockDDBuiltinLib.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace qv {
namespace {

using ::testing::_;
using testing::FakeModel;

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
  std::vector<std::pair<std::string, std::string>> registrations;  // every AddAbortMethod: method, abort method
  // When set, answers every prompt in place of answers: from the running method with its abort
  // methods at that moment ("method [abort, ...]", each once, sorted), the prompt and its number of
  // options (1 when it offers no list).
  std::function<std::int32_t(const std::string& state, const std::string& prompt, int options)> choose;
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
      script_.registrations.emplace_back(method_, name);
      registered_.push_back(name);
      return 0;
    });
    ON_CALL(*this, RemoveAbortMethod).WillByDefault([this](const std::string& name) {
      if (const auto found = std::find(registered_.begin(), registered_.end(), name); found != registered_.end()) {
        registered_.erase(found);
      }
      return 0;
    });
    ON_CALL(*this, RemoveAllAbortMethod).WillByDefault([this] {
      abortList_ = std::make_shared<DDItemList>();
      registered_.clear();
    });
    ON_CALL(*this, Acknowledge).WillByDefault([this](const std::string& prompt, const Variant&) {
      Log("Acknowledge(" + prompt + ")");
      return Answer(prompt);
    });
    ON_CALL(*this, Delay).WillByDefault([this](std::int32_t, const std::string& prompt, const Variant&) {
      Log("Delay(" + prompt + ")");
      Answer(prompt);
    });
    ON_CALL(*this, SelectFromList)
        .WillByDefault([this](const std::string& prompt, const Variant&, const std::string& options) {
          Log("SelectFromList(" + prompt + ")");
          const auto answer = Answer(prompt, OptionCount(options));
          return answer < 0 ? 0 : answer;
        });
    ON_CALL(*this, GetDevVarValue)
        .WillByDefault([this](const std::string& prompt, const Variant&, const std::string& name) {
          Log("GetDevVarValue(" + name + ")");
          return Answer(prompt);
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
      Answer(variable);
    });
    ON_CALL(*this, PutMessage).WillByDefault([this](const std::string& message, const Variant&) {
      Log("PutMessage(" + message + ")");
      Answer(message);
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
  // The options of a list in its first language ("|en|Yes;No" has two).
  static int OptionCount(const std::string& options) {
    const auto start = options.rfind('|', options.find(';')) + 1;
    const auto text = options.substr(start, options.find('|', start) - start);
    return static_cast<int>(std::count(text.begin(), text.end(), ';')) + 1;
  }
  std::int32_t Answer(const std::string& prompt, int options = 1) {
    if (script_.choose) {
      std::string state = method_ + " [";
      for (const auto& name : std::set<std::string>(registered_.begin(), registered_.end())) state += name + ",";
      const auto answer = script_.choose(state + "]", prompt, options);
      if (answer == -2) abort_ = true;
      return answer;
    }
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
  std::vector<std::string> registered_;  // the abort methods registered and not removed, in order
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

// The paths of a body through the options of its lists, one run a path. At each list a run takes
// the first option not yet taken in the same state and leaves the other new ones to later runs; the
// state is the prompt, the abort methods registered at that moment, the choice at the list before,
// and the two choices before the abort methods last changed (which sensor a registration is for).
// A run is cancelled at a list whose every option has been taken in its state, and after
// kPromptBound prompts (a loop that asks again without end).
class ChoicePaths {
public:
  static constexpr int kPromptBound = 400;

  // Starts the next run; false when every path has been taken.
  bool Next() {
    if (pending_.empty()) return false;
    forced_ = pending_.front();
    pending_.pop_front();
    taken_.clear();
    choices_.clear();
    registered_.clear();
    beforeChange_.clear();
    prompts_ = 0;
    return true;
  }

  // The answer to a prompt of the run under way (-2 cancels it); registered names the running
  // method and its abort methods.
  std::int32_t Choose(const std::string& registered, const std::string& prompt, int options) {
    if (++prompts_ > kPromptBound) return -2;
    if (options <= 1) return 0;
    if (registered != registered_) {
      registered_ = registered;
      beforeChange_ = Recent(2);
    }
    std::int32_t choice = 0;
    if (taken_.size() < forced_.size()) {
      choice = forced_[taken_.size()];
    } else {
      const std::string state = registered + "\n" + beforeChange_ + "\n" + Recent(1) + "\n" + prompt + "#";
      std::optional<std::int32_t> first;
      for (std::int32_t option = 0; option < options; ++option) {
        if (!seen_.insert(state + std::to_string(option)).second) continue;
        if (!first) {
          first = option;
        } else {
          auto other = taken_;
          other.push_back(option);
          pending_.push_back(std::move(other));
        }
      }
      if (!first) return -2;
      choice = *first;
    }
    taken_.push_back(choice);
    choices_.push_back(prompt + "=" + std::to_string(choice));
    return choice;
  }

private:
  // The last count choices of the run.
  std::string Recent(std::size_t count) const {
    std::string recent;
    for (auto i = choices_.size() - std::min(count, choices_.size()); i < choices_.size(); ++i) {
      recent += choices_[i] + "\n";
    }
    return recent;
  }

  std::deque<std::vector<std::int32_t>> pending_{{}};
  std::vector<std::int32_t> forced_;
  std::vector<std::int32_t> taken_;
  std::vector<std::string> choices_;  // "prompt=choice" of the run in order
  std::string registered_;            // at the list before
  std::string beforeChange_;
  std::set<std::string> seen_;
  int prompts_ = 0;
};

// The sensor, then the calibrator on at the user's choice, then the trim: the factory trim's undo
// of the sensor chosen at the first list is registered only at the last one, and only for a
// lower trim.
void SensorTrimChoicesBody(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                           DDObjectPtr& Obj, bool& InAbort) {
  std::int32_t sensor = 0;
  std::int32_t calibrator = 0;
  std::int32_t trim = 0;
  qv::MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
  if (run.SelectFromList("|en|Sensor?", "|en|Sensor 1;Sensor 2", sensor)) return;
  if (run.SelectFromList("|en|Calibrator?", "|en|On;Off", calibrator)) return;
  if (calibrator == 0) run.AddAbortMethod("METHOD_abort_turn_off_calibrator");
  for (;;) {
    if (run.SelectFromList("|en|Trim?", "|en|Lower;Upper;Exit", trim)) return;
    if (trim == 2) return;
    if (trim == 0) {
      run.AddAbortMethod(sensor == 0 ? "METHOD_abort_sensor_1_trim_factory" : "METHOD_abort_sensor_2_trim_factory");
    }
  }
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
  // The abort methods registered on every path of a run's lists (ChoicePaths), by the method and
  // by the abort methods it runs.
  std::set<std::pair<std::string, std::string>> RegistrationsOnEveryPath(const std::function<void()>& run) {
    ChoicePaths paths;
    script = Script{};
    script.choose = [&paths](const std::string& registered, const std::string& prompt, int options) {
      return paths.Choose(registered, prompt, options);
    };
    std::set<std::pair<std::string, std::string>> found;
    while (paths.Next()) {
      // A path that ends in an error keeps what it registered before.
      TryStep(run);
      found.insert(script.registrations.begin(), script.registrations.end());
      script.registrations.clear();
      script.log.clear();
    }
    return found;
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
  EXPECT_EQ(MethodsRun(),
            (std::vector<std::string>{"three", "auto_loop_msg", "AM_re_read_mapping", "leave_fixed_current_mode"}));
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
  EXPECT_EQ(MethodsRun(),
            (std::vector<std::string>{"METHOD_variable_remapping", "auto_loop_msg", "AM_re_read_mapping"}));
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
  EXPECT_EQ(m.components->LastMethodOutcome(), MethodOutcome::CannotRunAsSetUp);
}

// Hot backup without a second sensor does not apply: its message, then the new configuration keeps
// the run's values (not after a cancelled message, nor the older configuration); no hot backup
// command is sent.
TEST_F(MethodBodiesTest, HotBackupWithoutASecondSensorDoesNotApply) {
  struct Case {
    std::string method;
    std::int32_t answer;
    bool saved;
  } cases[] = {
      {"METHOD_configure_hot_backup_new", 0, true},
      {"METHOD_configure_hot_backup_new", -2, false},
      {"METHOD_configure_hot_backup", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method + " " + std::to_string(c.answer));
    script = Script{};
    script.values["sensor_2_type"] = 250;
    script.answers = {c.answer};
    m.components->ClearMethodOutcome();
    Run(c.method);
    EXPECT_TRUE(
        Logged(c.method + ":Acknowledge(|en|Both sensors must be configured before Hot Backup can be configured.)"));
    EXPECT_EQ(Logged(c.method + ":SaveValues"), c.saved);
    EXPECT_FALSE(Logged(c.method + ":SendCommand(50)"));
    EXPECT_EQ(m.components->LastMethodOutcome(), MethodOutcome::NotApplicable);
  }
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
      EXPECT_EQ(m.components->LastMethodOutcome(), answer == 0 ? MethodOutcome::Completed : MethodOutcome::Cancelled);
    }
  }
}

// A registration that depends on a choice lists before is found for each of that list's options,
// also behind a list whose own options were all taken before; a loop at a list ends.
TEST_F(MethodBodiesTest, ThePathsOfTheListsReachEveryRegistration) {
  const std::set<std::pair<std::string, std::string>> expected = {{"choices", "METHOD_abort_turn_off_calibrator"},
                                                                  {"choices", "METHOD_abort_sensor_1_trim_factory"},
                                                                  {"choices", "METHOD_abort_sensor_2_trim_factory"}};
  EXPECT_EQ(RegistrationsOnEveryPath([this] { RunBody(SensorTrimChoicesBody, "choices"); }), expected);
}

// The abort methods every body registers, on any path of its lists, are those of the list the
// end-to-end test of the undo methods reads: a new registration fails here until it is listed with
// its kind, and a pair no body registers any more leaves the list. An abort method has one kind, and
// only one listed as a message sends nothing.
TEST_F(MethodBodiesTest, EveryAbortMethodABodyRegistersIsListedWithItsKind) {
  const auto listed =
      testing::ReadAbortMethodRegistrations(QV_DEVICEMODEL_SOURCE_FOLDER "/tests/AbortMethodRegistrations.tsv");
  std::set<std::pair<std::string, std::string>> listedPairs;
  std::map<std::string, std::string> kinds;
  for (const auto& registration : listed) {
    listedPairs.emplace(registration.method, registration.abortMethod);
    EXPECT_EQ(kinds.emplace(registration.abortMethod, registration.kind).first->second, registration.kind)
        << registration.abortMethod << " is listed with two kinds";
  }
  std::set<std::pair<std::string, std::string>> registered;
  for (const std::string method : MethodTable()) registered.merge(RegistrationsOnEveryPath([&] { Run(method); }));
  for (const auto& [method, abortMethod] : registered) {
    EXPECT_TRUE(listedPairs.count({method, abortMethod}))
        << "not listed: " << method << "\t" << abortMethod << "\t(undo, message or re-read)";
  }
  for (const auto& [method, abortMethod] : listedPairs) {
    EXPECT_TRUE(registered.count({method, abortMethod}))
        << "listed, never registered: " << method << " " << abortMethod;
  }
  for (const auto& [abortMethod, kind] : kinds) {
    script = Script{};
    Run(abortMethod, true);
    const bool sends = std::any_of(script.log.begin(), script.log.end(),
                                   [](const std::string& call) { return call.find(":Send") != std::string::npos; });
    EXPECT_EQ(sends, kind != "message") << abortMethod << " (" << kind << ")";
  }
}

}  // namespace
}  // namespace qv
