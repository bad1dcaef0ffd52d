#pragma once
// ctrlDTMStatus: the GUI container's status bar: the connection picture and a bar with the status
// text, the determinate progress fill and the busy block. Its height is fixed (22 pixels, 44 in
// double height); the state and geometry are DTMStatusModel's.

#include <QWidget>

#include <cstdint>
#include <string>

#include "Ctrl/status/DTMStatusModel.h"

class QFrame;
class QLabel;

namespace qv {

class ctrlDTMStatus : public QWidget {
  Q_OBJECT

public:
  explicit ctrlDTMStatus(QWidget* parent = nullptr);

  bool DoubleHeight() const { return model_.DoubleHeight(); }
  void SetDoubleHeight(bool value);
  double Value() const { return model_.Value(); }
  void SetValue(double value);
  std::int32_t StatusIcon() const { return model_.StatusIcon(); }
  void SetStatusIcon(std::int32_t icon);
  std::string text() const;
  void SetText(const std::string& text);
  std::string IconToolTipText() const;
  void SetIconToolTipText(const std::string& text);
  void AutoProgress();

  const DTMStatusModel& Model() const { return model_; }
  // Where the parts lie now (for tests).
  DTMStatusGeometry Geometry() const { return model_.Layout(width()); }
  bool BlockShown() const;
  bool FillShown() const;
  int FillWidth() const;

  QSize sizeHint() const override;

protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void UpdateLayout();

  DTMStatusModel model_;
  QFrame* picIcon_ = nullptr;
  QLabel* imgStatusIcon_ = nullptr;
  QFrame* picBar_ = nullptr;
  QLabel* lblText1_ = nullptr;
  QWidget* picProgress_ = nullptr;
  QLabel* lblText2_ = nullptr;
  QLabel* picAutoProgress_ = nullptr;
  QLabel* lblText3_ = nullptr;
};

}  // namespace qv
