/*
 * Copies the display switches and the time window width out of a TrendModel into plain fields a
 * dialog can edit, and Apply writes them back as one change. Texts are looked up by id and cut to
 * the language given at construction.
 */
#include "Ctrl/trend/TrendConfiguration.h"

#include <algorithm>
#include <cmath>

#include "Ctrl/common/StdCodeCtlCompat.h"
#include "Ctrl/common/LanguageSegment.h"
#include "Ctrl/trend/TrendModel.h"

namespace qv {
namespace {
constexpr std::int32_t kCaptionText = 2120;
}  // namespace

TrendConfiguration::TrendConfiguration(const TrendModel& model, std::string languageId)
    : languageId_(std::move(languageId)) {
  const auto& display = model.Switches();
  ruler = display.ruler;
  curveButtons = display.curveButtons;
  followMode = display.followMode;
  border = display.borderStyle != 0;
  const double span =
      model.TimeMax() > model.TimeMin() ? model.TimeMax() - model.TimeMin() : TrendModel::kDefaultTimeSpan;
  // Days become whole seconds, rounded before the limits apply: a two-hour window gives 7200, a
  // three-day window is held at 86400.
  spanSeconds = std::clamp(static_cast<int>(std::lround(span / TrendModel::kSecond)), kMinSpanSeconds, kMaxSpanSeconds);
}

void TrendConfiguration::Apply(TrendModel& model) const {
  // The earlier lock state is put back at the end, so a caller's own lock bracket stays closed and
  // its notice stays pending.
  const bool wasLocked = model.LockUpdate();
  model.SetLockUpdate(true);
  auto display = model.Switches();
  display.ruler = ruler;
  display.curveButtons = curveButtons;
  display.followMode = followMode;
  display.borderStyle = border ? 1 : 0;
  model.SetSwitches(display);
  const double span = std::clamp(spanSeconds, kMinSpanSeconds, kMaxSpanSeconds) * TrendModel::kSecond;
  // An empty window has no end to keep, so the new span is laid from its start.
  const double end = model.TimeMax() > model.TimeMin() ? model.TimeMax() : model.TimeMin() + span;
  model.SetTimeRange(end - span, end);
  model.SetLockUpdate(wasLocked);
}

std::string TrendConfiguration::Text(std::int32_t id) const {
  return LanguageSegment(StdCodeCtlCompat::StandardString(id), languageId_);
}

std::string TrendConfiguration::Caption() const { return Text(kCaptionText); }

}  // namespace qv
