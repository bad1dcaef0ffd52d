#pragma once
// IResInfo: the command object of an SDK user-interface module, as the menu bar and the tool bar
// use it: execute a command, and report whether a command is checked and enabled.

#include <cstdint>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

namespace qv {

inline constexpr const char* IID_IResInfo = "{704C562E-5678-41AC-A436-6545A77F7C9A}";

class IResInfo : public virtual Object {
public:
  virtual HRESULT ExecuteCommand(std::uint16_t commandId) = 0;
  // Writes checked and enabled on success.
  virtual HRESULT GetCommandState(std::int32_t commandId, std::int32_t& checked, std::int32_t& enabled) = 0;
};

}  // namespace qv
