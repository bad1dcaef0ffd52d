#pragma once
// An ordered table of item names with an exact, case-sensitive lookup. The order is the order of
// registration; the lookup gives the same answer as a scan from the first name to the last.

#include <cstddef>
#include <span>
#include <string_view>
#include <unordered_set>

namespace qv {

class NameTable {
public:
  explicit NameTable(std::span<const char* const> names) : names_(names), index_(names.begin(), names.end()) {}

  std::span<const char* const> Names() const noexcept { return names_; }
  std::size_t Size() const noexcept { return names_.size(); }
  // True when the name equals one of the table's names exactly (length and every byte).
  bool Contains(std::string_view name) const { return index_.count(name) != 0; }

private:
  std::span<const char* const> names_;
  std::unordered_set<std::string_view> index_;
};

}  // namespace qv
