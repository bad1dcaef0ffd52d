/*
 * Matches the records of a display's menu to the rows of a reported item table in two passes.
 * Named records claim items by name first and become fixed points; placeholders then take free
 * items by their distance to those points, in record order, and each one placed becomes a fixed
 * point for the next. The order matters, since a placeholder served earlier could take an item
 * that a named record needs. An item's index counts usable rows only, so skipped rows leave no gap
 * in the distances.
 */
#include "controls/dialoghostview/PlaceholderMatching.h"

#include <cctype>

#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv::display {

namespace {

// A usable item, marked taken as soon as a record claims it, so that placeholders do not pick it
// by position.
struct Candidate {
  bool taken = false;
  std::string name;
};

// The candidate of a usable row; nothing for a row that cannot be read, is hidden, has no name or
// is of a kind other than 0.
std::optional<std::string> UsableItem(const VariantArray& table, std::int32_t row) {
  // The lambda returns an optional inside the one from TryValue; value_or folds the two, so a
  // failed read and a rejected row look the same to the caller.
  return TryValue([&]() -> std::optional<std::string> {
           const Variant& name = table.At(row, 0);
           const Variant& flags = table.At(row, 1);
           const Variant& kind = table.At(row, 2);
           if (name.IsEmpty() || kind.IsEmpty()) return std::nullopt;
           if ((flags.ToLong() & MENUITEM_HIDDEN) != 0 || kind.ToLong() != 0) return std::nullopt;
           return name.ToString();
         })
      .value_or(std::nullopt);
}

// The bounds test is needed because a distance can lead before the first item or past the last
// one.
bool Free(const std::vector<Candidate>& candidates, std::int32_t index) {
  return index >= 0 && index < static_cast<std::int32_t>(candidates.size()) && !candidates[index].taken;
}

// The candidate a placeholder takes: at its distance to the nearest matched record before it, else
// after it, else the first free one; -1 when none is free.
std::int32_t PlaceholderCandidate(const std::vector<MenuMatchRecord>& records, std::int32_t j,
                                  const std::vector<Candidate>& candidates) {
  // Only the nearest matched record on each side counts, hence the break when its item is not
  // free. If record 1 has item 4, record 3 asks for 4 + 2 = 6; if that is not free and record 5
  // has item 7, it asks for 7 - 2 = 5.
  for (std::int32_t l = j - 1; l >= 0; --l) {
    if (!records[l].matched) continue;
    const std::int32_t p = records[l].candidate + (j - l);
    if (Free(candidates, p)) return p;
    break;
  }
  for (std::int32_t r = j + 1; r < static_cast<std::int32_t>(records.size()); ++r) {
    if (!records[r].matched) continue;
    const std::int32_t p = records[r].candidate - (r - j);
    if (Free(candidates, p)) return p;
    break;
  }
  for (std::int32_t c = 0; c < static_cast<std::int32_t>(candidates.size()); ++c)
    if (!candidates[c].taken) return c;
  return -1;
}

// Returns 1 when the record's name changed and 0 when it already had the item's name, so callers
// can add up the results.
std::int32_t GiveCandidate(MenuMatchRecord& record, std::int32_t candidate, const std::vector<Candidate>& candidates) {
  record.matched = true;
  record.candidate = candidate;
  if (record.name == candidates[candidate].name) return 0;
  record.name = candidates[candidate].name;
  record.changed = true;
  return 1;
}

}  // namespace

bool ParseIndexedName(const std::string& name, std::int32_t& number) {
  if (name.size() <= 2 || name[0] != '_' || name[1] != '_' || !std::isdigit(static_cast<unsigned char>(name[2])))
    return false;
  std::int64_t value = 0;
  // Stops at the first character that is not a digit and ignores the rest: "__12ab" gives 12.
  for (std::size_t i = 2; i < name.size() && std::isdigit(static_cast<unsigned char>(name[i])); ++i)
    value = value * 10 + (name[i] - '0');
  number = static_cast<std::int32_t>(value);
  return true;
}

std::int32_t MatchMenuItems(const Variant& items, std::vector<MenuMatchRecord>& records) {
  // Tested before the reset, so on -1 the records keep their earlier match.
  if (items.VarType() != (VT_ARRAY | VT_VARIANT) || records.empty()) return -1;
  // The match is built afresh, but names given to placeholders stay. Matching the same items again
  // therefore reports 0 changes.
  for (MenuMatchRecord& record : records) {
    record.matched = false;
    record.changed = false;
    record.candidate = -1;
  }
  std::vector<Candidate> candidates;
  std::int32_t remaining = static_cast<std::int32_t>(records.size());
  std::int32_t changes = 0;

  const VariantArray& table = items.AsArray();
  // An array that is not two-dimensional counts as having no rows: nothing matches and the result
  // is 0.
  const std::int32_t rows = table.Dimensions() == 2 ? table.Rows() : 0;
  for (std::int32_t row = 0; row < rows; ++row) {
    const auto name = UsableItem(table, row);
    if (!name) continue;
    const auto index = static_cast<std::int32_t>(candidates.size());
    Candidate candidate{false, *name};
    bool first = true;
    for (MenuMatchRecord& record : records) {
      if (record.matched || record.placeholder || record.name != *name) continue;
      record.matched = true;
      record.candidate = index;
      // Records of one name share the item and lower remaining only once, so remaining can exceed
      // the number of unmatched records. It merely lets the loops below end early; the matched
      // tests decide. A second row of the same name finds its records matched and stays free for
      // placeholders.
      if (first) {
        candidate.taken = true;
        --remaining;
        first = false;
      }
    }
    candidates.push_back(std::move(candidate));
  }

  for (std::int32_t j = 0; j < static_cast<std::int32_t>(records.size()) && remaining > 0; ++j) {
    MenuMatchRecord& record = records[j];
    if (!record.placeholder || record.matched) continue;
    const std::int32_t p = PlaceholderCandidate(records, j, candidates);
    // No item is free, so the placeholder stays unmatched with candidate -1 and keeps its name.
    if (p < 0) continue;
    candidates[p].taken = true;
    --remaining;
    changes += GiveCandidate(record, p, candidates);
    // Entries of the same number share the item, or take a further item of the same name.
    for (std::int32_t m = 0; m < static_cast<std::int32_t>(records.size()) && remaining > 0; ++m) {
      MenuMatchRecord& other = records[m];
      if (m == j || other.matched || !other.placeholder || other.number != record.number) continue;
      // If the first placeholder took item 2, "P", and item 5 is a free "P", the next one of that
      // number takes 5. Without such an item it shares 2.
      std::int32_t s = p;
      for (std::int32_t c = 0; c < static_cast<std::int32_t>(candidates.size()); ++c) {
        if (c != p && !candidates[c].taken && candidates[c].name == candidates[p].name) {
          s = c;
          candidates[c].taken = true;
          break;
        }
      }
      --remaining;
      changes += GiveCandidate(other, s, candidates);
    }
  }
  return changes;
}

std::int32_t PlaceholderVarType(std::int32_t typeCode) {
  if (typeCode >= 1 && typeCode <= 26) return typeCode;
  if (typeCode >= 27 && typeCode <= 36) return typeCode + 7;
  return 0;
}

}  // namespace qv::display
