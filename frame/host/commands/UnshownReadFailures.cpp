#include "frame/host/commands/UnshownReadFailures.h"

#include <map>

#include "frame/host/session/FailedValue.h"
#include "frame/host/session/OnlineStateWatch.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

std::vector<std::string> UnshownReadFailures(const IDDComponentsPtr& online, const OnlineStateWatch& watch,
                                             const std::set<std::string>& shown) {
  const auto kernel = online ? TryValue([&] { return online->DDKernelExtension(); }).value_or(nullptr) : nullptr;
  if (!kernel) return {};
  std::set<std::int32_t> behindRows;
  std::map<std::int32_t, std::vector<FailedValue>> unshown;
  for (const auto& name : watch.FailedNames()) {
    const std::int32_t command = watch.FailedBy(name);
    if (shown.count(name)) {
      behindRows.insert(command);
      continue;
    }
    const auto variable = TryValue([&] {
                            return kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable));
                          }).value_or(nullptr);
    if (!variable || variable->ErrorCode() == 0 || command < 0) continue;
    unshown[command].push_back(
        FailedValueOf(online, name, variable->ErrorCode(), variable->ErrorText(), false, command));
  }
  std::vector<std::string> lines;
  for (const auto& [command, values] : unshown) {
    if (behindRows.count(command)) continue;
    std::string read;
    for (std::size_t i = 0; i < values.size(); ++i) {
      read += (i == 0 ? "" : i + 1 == values.size() ? " and " : ", ") + values[i].caption;
    }
    const auto& first = values.front();
    lines.push_back("warning: command " + std::to_string(command) + " (the read of " + read +
                    ", which no row shows): " + RequestCauseText(first.cause, first.errorCode, first.errorText));
  }
  return lines;
}

}  // namespace qv
