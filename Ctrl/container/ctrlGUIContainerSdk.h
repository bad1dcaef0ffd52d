#pragma once
// What the GUI container and the SDK layer say to each other about SDK user-interface modules:
// the SDK manager starts and stops a module in a container (ISDKUIManager, asked of the business
// object's SDK manager), the container places it (ISDKUIContainer) and a module tells whether it
// may be released (ISDKUIModule::State: 1 refuses, 3 busy, any other value ready).

#include <cstdint>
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

class ISDKUIManager : public virtual Object {
public:
  virtual void StartUI(const std::string& progId, std::int32_t sdkFunctionId, const std::string& invokeId,
                       const std::shared_ptr<ISDKUIContainer>& container) = 0;
  virtual void StopUI(std::int32_t functionId, const std::string& invokeId) = 0;
};

}  // namespace qv
