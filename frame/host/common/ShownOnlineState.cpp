/*
 * Extracts the online state from a shown object, giving nothing for any object that is not that
 * item.
 */
#include "frame/host/common/ShownOnlineState.h"

#include "interfaces/dd/LibraryItemNames.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

std::optional<std::int32_t> ShownOnlineState(const DDObjectPtr& object) {
  // A null object is allowed and ends like one without a definition.
  const auto definition = object ? object->ObjectDefinition() : nullptr;
  if (!definition || definition->Name() != LibraryItem::DTMOnlineState) return std::nullopt;
  const auto variable = object->MakeVariable();
  if (!variable) return std::nullopt;
  // Reading and converting the value both run inside TryValue, so an error raised by either is
  // handled there.
  return TryValue([&] { return static_cast<std::int32_t>(variable->Value().ToLong()); });
}

}  // namespace qv
