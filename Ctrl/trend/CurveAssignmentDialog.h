#pragma once
// "Curve Assignment": six lists, one per curve, of the variables a CurveAssignment offers; OK
// takes the choice, Cancel leaves it.

#include <QDialog>

#include <array>

class QComboBox;

namespace qv {

class CurveAssignment;

class CurveAssignmentDialog : public QDialog {
public:
  CurveAssignmentDialog(CurveAssignment& assignment, QWidget* parent = nullptr);

  QComboBox* List(int curve) const { return lists_.at(static_cast<std::size_t>(curve)); }

  // Shows the dialog modally; true after OK.
  static bool Run(CurveAssignment& assignment, QWidget* parent);

private:
  CurveAssignment& assignment_;
  std::array<QComboBox*, 6> lists_{};
};

}  // namespace qv
