/*
 * Keeps two states per curve: the variable it has and the list entry chosen for it. Load builds
 * the entries and derives the choices from the variables, so SetVarField has to come before Load
 * for a curve to start on its variable. Select changes a choice only, and Ok turns the choices
 * back into variables.
 */
#include "Ctrl/trend/CurveAssignment.h"

#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/common/LanguageSegment.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

constexpr std::int32_t kCaptionText = 2200;
constexpr std::int32_t kCurveText = 2201;
constexpr std::int32_t kNotAssignedText = 2202;

std::size_t CheckedCurve(int curve) {
  if (curve < 0 || curve >= CurveAssignment::kCurves)
    throw ComError(E_INVALIDARG, "frmCurveAssignment", "Invalid curve index");
  return static_cast<std::size_t>(curve);
}

// The constant unit goes before the other one; label "Pressure" with unit "bar" gives "Pressure
// [bar]", and without a unit the label stands alone.
std::string EntryText(const DDVariable& variable, const std::string& languageId) {
  std::string text = LanguageSegment(variable.Label(), languageId);
  const std::string& unit = !variable.ConstantUnit().empty() ? variable.ConstantUnit() : variable.Unit();
  if (!unit.empty()) text += " [" + LanguageSegment(unit, languageId) + "]";
  return text;
}

}  // namespace

std::string CurveAssignment::Text(std::int32_t id) const {
  return LanguageSegment(StdCodeCtlCompat::StandardString(id), languageId_);
}

std::string CurveAssignment::Caption() const { return Text(kCaptionText); }

std::string CurveAssignment::CurveLabel(int curve) const {
  const std::string text = Text(kCurveText);
  // The ampersand marks the digit as the keyboard shortcut: "%1. Curve" for curve 0 becomes "&1.
  // Curve". A text without "%1" is returned as it is.
  std::string number(1, '&');
  number += std::to_string(CheckedCurve(curve) + 1);
  const auto at = text.find("%1");
  return at == std::string::npos ? text : text.substr(0, at) + number + text.substr(at + 2);
}

void CurveAssignment::Load(const DDMenuPtr& menu) {
  // Entry 0 has no variable and is present even for a null menu, so the choice 0 set below fits
  // the list after each Load.
  entries_.assign(1, Entry{" - " + Text(kNotAssignedText) + " - ", 0, nullptr});
  selected_.fill(0);
  const auto items = menu && menu->Items() ? menu->Items()->Items() : std::vector<std::shared_ptr<DDMenuItem>>{};
  for (std::size_t j = 0; j < items.size(); ++j) {
    const auto& item = items[j];
    if (!item->Definition() || item->Definition()->Kind() != DDItemKind::Variable) continue;
    const auto variable = TryValue([&] { return item->Object() ? item->Object()->MakeVariable() : nullptr; });
    // Two levels are tested: whether the call gave a value, and whether that value is a variable
    // or null.
    if (!variable || !*variable || !(*variable)->Validity()) continue;
    // The item number counts skipped items too: if item 1 is no variable and item 2 is a valid
    // one, that one becomes entry 1 with item number 2.
    entries_.push_back(Entry{EntryText(**variable, languageId_), static_cast<std::int32_t>(j + 1), *variable});
    for (std::size_t i = 0; i < kCurves; ++i) {
      const auto& current = varField_[i];
      if (current && current->Definition() && current->Definition()->Compare(item->Definition())) {
        // The search goes on after a match, so of several matching entries the last is chosen.
        selected_[i] = static_cast<int>(entries_.size() - 1);
      }
    }
  }
}

int CurveAssignment::Selected(int curve) const { return selected_[CheckedCurve(curve)]; }

void CurveAssignment::Select(int curve, int entry) {
  if (entry < 0 || entry >= static_cast<int>(entries_.size()))
    throw ComError(E_INVALIDARG, "frmCurveAssignment", "Invalid entry");
  selected_[CheckedCurve(curve)] = entry;
}

const DDVariablePtr& CurveAssignment::VarField(int curve) const { return varField_[CheckedCurve(curve)]; }

void CurveAssignment::SetVarField(int curve, DDVariablePtr variable) {
  varField_[CheckedCurve(curve)] = std::move(variable);
}

void CurveAssignment::Ok() {
  for (std::size_t i = 0; i < kCurves; ++i) {
    // Choice 0 is handled without reading the entries, so Ok also works before Load, when the list
    // is still empty.
    varField_[i] = selected_[i] == 0 ? nullptr : entries_[static_cast<std::size_t>(selected_[i])].variable;
  }
  okPressed_ = true;
}

}  // namespace qv
