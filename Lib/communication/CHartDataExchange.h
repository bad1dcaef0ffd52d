#pragma once
// CHartDataExchange: the HART data-exchange documents of the communication wrapper: the FDT
// DataExchangeRequest that carries a transaction's command number and request bytes, the evaluation
// of a DataExchangeResponse into the request object, the wrapper's last status, data and result
// and the reply variables, and the audit trail of a transaction with its memory of the values last
// exchanged with the device. The wrapper owns one and is its host.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "interfaces/dd/StatusBytes.h"
#include "Lib/communication/CCommunicationObject.h"
#include "Lib/communication/ReplyOutcome.h"
#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class CCommunicationObject;
class ICommunicationHost;
class XmlDocument;
class XmlQuickDocument;
struct XmlParseError;

class CHartDataExchange : public Object {
public:
  explicit CHartDataExchange(std::weak_ptr<ICommunicationHost> host);
  ~CHartDataExchange() override;

  // The DataExchangeRequest document of a transaction request (the request data are packed into
  // its RequestData first). "" when the request data cannot be packed: the request must then not
  // be sent (treat it as a send failure).
  std::string BuildDataExchangeRequest(CCommunicationObject& request);
  // Evaluates a DataExchangeResponse document into the request and publishes its outcome to the
  // host. True when the reply was taken over whole (LastResult 0).
  bool PostExecuteCommand(CCommunicationObject& request, const std::string& response);
  // Evaluates a DataExchangeResponse document into the request and its reply items; the host is
  // not touched. The result is 0 for a reply taken over, -4 for an invalid document, a
  // communication error or a reply that does not echo its request, -1 for a response code without
  // data or a reply shorter than its items with response code 0.
  ReplyOutcome EvaluateResponse(CCommunicationObject& request, const std::string& response);
  // The outcome into the host: last data, status bytes, last result.
  void Publish(const ReplyOutcome& outcome);
  // The audit trail of one evaluated transaction.
  void AuditTrailEvents(CCommunicationObject& request);

  // Reply items from position 3 that are variable items without INDEX and INFO marks: error code,
  // error text (language-selected; "" stays "") and available.
  void SetReplyItemErrors(const DDTransactionPtr& transaction, std::int32_t code, const std::string& text);
  // An attribute of the first element the path selects; the default when the element or attribute
  // is missing or empty.
  static std::string GetXmlAttribute(const XmlDocument& document, const std::string& path,
                                     const std::string& attribute, const std::string& defaultValue);
  // The value into the item's variable (bound from the database first when none is bound) or
  // into a constant item.
  void SetDataItemValue(const DDDataItemPtr& item, const Variant& value);
  // "0" in front of a text of odd length.
  static std::string PadHexText(const std::string& text);
  std::string SelectLanguageText(const std::string& text);
  // Audit-value memory (names compared without regard to case).
  bool UpdateAuditValue(const std::string& name, const Variant& value, Variant& previous);
  void StoreAuditValue(const std::string& name, const Variant& value);

private:
  // The status of a DataExchangeResponse: response code (or communication status with bit 7),
  // device status and the data bytes' text.
  struct ResponseStatus {
    std::uint32_t code = 0;
    std::uint32_t dev = 0;
    std::string data;
  };

  // The steps of EvaluateResponse. The Take... steps report a failure of the response into the
  // reply items and answer its outcome when they did.
  void ShowParserError(const XmlParseError& error);
  ReplyOutcome InvalidDocument(CCommunicationObject& request);
  std::optional<ReplyOutcome> TakeCommunicationError(const XmlQuickDocument& document, CCommunicationObject& request);
  static ResponseStatus ReadResponseStatus(const XmlQuickDocument& document);
  std::optional<ReplyOutcome> TakeResponseCodeWithoutData(const ResponseStatus& status, CCommunicationObject& request);
  // Response code, device status and data; nothing when the data are not hex text.
  static std::optional<std::vector<std::uint8_t>> ReplyBytes(const ResponseStatus& status);
  ReplyOutcome FailEchoMismatch(CCommunicationObject& request, std::uint32_t dev,
                                const CCommunicationObject::DecodedReply::Echo& echo);
  static void ClearRequestErrors(const DDTransactionPtr& transaction);
  // The reply into the request and its status items; its status bytes.
  StatusBytes StoreReplyBytes(CCommunicationObject& request, std::vector<std::uint8_t> reply);
  static void TakeOverRequestMarks(const DDTransactionPtr& transaction);
  void RecordAuditTrail(CCommunicationObject& request);
  // The response code and device status into the reply's first two items.
  void SetStatusItems(const DDTransactionPtr& transaction, std::uint32_t code, std::uint32_t dev);
  IDDComponentsPtr Components() const;

  std::weak_ptr<ICommunicationHost> host_;
  std::unordered_map<std::string, Variant> auditValues_;
};

}  // namespace qv
