#pragma once
// A record of what a console showed that keeps only its latest entries, so that an endless stream
// of prompts and answers never grows the memory.

#include <cstddef>
#include <deque>
#include <utility>

namespace qv {

// How many entries a console's record keeps.
inline constexpr std::size_t kLatestRecords = 1000;

template <typename T>
void KeepLatest(std::deque<T>& record, T entry, std::size_t most = kLatestRecords) {
  record.push_back(std::move(entry));
  while (record.size() > most) record.pop_front();
}

}  // namespace qv
