// What each kind of prompt takes from the user's answers, run end to end against the simulated
// transmitter: a message, a list and a value prompt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "frame/host/commands/MethodOutcome.h"
#include "frame/host/console/LatestRecords.h"
#include "frame/tests/AnswerDescriptor.h"
#include "frame/tests/MethodEndToEndFixture.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"

namespace qv {
namespace {

using testing::AnswerDescriptor;
using testing::AnswerSourceKind;
using testing::AnswerSourceName;

class MethodAnswers : public MethodEndToEnd {
protected:
  SimConfiguration& Config() { return device->State().configuration; }
  bool Parameter3Cleared() const {
    const auto& tracking = device->State().configuration.minMax[2];
    return !tracking.minimum && !tracking.maximum;
  }
};

constexpr const char* kResetWarning =
    "Warning - This method will delete the recorded Minimum and Maximum Temperature Values for 3 variable.";
constexpr const char* kMessageRefusal = "is no answer to this message";

// A message goes on only at an empty line or "ok", ends the method at "cancel" or "abort", and asks
// again at any other text: "no" at the warning never clears the values, and a stray line never
// shifts the later answers.
TEST_F(MethodAnswers, AMessageGoesOnOnlyAtAnEmptyLineOrOk) {
  struct Case {
    const char* script;  // the warning, then the closing text
    bool cleared;
    int warnings;  // times the warning was shown
    int refusals;  // answers asked again
    MethodOutcome outcome;
  } cases[] = {
      {"\n\n", true, 1, 0, MethodOutcome::Completed},
      {"ok\nOK\n", true, 1, 0, MethodOutcome::Completed},
      {"cancel\n", false, 1, 0, MethodOutcome::Cancelled},
      {"abort\n", false, 1, 0, MethodOutcome::Cancelled},
      {"Abort\n", false, 1, 0, MethodOutcome::Cancelled},
      {"no\nabort\n", false, 1, 1, MethodOutcome::Cancelled},
      {"no\n", false, 1, 1, MethodOutcome::Cancelled},  // then no more answers
      {"no\nyes\n0\n\n\n", true, 1, 3, MethodOutcome::Completed},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    device = std::make_shared<SimulatedQ480>();
    for (auto& tracking : Config().minMax) {
      tracking.minimum = 10.0f;
      tracking.maximum = 30.0f;
    }
    console.str("");
    answers.clear();
    Start(c.script);
    Run("METHOD_reset_parameter3");
    EXPECT_EQ(Parameter3Cleared(), c.cleared);
    EXPECT_EQ(device->CommandCount(204), c.cleared ? 1u : 0u);
    EXPECT_EQ(CountShown(kResetWarning), c.warnings);
    EXPECT_EQ(CountOnConsole(kMessageRefusal), static_cast<std::size_t>(c.refusals)) << console.str();
    EXPECT_EQ(Outcome(), c.outcome);
  }
  EXPECT_NE(console.str().find("\"no\" is no answer to this message: an empty line or \"ok\" goes on, \"cancel\" "
                               "or \"abort\" ends the method"),
            std::string::npos)
      << console.str();
}

// The same at the output note of a method that changes the device's output: "no" is asked again,
// "abort" ends the method before anything is written.
TEST_F(MethodAnswers, NoAtAnOutputNoteChangesNothing) {
  for (const char* script : {"no\nabort\n", "abort\n"}) {
    SCOPED_TRACE(script);
    device = std::make_shared<SimulatedQ480>();
    Config().dynamicVariableCodes[0] = 4;
    Config().suspendNonPvAlarm = 2;
    answers.clear();
    Start(script);
    Run("METHOD_reset_hot_backup");
    EXPECT_TRUE(Shown("Pressing OK will change device output."));
    EXPECT_EQ(device->CommandCount(161), 0u);
    EXPECT_EQ(device->CommandCount(51), 0u);
    EXPECT_EQ(Config().suspendNonPvAlarm, 2);
    EXPECT_EQ(Outcome(), MethodOutcome::Cancelled);
  }
}

// "abort" is a word of messages and lists: at a list without an option of that name it cancels, at
// a list offering "Abort" the option wins, and at a text prompt it is the value.
TEST_F(MethodAnswers, AbortCancelsAListUnlessTheListOffersIt) {
  Start("\nabort\n");
  Run("transmitter_loop_test");
  EXPECT_EQ(device->CommandCount(40), 0u);
  EXPECT_EQ(Outcome(), MethodOutcome::Cancelled);

  device = std::make_shared<SimulatedQ480>();
  Config().loggedStatus = {0x01, 0, 0, 0, 0};
  answers.clear();
  Start("abort\n");
  Run("clear_log");
  EXPECT_EQ(device->CommandCount(179), 0u);
  EXPECT_EQ(Outcome(), MethodOutcome::EndedByChoice);

  // Tagging: the tag typed as "abort" is stored, upper case as packed ASCII holds it.
  device = std::make_shared<SimulatedQ480>();
  answers.clear();
  Start("0\nabort\nA longer tag\n3\n");
  Run("method_configure_device");
  EXPECT_EQ(Config().tag.substr(0, 5), "ABORT");
  EXPECT_EQ(Outcome(), MethodOutcome::Completed);
}

// An empty line keeps the value shown as current at a number, a list and a text prompt alike, and
// the device is sent that value.
TEST_F(MethodAnswers, AnEmptyLineKeepsTheShownValueAtEveryKindOfValuePrompt) {
  struct Case {
    const char* kind;
    const char* method;
    const char* script;
    std::function<void(SimConfiguration&)> setUp;
    std::function<bool(const SimConfiguration&)> kept;
    const char* shown;  // the current value as the prompt shows it
  } cases[] = {
      {"number", "configure_message_2_method", "\n\n\n\n\n\n\n\n\n\n\n\n\n",
       [](SimConfiguration& c) { c.burstMessages[1].updatePeriod = 64000; },
       [](const SimConfiguration& c) { return c.burstMessages[1].updatePeriod == 64000; }, "value [2 s]"},
      {"list", "configure_message_2_method", "\n\n\n\n\n\n\n\n\n\n\n\n\n",
       [](SimConfiguration& c) {
         c.burstMessages[1].command = 2;
         c.burstMessages[1].triggerMode = 0;
       },
       [](const SimConfiguration& c) { return c.burstMessages[1].command == 2 && c.burstMessages[1].triggerMode == 0; },
       "value [Percent of Range]"},
      {"text", "method_configure_device", "0\n\n\n3\n", [](SimConfiguration& c) { c.tag = "KEEP-ME"; },
       [](const SimConfiguration& c) { return c.tag.rfind("KEEP-ME", 0) == 0; }, "value [KEEP-ME]"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    device = std::make_shared<SimulatedQ480>();
    c.setUp(Config());
    console.str("");
    answers.clear();
    Start(c.script);
    Run(c.method);
    EXPECT_TRUE(c.kept(Config()));
    EXPECT_NE(console.str().find(c.shown), std::string::npos) << console.str();
    EXPECT_EQ(Outcome(), MethodOutcome::Completed) << console.str();
  }
}

// A refused value names the limit it breaks: the polling address is from 0 to 63 (its range gives
// only the upper bound, its size the lower), a burst slot is one of its choices.
TEST_F(MethodAnswers, ARefusalNamesTheLimitBroken) {
  struct Case {
    const char* method;
    const char* script;
    const char* refusal;
  } cases[] = {
      {"change_polling_address_method", "\n-1\n5\n\n", "\"-1\" is outside what it holds: from 0 to 63;"},
      {"change_polling_address_method", "\n64\n5\n\n", "\"64\" is outside what it holds: from 0 to 63;"},
      {"configure_message_2_method", "\n33\n9\ncancel\n\n", "\"9\" is none of the choices;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    device = std::make_shared<SimulatedQ480>();
    console.str("");
    answers.clear();
    Start(c.script);
    Run(c.method);
    EXPECT_NE(console.str().find(c.refusal), std::string::npos) << console.str();
  }
}

// A burst slot lists the device variables it may name and takes one by its number or its text; a
// current code outside the list is shown as it is and kept by an empty line.
TEST_F(MethodAnswers, ABurstSlotListsItsChoicesAndTakesThemByNumberOrText) {
  Config().burstMessages[1].triggerUnits = 32;
  Config().burstMessages[1].slotCodes[0] = 250;
  // Warning, Process Variables, the first slot kept, the second and third by text, the fourth by
  // number, continuous, the rate, then the texts to the end.
  Start("\n33\n\nNot Used\nSensor 2 Temp\n1\n0\n\n\n\n\n\n");
  Run("configure_message_2_method");
  const std::string shown = console.str();
  EXPECT_NE(shown.find("value [250]"), std::string::npos) << shown;
  EXPECT_NE(shown.find(": Sensor 2 Temp\n"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("is not a number"), std::string::npos) << shown;
  const auto& slots = Config().burstMessages[1].slotCodes;
  EXPECT_EQ(slots[0], 250);
  EXPECT_EQ(slots[1], 250);
  EXPECT_EQ(slots[2], 3);
  EXPECT_EQ(slots[3], 1);
  EXPECT_EQ(Outcome(), MethodOutcome::Completed) << shown;
}

// The console's words read alike in any case at every kind of prompt, from a file, a pipe and a
// terminal (a case each). A message that closes by itself takes none of them: the word stays for
// the next prompt (here the long tag), where it is read by that prompt's rule.
class MethodAnswersFrom : public MethodAnswers, public ::testing::WithParamInterface<AnswerSourceKind> {};

TEST_P(MethodAnswersFrom, TheConsoleWordsReadAlikeAtEveryPrompt) {
  enum class Means { GoesOn, Cancels, IsTheValue };
  struct Word {
    const char* text;
    Means atMessageOrList;
    Means atValue;
  } words[] = {
      {"", Means::GoesOn, Means::GoesOn},           {"ok", Means::GoesOn, Means::GoesOn},
      {"OK", Means::GoesOn, Means::GoesOn},         {"cancel", Means::Cancels, Means::Cancels},
      {"Cancel", Means::Cancels, Means::Cancels},   {"CANCEL", Means::Cancels, Means::Cancels},
      {"abort", Means::Cancels, Means::IsTheValue}, {"ABORT", Means::Cancels, Means::IsTheValue},
  };
  enum class Prompt { Message, List, Value, ClosesByItself };
  struct Kind {
    Prompt prompt;
    const char* method;
    const char* before;  // the answers up to the prompt
    const char* after;   // the answers after it, to the end
  } kinds[] = {
      {Prompt::Message, "METHOD_reset_parameter3", "", "\n"},
      {Prompt::List, "method_configure_device", "", "3\n"},  // no current choice: a keep word asks again
      {Prompt::Value, "method_configure_device", "0\n", "\n3\n"},
      {Prompt::ClosesByItself, "method_configure_device", "0\n\n", "3\n"},
  };
  constexpr const char* kSaved = "Device Identification Tag has been saved.";
  // The tag stores upper case, the long tag the text as typed.
  const auto isAbort = [](std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text.rfind("abort", 0) == 0;
  };
  const AnswerSourceKind source = GetParam();
  for (const auto& kind : kinds) {
    for (const auto& word : words) {
      SCOPED_TRACE(std::string(AnswerSourceName(source)) + " " + kind.method + " " + kind.before + "[" + word.text +
                   "]");
      device = std::make_shared<SimulatedQ480>();
      for (auto& tracking : Config().minMax) tracking.maximum = 30.0f;
      console.str("");
      const AnswerDescriptor given(source, std::string(kind.before) + word.text + "\n" + kind.after);
      StartWith(std::make_unique<AnswerReader>(given.Descriptor(), -1));
      Run(kind.method);
      const bool value = kind.prompt == Prompt::Value || kind.prompt == Prompt::ClosesByItself;
      const Means means = value ? word.atValue : word.atMessageOrList;
      EXPECT_EQ(Outcome(), means == Means::Cancels ? MethodOutcome::Cancelled : MethodOutcome::Completed)
          << console.str();
      if (kind.prompt == Prompt::Message) {
        EXPECT_EQ(Parameter3Cleared(), means == Means::GoesOn);
      }
      if (kind.prompt == Prompt::Value) {
        EXPECT_EQ(isAbort(Config().tag), means == Means::IsTheValue);
      }
      if (kind.prompt == Prompt::ClosesByItself) {
        EXPECT_EQ(isAbort(Config().longTag), means == Means::IsTheValue);
        const auto& shows = gui->Shows();
        const auto saved =
            std::find_if(shows.begin(), shows.end(), [&](const auto& shown) { return shown.prompt == kSaved; });
        ASSERT_NE(saved, shows.end());
        EXPECT_EQ(saved->answer, "") << "the message closed by itself";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EverySource, MethodAnswersFrom,
                         ::testing::Values(AnswerSourceKind::File, AnswerSourceKind::Pipe, AnswerSourceKind::Terminal),
                         [](const auto& info) { return std::string(AnswerSourceName(info.param)); });

// A value prompt shows its unit in the DTM's language, as the device data has it.
TEST_F(MethodAnswers, AValuePromptShowsItsUnitInTheDtmsLanguage) {
  struct Case {
    const char* language;
    const char* unit;
  } cases[] = {{"en", "degC"}, {"de", "\u00B0C"}, {"fr", "\u00B0C"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    device = std::make_shared<SimulatedQ480>();
    console.str("");
    // Warning, the simulated value, the simulation prompt, the return's closing note.
    Start("\n123.5\n\n\n");
    session->Components()->DDGUI()->SetLanguageID(c.language);
    Run("METHOD_sensor_1_temperature");
    EXPECT_NE(console.str().find(std::string(" ") + c.unit + "]\n"), std::string::npos) << console.str();
    EXPECT_EQ(Outcome(), MethodOutcome::Completed);
  }
}

// Every method of the device ends on answers of blank lines only, within its own waits (each
// message's time, a wait shown again right after itself counted once): a wait that only a cancel
// ends takes the blank lines as stray and is cancelled when they run out.
TEST_F(MethodAnswers, EveryListedMethodEndsOnBlankAnswers) {
  Start("");
  const auto methods = ListMethods(*session);
  ASSERT_GT(methods.size(), 50u);
  constexpr std::size_t kMostShows = 400;
  for (const auto& method : methods) {
    SCOPED_TRACE(method.name);
    device = std::make_shared<SimulatedQ480>();
    answers.clear();
    Start(std::string(40, '\n'));
    // A run that keeps showing messages is stopped by Ctrl-C, and fails.
    StopAfterShows(kMostShows);
    const auto start = loop->Now();
    Run(method.name);
    EXPECT_NE(Outcome(), MethodOutcome::NotRun);
    std::int64_t ownWaits = 0;
    const MethodConsoleContainer::Shown* previous = nullptr;
    for (const auto& shown : gui->Shows()) {
      const bool again = previous && previous->title == shown.title && previous->prompt == shown.prompt;
      if (shown.delay != -1 && !again) ownWaits += std::max(shown.delay, 2) * 1000;
      previous = &shown;
    }
    EXPECT_LE(loop->Now() - start, ownWaits) << gui->Shows().size() << " messages shown";
  }
}

// A long stream of valid answers (the loop test at 20 mA, over and over) keeps only the latest
// messages in the console's records, while the run's verdict still sees the cancel at its end.
TEST_F(MethodAnswers, ALongRunOfAnswersKeepsOnlyTheLatestMessages) {
  constexpr std::size_t kPasses = 2 * kLatestRecords;
  std::string script = "\n";
  for (std::size_t pass = 0; pass < kPasses; ++pass) script += "1\n\n";
  Start(script);
  Run("transmitter_loop_test");
  EXPECT_EQ(gui->ShownCount(), 1 + 2 * kPasses + 3)
      << "the warning, each pass, the list left, the undo's wait and note";
  EXPECT_EQ(gui->Shows().size(), kLatestRecords);
  EXPECT_LE(gui->UserMessages().size(), kLatestRecords);
  EXPECT_LE(gui->Messages().size(), kLatestRecords);
  EXPECT_EQ(gui->Shows().back().prompt, kLoopNote);
  EXPECT_EQ(device->CommandCount(40), kPasses + 1) << "each pass and the undo";
  EXPECT_FALSE(Fixed());
  EXPECT_EQ(ConsoleVerdict(Outcome(), gui->Cancelled(), gui->CancelledUnanswered()), MethodOutcome::Cancelled);
}

// Answers that would never end the method end it as a cancel, saying why: a line longer than the
// reader's bound, and refused answers in a row from a script (on a terminal a person reads each
// refusal). A byte-order mark before the first line is skipped. The abort methods run: the loop
// leaves its fixed current.
TEST_F(MethodAnswers, AnswersThatWouldNeverEndTheMethodEndItAsACancel) {
  const std::string tooLong(AnswerReader::kLongestLine + 1, 'x');
  struct Case {
    const char* what;
    AnswerSourceKind source;
    std::string script;  // the loop test: warning, 4 mA, its note, then Exit
    unsigned sends;      // of command 40: the fix and its undo
    MethodOutcome outcome;
    const char* because;  // why the answers ended, else ""
  } cases[] = {
      {"byte-order mark", AnswerSourceKind::File, "\xEF\xBB\xBF\n0\n\n4\n\n\n", 2, MethodOutcome::Completed, ""},
      {"long line", AnswerSourceKind::File, "\n0\n" + tooLong + "\n\n4\n", 2, MethodOutcome::Cancelled,
       "an answer line is longer than 4096 bytes"},
      {"long line piped", AnswerSourceKind::Pipe, "\n0\n" + tooLong + "\n\n4\n", 2, MethodOutcome::Cancelled,
       "an answer line is longer than 4096 bytes"},
      {"blank lines at a list", AnswerSourceKind::Pipe, "\n" + std::string(1000, '\n'), 0, MethodOutcome::Cancelled,
       "5 answers in a row were refused"},
      {"refused at a message", AnswerSourceKind::File,
       "\n0\n" + std::string(200, 'x').append("\nno\n").append("no\nno\nno\nno\n"), 2, MethodOutcome::Cancelled,
       "5 answers in a row were refused"},
      {"blank lines on a terminal", AnswerSourceKind::Terminal, "\n" + std::string(12, '\n'), 0,
       MethodOutcome::Cancelled, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    device = std::make_shared<SimulatedQ480>();
    console.str("");
    const AnswerDescriptor given(c.source, c.script);
    StartWith(std::make_unique<AnswerReader>(given.Descriptor(), -1));
    Run("transmitter_loop_test");
    EXPECT_EQ(Outcome(), c.outcome) << console.str();
    EXPECT_EQ(gui->AnswersEndedBecause(), c.because);
    EXPECT_FALSE(Fixed());
    EXPECT_EQ(device->CommandCount(40), c.sends);
  }
}

// The ways out a method offers end at the user's choice; a Ctrl-C or answers that run out at the
// same prompt stay a cancel.
TEST_F(MethodAnswers, TheWaysOutAMethodOffersEndAtTheUsersChoice) {
  struct Case {
    const char* method;
    const char* script;
    unsigned command;  // the command the way out leaves unsent
    MethodOutcome verdict;
  } cases[] = {
      {"device_master_reset", "\n0\n\n", 42, MethodOutcome::EndedByChoice},
      {"device_master_reset", "\nCancel. Do not reset this device\n\n", 42, MethodOutcome::EndedByChoice},
      {"device_master_reset", "\ncancel\n\n", 42, MethodOutcome::Cancelled},
      {"configure_alarm_and_saturation_method", "\n3\n\n", 155, MethodOutcome::EndedByChoice},
      {"configure_alarm_and_saturation_method", "\nEXIT\n\n", 155, MethodOutcome::EndedByChoice},
      {"configure_alarm_and_saturation_method", "\n", 155, MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.script);
    device = std::make_shared<SimulatedQ480>();
    answers.clear();
    Start(c.script);
    Run(c.method);
    EXPECT_EQ(device->CommandCount(c.command), 0u);
    EXPECT_EQ(ConsoleVerdict(Outcome(), gui->Cancelled(), gui->CancelledUnanswered()), c.verdict);
  }
}

}  // namespace
}  // namespace qv
