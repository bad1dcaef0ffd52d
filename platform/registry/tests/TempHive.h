#pragma once
// A temporary folder for hive files, removed after the test, and file helpers.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files/testing/TempFolder.h"

namespace qv::testing {

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the file as another process does: a new file renamed over the old one.
inline void ReplaceFile(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".other";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
  }
  std::filesystem::rename(temporary, path);
}

}  // namespace qv::testing
