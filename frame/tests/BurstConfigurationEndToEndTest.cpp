// The burst configuration methods run end to end against the simulated transmitter.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "frame/tests/MethodEndToEndFixture.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"

namespace qv {
namespace {

class BurstConfiguration : public MethodEndToEnd {
protected:
  SimBurstMessage& Message(std::size_t index) { return device->State().configuration.burstMessages[index]; }
};

TEST_F(BurstConfiguration, MessageMethodsWriteTheEditedMessageAndSwitchItOn) {
  struct Case {
    const char* what;
    const char* method;
    std::size_t message;
    bool triggerUnits;   // the message has a temperature unit for its trigger (104 refuses a level without)
    std::uint8_t lock;   // the lock status byte
    const char* script;  // warning, content, [variables], trigger mode, [level], rates, texts, note
    std::uint16_t content;
    std::uint8_t triggerMode;
    std::uint8_t mode;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"process variables, window", "configure_message_2_method", 1, true, 0, "\n33\n\n\n\n\n1\n30\n\n\n\n", 33, 1, 1,
       MethodOutcome::Completed},
      {"device status on change", "configure_message_3_method", 2, true, 0, "\n48\n4\n5\n\n\n\n", 48, 4, 1,
       MethodOutcome::Completed},
      // On-change for PV only is asked again from the content on.
      {"on change refused, then continuous", "configure_message_2_method", 1, true, 0, "\n1\n4\n\n\n0\n\n\n", 1, 0, 1,
       MethodOutcome::Completed},
      // The trigger is refused after the message was switched on: the user is told.
      {"trigger refused", "configure_message_3_method", 2, false, 0, "\n1\n1\n30\n\n\n\n\n\n", 1, 0, 1,
       MethodOutcome::Refused},
      {"locked for all hosts", "configure_message_2_method", 1, true, 0x08, "\n\n\n", 1, 0, 0,
       MethodOutcome::CannotRunAsSetUp},
      // Locked by this host alone: not refused.
      {"locked by the primary master", "configure_message_2_method", 1, true, 0x05, "\n2\n0\n\n\n", 2, 0, 1,
       MethodOutcome::Completed},
      {"cancelled at the trigger mode", "configure_message_2_method", 1, true, 0, "\n2\ncancel\n\n", 1, 0, 0,
       MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    Message(c.message).triggerUnits = c.triggerUnits ? 32 : 250;
    device->State().configuration.lockStatus = c.lock;
    Start(c.script);
    Run(c.method);
    EXPECT_EQ(Message(c.message).command, c.content);
    EXPECT_EQ(Message(c.message).triggerMode, c.triggerMode);
    EXPECT_EQ(Message(c.message).mode, c.mode);
    // The notice names the message switched on: "Burst Message 3" for configure_message_3_method.
    EXPECT_EQ(
        Shown("Burst Message " + std::to_string(c.message + 1) + " is switched on and bursts with its former trigger."),
        c.outcome == MethodOutcome::Refused && c.mode == 1);
    EXPECT_EQ(CountShown(kLoopNote), 1) << "the note once, from the run or from return_to_auto";
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

// The update rates are shown and typed in seconds (stored as counts of 1/32 ms); a message variable
// of one byte, a negative rate, NaN and a rate beyond four bytes are asked again with the reason.
TEST_F(BurstConfiguration, PromptsTakeEngineeringValuesAndRefuseWhatTheVariableCannotHold) {
  Message(1).triggerUnits = 32;
  const std::uint8_t firstSlot = Message(1).slotCodes[0];
  // Warning, content, the first variable (300 refused, then kept), three variables, trigger mode,
  // level, the triggered rate (-5 and nan refused), the default rate (200000 s refused), texts.
  Start("\n33\n300\n\n\n\n\n1\n30\n-5\nnan\n0.5\n200000\n3600\n\n\n\n\n");
  Run("configure_message_2_method");
  EXPECT_EQ(Message(1).updatePeriod, 16000u);
  EXPECT_EQ(Message(1).maxUpdatePeriod, 115200000u);
  EXPECT_EQ(Message(1).slotCodes[0], firstSlot) << "the refused code is not sent";
  const std::string shown = console.str();
  for (const char* text : {"value [1 s]", "value [60 s]", "\"300\" is none of the choices",
                           "\"-5\" is outside what it holds: from 0 to 134217.7 s", "\"nan\" is not a number",
                           "\"200000\" is outside what it holds"}) {
    EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
  }
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
}

// A command the wrapper could not send (a value that does not fit its request) is never reported
// as the previous reply's success: the run ends through its abort method and 107 never goes out.
TEST_F(BurstConfiguration, ACommandThatWasNotSentEndsTheRunWithoutTheSuccessNote) {
  Message(1).triggerUnits = 32;
  const std::uint8_t firstSlot = Message(1).slotCodes[0];
  RecordRequests(107);
  Start("\n33\n\n\n\n\n0\n\n\n\n\n");
  gui->OnShow = [this](const MethodConsoleContainer::Shown& shown) {
    if (shown.prompt.find("Enter Trigger Mode") == std::string::npos) return;
    session->Components()->DDWorkerDB()->WriteValue(DDDefinition::Create("compat_burst_vars_0_1", DDItemKind::Variable),
                                                    Variant(std::int32_t{300}));
  };
  Run("configure_message_2_method");
  gui->OnShow = nullptr;
  EXPECT_TRUE(requests.empty()) << "command 107 reached the device";
  EXPECT_EQ(Message(1).slotCodes[0], firstSlot);
  EXPECT_EQ(CountShown(kLoopNote), 1) << "from return_to_auto";
  EXPECT_NE(Outcome(), MethodOutcome::Completed);
}

TEST_F(BurstConfiguration, MessageWriteBackSendsInOrderAndAWarningReadsTheMessageBack) {
  device->State().configuration.burstMessages[1].triggerUnits = 32;
  std::vector<std::uint16_t> sent;
  for (const std::uint16_t number : {103, 104, 105, 107, 108, 109}) {
    const SimCommandRow original = *device->Commands().Find(number);
    SimCommandRow spy = original;
    spy.handler = [&sent, original, number](SimCommandContext& c) {
      sent.push_back(number);
      auto result = original.handler(c);
      if (number == 107) result.responseCode = 8;  // burst condition conflict: a warning
      return result;
    };
    device->Commands().Add(spy);
  }
  Start("\n9\n\n\n\n\n2\n25\n\n\n\n");
  sent.clear();  // the reads of the connection
  Run("configure_message_2_method");
  // From the first write on (the dialog's reads before it are the kernel's).
  const auto writes = std::find(sent.begin(), sent.end(), 107);
  EXPECT_EQ(std::vector<std::uint16_t>(writes, sent.end()),
            (std::vector<std::uint16_t>{107, 105, 108, 109, 103, 105, 104}));
  EXPECT_EQ(Message(1).command, 9) << "the content chosen, not the one read back";
  EXPECT_FLOAT_EQ(Message(1).triggerLevel, 25.0f);
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
}

TEST_F(BurstConfiguration, CommunicationChangeSwitchesBetweenPolledAndBurst) {
  struct Case {
    const char* what;
    const char* method;
    int refused;         // the command the device refuses once, 0 none
    int refusal;         // its response code
    const char* script;  // warning, burst mode, [content, variables], the note
    std::array<std::uint8_t, 3> modes;
    std::uint16_t content;
    std::uint8_t firstSlot;
    std::uint64_t modeWrites;
    MethodOutcome outcome;
  };
  const Case cases[] = {
      {"polled", "communication_change_method", 0, 0, "\n0\n\n", {0, 0, 0}, 1, 250, 3, MethodOutcome::Completed},
      {"burst with process variables",
       "communication_change_method",
       0,
       0,
       "\n1\n33\n4\n\n\n\n\n",
       {1, 1, 1},
       33,
       4,
       1,
       MethodOutcome::Completed},
      {"burst without variable prompts",
       "communication_change_method_menu_display",
       0,
       0,
       "\n1\n9\n\n",
       {1, 1, 1},
       9,
       250,
       1,
       MethodOutcome::Completed},
      {"burst, PV only",
       "communication_change_method",
       0,
       0,
       "\n1\n1\n\n",
       {1, 1, 1},
       1,
       250,
       1,
       MethodOutcome::Completed},
      // The first message refuses: the others stay as they were.
      {"polled, refused",
       "communication_change_method",
       109,
       9,
       "\n0\n\n\n",
       {1, 1, 1},
       1,
       250,
       1,
       MethodOutcome::Refused},
      // Locked by another host: the device refuses the write with 16, and the send check shows it.
      {"mode refused, locked elsewhere",
       "communication_change_method",
       109,
       16,
       "\n1\n48\n\n\n",
       {1, 1, 1},
       48,
       250,
       1,
       MethodOutcome::Refused},
      {"cancelled at the burst mode",
       "communication_change_method",
       0,
       0,
       "\ncancel\n\n",
       {1, 1, 1},
       1,
       250,
       0,
       MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    for (std::size_t i = 0; i < 3; ++i) Message(i).mode = 1;
    if (c.refused != 0) device->InjectFault(SimFault::RefusalOn(c.refused, c.refusal));
    Start(c.script);
    Run(c.method);
    EXPECT_EQ((std::array<std::uint8_t, 3>{Message(0).mode, Message(1).mode, Message(2).mode}), c.modes);
    EXPECT_EQ(Message(0).command, c.content);
    EXPECT_EQ(Message(0).slotCodes[0], c.firstSlot);
    EXPECT_EQ(device->CommandCount(109), c.modeWrites);
    EXPECT_EQ(CountShown(kLoopNote), 1);
    EXPECT_EQ(Shown("Access restricted"), c.refusal == 16);
    EXPECT_EQ(Outcome(), c.outcome);
  }
}

// Message 2 with process variables, windowed at 30: the checks, the message read, the prompts in
// their order, then the write-back: slots, content, mode, periods, the read-back, the trigger.
TEST_F(BurstConfiguration, MessageMainPath) {
  ExpectMainPaths({{"configure_message_2_method",
                    "\n33\n\n\n\n\n1\n30\n\n\n\n",
                    {kLoopWarning,
                     "cmd 76:",
                     kSensor2TypeRead,
                     kSensor1TypeRead,
                     "cmd 15:",
                     "cmd 105: 01",
                     "cmd 105: 01",
                     "Enter Message Content",
                     "Enter First and Trigger Variable",
                     "Enter Second Variable",
                     "Enter Third Variable",
                     "Enter Fourth Variable",
                     "Enter Trigger Mode",
                     "Enter Trigger Level",
                     "Enter Triggered Update Rate",
                     "Enter Default Update Rate",
                     "cmd 107: 02 FA FA FA FA FA FA FA 01",  // the slots kept: sensor 1, then none
                     "cmd 108: 00 21 01",
                     "cmd 109: 01 01",
                     "cmd 103: 01 00 00 7D 00 00 1D 4C 00",
                     "cmd 105: 01",
                     "cmd 104: 01 01 00 20 41 F0 00 00",
                     kLoopNote},
                    [](SimDeviceState& state) { state.configuration.burstMessages[1].triggerUnits = 32; }}});
}

}  // namespace
}  // namespace qv
