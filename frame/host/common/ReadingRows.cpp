#include "frame/host/common/ReadingRows.h"

#include <iomanip>
#include <sstream>

namespace qv {

std::string FormatRows(const std::string& title, const std::vector<ReadingRow>& rows) {
  std::ostringstream text;
  text << "\n" << title << "\n";
  for (const auto& row : rows) {
    std::string shown = row.failure ? "(not read: " + *row.failure + ")" : row.value;
    if (!row.failure && !row.units.empty()) shown += " " + row.units;
    text << "  " << std::left << std::setw(24) << row.name << " " << shown << "\n";
  }
  return text.str();
}

}  // namespace qv
