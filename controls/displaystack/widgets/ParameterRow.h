#pragma once
// The widgets of one parameter item in its display's grid: label, value editor (line, list, date
// or bit boxes, by the value kind), unit and state icon. The row passes what the user does to the
// item's editor model and shows what the model holds.

#include <QPointer>
#include <memory>

#include "controls/displaystack/DisplayItemModel.h"
#include "controls/displaystack/widgets/ItemRow.h"

class QGridLayout;
class QLabel;
class QToolButton;
class QWidget;

namespace qv {

class DisplayModel;

class ParameterRow : public ItemRow {
public:
  ParameterRow(QGridLayout& grid, int row, std::weak_ptr<DisplayModel> display, std::shared_ptr<DisplayItemModel> item);
  ~ParameterRow() override;

  // Shows the model's label, value, unit, state and settings.
  void Update() override;
  void Focus() override;
  QWidget* FocusWidget() const override { return editor_; }
  QLabel* Label() const { return label_; }
  QLabel* Unit() const { return unit_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void MakeEditor();
  void ShowValue();

  QGridLayout& grid_;
  int row_;
  std::int32_t editorKind_ = -1;
  QPointer<QLabel> label_;
  QPointer<QWidget> editor_;
  QPointer<QLabel> unit_;
  QPointer<QToolButton> state_;
};

}  // namespace qv
