#pragma once
// ValueReadTracker: follows the variable values read while relations, arrays and collections are
// computed. Computations nest; a read belongs to every computation open at the time. An array or
// collection taken with its attributes still current counts with the reads of its last computation.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Lib/kernel/ValueReadSet.h"

namespace qv {

class ValueReadTracker {
public:
  // One computation: open from construction until Finish or destruction.
  class Scope {
  public:
    Scope(ValueReadTracker& tracker, const IDDWorkerDBInternalPtr& database);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    // Closes the computation: its reads, which also count for the enclosing one.
    ValueReadSet Finish();

  private:
    ValueReadTracker& tracker_;
    bool open_ = true;
  };

  bool Recording() const noexcept { return !open_.empty(); }
  // A variable's value was read; database nullptr: its entry cannot be followed.
  void NoteVariable(const IDDWorkerDBInternalPtr& database, std::string_view name);
  // An array or collection was taken without computing it (folded name).
  void NoteItem(const std::string& itemKey);
  // An item taken without computing it, with the reads of its last computation.
  void NoteReads(const ValueReadSet& reads);
  // The reads of an array's or collection's computation (folded name).
  void RecordItem(std::string itemKey, ValueReadSet reads);
  // Whether the item's last computation read only available values that `database` still holds
  // unchanged (computing it again would give the same item).
  bool ItemCurrent(const std::string& itemKey, const IDDWorkerDBInternalPtr& database) const;

private:
  ValueReadSet Close();

  std::vector<ValueReadSet> open_;
  std::unordered_map<std::string, ValueReadSet> items_;
};

}  // namespace qv
