#pragma once
// ISDKUIManager: the SDK manager's start and stop of SDK user-interface modules, asked of the
// business object's SDK manager by a GUI container. StartUI places the module of the ProgID in
// the container; StopUI ends what StartUI started for the function and invocation.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"
#include "platform/sdk/ISDKUIContainer.h"

namespace qv {

class ISDKUIManager : public virtual Object {
public:
  virtual void StartUI(const std::string& progId, std::int32_t sdkFunctionId, const std::string& invokeId,
                       const std::shared_ptr<ISDKUIContainer>& container) = 0;
  virtual void StopUI(std::int32_t functionId, const std::string& invokeId) = 0;
};

}  // namespace qv
