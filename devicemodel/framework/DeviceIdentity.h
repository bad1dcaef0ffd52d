#pragma once
// The identity this device description is written for: the maker's code in the HART manufacturer
// identification table (also the private-label distributor) and the expanded device type.

#include <cstdint>

namespace qv::device_identity {

inline constexpr std::int32_t kMakerCode = 249;       // 0x00F9
inline constexpr std::int32_t kDeviceType = 23422;    // 0x5B7E
inline constexpr const char* kMakerText = "Thornvale|kt|fa-nubeeruki";
inline constexpr const char* kDeviceTypeText = "|en|Q480P";

}  // namespace qv::device_identity
