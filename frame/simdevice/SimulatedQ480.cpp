/*
 * Runs one HART transaction at a time against the simulated state. Handle calls Transact, which
 * picks at most one injected fault, then either makes up the reply from it or lets Execute find
 * the command's row, check it and call its handler. The outcome then gets the device status and,
 * if timing is on, a duration. Faults live in one list in the order they were injected;
 * transactions use them up, except wrong-identity faults, which act through PresentedIdentity
 * instead.
 */
#include "frame/simdevice/SimulatedQ480.h"

#include <algorithm>
#include <utility>

#include "frame/simdevice/CommonPracticeCommands.h"
#include "frame/simdevice/SimBurstCommands.h"
#include "frame/simdevice/SimDeviceSettingCommands.h"
#include "frame/simdevice/SimMinMaxCommands.h"
#include "frame/simdevice/SimDeviceVariableWriteCommands.h"
#include "frame/simdevice/SimPrimaryVariableCommands.h"
#include "frame/simdevice/SimServiceCommands.h"
#include "frame/simdevice/SimTrimCommands.h"
#include "frame/simdevice/SensorSetupCommands.h"
#include "platform/hart/HartCodes.h"
#include "frame/simdevice/UniversalCommands.h"

namespace qv {

namespace {

constexpr std::uint16_t kDefaultWrongDeviceType = 0x5B01;
constexpr std::uint8_t kLockedForAll = 3;  // lock code of command 71: no host may change the set-up

}  // namespace

// Registers every command group before the first request can arrive; a number without a row is
// answered as not implemented.
SimulatedQ480::SimulatedQ480(SimStartConfig start)
    : state_(std::move(start.identity), std::move(start.configuration), start.process, start.seed),
      timing_(start.timing) {
  AddUniversalCommands(commands_);
  AddCommonPracticeCommands(commands_);
  AddSensorSetupCommands(commands_);
  AddServiceCommands(commands_);
  AddPrimaryVariableCommands(commands_);
  AddDeviceVariableWriteCommands(commands_);
  AddTrimCommands(commands_);
  AddBurstCommands(commands_);
  AddDeviceSettingCommands(commands_);
  AddMinMaxCommands(commands_);
}

void SimulatedQ480::InjectFault(const SimFault& fault) {
  // A count of 0 would mean no sends at all, so such a fault is dropped. A negative count never
  // runs out.
  if (fault.times != 0) faults_.push_back(fault);
}

void SimulatedQ480::ClearFaults() { faults_.clear(); }

std::size_t SimulatedQ480::ActiveFaultCount() const { return faults_.size(); }

std::uint64_t SimulatedQ480::CommandCount(std::uint16_t command) const {
  auto it = perCommand_.find(command);
  return it == perCommand_.end() ? 0 : it->second;
}

// Works on a copy, so the stored identity survives and returns once the faults are cleared. With
// several wrong-identity faults the first one injected decides.
SimIdentity SimulatedQ480::PresentedIdentity() const {
  SimIdentity identity = state_.identity;
  for (const SimFault& fault : faults_) {
    if (fault.kind != SimFaultKind::WrongIdentity) continue;
    identity.expandedDeviceType =
        fault.parameter > 0 ? static_cast<std::uint16_t>(fault.parameter) : kDefaultWrongDeviceType;
    identity.deviceRevision = 3;
    break;
  }
  return identity;
}

// Built from the presented identity, so the address the device listens to agrees with what its
// identity commands report.
HartAddress SimulatedQ480::UniqueAddress() const {
  const SimIdentity identity = PresentedIdentity();
  return HartAddress::FromIdentity(identity.expandedDeviceType, identity.deviceId);
}

bool SimulatedQ480::AnswersTo(const HartAddress& address, std::uint8_t command) const {
  if (!address.longFrame) return address.pollingAddress == state_.configuration.pollingAddress;
  // Reaching the device does not yet mean a reply: the handlers of these two commands stay silent
  // when the tag is not theirs.
  if (address.IsBroadcast())
    return command == HartCommand::ReadUniqueIdentifierWithTag ||
           command == HartCommand::ReadUniqueIdentifierWithLongTag;
  return address == UniqueAddress();
}

// The result points into faults_ and is valid until that list changes. If several faults have
// started, the earliest injected one is taken; a negative command number matches every command.
SimFault* SimulatedQ480::TakeFault(std::uint8_t command, const std::vector<std::uint8_t>& request) {
  // A fault on an extended command matches it inside command 31 as well.
  const int expanded = command == HartCommand::ExpandedCommand && request.size() >= 2 ? (request[0] << 8) | request[1] : -1;
  // Every fault that has not started yet counts the send, also one another fault changes.
  SimFault* taken = nullptr;
  for (SimFault& fault : faults_) {
    if (fault.kind == SimFaultKind::WrongIdentity) continue;
    if (fault.command >= 0 && fault.command != command && fault.command != expanded) continue;
    // With from = 3 the first two matching sends raise passed to 1 and 2 and go through; the third
    // finds 2 + 1 = 3 and the fault starts.
    if (fault.passed + 1 < fault.from) {
      ++fault.passed;
      continue;
    }
    if (taken == nullptr) taken = &fault;
  }
  return taken;
}

// The checks run in a fixed order: unknown command, short request, write protection, lock. A
// device both protected and locked therefore reports the protection. Handlers may index the
// request up to their row's minimum length.
SimCommandResult SimulatedQ480::Execute(std::uint16_t command, const std::vector<std::uint8_t>& request) {
  const SimCommandRow* row = commands_.Find(command);
  if (row == nullptr) return {HartResponseCode::NotImplemented, {}};
  if (request.size() < row->minRequestBytes) return {HartResponseCode::TooFewDataBytes, {}};
  if (row->writes && state_.configuration.writeProtect != 0) return {HartResponseCode::WriteProtected, {}};
  if (row->writes && state_.configuration.lockCode == kLockedForAll) return {HartResponseCode::AccessRestricted, {}};
  SimCommandContext context{*this, state_, request, command};
  return row->handler(context);
}

// The callback runs after silent transactions too, once all counters are up to date.
HartReply SimulatedQ480::Handle(std::uint8_t command, const std::vector<std::uint8_t>& request, bool longFrame) {
  HartReply reply = Transact(command, request, longFrame);
  if (afterEachTransaction_) afterEachTransaction_();
  return reply;
}

HartReply SimulatedQ480::Transact(std::uint8_t command, const std::vector<std::uint8_t>& request, bool longFrame) {
  ++transactions_;
  HartReply reply;
  SimFault* fault = TakeFault(command, request);
  // TakeFault never returns this kind, so it can stand for no fault; it reaches the default branch
  // and the command runs normally.
  SimFaultKind faultKind = SimFaultKind::WrongIdentity;  // none
  int faultParameter = 0;
  int faultShown = 0;
  if (fault != nullptr) {
    // Copied out now because erasing a used-up fault below invalidates the pointer.
    faultKind = fault->kind;
    faultParameter = fault->parameter;
    faultShown = fault->shown++;
    // A delayed response with times = 2 answers "initiated", then "running", and is gone for the
    // third send.
    if (fault->times > 0 && --fault->times == 0)
      faults_.erase(faults_.begin() + (fault - faults_.data()));
  }

  std::uint16_t counted = command;
  bool answered = true;
  // The kinds with their own case skip the handler, so a write command changes nothing. Short and
  // extra-data faults run the command first and alter the finished reply.
  switch (faultKind) {
    case SimFaultKind::NoAnswer:
      answered = false;
      break;
    case SimFaultKind::Busy:
      reply.responseCode = HartResponseCode::Busy;
      reply.data.assign(static_cast<std::size_t>(std::max(faultParameter, 0)), 0);
      break;
    case SimFaultKind::Refusal:
      reply.responseCode =
          static_cast<std::uint8_t>(faultParameter > 0 ? faultParameter : HartResponseCode::AccessRestricted);
      break;
    case SimFaultKind::DelayedResponse:
      reply.responseCode =
          faultShown == 0 ? HartResponseCode::DelayedResponseInitiated : HartResponseCode::DelayedResponseRunning;
      reply.data = request;
      break;
    case SimFaultKind::CommunicationError:
      reply.responseCode = static_cast<std::uint8_t>(
          HartResponseCode::CommunicationErrorFlag |
          (faultParameter > 0 ? faultParameter : HartCommError::LongitudinalParity));
      break;
    default: {
      SimCommandResult result;
      if (command == HartCommand::ExpandedCommand) {
        if (request.size() < 2) {
          result.responseCode = HartResponseCode::TooFewDataBytes;
        } else {
          // The number is sent high byte first: 0x02 0x01 is command 513. Numbers up to 255 are
          // refused in this form, and the handler sees the request without these two bytes.
          counted = static_cast<std::uint16_t>((request[0] << 8) | request[1]);
          const std::vector<std::uint8_t> rest(request.begin() + 2, request.end());
          result = counted <= 255 ? SimCommandResult{HartResponseCode::NotImplemented, {}} : Execute(counted, rest);
          // The expanded command number always leads the reply data.
          result.data.insert(result.data.begin(), {request[0], request[1]});
        }
      } else {
        result = Execute(command, request);
      }
      answered = result.answered;
      reply.responseCode = result.responseCode;
      reply.data = std::move(result.data);
      if (faultKind == SimFaultKind::ShortReply) {
        const std::size_t cut = static_cast<std::size_t>(faultParameter > 0 ? faultParameter : 1);
        // Stops at empty: cutting 2 from 5 bytes leaves 3, cutting 9 leaves none.
        reply.data.resize(reply.data.size() > cut ? reply.data.size() - cut : 0);
      } else if (faultKind == SimFaultKind::ExtraData) {
        reply.data.resize(reply.data.size() + static_cast<std::size_t>(faultParameter > 0 ? faultParameter : 2), 0);
      }
      break;
    }
  }
  ++perCommand_[counted];

  if (!answered) {
    // Starts from a fresh reply so that no code or data of the silent command leaks out; the
    // status is not marked as reported either.
    reply = HartReply{};
    reply.answered = false;
    return reply;
  }
  ++replies_;
  // With a communication error the device status stays 0 and the state is not told that a host
  // received it. Otherwise the status is fetched before StatusReported runs.
  if ((reply.responseCode & HartResponseCode::CommunicationErrorFlag) == 0) {
    reply.deviceStatus = state_.DeviceStatus();
    state_.StatusReported();
  }
  if (timing_.enabled) {
    reply.duration = HartTransactionDuration(timing_, longFrame, state_.identity.requestPreambles, request.size(),
                                             state_.identity.responsePreambles, reply.data.size());
    wireTime_ += reply.duration;
  }
  return reply;
}

}  // namespace qv
