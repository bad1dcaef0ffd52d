#pragma once
// CommandAttributeCache: the last computed attributes of each command with the values their
// computation read. A change of any value makes every command's attributes stale in the database;
// while the values one computation read are still the same, computing it again gives the same
// command, so the kept one is handed out instead.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "Lib/kernel/ValueReadSet.h"
#include "interfaces/FieldTypesFwd.h"

namespace qv {

// How stale attributes are treated.
enum class AttributeReuse : std::int32_t {
  Never = 0,          // always computed again
  WhenUnchanged = 1,  // kept while the values they read are unchanged
  Always = 2,         // as WhenUnchanged, but command attributes kept for good, whatever changes
                      // (a fault to check that tests notice it)
};

class CommandAttributeCache {
public:
  void SetMode(AttributeReuse mode);
  AttributeReuse Mode() const noexcept { return mode_; }
  bool Enabled() const noexcept { return mode_ != AttributeReuse::Never; }

  // A copy of the command computed last for this name while its reads hold and are still
  // available; nullptr otherwise.
  DDCommandPtr Find(const std::string& commandName, const IDDWorkerDBInternalPtr& database) const;
  // A command's computation: its result (copied) and what it read. A computation that read
  // something that cannot be followed, or a variable not available (which a computation asks of
  // the device), is not kept.
  void Record(const std::string& commandName, const DDCommandPtr& command, ValueReadSet reads);

private:
  struct Computed {
    DDCommandPtr command;
    ValueReadSet reads;
  };
  AttributeReuse mode_ = AttributeReuse::WhenUnchanged;
  std::unordered_map<std::string, Computed> computed_;  // folded command name
};

}  // namespace qv
