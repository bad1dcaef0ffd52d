#pragma once
// The system's reason for an error number as the programs' lines give it, in lower case: "no such
// file or directory".

#include <string>

namespace qv {

std::string SystemReason(int error);

}  // namespace qv
