/*
 * Copies the settings into widgets when built and back only on OK, so edits stay in the widgets
 * until then. The TrendConfiguration is held by reference and must outlive the dialog; it also
 * supplies the texts in its language.
 */
#include "Ctrl/trend/TrendConfigDialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Ctrl/trend/TrendConfiguration.h"

namespace qv {

TrendConfigDialog::TrendConfigDialog(TrendConfiguration& configuration, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), configuration_(configuration) {
  setObjectName("frmTrendConfig");
  setWindowTitle(QString::fromStdString(configuration.Caption()));
  auto* frame = new QGroupBox(this);
  frame->setObjectName("fFrame");
  auto* form = new QFormLayout(frame);
  // AddSwitch reads the texts through the stored reference, which the initialiser list has already
  // bound at this point.
  ruler_ = AddSwitch("chkRuler", TrendConfiguration::kRulerText, configuration.ruler);
  curveButtons_ = AddSwitch("chkCurveButtons", TrendConfiguration::kCurveButtonsText, configuration.curveButtons);
  followMode_ = AddSwitch("chkFollowMode", TrendConfiguration::kFollowModeText, configuration.followMode);
  border_ = AddSwitch("chkBorder", TrendConfiguration::kBorderText, configuration.border);
  for (auto* box : {ruler_, curveButtons_, followMode_, border_}) {
    // AddSwitch creates the boxes as children of the dialog; here they move into the frame whose
    // form shows them.
    box->setParent(frame);
    form->addRow(box);
  }
  span_ = new QSpinBox(frame);
  span_->setObjectName("txtSpan");
  // The range has to come before the value: a spin box clamps to its current range, which starts
  // as 0 to 99, so a span of 300 would end as 99. A configured span outside the limits is shown,
  // and on OK stored, as the nearest limit.
  span_->setRange(TrendConfiguration::kMinSpanSeconds, TrendConfiguration::kMaxSpanSeconds);
  span_->setValue(configuration.spanSeconds);
  auto* spanLabel = new QLabel(QString::fromStdString(configuration.Text(TrendConfiguration::kSpanText)), frame);
  spanLabel->setBuddy(span_);
  form->addRow(spanLabel, span_);

  auto* buttons = new QDialogButtonBox(this);
  const auto text = [&](std::int32_t id) { return QString::fromStdString(configuration.Text(id)); };
  auto* ok = buttons->addButton(text(TrendConfiguration::kOkText), QDialogButtonBox::AcceptRole);
  ok->setObjectName("cmdOk");
  ok->setDefault(true);
  buttons->addButton(text(TrendConfiguration::kCancelText), QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
  // The one place that writes to the configuration: all five values go in together before the
  // dialog closes.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    configuration_.ruler = ruler_->isChecked();
    configuration_.curveButtons = curveButtons_->isChecked();
    configuration_.followMode = followMode_->isChecked();
    configuration_.border = border_->isChecked();
    configuration_.spanSeconds = span_->value();
    accept();
  });
  // Cancel, like the Escape key, ends in reject, which leaves the configuration as it was.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(buttons);
}

// Returns the box with its start state set; the dialog owns it through the parent, so the member
// pointers need no deletion.
QCheckBox* TrendConfigDialog::AddSwitch(const char* name, std::int32_t text, bool checked) {
  auto* box = new QCheckBox(QString::fromStdString(configuration_.Text(text)), this);
  box->setObjectName(name);
  box->setChecked(checked);
  return box;
}

// The answer is the dialog's own result code, so a true result means that the OK handler has
// already written the values.
bool TrendConfigDialog::Run(TrendConfiguration& configuration, QWidget* parent) {
  TrendConfigDialog dialog(configuration, parent);
  return dialog.exec() == QDialog::Accepted;
}

}  // namespace qv
