// The frame host's rows, the failure rule of a read and the exit code of a run, on plain data.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sstream>

#include "frame/host/common/HostExitCode.h"
#include "frame/host/commands/MethodOutcome.h"
#include "frame/host/common/ReadFailure.h"
#include "frame/host/common/ReadingRows.h"
#include "platform/hart/ChannelErrors.h"

namespace qv {
namespace {

TEST(ReadFailure, ARowFailsOnAFailedTransactionOrAnErrorReportedForTheVariable) {
  struct Case {
    std::int32_t lastResult;
    std::int32_t errorCode;
    const char* errorText;
    const char* reason;  // nullptr: read
    bool noAnswer;
  };
  const Case cases[] = {
      {0, 0, "", nullptr, false},
      {100, 0, "stale text", nullptr, false},  // no transaction ran, nothing reported
      // The device reported an error for the variable while the last result is still >= 0.
      {0, 1048576, "Not enough bytes received!", "the reply was cut short", false},
      {100, -1, "", "the read failed", false},
      {-1, 0, "", "the command failed (result -1)", false},
      {-1, 16, "Access restricted", "the device refused it (response code 16: Access restricted)", false},
      {-3, 0, "", "the device did not answer", true},
      {-4, 144, "Invalid XML Document", "the device did not answer", true},
      // A later transaction succeeded, but the variable's own read got no valid reply.
      {0, 144, "No answer", "the device did not answer", true},
      // Its request the channel would not send: the wrapper's mark on each value of the reply.
      {0, -4, "Communication DTM Return FALSE on the call TransactionRequest", "the device did not answer", true},
      // A reply the device sent, short of its status (the kernel's 0x80, the one text of a reply
      // cut short) or with its communication error (0x88).
      {0, 0x80, "", "the reply was cut short", false},
      {0, 0x88, "", "communication error 0x88", false},
      // A reply the channel could not take: its words, though the exchange gave no valid reply.
      {-4, kChannelReplyNotTaken, "The reply came from another device (short 5, not short 0).",
       "the reply came from another device (short 5, not short 0)", false},
      // A request the Ctrl-C cut on the wire or kept from it: no device failed.
      {-4, kChannelRequestCancelled, "cancelled (Ctrl-C) before the device answered", "cancelled (Ctrl-C)", false},
      {-4, kChannelRequestCancelled, "not sent: cancelled (Ctrl-C)", "cancelled (Ctrl-C)", false},
  };
  for (const auto& c : cases) {
    const auto failure = ReadFailureOf(c.lastResult, c.errorCode, c.errorText);
    ASSERT_EQ(failure.has_value(), c.reason != nullptr) << c.lastResult << " " << c.errorCode;
    if (!failure) continue;
    EXPECT_EQ(failure->reason, c.reason);
    EXPECT_EQ(failure->noAnswer, c.noAnswer);
  }
}

// The cause of a failed request from the error its value carries, and the exit code it gives a
// read and a write.
TEST(RequestCause, TheValuesErrorGivesTheCauseItsTextAndTheExitCode) {
  struct Case {
    std::int32_t lastResult;
    std::int32_t errorCode;
    const char* errorText;
    RequestCause cause;
    const char* says;
    int read;
    int write;
  };
  const Case cases[] = {
      {-4, 0x90, "No answer", RequestCause::NoAnswer, "the device did not answer", 3, 3},
      {-3, 0, "", RequestCause::NoAnswer, "the device did not answer", 3, 3},
      {-1, 16, "Access restricted", RequestCause::Refused, "refused it (response code 16: Access restricted)", 5, 1},
      // A response code the command lists carries the number of a reply cut short: the text tells.
      {-1, 0x100000, "Access restricted", RequestCause::Refused, "the device refused it: Access restricted", 5, 1},
      {-1, 0x100000, "Not enough bytes received!", RequestCause::CutShort, "the reply was cut short", 5, 1},
      {-1, 0x100000, "The reply was cut short: the device may have taken the value", RequestCause::CutShort,
       "the reply was cut short", 5, 1},
      // The same marks without a text (a method's read of what the reply was cut short of): no
      // device gives either.
      {-1, 0x100000, "", RequestCause::CutShort, "the reply was cut short", 5, 1},
      {-1, 128, "", RequestCause::CutShort, "the reply was cut short", 5, 1},
      {-1, 128, "impossible to communicate with device", RequestCause::CutShort, "the reply was cut short", 5, 1},
      {-1, 32, "", RequestCause::Busy, "stayed busy (response code 32)", 5, 1},
      {-1, 36, "", RequestCause::Busy, "stayed busy (response code 36)", 5, 1},
      {-1, 0x88, "Longitudinal parity error", RequestCause::CommunicationError, "communication error 0x88", 5, 1},
      {-1, 34, "", RequestCause::EndlessDelay, "did not end its delayed response within 30 requests", 5, 1},
      {-1, 35, "", RequestCause::DelayedResultLost, "lost its delayed response (response code 35)", 5, 1},
      {-1, -1, "odd", RequestCause::Failed, "it failed: odd", 5, 1},
      {-4, kChannelReplyNotTaken, "The HART-IP server rejected the request (status 5).", RequestCause::ReplyNotTaken,
       "the HART-IP server rejected the request (status 5)", 5, 1},
      {-4, kChannelRequestCancelled, "not sent: cancelled (Ctrl-C)", RequestCause::Cancelled, "cancelled (Ctrl-C)", 1,
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.errorCode) + " " + c.errorText);
    const RequestCause cause = RequestCauseOf(c.lastResult, c.errorCode, c.errorText);
    EXPECT_EQ(cause, c.cause);
    EXPECT_NE(RequestCauseText(cause, c.errorCode, c.errorText).find(c.says), std::string::npos)
        << RequestCauseText(cause, c.errorCode, c.errorText);
    EXPECT_EQ(RequestExitCode(cause, false), c.read);
    EXPECT_EQ(RequestExitCode(cause, true), c.write);
  }
  EXPECT_EQ(WithClause("No device answered.", "F was not written"), "No device answered; F was not written");
}

TEST(ReadingRows, ShowValuesWithUnitsAndWhyOthersWereNotRead) {
  const std::vector<ReadingRow> rows = {
      {"Tag", "TT-480  ", "", std::nullopt, false},
      {"PV", "21.51", "degC", std::nullopt, false},
      {"Final assembly number", "", "", "the read failed: Not enough bytes received!", false},
      {"Loop current", "", "mA", "the device did not answer", true},
  };
  EXPECT_EQ(FormatRows("Device", rows),
            "\nDevice\n"
            "  Tag                      TT-480  \n"
            "  PV                       21.51 degC\n"
            "  Final assembly number    (not read: the read failed: Not enough bytes received!)\n"
            "  Loop current             (not read: the device did not answer)\n");
  EXPECT_EQ(FormatRows("Empty", {}), "\nEmpty\n");
}

TEST(HostExitCode, ARunIsJudgedByItsRowsAndItsOutput) {
  const ReadingRow read{"PV", "21.5", "degC", std::nullopt, false};
  const ReadingRow failed{"Date", "", "", "the read failed", false};
  const ReadingRow silent{"Message", "", "", "the device did not answer", true};
  struct Case {
    std::vector<ReadingRow> rows;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {{read, read}, 0, ""},
      {{}, 0, ""},
      {{read, failed, read}, 5, "1 of 3 values were not read"},
      {{failed, failed, failed, read}, 5, "3 of 4 values were not read"},
      {{read, silent, failed}, 3, "no device: the device stopped answering (Message); 2 of 3 values were not read"},
  };
  for (const auto& c : cases) {
    const auto verdict = JudgeReadings(c.rows);
    EXPECT_EQ(verdict.exitCode, c.exitCode) << c.message;
    EXPECT_EQ(verdict.message, c.message);
  }

  // Output that could not be written fails the run, unless the device already did.
  const int written[][3] = {{0, 1, 0}, {0, 0, 1}, {5, 0, 1}, {2, 0, 1}, {1, 0, 1}, {3, 0, 3}, {4, 0, 4}, {5, 1, 5}};
  for (const auto& [exitCode, outputWritten, expected] : written) {
    EXPECT_EQ(ExitCodeAfterOutput(exitCode, outputWritten != 0), expected) << exitCode << " " << outputWritten;
  }
}

TEST(MethodOutcome, EveryEndOtherThanCompletionSaysHowItEnded) {
  struct Case {
    MethodOutcome outcome;
    int exitCode;
    const char* says;
  };
  for (const auto& c :
       {Case{MethodOutcome::Completed, 0, ""},
        Case{MethodOutcome::EndedByChoice, 0, "dtmframe: m: the method ended at the user's choice\n"},
        Case{MethodOutcome::EndedByChoiceAfterRefusal, 1,
             "dtmframe: m: the device refused a step; the method ended at the user's choice\n"},
        Case{MethodOutcome::DeviceLost, 3, "dtmframe: no device: the device stopped answering\n"},
        Case{MethodOutcome::Cancelled, 1, "dtmframe: m: the method was cancelled\n"},
        Case{MethodOutcome::Refused, 1, "dtmframe: m: the device refused the method\n"},
        Case{MethodOutcome::Failed, 1, "dtmframe: m: the method ended with an error\n"},
        Case{MethodOutcome::NotApplicable, 0, "dtmframe: m: the method does not apply to the device as it is set up\n"},
        Case{MethodOutcome::CannotRunAsSetUp, 1, "dtmframe: m: the method cannot run as the device is set up\n"},
        Case{MethodOutcome::NotRun, 1, "dtmframe: m: the device model has no body for this method\n"}}) {
    std::ostringstream err;
    EXPECT_EQ(MethodExitCode(c.outcome, "m", err), c.exitCode);
    EXPECT_EQ(err.str(), c.says);
  }
}

// What the console saw decides an ordinary end: a cancelled message makes a completed run a
// cancel; a way out stays the user's choice when the user typed it (Locate Device's "Cancel to
// conclude", Processor Reset's "Cancel. Do not reset this device", the alarm preset's EXIT) and
// is a cancel when Ctrl-C or the end of the answers took it.
TEST(MethodOutcome, AWayOutIsTheUsersChoiceOnlyWhereTheUserTookIt) {
  struct Case {
    MethodOutcome run;
    bool messageCancelled;
    bool unanswered;
    MethodOutcome verdict;
    int exitCode;
  } cases[] = {
      {MethodOutcome::Completed, false, false, MethodOutcome::Completed, 0},
      {MethodOutcome::Completed, true, false, MethodOutcome::Cancelled, 1},
      {MethodOutcome::Completed, true, true, MethodOutcome::Cancelled, 1},
      {MethodOutcome::EndedByChoice, false, false, MethodOutcome::EndedByChoice, 0},
      {MethodOutcome::EndedByChoice, true, false, MethodOutcome::EndedByChoice, 0},
      {MethodOutcome::EndedByChoice, true, true, MethodOutcome::Cancelled, 1},
      {MethodOutcome::EndedByChoiceAfterRefusal, true, true, MethodOutcome::EndedByChoiceAfterRefusal, 1},
      {MethodOutcome::Refused, true, true, MethodOutcome::Refused, 1},
      {MethodOutcome::DeviceLost, true, true, MethodOutcome::DeviceLost, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(MethodOutcomeText(c.run)) + " " + std::to_string(c.messageCancelled) + " " +
                 std::to_string(c.unanswered));
    const auto verdict = ConsoleVerdict(c.run, c.messageCancelled, c.unanswered);
    EXPECT_EQ(verdict, c.verdict);
    std::ostringstream err;
    EXPECT_EQ(MethodExitCode(verdict, "m", err), c.exitCode);
  }
}

}  // namespace
}  // namespace qv
