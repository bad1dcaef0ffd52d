#pragma once
// The device model's commands by their HART number, as a kernel gives them.

#include <cstdint>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv {

// Every command of the model with that number (a command whose evaluation fails left out).
inline std::vector<DDCommandPtr> CommandsNumbered(const IDDKernelPtr& kernel, std::int32_t number) {
  const auto commands = kernel ? TryValue([&] { return kernel->Commands(); }).value_or(nullptr) : nullptr;
  std::vector<DDCommandPtr> found;
  if (!commands || number < 0) return found;
  for (const auto& definition : commands->Items()) {
    const auto command = TryValue([&] { return kernel->GetSafeCommand(definition); }).value_or(nullptr);
    if (command && command->Number() == number) found.push_back(command);
  }
  return found;
}

}  // namespace qv
