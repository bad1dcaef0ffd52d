#pragma once
// The choice behind the curve assignment dialog, without a window: the variables of the trend's
// start menu offered to each of the six curves (entry 0 "not assigned"), the entry each curve
// has chosen, and the curve variables that OK gives back.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"

namespace qv {

class CurveAssignment {
public:
  static constexpr int kCurves = 6;

  struct Entry {
    std::string text;
    std::int32_t item = 0;  // the 1-based index of the menu item; 0 for "not assigned"
    DDVariablePtr variable;
  };

  explicit CurveAssignment(std::string languageId = "en") : languageId_(std::move(languageId)) {}

  // The valid variables of the menu, each curve on the entry of its variable (else entry 0).
  void Load(const DDMenuPtr& menu);
  const std::vector<Entry>& Entries() const { return entries_; }
  // The label of a curve's list, "&1. Curve" ...
  std::string CurveLabel(int curve) const;
  std::string Caption() const;

  int Selected(int curve) const;
  void Select(int curve, int entry);
  // The curve variables; an index outside 0..5 raises E_INVALIDARG.
  const DDVariablePtr& VarField(int curve) const;
  void SetVarField(int curve, DDVariablePtr variable);
  // Takes each curve's chosen variable.
  void Ok();
  bool OkPressed() const { return okPressed_; }

  // A string of the library's table in the dialog's language.
  std::string Text(std::int32_t id) const;

private:
  std::array<DDVariablePtr, kCurves> varField_{};
  std::array<int, kCurves> selected_{};
  std::vector<Entry> entries_;
  bool okPressed_ = false;
  std::string languageId_;
};

}  // namespace qv
