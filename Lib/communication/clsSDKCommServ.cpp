/*
 * Turns the calls of an SDK client into jobs for the proxy's queue and turns finished jobs back
 * into states of the caller's status object. A transaction runs from AsynchronousTransaction
 * through CreateTransactionJob, which parks the protocol data in the status, to AddJob; Deliver
 * later fetches both again and has EvaluateResponse fill the data. SetCommObject must have run
 * before, because requests are refused without a live proxy. m_Exclusive becomes true only in
 * Deliver, and it blocks both a second request and a release without a grant.
 */
#include "Lib/communication/clsSDKCommServ.h"

#include <algorithm>

#include "Lib/common/API32Helpers.h"
#include "Lib/communication/CHartDataExchange.h"
#include "Lib/communication/clsFDTComm.h"
#include "platform/automation/Conversions.h"
#include "platform/bytebuffer/ByteBuffer.h"
#include "platform/com/HallmoorError.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/sdk/ISDKAsyncStatus.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlEscape.h"

namespace qv {
namespace {

// The text is set before the state, so whoever reacts to Failed already finds the reason. A caller
// without a status object is simply not told.
void Refuse(const ISDKAsyncStatusPtr& status, const std::string& text) {
  if (!status) return;
  status->SetStatusText(text);
  status->SetState(SDKAsyncState::Failed);
}

std::string ReplaceFirst(std::string text, const std::string& find, const std::string& replacement) {
  const auto at = text.find(find);
  if (at != std::string::npos) text.replace(at, find.size(), replacement);
  return text;
}

// Both uses in EvaluateResponse run inside TryValue, so a conversion that throws ends in a
// fallback value there.
ISDKProtocolData::Bytes HexBytes(const std::string& text) {
  if (text.empty()) return {};
  ByteBuffer buffer;
  buffer.SetHexText(0, -1, text);
  return buffer.Content();
}

}  // namespace

clsSDKCommServ::clsSDKCommServ() = default;
clsSDKCommServ::~clsSDKCommServ() = default;

void clsSDKCommServ::SetCommObject(const std::string& UserID, const std::shared_ptr<clsFDTComm>& Proxy) {
  m_UserID = UserID;
  // The member is a weak pointer: this server does not keep the proxy alive, and each method that
  // needs it must lock it first.
  m_CommObject = Proxy;
}

void clsSDKCommServ::ReleaseCommObject() {
  // Dropped before the client is told, so a request the client makes from its callback already
  // finds no proxy.
  m_CommObject.reset();
  // The local copy keeps the client alive even if the callback leads to Detach, which resets
  // m_Client.
  if (auto client = m_Client) client->OnCommReleased();
}

void clsSDKCommServ::Attach(const ISDKCommClientPtr& Client) {
  // One client at a time: Detach has to clear m_Client before another can attach.
  if (m_Client) RaiseFrameError(0, "");
  m_Client = Client;
  m_Exclusive = false;
}

void clsSDKCommServ::RequestExclusive(const ISDKAsyncStatusPtr& Status) {
  if (m_Exclusive) {
    if (Status) {
      Status->SetStatusText("Exclusive Communication already granted");
      // Asking twice ends as Finished without success, not as Failed, and queues no job.
      Status->SetSuccess(false);
      Status->SetState(SDKAsyncState::Finished);
    }
    return;
  }
  auto proxy = m_CommObject.lock();
  if (!proxy) {
    if (Status) {
      Status->SetStatusText("No connection to communication object!");
      Status->SetSuccess(false);
      Status->SetState(SDKAsyncState::Failed);
    }
    return;
  }
  auto job = std::make_shared<clsFdtCommJob>();
  job->Initialize(clsFdtCommJob::jidRequestExclusive, CreateGuidString(false), "");
  // The status travels with the job so that Deliver can report the outcome on it.
  job->UserData = Status;
  job->UserID = m_UserID;
  proxy->AddJob(job);
  if (Status) Status->SetState(SDKAsyncState::Queued);
}

void clsSDKCommServ::ReleaseExclusive() {
  auto proxy = m_CommObject.lock();
  if (!proxy || !m_Exclusive) return;
  auto job = std::make_shared<clsFdtCommJob>();
  job->Initialize(clsFdtCommJob::jidReleaseExclusive, CreateGuidString(false), "");
  // UserData stays empty here, so Deliver returns early for such a job and reports nothing.
  job->UserID = m_UserID;
  proxy->AddJob(job);
  // Cleared as soon as the job is queued, so a second call queues no second release.
  m_Exclusive = false;
}

void clsSDKCommServ::OnPreparedToReleaseCommServer() {
  if (auto client = m_Client) client->OnPreparedToRelease();
}

void clsSDKCommServ::Detach() {
  m_Client.reset();
  // The release job has to be queued before RemoveCommServer takes this server's UserID off the
  // proxy.
  if (m_Exclusive) ReleaseExclusive();
  if (auto proxy = m_CommObject.lock()) proxy->RemoveCommServer(m_UserID);
}

void clsSDKCommServ::SynchronousTransaction(const ISDKAsyncStatusPtr&, const ObjectPtr&) {
  throw ComError(E_NOTIMPL, "clsSDKCommServ", "Synchronous transactions are not supported.");
}

void clsSDKCommServ::AsynchronousTransaction(const ISDKAsyncStatusPtr& Status, const ObjectPtr& ProtocolData) {
  auto job = CreateTransactionJob(Status, ProtocolData);
  auto proxy = m_CommObject.lock();
  if (!job || !proxy) {
    Refuse(Status, "Job could not be created!");
    return;
  }
  job->IsSynchronous = false;
  proxy->AddJob(job);
  if (Status) Status->SetState(SDKAsyncState::Queued);
}

std::string clsSDKCommServ::BuildRequestDocument(const std::string& communicationReference,
                                                 std::int32_t commandNumber,
                                                 const ISDKProtocolData::Bytes& requestBytes) {
  std::string data;
  if (!requestBytes.empty()) {
    data = ByteBuffer(requestBytes).HexText(0, -1);
    // The attribute takes the digits without blanks: the bytes 1 and 2 go from "01 02" to "0102".
    data.erase(std::remove(data.begin(), data.end(), ' '), data.end());
  }
  const std::string element = "<fdt:CommunicationData byteArray=\"" + data + "\"/>";
  std::string document =
      "<?xml version=\"1.0\"?>\r\n"
      "<FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\">\r\n"
      "<DataExchangeRequest commandNumber=\"$COMMAND\" communicationReference=\"$REF\">\r\n"
      "$DATA\r\n"
      "</DataExchangeRequest>\r\n"
      "</FDT>\r\n";
  // The order matters because the reference is foreign text that could itself contain a marker.
  // $DATA is replaced before the reference is in, and $COMMAND stands ahead of it in the template,
  // so the first match is the template's own.
  document = ReplaceFirst(document, "$DATA", element);
  // A quote or ampersand in the reference would otherwise break the attribute.
  document = ReplaceFirst(document, "$REF", XmlEscapeAttribute(communicationReference));
  document = ReplaceFirst(document, "$COMMAND", std::to_string(commandNumber));
  return document;
}

clsFdtCommJobPtr clsSDKCommServ::CreateTransactionJob(const ISDKAsyncStatusPtr& status, const ObjectPtr& protocolData) {
  // Tells after an exception how far the work got, which selects the error text below.
  bool building = false;
  const auto created = TryValue([&]() -> clsFdtCommJobPtr {
    auto proxy = m_CommObject.lock();
    if (!proxy) {
      Refuse(status, "Connection is not established!");
      return nullptr;
    }
    auto data = std::dynamic_pointer_cast<ISDKProtocolData>(protocolData);
    if (!data) {
      Refuse(status, "Wrong protocol object!");
      return nullptr;
    }
    const std::string reference = proxy->CommunicationReference();
    if (reference.empty()) {
      Refuse(status, "Wrong protocol object!");
      return nullptr;
    }
    building = true;
    const std::string document = BuildRequestDocument(reference, data->CommandNumber(), data->RequestBytes());
    auto job = std::make_shared<clsFdtCommJob>();
    job->Initialize(clsFdtCommJob::jidTransactionRequest, CreateGuidString(false), document);
    // Deliver reads the protocol object back from here to store the reply in it.
    if (status) status->SetWorkerData(data);
    job->UserData = status;
    job->UserID = m_UserID;
    return job;
  });
  // A null job from one of the early returns also counts as a value, so it leaves here without a
  // second Refuse; only an exception goes on to the general texts.
  if (created) return *created;
  Refuse(status, building ? "Error preparing write request!" : "Unknown error!");
  return nullptr;
}

bool clsSDKCommServ::EvaluateResponse(const ISDKProtocolDataPtr& protocolData, const std::string& response,
                                      std::string& errorText) {
  errorText.clear();
  auto document = XmlDocument::Create();
  const bool loaded = !response.empty() && document->LoadXml(response);
  ISDKProtocolData::Bytes reply;
  ISDKProtocolData::Bytes error;
  std::uint8_t code = 0;
  std::string communicationError;
  std::string descriptor;
  if (loaded) {
    reply = TryValue([&] {
              return HexBytes(CHartDataExchange::GetXmlAttribute(
                  *document, "FDT/DataExchangeResponse/fdt:CommunicationData", "byteArray", ""));
            }).value_or(ISDKProtocolData::Bytes());
    communicationError = CHartDataExchange::GetXmlAttribute(*document, "FDT/fdt:CommunicationError", "communicationError", "");
    // Without a descriptor, the error value itself serves as the error text.
    descriptor = CHartDataExchange::GetXmlAttribute(*document, "FDT/fdt:CommunicationError", "descriptor", communicationError);
    const auto errorBytes = TryValue([&] { return HexBytes(communicationError); });
    // An error value that cannot be read as hex is kept as the bytes of its characters.
    error = errorBytes ? *errorBytes : ISDKProtocolData::Bytes(communicationError.begin(), communicationError.end());
    code = TryValue([&] {
             const std::string value = CHartDataExchange::GetXmlAttribute(
                 *document, "FDT/DataExchangeResponse/Status/CommandResponse", "value", "");
             // Only the low byte is kept: a value of 261 (0x105) gives 5. A missing value gives 0,
             // as does one that cannot be converted.
             return value.empty() ? std::uint8_t{0} : static_cast<std::uint8_t>(CLng(Variant(value)) & 0xFF);
           }).value_or(std::uint8_t{0});
  }
  // Stored on failure too, so empty results replace whatever the object held from an earlier
  // exchange.
  if (protocolData) {
    protocolData->SetResponseBytes(reply);
    protocolData->SetErrorBytes(error);
    protocolData->SetResponseCode(code);
  }
  if (!loaded) {
    errorText = response.empty() ? "No response received!" : "Invalid XML Document";
    return false;
  }
  if (!communicationError.empty()) {
    errorText = descriptor;
    return false;
  }
  // A nonzero response code is no failure here; the caller finds it in the protocol data.
  return true;
}

void clsSDKCommServ::Deliver(const clsFdtCommJobPtr& job) {
  if (!job) return;
  auto status = std::dynamic_pointer_cast<ISDKAsyncStatus>(job->UserData);
  if (!status) return;
  switch (job->ID) {
    case clsFdtCommJob::jidTransactionResponse: {
      // A cancelled transaction ends here without its response being evaluated, so the protocol
      // data stays as it was.
      if (status->State() == SDKAsyncState::CancelRequested) {
        status->SetState(SDKAsyncState::Cancelled);
        return;
      }
      auto data = std::dynamic_pointer_cast<ISDKProtocolData>(status->WorkerData());
      if (!data) {
        Refuse(status, "No Protocol data object in WorkerData!");
        return;
      }
      std::string errorText;
      if (EvaluateResponse(data, job->CommFrame, errorText)) {
        status->SetSuccess(true);
        status->SetState(SDKAsyncState::Finished);
      } else {
        status->SetSuccess(false);
        Refuse(status, errorText);
      }
      return;
    }
    case clsFdtCommJob::jidRequestExclusive:
      if (status->State() == SDKAsyncState::CancelRequested) {
        status->SetState(SDKAsyncState::Cancelled);
      } else if (m_Exclusive) {
        status->SetSuccess(false);
        status->SetState(SDKAsyncState::Finished);
      } else if (status->Success()) {
        m_Exclusive = true;
        status->SetState(SDKAsyncState::Finished);
      } else {
        status->SetState(SDKAsyncState::Failed);
      }
      return;
    default:
      return;
  }
}

}  // namespace qv
