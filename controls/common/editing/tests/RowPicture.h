#pragma once
// The picture of editing controls' rows in one column, laid out with the same widths, their link
// labels grown to their texts, for the controls' widget tests; the window shows the texts given (in
// its editors, combo boxes and buttons) and clips none.

#include <initializer_list>
#include <string>

#include <QVBoxLayout>
#include <QWidget>

#include "controls/common/editing/CEditingDisplayCtrl.h"
#include "controls/common/widgets/tests/LinkLabelChecks.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "interfaces/testing/widgets/WidgetChecks.h"

namespace qv::display::test {

inline void PictureOfRows(std::initializer_list<CEditingDisplayCtrl*> controls, int label, int value, int unit,
                          QSize size, const QString& name, std::initializer_list<std::string> texts) {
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
  testing::ExpectNothingClipped(window);
  for (const auto& text : texts) EXPECT_TRUE(testing::Shows(window, text)) << text;
  ExpectLinkLabelsWhole(window);
  for (auto* control : controls) control->Widget()->setParent(nullptr);
}

}  // namespace qv::display::test
