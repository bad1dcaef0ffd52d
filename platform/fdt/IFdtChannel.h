#pragma once
// IFdtChannel: one process channel of a DTM (interface identifier IID_IFdtChannel, FdtTypes.h).

#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IFdtChannel : public virtual Object {
public:
  // The channel's path inside the DTM.
  virtual std::string GetChannelPath() = 0;
  // The channel-parameter document for a protocol.
  virtual std::string GetChannelParameters(const std::string& parameterPath, const std::string& protocolId) = 0;
  // Applies a channel-parameter document; True when it was applied.
  virtual bool SetChannelParameters(const std::string& parameterPath, const std::string& protocolId,
                                    const std::string& xmlDocument) = 0;
};

}  // namespace qv
