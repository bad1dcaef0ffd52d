#pragma once
// ValueStack: the value part of an editing control, one of several presentations shown at a time
// (edit field or read-only text; drop-down list, list box, read-only text or button column). It is
// as large as the presentation it shows, not as the largest one.

#include <QStackedWidget>

namespace qv::display {

class ValueStack : public QStackedWidget {
public:
  using QStackedWidget::QStackedWidget;
  QSize sizeHint() const override { return currentWidget() ? currentWidget()->sizeHint() : QSize(); }
  QSize minimumSizeHint() const override { return currentWidget() ? currentWidget()->minimumSizeHint() : QSize(); }
};

}  // namespace qv::display
