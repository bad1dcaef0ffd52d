#include "frame/host/session/OnlineStateWatch.h"
#include "frame/host/session/ValueOfItsOwn.h"

#include <algorithm>
#include <iterator>

#include "frame/host/common/ReadableDtmMessage.h"
#include "frame/host/common/ShownOnlineState.h"
#include "frame/host/common/ReadFailure.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/session/FailedValue.h"
#include "frame/host/session/LostConnection.h"
#include "frame/commdtm/IChannelDiagnostics.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/com/CreateObject.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IDDDTMGUIManager.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"

namespace qv {

namespace {

// The cause a value's error names, its text in the language of the run's lines.
std::string CauseOfValueError(std::int32_t code, const std::string& text) {
  const auto texts =
      TryValue([] { return CreateObjectAs<IDDDisplayText>("DtmCoreLib.CDDDisplayText"); }).value_or(nullptr);
  const std::string errorText = texts ? texts->LanguageText(text, "en") : text;
  // The last result belongs to a later request: the value's own error tells the cause.
  return RequestCauseText(RequestCauseOf(kCommFailed, code, errorText), code, errorText);
}

}  // namespace

std::shared_ptr<OnlineStateWatch> OnlineStateWatch::Attach(const DtmInstance& dtm,
                                                           std::shared_ptr<IChannelDiagnostics> channel,
                                                           std::shared_ptr<CarriedInErrors> carriedIn) {
  auto watch = std::make_shared<OnlineStateWatch>();
  watch->channel_ = std::move(channel);
  watch->carriedIn_ = carriedIn ? std::move(carriedIn) : CarriedInErrors::Of(dtm);
  watch->registration_.Register(dtm, watch);
  return watch;
}

void OnlineStateWatch::Detach() { registration_.Release(); }

void OnlineStateWatch::ShowObject(const DDObjectPtr& object) {
  const auto state = ShownOnlineState(object);
  if (!state) {
    NoteFailedValue(object);
    return;
  }
  const bool first = *state == DTMOnlineStateConnected &&
                     std::find(states_.begin(), states_.end(), DTMOnlineStateConnected) == states_.end();
  states_.push_back(*state);
  if (!first) return;
  channelEndedByTheConnect_ = channel_ && channel_->LinkEnded();
  connectWarning_ = ConnectReadWarning(registration_.Model(), channel_.get(), NotSent());
  InterruptRequest::TestPoint("connected");
}

void OnlineStateWatch::NoteFailedValue(const DDObjectPtr& object) {
  const auto definition = object ? object->ObjectDefinition() : nullptr;
  if (!definition || definition->Kind() != DDItemKind::Variable) return;
  const std::string& name = definition->Name();
  if (!IsValueOfItsOwn(name)) return;
  const auto variable = TryValue([&] { return object->MakeVariable(); }).value_or(nullptr);
  if (!variable) return;
  // The command sent when a value first shows its error: a value shown again later keeps it.
  if (variable->ErrorCode() == 0) {
    NoteClearedValue(name);
    return;
  }
  const auto endRead = endReadErrors_.find(name);
  if (endRead != endReadErrors_.end() &&
      endRead->second == std::make_pair(variable->ErrorCode(), variable->ErrorText()))
    return;
  // An error no request of this run gave (one the data set carried in, shown again by a lookup) is
  // no failure of the run; one it gave stays one when shown again.
  if (!failedBy_.count(name) &&
      !carriedIn_->OfThisRun(name, {variable->ErrorCode(), variable->ErrorText()}, channel_.get()))
    return;
  // Once the link has ended no request reaches the wire: the last command sent did not fail it.
  failedBy_.emplace(name, !channel_ ? -1 : channel_->LinkEnded() ? kCommandNotSent : channel_->LastCommand());
  // The device's own answers carry positive codes; the wrapper's marks of a failed exchange are below 0.
  if (ConnectedShown() && variable->ErrorCode() > 0 && !IsNoAnswerError(variable->ErrorCode())) {
    refused_.insert(name);
  } else {
    refused_.erase(name);
  }
  if (!connectWarning_.has_value() && !ConnectedShown()) return;
  const bool noted = std::any_of(failures_.begin(), failures_.end(), [&](const Failure& f) { return f.name == name; });
  if (!noted)
    failures_.push_back({name, variable->ErrorCode(), variable->ErrorText(), failedBy_[name],
                         channel_ ? channel_->SentCount() : 0, ConnectedShown()});
}

void OnlineStateWatch::NoteClearedValue(const std::string& name) {
  // A value got without an error no longer holds the one the data set carried in.
  carriedIn_->Got(name);
  endReadErrors_.erase(name);
  failedBy_.erase(name);
  refused_.erase(name);
  const auto sent = channel_ ? channel_->LastCommand() : -1;
  const auto sends = channel_ ? channel_->SentCount() : 0;
  const auto gotOver = [&](const Failure& f) {
    return f.name == name && f.command >= 0 && f.command == sent && sends > f.sends;
  };
  std::copy_if(failures_.begin(), failures_.end(), std::back_inserter(gotOver_), gotOver);
  if (std::erase_if(failures_, gotOver) == 0) return;
  // The connect's read the work made again and got: its warning is over too.
  if (connectWarning_) connectWarning_ = ConnectReadWarning(registration_.Model(), channel_.get(), NotSent());
}

const OnlineStateWatch::Failure& OnlineStateWatch::FirstFailed() const noexcept {
  static const Failure none;
  return failures_.empty() ? none : failures_.front();
}

std::vector<std::string> OnlineStateWatch::FailedNames() const {
  std::vector<std::string> names;
  for (const auto& [name, command] : failedBy_) names.push_back(name);
  return names;
}

bool OnlineStateWatch::ConnectedShown() const {
  return std::find(states_.begin(), states_.end(), DTMOnlineStateConnected) != states_.end();
}

std::optional<std::string> OnlineStateWatch::TakeEndReadWarning() {
  // A read the cancel answered is the Ctrl-C's, which the run's cancel line names.
  if (!channel_ || channel_->AnsweredAsCancelled(HartCommand::ReadLoopConfiguration)) return std::nullopt;
  const auto last = channel_->SentCount();
  const auto byTheEndRead = [&](const Failure& f) {
    return f.connected && f.command == HartCommand::ReadLoopConfiguration && f.sends == last;
  };
  const auto first = std::find_if(failures_.begin(), failures_.end(), byTheEndRead);
  if (first == failures_.end()) return std::nullopt;
  const std::string warning =
      "warning: command " + std::to_string(HartCommand::ReadLoopConfiguration) +
      ", the job's end read of the polling address: " + CauseOfValueError(first->code, first->text);
  for (const auto& failure : failures_) {
    if (!byTheEndRead(failure)) continue;
    endReadErrors_[failure.name] = {failure.code, failure.text};
    failedBy_.erase(failure.name);
    refused_.erase(failure.name);
  }
  std::erase_if(failures_, byTheEndRead);
  return warning;
}

std::set<std::string> OnlineStateWatch::NotSent() const {
  std::set<std::string> names;
  for (const auto& [name, command] : failedBy_)
    if (command == kCommandNotSent) names.insert(name);
  return names;
}

std::optional<std::string> ConnectReadWarning(const IDDComponentsPtr& online, const IChannelDiagnostics* channel,
                                              const std::set<std::string>& notSent) {
  // The connect's own reads: the tag, the polling address and the variables' assignment.
  struct ConnectRead {
    const char* variable;
    std::int32_t command;
    const char* what;
  };
  static constexpr ConnectRead kConnectReads[] = {
      {"tag", HartCommand::ReadTagDescriptorDate, "the tag"},
      {"polling_address", HartCommand::ReadLoopConfiguration, "the polling address"},
      {"primary_variable_code", HartCommand::ReadDynamicVariableAssignments, "the variables' assignment"},
  };
  const auto kernel = online ? TryValue([&] { return online->DDKernel(); }).value_or(nullptr) : nullptr;
  if (!kernel) return std::nullopt;
  for (const auto& read : kConnectReads) {
    const auto value = TryValue([&] {
                         return kernel->GetVariable(DDDefinition::Create(read.variable, DDItemKind::Variable));
                       }).value_or(nullptr);
    // A read that never went out failed by the lost link, which the run's cause names; one the
    // cancel answered, by the Ctrl-C, which the run's cancel line names.
    if (!value || value->ErrorCode() == 0 || notSent.count(read.variable)) continue;
    if (channel && channel->AnsweredAsCancelled(read.command)) continue;
    return "warning: command " + std::to_string(read.command) + " (the connect's read of " + read.what +
           "): " + CauseOfValueError(value->ErrorCode(), value->ErrorText());
  }
  return std::nullopt;
}

UserMessageAnswer::Answer OnlineStateWatch::ShowUserMessage(std::int32_t&, MessageKind::Kind, const std::string&,
                                                            const std::string& prompt, const std::string&, std::int32_t,
                                                            const DDVariablePtr&) {
  prompts_.push_back(prompt);
  return UserMessageAnswer::Cancelled;  // nobody answered
}

std::optional<RunVerdict> ClassifyOnlineFailure(const OnlineEvidence& evidence) {
  const auto& states = evidence.states;
  if (states.empty()) return std::nullopt;
  const auto saw = [&](std::int32_t state) { return std::find(states.begin(), states.end(), state) != states.end(); };
  // The channel's account of a failed connect, else the DTM's own words (a refused identity).
  const std::string detail = !evidence.channelCause.empty()    ? evidence.channelCause
                             : !evidence.identityCause.empty() ? evidence.identityCause
                                                               : ReadableDtmMessage(evidence.dtmMessage);
  const auto said = [&](const std::string& otherwise) { return detail.empty() ? otherwise : detail; };
  if (saw(DTMOnlineStateWrongDevice)) {
    return RunVerdict{kExitWrongDevice, "wrong device: " + said("the connected device is not the device of this DTM")};
  }
  if (saw(DTMOnlineStateNoDevice) || !saw(DTMOnlineStateConnected)) {
    return RunVerdict{kExitNoDevice, "no device: " + said("no device answered the connect")};
  }
  const auto& errors = evidence.valueErrors;
  if (states.back() < DTMOnlineStatePrepareDisonnect || std::any_of(errors.begin(), errors.end(), IsNoAnswerError)) {
    return RunVerdict{kExitNoDevice, kDeviceStoppedAnswering};
  }
  if (!errors.empty()) {
    return RunVerdict{kExitValuesNotRead, ValuesNotRead(errors.size(), std::max(errors.size(), evidence.valuesAsked))};
  }
  return std::nullopt;
}

std::optional<RunVerdict> OnlineStateWatch::FailureCause(std::vector<std::int32_t> valueErrors, std::size_t valuesAsked,
                                                         const std::string& dtmMessage) const {
  OnlineEvidence evidence{states_,
                          prompts_.empty() ? dtmMessage : prompts_.back(),
                          !channel_          ? std::string()
                          : ConnectedShown() ? ChannelCause(*channel_)
                                             : ConnectCause(*channel_),
                          std::move(valueErrors),
                          valuesAsked,
                          IdentityCheckFailure(registration_.Model())};
  return ClassifyOnlineFailure(evidence);
}

bool OnlineStateWatch::DeviceRefusedARequest() const { return !refused_.empty(); }

}  // namespace qv
