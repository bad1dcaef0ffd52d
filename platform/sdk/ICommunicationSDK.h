#pragma once
// ICommunicationSDK: the DTM's channel as the SDK layer sees it: it makes communication servers.

#include <memory>

#include "platform/automation/Object.h"
#include "platform/sdk/ISDKCommServer.h"

namespace qv {

class ICommunicationSDK : public virtual Object {
public:
  ~ICommunicationSDK() override;

  virtual ISDKCommServerPtr CreateCommServer() = 0;
};

using ICommunicationSDKPtr = std::shared_ptr<ICommunicationSDK>;

}  // namespace qv
