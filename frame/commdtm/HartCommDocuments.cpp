/*
 * Turns FDT XML requests for HART communication into plain values and builds the matching XML
 * answers. The parsers all go through LoadElement, which loads the text and selects the request
 * element; they then read attributes and check number ranges. On failure they fill the caller's
 * error text and return nullopt. The builders join strings and pass attribute values through
 * Attribute, which escapes them. Apart from the constant head and tail texts, nothing is shared
 * between calls.
 */
#include "frame/commdtm/HartCommDocuments.h"

#include <charconv>
#include <cstdio>
#include <memory>

#include "platform/com/errors/ComError.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/hart/HartHexText.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlEscape.h"
#include "platform/xml/XmlQuickDocument.h"
#include "platform/hart/HartCodes.h"

namespace qv {

namespace {

// Opens the FDT root element and leaves it open, so text starting with kHead must end with kTail
// to be well-formed.
const std::string kHead = std::string("<?xml version=\"1.0\"?><FDT xmlns=\"") + std::string(kHartCommunicationNamespace) +
                          "\" xmlns:fdt=\"" + std::string(kFdtDataTypesNamespace) + "\">";
const std::string kTail = "</FDT>";

// The result starts with a space so that it can follow an element name or another attribute
// directly. The extra 4 characters are that space, the equals sign and two quotes: value with 5
// gives 5 + 1 + 4 = 10 characters. Only the value is escaped, so the name must already be valid
// XML.
std::string Attribute(std::string_view name, std::string_view value) {
  const std::string escaped = XmlEscapeAttribute(value);
  std::string text;
  text.reserve(name.size() + escaped.size() + 4);
  text.append(1, ' ').append(name).append("=\"").append(escaped).append(1, '"');
  return text;
}

// Widening to long long makes a byte print as a decimal number rather than as a character.
std::string Number(long long value) { return std::to_string(value); }

// The document and its first element on the path; no element (and the error) when the text is
// not well-formed or has no such element.
struct LoadedElement {
  // Kept together with the element, because attributes are read through the document.
  std::optional<XmlQuickDocument> document;
  XmlQuickDocument::Node element;
  // Call this only after checking that element is set. When loading failed there is no document,
  // and dereferencing the empty optional is undefined.
  std::optional<std::string> Attribute(std::string_view name) const { return document->Attribute(element, name); }
};

LoadedElement LoadElement(std::string_view xml, std::string_view path, std::string& error) {
  LoadedElement loaded;
  try {
    auto read = XmlQuickDocument::Load(xml, "fdt");
    if (!read.document) {
      error = "The document is not well-formed XML: " + read.failed->parseError().reason;
      return loaded;
    }
    loaded.document = std::move(read.document);
    loaded.element = loaded.document->Select(path);
    if (!loaded.element) error = "The document has no element " + std::string(path) + ".";
  } catch (const ComError& e) {
    // Exceptions from loading or selecting end up as error text like the other failures. Clearing
    // the element matters, since it is what the parsers test.
    error = e.Description();
    loaded.element = {};
  }
  return loaded;
}

// The prefixed attribute wins when both are present, even if its value is empty; the plain name is
// tried only when the prefixed one is absent.
std::optional<std::string> PrefixedAttribute(const LoadedElement& loaded, std::string_view name) {
  if (auto value = loaded.Attribute("fdt:" + std::string(name))) return value;
  return loaded.Attribute(name);
}

std::optional<long long> ParseInteger(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  long long value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must fill the whole trimmed text: " 12 " gives 12, while "12a", "+5", an empty text
  // and a value too large for long long give nullopt.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<HartConnectRequestDocument> ParseHartConnectRequest(std::string_view xml, std::string& error) {
  const auto request = LoadElement(xml, "FDT/ConnectRequest", error);
  if (!request.element) return std::nullopt;
  HartConnectRequestDocument result;
  result.tag = PrefixedAttribute(request, "tag").value_or("");
  // The element is optional, and without it shortAddress keeps its default. Once present, it must
  // hold a valid number, so a missing attribute is an error too.
  if (const auto shortAddress = request.document->Select(request.element, "ShortAddress")) {
    auto text = request.document->Attribute(shortAddress, "shortAddress");
    auto value = text ? ParseInteger(*text) : std::nullopt;
    if (!value || *value < 0 || *value > 63) {
      error = "The short address \"" + text.value_or("") + "\" is not a polling address from 0 to 63.";
      return std::nullopt;
    }
    result.shortAddress = static_cast<int>(*value);
  }
  return result;
}

std::optional<HartDataExchangeRequestDocument> ParseHartDataExchangeRequest(std::string_view xml, std::string& error) {
  const auto request = LoadElement(xml, "FDT/DataExchangeRequest", error);
  if (!request.element) return std::nullopt;
  HartDataExchangeRequestDocument result;
  result.communicationReference = request.Attribute("communicationReference").value_or("");
  auto command = request.Attribute("commandNumber");
  auto number = command ? ParseInteger(*command) : std::nullopt;
  // The range check comes before the narrowing to int, so a large value such as 4294967297 is
  // refused instead of wrapping to 1.
  if (!number || *number < 0 || *number > 255) {
    error = "The command number \"" + command.value_or("") + "\" is not a number from 0 to 255.";
    return std::nullopt;
  }
  result.commandNumber = static_cast<int>(*number);
  if (const auto data = request.document->Select(request.element, "fdt:CommunicationData")) {
    const std::string text = request.document->Attribute(data, "byteArray").value_or("");
    auto bytes = ParseHartHexText(text);
    // A missing byteArray reaches the hex parser as empty text. The limit counts decoded bytes,
    // not characters.
    if (!bytes || bytes->size() > 255) {
      error = "The byte array \"" + text + "\" is not hexadecimal text of at most 255 bytes.";
      return std::nullopt;
    }
    result.data = std::move(*bytes);
  }
  return result;
}

std::optional<std::string> ParseHartDisconnectRequest(std::string_view xml, std::string& error) {
  const auto request = LoadElement(xml, "FDT/DisconnectRequest", error);
  if (!request.element) return std::nullopt;
  // An empty string means that the request was read but its reference is missing or empty; nullopt
  // means that the document itself could not be used.
  return request.Attribute("communicationReference").value_or("");
}

std::string BuildHartConnectResponse(const HartConnectedDevice& device) {
  return kHead + "<ConnectResponse" + Attribute("fdt:tag", device.tag) +
         Attribute("communicationReference", device.communicationReference) + "><LongAddress" +
         Attribute("manufacturerId", Number(device.manufacturerId)) +
         Attribute("deviceTypeId", Number(device.deviceTypeId)) + Attribute("address1", Number(device.deviceId[0])) +
         Attribute("address2", Number(device.deviceId[1])) + Attribute("address3", Number(device.deviceId[2])) +
         "/><ShortAddress" + Attribute("shortAddress", Number(device.shortAddress)) + "/></ConnectResponse>" + kTail;
}

std::string BuildHartDataExchangeResponse(std::string_view communicationReference, int commandNumber,
                                          std::uint8_t firstStatus, std::uint8_t deviceStatus,
                                          const std::vector<std::uint8_t>& data) {
  std::string text = kHead + "<DataExchangeResponse" + Attribute("commandNumber", Number(commandNumber)) +
                     Attribute("communicationReference", communicationReference) + "><Status" +
                     Attribute("deviceStatus", Number(deviceStatus)) + ">";
  // The first status byte decides which one of the two elements is written, so a response never
  // carries both.
  if (IsCommunicationErrorSummary(firstStatus))
    text += "<CommunicationStatus" + Attribute("value", Number(firstStatus)) + "/>";
  else
    text += "<CommandResponse" + Attribute("value", Number(firstStatus)) + "/>";
  text += "</Status>";
  // Without data the element is left out entirely, and the request parser accepts its absence in
  // the same way.
  if (!data.empty()) text += "<fdt:CommunicationData" + Attribute("byteArray", HartHexText(data)) + "/>";
  return text + "</DataExchangeResponse>" + kTail;
}

std::string BuildHartDisconnectResponse(std::string_view communicationReference) {
  return kHead + "<DisconnectResponse" + Attribute("communicationReference", communicationReference) + "/>" + kTail;
}

std::string BuildHartCommunicationError(std::string_view communicationError, std::string_view descriptor,
                                        std::optional<std::int32_t> errorCode) {
  char code[16] = "";
  // Written as unsigned hexadecimal without a prefix, so -1 becomes FFFFFFFF. Eight digits and the
  // terminator fit easily in 16 characters.
  if (errorCode) std::snprintf(code, sizeof code, "%X", static_cast<unsigned>(*errorCode));
  // The attribute depends on whether a code was given, not on its value: a code of 0 is written as
  // 0.
  return kHead + "<fdt:CommunicationError" + Attribute("communicationError", communicationError) +
         Attribute("descriptor", descriptor) + (errorCode ? Attribute("errorCode", code) : std::string()) + "/>" +
         kTail;
}

// Writes its own opening instead of kHead, because the default namespace here is the protocols
// schema.
std::string BuildHartSupportedProtocols() {
  return "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMProtocolsSchema.xml\" xmlns:fdt=\"" +
         std::string(kFdtDataTypesNamespace) + "\"><fdt:BusCategories><fdt:BusCategory" +
         Attribute("busCategory", FdtProtocol::Hart) + Attribute("busCategoryName", "HART") +
         "><fdt:CommunicationType" + Attribute("communicationType", "supported") +
         "/></fdt:BusCategory></fdt:BusCategories></FDT>";
}

}  // namespace qv
