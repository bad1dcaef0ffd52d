/*
 * Holds editable copies of the bars' settings between Update, which reads the bars, and Save,
 * which writes them back. In between, Show selects an entry and Store changes it without touching
 * a bar, so edits are dropped by not calling Save. current_ is -1 or a valid position in entries_,
 * which Store and the default-limit methods rely on for indexing.
 */
#include "Ctrl/observe/BarConfiguration.h"

#include <algorithm>

#include "Ctrl/bar/BarGraph.h"
#include "Ctrl/observe/BarHolder.h"
#include "Ctrl/common/RangeCalc.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

// Gives old back when the text cannot be converted, so such text leaves the limit as it was.
double NumberOr(const std::string& text, double old) {
  return TryValue([&] { return CDbl(Variant(text)); }).value_or(old);
}

}  // namespace

std::string BarConfiguration::NumberText(double value) { return Variant(value).ToString(); }

void BarConfiguration::Update(const std::vector<BarHolder*>& bars) {
  entries_.clear();
  for (auto* bar : bars) {
    const auto& variable = bar->CurrentVariable();
    if (!variable || !variable->Validity()) continue;
    // BarVisible is the user's setting, not whether the bar is on screen; the two zeros are filled
    // by GetRange next.
    Entry entry{bar->Index(), bar->Caption(), bar->Help(), 0, 0, bar->BarVisible(), bar->Graph().BarColor(), variable};
    bar->Graph().GetRange(entry.minimum, entry.maximum);
    entries_.push_back(std::move(entry));
  }
  current_ = entries_.empty() ? -1 : 0;
}

void BarConfiguration::Store(const std::string& minimum, const std::string& maximum, bool visible,
                             const QColor& color) {
  if (current_ < 0) return;
  auto& entry = entries_[static_cast<std::size_t>(current_)];
  entry.minimum = NumberOr(minimum, entry.minimum);
  entry.maximum = NumberOr(maximum, entry.maximum);
  entry.visible = visible;
  entry.color = color;
}

void BarConfiguration::Show(int entry) {
  // An index outside the list, such as -1 from an empty tab bar, leaves the selection alone.
  if (entry >= 0 && entry < static_cast<int>(entries_.size())) current_ = entry;
}

std::string BarConfiguration::DefaultMinimum() const {
  if (current_ < 0) return {};
  return NumberText(RangeCalc::CalcDefaultRange(entries_[static_cast<std::size_t>(current_)].variable).scaleMin);
}

std::string BarConfiguration::DefaultMaximum() const {
  if (current_ < 0) return {};
  return NumberText(RangeCalc::CalcDefaultRange(entries_[static_cast<std::size_t>(current_)].variable).scaleMax);
}

void BarConfiguration::Save(const std::vector<BarHolder*>& bars) const {
  for (const auto& entry : entries_) {
    // Bars are matched by their index text, not by position.
    const auto found =
        std::find_if(bars.begin(), bars.end(), [&](BarHolder* bar) { return bar->Index() == entry.index; });
    if (found == bars.end()) continue;
    (*found)->Graph().SetRange(entry.minimum, entry.maximum);
    (*found)->SetBarVisible(entry.visible);
    (*found)->Graph().SetBarColor(entry.color);
  }
}

}  // namespace qv
