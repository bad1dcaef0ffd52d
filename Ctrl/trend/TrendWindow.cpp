/*
 * Builds the chart and its surrounding buttons, forwards clicks to the commands it is given and
 * schedules a repaint when the model changes. The buttons are known by their position in buttons_,
 * which ties together the order of creation, the tool tips and the rectangles in resizeEvent. The
 * model's single change handler is taken over here and captures the window, so it has to be
 * cleared before the window goes while the model lives on.
 */
#include "Ctrl/trend/TrendWindow.h"

#include <QTimer>
#include <QToolButton>

#include "Ctrl/trend/TrendButtonPictures.h"
#include "Ctrl/trend/TrendChart.h"
#include "Ctrl/trend/TrendLayout.h"
#include "Ctrl/trend/TrendModel.h"

namespace qv {
TrendWindow::TrendWindow(std::shared_ptr<TrendModel> model, Commands commands) {
  setObjectName("ctrlStdTrend");
  chart_ = new TrendChart(model, this);
  chart_->setObjectName("Trend");
  AddButton("cmdVOptimize", "Y", commands.fitScales);
  AddButton("cmdHOptimize", "X", commands.fitTime);
  AddButton("cmdVHOptimize", "XY", commands.fitAll);
  // The loop switch gets no click command; it reports its new checked state through toggled
  // instead.
  auto* loop = AddButton("chkLoop", "L", nullptr);
  loop->setCheckable(true);
  connect(loop, &QAbstractButton::toggled, this, [zoom = commands.loopZoom](bool on) { zoom(on); });
  // The factor scales the visible range, so magnifying five times passes 1/5. The zoom and
  // loopZoom commands must be set, since calling an empty std::function throws.
  AddButton("cmdZoomP5", "+5", [zoom = commands.zoom] { zoom(1.0 / 5); });
  AddButton("cmdZoomP2", "+2", [zoom = commands.zoom] { zoom(1.0 / 2); });
  AddButton("cmdZoomM2", "-2", [zoom = commands.zoom] { zoom(2); });
  AddButton("cmdZoomM5", "-5", [zoom = commands.zoom] { zoom(5); });
  AddButton("cmdYScOpti", "Y*", commands.optimizeScales);
  assignment_ = AddButton("cmdAssignment", "", commands.assignCurves);
  config_ = AddButton("cmdConfig", "", commands.configure);
  // Changes within one pass of the event loop (a sample on each curve) make one repaint.
  model->SetChangedHandler([this] {
    if (refreshPending_) return;
    refreshPending_ = true;
    QTimer::singleShot(0, this, [this] {
      // Cleared before the repaint, so a change reported while drawing schedules another pass.
      refreshPending_ = false;
      chart_->Refresh();
    });
  });
}

QAbstractButton* TrendWindow::AddButton(const char* name, const char* text, std::function<void()> command) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setText(text);
  button->setIcon(TrendButtonPicture(name));
  button->setToolButtonStyle(Qt::ToolButtonIconOnly);
  button->setFixedSize(kButtonSize, kButtonSize);
  QFont small = button->font();
  small.setPointSizeF(6.5);
  button->setFont(small);
  // An empty command leaves the button unconnected. Qt's parent relation owns the button; buttons_
  // merely records its place.
  if (command) connect(button, &QAbstractButton::clicked, this, [command] { command(); });
  buttons_.push_back(button);
  return button;
}

void TrendWindow::SetToolTips(const std::vector<std::string>& texts) {
  // The shorter of the two lists decides, so missing texts leave the remaining tool tips
  // unchanged.
  for (std::size_t i = 0; i < texts.size() && i < buttons_.size(); ++i)
    buttons_[i]->setToolTip(QString::fromStdString(texts[i]));
}

void TrendWindow::SetDialogsEnabled(bool enabled) {
  assignment_->setEnabled(enabled);
  config_->setEnabled(enabled);
}

void TrendWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const TrendLayout l = LayOutTrend(width(), height(), kButtonSize, kButtonSize);
  // The entries follow the order of the AddButton calls in the constructor; a new button needs its
  // rectangle at the same position here.
  const QRect places[] = {l.fitY,    l.fitX,    l.fitAll, l.loop,       l.magnify5, l.magnify2,
                          l.reduce2, l.reduce5, l.scaleY, l.assignment, l.config};
  for (std::size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setGeometry(places[i]);
    // Raised so that a button stays on top where a small view makes it overlap the chart.
    buttons_[i]->raise();
  }
  chart_->setVisible(l.chartVisible);
  if (l.chartVisible) {
    chart_->setGeometry(l.chart);
    chart_->Refresh();
  }
}

}  // namespace qv
