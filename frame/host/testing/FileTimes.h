#pragma once
// When a file was last written, on the wall clock, and the grain of that time: the kernel stamps a
// file from its coarse clock, up to one of its ticks behind the clock a test reads.

#include <chrono>
#include <optional>
#include <string>

#include <sys/stat.h>
#include <time.h>

namespace qv::testing {

// The file's modification time; nothing when it is not there.
inline std::optional<std::chrono::system_clock::time_point> FileWrittenAt(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::seconds(info.st_mtim.tv_sec) + std::chrono::nanoseconds(info.st_mtim.tv_nsec)));
}

// One tick of the clock files are stamped from.
inline std::chrono::system_clock::duration FileTimeGrain() {
  timespec grain{};
  if (::clock_getres(CLOCK_REALTIME_COARSE, &grain) != 0) return std::chrono::milliseconds(10);
  return std::chrono::duration_cast<std::chrono::system_clock::duration>(std::chrono::seconds(grain.tv_sec) +
                                                                         std::chrono::nanoseconds(grain.tv_nsec));
}

}  // namespace qv::testing
