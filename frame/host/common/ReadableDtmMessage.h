#pragma once
// A message of the DTM as the console prints it.

#include <string>

namespace qv {

// A message of the DTM for the console: one line each of its lines, the later ones indented.
std::string ReadableDtmMessage(const std::string& message);

}  // namespace qv
