#pragma once
// Tests' edits of a bag's bytes, each made with its checksum right again: one entry's value
// replaced, one entry (or every entry) taken out, and the key of a record's entry found by the
// record's name (the records of a data set: PREFIX_NAME n, PREFIX_TYPE n, PREFIX_DATA n).

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/propertybag/PropertyBag.h"

namespace qv::testing {

inline PropertyBag BagOf(const std::string& bytes) {
  return PropertyBag::FromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

inline std::string BytesOf(const PropertyBag& bag) {
  const auto bytes = bag.ToBytes();
  return {bytes.begin(), bytes.end()};
}

// The bytes with the entry's value replaced (the entry must be there).
inline std::string Rewritten(const std::string& bytes, const std::string& entry, const Variant& value) {
  PropertyBag bag = BagOf(bytes);
  EXPECT_TRUE(bag.Contains(entry)) << entry;
  bag.Write(entry, value);
  return BytesOf(bag);
}

// The bytes with a record's data entry (PREFIX_DATA n) replaced and its type entry (PREFIX_TYPE n)
// made the kind of the new data, as the save writes them.
inline std::string RewrittenRecord(const std::string& bytes, const std::string& dataEntry, const Variant& value) {
  std::string typeEntry = dataEntry;
  const auto at = typeEntry.rfind("_DATA");
  EXPECT_NE(at, std::string::npos) << dataEntry;
  if (at != std::string::npos) typeEntry.replace(at, 5, "_TYPE");
  PropertyBag bag = BagOf(bytes);
  EXPECT_TRUE(bag.Contains(dataEntry)) << dataEntry;
  bag.Write(dataEntry, value);
  bag.Write(typeEntry, Variant(static_cast<std::int32_t>(value.VarType())));
  return BytesOf(bag);
}

// The bytes with one entry taken out, or with every entry taken out when entry is "".
inline std::string Without(const std::string& bytes, const std::string& entry) {
  const PropertyBag bag = BagOf(bytes);
  PropertyBag kept;
  for (const auto& [name, value] : bag.Entries()) {
    if (name != entry && !entry.empty()) kept.Write(name, value);
  }
  return BytesOf(kept);
}

// The key of the part ("_DATA", "_TYPE") of the record named record among the records of prefix
// ("FDTDATA"), or "" when there is no such record.
inline std::string RecordEntry(const std::string& bytes, const std::string& prefix, const std::string& record,
                               const std::string& part = "_DATA") {
  const std::string names = prefix + "_NAME";
  const PropertyBag bag = BagOf(bytes);
  for (const auto& [name, value] : bag.Entries()) {
    if (name.starts_with(names) && value.IsString() && value.AsString() == record) {
      return prefix + part + name.substr(names.size());
    }
  }
  return {};
}

}  // namespace qv::testing
