#pragma once
// The registry keys the DTM reads its settings from; an installer or a frame writes them.

namespace qv {

inline constexpr const char* kDtmRegistryKey = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\DTMs\\ZUVL__000";
inline constexpr const char* kQuorvaneRegistryKey = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\";
inline constexpr const char* kHartRegistryKey = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART";
inline constexpr const char* kEmulatorRegistryKey = "\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\Emulator";

}  // namespace qv
