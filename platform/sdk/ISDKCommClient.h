#pragma once
// ISDKCommClient: the SDK component attached to a communication server; told when the server lost
// its channel and when the DTM prepares to release the server.

#include <memory>

#include "platform/automation/Object.h"

namespace qv {

class ISDKCommClient : public virtual Object {
public:
  ~ISDKCommClient() override;

  virtual void OnCommReleased() = 0;
  virtual void OnPreparedToRelease() = 0;
};

using ISDKCommClientPtr = std::shared_ptr<ISDKCommClient>;

}  // namespace qv
