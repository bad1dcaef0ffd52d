/*
 * Checks how injected faults alter the simulated transmitter's replies, how their text form is
 * parsed, and that measured values repeat with the seed and transactions take the right wire time.
 * A fault comes from a SimFault factory or from ParseSimFault and goes into the device by
 * InjectFault; Handle then applies it to matching commands. Its count says how often it strikes,
 * its start at which matching send it begins. Faults share the device's state, so a test with
 * several of them depends on the order in which they were injected and the commands sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <tuple>

#include "platform/hart/HartCodes.h"
#include "frame/simdevice/HartTiming.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/simdevice/tests/SimTestSupport.h"
#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

using simtest::Bytes;
using simtest::F;
using simtest::U;

// Command 6 serves as the probe because its effect, the polling address, can be seen in the state:
// still 0 after two busy replies, 9 after the third send.
TEST(SimulatedQ480Faults, BusyTheGivenNumberOfTimesWithoutCarryingOutTheCommand) {
  SimulatedQ480 device;
  device.InjectFault(SimFault::BusyOn(kEveryCommand).Times(2));
  for (int i = 0; i < 2; ++i) {
    const HartReply reply = device.Handle(6, {9, 0});
    EXPECT_EQ(reply.responseCode, HartResponseCode::Busy);
    EXPECT_TRUE(reply.data.empty());
  }
  EXPECT_EQ(device.State().configuration.pollingAddress, 0);
  EXPECT_EQ(device.Handle(6, {9, 0}).responseCode, 0);
  EXPECT_EQ(device.State().configuration.pollingAddress, 9);
  // A fault that has used up its count is dropped, not kept as an idle entry.
  EXPECT_EQ(device.ActiveFaultCount(), 0u);
}

TEST(SimulatedQ480Faults, DelayedResponseEchoesTheRequestUntilTheCommandIsCarriedOut) {
  SimulatedQ480 device;
  device.InjectFault(SimFault::DelayedOn(6).Times(3));
  // The count covers all the delayed replies, the first included: Times(3) gives one "initiated"
  // and two "running", and the fourth send carries out the command.
  const std::uint8_t expected[] = {HartResponseCode::DelayedResponseInitiated, HartResponseCode::DelayedResponseRunning,
                                   HartResponseCode::DelayedResponseRunning};
  for (const std::uint8_t code : expected) {
    const HartReply reply = device.Handle(6, {9, 0});
    EXPECT_EQ(reply.responseCode, code);
    EXPECT_EQ(reply.data, (Bytes{9, 0}));
    EXPECT_EQ(device.State().configuration.pollingAddress, 0);
  }
  EXPECT_EQ(device.Handle(6, {9, 0}).responseCode, 0);
  EXPECT_EQ(device.State().configuration.pollingAddress, 9);
}

TEST(SimulatedQ480Faults, EachKindChangesTheReplyAsDescribed) {
  struct Case {
    SimFault fault;
    bool answered;
    // Holds either a response code or, with bit 7 set, the communication error flags, as in HART's
    // first status byte.
    std::uint8_t firstStatus;
    std::size_t dataLength;  // of a command 0 reply (22 normally)
  };
  // The optional second argument means something different for each kind: data bytes for busy,
  // error flags for a communication error, the code for a refusal, bytes cut or added for the last
  // two. By default one byte is cut (22 - 1 = 21) and two are added (22 + 2 = 24). Cutting 30 from
  // 22 must stop at 0, since an unsigned length would wrap round.
  const Case cases[] = {
      {SimFault::NoAnswerOn(kEveryCommand), false, 0, 0},
      {SimFault::BusyOn(kEveryCommand, 3), true, HartResponseCode::Busy, 3},
      {SimFault::CommErrorOn(kEveryCommand), true, 0x88, 0},
      {SimFault::CommErrorOn(kEveryCommand, HartCommError::Framing), true, 0x90, 0},
      {SimFault::RefusalOn(kEveryCommand), true, HartResponseCode::AccessRestricted, 0},
      {SimFault::RefusalOn(kEveryCommand, 6), true, 6, 0},
      {SimFault::ShortReplyOn(kEveryCommand), true, 0, 21},
      {SimFault::ShortReplyOn(kEveryCommand, 30), true, 0, 0},
      {SimFault::ExtraDataOn(kEveryCommand), true, 0, 24},
      {SimFault::ExtraDataOn(kEveryCommand, 5), true, 0, 27},
  };
  for (const Case& c : cases) {
    SimulatedQ480 device;
    device.InjectFault(c.fault);
    const HartReply reply = device.Handle(0, {});
    const std::string what(SimFaultKindName(c.fault.kind));
    EXPECT_EQ(reply.answered, c.answered) << what;
    EXPECT_EQ(reply.responseCode, c.firstStatus) << what;
    EXPECT_EQ(reply.data.size(), c.dataLength) << what;
    // On a communication error the second status byte must be 0, as the command was not received
    // properly and there is no status to report.
    if (c.firstStatus & 0x80) {
      EXPECT_EQ(reply.deviceStatus, 0) << what;
    }
    // One time only: the next reply is normal again.
    EXPECT_EQ(device.Handle(0, {}).data.size(), 22u) << what;
  }
}

TEST(SimulatedQ480Faults, CommandFilterAndPermanentFaults) {
  SimulatedQ480 device;
  device.InjectFault(SimFault::NoAnswerOn(3).Always());
  EXPECT_TRUE(device.Handle(1, {}).answered);
  // Five silent sends do not wear out a permanent fault; it takes ClearFaults to bring the answers
  // back.
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(device.Handle(3, {}).answered);
  device.ClearFaults();
  EXPECT_TRUE(device.Handle(3, {}).answered);
}

TEST(SimulatedQ480Faults, FaultStartsAtTheGivenSendOfItsCommand) {
  SimulatedQ480 device;
  device.InjectFault(SimFault::NoAnswerOn(79).Always().From(2));
  // Injected after the silence on purpose: the order decides which of two matching faults gets the
  // reply.
  device.InjectFault(SimFault::RefusalOn(79).From(3));
  EXPECT_TRUE(device.Handle(15, {}).answered);  // other commands do not count
  EXPECT_TRUE(device.Handle(79, {2, 0, 32, 0, 0, 0, 0, 0}).answered);
  // The silence starts at the second send; the refusal, though it waits for the third, counts the
  // second as well and never shows, as the silence comes first.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(device.Handle(79, {2, 0, 32, 0, 0, 0, 0, 0}).answered) << i;
  EXPECT_TRUE(device.Handle(15, {}).answered);
  // The refusal is past its start but has not struck, so its single use is unspent and it still
  // counts as active beside the permanent silence.
  EXPECT_EQ(device.ActiveFaultCount(), 2u);

  SimulatedQ480 once;
  once.InjectFault(SimFault::BusyOn(kEveryCommand).From(3));
  // Start and count are separate: the first two sends pass, the third uses up the single busy
  // reply and the fourth is normal again.
  const std::uint8_t expected[] = {0, 0, HartResponseCode::Busy, 0};
  for (const std::uint8_t code : expected) EXPECT_EQ(once.Handle(0, {}).responseCode, code);
  EXPECT_EQ(once.ActiveFaultCount(), 0u);
}

TEST(SimulatedQ480Faults, AFaultNotYetStartedCountsTheSendsAnEarlierFaultTakes) {
  SimulatedQ480 device;
  device.InjectFault(ParseSimFault("refusal:13:1"));
  device.InjectFault(ParseSimFault("no-answer:13:always@3"));
  // The refusal takes the first send, the second is answered, the silence starts at the third.
  EXPECT_EQ(device.Handle(13, {}).responseCode, HartResponseCode::AccessRestricted);
  const HartReply second = device.Handle(13, {});
  EXPECT_TRUE(second.answered);
  EXPECT_EQ(second.responseCode, 0);
  // If the refused send did not count, this third send would be only the second for the silence
  // and would still be answered.
  for (int i = 0; i < 2; ++i) EXPECT_FALSE(device.Handle(13, {}).answered) << i;
}

TEST(SimulatedQ480Faults, FaultOnAnExtendedCommandMatchesInsideCommand31) {
  SimulatedQ480 device;
  device.InjectFault(SimFault::RefusalOn(1000));
  // Command 31 carries the extended number in its first two data bytes, high byte first: 0x03E8 =
  // 3 * 256 + 232 = 1000. The fault is matched against that number, not against 31.
  EXPECT_EQ(device.Handle(31, {0x03, 0xE8}).responseCode, HartResponseCode::AccessRestricted);
  // With the fault spent, the device's own answer appears. It does not know command 1000, so the
  // refusal above came before that check.
  EXPECT_EQ(device.Handle(31, {0x03, 0xE8}).responseCode, HartResponseCode::NotImplemented);
}

TEST(SimFaultText, ParsesKindCommandAndCount) {
  struct Case {
    const char* text;
    SimFaultKind kind;
    // -1 stands for every command here, and for "always" in the count below.
    int command;
    int times;
    int from = 1;
  };
  // Parts left out take their defaults: any command, once, from the first send. The start follows
  // whichever part comes last, so "busy@3" gives command -1, count 1, start 3, and
  // "no-answer:79:always@2" gives 79, -1, 2.
  const Case cases[] = {
      {"busy", SimFaultKind::Busy, -1, 1},
      {"no-answer:3", SimFaultKind::NoAnswer, 3, 1},
      {"comm-error:all:4", SimFaultKind::CommunicationError, -1, 4},
      {"wrong-identity:0:always", SimFaultKind::WrongIdentity, 0, -1},
      {"short-reply:140:2", SimFaultKind::ShortReply, 140, 2},
      {"extra-data:65535", SimFaultKind::ExtraData, 65535, 1},
      {"refusal:48:always", SimFaultKind::Refusal, 48, -1},
      {"delayed:6:3", SimFaultKind::DelayedResponse, 6, 3},
      {"no-answer:79:always@2", SimFaultKind::NoAnswer, 79, -1, 2},
      {"busy@3", SimFaultKind::Busy, -1, 1, 3},
      {"refusal:all:2@1", SimFaultKind::Refusal, -1, 2, 1},
  };
  for (const Case& c : cases) {
    const SimFault fault = ParseSimFault(c.text);
    EXPECT_EQ(fault.kind, c.kind) << c.text;
    EXPECT_EQ(fault.command, c.command) << c.text;
    EXPECT_EQ(fault.times, c.times) << c.text;
    EXPECT_EQ(fault.from, c.from) << c.text;
    EXPECT_EQ(fault.parameter, 0) << c.text;
  }
  // code-NN: a refusal with that response code.
  for (const auto& [text, code, times] :
       {std::tuple{"code-35:1:1", 35, 1}, {"code-36:1:always", 36, -1}, {"code-1", 1, 1}, {"code-127:all", 127, 1}}) {
    // The number after "code-" ends up in the parameter. 1 and 127 are the limits: 0 would mean
    // success, and 128 would set the bit that marks a communication error.
    const SimFault fault = ParseSimFault(text);
    EXPECT_EQ(fault.kind, SimFaultKind::Refusal) << text;
    EXPECT_EQ(fault.parameter, code) << text;
    EXPECT_EQ(fault.times, times) << text;
  }
  // Pairs a text with a piece of the message that must name the faulty part. Kinds are
  // case-sensitive. "busy:-1" is refused although -1 is the internal value for every command, and
  // in "busy@2:3" all that follows the @ is taken as the start.
  const std::pair<const char*, const char*> wrong[] = {
      {"", "unknown kind \"\""},
      {"Busy",
       "unknown kind \"Busy\" (one of busy, no-answer, comm-error, wrong-identity, short-reply, "
       "extra-data, refusal, delayed, code-NN)"},
      {"code-0", "the response code of code-NN must be"},
      {"code-128:1", "the response code of code-NN must be"},
      {"code-:1", "the response code of code-NN must be"},
      {"code-3x", "the response code of code-NN must be"},
      {"busy:", "the command must be"},
      {"busy:x", "the command must be"},
      {"busy:-1", "the command must be"},
      {"busy:65536", "the command must be"},
      {"busy:3:0", "the count must be"},
      {"busy:3:2x", "the count must be"},
      {"busy:3:", "the count must be"},
      {"busy:3:1:1", "expected KIND[:COMMAND[:COUNT]]"},
      {"busy@", "the start after @ must be"},
      {"busy:3@0", "the start after @ must be"},
      {"busy:3:always@x", "the start after @ must be"},
      {"busy@2:3", "the start after @ must be"},
      {"wrong-identity@2", "wrong-identity has no start"},
  };
  for (const auto& [text, why] : wrong) {
    try {
      ParseSimFault(text);
      // Reached only when nothing was thrown; it records the failure and lets the loop go on to
      // the other texts.
      ADD_FAILURE() << text << " was accepted";
    } catch (const ComError& error) {
      EXPECT_EQ(error.Number(), E_INVALIDARG) << text;
      EXPECT_NE(error.Description().find(why), std::string::npos) << text << ": " << error.Description();
      // Position 0 means that the message must begin with this prefix, not just contain it.
      EXPECT_EQ(error.Description().find("Invalid fault \""), 0u) << error.Description();
    }
  }
}

TEST(SimulatedQ480Faults, WrongIdentityPresentsAnotherDeviceAndAddress) {
  SimulatedQ480 device;
  // Taken before the fault goes in, because UniqueAddress changes along with the identity.
  const HartAddress own = device.UniqueAddress();
  device.InjectFault(SimFault::WrongIdentity());
  const HartReply reply = device.Handle(0, {});
  EXPECT_EQ(U(reply.data, 1, 2), 0x5B01u);
  EXPECT_EQ(reply.data[5], 3);
  // The disguise covers addressing too: a host that still uses the old address gets no answer and
  // has to identify the device again.
  EXPECT_FALSE(device.AnswersTo(own, 3));
  EXPECT_TRUE(device.AnswersTo(device.UniqueAddress(), 3));
  // It stays until cleared.
  EXPECT_EQ(U(device.Handle(0, {}).data, 1, 2), 0x5B01u);
  // Unlike the other kinds, this one is not used up by a reply, even without Always, so clearing
  // it is what restores the own identity.
  device.ClearFaults();
  EXPECT_EQ(U(device.Handle(0, {}).data, 1, 2), 0x5B7Eu);

  device.InjectFault(SimFault::WrongIdentity(0x1234).Always());
  EXPECT_EQ(U(device.Handle(0, {}).data, 1, 2), 0x1234u);
}

TEST(SimulatedQ480Seeding, SameSeedSameValuesOtherSeedOtherValues) {
  // Strings together the data of 20 replies, so the whole sequence of values is compared and not
  // just the first reading.
  auto run = [](std::uint64_t seed) {
    SimStartConfig start;
    start.seed = seed;
    SimulatedQ480 device(start);
    Bytes all;
    for (int i = 0; i < 20; ++i) {
      const Bytes data = device.Handle(3, {}).data;
      all.insert(all.end(), data.begin(), data.end());
    }
    return all;
  };
  EXPECT_EQ(run(7), run(7));
  EXPECT_NE(run(7), run(8));

  SimulatedQ480 device;
  // Both start outside the expected band, so the first reading replaces them.
  float low = 100, high = -100;
  for (int i = 0; i < 500; ++i) {
    const float v = F(device.Handle(1, {}).data, 1);
    low = std::min(low, v);
    high = std::max(high, v);
  }
  EXPECT_GE(low, 21.5f - 0.0201f);
  EXPECT_LE(high, 21.5f + 0.0201f);
  // Without this a constant 21.5 would pass the two limits above.
  EXPECT_GT(high - low, 0.01f);  // it does move
}

TEST(HartTiming, DurationOfATransactionOnTheWire) {
  HartTimingOptions options;
  options.enabled = true;
  // Command 0, short frame: 5 + 5 request characters, 5 + 29 reply characters, 11 bits at 1200 bit/s,
  // 20 ms turnaround: 44 * 11 / 1200 s + 20 ms.
  EXPECT_EQ(HartTransactionDuration(options, false, 5, 0, 5, 22).count(), 403333 + 20000);
  // Long frame adds 4 address bytes each way.
  EXPECT_EQ(HartTransactionDuration(options, true, 5, 0, 5, 22).count(), 476667 + 20000);
  // A long request frame has 9 bytes besides its data (start, 5 address bytes, command, byte
  // count, checksum): 9 + 21 = 30. Preambles are not included.
  EXPECT_EQ(HartRequestFrameLength(true, 21), 30u);
  // A short reply has 7: the same parts with one address byte make 5, and the two status bytes are
  // added.
  EXPECT_EQ(HartReplyFrameLength(false, 0), 7u);

  SimulatedQ480 device;
  EXPECT_EQ(device.Handle(0, {}).duration.count(), 0);  // zero latency by default
  SimStartConfig start;
  start.timing = options;
  SimulatedQ480 timed(start);
  // The third argument chooses the frame format; false is the short frame, so this is the first
  // sum above, 403333 + 20000.
  EXPECT_EQ(timed.Handle(0, {}, false).duration.count(), 423333);
  EXPECT_EQ(timed.Handle(13, {}, true).duration, HartTransactionDuration(options, true, 5, 0, 5, 21));
  // The replies' wire time adds up; a transaction the device keeps silent on has none.
  EXPECT_EQ(device.WireTime().count(), 0);
  EXPECT_EQ(timed.WireTime(), std::chrono::microseconds(423333) + HartTransactionDuration(options, true, 5, 0, 5, 21));
  timed.InjectFault(SimFault::NoAnswerOn(0).Always());
  // The wire time is a running total, so the silent transaction is checked against the value just
  // before it.
  const auto before = timed.WireTime();
  EXPECT_FALSE(timed.Handle(0, {}, false).answered);
  EXPECT_EQ(timed.WireTime(), before);
}

}  // namespace
}  // namespace qv
