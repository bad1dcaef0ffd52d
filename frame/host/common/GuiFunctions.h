#pragma once
// The functions whose window gui opens, by the names --function takes.

#include <cstdint>
#include <span>
#include <string>

namespace qv {

struct GuiFunction {
  const char* name;
  std::int32_t id;  // FdtFunctionId
  bool online;      // the function needs a connected device
};

// Every function gui opens, the default (online) first.
std::span<const GuiFunction> GuiFunctions();

// The function of the name; nothing when gui does not open it.
const GuiFunction* FindGuiFunction(const std::string& name);

}  // namespace qv
