#pragma once
// The trend control's own settings as its configuration dialog edits them, without a window: the
// rulers, the curve buttons (legend), follow mode, the border and the width of the visible time
// window in seconds. Apply writes them back; the window keeps its end and takes the new width.

#include <cstdint>
#include <string>

namespace qv {

class TrendModel;

class TrendConfiguration {
public:
  static constexpr int kMinSpanSeconds = 10;
  static constexpr int kMaxSpanSeconds = 86400;

  TrendConfiguration(const TrendModel& model, std::string languageId = "en");

  bool ruler = true;
  bool curveButtons = true;
  bool followMode = true;
  bool border = true;
  // Limited to kMinSpanSeconds .. kMaxSpanSeconds by Apply.
  int spanSeconds = 120;

  void Apply(TrendModel& model) const;

  // The dialog's texts in its language: caption, the four switches, the time window, OK, Cancel.
  std::string Caption() const;
  std::string Text(std::int32_t id) const;

  static constexpr std::int32_t kRulerText = 2121;
  static constexpr std::int32_t kCurveButtonsText = 2122;
  static constexpr std::int32_t kFollowModeText = 2123;
  static constexpr std::int32_t kBorderText = 2124;
  static constexpr std::int32_t kSpanText = 2125;
  static constexpr std::int32_t kOkText = 2203;
  static constexpr std::int32_t kCancelText = 2204;

private:
  std::string languageId_;
};

}  // namespace qv
