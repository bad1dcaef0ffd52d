/*
 * Fills a method object with its label, help and class flags from a fixed specification and hands
 * the same object back. A null object or flag set raises the ObjectNotSet error.
 */
#include "devicemodel/methods/run/MethodAttributes.h"

#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDMethodClassFlags.h"

namespace qv {

void ClearMethodClassFlags(const IDDKernelPtr& /*Kernel*/, const IDDComponentsPtr& /*ComponentModel*/,
                           const DDMethodClassFlagsPtr& ClassFlags) {
  if (!ClassFlags) RaiseVbError(VbErrorCode::ObjectNotSet);
  for (std::int32_t index = 0; index <= 10; ++index) ClassFlags->SetItem(index, false);
}

DDMethodPtr BuildMethodAttrs(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDMethodPtr& Obj,
                             const MethodAttrsSpec& spec) {
  if (!Obj) RaiseVbError(VbErrorCode::ObjectNotSet);
  Obj->SetLabel(spec.label);
  if (spec.help) Obj->SetHelp(spec.help);
  // An empty list leaves the existing flags as they are; otherwise flags 0 to 10 are cleared
  // first, so none of them survives unless listed.
  if (!spec.classFlags.empty()) {
    ClearMethodClassFlags(Kernel, ComponentModel, Obj->ClassFlags());
    for (const auto flag : spec.classFlags) {
      const auto flags = Obj->ClassFlags();
      if (!flags) RaiseVbError(VbErrorCode::ObjectNotSet);
      flags->SetItem(flag, true);
    }
  }
  return Obj;
}

}  // namespace qv
