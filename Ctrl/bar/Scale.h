#pragma once
// A horizontal value scale drawn with QPainter, as the bar graph and the slider use it: a full
// range with a resolution, the shown (actual) range, margins at both ends, ticks and a caption
// under them. PositionOf maps a value to its x on the scale; a change of the shown range is
// reported through the range handler.

#include <QWidget>

#include <functional>
#include <optional>

namespace qv {

class Scale : public QWidget {
public:
  explicit Scale(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& text);
  int TicksHeight() const { return ticksHeight_; }
  void SetTicksHeight(int value);
  int MarginLow() const { return marginLow_; }
  void SetMarginLow(int value);
  int MarginHigh() const { return marginHigh_; }
  void SetMarginHigh(int value);
  double RangeMin() const { return rangeMin_; }
  double RangeMax() const { return rangeMax_; }
  double RangeRes() const { return rangeRes_; }
  void SetRange(double min, double max, double resolution);
  double ActualRangeMin() const { return actualMin_; }
  double ActualRangeMax() const { return actualMax_; }
  void SetActualRange(double min, double max);
  bool Interactive() const { return interactive_; }
  void SetInteractive(bool value) { interactive_ = value; }
  void SetRangeChangedHandler(std::function<void()> handler) { rangeChanged_ = std::move(handler); }

  // The x of a value relative to the scale's left edge; nothing outside the shown range or when
  // the shown range has no width.
  std::optional<int> PositionOf(double value) const;

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  QString caption_;
  int ticksHeight_ = 10;
  int marginLow_ = 20, marginHigh_ = 20;
  double rangeMin_ = -1e6, rangeMax_ = 1e6, rangeRes_ = 0.01;
  double actualMin_ = 0, actualMax_ = 100;
  bool interactive_ = false;
  std::function<void()> rangeChanged_;
};

}  // namespace qv
