#pragma once
// "Trend Configuration": the trend control's own dialog. Check boxes for the rulers, the curve
// buttons, follow mode and the border, and the width of the time window; OK writes them into the
// TrendConfiguration, Cancel leaves it.

#include <QDialog>

class QCheckBox;
class QSpinBox;

namespace qv {

class TrendConfiguration;

class TrendConfigDialog : public QDialog {
public:
  TrendConfigDialog(TrendConfiguration& configuration, QWidget* parent = nullptr);

  // Shows the dialog modally; true after OK.
  static bool Run(TrendConfiguration& configuration, QWidget* parent);

private:
  QCheckBox* AddSwitch(const char* name, std::int32_t text, bool checked);

  TrendConfiguration& configuration_;
  QCheckBox *ruler_ = nullptr, *curveButtons_ = nullptr, *followMode_ = nullptr, *border_ = nullptr;
  QSpinBox* span_ = nullptr;
};

}  // namespace qv
