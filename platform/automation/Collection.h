#pragma once
// Collection: the runtime's keyed collection of Variant items. Items keep their insertion order
// and count from 1; keys are optional texts compared without regard to letter case (ASCII and
// Latin-1 letters).
// Errors: a key already present raises 457, an unknown key 5, a position outside 1..Count 9,
// a key or index of an unusable kind 13.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/automation/Object.h"
#include "platform/automation/Variant.h"

namespace qv {

// One item of a Collection.
struct CollectionEntry {
  Variant item;
  std::string key;     // as given
  std::string folded;  // for lookups; empty with hasKey false
  bool hasKey = false;
};

class Collection : public Object {
public:
  Collection();
  ~Collection() override;
  Collection(const Collection&) = delete;
  Collection& operator=(const Collection&) = delete;

  // Adds an item. key: a text, or Empty/Missing for none. before/after: a position (number) or a
  // key (text) of an existing item; at most one of them may be given (else 5).
  void Add(const Variant& item, const Variant& key = Variant(), const Variant& before = Variant(),
           const Variant& after = Variant());

  // Item by position (a number, from 1) or by key (a text).
  const Variant& Item(const Variant& indexOrKey) const;
  const Variant& operator()(const Variant& indexOrKey) const { return Item(indexOrKey); }

  // Removes an item by position or key.
  void Remove(const Variant& indexOrKey);

  std::int32_t Count() const noexcept { return static_cast<std::int32_t>(entries_.size()); }
  bool Exists(std::string_view key) const;
  // The item of a key, or nullptr when no item has it (one lookup, nothing raised).
  const Variant* Find(std::string_view key) const;
  // The key of the item at a position (1-based), "" when the item has none.
  const std::string& KeyAt(std::int32_t position) const;
  void Clear() noexcept;

  // Iteration over the items in order.
  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = Variant;
    using difference_type = std::ptrdiff_t;
    using pointer = const Variant*;
    using reference = const Variant&;
    const_iterator() = default;
    reference operator*() const { return (*it_)->item; }
    pointer operator->() const { return &(*it_)->item; }
    const_iterator& operator++() { ++it_; return *this; }
    const_iterator operator++(int) { auto copy = *this; ++it_; return copy; }
    bool operator==(const const_iterator& other) const { return it_ == other.it_; }
    bool operator!=(const const_iterator& other) const { return it_ != other.it_; }

  private:
    friend class Collection;
    using Base = std::vector<std::unique_ptr<CollectionEntry>>::const_iterator;
    explicit const_iterator(Base it) : it_(it) {}
    Base it_;
  };
  const_iterator begin() const { return const_iterator(entries_.begin()); }
  const_iterator end() const { return const_iterator(entries_.end()); }

  // Key folding used for comparisons: ASCII and Latin-1 capitals to small letters.
  static std::string FoldKey(std::string_view key);
  // False when FoldKey would leave the key as it is (most names are folded already); true for a
  // capital letter or any byte of a multi-byte character.
  static bool NeedsFolding(std::string_view key) noexcept;

private:
  std::size_t PositionOf(const Variant& indexOrKey) const;  // 0-based
  std::size_t PositionOfKey(const std::string& folded) const;

  // The entry under a key, folded only when it needs it (no copy for keys folded already).
  CollectionEntry* EntryOfKey(std::string_view key) const;

  std::vector<std::unique_ptr<CollectionEntry>> entries_;
  struct KeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
  };
  std::unordered_map<std::string, CollectionEntry*, KeyHash, std::equal_to<>> byKey_;
};

using CollectionPtr = std::shared_ptr<Collection>;

}  // namespace qv
