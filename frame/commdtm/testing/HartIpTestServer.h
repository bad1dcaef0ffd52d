#pragma once
// A small HART-IP server that serves a simulated Q480 on loopback (127.0.0.1, an ephemeral
// port unless one is given), for tests. One client at a time. It answers session initiate, keep-alive and session
// close, and passes token-passing PDUs to the simulated transmitter (a device that does not answer
// gets no response). It is driven by Pump, from the test's own thread, or by a thread of its own.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

class SimulatedQ480;
struct HartIpHeader;

class HartIpTestServer {
public:
  struct Seen {
    int sessionsInitiated = 0;
    int keepAlives = 0;
    int pdus = 0;
    int sessionCloses = 0;
    int idleCloses = 0;  // sessions the server ended after its inactivity time
    std::uint8_t masterType = 0;
    std::uint32_t inactivityCloseMs = 0;
    std::vector<std::uint16_t> pduSequences;  // of every token-passing PDU, in order
    std::map<int, int> sendsByCommand;  // token-passing PDUs by command, faulted ones too
    std::vector<int> commands;          // the command of every token-passing PDU, in order
    // When the device's first reply to each command went out (wall clock, to compare with a file's
    // time), and when each of its replies did, in order.
    std::map<int, std::chrono::system_clock::time_point> firstAnswerAtByCommand;
    std::map<int, std::vector<std::chrono::system_clock::time_point>> answersAtByCommand;
    int requestsFaulted = 0;
    std::chrono::steady_clock::time_point faultedAt;  // of the last request faulted
  };

  // One request the server faults; every other goes to the device. Requests are counted from 1 over
  // the server's life: the session initiates and the token-passing PDUs (keep-alives and closes
  // are not). With a command, only the PDUs of that command count (an expanded one by its own
  // number), and everySend faults each of them.
  struct RequestFault {
    enum class Kind {
      CloseConnection,    // the request is not passed on and the connection closes unanswered
      ReplyAfterTimeout,  // the answer goes out once the client's time-out has passed
      NotHartIp,          // bytes that are no HART-IP message
      OtherAddress,       // the device's reply frame from another address
      ErrorStatus,        // a response with an error status and no body
      Nak,                // a NAK message (type 15) without a body
      GivenReply,         // reply, in a response with the request's sequence number
    };
    Kind kind = Kind::CloseConnection;
    int atRequest = 0;  // 0: no fault
    int command = -1;   // -1: every request counts
    // The listening socket closes with the connection: a new connect is refused.
    bool refuseConnectionsAfter = false;
    bool everySend = false;           // with a command: each of its PDUs
    std::vector<std::uint8_t> reply{};  // the HART frame of GivenReply
    // ReplyAfterTimeout: well past the client's time-outs (3 s a request, 5 s a session initiate),
    // so that a client on a loaded machine never takes it in time.
    int lateMs = 6000;

    static RequestFault AtSend(Kind kind, int command, int send) {
      RequestFault fault;
      fault.kind = kind;
      fault.atRequest = send;
      fault.command = command;
      return fault;
    }
    // Every kind but GivenReply, which needs its bytes.
    static std::vector<Kind> NetworkKinds();
    static const char* KindName(Kind kind);
  };
  // Set before the server's thread starts: the one fault, or one more.
  void SetRequestFault(RequestFault fault) { faults_ = {std::move(fault)}; }
  void AddRequestFault(RequestFault fault) { faults_.push_back(std::move(fault)); }

  // Raises ComError when the socket cannot be opened (a port given that is in use).
  explicit HartIpTestServer(std::shared_ptr<SimulatedQ480> device, std::uint16_t port = 0);
  ~HartIpTestServer();
  HartIpTestServer(const HartIpTestServer&) = delete;
  HartIpTestServer& operator=(const HartIpTestServer&) = delete;

  std::uint16_t Port() const { return port_; }
  const std::shared_ptr<SimulatedQ480>& Device() const { return device_; }

  // Accepts a waiting client, reads what has arrived and answers every complete message; waits
  // at most waitMs for something to happen.
  void Pump(int waitMs = 0);
  // Pumps on a thread of its own until StopThread (or the destructor).
  void StartThread();
  void StopThread();

  // The server goes away: client connection and listening socket close.
  void Stop();
  // Only the client connection closes.
  void DropClient();
  // Ends the client's session as a server does after its inactivity time: a session close request.
  void CloseSession();
  bool HasClient() const { return client_ >= 0; }
  // false: token-passing PDUs are read and swallowed.
  void SetAnswerPdus(bool answer) { answerPdus_ = answer; }
  // Grants this inactivity time (status 8 when it is not the one asked) and ends a session that
  // sends nothing for longer; 0 grants what is asked and never ends a session.
  void SetGrantedInactivityMs(std::uint32_t ms) { grantedInactivityMs_ = ms; }
  // true: the last swallowed PDU is answered late, just before the next PDU's own answer (with
  // its own sequence number), on whatever connection is open then.
  void SetAnswerLate(bool late) { answerLate_ = late; }
  // The connection closes right after the device's answer to this token-passing PDU (counted from
  // 1), as a server ends a session between two requests; 0: never. Set before the thread starts.
  void SetDropAfterAnswer(int pdu) { dropAfterAnswer_ = pdu; }
  // The device's answers to this command go out this long after their request came, as a slow
  // device's would. Set before the thread starts.
  void HoldReplies(int command, int ms) { heldMs_[command] = ms; }
  // From the first request of this command on, the answers to every command go out this long after
  // their request came. Set before the thread starts.
  void HoldEveryReplyFrom(int command, int ms) {
    holdEveryFromCommand_ = command;
    holdEveryMs_ = ms;
  }
  // As HoldEveryReplyFrom, from the nth token-passing PDU the device answers (counted from 1).
  void HoldEveryReplyFromPdu(int nth, int ms) {
    holdEveryFromPdu_ = nth;
    holdEveryMs_ = ms;
  }
  // The answer to every session initiate after the first goes out this long after it came, as a
  // slow server's reopen: below the client's time-out for it. Set before the thread starts.
  void HoldReopens(int ms) { reopenHoldMs_ = ms; }
  // The answer to a session close goes out this long after it came, on whatever connection is open
  // then, and the connection stays until the client ends it. Set before the thread starts.
  void HoldCloses(int ms) { closeHoldMs_ = ms; }

  // What the server sends in place of a token-passing PDU's answer: any bytes (whole messages or
  // not), and whether the connection closes after them. Set before the server's thread starts.
  struct RawAnswer {
    std::vector<std::uint8_t> bytes;
    bool thenClose = false;
  };
  using PduAnswer = std::function<RawAnswer(std::uint16_t sequence, const std::vector<std::uint8_t>& requestFrame)>;
  void SetPduAnswer(PduAnswer answer) { pduAnswer_ = std::move(answer); }

  Seen Counters() const;
  // Token-passing PDUs seen (without copying the counters).
  int PduCount() const;

private:
  void Handle(const std::vector<std::uint8_t>& bytes);
  void HandleSessionInitiate(const HartIpHeader& h, const std::vector<std::uint8_t>& body);
  // Ends the session when the client sent nothing for longer than the time granted.
  void CloseWhenIdle();
  void Answer(std::uint8_t messageId, std::uint8_t status, std::uint16_t sequence,
              const std::vector<std::uint8_t>& body);
  void Send(const std::vector<std::uint8_t>& bytes);
  // Counts a request (a session initiate or a PDU); the fault that meets it, null when none does.
  const RequestFault* FaultOf(std::uint8_t messageId, const std::vector<std::uint8_t>& body);
  // Answers a request as the fault says, then refuses new connections when it says so.
  void Fault(const RequestFault& fault, const HartIpHeader& h, const std::vector<std::uint8_t>& body);
  void AnswerFaulted(const RequestFault& fault, const HartIpHeader& h, const std::vector<std::uint8_t>& body);
  // Sends the answers held back whose time has come.
  void SendDelayed();
  // The device's reply frame to a request frame; empty when the device does not answer.
  std::vector<std::uint8_t> DeviceReply(const std::vector<std::uint8_t>& requestFrame);

  std::shared_ptr<SimulatedQ480> device_;
  int listener_ = -1;
  int client_ = -1;
  std::uint16_t port_ = 0;
  std::vector<std::uint8_t> in_;
  std::atomic<bool> answerPdus_{true};
  std::atomic<bool> answerLate_{false};
  int dropAfterAnswer_ = 0;
  PduAnswer pduAnswer_;
  std::atomic<std::uint32_t> grantedInactivityMs_{0};
  std::chrono::steady_clock::time_point lastHeard_;
  std::uint16_t swallowedSequence_ = 0;
  std::vector<std::uint8_t> swallowedFrame_;
  std::vector<RequestFault> faults_;
  int requestsCounted_ = 0;
  struct Delayed {
    std::chrono::steady_clock::time_point due;
    std::vector<std::uint8_t> message;
    int command = -1;  // of a device reply held back
  };
  // Answers a token-passing PDU with the device's reply, now or when its hold is over.
  void AnswerPdu(std::uint16_t sequence, const std::vector<std::uint8_t>& requestFrame);
  void NoteAnswered(int command);
  std::map<int, int> heldMs_;
  int holdEveryFromCommand_ = -1;
  int holdEveryFromPdu_ = 0;
  int pdusToTheDevice_ = 0;
  int holdEveryMs_ = 0;
  bool holdingEvery_ = false;  // the server's thread only
  int reopenHoldMs_ = 0;
  int closeHoldMs_ = 0;
  std::vector<Delayed> delayed_;
  mutable std::mutex mutex_;
  Seen seen_;
  std::thread thread_;
  std::atomic<bool> running_{false};
};

}  // namespace qv
