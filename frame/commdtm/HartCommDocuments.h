#pragma once
// The FDT HART communication documents a HART communication DTM reads and writes: the connect,
// data-exchange and disconnect requests it receives, and the responses, communication errors and
// supported-protocols document it answers with. Every value put into a document is escaped.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

inline constexpr std::string_view kHartCommunicationNamespace = "x-schema:FDTHARTCommunicationSchema.xml";
inline constexpr std::string_view kFdtDataTypesNamespace = "x-schema:FDTDataTypesSchema.xml";

struct HartConnectRequestDocument {
  std::string tag;
  int shortAddress = 0;
};

struct HartDataExchangeRequestDocument {
  std::string communicationReference;
  int commandNumber = 0;
  std::vector<std::uint8_t> data;
};

// What a connect response tells about the connected device.
struct HartConnectedDevice {
  std::string tag;
  std::string communicationReference;
  std::uint16_t manufacturerId = 0;
  std::uint16_t deviceTypeId = 0;  // expanded device type
  std::array<std::uint8_t, 3> deviceId{};
  int shortAddress = 0;
};

// Readers: nothing, with the reason in error, for a document that is not the request.
std::optional<HartConnectRequestDocument> ParseHartConnectRequest(std::string_view xml, std::string& error);
std::optional<HartDataExchangeRequestDocument> ParseHartDataExchangeRequest(std::string_view xml, std::string& error);
// The communicationReference of a DisconnectRequest.
std::optional<std::string> ParseHartDisconnectRequest(std::string_view xml, std::string& error);

std::string BuildHartConnectResponse(const HartConnectedDevice& device);
// firstStatus with bit 7 clear is a response code (CommandResponse), with bit 7 set a
// communication error summary (CommunicationStatus).
std::string BuildHartDataExchangeResponse(std::string_view communicationReference, int commandNumber,
                                          std::uint8_t firstStatus, std::uint8_t deviceStatus,
                                          const std::vector<std::uint8_t>& data);
std::string BuildHartDisconnectResponse(std::string_view communicationReference);
// A failed request: the error kind ("timeout", "connectionLost", ...), a readable text and an error
// code (none: the receiver's default).
std::string BuildHartCommunicationError(std::string_view communicationError, std::string_view descriptor,
                                        std::optional<std::int32_t> errorCode = std::nullopt);
std::string BuildHartSupportedProtocols();

}  // namespace qv
