/*
 * Builds the dialog and moves values between its fields and a BarConfiguration. One set of fields
 * serves all tabs: ShowEntry fills it from the current entry and StoreShown writes it back, so a
 * tab change has to store before it shows. Apply hands the configuration to the save callback;
 * until then edits stay in the configuration object. That object is held by reference and must
 * outlive the dialog.
 */
#include "Ctrl/observe/ConfigDialog.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Ctrl/observe/BarConfiguration.h"
#include "Ctrl/common/TaggedTexts.h"

namespace qv {
namespace {

// Sets both properties and returns the widget with its own type, so that creating and tagging fit
// in one expression.
template <typename W>
W* Tagged(W* widget, int tag, int style = 0) {
  widget->setProperty("tag", tag);
  widget->setProperty("style", style);
  return widget;
}

// The reset button's picture: an arrow turning back.
QIcon ResetPicture() {
  QPixmap picture(14, 14);
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0x20, 0x60, 0xC0), 1.6));
  // Qt counts arc angles in sixteenths of a degree: the arc starts at 60 degrees and runs 270
  // degrees counter-clockwise, which leaves a gap beside the arrow head.
  painter.drawArc(QRectF(2.5, 2.5, 9, 9), 60 * 16, 270 * 16);
  const QPointF head[] = {QPointF(9, 1), QPointF(11.5, 4.5), QPointF(7.5, 5)};
  painter.setBrush(QColor(0x20, 0x60, 0xC0));
  painter.drawPolygon(head, 3);
  return QIcon(picture);
}

}  // namespace

ConfigDialog::ConfigDialog(BarConfiguration& configuration, const std::string& languageId, QWidget* parent)
    : QDialog(parent), configuration_(configuration) {
  setObjectName("frmConfig");
  setWindowTitle("Configure variables");
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tabVariable");
  visible_ = Tagged(new QCheckBox("Visible", this), 1);
  visible_->setObjectName("chkVisible");
  color_ = new QPushButton(this);
  color_->setObjectName("btColor");
  color_->setFixedSize(40, 20);
  auto* lblColor = Tagged(new QLabel("Bar color", this), 2);
  auto* range = Tagged(new QGroupBox("Range", this), 3);
  range->setObjectName("frmRange");
  minimum_ = new QLineEdit(range);
  minimum_->setObjectName("txtMinimum");
  maximum_ = new QLineEdit(range);
  maximum_->setObjectName("txtMaximum");
  initMin_ = Tagged(new QToolButton(range), 6, 1);
  initMin_->setObjectName("btInitMin");
  initMax_ = Tagged(new QToolButton(range), 6, 1);
  initMax_->setObjectName("btInitMax");
  for (auto* reset : {initMin_, initMax_}) reset->setIcon(ResetPicture());
  auto* rangeLayout = new QGridLayout(range);
  rangeLayout->addWidget(Tagged(new QLabel("Minimum", range), 4), 0, 0);
  rangeLayout->addWidget(minimum_, 0, 1);
  rangeLayout->addWidget(initMin_, 0, 2);
  rangeLayout->addWidget(Tagged(new QLabel("Maximum", range), 5), 1, 0);
  rangeLayout->addWidget(maximum_, 1, 1);
  rangeLayout->addWidget(initMax_, 1, 2);
  help_ = new QPlainTextEdit(this);
  help_->setObjectName("txtHelp");
  help_->setReadOnly(true);
  help_->setFixedHeight(60);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("btOk");
  ok->setDefault(true);
  auto* cancel = Tagged(new QPushButton("Cancel", this), 8);
  cancel->setObjectName("btCancel");
  auto* apply = Tagged(new QPushButton("Apply", this), 9);
  apply->setObjectName("btApply");

  auto* colorRow = new QHBoxLayout;
  colorRow->addWidget(visible_);
  colorRow->addStretch(1);
  colorRow->addWidget(lblColor);
  colorRow->addWidget(color_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (auto* button : {ok, cancel, apply}) buttons->addWidget(button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addLayout(colorRow);
  layout->addWidget(range);
  layout->addWidget(help_);
  layout->addLayout(buttons);

  // QTabBar makes the first added tab current and emits currentChanged. The handler is connected
  // only after the tabs are filled and the first entry is shown; otherwise it would store the
  // still unset checkbox and colour into that entry.
  for (const auto& entry : configuration_.Entries()) tabs_->addTab(QString::fromStdString(entry.caption));
  ApplyTaggedTexts(*this, languageId);
  ShowEntry(configuration_.Current());
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    // The tab bar already stands on the new index here, but configuration_ still points to the
    // entry being left, so the edits go to the right one. In the other order ShowEntry would
    // overwrite the fields before they were stored.
    StoreShown();
    ShowEntry(index);
  });
  connect(initMin_, &QToolButton::clicked, this, [this] { ResetMinimum(); });
  connect(initMax_, &QToolButton::clicked, this, [this] { ResetMaximum(); });
  connect(color_, &QPushButton::clicked, this, [this] { PickColor(); });
  connect(ok, &QPushButton::clicked, this, [this] {
    Apply();
    accept();
  });
  connect(apply, &QPushButton::clicked, this, [this] { Apply(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // This default can be replaced by the owner of the dialog. getColor returns an invalid colour
  // when it is cancelled, which becomes an empty optional.
  chooseColor = [this](const QColor& color) -> std::optional<QColor> {
    const QColor chosen = QColorDialog::getColor(color, this);
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
  };
}

void ConfigDialog::StoreShown() {
  configuration_.Store(minimum_->text().toStdString(), maximum_->text().toStdString(), visible_->isChecked(),
                       shownColor_);
}

void ConfigDialog::ShowEntry(int entry) {
  configuration_.Show(entry);
  // Show ignores an index outside the list, so the entry to display is read back rather than taken
  // from the argument.
  const int current = configuration_.Current();
  if (current < 0) return;
  const auto& shown = configuration_.Entries()[static_cast<std::size_t>(current)];
  minimum_->setText(QString::fromStdString(BarConfiguration::NumberText(shown.minimum)));
  maximum_->setText(QString::fromStdString(BarConfiguration::NumberText(shown.maximum)));
  help_->setPlainText(QString::fromStdString(shown.help));
  visible_->setChecked(shown.visible);
  SetShownColor(shown.color);
  initMin_->setEnabled(shown.variable != nullptr);
  initMax_->setEnabled(shown.variable != nullptr);
}

void ConfigDialog::SetShownColor(const QColor& color) {
  // shownColor_ is the value that gets stored; the button only displays it. QColor(255, 0, 0), for
  // example, gives the style background: #ff0000;
  shownColor_ = color;
  color_->setStyleSheet(QString("background: %1;").arg(color.name()));
}

void ConfigDialog::Apply() {
  StoreShown();
  // Showing the entry again replaces text that was no number by the limit that was kept: with a
  // minimum of 0 and the text abc, the field returns to 0.
  ShowEntry(configuration_.Current());
  if (save) save(configuration_);
}

// Changes only the field; the entry takes the default over at the next StoreShown, so Cancel still
// drops it.
void ConfigDialog::ResetMinimum() { minimum_->setText(QString::fromStdString(configuration_.DefaultMinimum())); }
void ConfigDialog::ResetMaximum() { maximum_->setText(QString::fromStdString(configuration_.DefaultMaximum())); }

void ConfigDialog::PickColor() {
  if (!chooseColor) return;
  if (const auto chosen = chooseColor(shownColor_)) SetShownColor(*chosen);
}

}  // namespace qv
