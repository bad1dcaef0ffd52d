/*
 * Builds the FDT request document for a HART command and turns the FDT response document into
 * stored values, status bytes and a result. BuildDataExchangeRequest packs the request;
 * PostExecuteCommand then has EvaluateResponse judge the answer and hands the outcome to the host.
 * The evaluation is a chain of early exits (unreadable XML, communication error, response code
 * without data, bad hex, differing echo) that mark the reply items and return a failure. A reply
 * that passes them is stored and then audited. The CCommunicationObject carries the state of one
 * exchange, while auditValues_ keeps the last known values between commands.
 */
#include "Lib/communication/CHartDataExchange.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <vector>

#include "Lib/common/API32Helpers.h"
#include "Lib/common/STRING_UTIL.h"
#include "Lib/communication/CCommunicationObject.h"
#include "Lib/communication/CommunicationText.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/hart/DelayedResponse.h"
#include "Lib/communication/IAuditTrailDownloadState.h"
#include "Lib/communication/ICommunicationHost.h"
#include "Lib/kernel/IAuditTrailManager.h"
#include "Lib/kernel/KernelServices.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/automation/Conversions.h"
#include "platform/bytebuffer/ByteBuffer.h"
#include "platform/fdt/FdtTypes.h"
#include "interfaces/gui/MessageKind.h"
#include "platform/hart/HartCodes.h"
#include "platform/hart/HartHexText.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlEscape.h"
#include "platform/xml/XmlQuickDocument.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

// The header only declares this destructor, so exactly one source file has to define it.
IAuditTrailDownloadState::~IAuditTrailDownloadState() = default;

namespace {

// Ends inside the open commandNumber attribute: BuildDataExchangeRequest must append the number
// and the closing quote first.
constexpr const char* kRequestHead =
    "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
    "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><DataExchangeRequest commandNumber=\"";

std::string WithoutBlanks(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
  return text;
}

// Only spaces count as blank here. A text of nothing but spaces becomes empty, which is how
// TakeResponseCodeWithoutData recognises a reply without data.
std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Makes the keys of auditValues_ independent of case. The cast to unsigned char is needed because
// std::tolower is undefined for negative char values.
std::string LowerKey(const std::string& name) {
  std::string key = name;
  for (auto& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

// A status value of the response: a whole number from 0 to 255, else nothing.
bool ReadStatusByte(const std::string& text, std::uint32_t& value) {
  double number = 0.0;
  // On failure value stays as the caller set it; ReadResponseStatus relies on this to keep its
  // preset 0.
  if (!TryParseNumber(Trimmed(text), number)) return false;
  // The range is tested before the cast, so the cast cannot overflow. The cast then exposes
  // fractions: 12.5 becomes 12, differs from the number and is refused.
  if (number < 0.0 || number > 255.0 || number != static_cast<double>(static_cast<std::int32_t>(number))) return false;
  value = static_cast<std::uint32_t>(number);
  return true;
}

// An attribute of the first element the path selects; the default when the element or attribute
// is missing or empty (as GetXmlAttribute reads a DOM).
std::string AttributeOf(const XmlQuickDocument& document, std::string_view path, std::string_view attribute,
                        const std::string& defaultValue) {
  // A failing selection ends in the default as well, so callers need not tell a missing node from
  // a failed query.
  const auto found = TryValue([&]() -> std::string {
    auto value = document.Attribute(document.Select(path), attribute);
    if (!value || value->empty()) return defaultValue;
    return *value;
  });
  return found.value_or(defaultValue);
}

// The communication status of a reply that does not echo its request: an error summary whose
// lowest bit the status masks and texts take as a communication error.
constexpr std::uint8_t kEchoMismatchStatus = 0x81;

std::string EchoMismatchText(std::int32_t command, const CCommunicationObject::DecodedReply::Echo& echo) {
  return "The reply to command " + std::to_string(command) + " does not echo the request: data byte " +
         std::to_string(echo.position) + " is " + std::to_string(echo.received) + ", " + std::to_string(echo.sent) +
         " was sent";
}

// Whether two values are equal; values that cannot be compared are not.
bool EqualValues(const Variant& a, const Variant& b) {
  return TryValue([&] { return ValueEquals(a, b); }).value_or(false);
}

}  // namespace

CHartDataExchange::CHartDataExchange(std::weak_ptr<ICommunicationHost> host) : host_(std::move(host)) {}
CHartDataExchange::~CHartDataExchange() = default;

// The host is held weakly and may be gone at any call, so it is locked for each use. Null means
// that the host is gone, has no component model or failed to give it; callers have to test for it.
IDDComponentsPtr CHartDataExchange::Components() const {
  auto host = host_.lock();
  if (!host) return nullptr;
  return TryValue([&] { return host->ComponentModel(); }).value_or(nullptr);
}

// Returns an empty string when the request cannot be packed, so the caller must test for that
// before sending. A communication reference that cannot be read does not stop the request: the
// attribute is then written empty.
std::string CHartDataExchange::BuildDataExchangeRequest(CCommunicationObject& request) {
  std::string reference;
  if (const auto host = host_.lock()) {
    reference = TryValue([&] { return host->CommunicationReference(); }).value_or(std::string());
  }
  if (!request.RequestData) request.RequestData = std::make_shared<ByteBuffer>();
  // A repeated request sends the bytes already packed; packing again could pick up values changed
  // since the first attempt. Otherwise the buffer is emptied first, so that no bytes of an earlier
  // request remain in it.
  if (!request.RequestRepeated) {
    request.RequestData->SetLength(0);
    if (!request.PackRequest()) return std::string();
  }

  std::string document = kRequestHead;
  // HART has one byte for the command number, so a larger one goes out under 31: number 48 gives
  // "48", number 768 gives "31".
  document += request.number > 255 ? std::string("31") : std::to_string(request.number);
  document += "\" communicationReference=\"";
  document += XmlEscapeAttribute(reference);
  document += "\" ";
  // A request without data closes its element at once; one with data opens it and needs the
  // separate end tag.
  if (request.RequestData->Length() == 0) {
    document += "/>";
  } else {
    document += "><fdt:CommunicationData byteArray=\"";
    document += HartHexText(request.RequestData->Content());
    document += "\"/></DataExchangeRequest>";
  }
  document += "</FDT>";
  return document;
}

// The DOM counterpart of AttributeOf. The cast gives null both for a missing node and for a node
// that is not an element, so either ends in the default.
std::string CHartDataExchange::GetXmlAttribute(const XmlDocument& document, const std::string& path,
                                               const std::string& attribute, const std::string& defaultValue) {
  const auto found = TryValue([&]() -> std::string {
    auto node = document.selectSingleNode(path);
    auto element = std::dynamic_pointer_cast<XmlElement>(node);
    if (!element) return defaultValue;
    auto value = element->getAttribute(attribute);
    if (!value || value->empty()) return defaultValue;
    return *value;
  });
  return found.value_or(defaultValue);
}

// An odd number of digits means that a leading zero was dropped, so the zero goes in front: "5"
// becomes "05" and "1FF" becomes "01FF". The text must hold digits only, as blanks would be
// counted too.
std::string CHartDataExchange::PadHexText(const std::string& text) {
  return (text.size() % 2 == 1) ? "0" + text : text;
}

// Without components no language can be chosen and the text is lost: SetReplyItemErrors then sets
// the error code with an empty text.
std::string CHartDataExchange::SelectLanguageText(const std::string& text) {
  auto components = Components();
  if (!components) return std::string();
  return SelectCommunicationLanguage(text, components);
}

// Gives the reply's value items one common error. Index and info items are left alone, since they
// do not stand for values the device was asked for.
void CHartDataExchange::SetReplyItemErrors(const DDTransactionPtr& transaction, std::int32_t code,
                                           const std::string& text) {
  if (!transaction || !transaction->Reply()) return;
  const auto& items = transaction->Reply();
  const std::string selected = text.empty() ? std::string() : SelectLanguageText(text);
  // Items count from 1, and the first two hold the response code and device status written by
  // SetStatusItems, so the values begin at 3.
  for (std::int32_t k = 3; k <= items->Count(); ++k) {
    const auto& item = items->Item(k);
    if (!item || !item->IsVariable() || item->IsIndex() || item->IsInfo()) continue;
    const auto& var = item->Variable();
    if (!var) continue;
    var->SetErrorCode(code);
    var->SetErrorText(selected);
    var->SetAvailable(true);
  }
}

void CHartDataExchange::SetDataItemValue(const DDDataItemPtr& item, const Variant& value) {
  if (!item) return;
  if (item->IsVariable()) {
    // A variable item may not have its variable yet; it is then made from the item's definition in
    // the DD database and kept in the item. Without database, definition or entry the value is
    // dropped silently.
    if (!item->Variable()) {
      auto components = Components();
      auto db = components ? components->DDWorkerDB() : nullptr;
      if (db && item->Definition()) {
        if (auto entry = db->ReadObject(item->Definition())) item->SetVariable(entry->MakeVariable());
      }
    }
    if (auto var = item->Variable()) var->SetValue(value);
  } else if (item->Kind() == 0) {
    item->SetValue(value);
  }
}

// Puts the response code into the first reply item and the device status into the second. A reply
// with fewer items takes what fits, and a failure here does not stop the evaluation.
void CHartDataExchange::SetStatusItems(const DDTransactionPtr& transaction, std::uint32_t code, std::uint32_t dev) {
  const DDDataItemListPtr replyItems = transaction ? transaction->Reply() : nullptr;
  if (!replyItems) return;
  TryStep([&] {
    if (replyItems->Count() >= 1) SetDataItemValue(replyItems->Item(1), Variant(static_cast<std::int32_t>(code)));
    if (replyItems->Count() >= 2) SetDataItemValue(replyItems->Item(2), Variant(static_cast<std::int32_t>(dev)));
  });
}

// Data and status are passed on only where the outcome has them. After a failure without reply
// bytes the host therefore gets no new data, but it still gets the new result.
void CHartDataExchange::Publish(const ReplyOutcome& outcome) {
  auto host = host_.lock();
  if (!host) return;
  if (outcome.data) host->SetLastData(*outcome.data);
  if (outcome.status) host->SetLastStatus(*outcome.status);
  host->SetLastResult(outcome.result);
}

// Used both for XML that does not parse and for communication data that is not valid hex. The
// three status bytes are response code, communication error and device status, so the failure
// stands in the middle one.
ReplyOutcome CHartDataExchange::InvalidDocument(CCommunicationObject& request) {
  if (request.Transaction && request.Transaction->Reply()) {
    SetStatusItems(request.Transaction, HartCommError::ChannelFailure, 0);
    TryStep([&] {
      SetReplyItemErrors(request.Transaction, -1, "Invalid XML Document");
    });
  }
  return {kCommNoReply, StatusBytes{0, HartCommError::ChannelFailure, 0}, std::nullopt};
}

void CHartDataExchange::ShowParserError(const XmlParseError& error) {
  // Showing the message is optional: without components or a GUI, or if the GUI fails, the
  // evaluation goes on to InvalidDocument all the same.
  auto components = Components();
  if (!components) return;
  TryStep([&] {
    if (auto gui = components->DDGUI()) {
      std::int32_t displayId = 0;
      gui->ShowUserMessage(
          displayId, MessageKind::Error, "XML Parser Error",
          "Error: " + std::to_string(error.errorCode) + "\r\nFile: " + error.url + "\r\nReason: " + error.reason, "",
          -1, nullptr);
      if (displayId > 0) gui->HideUserMessage(displayId);
    }
  });
}

// Returns nothing when the document reports no communication error, which tells EvaluateResponse
// to go on. The descriptor serves as the error text; where it is missing, the name of the error
// takes its place.
std::optional<ReplyOutcome> CHartDataExchange::TakeCommunicationError(const XmlQuickDocument& document,
                                                                      CCommunicationObject& request) {
  const std::string communicationError = AttributeOf(document, "FDT/fdt:CommunicationError", "communicationError", "");
  if (communicationError.empty()) return std::nullopt;
  const std::string descriptor = AttributeOf(document, "FDT/fdt:CommunicationError", "descriptor", communicationError);
  const std::string codeText = AttributeOf(document, "FDT/fdt:CommunicationError", "errorCode", "90");
  // The code is read as hex after its blanks are removed: "1 2" becomes "12" and gives 18, and the
  // default "90" gives 144. Text that is not hex, zero and negative codes become ChannelFailure.
  std::int32_t code =
      TryValue([&] { return HexToLong(WithoutBlanks(codeText)); }).value_or(HartCommError::ChannelFailure);
  if (code < 1) code = HartCommError::ChannelFailure;
  // The status has room for one byte only, while the reply items keep the full code. For "100",
  // which is 256, the status shows ChannelFailure and the items show 256.
  const std::uint32_t b = code < 256 ? static_cast<std::uint32_t>(code) : HartCommError::ChannelFailure;
  SetStatusItems(request.Transaction, b, 0);
  SetReplyItemErrors(request.Transaction, code, descriptor);
  // Tells a device that did not answer from other failures. The code is compared after the
  // fallbacks above, so a communication failure with an unreadable code also counts as unanswered.
  const bool unanswered = communicationError == kFdtTimeoutError ||
                          (communicationError == kFdtCommunicationFailure && code == HartCommError::ChannelFailure);
  return ReplyOutcome{kCommNoReply, StatusBytes{0, static_cast<std::uint8_t>(b), 0}, std::nullopt,
                      communicationError == kFdtLinkEndedError, unanswered};
}

CHartDataExchange::ResponseStatus CHartDataExchange::ReadResponseStatus(const XmlQuickDocument& document) {
  ResponseStatus status;
  const std::string commandResponse =
      AttributeOf(document, "FDT/DataExchangeResponse/Status/CommandResponse", "value", "");
  // Without a usable command response the communication status takes its place, with the error
  // flag added. The flag keeps the code from being 0 even if that status is missing too, so such a
  // document cannot pass as a success.
  if (commandResponse.empty() || !ReadStatusByte(commandResponse, status.code)) {
    std::uint32_t communicationStatus = 0;
    ReadStatusByte(AttributeOf(document, "FDT/DataExchangeResponse/Status/CommunicationStatus", "value", "0"),
                   communicationStatus);
    status.code = communicationStatus | HartResponseCode::CommunicationErrorFlag;
  }
  ReadStatusByte(AttributeOf(document, "FDT/DataExchangeResponse/Status", "deviceStatus", "0"), status.dev);
  status.data = AttributeOf(document, "FDT/DataExchangeResponse/fdt:CommunicationData", "byteArray", "");
  return status;
}

namespace {

// The response code as the transaction or its command lists it; nullptr none.
DDResponseCodePtr ListedResponseCode(const CCommunicationObject& request, std::uint32_t responseCode) {
  DDResponseCodePtr listed;
  TryStep([&] {
    if (request.Transaction && request.Transaction->ResponseCodes())
      listed = request.Transaction->ResponseCodes()->Find(responseCode);
    const auto command = request.TransactionDef ? request.TransactionDef->Command() : nullptr;
    if (!listed && command && command->ResponseCodes()) listed = command->ResponseCodes()->Find(responseCode);
  });
  return listed;
}

// Whether a reply with that response code brings the values: 0, or a success or warning the
// transaction or its command lists.
bool TakesTheValues(const CCommunicationObject& request, std::uint32_t responseCode) {
  if (responseCode == 0) return true;
  const auto listed = ListedResponseCode(request, responseCode);
  return listed && listed->Type() >= 0 && listed->Type() <= 2;
}

}  // namespace

std::optional<ReplyOutcome> CHartDataExchange::TakeResponseCodeWithoutData(const ResponseStatus& status,
                                                                           CCommunicationObject& request) {
  const std::uint32_t code = status.code;
  // Code 0 without data is not a failure and goes on, as does a non-zero code that comes with
  // data. A pending delayed response stops here even if it brings data.
  if (!((Trimmed(status.data).empty() || IsDelayedResponsePending(code)) && code != 0)) return std::nullopt;
  SetStatusItems(request.Transaction, code, status.dev);
  // A warning the command lists brings the values: without them, what the device did is not known
  // (it may have set other values than those sent). The values carry the warning's text.
  if (const auto listed = IsDelayedResponsePending(code) || !TakesTheValues(request, code)
                              ? nullptr
                              : ListedResponseCode(request, code)) {
    const std::string said =
        listed->Help().empty() ? listed->Description() : listed->Description() + ":" + listed->Help();
    SetReplyItemErrors(request.Transaction, kReplyWarningWithoutValuesError, said);
  } else {
    // For the remaining codes the items show the code itself without a text: an unlisted code 5
    // gives error 5.
    SetReplyItemErrors(request.Transaction, static_cast<std::int32_t>(code), "");
  }
  const auto split = SplitReplyStatus(static_cast<std::uint8_t>(code), static_cast<std::uint8_t>(status.dev));
  return ReplyOutcome{kCommFailed, split, std::nullopt};
}

// Puts code and device status in front of the data, the layout that DecodeReply and
// StoreReplyBytes expect. A result therefore has at least two bytes. Nothing is returned if the
// data is not hex.
std::optional<std::vector<std::uint8_t>> CHartDataExchange::ReplyBytes(const ResponseStatus& status) {
  std::string digits = status.data;
  // Blanks must go before the padding, which counts characters. "01 02" has five and would be
  // padded to "001 02", shifting the digits; stripped first, it stays "0102" and gives the bytes 1
  // and 2.
  digits.erase(std::remove_if(digits.begin(), digits.end(), IsHexBlank), digits.end());
  const auto dataBytes = ParseHartHexText(PadHexText(digits));
  if (!dataBytes) return std::nullopt;
  std::vector<std::uint8_t> reply;
  reply.reserve(dataBytes->size() + 2);
  reply.push_back(static_cast<std::uint8_t>(status.code));
  reply.push_back(static_cast<std::uint8_t>(status.dev));
  reply.insert(reply.end(), dataBytes->begin(), dataBytes->end());
  return reply;
}

// The device status is kept because the frame itself was readable, but the reply's data is neither
// stored nor published.
ReplyOutcome CHartDataExchange::FailEchoMismatch(CCommunicationObject& request, std::uint32_t dev,
                                                 const CCommunicationObject::DecodedReply::Echo& echo) {
  SetStatusItems(request.Transaction, kEchoMismatchStatus, dev);
  SetReplyItemErrors(request.Transaction, CCommunicationObject::kEchoMismatchError, EchoMismatchText(request.number, echo));
  return {kCommNoReply, StatusBytes{0, kEchoMismatchStatus, static_cast<std::uint8_t>(dev)}, std::nullopt};
}

// Called once the echo is known to match, so errors of an earlier attempt stay on the request
// variables until a reply to this request has arrived.
void CHartDataExchange::ClearRequestErrors(const DDTransactionPtr& transaction) {
  if (!transaction || !transaction->Request()) return;
  for (const auto& item : *transaction->Request()) {
    if (!item || !item->IsVariable() || !item->Variable()) continue;
    item->Variable()->SetErrorCode(0);
    item->Variable()->SetErrorText("");
  }
}

// Needs at least the two status bytes, which ReplyBytes ensures. Both are copied out before the
// vector is moved into the buffer, as it must not be read afterwards.
StatusBytes CHartDataExchange::StoreReplyBytes(CCommunicationObject& request, std::vector<std::uint8_t> reply) {
  if (!request.ResponseData) request.ResponseData = std::make_shared<ByteBuffer>();
  const std::uint8_t r0 = reply[0];
  const std::uint8_t r1 = reply[1];
  request.ResponseData->SetContent(std::move(reply));
  SetStatusItems(request.Transaction, r0, r1);
  return SplitReplyStatus(r0, r1);
}

// Request and reply items belong together by the name of their definition, not by position. The
// marks matter later: index and info items are skipped by SetReplyItemErrors and AuditTrailEvents.
void CHartDataExchange::TakeOverRequestMarks(const DDTransactionPtr& transaction) {
  if (!transaction || !transaction->Request()) return;
  const DDDataItemListPtr replyItems = transaction->Reply();
  for (const auto& requestItem : *transaction->Request()) {
    if (!requestItem || !requestItem->IsVariable()) continue;
    const auto& requestVar = requestItem->Variable();
    // Must come before the copy to the reply items below, so that they take over the cleared mark.
    // An info item keeps its mark, and its reply item then gets the mark as it stands.
    if (requestVar && !requestItem->IsInfo()) requestVar->SetToBeWritten(false);
    if (!replyItems || !requestItem->Definition()) continue;
    for (const auto& replyItem : *replyItems) {
      if (!replyItem || !replyItem->IsVariable() || !replyItem->Definition()) continue;
      if (replyItem->Definition()->Name() != requestItem->Definition()->Name()) continue;
      if (replyItem->Variable() && requestVar) replyItem->Variable()->SetToBeWritten(requestVar->ToBeWritten());
      replyItem->SetIsIndex(requestItem->IsIndex());
      replyItem->SetIsInfo(requestItem->IsInfo());
    }
  }
}

void CHartDataExchange::RecordAuditTrail(CCommunicationObject& request) {
  // The audit trail must not change the result of a command, so failures in it end here.
  TryStep([&] {
    auto host = host_.lock();
    auto manager = AuditTrailManager(host ? host->ComponentModel() : nullptr);
    if (manager && manager->AuditTrailMode() == 2) AuditTrailEvents(request);
  });
}

// Publishes failures as well as successes, so the host's last result belongs to the latest
// command.
bool CHartDataExchange::PostExecuteCommand(CCommunicationObject& request, const std::string& response) {
  const ReplyOutcome outcome = EvaluateResponse(request, response);
  Publish(outcome);
  return outcome.Taken();
}

ReplyOutcome CHartDataExchange::EvaluateResponse(CCommunicationObject& request, const std::string& response) {
  auto loaded = XmlQuickDocument::Load(response, "fdt");
  if (!loaded.document) {
    ShowParserError(loaded.failed->parseError());
    return InvalidDocument(request);
  }
  const XmlQuickDocument& document = *loaded.document;
  // The order matters from here on: a communication error is tested first, because such a document
  // carries no response status to read.
  if (auto failed = TakeCommunicationError(document, request)) return *failed;
  const ResponseStatus responseStatus = ReadResponseStatus(document);
  // A response code without data; the data of a delayed response are not a reply.
  if (auto failed = TakeResponseCodeWithoutData(responseStatus, request)) return *failed;
  auto reply = ReplyBytes(responseStatus);
  if (!reply) return InvalidDocument(request);

  // The whole reply is read before anything of it is stored: a reply whose echo differs answers
  // another request (another sensor or parameter) and fails as a communication error.
  const auto decoded = request.DecodeReply(*reply);
  if (decoded.differingEcho) return FailEchoMismatch(request, responseStatus.dev, *decoded.differingEcho);
  ClearRequestErrors(request.Transaction);
  // The outcome takes a copy of the bytes, since the next line moves the original away.
  ReplyOutcome outcome{kCommSuccess, std::nullopt, *reply};
  const StatusBytes status = StoreReplyBytes(request, std::move(*reply));
  outcome.status = status;
  // Written values are no longer to be written; reply items take the marks of the request.
  if (status[1] == 0) TakeOverRequestMarks(request.Transaction);
  const bool complete = request.StoreReply(decoded);
  RecordAuditTrail(request);
  // A reply short of its items stays a failure where its response code takes the values: 0, or a
  // warning the command lists (the sensor set-up's "new sensor limits set").
  if (!complete && TakesTheValues(request, status[0])) outcome.result = kCommFailed;
  return outcome;
}

// Returns true if the value is new or changed, and stores it in both cases. For a name not seen
// before, previous stays as the caller passed it. Values that cannot be compared count as changed.
bool CHartDataExchange::UpdateAuditValue(const std::string& name, const Variant& value, Variant& previous) {
  const std::string key = LowerKey(name);
  auto found = auditValues_.find(key);
  if (found == auditValues_.end()) {
    auditValues_.emplace(key, value);
    return true;
  }
  previous = found->second;
  if (EqualValues(value, previous)) return false;
  found->second = value;
  return true;
}

// Sets the baseline without a comparison, for values read from the device, which are no change
// made by the user.
void CHartDataExchange::StoreAuditValue(const std::string& name, const Variant& value) {
  auditValues_[LowerKey(name)] = value;
}

// Reports changed request values as events, then takes the reply's values as the new baseline.
// This order is needed: with 5 stored and 7 written, the request loop reports 7 with old value 5.
// Storing a reply that repeats the 7 first would hide the change.
void CHartDataExchange::AuditTrailEvents(CCommunicationObject& request) {
  const DDTransactionPtr transaction = request.Transaction;
  if (!transaction) return;
  auto owner = host_.lock();
  auto manager = AuditTrailManager(owner ? owner->ComponentModel() : nullptr);
  const auto state = std::dynamic_pointer_cast<IAuditTrailDownloadState>(manager);
  // A manager without the download interface counts as not downloading. During a download the
  // request values raise no events, but the reply loop below still updates the baseline.
  const bool downloadRunning = state && TryValue([&] { return state->DownloadRunning(); }).value_or(false);
  if (!downloadRunning && transaction->Request()) {
    for (const auto& item : *transaction->Request()) {
      if (!item || !item->IsVariable() || item->IsInfo() || item->IsIndex()) continue;
      const auto& var = item->Variable();
      if (!var || !item->Definition()) continue;
      const std::string name = item->Definition()->Name();
      const Variant value = var->Value();
      Variant previous;
      if (!UpdateAuditValue(name, value, previous)) continue;
      if (!manager) break;
      // Each changed value gets a transaction with an id of its own. If one cannot be started, the
      // loop ends and the remaining items are neither compared nor stored.
      const std::string id = CreateGuidString(false);
      const bool started = TryValue([&] { return manager->OnStartTransaction(id); }).value_or(false);
      if (!started) break;
      TryStep([&] {
        const std::string label = SelectCommunicationLanguage(var->Label(), Components());
        // A changed value differs from the stored one, so this can be equal only for a name seen
        // for the first time, where previous is still empty. The event then gets no old value.
        const Variant old = EqualValues(value, previous) ? Variant::Missing() : previous;
        const std::string document = manager->GetAuditTrailDeviceVariableEventDocument(var, label, value, old);
        manager->OnAuditTrailEvent(document);
      });
      // A separate step, so that the transaction is closed even if building or sending the event
      // failed.
      TryStep([&] {
        manager->OnEndTransaction(id);
      });
    }
  }
  if (transaction->Reply()) {
    for (const auto& item : *transaction->Reply()) {
      if (!item || !item->IsVariable() || item->IsInfo() || item->IsIndex()) continue;
      const auto& var = item->Variable();
      // A variable still marked to be written holds a value meant for the device, not one read
      // from it, so it must not become the baseline.
      if (!var || !item->Definition() || var->ToBeWritten()) continue;
      const std::string& name = item->Definition()->Name();
      // Response code and device status change from reply to reply and are not device parameters.
      if (IsReplyStatusItemName(name)) continue;
      StoreAuditValue(name, var->Value());
    }
  }
}

}  // namespace qv
