#pragma once
// The library's string table: multi-language texts under numeric ids, each holding the English
// text first and every further language behind its tag ("|de|...").

#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The text of an id, or nullptr when the table has none.
const std::string* FindStringResource(std::int32_t id);

// Every id of the table in ascending order.
std::vector<std::int32_t> StringResourceIds();

}  // namespace qv
