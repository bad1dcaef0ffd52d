/*
 * Turns FDT HART request documents into transport transactions and answers each accepted request
 * through the callback given at connect, from a handler or a posted step. The state moves from
 * Idle to Connecting to Connected, and Reset brings it back. Connect runs through Identify,
 * OnIdentified and, if configured, OnTagRead to CompleteConnect or FailConnect. Later requests
 * enter queue_, and Schedule, ProcessNext and FinishTransaction take them through one at a time.
 * What is posted or handed to the transport carries the epoch it was made in, so what arrives
 * after Reset or a cut exchange is dropped.
 */
#include "frame/commdtm/HartCommunicationDtm.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

#include "frame/commdtm/SimulatedTransport.h"
#include "platform/hart/ChannelErrors.h"
#include "platform/hart/DelayedResponse.h"
#include "platform/hart/HartCodes.h"
#include "platform/bytebuffer/ByteBuffer.h"
#include "platform/com/Guid.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IFdtCommunicationEvents.h"

namespace qv {

namespace {

// The kind of the CommunicationError of a request the frame cancelled.
constexpr std::string_view kCancelledError = "abort";

// OnIdentified reads bytes 9 to 11 for the device id, so 12 bytes must be there. The separate
// manufacturer id sits in bytes 17 and 18, which needs 19.
constexpr std::size_t kIdentityMinimum = 12;  // up to the device id
constexpr std::size_t kIdentityWithManufacturer = 19;

// The number of the command a request sends: an extended one by its own number.
std::int32_t SentCommandNumber(int commandNumber, const std::vector<std::uint8_t>& data) {
  // The first two data bytes hold the extended number, high byte first: data 0x02 0x05 gives 517.
  // With fewer than two bytes there is nothing to read, and the plain number stands.
  if (commandNumber == HartCommand::ExpandedCommand && data.size() >= 2) return (data[0] << 8) | data[1];
  return commandNumber;
}

// Accepts the identifier with or without braces and in either letter case. The length test must
// come before std::equal, which reads as many characters of the second text as the first one has.
bool IsHartProtocol(std::string_view protocolId) {
  if (protocolId.size() == FdtProtocol::Hart.size() + 2 && protocolId.front() == '{' && protocolId.back() == '}')
    protocolId = protocolId.substr(1, protocolId.size() - 2);
  if (protocolId.size() != FdtProtocol::Hart.size()) return false;
  return std::equal(protocolId.begin(), protocolId.end(), FdtProtocol::Hart.begin(), [](char a, char b) {
    // toupper is undefined for negative values, which a plain char can hold, hence the cast.
    return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
  });
}

std::string Hex2(unsigned value) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
  return text;
}

// Takes off trailing blanks and NULs only; blanks inside a tag stay, and a text of nothing but
// blanks becomes empty.
std::string TrimEnd(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.pop_back();
  return text;
}

}  // namespace

// Key is private, so other code can build the object only through here. That puts it under a
// shared_ptr, without which weak_from_this would give an empty pointer and the guarded handlers
// would never run.
std::shared_ptr<HartCommunicationDtm> HartCommunicationDtm::Create(std::shared_ptr<IHartTransport> transport,
                                                                   HartCommunicationOptions options) {
  return std::make_shared<HartCommunicationDtm>(Key{}, std::move(transport), options);
}

// Binds the object to the event loop current at construction; later posts go to that loop, so
// construct it where the answers are to arrive.
HartCommunicationDtm::HartCommunicationDtm(Key, std::shared_ptr<IHartTransport> transport,
                                           HartCommunicationOptions options)
    : transport_(transport ? std::move(transport) : std::make_shared<SimulatedTransport>()),
      options_(options),
      loop_(EventLoop::CurrentShared()) {}

HartCommunicationDtm::~HartCommunicationDtm() {
  // By now the weak pointers held by handlers no longer lock, so whatever closing sets off cannot
  // reach this object. An exception leaving a destructor would end the process, so the close runs
  // inside TryStep.
  TryStep([&] { transport_->Close(); });
}

// Returns false so that a request method can refuse in one statement. Only the reason is stored;
// connection, queue and state stay as they were.
bool HartCommunicationDtm::Refuse(std::string reason) {
  lastRefusal_ = std::move(reason);
  return false;
}

// Posts one ProcessNext at most: processScheduled_ stays set until that step runs. It is cheap to
// call after anything that may have made the queue runnable, and it does nothing while an exchange
// is out, since FinishTransaction calls it again.
void HartCommunicationDtm::Schedule() {
  if (inFlight_ || processScheduled_ || queue_.empty()) return;
  processScheduled_ = true;
  std::weak_ptr<HartCommunicationDtm> weak = weak_from_this();
  const std::uint64_t epoch = epoch_;
  loop_->Post([weak, epoch] {
    auto self = weak.lock();
    if (self && self->epoch_ == epoch) self->ProcessNext();
  });
}

// Wraps a member handler for the transport. The weak pointer keeps a waiting reply from holding
// the channel alive, and the epoch ties the reply to its connection: sent in epoch 4, it is
// dropped if Abort has since made it 5.
IHartTransport::ReplyHandler HartCommunicationDtm::Guarded(
    void (HartCommunicationDtm::*handler)(const HartTransactionResult&)) {
  std::weak_ptr<HartCommunicationDtm> weak = weak_from_this();
  const std::uint64_t epoch = epoch_;
  return [weak, epoch, handler](const HartTransactionResult& result) {
    auto self = weak.lock();
    if (self && self->epoch_ == epoch) ((*self).*handler)(result);
  };
}

void HartCommunicationDtm::Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                                    IHartTransport::ReplyHandler done) {
  // A throw from the transport becomes a LinkError result, so callers handle failure in one place,
  // their reply handler. It is posted, not called, so the handler never runs inside the caller.
  // That is also why done is passed on as a copy: it is still needed here.
  try {
    transport_->Transact(address, command, std::move(data), done);
  } catch (const ComError& e) {
    HartTransactionResult failed;
    failed.status = HartTransportStatus::LinkError;
    failed.error = e.Description();
    loop_->Post([done, failed] { done(failed); });
    return;
  }
  // Reached only when the transport took the request; one that threw is neither counted nor
  // reported to requestOut.
  ++wireSends_;
  if (options_.requestOut) options_.requestOut(wireSends_);
}

// ---- connect ----

bool HartCommunicationDtm::ConnectRequest(const std::shared_ptr<IFdtCommunicationEvents>& callBack,
                                          const std::string& invokeId, const std::string& protocolId,
                                          const std::string& fieldbusFrame) {
  // These checks come before any change, so a refused connect leaves a running connection, its
  // callback and its queue untouched.
  if (!callBack) return Refuse("ConnectRequest without a callback.");
  if (invokeId.empty()) return Refuse("ConnectRequest without an invoke identifier.");
  if (!IsHartProtocol(protocolId)) return Refuse("The protocol \"" + protocolId + "\" is not HART.");
  if (state_ != State::Idle) return Refuse("The channel is already connected or connecting.");
  std::string error;
  auto request = ParseHartConnectRequest(fieldbusFrame, error);
  if (!request) return Refuse("ConnectRequest: " + error);

  lastRefusal_.clear();
  // Reset must come before the assignments below, as it sets the state to Idle and drops the
  // callback. It does not clear linkEnded_, which has to outlive a disconnect, so a new connect
  // clears that itself.
  Reset();
  linkEnded_ = false;
  state_ = State::Connecting;
  callBack_ = callBack;
  connectInvokeId_ = invokeId;
  requestedTag_ = request->tag;
  pollingAddress_ = request->shortAddress;

  std::weak_ptr<HartCommunicationDtm> weak = weak_from_this();
  // Taken after Reset, which raises the epoch; an earlier value would make the opened handler drop
  // its own result.
  const std::uint64_t epoch = epoch_;
  if (StoppedBeforeOpening()) return true;
  auto opened = [weak, epoch](bool ok, const std::string& openError) {
    auto self = weak.lock();
    if (!self || self->epoch_ != epoch) return;
    if (ok) {
      // Stop is asked here for the first command 0, which is why Identify asks only from the
      // second try on.
      if (!self->ConnectStopped()) self->Identify();
    } else {
      self->FailConnect("connectionFailed",
                        "The connection to the " + self->transport_->Description() + " could not be opened: " + openError);
    }
  };
  try {
    transport_->Open(opened);
  } catch (const ComError& e) {
    // The text is copied because the exception is gone when the posted step runs. Going through
    // the same handler gives a throwing Open the same answer as one that reports failure.
    const std::string text = e.Description();
    loop_->Post([opened, text] { opened(false, text); });
  }
  return true;
}

// The hook runs before the stop question, so a stop requested from within the hook still prevents
// the opening.
bool HartCommunicationDtm::StoppedBeforeOpening() {
  if (options_.beforeOpening) options_.beforeOpening();
  if (!StopAsked()) return false;
  // Answered later, as every connect is: nothing was opened.
  std::weak_ptr<HartCommunicationDtm> weak = weak_from_this();
  const std::uint64_t epoch = epoch_;
  loop_->Post([weak, epoch] {
    auto self = weak.lock();
    if (self && self->epoch_ == epoch) self->ConnectStopped();
  });
  return true;
}

// On true the connection has been reset and the callback called, so a caller must return at once
// and touch no connection state.
bool HartCommunicationDtm::ConnectStopped() {
  if (!StopAsked()) return false;
  FailConnect(std::string(kCancelledError), "The connect was stopped before the device answered.");
  return true;
}

// Counts one try and sends it. With connectAttempts 3, attempts_ is 1, 2, then 3 when the replies
// are judged; the third failure no longer passes the retry test in OnIdentified and ends the
// connect.
void HartCommunicationDtm::Identify() {
  if (attempts_ > 0 && ConnectStopped()) return;
  ++attempts_;
  SendIdentityRequest();
}

// Kept apart from Identify so that a repeat for a delayed response goes out without using up one
// of the connect attempts.
void HartCommunicationDtm::SendIdentityRequest() {
  Transact(HartAddress::Short(static_cast<std::uint8_t>(pollingAddress_)), HartCommand::ReadUniqueIdentifier, {},
           Guarded(&HartCommunicationDtm::OnIdentified));
}

// Judges a command 0 result in order: a usable identity moves the connect on, a lost session is
// reopened, a delayed or dead response is asked for again, a passing failure is retried, and what
// remains fails the connect with a text fitting the cause.
void HartCommunicationDtm::OnIdentified(const HartTransactionResult& result) {
  const std::vector<std::uint8_t>& d = result.data;
  const std::string where = "at polling address " + std::to_string(pollingAddress_);
  if (result.status == HartTransportStatus::Answered && result.firstStatus == 0 && d.size() >= kIdentityMinimum &&
      d[0] == 254) {
    // Multi-byte values come high byte first: bytes 0x12 0x34 give device type 0x1234, and 0x01
    // 0x02 0x03 give device id 0x010203.
    const std::uint16_t deviceType = static_cast<std::uint16_t>(d[1] << 8 | d[2]);
    const std::uint32_t deviceId = static_cast<std::uint32_t>(d[9] << 16 | d[10] << 8 | d[11]);
    longAddress_ = HartAddress::FromIdentity(deviceType, deviceId);
    device_ = HartConnectedDevice{};
    device_.deviceTypeId = deviceType;
    // A reply of 12 to 18 bytes has no separate manufacturer id, so the high byte of the device
    // type is used instead.
    device_.manufacturerId =
        d.size() >= kIdentityWithManufacturer ? static_cast<std::uint16_t>(d[17] << 8 | d[18]) : d[1];
    device_.deviceId = {d[9], d[10], d[11]};
    if (ConnectStopped()) return;
    if (options_.readTagOnConnect)
      Transact(longAddress_, HartCommand::ReadTagDescriptorDate, {}, Guarded(&HartCommunicationDtm::OnTagRead));
    else
      CompleteConnect(requestedTag_);
    return;
  }
  if (result.status == HartTransportStatus::ConnectionLost) {
    IdentifyOnANewSession(result);
    return;
  }
  // A device still working on the request gets it again, as the DTM's own transactions do; one
  // that lost the delayed result gets it again as a new request, within the same bound of sends.
  const bool delayed = result.status == HartTransportStatus::Answered && IsDelayedResponsePending(result.firstStatus);
  const bool dead = result.status == HartTransportStatus::Answered && IsDelayedResponseDead(result.firstStatus);
  // The count rises only for delayed or dead replies and is not restarted by a retry. If the bound
  // were 3, the first two such replies would each bring a repeat and the third would fall through
  // to the failure texts.
  if ((delayed || dead) && ++delayedSends_ < kDelayedResponseSends) {
    if (ConnectStopped()) return;
    SendIdentityRequest();
    return;
  }
  const bool busy = result.status == HartTransportStatus::Answered && IsBusyResponse(result.firstStatus);
  const bool commError =
      result.status == HartTransportStatus::Answered && IsCommunicationErrorSummary(result.firstStatus);
  // Only causes that may pass are tried again. Another response code or an unreadable identity
  // fails the connect on its first appearance.
  const bool retry = result.status == HartTransportStatus::NoAnswer || result.status == HartTransportStatus::LinkError ||
                     busy || commError;
  if (retry && attempts_ < options_.connectAttempts) {
    Identify();
    return;
  }
  std::string text;
  if (result.status == HartTransportStatus::NoAnswer)
    text = "No device answered " + where + " (" + result.error + ")";
  else if (result.status == HartTransportStatus::LinkError)
    text = "The identity of the device " + where + " could not be read: " + result.error;
  else if (delayed)
    text = "The device " + where + " did not end its delayed response to command 0 within " +
           std::to_string(kDelayedResponseSends) + " requests (last response code " +
           std::to_string(result.firstStatus) + ").";
  else if (dead)
    text = "The device " + where + " lost its delayed response to command 0 (response code " +
           std::to_string(result.firstStatus) + ") in each of " + std::to_string(kDelayedResponseSends) + " requests.";
  else if (busy)
    text = "The device " + where + " stayed busy (response code " + std::to_string(result.firstStatus) + ").";
  else if (commError)
    text = "The device " + where + " answered with communication error " + Hex2(result.firstStatus) + ".";
  else if (result.firstStatus != 0)
    text = "The device " + where + " answered command 0 with response code " + std::to_string(result.firstStatus) + ".";
  else
    text = "The device " + where + " sent an identity reply that cannot be read.";
  // Only silence is reported as a missing device; in the other cases something answered or the
  // link itself failed.
  FailConnect(result.status == HartTransportStatus::NoAnswer ? "deviceNotFound" : "communicationFailure", text);
}

void HartCommunicationDtm::IdentifyOnANewSession(const HartTransactionResult& result) {
  if (!transport_->IsOpen()) {
    FailConnect("connectionLost", result.error);
    return;
  }
  // Capturing this is sound because ResumeSession calls the continuation only after it has locked
  // the object and matched the epoch.
  ResumeSession(result, [this, result](bool opened, const std::string& account) {
    if (!opened) {
      FailConnect("connectionLost", account);
      return;
    }
    // Fed back as NoAnswer, the loss uses the normal attempt count, so a session that keeps
    // lapsing cannot make the connect go on forever. The original error text is kept for the final
    // message.
    HartTransactionResult unanswered = result;
    unanswered.status = HartTransportStatus::NoAnswer;
    OnIdentified(unanswered);
  });
}

// The tag is optional: if the read fails or is too short, the requested tag is used and the
// connect still succeeds. Packed ASCII takes 6 bits a character, so the 8 characters need 48 bits,
// the 6 bytes tested for.
void HartCommunicationDtm::OnTagRead(const HartTransactionResult& result) {
  if (ConnectStopped()) return;
  std::string tag = requestedTag_;
  if (result.status == HartTransportStatus::Answered && result.firstStatus == 0 && result.data.size() >= 6) {
    ByteBuffer buffer(result.data);
    tag = TrimEnd(buffer.PackedAsciiText(0, 8));
  }
  CompleteConnect(std::move(tag));
}

void HartCommunicationDtm::CompleteConnect(std::string tag) {
  std::string reference = NewGuidText();
  // Drops the first and last character of the GUID text. Later requests must repeat this exact
  // text, as it is compared character by character.
  reference_ = reference.substr(1, reference.size() - 2);
  state_ = State::Connected;
  lastFailure_.clear();
  lastFailureNeverSent_ = false;
  lastFailureCode_ = 0;
  device_.tag = std::move(tag);
  device_.communicationReference = reference_;
  device_.shortAddress = pollingAddress_;
  // State and reference are already set, so the callback may send a transaction straight away. The
  // local copy keeps the callback object alive should it abort the connection while being called.
  auto callBack = callBack_;
  callBack->OnConnectResponse(connectInvokeId_, BuildHartConnectResponse(device_));
}

// Callback and invoke identifier are copied first: Reset drops the one, and a new connect made
// from inside the callback would overwrite the other. The channel is Idle when the callback runs,
// so such a connect is accepted.
void HartCommunicationDtm::FailConnect(const std::string& kind, const std::string& text) {
  lastFailure_ = text;
  lastFailureNeverSent_ = false;
  lastFailureCode_ = HartCommError::ChannelFailure;
  auto callBack = callBack_;
  const std::string invokeId = connectInvokeId_;
  transport_->Close();
  Reset();
  callBack->OnConnectResponse(invokeId, BuildHartCommunicationError(kind, text));
}

// ---- transactions and disconnect ----

bool HartCommunicationDtm::TransactionRequest(const std::string& invokeId, const std::string& fieldbusFrame) {
  if (invokeId.empty()) return Refuse("TransactionRequest without an invoke identifier.");
  if (state_ != State::Connected) return Refuse("TransactionRequest without a connection.");
  if (disconnectQueued_) return Refuse("TransactionRequest after the DisconnectRequest.");
  std::string error;
  auto request = ParseHartDataExchangeRequest(fieldbusFrame, error);
  if (!request) return Refuse("TransactionRequest: " + error);
  if (request->communicationReference != reference_)
    return Refuse("The communication reference \"" + request->communicationReference +
                  "\" does not name the connection.");
  // An identifier must be unique only among the exchange out and those waiting; once answered it
  // may be used again.
  const bool known = (inFlight_ && current_.invokeId == invokeId) ||
                     std::any_of(queue_.begin(), queue_.end(), [&](const Request& r) { return r.invokeId == invokeId; });
  if (known) return Refuse("The invoke identifier " + invokeId + " is already in use.");
  lastRefusal_.clear();
  queue_.push_back({false, invokeId, std::move(*request)});
  Schedule();
  return true;
}

bool HartCommunicationDtm::DisconnectRequest(const std::string& invokeId, const std::string& fieldbusFrame) {
  if (invokeId.empty()) return Refuse("DisconnectRequest without an invoke identifier.");
  if (state_ != State::Connected) return Refuse("DisconnectRequest without a connection.");
  if (disconnectQueued_) return Refuse("The connection is already being closed.");
  std::string error;
  auto reference = ParseHartDisconnectRequest(fieldbusFrame, error);
  if (!reference) return Refuse("DisconnectRequest: " + error);
  if (*reference != reference_)
    return Refuse("The communication reference \"" + *reference + "\" does not name the connection.");
  lastRefusal_.clear();
  // The disconnect takes its place behind the exchanges already waiting, which are answered first.
  // The flag turns away later transactions, which would otherwise queue behind the end of the
  // connection.
  disconnectQueued_ = true;
  queue_.push_back({true, invokeId, {}});
  Schedule();
  return true;
}

void HartCommunicationDtm::ProcessNext() {
  // Cleared before anything else, so that the Schedule calls below can post the next step.
  processScheduled_ = false;
  if (inFlight_ || queue_.empty()) return;
  Request request = std::move(queue_.front());
  queue_.pop_front();
  auto callBack = callBack_;

  // Tested before the lost link and the cancel, so a disconnect is answered as such in either
  // case. The reference is copied because Reset clears it.
  if (request.disconnect) {
    const std::string reference = reference_;
    transport_->Close();
    Reset();
    callBack->OnDisconnectResponse(request.invokeId, BuildHartDisconnectResponse(reference));
    return;
  }
  if (linkLost_) {
    // It never reaches the wire: the link's account alone.
    lastFailure_ = linkLostAccount_;
    lastFailureNeverSent_ = true;
    lastFailureCode_ = HartCommError::ChannelFailure;
    // Posts the next step before the callback runs. If the callback aborts the connection, Reset
    // raises the epoch and that step is dropped.
    Schedule();
    callBack->OnTransactionResponse(request.invokeId,
                                    BuildHartCommunicationError(kFdtLinkEndedError, linkLostAccount_));
    return;
  }
  if (const std::int32_t command = SentCommandNumber(request.exchange.commandNumber, request.exchange.data);
      CancelledCommand(command)) {
    // A request cut on the wire was put back at the front of the queue by CancelRequests and
    // arrives here with its own text; the others were never sent.
    const std::string& account = request.cut ? cancelAccounts_.cut : cancelAccounts_.notSent;
    lastFailure_ = "Command " + std::to_string(command) + ": " + account;
    answeredAsCancelled_.insert(command);
    lastFailureNeverSent_ = false;
    lastFailureCode_ = kChannelRequestCancelled;
    Schedule();
    callBack->OnTransactionResponse(request.invokeId,
                                    BuildHartCommunicationError(kCancelledError, account, kChannelRequestCancelled));
    return;
  }
  inFlight_ = true;
  current_ = std::move(request);
  // Reporting uses the extended number, while the transport gets the plain command number, with
  // the extended one still in the data. The data is passed as a copy because current_ is needed
  // again for the answer.
  lastCommand_ = SentCommandNumber(current_.exchange.commandNumber, current_.exchange.data);
  ++sentCount_;
  Transact(longAddress_, static_cast<std::uint8_t>(current_.exchange.commandNumber), current_.exchange.data,
           Guarded(&HartCommunicationDtm::OnTransactionDone));
}

// Stores the end twice on purpose: linkLost_ and its account fail the later requests and go with
// Reset, while linkEnded_ and lostConnection_ can still be read after a disconnect.
void HartCommunicationDtm::EndLink(const std::string& account) {
  linkLost_ = true;
  linkEnded_ = true;
  linkLostAccount_ = account;
  lostConnection_ = account;
}

void HartCommunicationDtm::OnTransactionDone(const HartTransactionResult& result) {
  // A connection lost with this request out: the session is opened again before the DTM hears of
  // it, so that a link that cannot be opened again has ended by then (at the connect's last read
  // too), and the next request goes out on the new session.
  if (result.status != HartTransportStatus::ConnectionLost || !transport_->IsOpen()) {
    FinishTransaction(result);
    return;
  }
  // inFlight_ stays true while the session is reopened, so requests arriving meanwhile only queue
  // up.
  ResumeSession(result, [this, result](bool, const std::string&) { FinishTransaction(result); });
}

void HartCommunicationDtm::ResumeSession(const HartTransactionResult& lost,
                                         std::function<void(bool opened, const std::string& account)> then) {
  std::weak_ptr<HartCommunicationDtm> weak = weak_from_this();
  const std::uint64_t epoch = epoch_;
  transport_->Resume([weak, epoch, lost, then = std::move(then)](bool opened, const std::string& account) {
    auto self = weak.lock();
    if (!self || self->epoch_ != epoch) return;
    // Set first, as EndLink replaces it with the account of the failed reopen. The link is ended
    // before the continuation runs, which lets FinishTransaction see linkLost_.
    self->lostConnection_ = lost.error;
    if (!opened) self->EndLink(account);
    then(opened, account);
  });
}

void HartCommunicationDtm::FinishTransaction(const HartTransactionResult& result) {
  inFlight_ = false;
  // The request is moved out and current_ emptied before the answer, so its invoke identifier is
  // free again when the callback runs.
  const Request request = std::move(current_);
  current_ = Request{};
  std::string response;
  bool neverSent = false;
  switch (result.status) {
    case HartTransportStatus::Answered:
      // One exchange is out at a time: the one answered is the last sent.
      lastAnsweredSend_ = sentCount_;
      response = BuildHartDataExchangeResponse(reference_, request.exchange.commandNumber, result.firstStatus,
                                               result.deviceStatus, result.data);
      break;
    case HartTransportStatus::NoAnswer:
      response = BuildHartCommunicationError("timeout", result.error);
      break;
    case HartTransportStatus::LinkError:
      // A reply came, but not one the request can take.
      response = BuildHartCommunicationError("communicationFailure", result.error, kChannelReplyNotTaken);
      break;
    case HartTransportStatus::ConnectionLost:
      // One sent on a session that lapsed fails alone (it may have reached the device), whether or
      // not the session could be opened again. One that never went out, its reopen failed, ends
      // the channel.
      neverSent = !linkLost_ && !transport_->IsOpen();
      // If a reopen was just refused, linkLost_ is already set: this request counts as sent and
      // fails alone, and ProcessNext fails the later ones. Only a closed transport with no end
      // recorded yet means the request never went out.
      if (neverSent) {
        lostConnection_ = result.error;
        EndLink(result.error);
        response = BuildHartCommunicationError(kFdtLinkEndedError, result.error);
      } else {
        response = BuildHartCommunicationError("communicationFailure", result.error);
      }
      break;
  }
  if (result.status != HartTransportStatus::Answered) {
    const std::int32_t command = SentCommandNumber(request.exchange.commandNumber, request.exchange.data);
    // A request the ended link kept from the wire failed by the link alone.
    lastFailureNeverSent_ = neverSent;
    // A sent request is named in the text, as in "Command 3: " followed by the error; an unsent
    // one carries the link's text alone.
    lastFailure_ = neverSent ? result.error : "Command " + std::to_string(command) + ": " + result.error;
    lastFailureCode_ =
        result.status == HartTransportStatus::LinkError ? kChannelReplyNotTaken : HartCommError::ChannelFailure;
  }
  Schedule();
  auto callBack = callBack_;
  callBack->OnTransactionResponse(request.invokeId, response);
}

// Without a keeps function a cancel covers every command; with one, a command for which it returns
// true goes on.
bool HartCommunicationDtm::CancelledCommand(std::int32_t command) const {
  return Cancelled() && !(cancelKeeps_ && cancelKeeps_(command));
}

std::int32_t HartCommunicationDtm::CancelRequests(CancelAccounts accounts,
                                                  std::function<bool(std::int32_t command)> keeps) {
  // Also -1 for a second cancel, which changes neither the texts nor the kept commands of the
  // first.
  if (state_ != State::Connected || Cancelled()) return -1;
  // Cancelled() is true exactly while this text is not empty, so an empty one must be replaced or
  // the cancel would have no effect.
  if (accounts.cut.empty()) accounts.cut = "cancelled";
  if (accounts.notSent.empty()) accounts.notSent = accounts.cut;
  cancelAccounts_ = std::move(accounts);
  cancelKeeps_ = std::move(keeps);
  std::int32_t cut = -1;
  // Must follow the two assignments above, as CancelledCommand reads both.
  if (inFlight_ && CancelledCommand(lastCommand_)) {
    cut = lastCommand_;
    // The reply on its way no longer finds its request; the request is answered as cancelled.
    current_.cut = true;
    ++epoch_;
    inFlight_ = false;
    // A ProcessNext posted in the old epoch would be dropped, so the flag must fall with it; left
    // set, it would keep Schedule from ever posting again.
    processScheduled_ = false;
    // Put back at the front, the cut request is answered before those that were waiting behind it.
    queue_.push_front(std::move(current_));
    current_ = Request{};
  }
  Schedule();
  return cut;
}

std::string HartCommunicationDtm::StopConnecting() {
  if (state_ == State::Connecting) {
    std::string stopped = transport_->StopConnecting();
    if (stopped.empty()) return {};
    // Answered later, as every connect is.
    std::weak_ptr<HartCommunicationDtm> weak = weak_from_this();
    const std::uint64_t epoch = epoch_;
    // Posted under the current epoch: if the connect has ended some other way by then, no second
    // answer is given.
    loop_->Post([weak, epoch] {
      auto self = weak.lock();
      if (self && self->epoch_ == epoch)
        self->FailConnect(std::string(kCancelledError), "The connect was stopped before the device answered.");
    });
    return stopped;
  }
  // A request in flight after the cancel is one it keeps: its reopen goes on.
  if (state_ != State::Connected || !Cancelled() || inFlight_) return {};
  return transport_->StopConnecting();
}

void HartCommunicationDtm::Abort(const std::string& communicationReference) {
  if (state_ == State::Idle) return;
  // An empty reference ends whatever is there. During a connect reference_ is still empty, so only
  // an empty one matches then.
  if (!communicationReference.empty() && communicationReference != reference_) return;
  auto callBack = callBack_;
  const std::string reference = reference_;
  transport_->Close();
  Reset();
  // Holds the callback itself, not the channel, so the abort is reported even if the channel is
  // gone by then. Requests still waiting were dropped by Reset without an answer of their own.
  loop_->Post([callBack, reference] { callBack->OnAbort(reference); });
}

// Ends the connection's state, with the raised epoch cutting off its late handlers. The last
// failure, the last command, the send counts behind SentCount and LastAnsweredSend, and the record
// of a lost link stay readable for diagnostics.
void HartCommunicationDtm::Reset() {
  ++epoch_;
  state_ = State::Idle;
  callBack_.reset();
  reference_.clear();
  queue_.clear();
  inFlight_ = false;
  current_ = Request{};
  processScheduled_ = false;
  disconnectQueued_ = false;
  linkLost_ = false;
  linkLostAccount_.clear();
  cancelAccounts_ = {};
  cancelKeeps_ = nullptr;
  answeredAsCancelled_.clear();
  attempts_ = 0;
  delayedSends_ = 0;
  wireSends_ = 0;
}

std::string HartCommunicationDtm::GetSupportedProtocols() { return BuildHartSupportedProtocols(); }

bool HartCommunicationDtm::SequenceBegin(const std::string&, const std::string&) {
  return Refuse("Sequences are not offered.");
}
bool HartCommunicationDtm::SequenceStart(const std::string&) { return Refuse("Sequences are not offered."); }
bool HartCommunicationDtm::SequenceEnd(const std::string&) { return Refuse("Sequences are not offered."); }

}  // namespace qv
