#pragma once
// Names that the parameter database treats specially beside the library's own items
// (interfaces/dd/LibraryItemNames.h), and the name comparison the database uses (without regard
// to letter case, as its keys).

#include <string_view>

#include "platform/automation/Collection.h"

namespace qv::names {

inline constexpr std::string_view kSingleStorageMark = "KVXsingleStorage_";
inline constexpr std::string_view kIniDefaultSection = "Default";
inline constexpr std::string_view kBurstModeVariables[] = {"burst_mode_select", "burst_mode",
                                                           "burst_mode_control_code"};
inline constexpr short kBurstModeDefault = 252;

}  // namespace qv::names

namespace qv {

// Two names of the database compared as its keys are.
inline bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Collection::FoldKey(a) == Collection::FoldKey(b);
}

}  // namespace qv
