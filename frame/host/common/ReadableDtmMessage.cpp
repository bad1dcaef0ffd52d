/*
 * Rebuilds a message line by line, dropping carriage returns at line ends and empty later lines:
 * "A\r\n\r\nB" gives "A\n  B".
 */
#include "frame/host/common/ReadableDtmMessage.h"

namespace qv {

std::string ReadableDtmMessage(const std::string& message) {
  std::string text;
  std::size_t start = 0;
  bool first = true;
  while (start <= message.size()) {
    auto end = message.find('\n', start);
    if (end == std::string::npos) end = message.size();
    std::string line = message.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      // The first line is taken even when empty, so a message that opens with a line end keeps
      // that break.
      text = line;
      first = false;
    } else if (!line.empty()) {
      text += "\n  " + line;
    }
    start = end + 1;
  }
  return text;
}

}  // namespace qv
