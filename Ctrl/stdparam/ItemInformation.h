#pragma once
// An item of the parameter view explains itself in its rich tool-tip window: kind and label, value
// and status of a parameter, its help, the values of an enumeration and its DD name. Password
// values stay masked.

#include <cstdint>
#include <optional>

#include "interfaces/displaystack/DisplayStackFwd.h"

namespace qv {

class ItemInformation {
public:
  static void ShowItemInformation(const IDisplayStackPtr& stack, std::int32_t page, std::int32_t item);
  static void RefreshItemStateTip(const IDisplayStackPtr& stack, std::int32_t page, std::int32_t item);
  // The registry switch ShowDDInformation (read once; on unless the DTM key sets it to 0); tests
  // may set it.
  static bool ShowDDInformation();
  static void SetShowDDInformation(std::optional<bool> value);
};

}  // namespace qv
