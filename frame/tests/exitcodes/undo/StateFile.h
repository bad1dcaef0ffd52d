#pragma once
// The simulated transmitter's configuration as a run left it in its state file.

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "frame/simdevice/SimDeviceState.h"
#include "frame/simdevice/SimStateText.h"

namespace qv::testing {

// None when the run wrote no file.
inline std::optional<SimConfiguration> StateOf(const std::string& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::stringstream text;
  text << in.rdbuf();
  SimConfiguration configuration;
  ReadSimConfigurationText(text.str(), configuration);
  return configuration;
}

}  // namespace qv::testing
