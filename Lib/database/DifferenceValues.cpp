#include "Lib/database/DifferenceValues.h"

#include <algorithm>
#include <array>

#include "platform/automation/Collection.h"

namespace qv {

namespace {

// The drift alert's limit is a threshold on the difference of the two sensors.
constexpr std::array<std::string_view, 1> kDifferenceValues{"drift_limit"};

}  // namespace

bool IsDifferenceValue(std::string_view variableName) {
  const std::string key = Collection::FoldKey(variableName);
  return std::any_of(kDifferenceValues.begin(), kDifferenceValues.end(),
                     [&](std::string_view name) { return Collection::FoldKey(name) == key; });
}

}  // namespace qv
