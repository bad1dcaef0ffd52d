#pragma once
// The one text of each fault kind --sim-fault offers, as every message names its cause.

#include <string>

namespace qv::testing {

// "refusal": "the device refused it", and so on; throws for a kind without a text.
std::string CauseText(const std::string& kind);

}  // namespace qv::testing
