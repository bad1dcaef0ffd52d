#pragma once
// The trend view's window: the chart and the buttons around it (fit time, fit Y, fit all,
// re-derive Y scales, loop zoom, zoom in and out by 2 and 5, curve assignment, trend
// configuration), laid out by LayOutTrend.

#include <QWidget>

#include <functional>
#include <memory>

class QAbstractButton;

namespace qv {

class TrendChart;
class TrendModel;

class TrendWindow : public QWidget {
public:
  static constexpr int kButtonSize = 20;

  struct Commands {
    std::function<void()> fitTime, fitScales, fitAll, optimizeScales;
    std::function<void(double)> zoom;
    std::function<void(bool)> loopZoom;
    std::function<void()> assignCurves, configure;
  };

  TrendWindow(std::shared_ptr<TrendModel> model, Commands commands);

  TrendChart* Chart() const { return chart_; }
  // Tool tips of the buttons from the view's texts (fit Y, fit X, fit all, loop, x5 in, x2 in,
  // x2 out, x5 out, Y scales, curve assignment, configuration).
  void SetToolTips(const std::vector<std::string>& texts);
  // The curve assignment and configuration buttons.
  void SetDialogsEnabled(bool enabled);

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  QAbstractButton* AddButton(const char* name, const char* text, std::function<void()> command);

  TrendChart* chart_ = nullptr;
  QAbstractButton *assignment_ = nullptr, *config_ = nullptr;
  bool refreshPending_ = false;
  std::vector<QAbstractButton*> buttons_;  // in the order of SetToolTips
};

}  // namespace qv
