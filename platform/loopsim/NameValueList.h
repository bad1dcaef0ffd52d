#pragma once
// The emulator's name-value list: entries of a value and a name, kept in the order of adding.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class NameValueList : public Object {
public:
  static constexpr const char* kClsid = "{95E14707-5F05-11D4-A162-000000000000}";
  struct Entry {
    std::string Name;
    Variant Value;
  };

  // Appends an entry; the two further arguments are accepted and not used.
  void Add(const Variant& value, const std::string& name, std::int32_t reserved1 = 0, std::int32_t reserved2 = 0);
  std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  const std::vector<Entry>& Entries() const { return entries_; }
  // The value of the first entry of that name (exact comparison); Empty when there is none.
  Variant Value(const std::string& name) const;
  void SetValue(std::size_t index, const Variant& value) { entries_.at(index).Value = value; }

private:
  std::vector<Entry> entries_;
};

using NameValueListPtr = std::shared_ptr<NameValueList>;

}  // namespace qv
