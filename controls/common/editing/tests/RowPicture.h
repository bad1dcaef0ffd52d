#pragma once
// The picture of editing controls' rows in one column, laid out with the same widths, their link
// labels grown to their texts, for the controls' widget tests.

#include <initializer_list>

#include <QVBoxLayout>
#include <QWidget>

#include "controls/common/editing/CEditingDisplayCtrl.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"

namespace qv::display::test {

inline void PictureOfRows(std::initializer_list<CEditingDisplayCtrl*> controls, int label, int value, int unit,
                          QSize size, const QString& name) {
  QWidget window;
  auto* column = new QVBoxLayout(&window);
  for (auto* control : controls) {
    control->SetLayout(label, value, unit);
    column->addWidget(control->Widget());
  }
  window.resize(size);
  window.show();
  testing::Settle();
  window.grab();  // the link labels grow to their texts at their first paint
  testing::Settle();
  testing::Screenshot(window, name);
  for (auto* control : controls) control->Widget()->setParent(nullptr);
}

}  // namespace qv::display::test
