// The alert, self-test, status-log and summary methods run end to end against the simulated
// transmitter.

#include <array>

#include "frame/tests/MethodCaseFixture.h"

namespace qv {
namespace {

using StatusAndLogMethods = MethodCaseEndToEnd;

// Compared with the whole last prompt, not searched for inside one, so nothing may be added to it
// or shown after it.
constexpr const char* kLoopReminder = "Warning - Return control loop to automatic control.";

// The position of text among the prompts, or -1.
int PromptIndex(const std::vector<std::string>& prompts, const std::string& text) {
  // The first match wins; a text that is shown again later keeps its earliest position.
  for (std::size_t i = 0; i < prompts.size(); ++i) {
    if (prompts[i].find(text) != std::string::npos) return static_cast<int>(i);
  }
  // Lies below every real position, which lets the order check treat a text that was not shown as
  // out of order.
  return -1;
}

// Each text must first appear in a later prompt than the one before it, with other prompts allowed
// in between. Positions 0, 1, 2 pass; 0, 2, 1 fail at the third text. Two texts found in the same
// prompt fail too, and so does a text listed twice, since its first position is found both times.
void ExpectShownInOrder(const std::vector<std::string>& prompts, const std::vector<const char*>& texts) {
  // Starting at -1 lets the first text stand at position 0, while a missing one still fails,
  // because -1 is not greater than -1.
  int last = -1;
  for (const char* text : texts) {
    const int at = PromptIndex(prompts, text);
    EXPECT_GT(at, last) << text;
    last = at;
  }
}

TEST_F(StatusAndLogMethods, EveryAlertPageShowsItsPriorityAndActions) {
  // The method and the priority it shows. "Failed - Fix Now" and "Failed-Fix Now" are both in use,
  // and the comparison is exact, so the spacing has to be kept page by page.
  const std::pair<const char*, const char*> pages[] = {
      {"invalid_configuration_s1_H95", "Failed - Fix Now"},
      {"invalid_configuration_s2_H95", "Failed - Fix Now"},
      {"electronics_failure_H95", "Failed - Fix Now"},
      {"calibration_error_failed", "Failed-Fix Now"},
      {"sensor_drift_alert_failed", "Failed - Fix Now"},
      {"sensor_drift_alert_warn", "Maintenance - Fix Soon"},
      {"sensor1_open", "Failed-Fix Now"},
      {"sensor2_open", "Failed-Fix Now"},
      {"sensor1_short", "Failed-Fix Now"},
      {"sensor2_short", "Failed-Fix Now"},
      {"terminal_failure_H95", "Failed-Fix Now"},
      {"grp_device_malfunction_H95", "Failed-Fix Now"},
      {"calibration_error_H95", "Advisory"},
      {"hot_backup_active_H95", "Maintenance - Fix Soon"},
      {"sensor_drift_alert_warn_H95", "Maintenance - Fix Soon"},
      {"sensor_degraded_H95", "Maintenance - Fix Soon"},
      {"excess_emf_s1_H95", "Maintenance - Fix Soon"},
      {"excess_emf_s2_H95", "Maintenance - Fix Soon"},
      {"sensor1_out_of_operating_range_H95", "Maintenance - Fix Soon"},
      {"sensor2_out_of_operating_range_H95", "Maintenance - Fix Soon"},
      {"terminal_temperature_out_of_operating_range_H95", "Maintenance - Fix Soon"},
      {"primary_variable_out_of_limits_s1_H95", "Maintenance - Fix Soon"},
      {"analog_output_saturated_H95", "Advisory"},
      {"analog_output_fixed_H95", "Advisory"},
      {"config_changed_H95", "Advisory"},
      {"Method_simulate_H95", "Maintenance - Fix Soon"},
      {"non_pv_out_of_limits_H95", "Maintenance - Fix Soon"},
  };
  // One empty line acknowledges each of the 27 pages, and one more the hot backup page that is run
  // after the loop.
  Start(std::string(std::size(pages) + 1, '\n'));
  for (const auto& [method, priority] : pages) {
    SCOPED_TRACE(method);
    const auto before = gui->Shows().size();
    Run(method);
    // Fatal, because the checks below look at the last page: if the method showed none, they would
    // judge the page of the method before it.
    ASSERT_EQ(gui->Shows().size(), before + 1);
    const auto& shown = gui->Shows().back();
    EXPECT_EQ(shown.title, "Alert Description");
    // The priority is matched together with the line break and heading after it, so a longer
    // priority that merely begins the same way does not pass.
    EXPECT_NE(shown.prompt.find(std::string("Priority: ") + priority + "\r\nDescription:\r\n"), std::string::npos);
    EXPECT_NE(shown.prompt.find("\r\nRecommended Actions:\r\n"), std::string::npos);
    EXPECT_NE(shown.prompt.substr(shown.prompt.size() - 2), "\r\n");
    EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Completed);
  }
  // Run outside the table because its page is a single sentence with neither a priority nor
  // recommended actions.
  Run("hot_backup_active_1_H95");
  EXPECT_EQ(gui->Shows().back().prompt,
            "Sensor 2 has failed (open or shorted) and Sensor 1 is now the primary process variable output.");
  const auto prompts = gui->Prompts();
  // One page is compared in full. Its description stands twice: at the very start, running
  // straight into "Priority:" without a break, and again under its own heading.
  EXPECT_EQ(
      prompts[static_cast<std::size_t>(PromptIndex(prompts, "The analog output of the transmitter is saturated."))],
      "The analog output of the transmitter is saturated.Priority: Advisory\r\nDescription:\r\n"
      "The analog output of the transmitter is saturated.\r\nRecommended Actions:\r\n"
      "1. Verify the conditions of the process where the transmitter is installed.\r\n"
      "2. Verify the settings for the 4 and 20 mA range points and readjust if necessary.");
}

// The rows differ in what command 48 answers after the test was started. Whether the status is
// clean, shows conditions or cannot be read at all, the method counts as completed and the loop
// reminder is its last prompt.
TEST_F(StatusAndLogMethods, SelfTestReportsItsOutcomeAndAlwaysTheLoopReminder) {
  struct Case {
    const char* name;
    std::array<std::uint8_t, 5> status;  // device-specific status bytes 0 to 4
    int busyReads;                       // -1: busy to every read
    unsigned reads;                      // of command 48
    std::vector<const char*> shown;      // in this order, before the reminder
  } cases[] = {
      {"passed", {}, 0, 1, {"Self Test OK"}},
      // Busy past the wrapper's five attempts, four times; each read the method makes is five sends.
      {"busy four times", {}, 20, 21, {"Self Test OK"}},
      {"stuck", {}, -1, 25, {"Device maybe stuck in selftest."}},
      {"operation bits out of order", {0, 0, 0x28, 0, 0}, 0, 1, {"Sensor 2 Degraded", "Excessive Correction Sensor 1"}},
      {"a reserved summary bit", {0, 0, 0, 0x20, 0}, 0, 1, {"Reserved"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    // Replaces the first five bytes only; the device keeps whatever status bytes follow them.
    std::copy(c.status.begin(), c.status.end(), device->State().configuration.deviceSpecificStatus.begin());
    Start("\n\n\n\n\n");
    // Rows with 0 get no fault at all. The count is of sends and not of the method's reads.
    if (c.busyReads != 0) device->InjectFault(SimFault::BusyOn(48).Times(c.busyReads));
    const auto reads = device->CommandCount(48);
    Run("self_test");
    // The self test is started once, however often the status has to be asked for afterwards.
    EXPECT_EQ(device->CommandCount(41), 1u);
    // A read that stays busy takes five sends. Twenty busy answers use up four reads, and the
    // fifth succeeds at its first send: 21. When the device never stops being busy, the method
    // gives up after five reads: 5 x 5 = 25.
    EXPECT_EQ(device->CommandCount(48) - reads, c.reads);
    EXPECT_EQ(CountShown("Self test in"), 1) << "the busy reads follow each other without a pause";
    ExpectShownInOrder(gui->Prompts(), c.shown);
    EXPECT_EQ(gui->Prompts().back(), kLoopReminder);
    EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Completed);
  }
}

TEST_F(StatusAndLogMethods, SelfTestCancelledWhileWaitingLeavesTheLoopNotice) {
  Start("\n\n");
  // The waiting message comes after command 41 and before the first status read, so the cancel
  // falls while the device is testing itself. Hence one command 41 and no further command 48.
  InterruptAt("Self test in");
  const auto reads = device->CommandCount(48);
  Run("self_test");
  EXPECT_EQ(device->CommandCount(41), 1u);
  EXPECT_EQ(device->CommandCount(48), reads);
  EXPECT_EQ(gui->Prompts().back(), kLoopReminder) << "from the loop notice";
  EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Cancelled);
}

TEST_F(StatusAndLogMethods, ViewLogShowsEachLoggedConditionThenOffersToClear) {
  struct Case {
    const char* name;
    // Bytes 0 to 4 as command 178 returns them. Each set bit is one condition to acknowledge,
    // apart from byte 3, the summary: with all its bits set the log still counts as empty. The
    // self test, in contrast, does show a bit of that byte.
    std::array<std::uint8_t, 5> log;
    // One empty line for each condition, then the answer to the question: 0 clears the log and 1
    // keeps it. 0xA0 has two bits set and so needs two empty lines before its 0.
    const char* script;
    std::optional<SimFault> fault;
    std::vector<const char*> shown;  // in this order
    // False when there is nothing to clear, when the log could not be read, and when the user
    // cancels before the last condition: 0x07 holds three, and that script cancels at the second.
    bool asked;                      // the clearing question
    unsigned clears;                 // command 179
    MethodOutcome outcome;
  } cases[] = {
      {"empty", {}, "\n", std::nullopt, {"No Logged Entries"}, false, 0, MethodOutcome::Completed},
      {"summary only",
       {0, 0, 0, 0xFF, 0},
       "\n",
       std::nullopt,
       {"No Logged Entries"},
       false,
       0,
       MethodOutcome::Completed},
      {"kept",
       {0x03, 0, 0, 0, 0x01},
       "\n\n\n1\n",
       std::nullopt,
       {"Invalid Configuration", "RAM Failure", "Sensor 1 Open"},
       true,
       0,
       MethodOutcome::Completed},
      {"cleared", {0, 0xA0, 0, 0, 0}, "\n\n0\n", std::nullopt, {"Reserved"}, true, 1, MethodOutcome::Completed},
      {"read refused",
       {0x03, 0, 0, 0, 0},
       "\n",
       SimFault::RefusalOn(178, 32).Always(),
       {"Busy"},
       false,
       0,
       MethodOutcome::Refused},
      {"cancelled in the middle",
       {0x07, 0, 0, 0, 0},
       "\n\ncancel\n",
       std::nullopt,
       {"Invalid Configuration"},
       false,
       0,
       MethodOutcome::Cancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewCase();
    device->State().configuration.loggedStatus = c.log;
    Start(c.script);
    if (c.fault) device->InjectFault(*c.fault);
    Run("view_log");
    ExpectShownInOrder(gui->Prompts(), c.shown);
    EXPECT_EQ(Shown("Should the status log be cleared?"), c.asked);
    // Only the answer 0 may send the clearing command; a log that was merely looked at must stay
    // as it is.
    EXPECT_EQ(device->CommandCount(179), c.clears);
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
  }
}

TEST_F(StatusAndLogMethods, ClearLogReportsWhatTheDeviceAnswered) {
  struct Case {
    const char* answer;
    std::optional<SimFault> fault;
    // Counts what was sent, so the refused row has 1 although its log stays.
    unsigned clears;
    bool cleared;  // "Status Log Cleared" shown
    MethodOutcome outcome;
  } cases[] = {
      {"Continue", std::nullopt, 1, true, MethodOutcome::Completed},
      {"Abort", std::nullopt, 0, false, MethodOutcome::EndedByChoice},
      {"Continue", SimFault::RefusalOn(179, 7), 1, false, MethodOutcome::Refused},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.answer);
    NewCase();
    // A single bit is enough to tell the outcomes apart in the device itself: byte 0 is 0 after
    // clearing and still 1 after an abort or a refusal.
    device->State().configuration.loggedStatus = {0x01, 0, 0, 0, 0};
    // The choice is given by its label here, where the scripts above use its number.
    Start(std::string(c.answer) + "\n\n");
    if (c.fault) device->InjectFault(*c.fault);
    Run("clear_log");
    EXPECT_EQ(device->CommandCount(179), c.clears);
    EXPECT_EQ(Shown("Status Log Cleared"), c.cleared);
    EXPECT_EQ(device->State().configuration.loggedStatus[0], c.cleared ? 0 : 1);
    if (c.fault) {
      EXPECT_TRUE(Shown("write protect"));
    }
    EXPECT_EQ(LastMethodOutcome(*session), c.outcome);
  }
}

TEST_F(StatusAndLogMethods, StatusPagesRefreshConfigurationFlagAndSummary) {
  // Set before the first page: the status page still says Good without alerts, and the flag has to
  // last until the method that clears it runs.
  device->State().configuration.configurationChanged = true;
  // One acknowledgement each for the status page, the alerts page and the clearing message, and
  // two for the variable summary. The refreshes need none.
  Start("\n\n\n\n\n");
  Run("method_device_status_H95");
  EXPECT_EQ(gui->Shows().back().title, "Device Status: Good");
  EXPECT_EQ(gui->Shows().back().prompt, "No Active Alerts");
  Run("method_no_active_alerts_H95");
  EXPECT_EQ(gui->Shows().back().title, "Active Alerts");

  const auto shows = gui->Shows().size();
  const auto reads = device->CommandCount(48);
  Run("refresh_alerts");
  Run("method_refresh_alert_H95");
  // One status read for each of the two refresh methods.
  EXPECT_EQ(device->CommandCount(48) - reads, 2u);
  EXPECT_EQ(gui->Shows().size(), shows) << "a refresh shows nothing";

  Run("method_clear_config_changed");
  EXPECT_TRUE(Shown("Clear Configuration Changed"));
  EXPECT_EQ(device->CommandCount(38), 1u);
  EXPECT_FALSE(device->State().configuration.configurationChanged);

  Run("method_variable_summary_H95");
  // The summary's last two prompts are checked: the analog output stands further down in the
  // first, after a blank line, and sensor 2 opens the second.
  const auto prompts = gui->Prompts();
  EXPECT_NE(prompts[prompts.size() - 2].find("\r\n\r\nAnalog Output:\r\nValue "), std::string::npos);
  EXPECT_NE(prompts[prompts.size() - 2].find(" mA\r\n"), std::string::npos);
  // Searching backwards from position 0 can only match at the start, so this checks how the prompt
  // begins.
  EXPECT_EQ(prompts.back().rfind("Sensor 2 Temperature:\r\nValue ", 0), 0u);
}

// The message comes before command 38, so a cancel there must leave the flag set and the command
// unsent.
TEST_F(StatusAndLogMethods, ClearConfigurationFlagCancelledSendsNothing) {
  device->State().configuration.configurationChanged = true;
  Start("cancel\n");
  Run("method_clear_config_changed");
  EXPECT_EQ(device->CommandCount(38), 0u);
  EXPECT_TRUE(device->State().configuration.configurationChanged);
  EXPECT_EQ(LastMethodOutcome(*session), MethodOutcome::Cancelled);
}

// The self test waits after command 41, then reads the status once; the log is read with command 178
// and each logged condition shown before the question; the flag is reset after its message.
TEST_F(StatusAndLogMethods, MainPathsInTheirOrder) {
  // Each entry gives the method, its script and the expected prompts and commands. An entry may
  // add a function that prepares the device's state; the self test needs none.
  ExpectMainPaths({
      {"self_test",
       "\n\n\n",
       {kOutputChangeWarning, "cmd 41:", "Self test in\r\nprogress please wait...", "cmd 48:", "Self Test OK",
        kLoopReminder}},
      {"view_log",
       "\n\n\n1\n",
       {"cmd 178:", "Invalid Configuration", "RAM Failure", "Sensor 1 Open", "Should the status log be cleared?"},
       [](SimDeviceState& state) {
         // Two bits in byte 0 and one in byte 4 give the three conditions listed. The script's
         // final 1 declines the clearing, so no command 179 follows the question.
         state.configuration.loggedStatus = {0x03, 0, 0, 0, 0x01};
       }},
      {"method_clear_config_changed",
       "\n",
       {"Clear Configuration Changed", "cmd 38:"},
       [](SimDeviceState& state) { state.configuration.configurationChanged = true; }},
  });
}

}  // namespace
}  // namespace qv
