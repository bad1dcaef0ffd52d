#pragma once
// The fixture of the device methods run end to end: the kernel facade, the device data model's
// method bodies, the builtin library, the communication wrapper and the HART communication DTM
// against the simulated transmitter, with the user's answers scripted and time running on the
// manual event loop.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <functional>
#include <cstdio>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/session/OnlineDtm.h"
#include "frame/host/console/MethodConsoleContainer.h"
#include "frame/host/commands/MethodRunner.h"
#include "frame/simdevice/SimCommandTable.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/automation/Variant.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"

namespace qv {

class MethodEndToEnd : public ::testing::Test {
protected:
  // Texts and commands many transcripts hold.
  static constexpr const char* kLoopWarning = "Warning - Loop should be removed from automatic control.";
  static constexpr const char* kLoopNote = "Note - Loop may be returned to automatic control.";
  static constexpr const char* kReturnControl = "Warning - Return control loop to automatic control.";
  // One text of two language segments, both shown to an English user.
  static constexpr const char* kOutputChangeWarning =
      "Warning - Pressing Next will change device output.Put loop in manual.Warning - Pressing OK will change "
      "device output.Put loop in manual.";
  // The kernel reads a sensor's type and connection before the first command that depends on them.
  static constexpr const char* kSensor1TypeRead = "cmd 140: 00";
  static constexpr const char* kSensor2TypeRead = "cmd 140: 01";

  static void SetUpTestSuite() {
    RegistryHive::SetDefault(RegistryHive::InMemory());
    RegisterModuleFile(QV_DTMCORELIB_PATH);
    RegisterModuleFile(QV_TXDEVDESC_PATH);
  }

  // Connects with the given answers of the user, one a line.
  void Start(const std::string& script) {
    answers.str(script);
    StartWith(std::make_unique<AnswerReader>(answers));
  }
  // Connects with the answers the reader gives (a descriptor: a file, a pipe, a terminal).
  void StartWith(std::unique_ptr<AnswerReader> reader) {
    interrupts = 0;
    gui = std::make_shared<MethodConsoleContainer>(std::move(reader), &console, &errors);
    session = std::make_unique<OnlineDtm>(gui);
    channel = HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device));
    const auto result = session->Connect(channel);
    ASSERT_EQ(result.outcome, OnlineDtm::Outcome::Connected) << result.message;
  }

  // A run that keeps showing messages gets Ctrl-C at every one past that many, so that it ends.
  void StopAfterShows(std::size_t most) {
    gui->Interrupts = [this, most] {
      const std::size_t shown = gui->ShownCount();
      return shown > most ? static_cast<int>(shown - most) : 0;
    };
  }

  // Ctrl-C while the first message holding the text is shown.
  void InterruptAt(const std::string& text) {
    gui->Interrupts = [this] { return interrupts; };
    gui->OnShow = [this, text](const MethodConsoleContainer::Shown& shown) {
      if (interrupts == 0 && shown.prompt.find(text) != std::string::npos) interrupts = 1;
    };
  }

  void Run(const std::string& method) {
    std::string error;
    ASSERT_TRUE(RunMethod(*session, method, error)) << error;
  }

  bool Shown(const std::string& text) const {
    const auto prompts = gui->Prompts();
    return std::any_of(prompts.begin(), prompts.end(),
                       [&](const std::string& prompt) { return prompt.find(text) != std::string::npos; });
  }
  int CountShown(const std::string& text) const {
    const auto prompts = gui->Prompts();
    return static_cast<int>(std::count_if(prompts.begin(), prompts.end(), [&](const std::string& prompt) {
      return prompt.find(text) != std::string::npos;
    }));
  }
  // How often the console printed the text.
  std::size_t CountOnConsole(const std::string& text) const {
    const std::string printed = console.str();
    std::size_t count = 0;
    for (auto at = printed.find(text); at != std::string::npos; at = printed.find(text, at + 1)) ++count;
    return count;
  }
  MethodOutcome Outcome() { return LastMethodOutcome(*session); }
  bool Fixed() const { return device->State().configuration.fixedLoopCurrent.has_value(); }
  float StoredLoopCurrent() { return static_cast<float>(session->Read("loopCurrent")->Value().ToDouble()); }

  // Records the request bytes of a command as the device receives them.
  void RecordRequests(std::uint16_t number) {
    const SimCommandRow original = *device->Commands().Find(number);
    SimCommandRow spy = original;
    spy.handler = [this, original](SimCommandContext& c) {
      requests.push_back(c.request);
      return original.handler(c);
    };
    device->Commands().Add(spy);
  }

  // From now on records each command the device receives as "cmd N: request bytes in hex", with
  // the number of messages shown before it, so that Transcript() can put it among the prompts.
  void RecordTranscript() {
    transcriptStart = gui->Shows().size();
    sentCommands.clear();
    for (const auto number : device->Commands().Numbers()) {
      const SimCommandRow original = *device->Commands().Find(number);
      SimCommandRow spy = original;
      spy.handler = [this, original](SimCommandContext& c) {
        std::string entry = "cmd " + std::to_string(c.command) + ":";
        for (const auto byte : c.request) {
          char hex[4];
          std::snprintf(hex, sizeof hex, " %02X", byte);
          entry += hex;
        }
        sentCommands.push_back({gui->Shows().size(), entry});
        return original.handler(c);
      };
      device->Commands().Add(spy);
    }
  }
  // The prompts shown and the commands received since RecordTranscript(), in the order they came.
  std::vector<std::string> Transcript() const {
    std::vector<std::string> transcript;
    auto command = sentCommands.begin();
    const auto& shows = gui->Shows();
    for (std::size_t shown = transcriptStart; shown <= shows.size(); ++shown) {
      for (; command != sentCommands.end() && command->first <= shown; ++command) transcript.push_back(command->second);
      if (shown < shows.size()) transcript.push_back(shows[shown].prompt);
    }
    return transcript;
  }
  // Compares the transcript line by line, so that a failure shows the difference.
  void ExpectTranscript(const std::vector<std::string>& expected) const {
    const auto joined = [](const std::vector<std::string>& lines) {
      std::string text;
      for (const auto& line : lines) text += line + "\n";
      return text;
    };
    EXPECT_EQ(joined(Transcript()), joined(expected));
  }

  // The main path of a method: how the device starts, the user's answers, and the prompts and
  // commands expected in their order.
  struct MainPath {
    const char* method;
    const char* script;
    std::vector<std::string> transcript;
    std::function<void(SimDeviceState&)> setUp = nullptr;
    MethodOutcome outcome = MethodOutcome::Completed;
  };
  // Runs each main path on a new transmitter and compares its whole transcript.
  void ExpectMainPaths(const std::vector<MainPath>& paths) {
    for (const auto& path : paths) {
      SCOPED_TRACE(path.method);
      device = std::make_shared<SimulatedQ480>();
      if (path.setUp) path.setUp(device->State());
      answers.clear();
      Start(path.script);
      RecordTranscript();
      Run(path.method);
      ExpectTranscript(path.transcript);
      EXPECT_EQ(Outcome(), path.outcome);
    }
  }

  // After each accepted trim of the command the device stays "update in progress" for good.
  void TrimNeverFinishes(std::uint16_t command) {
    const SimCommandRow original = *device->Commands().Find(command);
    SimCommandRow endless = original;
    endless.handler = [this, original](SimCommandContext& context) {
      auto result = original.handler(context);
      device->State().configuration.trimUpdateReads = 1000;
      return result;
    };
    device->Commands().Add(endless);
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<SimulatedQ480> device = std::make_shared<SimulatedQ480>();
  std::istringstream answers;
  std::ostringstream console;
  std::ostringstream errors;  // the library's error reports
  std::shared_ptr<MethodConsoleContainer> gui;
  int interrupts = 0;  // Ctrl-C presses of InterruptAt
  std::shared_ptr<HartCommunicationDtm> channel;
  std::unique_ptr<OnlineDtm> session;
  std::vector<std::vector<std::uint8_t>> requests;
  std::size_t transcriptStart = 0;
  std::vector<std::pair<std::size_t, std::string>> sentCommands;  // messages shown before, entry
};

}  // namespace qv
