/*
 * Fills the lists once, in the constructor, and copies the choices back only when OK is pressed.
 * The CurveAssignment is held by reference, so it must outlive the dialog, and its Load must have
 * run before the dialog is built.
 */
#include "Ctrl/trend/CurveAssignmentDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "Ctrl/trend/CurveAssignment.h"

namespace qv {

CurveAssignmentDialog::CurveAssignmentDialog(CurveAssignment& assignment, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), assignment_(assignment) {
  setObjectName("frmCurveAssignment");
  setWindowTitle(QString::fromStdString(assignment.Caption()));
  auto* frame = new QGroupBox(this);
  frame->setObjectName("fFrame");
  auto* form = new QFormLayout(frame);
  for (int i = 0; i < CurveAssignment::kCurves; ++i) {
    auto* list = new QComboBox(frame);
    list->setObjectName(QString("cmbCurve%1").arg(i));
    // The entries go in unsorted and in order, so a list index is also an entry index. The item
    // number is only attached as data; OK works with the index.
    for (const auto& entry : assignment.Entries()) list->addItem(QString::fromStdString(entry.text), entry.item);
    // The choice can be set only once the items are there, since an index outside the list selects
    // nothing.
    list->setCurrentIndex(assignment.Selected(i));
    auto* label = new QLabel(QString::fromStdString(assignment.CurveLabel(i)), frame);
    label->setObjectName(QString("lblCurve%1").arg(i));
    // The buddy gives the "&" in the label its effect: the shortcut of "&1. Curve" moves the focus
    // to this list.
    label->setBuddy(list);
    form->addRow(label, list);
    lists_[static_cast<std::size_t>(i)] = list;
  }
  auto* buttons = new QDialogButtonBox(this);
  const auto text = [&](std::int32_t id) { return QString::fromStdString(assignment.Text(id)); };
  auto* ok = buttons->addButton(text(2203), QDialogButtonBox::AcceptRole);
  ok->setObjectName("cmdOk");
  ok->setDefault(true);
  buttons->addButton(text(2204), QDialogButtonBox::RejectRole)->setObjectName("cmdCancel");
  // All six choices are stored before Ok, which reads them to set the curve variables. Cancel
  // takes the other connection and writes nothing.
  connect(buttons, &QDialogButtonBox::accepted, this, [this] {
    for (int i = 0; i < CurveAssignment::kCurves; ++i)
      assignment_.Select(i, lists_[static_cast<std::size_t>(i)]->currentIndex());
    assignment_.Ok();
    accept();
  });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(frame);
  layout->addWidget(buttons);
}

bool CurveAssignmentDialog::Run(CurveAssignment& assignment, QWidget* parent) {
  CurveAssignmentDialog dialog(assignment, parent);
  dialog.exec();
  return assignment.OkPressed();
}

}  // namespace qv
