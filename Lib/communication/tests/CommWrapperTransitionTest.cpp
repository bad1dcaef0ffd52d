// Every move of the online state, old state by new state: what ProcessOnlineState makes happen,
// in order (states written, the business object's DTM state, frame events, user messages), and
// where the wrapper ends (result, state, last result, emulation, check state, reconnection,
// requests in progress, timers).

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Lib/communication/tests/CommWrapperTestSupport.h"
#include "platform/automation/Conversions.h"
#include "platform/sdk/ISDKCommLink.h"

namespace qv::testing {
namespace {

using Log = std::vector<std::string>;

constexpr std::int32_t kNoConnection = DTMOnlineStateNoConnection;
constexpr std::int32_t kNotConnected = DTMOnlineStateNotConnected;
constexpr std::int32_t kNoDevice = DTMOnlineStateNoDevice;
constexpr std::int32_t kWrongDevice = DTMOnlineStateWrongDevice;
constexpr std::int32_t kPrepareDisconnect = DTMOnlineStatePrepareDisonnect;
constexpr std::int32_t kDisconnecting = DTMOnlineStateDisconnecting;
constexpr std::int32_t kConnecting = DTMOnlineStateConnecting;
constexpr std::int32_t kCheckConnection = DTMOnlineStateCheckConnection;
constexpr std::int32_t kConnected = DTMOnlineStateConnected;
constexpr std::int32_t kStates[] = {kNoConnection,  kNotConnected, kNoDevice,        kWrongDevice, kPrepareDisconnect,
                                    kDisconnecting, kConnecting,   kCheckConnection, kConnected};

std::string StateName(std::int32_t state) {
  static const std::map<std::int32_t, std::string> names = {
      {kNoConnection, "NoConnection"}, {kNotConnected, "NotConnected"},           {kNoDevice, "NoDevice"},
      {kWrongDevice, "WrongDevice"},   {kPrepareDisconnect, "PrepareDisconnect"}, {kDisconnecting, "Disconnecting"},
      {kConnecting, "Connecting"},     {kCheckConnection, "CheckConnection"},     {kConnected, "Connected"}};
  return names.at(state);
}

std::string CheckName(ConnectionCheckState state) {
  static const std::map<ConnectionCheckState, std::string> names = {{ccsInitial, "initial"},
                                                                    {ccsNotActive, "not active"},
                                                                    {ccsConnecting, "connecting"},
                                                                    {ccsCheckRequest, "check request"},
                                                                    {ccsCheckInProgress, "check in progress"},
                                                                    {ccsChecked, "checked"},
                                                                    {ccsWrongDevice, "wrong device"},
                                                                    {ccsNoDevice, "no device"}};
  return names.at(state);
}

constexpr const char* kOnlineStateVar = "__KVX__DTMOnlineState";

class LoggingFrame : public RecordingFrame {
public:
  explicit LoggingFrame(Log& log) : log_(log) {}
  void OnErrorMessage(const std::string&, const std::string&) override { log_.push_back("frame error"); }
  void OnFunctionChanged(const std::string&) override { log_.push_back("frame function changed"); }
  void OnOnlineStateChanged(const std::string&, bool online) override {
    log_.push_back(online ? "frame online" : "frame offline");
  }

private:
  Log& log_;
};

class LoggingBusiness : public FakeBusiness {
public:
  explicit LoggingBusiness(Log& log) : log_(log) {}
  void SetDtmState(std::int32_t value) override {
    FakeBusiness::SetDtmState(value);
    log_.push_back("dtm state " + std::to_string(value));
  }
  void CancelOnlineJobs() override { log_.push_back("cancel jobs"); }
  void AbortOnlineJobs() override { log_.push_back("abort jobs"); }

private:
  Log& log_;
};

// Logs each change of the online state it is shown (the state is shown more than once a write).
class LoggingGui : public MessageGui {
public:
  LoggingGui(Log& log, std::int32_t state) : log_(log), state_(state) {}
  void ShowObject(const DDObjectPtr& object) override {
    const auto definition = object ? object->ObjectDefinition() : nullptr;
    if (definition && definition->Name() == kOnlineStateVar) {
      const std::int32_t state = CLng(object->MakeVariable()->Value());
      if (state != state_) log_.push_back("state " + StateName(state));
      state_ = state;
    }
    MessageGui::ShowObject(object);
  }
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& displayId, MessageKind::Kind icon, const std::string& title,
                                            const std::string& prompt, const std::string& help, std::int32_t delay,
                                            const DDVariablePtr& input) override {
    log_.push_back("message " + title);
    return MessageGui::ShowUserMessage(displayId, icon, title, prompt, help, delay, input);
  }
  void EvaluationError(const std::string& text) override {
    log_.push_back("evaluation error");
    MessageGui::EvaluationError(text);
  }

private:
  Log& log_;
  std::int32_t state_;
};

class LoggingSdkLink : public ISDKCommLink {
public:
  explicit LoggingSdkLink(Log& log) : log_(log) {}
  void SetCommunicationChannel(const ICommunicationSDKPtr&) override { log_.push_back("sdk channel"); }
  void OnlineStateChanged(std::int32_t state) override { log_.push_back("sdk " + StateName(state)); }

private:
  Log& log_;
};

// How the wrapper stands before the move.
enum class Setup {
  ChannelSet,  // a channel, never connected: no communication reference
  Connected,   // connected and checked: reference "CR-7", the device's values
};

// The wrapper of a bench in one setup, forced into a state, with every recorder attached.
struct TransitionBench {
  Log Calls;
  WrapperBench W;

  TransitionBench(Setup setup, std::int32_t old) {
    if (setup == Setup::Connected) {
      W.ConnectAndCheck();
    } else {
      W.Wrapper->SetFDTCommunication(W.Dtm);
    }
    W.Bench.Db->WriteValue(DDDefinition::Create(kOnlineStateVar, DDItemKind::Variable), Variant(old));
    auto business = std::make_shared<LoggingBusiness>(Calls);
    business->Online = W.Bench.Components;
    business->Frame = std::make_shared<LoggingFrame>(Calls);
    W.Business = business;
    W.Wrapper->SetFDTModelProvider(business);
    auto gui = std::make_shared<LoggingGui>(Calls, old);
    gui->SetComponentModel(W.Bench.Components);
    W.Bench.Components->Gui = gui;
    W.Wrapper->SetSdkManager(std::make_shared<LoggingSdkLink>(Calls));
  }

  // Where the wrapper ends after the move, as one line.
  std::string Ends() {
    auto& wrapper = *W.Wrapper;
    return StateName(wrapper.CurrentOnlineState()) + ", last result " + std::to_string(wrapper.LastResult()) +
           (wrapper.Emulate() ? ", emulating" : ", online") + ", check " + CheckName(wrapper.ConnCheckState()) +
           (wrapper.Reconnecting() ? ", reconnecting" : "") + ", " + std::to_string(wrapper.CommandsInProgressCount()) +
           " in progress, " + std::to_string(W.Loop->TimerCount()) + " timers";
  }
};

struct Outcome {
  bool result;
  Log calls;
  std::string ends;
};

Outcome MoveOnce(Setup setup, std::int32_t from, std::int32_t to) {
  TransitionBench bench(setup, from);
  const bool result = bench.W.Wrapper->ProcessOnlineState(to);
  return {result, bench.Calls, bench.Ends()};
}

using S = Setup;

struct Move {
  Setup setup;
  std::int32_t from;
  std::int32_t to;
  bool result;
  Log calls;
  std::string ends;
};

// The moves ProcessOnlineState takes; it refuses every other one.
const std::vector<Move>& AcceptedMoves() {
  static const std::vector<Move> moves = {
      {S::ChannelSet,
       kNoConnection,
       kNoConnection,
       true,
       {"sdk NoConnection"},
       "NoConnection, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kNoConnection,
       kNotConnected,
       true,
       {"sdk NotConnected", "state NotConnected", "frame function changed"},
       "NotConnected, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kNotConnected,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed"},
       "NoConnection, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kNotConnected,
       kConnecting,
       true,
       {"sdk Connecting", "state Connecting", "frame function changed", "dtm state 8"},
       "Connecting, last result 1, emulating, check connecting, 1 in progress, 1 timers"},
      {S::ChannelSet,
       kNoDevice,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed"},
       "NoConnection, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kNoDevice,
       kPrepareDisconnect,
       true,
       {"sdk PrepareDisconnect", "state PrepareDisconnect", "frame function changed"},
       "PrepareDisconnect, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kWrongDevice,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed"},
       "NoConnection, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kWrongDevice,
       kPrepareDisconnect,
       true,
       {"sdk PrepareDisconnect", "state PrepareDisconnect", "frame function changed"},
       "PrepareDisconnect, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kPrepareDisconnect,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed"},
       "NoConnection, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kPrepareDisconnect,
       kDisconnecting,
       true,
       {"sdk Disconnecting", "state Disconnecting", "sdk NotConnected", "state NotConnected", "frame function changed",
        "dtm state 10"},
       "NotConnected, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kDisconnecting,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed"},
       "NoConnection, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kDisconnecting,
       kNotConnected,
       true,
       {"sdk NotConnected", "state NotConnected", "frame function changed", "dtm state 10"},
       "NotConnected, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kDisconnecting,
       kConnected,
       true,
       {"sdk Connected", "state Connected", "frame function changed", "dtm state 7"},
       "Connected, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kConnecting,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed"},
       "NoConnection, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kConnecting,
       kNotConnected,
       true,
       {"sdk NotConnected", "state NotConnected", "frame function changed"},
       "NotConnected, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kConnecting,
       kNoDevice,
       true,
       {"cancel jobs", "sdk NoDevice", "state NoDevice", "sdk PrepareDisconnect", "state PrepareDisconnect",
        "sdk Disconnecting", "state Disconnecting", "sdk NotConnected", "state NotConnected", "dtm state 10"},
       "NotConnected, last result -3, emulating, check not active, reconnecting, 0 in progress, 2 timers"},
      {S::ChannelSet,
       kConnecting,
       kPrepareDisconnect,
       true,
       {"sdk PrepareDisconnect", "state PrepareDisconnect"},
       "PrepareDisconnect, last result 0, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kConnecting,
       kCheckConnection,
       true,
       {"sdk CheckConnection", "state CheckConnection"},
       "CheckConnection, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kCheckConnection,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed"},
       "NoConnection, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kCheckConnection,
       kNotConnected,
       true,
       {"sdk NotConnected", "state NotConnected", "frame function changed"},
       "NotConnected, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kCheckConnection,
       kNoDevice,
       true,
       {"sdk NoDevice", "state NoDevice", "frame function changed", "message could not establish a connection",
        "sdk PrepareDisconnect", "state PrepareDisconnect", "sdk Disconnecting", "state Disconnecting",
        "sdk NotConnected", "state NotConnected", "dtm state 10"},
       "NotConnected, last result -3, emulating, check not active, reconnecting, 0 in progress, 2 timers"},
      {S::ChannelSet,
       kCheckConnection,
       kWrongDevice,
       true,
       {"sdk WrongDevice", "state WrongDevice", "frame function changed", "sdk PrepareDisconnect",
        "state PrepareDisconnect", "frame function changed", "sdk Disconnecting", "state Disconnecting",
        "sdk NotConnected", "state NotConnected", "frame function changed", "dtm state 10"},
       "NotConnected, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kCheckConnection,
       kPrepareDisconnect,
       true,
       {"sdk PrepareDisconnect", "state PrepareDisconnect"},
       "PrepareDisconnect, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kCheckConnection,
       kConnected,
       true,
       {"state Connected", "frame function changed", "dtm state 7"},
       "Connected, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kConnected,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed"},
       "NoConnection, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kConnected,
       kNotConnected,
       true,
       {"sdk NotConnected", "state NotConnected", "frame function changed"},
       "NotConnected, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::ChannelSet,
       kConnected,
       kNoDevice,
       true,
       {"sdk NoDevice", "state NoDevice", "frame function changed", "message could not establish a connection",
        "sdk PrepareDisconnect", "state PrepareDisconnect", "sdk Disconnecting", "state Disconnecting",
        "sdk NotConnected", "state NotConnected", "dtm state 10"},
       "NotConnected, last result -3, emulating, check not active, reconnecting, 0 in progress, 2 timers"},
      {S::ChannelSet,
       kConnected,
       kPrepareDisconnect,
       true,
       {"sdk PrepareDisconnect", "state PrepareDisconnect", "frame function changed"},
       "PrepareDisconnect, last result 100, emulating, check not active, 0 in progress, 1 timers"},
      {S::Connected,
       kNoConnection,
       kNoConnection,
       true,
       {"sdk NoConnection"},
       "NoConnection, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kNoConnection,
       kNotConnected,
       true,
       {"sdk NotConnected", "state NotConnected", "frame function changed"},
       "NotConnected, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kNotConnected,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed"},
       "NoConnection, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kNotConnected,
       kConnecting,
       true,
       {"sdk Connecting", "state Connecting", "frame function changed", "dtm state 8"},
       "Connecting, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kNoDevice,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed", "frame offline"},
       "NoConnection, last result 0, emulating, check not active, 0 in progress, 2 timers"},
      {S::Connected,
       kNoDevice,
       kPrepareDisconnect,
       true,
       {"sdk PrepareDisconnect", "state PrepareDisconnect", "frame function changed"},
       "PrepareDisconnect, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kWrongDevice,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed", "frame offline"},
       "NoConnection, last result 0, emulating, check not active, 0 in progress, 2 timers"},
      {S::Connected,
       kWrongDevice,
       kPrepareDisconnect,
       true,
       {"sdk PrepareDisconnect", "state PrepareDisconnect", "frame function changed"},
       "PrepareDisconnect, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kPrepareDisconnect,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed", "frame offline"},
       "NoConnection, last result 0, emulating, check not active, 0 in progress, 2 timers"},
      {S::Connected,
       kPrepareDisconnect,
       kDisconnecting,
       true,
       {"sdk Disconnecting", "state Disconnecting", "frame offline"},
       "Disconnecting, last result 0, emulating, check checked, 1 in progress, 2 timers"},
      {S::Connected,
       kDisconnecting,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed", "frame offline"},
       "NoConnection, last result 0, emulating, check not active, 0 in progress, 2 timers"},
      {S::Connected,
       kDisconnecting,
       kNotConnected,
       true,
       {"sdk NotConnected", "state NotConnected", "frame function changed", "dtm state 10"},
       "NotConnected, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kDisconnecting,
       kConnected,
       true,
       {"sdk Connected", "state Connected", "frame function changed", "dtm state 7"},
       "Connected, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kConnecting,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed", "frame offline"},
       "NoConnection, last result 0, emulating, check not active, 0 in progress, 2 timers"},
      {S::Connected,
       kConnecting,
       kNotConnected,
       true,
       {"sdk NotConnected", "state NotConnected", "frame function changed"},
       "NotConnected, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kConnecting,
       kNoDevice,
       true,
       {"cancel jobs", "sdk NoDevice", "state NoDevice", "frame function changed", "sdk PrepareDisconnect",
        "state PrepareDisconnect", "sdk Disconnecting", "state Disconnecting", "frame offline"},
       "Disconnecting, last result -3, emulating, check checked, reconnecting, 1 in progress, 2 timers"},
      {S::Connected,
       kConnecting,
       kPrepareDisconnect,
       true,
       {"sdk PrepareDisconnect", "state PrepareDisconnect"},
       "PrepareDisconnect, last result 0, online, check not active, 0 in progress, 2 timers"},
      {S::Connected,
       kConnecting,
       kCheckConnection,
       true,
       {"sdk CheckConnection", "state CheckConnection"},
       "CheckConnection, last result 0, online, check check request, 0 in progress, 2 timers"},
      {S::Connected,
       kCheckConnection,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed", "frame offline"},
       "NoConnection, last result 0, emulating, check not active, 0 in progress, 2 timers"},
      {S::Connected,
       kCheckConnection,
       kNotConnected,
       true,
       {"sdk NotConnected", "state NotConnected", "frame function changed"},
       "NotConnected, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kCheckConnection,
       kNoDevice,
       true,
       {"sdk NoDevice", "state NoDevice", "frame function changed", "frame offline",
        "message could not establish a connection", "sdk PrepareDisconnect", "state PrepareDisconnect",
        "sdk Disconnecting", "state Disconnecting"},
       "Disconnecting, last result -3, emulating, check no device, reconnecting, 1 in progress, 2 timers"},
      {S::Connected,
       kCheckConnection,
       kWrongDevice,
       true,
       {"sdk WrongDevice", "state WrongDevice", "frame function changed", "sdk PrepareDisconnect",
        "state PrepareDisconnect", "frame function changed", "sdk Disconnecting", "state Disconnecting",
        "frame offline"},
       "Disconnecting, last result 0, emulating, check checked, 1 in progress, 2 timers"},
      {S::Connected,
       kCheckConnection,
       kPrepareDisconnect,
       true,
       {"sdk PrepareDisconnect", "state PrepareDisconnect"},
       "PrepareDisconnect, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kCheckConnection,
       kConnected,
       true,
       {"state Connected", "frame function changed", "dtm state 7"},
       "Connected, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kConnected,
       kNoConnection,
       true,
       {"sdk NoConnection", "state NoConnection", "frame function changed", "frame offline"},
       "NoConnection, last result 0, emulating, check not active, 0 in progress, 2 timers"},
      {S::Connected,
       kConnected,
       kNotConnected,
       true,
       {"sdk NotConnected", "state NotConnected", "frame function changed"},
       "NotConnected, last result 0, online, check checked, 0 in progress, 2 timers"},
      {S::Connected,
       kConnected,
       kNoDevice,
       true,
       {"sdk NoDevice", "state NoDevice", "frame function changed", "frame offline",
        "message could not establish a connection", "sdk PrepareDisconnect", "state PrepareDisconnect",
        "sdk Disconnecting", "state Disconnecting"},
       "Disconnecting, last result -3, emulating, check no device, reconnecting, 1 in progress, 2 timers"},
      {S::Connected,
       kConnected,
       kPrepareDisconnect,
       true,
       {"sdk PrepareDisconnect", "state PrepareDisconnect", "frame function changed"},
       "PrepareDisconnect, last result 0, online, check checked, 0 in progress, 2 timers"},
  };
  return moves;
}

// A refused move writes the old state back (telling the SDK) and changes nothing else.
Move Refused(Setup setup, std::int32_t from, std::int32_t to) {
  const std::string resting = setup == S::ChannelSet
                                  ? ", last result 100, emulating, check not active, 0 in progress, 1 timers"
                                  : ", last result 0, online, check checked, 0 in progress, 2 timers";
  return {setup, from, to, false, {"sdk " + StateName(from)}, StateName(from) + resting};
}

TEST(CommWrapperTransitions, EveryOldStateByEveryNewState) {
  for (const auto setup : {S::ChannelSet, S::Connected}) {
    for (const auto from : kStates) {
      for (const auto to : kStates) {
        const auto& accepted = AcceptedMoves();
        const auto found = std::find_if(accepted.begin(), accepted.end(), [&](const Move& move) {
          return move.setup == setup && move.from == from && move.to == to;
        });
        const Move expected = found != accepted.end() ? *found : Refused(setup, from, to);
        SCOPED_TRACE(std::string(setup == S::ChannelSet ? "channel set, " : "connected, ") + StateName(from) + " -> " +
                     StateName(to));
        const auto outcome = MoveOnce(setup, from, to);
        EXPECT_EQ(outcome.result, expected.result);
        EXPECT_EQ(outcome.calls, expected.calls);
        EXPECT_EQ(outcome.ends, expected.ends);
      }
    }
  }
}

}  // namespace
}  // namespace qv::testing
