// Device methods run end to end: the kernel facade, the device data model's method bodies, the
// builtin library, the communication wrapper and the HART communication DTM against the simulated
// transmitter, with the user's answers scripted and time running on the manual event loop.

#include <gtest/gtest.h>

#include "frame/host/commands/MethodOutcome.h"
#include "frame/tests/AnswerDescriptor.h"
#include "frame/tests/MethodEndToEndFixture.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IWaitForCancelRecord.h"

namespace qv {
namespace {

TEST_F(MethodEndToEnd, LoopTestTo20mAAndBackThroughBusyAnswers) {
  // Warning, "20 mA", the fixed-output note, "Exit"; then the two busy texts and the closing note.
  Start("\n1\n\n4\n\n\n\n");
  gui->OnShow = [this](const MethodConsoleContainer::Shown& shown) {
    if (shown.prompt.find("fixed at") != std::string::npos) {
      EXPECT_TRUE(Fixed());
      EXPECT_FLOAT_EQ(*device->State().configuration.fixedLoopCurrent, 20.0f);
      // Busy past the wrapper's five attempts, twice.
      device->InjectFault(SimFault::BusyOn(40).Times(10));
    }
  };
  const auto before = device->CommandCount(40);
  Run("transmitter_loop_test");
  EXPECT_TRUE(Shown("Field device output is fixed at 20.000 mA."));
  EXPECT_EQ(CountShown("Busy"), 2);
  EXPECT_EQ(CountShown("Returning field device to original output."), 3);
  EXPECT_TRUE(Shown("Note - Loop may be returned to automatic control."));
  EXPECT_EQ(device->CommandCount(40) - before, 12u);
  EXPECT_FALSE(Fixed());
  EXPECT_GE(loop->Now(), 9000) << "three 3-second waits on the loop's clock";
  EXPECT_EQ(gui->Shows().front().title, "Perform Loop Test");
  EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Completed) << "Exit ends the test as planned";
}

TEST_F(MethodEndToEnd, CancelInTheMiddleOfEveryLoopFixingMethodReturnsTheLoopToAutomatic) {
  struct Case {
    const char* method;
    const char* script;  // answers up to the cancel; the abort method's note is confirmed
  } cases[] = {
      {"transmitter_loop_test", "\n0\n\ncancel\n\n"},
      {"transmitter_dac_trim", "\n\n\ncancel\n\n"},
      {"scaled_dac_trim", "\n0\n\n\ncancel\n\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.method);
    device = std::make_shared<SimulatedQ480>();
    Start(c.script);
    Run(c.method);
    EXPECT_GE(device->CommandCount(40), 2u);
    EXPECT_FALSE(Fixed());
    EXPECT_TRUE(Shown("Note - Loop may be returned to automatic control."));
    EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Cancelled);
  }
}

// Ctrl-C while the output is fixed answers the open message with cancel: the abort methods return
// the loop to automatic control, and the run counts as cancelled.
TEST_F(MethodEndToEnd, CtrlCCancelsTheOpenMessageAndTheAbortMethodsRun) {
  Start("\n0\n\n\n\n\n\n");
  int pressed = 0;
  gui->Interrupts = [&pressed] { return pressed; };
  gui->OnShow = [&pressed](const MethodConsoleContainer::Shown& shown) {
    if (shown.prompt.find("fixed at") != std::string::npos) pressed = 1;
  };
  Run("transmitter_loop_test");
  EXPECT_NE(console.str().find("Field device output is fixed at 4.000 mA.\n> (Ctrl-C: cancelled)\n"), std::string::npos)
      << console.str();
  EXPECT_FALSE(Fixed());
  EXPECT_TRUE(Shown("Note - Loop may be returned to automatic control."));
  EXPECT_TRUE(gui->Cancelled());
  EXPECT_EQ(CountShown("Choose Analog Output Level"), 1) << "one Ctrl-C cancels one message";
}

TEST_F(MethodEndToEnd, AnalogOutputTrimTrimsBothPointsAndLeavesFixedCurrent) {
  // Three notes, zero reading, "No", reading again, "Yes", the 20 mA note, gain reading, "Yes",
  // the closing note of leaving fixed current mode.
  Start("\n\n\n4.05\n1\n4.02\n0\n\n19.97\nYes\n\n");
  Run("transmitter_dac_trim");
  const auto& configuration = device->State().configuration;
  EXPECT_NEAR(configuration.loopCurrentZeroTrim, -0.07f, 1e-4);
  EXPECT_NEAR(configuration.loopCurrentGainTrim, 16.0f / 15.97f, 1e-4);
  EXPECT_EQ(device->CommandCount(45), 2u);
  EXPECT_EQ(device->CommandCount(46), 1u);
  EXPECT_FALSE(Fixed());
  EXPECT_EQ(CountShown("Note - Loop may be returned to automatic control."), 1);
  EXPECT_FLOAT_EQ(StoredLoopCurrent(), 0.0f) << "the last reply of command 40 left fixed current mode";
}

TEST_F(MethodEndToEnd, ScaledTrimConvertsTheReadingsFromTheUsersScale) {
  // Warning, "Change", low 3 and high 3 (refused), low 1 and high 5, "Proceed", two notes, the
  // readings 1.0125 and 5 with "Yes" each, the note before 20 mA, the closing note.
  Start("\nChange\n3\n3\n\n1\n5\nProceed\n\n\n1.0125\nYes\n\n5\nYes\n\n");
  RecordRequests(45);
  RecordRequests(46);
  Run("scaled_dac_trim");
  EXPECT_TRUE(Shown("High - Low = 0 is invalid."));
  EXPECT_TRUE(Shown("Calibration will be scaled from 1.000 mA to 5.000 mA."));
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FLOAT_EQ(std::bit_cast<float>(std::uint32_t(requests[0][0]) << 24 | std::uint32_t(requests[0][1]) << 16 |
                                       std::uint32_t(requests[0][2]) << 8 | requests[0][3]),
                  4.05f);
  EXPECT_NEAR(device->State().configuration.loopCurrentZeroTrim, -0.05f, 1e-4);
  EXPECT_NEAR(device->State().configuration.loopCurrentGainTrim, 1.0f, 1e-4);
  EXPECT_FALSE(Fixed());
}

TEST_F(MethodEndToEnd, TrimReadingOutOfRangeIsAskedAgain) {
  // The zero trim's first reading is refused once; the second is taken and confirmed, the gain
  // trim is confirmed at once.
  struct Case {
    const char* reading;
    const char* refusal;
  } cases[] = {{"9", "Value was too high"}, {"3.0", "Value was too low"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reading);
    device = std::make_shared<SimulatedQ480>();
    Start(std::string("\n\n\n") + c.reading + "\n\n4.0\n0\n\n20\n0\n\n");
    Run("transmitter_dac_trim");
    EXPECT_EQ(CountShown(c.refusal), 1);
    EXPECT_EQ(CountShown("Is this equal to the reference meter?"), 2) << "no question after a refusal";
    EXPECT_EQ(device->CommandCount(45), 2u);
    EXPECT_EQ(device->CommandCount(46), 1u);
    EXPECT_FALSE(Shown("Aborting method due to last error"));
    EXPECT_FALSE(Fixed());
  }
}

TEST_F(MethodEndToEnd, SimulatedAlarmFixesTheOutputAtTheAlarmLevelTheDeviceIsSetTo) {
  struct Case {
    std::uint8_t alarmSelection;
    float current;
  } cases[] = {{0, 21.5f}, {1, 3.75f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.alarmSelection));
    device = std::make_shared<SimulatedQ480>();
    auto& configuration = device->State().configuration;
    configuration.alarmSelection = c.alarmSelection;
    configuration.highAlarmLevel = 21.5f;
    configuration.lowAlarmLevel = 3.75f;
    // Warning, "Simulate Alarm", the fixed-output note, "Exit", the closing note.
    Start("\n2\n\n4\n\n");
    std::optional<float> fixedAt;
    gui->OnShow = [&](const MethodConsoleContainer::Shown& shown) {
      if (shown.prompt.find("fixed at") != std::string::npos) fixedAt = configuration.fixedLoopCurrent;
    };
    Run("transmitter_loop_test");
    gui->OnShow = nullptr;
    ASSERT_TRUE(fixedAt.has_value());
    EXPECT_FLOAT_EQ(*fixedAt, c.current);
    EXPECT_EQ(device->CommandCount(189), 1u);
    EXPECT_FALSE(Fixed());
  }
}

TEST_F(MethodEndToEnd, AValueThatIsNoNumberIsAskedAgainWithItsReason) {
  // Warning, "Other", three typed values that do not convert, then 12 mA; the fixed note, "Exit".
  Start("\n3\nabc\n1e999\n0x10\n12\n\n4\n\n\n");
  gui->OnShow = [this](const MethodConsoleContainer::Shown& shown) {
    if (shown.prompt.find("fixed at") != std::string::npos) {
      EXPECT_FLOAT_EQ(*device->State().configuration.fixedLoopCurrent, 12.0f);
    }
  };
  Run("transmitter_loop_test");
  const std::string shown = console.str();
  EXPECT_NE(shown.find("\"abc\" is not a number; enter it again"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\"1e999\" is out of range; enter it again"), std::string::npos) << shown;
  EXPECT_NE(shown.find("\"0x10\" is not a number; enter it again"), std::string::npos) << shown;
  EXPECT_TRUE(Shown("Field device output is fixed at 12.000 mA."));
  EXPECT_FALSE(Fixed());
}

// A refused answer is echoed as set echoes a value: control bytes as \xNN, cut after 60
// characters, so that what was typed or piped cannot drive the terminal.
TEST_F(MethodEndToEnd, ARefusedAnswerIsEchoedWithoutItsControlBytesAndCut) {
  const std::string hostile = "\x1b[2J" + std::string(100, 'x') + "\x07\xff";
  Start("\n3\n" + hostile + "\n12\n\n4\n\n\n");
  Run("transmitter_loop_test");
  const std::string shown = console.str();
  for (const char raw : {'\x1b', '\x07', '\xff'}) EXPECT_EQ(shown.find(raw), std::string::npos) << int(raw);
  EXPECT_NE(shown.find("\"\\x1B[2J" + std::string(56, 'x') + "...\" is not a number; enter it again"),
            std::string::npos)
      << shown;
  EXPECT_TRUE(Shown("Field device output is fixed at 12.000 mA."));
}

TEST_F(MethodEndToEnd, AnInternalErrorAfterFixingTheLoopStillLeavesFixedCurrent) {
  // Response code 8 is not one of command 45's: the library reports an internal error.
  device->InjectFault(SimFault::RefusalOn(45, 8));
  Start("\n\n\n4.0\n\n");
  Run("transmitter_dac_trim");
  const auto& messages = gui->Messages();
  EXPECT_TRUE(std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
    return message.find("Response code \"8\" for command \"45\" not found!") != std::string::npos;
  }));
  EXPECT_FALSE(Fixed());
  EXPECT_TRUE(Shown("Note - Loop may be returned to automatic control."));
  // The console prints the report, although it shows the messages itself.
  EXPECT_NE(errors.str().find("Response code \"8\" for command \"45\" not found!"), std::string::npos) << errors.str();
}

TEST_F(MethodEndToEnd, AnEmptyLineConfirmsOnlyAShownChoice) {
  // The warning, an empty line at the level list (no choice shown: asked again), then Exit.
  Start("\n\n4\n\n");
  Run("transmitter_loop_test");
  EXPECT_NE(console.str().find("no current choice"), std::string::npos) << console.str();
  EXPECT_EQ(device->CommandCount(40), 0u) << "the first option (4 mA) was not taken";
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
}

TEST_F(MethodEndToEnd, LeavingFixedCurrentTakesNoCommunicationErrorForSuccessAndGivesUp) {
  Start("\n0\n\ncancel\n\n");
  gui->OnShow = [this](const MethodConsoleContainer::Shown& shown) {
    if (shown.prompt.find("fixed at") != std::string::npos) {
      device->InjectFault(SimFault::CommErrorOn(40).Always());
    }
  };
  Run("transmitter_loop_test");
  EXPECT_EQ(CountShown("Returning field device to original output."), 10);
  EXPECT_TRUE(Shown("The loop may still be fixed."));
  EXPECT_FALSE(Shown("Note - Loop may be returned to automatic control."));
  EXPECT_TRUE(Fixed());
}

// A communication error the library aborts the send on ends the run as the device's refusal,
// naming the command and the error, never as a cancel without an account.
TEST_F(MethodEndToEnd, ACommunicationErrorOnASendEndsTheRunNamingItsCommand) {
  for (const auto& fault : {SimFault::CommErrorOn(40).Times(1), SimFault::CommErrorOn(40).Always()}) {
    device = std::make_shared<SimulatedQ480>();
    device->InjectFault(fault);
    Start("\n1\n\n4\n\n\n");
    Run("transmitter_loop_test");
    EXPECT_EQ(Outcome(), MethodOutcome::Refused);
    EXPECT_TRUE(Shown("Command 40: communication error 0x88")) << console.str();
  }
}

TEST_F(MethodEndToEnd, PollingAddressChangeSendsAddressAndLoopCurrentMode) {
  Start("\n5\n\n");
  RecordRequests(6);
  Run("change_polling_address_method");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], (std::vector<std::uint8_t>{5, 0}));
  EXPECT_EQ(device->State().configuration.pollingAddress, 5);
  EXPECT_TRUE(Shown("Note - Loop may be returned to automatic control."));

  device = std::make_shared<SimulatedQ480>();
  requests.clear();
  Start("\n0\n\n");
  RecordRequests(6);
  Run("change_polling_address_method");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0], (std::vector<std::uint8_t>{0, 1}));
}

TEST_F(MethodEndToEnd, ALockedDeviceIsNotSentCommandSix) {
  device->State().configuration.lockCode = 1;
  Start("\n\n\n");
  Run("change_polling_address_method");
  EXPECT_TRUE(Shown("The device is locked."));
  EXPECT_EQ(device->CommandCount(6), 0u);
  EXPECT_EQ(CountShown("Note - Loop may be returned to automatic control."), 1) << "return_to_auto ran";
}

TEST_F(MethodEndToEnd, LockAndUnlock) {
  Start("Lock\nUnlock\n");
  Run("lock_unlock_device");
  EXPECT_EQ(device->State().configuration.lockCode, 3);
  EXPECT_EQ(CountShown("Method Complete"), 1);
  Run("lock_unlock_device");
  EXPECT_EQ(device->State().configuration.lockCode, 0);
  EXPECT_EQ(device->CommandCount(71), 2u);
  EXPECT_EQ(device->CommandCount(76), 4u);
}

TEST_F(MethodEndToEnd, ProcessorResetLocateAndMappingReRead) {
  Start("\nContinue. Reset this device\n\n\n\n");
  Run("device_master_reset");
  EXPECT_EQ(device->CommandCount(42), 1u);
  EXPECT_TRUE(Shown("Processor has been reset."));
  EXPECT_EQ(device->CommandCount(180), 1u);

  // Locate: the introduction, then squawks every 5 seconds until the device cannot squawk. A
  // person answers each message that waits for an answer as it comes; from the third squawk on
  // the device answers "unable to squawk".
  testing::LiveAnswerPipe person;
  StartWith(std::make_unique<AnswerReader>(person.Descriptor(), -1));
  gui->OnShow = [this, &person, unableToSquawk = false](const MethodConsoleContainer::Shown& shown) mutable {
    if (shown.delay == -1) person.Say("");
    if (unableToSquawk || device->State().squawks < 3) return;
    device->InjectFault(SimFault::RefusalOn(72, 9).Always());
    unableToSquawk = true;
  };
  Run("method_find_device_H95");
  EXPECT_EQ(device->State().squawks, 3u);
  EXPECT_TRUE(Shown("The device was found in the field."));
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);

  const auto before50 = device->CommandCount(50);
  Run("AM_re_read_mapping");
  EXPECT_EQ(device->CommandCount(50), before50 + 1);
}

// "Cancel to conclude" is Locate Device's way out: a cancel typed while the wait shows ends it at
// the user's choice at its next showing; the wait takes the other lines left there as stray, so
// that a later cancel is reached, each a refused answer: 5 in a row end the answers (an endless
// stream of blank lines); Ctrl-C and answers that have run out end it as a cancel at once, within
// the wait's own 5 s.
TEST_F(MethodEndToEnd, LocateEndsAtItsWayOutOrWhenTheAnswersEnd) {
  struct Case {
    const char* script;
    bool ctrlC;  // pressed while the wait shows
    unsigned squawks;
    int strays;  // lines dropped at the wait
    MethodOutcome verdict;
    const char* because = "";  // why the answers ended early
  } cases[] = {
      {"\ncancel\n", false, 2, 0, MethodOutcome::EndedByChoice},
      {"\n\n\ncancel\n", false, 2, 2, MethodOutcome::EndedByChoice},
      {"\n", false, 1, 0, MethodOutcome::Cancelled},
      {"\n\n\n\n\n", false, 2, 4, MethodOutcome::Cancelled},
      {"\n\n\n", true, 1, 0, MethodOutcome::Cancelled},
      {"\n\n\n\n\n\n\n\n\n\n", false, 2, 5, MethodOutcome::Cancelled, "5 answers in a row were refused"},
      {"\n\n\n\n\n\n\ncancel\n", false, 2, 5, MethodOutcome::Cancelled, "5 answers in a row were refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    device = std::make_shared<SimulatedQ480>();
    console.str("");
    answers.clear();
    Start(c.script);
    if (c.ctrlC) {
      InterruptAt("Cancel to conclude.");
    } else {
      StopAfterShows(100);  // a wait that never ends fails the case
    }
    const auto start = loop->Now();
    Run("method_find_device_H95");
    EXPECT_LE(loop->Now() - start, 10000) << "two showings of the wait at most";
    const auto record = std::dynamic_pointer_cast<IWaitForCancelRecord>(session->Components());
    ASSERT_TRUE(record);
    EXPECT_FALSE(record->WaitingForCancel()) << "the wait is no longer marked";
    EXPECT_EQ(device->State().squawks, c.squawks);
    EXPECT_EQ(gui->Shows().back().answer, "cancel");
    EXPECT_NE(gui->Shows().back().delay, -1);
    EXPECT_EQ(CountOnConsole("dropped"), static_cast<std::size_t>(c.strays)) << console.str();
    EXPECT_EQ(ConsoleVerdict(Outcome(), gui->Cancelled(), gui->CancelledUnanswered()), c.verdict);
    EXPECT_EQ(gui->AnswersEndedBecause(), c.because);
  }
}

// A stray line at each showing of Locate Device's wait, from a person on a pipe that stays open:
// the refusals add up over the showings, and the fifth in a row ends the answers.
TEST_F(MethodEndToEnd, StrayLinesAtLocatesRepeatedWaitAddUpToTheEndOfTheAnswers) {
  testing::LiveAnswerPipe person;
  StartWith(std::make_unique<AnswerReader>(person.Descriptor(), -1));
  StopAfterShows(100);  // a wait that never ends fails the test
  gui->OnShow = [&person](const MethodConsoleContainer::Shown& shown) { person.Say(shown.delay == -1 ? "" : "stray"); };
  Run("method_find_device_H95");
  EXPECT_EQ(CountOnConsole("\"stray\" is no answer to this message: dropped"), 5u) << console.str();
  EXPECT_EQ(gui->AnswersEndedBecause(), "5 answers in a row were refused");
  EXPECT_EQ(ConsoleVerdict(Outcome(), gui->Cancelled(), gui->CancelledUnanswered()), MethodOutcome::Cancelled);
}

// The output is fixed only after the user is told to connect the meter and which level comes; the
// abort method takes it out of fixed current (0 mA) and closes with the loop note.
TEST_F(MethodEndToEnd, OutputMethodsMainPathsTellBeforeTheyFixTheOutput) {
  ExpectMainPaths({
      // Zero reading 4.05 ("No"), 4.02 ("Yes"); gain reading 19.97 ("Yes").
      {"transmitter_dac_trim",
       "\n\n\n4.05\n1\n4.02\n0\n\n19.97\nYes\n\n",
       {kLoopWarning, "Connect reference meter.", "Setting field device output to 4.000 mA.",
        "cmd 2:", "cmd 40: 40 80 00 00", "Enter Reference Meter value:", "cmd 45: 40 81 99 9A",
        "Field device output 4.000 mA - Is this equal to the reference meter?", "Enter Reference Meter value:",
        "cmd 45: 40 80 A3 D7", "Field device output 4.000 mA - Is this equal to the reference meter?",
        "Setting field device output to 20.000 mA.", "cmd 40: 41 A0 00 00", "Enter Reference Meter value:",
        "cmd 46: 41 9F C2 8F", "Field device output 20.000 mA - Is this equal to the reference meter?",
        "Returning field device to original output.", "cmd 40: 00 00 00 00", kLoopNote}},
      // Scale changed to 1..5; readings 1.0125 and 5 go out as 4.05 and 20 mA.
      {"scaled_dac_trim",
       "\nChange\n1\n5\nProceed\n\n\n1.0125\nYes\n\n5\nYes\n\n",
       {kLoopWarning,
        "Calibration will be scaled from 4.000 mA to 20.000 mA.",
        "Set Scale - Low Output value:",
        "Set Scale - High Output value:",
        "Calibration will be scaled from 1.000 mA to 5.000 mA.",
        "Connect reference meter.",
        "Setting field device output to 4.000 mA.",
        "cmd 2:",
        "cmd 40: 40 80 00 00",
        "Enter Reference Meter value:",
        "cmd 45: 40 81 99 9A",
        "Scaled Output: 1.000 mA equal readout device?",
        "Setting field device output to 20.000 mA.",
        "cmd 40: 41 A0 00 00",
        "Enter Reference Meter value:",
        "cmd 46: 41 A0 00 00",
        "Scaled Output: 5.000 mA equal readout device?",
        "Returning field device to original output.",
        "cmd 40: 00 00 00 00",
        kLoopNote}},
      // 20 mA, then Exit: the list comes again after the fixed note, and only the abort method's
      // closing note follows.
      {"transmitter_loop_test",
       "\n1\n\n4\n\n",
       {kLoopWarning, "Choose Analog Output Level:", "cmd 2:", "cmd 40: 41 A0 00 00",
        "Field device output is fixed at 20.000 mA.",
        "Choose Analog Output Level:", "Returning field device to original output.", "cmd 40: 00 00 00 00", kLoopNote}},
  });
}

// The lock method proposes the device's state (the confirmed proposal is what command 71 carries);
// the reset closes with its report and the loop note.
TEST_F(MethodEndToEnd, DeviceServiceMainPathsFromTheDevicesState) {
  const auto locked = [](SimDeviceState& state) { state.configuration.lockCode = 1; };
  const char* lockPrompt = "If locked, the device must be unlocked before changing configuration.";
  ExpectMainPaths({
      {"lock_unlock_device", "\n\n", {"cmd 76:", lockPrompt, "cmd 71: 00", "cmd 76:", "Method Complete"}},
      {"lock_unlock_device", "\n\n", {"cmd 76:", lockPrompt, "cmd 71: 03", "cmd 76:", "Method Complete"}, locked},
      {"device_master_reset",
       "\nContinue. Reset this device\n\n\n",
       {kLoopWarning, "cmd 76:", kLoopWarning, "cmd 42:", "Processor Reset in progress\r\nPlease wait...",
        "cmd 180:", "Processor has been reset.", kLoopNote}},
      {"change_polling_address_method",
       "\n5\n\n",
       {kLoopWarning, "cmd 76:", kSensor2TypeRead, kSensor1TypeRead, "cmd 15:", "cmd 7:", "Enter Polling Address",
        "cmd 6: 05 00", kLoopNote}},
      {"AM_re_read_mapping", "", {"cmd 50:", kSensor2TypeRead, kSensor1TypeRead, "cmd 15:", "cmd 14:"}},
  });
}

TEST_F(MethodEndToEnd, MethodListHasTheLabels) {
  Start("");
  const auto methods = ListMethods(*session);
  const auto it = std::find_if(methods.begin(), methods.end(),
                               [](const MethodEntry& entry) { return entry.name == "transmitter_loop_test"; });
  ASSERT_NE(it, methods.end());
  EXPECT_EQ(it->label, "Perform Loop Test");
  EXPECT_TRUE(std::none_of(methods.begin(), methods.end(), [](const MethodEntry& entry) {
    return entry.name.starts_with("__KVX__");
  })) << "the DTM's own methods are not listed";
  std::string error;
  EXPECT_FALSE(RunMethod(*session, "no_such_method", error));
  EXPECT_NE(error.find("no_such_method"), std::string::npos);
}

// The notices other methods end with send nothing and show their one text.
TEST_F(MethodEndToEnd, LoopNoticesShowTheirTextAlone) {
  ExpectMainPaths({
      {"auto_loop_msg", "\n", {kReturnControl}},
      {"return_to_auto", "\n", {kLoopNote}},
      {"method_complete", "", {"Method Complete"}},
      {"warning_message",
       "\n",
       {"WARN-Remove loop from automatic control before sending. You may return loop to automatic control after "
        "sending."}},
      {"finish_squawk", "\n", {"Device in Find Mode. Select OK to turn off."}},
      {"return_to_normal", "\n", {"NOTE-Loop may be returned to automatic control"}},
  });
}

}  // namespace
}  // namespace qv
