#pragma once
// "Configure variables": a tab per observed variable with its visibility, bar colour and range
// (each limit with a button that puts its default back) and its help. OK and Apply write the
// edits to the bars; Cancel drops what was not applied.

#include <QDialog>

#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabBar;
class QToolButton;

namespace qv {

class BarConfiguration;

class ConfigDialog : public QDialog {
public:
  ConfigDialog(BarConfiguration& configuration, const std::string& languageId, QWidget* parent = nullptr);

  // Writes the edits (OK and Apply).
  std::function<void(const BarConfiguration&)> save;
  // The colour chosen for the bar, nothing when the choice was cancelled.
  std::function<std::optional<QColor>(const QColor&)> chooseColor;

  QTabBar* Tabs() const { return tabs_; }
  QLineEdit* Minimum() const { return minimum_; }
  QLineEdit* Maximum() const { return maximum_; }
  QCheckBox* Visible() const { return visible_; }
  QPushButton* ColorButton() const { return color_; }
  QColor ShownColor() const { return shownColor_; }

  void Apply();
  void ResetMinimum();
  void ResetMaximum();
  void PickColor();

private:
  void StoreShown();
  void ShowEntry(int entry);
  void SetShownColor(const QColor& color);

  BarConfiguration& configuration_;
  QTabBar* tabs_ = nullptr;
  QCheckBox* visible_ = nullptr;
  QPushButton* color_ = nullptr;
  QLineEdit* minimum_ = nullptr;
  QLineEdit* maximum_ = nullptr;
  QToolButton* initMin_ = nullptr;
  QToolButton* initMax_ = nullptr;
  QPlainTextEdit* help_ = nullptr;
  QColor shownColor_;
};

}  // namespace qv
