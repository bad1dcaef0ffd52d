#pragma once
// CEditEntryCheck: the check of a text typed into the edit display control against the data type,
// the format of numbers and dates, the text limit and the value ranges, with the texts the entry
// tool tip shows for a refused entry; and the VARIANT a date or time entry is written as.

#include <cstddef>
#include <cstdint>
#include <string>

#include "controls/common/display/DateTimeValue.h"
#include "controls/common/display/RangeDisplayCtrl.h"
#include "platform/automation/Variant.h"

namespace qv::display {

// The texts of the entry tool tip, GUI labels of the layout model.
struct EntryTexts {
  std::string range, ranges, rangeTo, rangeRest, pressEnter, outOfRange, invalidCharacter, charactersAllowed,
      ascii8BitAllowed, dateFormat;
  void Load(const CBaseDisplayCtrl& base);
};

// The value of the last valid entry, by value class.
struct EnteredValue {
  double floating = 0;
  std::int32_t whole = 0;
  std::uint32_t positive = 0;
  CDateTimeValue date;
  std::string text;
};

struct EntryVerdict {
  enum Kind { Valid, NotANumber, Refused };
  Kind kind = Valid;
  bool beep = false;    // beep and put the focus back on the edit
  std::string toolTip;  // for a refused entry: what the entry tool tip shows
};

class CEditEntryCheck {
public:
  CEditEntryCheck(const CRangeDisplayCtrl& ranges, const EntryTexts& texts, std::size_t textLimit, bool writeIeee)
      : ranges_(ranges), texts_(texts), textLimit_(textLimit), writeIeee_(writeIeee) {}

  EntryVerdict Validate(const std::string& text, EnteredValue& value) const;
  // The text with the ranges (or the length limit of a text type) appended after a blank line.
  std::string AppendRangeText(std::string text) const;
  std::size_t RangeCount() const;
  // Bound i % 2 (minimum, maximum) of pair i / 2 as the binding shows it; empty beyond the pairs.
  std::string RangeBoundText(std::size_t index) const;

private:
  EntryVerdict Refuse(const std::string& message, bool beep) const;
  EntryVerdict CheckFloating(const std::string& text, EnteredValue& value) const;
  EntryVerdict CheckWhole(const std::string& text, EnteredValue& value, bool isSigned) const;
  EntryVerdict CheckDate(const std::string& text, EnteredValue& value) const;
  EntryVerdict CheckText(const std::string& text, EnteredValue& value) const;

  const CRangeDisplayCtrl& ranges_;
  const EntryTexts& texts_;
  std::size_t textLimit_;
  bool writeIeee_;
};

// Whether every character of the text is allowed: 32..95 for a packed string, else 32..255.
bool CheckTextCharacters(std::int32_t varType, const std::string& text);

// The VARIANT a date or time entry is written as (VT_I4 for a date, 64 bits for the others).
Variant EncodeDateTime(std::int32_t varType, const CDateTimeValue& value);

}  // namespace qv::display
