#pragma once
// IDtmChannel: the process channels a DTM offers to the frame.

#include <memory>

#include "platform/automation/Object.h"

namespace qv {

class IFdtChannelCollection;

class IDtmChannel : public virtual Object {
public:
  // The channel objects (each an IFdtChannel); nullptr when there are none.
  virtual std::shared_ptr<IFdtChannelCollection> GetChannels() = 0;
};

}  // namespace qv
