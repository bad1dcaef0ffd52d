#pragma once
// Trimming of the texts the views read from the registry and the kernel.

#include <string>

namespace qv::text {

// The text without leading and trailing blanks and tabs.
std::string Trim(const std::string& text);

}  // namespace qv::text
