/*
 * Keeps the rows in a map ordered by command number, so Numbers lists them ascending and Find
 * returns a pointer into the map that stays valid until that row is removed.
 */
#include "frame/simdevice/SimCommandTable.h"

#include <utility>

#include "platform/com/errors/ComError.h"

namespace qv {

void SimCommandTable::Add(SimCommandRow row) {
  // An empty std::function would throw only once the command is called, so it is refused here.
  if (!row.handler) throw ComError(E_INVALIDARG, "SimCommandTable", "A command row needs a handler.");
  const std::uint16_t number = row.number;
  rows_.insert_or_assign(number, std::move(row));
}

void SimCommandTable::Remove(std::uint16_t number) { rows_.erase(number); }

const SimCommandRow* SimCommandTable::Find(std::uint16_t number) const {
  auto it = rows_.find(number);
  return it == rows_.end() ? nullptr : &it->second;
}

std::vector<std::uint16_t> SimCommandTable::Numbers() const {
  std::vector<std::uint16_t> numbers;
  numbers.reserve(rows_.size());
  for (const auto& [number, row] : rows_) numbers.push_back(number);
  return numbers;
}

}  // namespace qv
