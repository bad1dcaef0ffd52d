#pragma once
// IResInfo: the command object of an SDK user-interface module, as its menu and tool bar use it:
// carry out a command, and report whether a command is checked and enabled.

#include <cstdint>

#include "platform/automation/Object.h"
#include "platform/com/errors/ComError.h"

namespace qv {

inline constexpr const char* IID_IResInfo = "{704C562E-5678-41AC-A436-6545A77F7C9A}";

class IResInfo : public virtual Object {
public:
  virtual HRESULT Execute(std::uint16_t commandId) = 0;
  virtual HRESULT CommandState(std::uint16_t commandId, bool& checked, bool& enabled) = 0;
};

}  // namespace qv
