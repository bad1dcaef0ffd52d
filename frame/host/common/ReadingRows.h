#pragma once
// The values the frame host shows, as plain rows, and their text on the console.

#include <optional>
#include <string>
#include <vector>

namespace qv {

struct ReadingRow {
  std::string name;
  std::string value;                   // the display string, when read
  std::string units;                   // the units' display string, or ""
  std::optional<std::string> failure;  // why the value was not read
  bool noAnswer = false;               // not read because the device did not answer
  bool neverSent = false;              // its request never reached the wire: the link had ended
};

// "\n<title>\n", then a line per row: the name in a column of 24, then the value and its units,
// or "(not read: <why>)".
std::string FormatRows(const std::string& title, const std::vector<ReadingRow>& rows);

}  // namespace qv
