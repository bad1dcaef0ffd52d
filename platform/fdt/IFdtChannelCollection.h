#pragma once
// IFdtChannelCollection: the channels that IDtmChannel::GetChannels hands to the frame.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtChannel;

class IFdtChannelCollection : public virtual Object {
public:
  // Number of channels.
  virtual std::int32_t Count() const = 0;
  // The channel at a position counted from 1; Subscript out of range (9) outside 1 to Count.
  virtual std::shared_ptr<IFdtChannel> Item(std::int32_t index) const = 0;
  // The channel under a key (letter case ignored); Invalid procedure call (5) for an unknown key.
  virtual std::shared_ptr<IFdtChannel> Item(const std::string& key) const = 0;
};

}  // namespace qv
