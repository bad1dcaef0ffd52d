#pragma once
// ISDKUIContainer: a GUI container as the SDK manager sees it; it places an SDK user-interface
// module of a ProgID under a new tab.

#include <memory>
#include <string>

#include "platform/automation/Object.h"
#include "platform/sdk/ISDKUIModule.h"

namespace qv {

class ISDKUIContainer : public virtual Object {
public:
  // Starts the module of the ProgID under a new tab; nullptr when it could not be started.
  virtual std::shared_ptr<ISDKUIModule> StartSDKUI(const std::string& strProgID) = 0;
};

}  // namespace qv
