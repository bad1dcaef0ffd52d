#pragma once
// ISDKCommLink: the SDK manager's side of the DTM's connection: the channel its servers come from
// (nullptr while there is none) and every change of the DTM's online state.

#include <cstdint>
#include <memory>

#include "platform/automation/Object.h"
#include "platform/sdk/ICommunicationSDK.h"

namespace qv {

class ISDKCommLink : public virtual Object {
public:
  ~ISDKCommLink() override;

  virtual void SetCommunicationChannel(const ICommunicationSDKPtr& Channel) = 0;
  virtual void OnlineStateChanged(std::int32_t OnlineState) = 0;
};

using ISDKCommLinkPtr = std::shared_ptr<ISDKCommLink>;

}  // namespace qv
