#pragma once
// The property bag in which the frame persists a DTM instance: an ordered list of named values.
// A value is a Variant of the kinds listed in PropertyBagFormat.h, or a nested bag in which a
// persistable object saved itself. Names compare exactly; writing a name again replaces its value
// in place. The bag's bytes (ToBytes/FromBytes) are the versioned form of PropertyBagFormat.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

class PropertyBag;

// An object that saves itself into a bag and loads itself from one.
class IPersistPropertyBag : public virtual Object {
public:
  virtual void Save(PropertyBag& bag) const = 0;
  virtual void Load(const PropertyBag& bag) = 0;
};

class PropertyBag : public Object {
public:
  PropertyBag() = default;
  PropertyBag(const PropertyBag& other);
  PropertyBag& operator=(const PropertyBag& other);
  PropertyBag(PropertyBag&&) noexcept = default;
  PropertyBag& operator=(PropertyBag&&) noexcept = default;

  // Stores a value. An object that implements IPersistPropertyBag saves itself into a nested bag
  // (a PropertyBag is stored as a copy); Nothing is stored as Nothing. Any other object, and a
  // kind the byte form has no code for, fails with E_INVALIDARG and stores nothing.
  void Write(const std::string& name, const Variant& value);
  void WriteObject(const std::string& name, const IPersistPropertyBag& object);

  // The stored value; a nested bag comes back as an object holding a PropertyBag. A name that is
  // not stored fails with E_INVALIDARG.
  Variant Read(const std::string& name) const;
  // The stored value, or the default when the name is not stored.
  Variant Read(const std::string& name, const Variant& defaultValue) const;
  // Loads an object from the nested bag stored under the name; E_INVALIDARG when there is none.
  void ReadObject(const std::string& name, IPersistPropertyBag& object) const;

  bool Contains(const std::string& name) const;
  std::size_t Count() const noexcept { return entries_.size(); }
  const std::vector<std::pair<std::string, Variant>>& Entries() const noexcept { return entries_; }
  void Clear() noexcept {
    entries_.clear();
    index_.clear();
  }

  // The byte form, and a bag read from it. A truncated, corrupt or foreign byte array, or one
  // of a later format version, fails with a ComError and gives no bag.
  std::vector<std::uint8_t> ToBytes() const;
  static PropertyBag FromBytes(const std::vector<std::uint8_t>& bytes);
  // The value of the first entry of that name, read from the byte form's start up to that entry
  // only, without the checksum: a cheap look at a head entry before the whole is read. Nothing
  // when the bytes end or break before such an entry.
  static std::optional<Variant> PeekEntry(const std::vector<std::uint8_t>& bytes, const std::string& name);

private:
  const Variant* Find(const std::string& name) const;

  std::vector<std::pair<std::string, Variant>> entries_;
  std::unordered_map<std::string, std::size_t> index_;  // name -> position in entries_
};

// Two bags hold the same names in the same order with values equal in kind and value (nested
// bags compared entry by entry).
bool SameContents(const PropertyBag& a, const PropertyBag& b);

}  // namespace qv
