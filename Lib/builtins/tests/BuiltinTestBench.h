#pragma once
// BuiltinTestBench: a builtin library object on the kernel test bench (real kernel and database,
// scripted communication) with a GUI manager whose user answers come from a script and whose
// messages are recorded.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "Lib/builtins/CDDBuiltinLib.h"
#include "Lib/kernel/testing/KernelTestBench.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDLocalValue.h"

namespace qv::testing {

class DialogGui : public FakeDTMGUI {
public:
  struct Shown {
    std::int32_t icon;
    std::string title;
    std::string prompt;
    std::int32_t delay;
    bool withInput;
  };
  struct Answer {
    std::int32_t result = 0;
    Variant input;  // put into the input variable when not Empty
  };

  std::deque<Answer> Answers;  // a message without an answer is confirmed (0)
  std::vector<Shown> Messages;
  std::vector<std::int32_t> HiddenIds;
  std::int32_t NextId = 1;

  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& DisplayId, MessageKind::Kind Icon, const std::string& Title,
                                            const std::string& Prompt, const std::string&, std::int32_t DelayTime,
                                            const DDVariablePtr& InputVar) override {
    Messages.push_back({Icon, Title, Prompt, DelayTime, InputVar != nullptr});
    DisplayId = NextId++;
    if (Answers.empty()) return UserMessageAnswer::Confirmed;
    const Answer answer = Answers.front();
    Answers.pop_front();
    if (InputVar && !answer.input.IsEmpty()) InputVar->SetValue(answer.input);
    return static_cast<UserMessageAnswer::Answer>(answer.result);
  }
  void HideUserMessage(std::int32_t DisplayId) override { HiddenIds.push_back(DisplayId); }
};

class BuiltinTestBench {
public:
  KernelTestBench bench;
  std::shared_ptr<DialogGui> gui = std::make_shared<DialogGui>();

  BuiltinTestBench() {
    bench.Gui = gui;
    bench.Components->Gui = gui;
    gui->SetComponentModel(bench.Components);
  }

  // A builtin object for a run of method on context (the method is registered by the caller).
  std::shared_ptr<CDDBuiltinLib> Start(const std::string& method, const DDObjectPtr& context = nullptr) {
    auto lib = std::make_shared<CDDBuiltinLib>();
    lib->SetComponentModel(bench.Components);
    lib->Initialize(context, method);
    return lib;
  }

  static DDLocalValuePtr Status() { return std::make_shared<DDLocalValue>(3); }
};

}  // namespace qv::testing
