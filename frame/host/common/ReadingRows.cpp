/*
 * Renders reading rows as a titled block of console text.
 */
#include "frame/host/common/ReadingRows.h"

#include <sstream>

#include "frame/host/common/EchoedInput.h"
#include "frame/host/common/ShownText.h"

namespace qv {

std::string FormatRows(const std::string& title, const std::vector<ReadingRow>& rows) {
  std::ostringstream text;
  text << "\n" << title << "\n";
  for (const auto& row : rows) {
    // A failed row shows its reason in place of the value, and its units are left out.
    std::string shown = row.failure ? "(not read: " + *row.failure + ")" : row.value;
    // Joined before escaping, so the units are escaped along with the value.
    if (!row.failure && !row.units.empty()) shown += " " + row.units;
    // The device's texts escaped, as show prints them.
    text << "  " << PaddedRight(EscapedText(row.name), 24) << " " << EscapedText(shown) << "\n";
  }
  return text.str();
}

}  // namespace qv
