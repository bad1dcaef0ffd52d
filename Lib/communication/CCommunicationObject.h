#pragma once
// CCommunicationObject: one HART request of the communication wrapper while it is in flight: a
// transaction of a DD command (kind 0), a connect (1) or a disconnect request (other kinds). It
// packs the request items of its transaction into request data bytes, unpacks the reply bytes
// into the reply items' variables and decides whether the request has timed out.
//
// The wrapper reads and writes the fields directly. Releasing the object ends the request:
// an asynchronous command is reported ended to the GUI manager (LifeSignal 3), the user-interface
// lock object is released and an installed response monitor forgets the request.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Lib/communication/ReplyOutcome.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class ByteBuffer;
class ICommunicationHost;

class CCommunicationObject : public Object {
public:
  // Kind of a request.
  enum : std::int32_t { KindTransaction = 0, KindConnect = 1, KindDisconnect = 2 };
  // Error code the reply variables get when the reply ends before their bytes.
  static constexpr std::int32_t kNotEnoughBytesError = kReplyNotEnoughBytesError;
  // Error code the reply variables get when the reply does not echo the request.
  static constexpr std::int32_t kEchoMismatchError = kReplyEchoMismatchError;

  // A reply read against the reply items before anything of it is stored.
  struct DecodedReply {
    struct Field {
      DDDataItemPtr item;
      DDVariablePtr variable;
      Variant value;
      bool lowByte = false;  // masked 0xFF: the variable keeps its bits above the lowest byte
    };
    // A reply constant where the request has a constant echoes it; the first that differs.
    struct Echo {
      std::int32_t position = 0;  // data byte of the request
      std::uint8_t sent = 0;
      std::uint8_t received = 0;
    };
    std::vector<Field> fields;          // the values read, in item order
    std::int32_t shortFrom = 0;         // the first reply item the bytes did not reach; 0 none
    std::optional<Echo> differingEcho;  // set: the reply answers another request
  };

  CCommunicationObject();
  ~CCommunicationObject() override;
  CCommunicationObject(const CCommunicationObject&) = delete;
  CCommunicationObject& operator=(const CCommunicationObject&) = delete;

  // New empty request and reply buffers, Finished and IsAsync cleared, the identity stored and the
  // clock started (TimeStamp, StartTime). LockObject stays as the caller set it.
  void InitializeSync(const IDDComponentsPtr& Components, const std::string& InvokeId, std::int32_t RequestKind,
                      std::int16_t Number, const DDTransactionPtr& Trans);
  // The same for an asynchronous command: number is the reference's command number; Transaction
  // stays empty until the wrapper sets it.
  void InitializeASync(const IDDComponentsPtr& Components, const std::string& InvokeId, std::int32_t RequestKind,
                       const DDCommandRefPtr& TransDef);

  const std::string& InvokeID() const noexcept { return m_InvokeID; }
  bool IsAsync() const noexcept { return m_IsAsync; }
  bool Finished() const noexcept { return m_Finished; }
  void SetFinished(bool value) noexcept { m_Finished = value; }

  // The time-out test of the wrapper's sweep: true (and the request timed out, SetTimeOut(true))
  // once TimeOutMS has passed since initialisation. With a response monitor installed, the monitor
  // decides instead, once the time has passed or at every test while its window is open.
  // A request that was never initialised never times out. bTest and Verbatime change nothing.
  bool IsTimeOut(std::int32_t TimeOutMS, bool bTest = true, bool Verbatime = true);
  // Marks the request timed out and finished; with Verbatime and a component model the time-out
  // is shown to the user ("Communication Warning") and traced.
  void SetTimeOut(bool Verbatime);

  // Packs the request items of Transaction into RequestData from position 0 (a request without
  // transaction packs nothing). False when the request cannot be packed: a variable item without
  // variable (DDL error 1000), a variable of a type that cannot be sent (1011) or a value that does
  // not fit its field; RequestData is then left empty and the request must not be sent.
  bool PackRequest();
  // Empties ResponseData and packs the reply items into it (emulation); false as PackRequest.
  bool PackReply();
  // The request bytes of an earlier request, sent again as they were: the request is not packed.
  void RepeatRequestOf(const CCommunicationObject& earlier);
  // Unpacks ResponseData into the reply items' variables (DecodeReply, then StoreReply); a reply
  // whose echo differs stores nothing and gives false. A reply short of its items gives false, and
  // when the host's response code is 0 its LastResult becomes -1.
  bool ReadReply();
  // Reads reply bytes (response code, device status, data) against the reply items and compares
  // the echoes of the request's constants; nothing is stored.
  DecodedReply DecodeReply(const std::vector<std::uint8_t>& bytes) const;
  // Stores the values read into the variables, except into INFO items and variables marked to be
  // written. False when the reply ended before its items (or an item could not be read): the
  // remaining variable items without error get error code 0x100000 and "Not enough bytes
  // received!". The host is not touched.
  bool StoreReply(const DecodedReply& decoded) const;

  // Fields.
  std::string m_InvokeID;
  std::int32_t Kind = 0;
  std::int16_t number = 0;  // HART command number; above 255 an extended command
  DDTransactionPtr Transaction;
  DDCommandRefPtr TransactionDef;  // asynchronous requests only
  std::uint32_t TimeStamp = 0;     // tick count at initialisation
  bool TimerStarted = false;       // set by the initialisation; TimeStamp counts only then
  double StartTime = 0.0;          // local date and time at initialisation (OLE date)
  bool TimedOut = false;
  IDDComponentsPtr components;
  std::weak_ptr<ICommunicationHost> ComParent;
  ObjectPtr LockObject;  // released with the request
  bool m_IsAsync = false;
  std::shared_ptr<ByteBuffer> RequestData;
  std::vector<std::int32_t> RequestConstants;  // positions of the unmasked constants in RequestData
  bool RequestRepeated = false;                // RequestData is an earlier request's, not packed
  std::int32_t DelayedSends = 0;               // earlier sends answered with a pending delayed response
  std::int32_t BusyRetries = 0;                // earlier attempts answered busy
  std::shared_ptr<ByteBuffer> ResponseData;
  // The result, status and data this request's response left with the wrapper; a request answered
  // while this one waited leaves its own there.
  std::optional<ReplyOutcome> Answer;
  std::string Response;  // the response document of a connect or disconnect request
  bool m_Finished = false;

private:
  enum class PackResult { Done, Failed };
  // What packing one variable item leaves: go on, stop with what is packed, or fail.
  enum class ItemPacked { Next, Stop, Failed };
  struct ByteCursor;
  PackResult PackItems(const DDDataItemListPtr& items, ByteBuffer& target, std::vector<std::int32_t>& constants);
  bool PackMaskedItem(const DDDataItemPtr& item, std::uint32_t mask, ByteBuffer& local, ByteCursor& cursor) const;
  ItemPacked PackVariableItem(const DDDataItemPtr& item, ByteBuffer& local, std::int32_t& p) const;
  void DecodeMaskedItem(const DDDataItemPtr& item, const DDVariablePtr& var, std::uint32_t mask,
                        const ByteBuffer& local, ByteCursor& cursor, DecodedReply& decoded) const;
  // Notes the first reply constant that differs from the request's constant it echoes.
  void CompareEcho(const ByteBuffer& local, const ByteBuffer& sent, std::int32_t p, DecodedReply& decoded) const;
  void ReportDDLError(std::int32_t code, std::int16_t level, const std::string& name) const;
  void MarkMissingBytes(const DDDataItemListPtr& items, std::int32_t from) const;
  void ReportTimeOut(const std::string& text) const;
  std::string KindText() const;
};

using CCommunicationObjectPtr = std::shared_ptr<CCommunicationObject>;

}  // namespace qv
