#pragma once
// What a communication channel of the frame tells the user about its last failure: the layer
// and the reason ("The connection to the HART-IP 10.0.0.5:5094 could not be opened: connect:
// Connection refused"). Asked through QueryInterface on the channel.

#include <cstdint>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IChannelDiagnostics : public virtual Object {
public:
  // "" when nothing failed since the last successful connect.
  virtual std::string LastFailure() const = 0;
  // The error code the last failed exchange gave the DTM: kChannelReplyNotTaken for a reply that
  // came but could not be taken, kChannelRequestCancelled for one the frame's cancel answered,
  // HartCommError::ChannelFailure for one without a reply; 0 when nothing failed since the last
  // successful connect.
  virtual std::int32_t LastFailureCode() const = 0;
  // The command of the last data exchange sent (an extended command by its own number); -1 none.
  virtual std::int32_t LastCommand() const = 0;
  // The data exchanges sent since the channel was made.
  virtual std::uint64_t SentCount() const = 0;
  // The number, as SentCount counts them, of the last data exchange the device answered; 0 none.
  virtual std::uint64_t LastAnsweredSend() const = 0;
  // The account of the last connection lost while a request was out; "" none.
  virtual std::string LostConnection() const = 0;
  // The link ended for good (its reopen failed): every later request fails at once.
  virtual bool LinkEnded() const = 0;
  // The last failed request never reached the wire: the link ended as it was to go out (its reopen
  // failed). LastFailure is then the transport's account alone, naming no command.
  virtual bool LastFailureNeverSent() const = 0;
  // A request of this command was answered by the frame's cancel since the connection began: cut
  // on the wire or never sent. Its failure is the cancel's, not the device's.
  virtual bool AnsweredAsCancelled(std::int32_t command) const = 0;
};

}  // namespace qv
