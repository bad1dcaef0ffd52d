#pragma once
// Watches a DTM's online model as a listener of its GUI manager: the online states its
// communication wrapper shows and the messages it has for the user while nobody else is there to
// answer them (they stay unanswered, as without the watch). From them it tells why an online
// request failed: no device, a device of another type, or a device that stopped answering.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "frame/host/common/HostExitCode.h"
#include "frame/host/session/CarriedInErrors.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "frame/host/session/OnlineModelRegistration.h"
#include "interfaces/gui/NullDDDTMGUI.h"

namespace qv {

class DtmInstance;
class IChannelDiagnostics;

// What a DTM showed on its way online: the online states of its wrapper in order and its last
// message to the user about it ("" none).
struct OnlineEvidence {
  std::vector<std::int32_t> states;
  std::string dtmMessage;
  std::string channelCause;               // the channel's own account of its last failure ("" none)
  std::vector<std::int32_t> valueErrors;  // the errors of the values asked for that the device did not give
  std::size_t valuesAsked = 0;            // how many values were asked for
  std::string identityCause;              // why the identity check's command 0 failed ("" it did not)
};

// The one account of why a device could not be used, for every online subcommand: exit 4 when its
// identity was refused, 3 when none answered the connect (the DTM's message says why: no answer,
// busy, refused, a channel that could not be opened) or the connected one stopped answering (the
// connection was taken down, or a value's read asked for got no valid reply); 5 when the connected device answered
// but did not give values (refused them); nothing when it was connected and gave everything, or
// when no state was seen.
std::optional<RunVerdict> ClassifyOnlineFailure(const OnlineEvidence& evidence);

// The warning line of the connect's own reads (the tag, command 13; the polling address, 7; the
// variables' assignment, 50) when the device did not give one, from the error its value carries;
// nothing when they were read. A subcommand whose work does not need them says it and ends with
// the code of its work. The values named in notSent failed without their read reaching the wire,
// and a read the channel's cancel answered (cut on the wire or never sent) is no failure of the device.
std::optional<std::string> ConnectReadWarning(const IDDComponentsPtr& online, const IChannelDiagnostics* channel,
                                              const std::set<std::string>& notSent = {});

class OnlineStateWatch : public NullDDDTMGUI {
public:
  // Registers a watch with the online model of the DTM (a watch that sees nothing when it has none);
  // the channel, when given, tells why it failed.
  // The errors carried in are the run's, taken where not given.
  static std::shared_ptr<OnlineStateWatch> Attach(const DtmInstance& dtm,
                                                  std::shared_ptr<IChannelDiagnostics> channel = nullptr,
                                                  std::shared_ptr<CarriedInErrors> carriedIn = nullptr);
  // Unregisters it; the DTM's release does as much.
  void Detach();

  void ShowObject(const DDObjectPtr& object) override;
  UserMessageAnswer::Answer ShowUserMessage(std::int32_t& displayId, MessageKind::Kind icon, const std::string& title,
                                            const std::string& prompt, const std::string& help, std::int32_t delay,
                                            const DDVariablePtr& input) override;

  const std::vector<std::int32_t>& States() const noexcept { return states_; }

  // The channel watched; none when none was given.
  const IChannelDiagnostics* Channel() const { return channel_.get(); }
  // Why the device could not be used (ClassifyOnlineFailure), from what the DTM and the channel
  // showed the watch; `dtmMessage` is the DTM's last message when it reached the frame another way.
  std::optional<RunVerdict> FailureCause(std::vector<std::int32_t> valueErrors = {}, std::size_t valuesAsked = 0,
                                         const std::string& dtmMessage = {}) const;
  // A value shown once the device was connected still carries the error of a read the device
  // answered (a refusal, a reply cut short): it is there, but would not give what was asked.
  bool DeviceRefusedARequest() const;
  // The first value shown with an error once the device was connected (its name), "" none: what
  // a failed request left, before a later one cleared it. A value whose command was sent again
  // and answered was got after all: it is no longer a failure.
  const std::string& FirstFailedName() const noexcept { return FirstFailed().name; }
  std::int32_t FirstFailedCode() const noexcept { return FirstFailed().code; }
  const std::string& FirstFailedText() const noexcept { return FirstFailed().text; }
  // The command the channel had sent last when that value first showed its error; -1 none known.
  std::int32_t FirstFailedCommand() const noexcept { return FirstFailed().command; }
  // The command the channel had sent last when the named value showed its error; -1 none known,
  // kCommandNotSent (FailedValue.h) when its request never reached the wire.
  std::int32_t FailedBy(const std::string& name) const {
    const auto found = failedBy_.find(name);
    return found == failedBy_.end() ? -1 : found->second;
  }
  // The values shown with an error that they still carry, by name: an error a request of this run
  // gave, never one the data set carried in.
  std::vector<std::string> FailedNames() const;
  // ConnectReadWarning as it stood when the device was first shown connected.
  const std::optional<std::string>& ConnectWarning() const noexcept { return connectWarning_; }
  // The channel's link had ended for good when the device was first shown connected: the connect
  // failed, whatever the DTM made of it.
  bool ChannelEndedByTheConnect() const noexcept { return channelEndedByTheConnect_; }
  // The device was shown connected: the connect's reads have ended.
  bool ConnectedShown() const;
  // The upload's and download's end read of the polling address (a command 7, the last exchange of
  // their work), whose failure fails nothing. Taken once the DTM's request has ended: the values
  // that read failed are no longer failures of the run, and the warning line naming it and its
  // cause is returned; nothing when it did not fail.
  std::optional<std::string> TakeEndReadWarning();

  struct Failure {
    std::string name;
    std::int32_t code = 0;
    std::string text;
    std::int32_t command = -1;
    std::uint64_t sends = 0;  // the channel's exchanges when it failed
    bool connected = false;   // the device had been shown connected then
  };
  // The values that failed once connected and were got later by a send of their command, in the
  // order they failed: what a failed request left, though a later one got the value.
  const std::vector<Failure>& GotOver() const noexcept { return gotOver_; }

private:
  const Failure& FirstFailed() const noexcept;
  // The values whose request never reached the wire.
  std::set<std::string> NotSent() const;
  void NoteFailedValue(const DDObjectPtr& object);
  // The value shows no error: a failure of it is got over when the command that failed it was
  // sent again and answered, as the last exchange (a write that carried it clears its error
  // without reading it).
  void NoteClearedValue(const std::string& name);

  OnlineModelRegistration registration_;
  std::shared_ptr<IChannelDiagnostics> channel_;
  std::vector<std::int32_t> states_;
  std::vector<std::string> prompts_;
  std::optional<std::string> connectWarning_;
  bool channelEndedByTheConnect_ = false;
  std::vector<Failure> failures_;  // the values that failed once connected and were not got since, in order
  std::vector<Failure> gotOver_;   // those got since, in order
  std::map<std::string, std::int32_t> failedBy_;  // a value with an error: the command sent then
  std::set<std::string> refused_;                 // those the connected device answered with an error
  // The values the end read of the polling address failed, with their error: shown again with it,
  // they fail nothing.
  std::map<std::string, std::pair<std::int32_t, std::string>> endReadErrors_;
  // The values the online model held with an error when the run began, with it, until got without one.
  std::shared_ptr<CarriedInErrors> carriedIn_ = std::make_shared<CarriedInErrors>();
};

}  // namespace qv
