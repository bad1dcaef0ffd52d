/*
 * Checks the stored values of the offline model against what their variables can carry, stopping
 * at the first misfit. The kept variables come first, each with its own value; the tag from the
 * communication wrapper follows, checked against the variable "tag". Without a model or kernel
 * there is nothing to check.
 */
#include "frame/host/session/UnsendableValue.h"

#include <cstdint>
#include <vector>

#include "frame/host/dataset/UploadMenu.h"
#include "frame/host/session/FailedValue.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/StoredValueMisfit.h"

namespace qv {

std::optional<std::string> FirstUnsendableValue(const IFdtModelProviderPtr& provider) {
  const auto model = provider ? provider->OfflineComponentsObject() : nullptr;
  const auto kernel = model ? model->DDKernelExtension() : nullptr;
  if (!kernel) return std::nullopt;
  // The value given, or the variable's own.
  const auto misfitOf = [&](const std::string& name,
                            const std::optional<Variant>& given = {}) -> std::optional<std::string> {
    const auto variable = TryValue([&] {
                            return kernel->GetVariable(DDDefinition::Create(name, DDItemKind::Variable));
                          }).value_or(nullptr);
    // A variable that cannot be found counts as having no misfit, so it is passed over and the
    // search goes on.
    const std::string misfit = variable ? SentValueMisfit(*variable, given.value_or(variable->Value())) : "";
    if (misfit.empty()) return std::nullopt;
    return FailedValueOf(model, name, 0, "", true).caption + ": " + misfit;
  };
  for (const auto& name : KeptVariableNames(provider)) {
    if (auto misfit = misfitOf(name)) return misfit;
  }
  // The tag the communication addresses the device by.
  std::int32_t address = 0;
  std::string tag;
  std::string longTag;
  const auto wrapper = model->HARTComm();
  // The tag is judged only if the address information was read; an error there is dropped and
  // gives no finding.
  if (wrapper && TryStep([&] { wrapper->GetAddressInformation(address, tag, longTag); }))
    return misfitOf("tag", Variant(tag));
  return std::nullopt;
}

}  // namespace qv
