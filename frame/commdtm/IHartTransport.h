#pragma once
// The way to the device below the HART communication DTM: one HART transaction at a time to an
// address. Open and Transact return at once; their handlers run exactly once, later, from the
// event loop (never inside the call), unless Close came first, which drops them. Every
// transaction ends: with the reply, or with NoAnswer after the transport's time-out, or with a
// failure of the link.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/hart/HartFrame.h"
#include "platform/automation/Object.h"

namespace qv {

enum class HartTransportStatus {
  Answered,        // the device replied (the first status byte may still be an error)
  NoAnswer,        // nothing within the time-out
  LinkError,       // a reply that cannot be read, or the link refused the request
  ConnectionLost,  // the link is gone; the transport is closed
};

struct HartTransactionResult {
  HartTransportStatus status = HartTransportStatus::Answered;
  std::uint8_t firstStatus = 0;  // response code, or communication error summary (bit 7)
  std::uint8_t deviceStatus = 0;
  std::vector<std::uint8_t> data;
  std::string error;  // what went wrong, for every status but Answered
};

class IHartTransport : public virtual Object {
public:
  using OpenHandler = std::function<void(bool opened, const std::string& error)>;
  using ReplyHandler = std::function<void(const HartTransactionResult& result)>;

  virtual void Open(OpenHandler done) = 0;
  // Raises E_UNEXPECTED while another transaction is pending.
  virtual void Transact(const HartAddress& address, std::uint8_t command, std::vector<std::uint8_t> data,
                        ReplyHandler done) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Opens a new session where the last one lapsed with a lost connection (the transport stays open
  // and would open it with the next request): done(true) once it stands, at once where nothing
  // lapsed; done(false, account) where it could not be opened again, the transport then closed.
  virtual void Resume(OpenHandler done) = 0;
  // For messages: "simulated Q480", "HART-IP 127.0.0.1:5094".
  virtual std::string Description() const = 0;
  // The longest the next transaction may take to its reply or NoAnswer, a reopen of a session that
  // lapsed included (ms).
  virtual int NextRequestTimeoutMs() const = 0;
  // The same for a transaction right after one that ended with NoAnswer.
  virtual int RequestAfterNoAnswerTimeoutMs() const = 0;
  // Ends a connect still pending, before any byte went to the peer: nothing is sent, no further
  // address is tried, and the open's or the transaction's handler is dropped, as Close drops them;
  // a transport that was open stays open (its next transaction opens a session). A session
  // initiate already out is waited for, as a request on the wire is. The address whose connect
  // was stopped (HOST:PORT); "" when none was pending.
  virtual std::string StopConnecting() { return {}; }
};

}  // namespace qv
