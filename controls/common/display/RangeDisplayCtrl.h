#pragma once
// CRangeDisplayCtrl: the ranges a static or edit control tests its value against, one list of
// [minimum, maximum] pairs per value class of the data type, and the test of a value text against
// them and the type's default limits.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "controls/common/display/BaseDisplayCtrl.h"
#include "controls/common/display/DisplayVariable.h"

namespace qv::display {

enum class ValueClass { Floating, Signed, Unsigned, DateTime, String, Other };
ValueClass ValueClassOf(std::int32_t varType);

class CRangeDisplayCtrl : public CBaseDisplayCtrl {
public:
  static constexpr std::size_t kTextLimit = 8192;

  void SetRange(const Variant& ranges);
  // Whether the text is an allowed value of the binding's data type.
  bool IsInRange(const std::string& text, std::size_t maxLength) const;
  bool IsValidText(const std::string& text) const;
  // Whether a number lies in a floating pair (true when there is none); a float's number and
  // bounds are compared as the float holds them.
  bool InFloatingRanges(double number) const;
  bool RangesGiven() const { return rangesGiven_; }

  CDisplayVariable& Binding() { return binding_; }
  const CDisplayVariable& Binding() const { return binding_; }

  std::vector<std::pair<double, double>> floating;
  std::vector<std::pair<std::int64_t, std::int64_t>> whole;       // signed
  std::vector<std::pair<std::uint32_t, std::uint32_t>> positive;  // unsigned, and string lengths
  std::vector<std::pair<CDateTimeValue, CDateTimeValue>> dates;

private:
  bool LengthInRange(std::size_t length) const;
  CDisplayVariable binding_{1};
  bool rangesGiven_ = false;
};

}  // namespace qv::display
