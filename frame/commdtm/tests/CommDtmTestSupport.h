/*
 * Builds the request XML that a HART communication channel takes and records what the channel
 * calls back, so a test can play the DTM's part. RecordingEvents turns each callback into an
 * Answer and appends it in call order; a test lets its event loop run, then looks into the stored
 * documents with Attr. The builders paste their arguments into the text unescaped and unchecked.
 */
#pragma once
// Helpers of the communication DTM tests: a receiver that records every answer, the request
// documents as the DTM library writes them, and attribute look-up in answers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/commdtm/HartCommDocuments.h"
#include "platform/fdt/IFdtCommunicationEvents.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlElement.h"

namespace qv::commtest {

struct Answer {
  std::string kind;  // "connect", "disconnect", "transaction", "abort"
  // For an abort this is the communication reference, and the document stays empty.
  std::string invokeId;
  std::string document;
};

class RecordingEvents : public IFdtCommunicationEvents {
public:
  void OnAbort(const std::string& reference) override { answers.push_back({"abort", reference, ""}); }
  void OnConnectResponse(const std::string& id, const std::string& response) override {
    answers.push_back({"connect", id, response});
  }
  void OnDisconnectResponse(const std::string& id, const std::string& response) override {
    answers.push_back({"disconnect", id, response});
  }
  void OnTransactionResponse(const std::string& id, const std::string& response) override {
    answers.push_back({"transaction", id, response});
  }
  std::vector<Answer> answers;
};

inline std::string ConnectRequestDocument(const std::string& tag, int address) {
  return "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
         "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><ConnectRequest fdt:tag=\"" +
         tag + "\"><ShortAddress shortAddress=\"" + std::to_string(address) + "\"/></ConnectRequest></FDT>";
}

inline std::string DataExchangeRequestDocument(const std::string& reference, int command, const std::string& hex = "") {
  // Without data the element closes itself; "0300" becomes a CommunicationData child and the
  // closing tag. Bad hex such as "GG" goes in as given, which the refusal tests rely on.
  std::string data = hex.empty() ? "/>" : "><fdt:CommunicationData byteArray=\"" + hex + "\"/></DataExchangeRequest>";
  return "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
         "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><DataExchangeRequest commandNumber=\"" +
         std::to_string(command) + "\" communicationReference=\"" + reference + "\" " + data + "</FDT>";
}

inline std::string DisconnectRequestDocument(const std::string& reference) {
  return "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:FDTHARTCommunicationSchema.xml\" "
         "xmlns:fdt=\"x-schema:FDTDataTypesSchema.xml\"><DisconnectRequest communicationReference=\"" +
         reference + "\"/></FDT>";
}

// The attribute of the first element the path selects; nothing when either is missing.
inline std::optional<std::string> Attr(const std::string& document, const std::string& path, const std::string& name) {
  auto doc = XmlDocument::Create();
  // A document that does not parse also gives nothing, so expecting no attribute does not prove
  // that the document was well formed.
  if (!doc->LoadXml(document)) return std::nullopt;
  auto element = std::dynamic_pointer_cast<XmlElement>(doc->selectSingleNode(path));
  if (!element) return std::nullopt;
  return element->getAttribute(name);
}

}  // namespace qv::commtest
