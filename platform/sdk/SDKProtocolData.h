/*
 * Keeps one command's request and reply in plain members; the request setters exist only on this
 * class, so code holding the interface can read the request but write only the reply and error
 * fields.
 */
#pragma once
// SDKProtocolData: a plain HART command record for SDK clients.

#include "platform/sdk/ISDKProtocolData.h"

namespace qv {

class SDKProtocolData : public ISDKProtocolData {
public:
  SDKProtocolData() = default;
  SDKProtocolData(std::int32_t commandNumber, Bytes requestBytes)
      : commandNumber_(commandNumber), requestBytes_(std::move(requestBytes)) {}

  std::int32_t CommandNumber() override { return commandNumber_; }
  void SetCommandNumber(std::int32_t Value) { commandNumber_ = Value; }
  // Returns a copy, as the other byte getters do: changing the result leaves the record as it was.
  Bytes RequestBytes() override { return requestBytes_; }
  void SetRequestBytes(const Bytes& Value) { requestBytes_ = Value; }
  Bytes ResponseBytes() override { return responseBytes_; }
  void SetResponseBytes(const Bytes& Value) override { responseBytes_ = Value; }
  std::uint8_t ResponseCode() override { return responseCode_; }
  void SetResponseCode(std::uint8_t Value) override { responseCode_ = Value; }
  Bytes ErrorBytes() override { return errorBytes_; }
  void SetErrorBytes(const Bytes& Value) override { errorBytes_ = Value; }

private:
  std::int32_t commandNumber_ = 0;
  Bytes requestBytes_;
  Bytes responseBytes_;
  // Starts at 0, so a code of 0 alone does not show that a reply was stored.
  std::uint8_t responseCode_ = 0;
  Bytes errorBytes_;
};

}  // namespace qv
