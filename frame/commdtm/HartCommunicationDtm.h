#pragma once
// The HART communication DTM: the frame's channel to a HART device. It takes connect, data
// exchange and disconnect requests as FDT HART communication documents and answers each one
// later, from the event loop, through the IFdtCommunicationEvents given with ConnectRequest;
// never inside the request call. Requests run one at a time, in the order they came, over a
// transport: the in-process simulated Q480 by default, or HART-IP.
//
// Connecting reads command 0 at the requested polling address (up to connectAttempts tries; a
// delayed response is asked for again with the same request within the DTM's bound; one whose
// session lapsed counts as unanswered on the session opened again),
// takes the device's long address from its identity, reads its tag (command 13) and answers
// with the ConnectResponse. Transactions then go to the long address. A request the channel
// cannot take (wrong protocol, a document that cannot be read, a foreign communication reference,
// not connected) is refused: the call returns False and nothing is answered. A device that does
// not answer, a reply that cannot be read and a lost link are answered with a CommunicationError:
// a connection lost while the transport stays open fails that request alone ("communicationFailure",
// the next request goes to the transport, which opens a new session); a transport no longer open
// ends the channel ("connectionLost", with the transport's account, for every later request).
// Requests cancelled by the frame (CancelRequests) are answered at once with a CommunicationError
// "abort" (error code kChannelRequestCancelled): the one out, those waiting and every later one
// until the connection ends.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "frame/commdtm/HartCommDocuments.h"
#include "frame/commdtm/IChannelDiagnostics.h"
#include "frame/commdtm/IHartTransport.h"
#include "platform/fdt/IFdtChannelTimeouts.h"
#include "platform/fdt/IFdtCommunication.h"

namespace qv {

class EventLoop;
class IFdtCommunicationEvents;

struct HartCommunicationOptions {
  int connectAttempts = 3;  // tries of command 0 at connect (no answer, busy, communication error)
  bool readTagOnConnect = true;
  // Asked before each request of the connect after the first: true ends the connect there, as
  // stopped, without sending more (the request out ends by its reply or its time-out first).
  std::function<bool()> stopConnecting;
  // Called right before the connect opens the session; stopConnecting is asked after it, and true
  // then opens nothing.
  std::function<void()> beforeOpening;
  // Called once each request of the connection is on the wire, with its count since the connect
  // began (the connect's own from 1).
  std::function<void(std::uint64_t count)> requestOut;
};

class HartCommunicationDtm : public virtual IFdtCommunication,
                             public virtual IChannelDiagnostics,
                             public virtual IFdtChannelTimeouts,
                             public std::enable_shared_from_this<HartCommunicationDtm> {
public:
  // Without a transport, a SimulatedTransport to a new simulated Q480.
  static std::shared_ptr<HartCommunicationDtm> Create(std::shared_ptr<IHartTransport> transport = nullptr,
                                                      HartCommunicationOptions options = {});
  ~HartCommunicationDtm() override;

  void Abort(const std::string& communicationReference) override;
  bool ConnectRequest(const std::shared_ptr<IFdtCommunicationEvents>& callBack, const std::string& invokeId,
                      const std::string& protocolId, const std::string& fieldbusFrame) override;
  bool DisconnectRequest(const std::string& invokeId, const std::string& fieldbusFrame) override;
  bool TransactionRequest(const std::string& invokeId, const std::string& fieldbusFrame) override;
  std::string GetSupportedProtocols() override;
  // Sequences are not offered.
  bool SequenceBegin(const std::string& invokeId, const std::string& fieldbusFrame) override;
  bool SequenceStart(const std::string& invokeId) override;
  bool SequenceEnd(const std::string& invokeId) override;

  // The texts of the requests a cancel answers.
  struct CancelAccounts {
    std::string cut;      // the exchange out, cut on the wire
    std::string notSent;  // those waiting and every later one
  };
  // Fails the exchange out (its reply, should one still come, is dropped), those waiting and every
  // later one at once, the accounts as their texts: nothing waits for the device any more. A
  // disconnect still ends the connection. The exchanges of the commands `keeps` keeps go on as
  // ever, the one on the wire too. The command of the exchange it cut on the wire; -1 none.
  std::int32_t CancelRequests(CancelAccounts accounts, std::function<bool(std::int32_t command)> keeps = {});
  bool Cancelled() const { return !cancelAccounts_.cut.empty(); }
  // Stops a connect the transport still makes (no byte sent yet) for the channel's connect, which
  // then ends as stopped at once, or for the request the cancel cut; one for a request the cancel
  // keeps goes on. The address stopped (HOST:PORT); "" none.
  std::string StopConnecting();

  const std::shared_ptr<IHartTransport>& Transport() const { return transport_; }
  bool IsConnected() const { return state_ == State::Connected; }
  // Whether no data exchange is in flight or waiting to be sent.
  bool Idle() const { return !inFlight_ && queue_.empty(); }
  const std::string& CommunicationReference() const { return reference_; }
  // The reason the last request was refused ("" after an accepted one).
  const std::string& LastRefusal() const { return lastRefusal_; }
  // The text of the last failed connect or transaction.
  std::string LastFailure() const override { return lastFailure_; }
  std::int32_t LastFailureCode() const override { return lastFailureCode_; }
  std::int32_t LastCommand() const override { return lastCommand_; }
  std::uint64_t SentCount() const override { return sentCount_; }
  std::uint64_t LastAnsweredSend() const override { return lastAnsweredSend_; }
  std::string LostConnection() const override { return lostConnection_; }
  bool LinkEnded() const override { return linkEnded_; }
  bool LastFailureNeverSent() const override { return lastFailureNeverSent_; }
  bool AnsweredAsCancelled(std::int32_t command) const override { return answeredAsCancelled_.count(command) > 0; }
  // The transport's.
  std::int32_t NextRequestTimeoutMs() override { return transport_->NextRequestTimeoutMs(); }
  std::int32_t RequestAfterNoAnswerTimeoutMs() override { return transport_->RequestAfterNoAnswerTimeoutMs(); }

private:
  struct Key {};

public:
  HartCommunicationDtm(Key, std::shared_ptr<IHartTransport> transport, HartCommunicationOptions options);

private:
  enum class State { Idle, Connecting, Connected };
  struct Request {
    bool disconnect = false;
    std::string invokeId;
    HartDataExchangeRequestDocument exchange;
    bool cut = false;  // cut on the wire by the cancel
  };

  bool Refuse(std::string reason);
  void Schedule();
  IHartTransport::ReplyHandler Guarded(void (HartCommunicationDtm::*handler)(const HartTransactionResult&));
  void Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                IHartTransport::ReplyHandler done);

  void Identify();
  void SendIdentityRequest();
  void OnIdentified(const HartTransactionResult& result);
  // The connect's command 0 lost with its session: the session is opened again and the request
  // counts as unanswered there; a reopen refused ends the link and the connect.
  void IdentifyOnANewSession(const HartTransactionResult& result);
  void OnTagRead(const HartTransactionResult& result);
  bool StopAsked() const { return options_.stopConnecting && options_.stopConnecting(); }
  // Asked before the session is opened: a stop asked then answers the connect as stopped, later,
  // with nothing opened; true then.
  bool StoppedBeforeOpening();
  // Ends the connect as stopped when the frame asked for it; true then.
  bool ConnectStopped();
  void CompleteConnect(std::string tag);
  void FailConnect(const std::string& kind, const std::string& text);

  void ProcessNext();
  // Cancelled, and the command not one the cancel keeps.
  bool CancelledCommand(std::int32_t command) const;
  void OnTransactionDone(const HartTransactionResult& result);
  // Answers the DTM with the exchange's result.
  void FinishTransaction(const HartTransactionResult& result);
  void EndLink(const std::string& account);
  // Opens the session that lapsed with the lost request again, then(opened, account) once it
  // stands or could not be opened (the link then ended); dropped when the connection ended first.
  void ResumeSession(const HartTransactionResult& lost,
                     std::function<void(bool opened, const std::string& account)> then);
  void Reset();

  std::shared_ptr<IHartTransport> transport_;
  HartCommunicationOptions options_;
  std::shared_ptr<EventLoop> loop_;

  State state_ = State::Idle;
  std::uint64_t epoch_ = 0;  // bumped when a connection ends: late handlers of it are dropped
  std::shared_ptr<IFdtCommunicationEvents> callBack_;
  std::string connectInvokeId_;
  std::string requestedTag_;
  int pollingAddress_ = 0;
  int attempts_ = 0;
  int delayedSends_ = 0;  // identity requests answered with a pending or lost delayed response
  std::uint64_t wireSends_ = 0;  // requests sent since the connect began
  HartAddress longAddress_;
  HartConnectedDevice device_;
  std::string reference_;
  std::string lastFailure_;
  std::int32_t lastFailureCode_ = 0;
  bool lastFailureNeverSent_ = false;
  std::int32_t lastCommand_ = -1;
  std::uint64_t sentCount_ = 0;
  std::uint64_t lastAnsweredSend_ = 0;
  bool linkLost_ = false;          // the transport is no longer open: every request fails at once
  std::string linkLostAccount_;    // the transport's account of its end
  bool linkEnded_ = false;         // the link ended since the connect began, a disconnect since included
  CancelAccounts cancelAccounts_;  // the frame cancelled the requests (cut "": not cancelled)
  std::function<bool(std::int32_t command)> cancelKeeps_;  // the commands the cancel leaves to go on
  std::set<std::int32_t> answeredAsCancelled_;             // the commands of the requests the cancel answered
  std::string lostConnection_;                             // the account of the last connection lost during a request
  bool disconnectQueued_ = false;
  std::deque<Request> queue_;
  bool inFlight_ = false;
  Request current_;
  bool processScheduled_ = false;
  std::string lastRefusal_;
};

}  // namespace qv
