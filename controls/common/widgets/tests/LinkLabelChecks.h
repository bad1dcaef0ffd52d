#pragma once
// A check for the display controls' picture tests: the link labels, which the widget kit's clipping
// check does not see (they paint their text themselves), are as wide and high as their texts.

#include <gtest/gtest.h>

#include <QWidget>

#include "controls/common/widgets/LinkLabelWidget.h"

namespace qv::display::test {

inline void ExpectLinkLabelsWhole(QWidget& window) {
  // The link label has no meta-object of its own: findChildren<LinkLabelWidget*> would take every widget.
  for (auto* widget : window.findChildren<QWidget*>()) {
    auto* label = dynamic_cast<LinkLabelWidget*>(widget);
    if (!label || !label->isVisibleTo(&window)) continue;
    const QSize text = label->TextExtent();
    EXPECT_GE(label->width(), text.width()) << label->Label().Text();
    EXPECT_GE(label->height(), text.height()) << label->Label().Text();
  }
}

}  // namespace qv::display::test
