/*
 * Cuts a path at each '>' and trims the blanks and tabs around every piece.
 */
#include "frame/host/common/PagePath.h"

namespace qv {

std::vector<std::string> PagePathLabels(const std::string& path) {
  std::vector<std::string> labels;
  std::size_t start = 0;
  // The turn at start == size matters: "A >" gives "A" and "", and an empty path gives one empty
  // label.
  while (start <= path.size()) {
    auto end = path.find('>', start);
    if (end == std::string::npos) end = path.size();
    std::string label = path.substr(start, end - start);
    label.erase(0, label.find_first_not_of(" \t"));
    label.erase(label.find_last_not_of(" \t") + 1);
    labels.push_back(label);
    start = end + 1;
  }
  return labels;
}

}  // namespace qv
