#pragma once
// The fault kinds --sim-fault offers, as the tables that take every kind name them.

#include <algorithm>
#include <string>
#include <vector>

#include "frame/simdevice/SimFault.h"

namespace qv::testing {

// Each kind of SimFaultKindList by its name; code-NN as the response codes docs/reference.md names without
// data (35, 36).
inline std::vector<std::string> OfferedFaultKinds() {
  std::vector<std::string> kinds;
  const std::string list = SimFaultKindList();
  for (std::size_t from = 0; from < list.size();) {
    const std::size_t comma = std::min(list.find(", ", from), list.size());
    const std::string kind = list.substr(from, comma - from);
    if (kind == "code-NN") {
      kinds.insert(kinds.end(), {"code-35", "code-36"});
    } else {
      kinds.push_back(kind);
    }
    from = comma + 2;
  }
  return kinds;
}

}  // namespace qv::testing
