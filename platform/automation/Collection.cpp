/*
 * Keeps the items in order in entries_, which owns them, and finds them by key through byKey_,
 * which maps the folded key to a plain pointer to the same entry. Each entry is allocated on its
 * own, so these pointers stay valid when the vector grows or shifts. Both containers must change
 * together: an entry with a key is in both, one without a key in entries_ alone. Numbers and keys
 * given by callers are turned into a 0-based position by PositionOf.
 */
#include "platform/automation/Collection.h"

#include <cstdint>
#include <cstring>

#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"

namespace qv {

namespace {

bool IsOmitted(const Variant& value) { return value.IsEmpty() || value.IsMissing(); }

// A key must be a text: a number is refused with a type mismatch and not converted, because a
// number means a position elsewhere.
const std::string& KeyText(const Variant& key) {
  if (!key.IsString()) RaiseVbError(VbErrorCode::TypeMismatch);
  return key.AsString();
}

}  // namespace

Collection::Collection() = default;
Collection::~Collection() = default;

std::string Collection::FoldKey(std::string_view key) {
  std::string folded(key);
  for (std::size_t i = 0; i < folded.size(); ++i) {
    const auto c = static_cast<unsigned char>(folded[i]);
    if (c >= 'A' && c <= 'Z') {
      folded[i] = static_cast<char>(c + ('a' - 'A'));
    } else if (c == 0xC3 && i + 1 < folded.size()) {
      // U+00C0..U+00DE (without U+00D7, the multiplication sign) to U+00E0..U+00FE.
      const auto next = static_cast<unsigned char>(folded[i + 1]);
      // In UTF-8 these capitals and their small letters share the lead byte 0xC3 and differ by
      // 0x20 in the second: C3 89 becomes C3 A9.
      if (next >= 0x80 && next <= 0x9E && next != 0x97) folded[i + 1] = static_cast<char>(next + 0x20);
      // Steps over the second byte, so that it is not examined as a character of its own.
      ++i;
    }
  }
  return folded;
}

bool Collection::NeedsFolding(std::string_view key) noexcept {
  // Eight bytes at a time (names are looked up all the time): a byte of a multi-byte character
  // counts as folding (only some do; folding the others changes nothing), a capital letter does.
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  std::size_t i = 0;
  for (; i + 8 <= key.size(); i += 8) {
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, key.data() + i, 8);
    if ((bytes & kHighBits) != 0) return true;
    // With every byte below 0x80 no sum carries into the next byte.
    const std::uint64_t fromA = bytes + kOnes * (0x80 - 'A');
    // Adding 0x3F sets the high bit from 'A' on, adding 0x25 sets it from '[' on. A capital has
    // the first bit without the second: 'Z' (0x5A) gives 0x99 and 0x7F.
    const std::uint64_t beyondZ = bytes + kOnes * (0x80 - 'Z' - 1);
    if ((fromA & ~beyondZ & kHighBits) != 0) return true;
  }
  for (; i < key.size(); ++i) {
    const auto c = static_cast<unsigned char>(key[i]);
    if ((c >= 'A' && c <= 'Z') || c >= 0x80) return true;
  }
  return false;
}

// The map knows the entry but not its place, which shifts with inserts and removals, so the place
// is searched for in the vector. This takes time in proportion to the number of items.
std::size_t Collection::PositionOfKey(const std::string& folded) const {
  const auto found = byKey_.find(folded);
  if (found == byKey_.end()) RaiseVbError(VbErrorCode::InvalidProcedureCall);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    if (entries_[i].get() == found->second) return i;
  }
  RaiseVbError(VbErrorCode::InvalidProcedureCall);
}

std::size_t Collection::PositionOf(const Variant& indexOrKey) const {
  // A text is a key even when it looks like a number: "2" does not mean the second item.
  if (indexOrKey.IsString()) return PositionOfKey(FoldKey(indexOrKey.AsString()));
  if (indexOrKey.IsNull()) RaiseVbError(94);
  if (!indexOrKey.IsNumberKind() && !indexOrKey.IsEmpty()) RaiseVbError(VbErrorCode::TypeMismatch);
  std::int32_t position = 0;
  try {
    // CLng rounds halves to even, so 2.5 means position 2. Empty becomes 0 and fails the range
    // check below.
    position = CLng(indexOrKey);
  } catch (const ComError&) {
    RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  }
  if (position < 1 || position > Count()) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  return static_cast<std::size_t>(position - 1);
}

void Collection::Add(const Variant& item, const Variant& key, const Variant& before, const Variant& after) {
  auto entry = std::make_unique<CollectionEntry>();
  entry->item = item;
  if (!IsOmitted(key)) {
    entry->key = KeyText(key);
    entry->folded = FoldKey(entry->key);
    entry->hasKey = true;
    // This check and the ones on before and after come ahead of the insertion, so a refused call
    // leaves the collection as it was.
    if (byKey_.count(entry->folded) != 0) RaiseVbError(VbErrorCode::KeyAlreadyAssociated);
  }
  const bool hasBefore = !IsOmitted(before);
  const bool hasAfter = !IsOmitted(after);
  if (hasBefore && hasAfter) RaiseVbError(VbErrorCode::InvalidProcedureCall);
  std::size_t position = entries_.size();
  if (hasBefore) position = PositionOf(before);
  if (hasAfter) position = PositionOf(after) + 1;
  // Taken before the move below, which leaves entry empty.
  CollectionEntry* raw = entry.get();
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(position), std::move(entry));
  if (raw->hasKey) byKey_.emplace(raw->folded, raw);
}

// A key goes straight from the map to the entry, without the search that PositionOf would make.
// The reference lasts until that item is removed or the collection is cleared.
const Variant& Collection::Item(const Variant& indexOrKey) const {
  if (indexOrKey.IsString()) {
    const auto found = byKey_.find(FoldKey(indexOrKey.AsString()));
    if (found == byKey_.end()) RaiseVbError(VbErrorCode::InvalidProcedureCall);
    return found->second->item;
  }
  return entries_[PositionOf(indexOrKey)]->item;
}

void Collection::Remove(const Variant& indexOrKey) {
  const std::size_t position = PositionOf(indexOrKey);
  // The map must be cleared first, as the folded key it is erased by lives in the entry that the
  // next line destroys.
  if (entries_[position]->hasKey) byKey_.erase(entries_[position]->folded);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
}

CollectionEntry* Collection::EntryOfKey(std::string_view key) const {
  if (byKey_.empty()) return nullptr;
  const auto found = NeedsFolding(key) ? byKey_.find(FoldKey(key)) : byKey_.find(key);
  return found == byKey_.end() ? nullptr : found->second;
}

bool Collection::Exists(std::string_view key) const { return EntryOfKey(key) != nullptr; }

const Variant* Collection::Find(std::string_view key) const {
  const CollectionEntry* entry = EntryOfKey(key);
  return entry ? &entry->item : nullptr;
}

const std::string& Collection::KeyAt(std::int32_t position) const {
  if (position < 1 || position > Count()) RaiseVbError(VbErrorCode::SubscriptOutOfRange);
  return entries_[static_cast<std::size_t>(position - 1)]->key;
}

void Collection::Clear() noexcept {
  byKey_.clear();
  entries_.clear();
}

}  // namespace qv
