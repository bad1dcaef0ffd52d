#pragma once
// ISDKProtocolData: one HART command of an SDK client: the command number and request data bytes
// going out, the reply data bytes, response code and communication-error bytes coming back.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/automation/Object.h"

namespace qv {

class ISDKProtocolData : public virtual Object {
public:
  using Bytes = std::vector<std::uint8_t>;
  ~ISDKProtocolData() override;

  virtual std::int32_t CommandNumber() = 0;
  virtual Bytes RequestBytes() = 0;
  // Reply data bytes (without the response code and device status bytes).
  virtual Bytes ResponseBytes() = 0;
  virtual void SetResponseBytes(const Bytes& Value) = 0;
  virtual std::uint8_t ResponseCode() = 0;
  virtual void SetResponseCode(std::uint8_t Value) = 0;
  // The communication error of a failed exchange; empty when there was none.
  virtual Bytes ErrorBytes() = 0;
  virtual void SetErrorBytes(const Bytes& Value) = 0;
};

using ISDKProtocolDataPtr = std::shared_ptr<ISDKProtocolData>;

}  // namespace qv
