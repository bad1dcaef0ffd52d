#pragma once
// Pictures of windows for widget tests (Qt, header only; QV_SCREENSHOT_DIR names the folder): written into the build tree,
// with a check that every visible label, editor and button lies inside the window and gets the
// width its text asks for, and a list of the texts shown.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QWidget>

#include <string>
#include <vector>

namespace qv::testing {

inline QString Screenshot(QWidget& widget, const QString& name) {
  QDir().mkpath(QV_SCREENSHOT_DIR);
  const QString path = QString(QV_SCREENSHOT_DIR) + "/" + name + ".png";
  EXPECT_TRUE(widget.grab().save(path)) << path.toStdString();
  return path;
}

inline void ExpectNothingClipped(QWidget& window) {
  const QRect area = window.rect();
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) || !(qobject_cast<QLabel*>(w) || qobject_cast<QLineEdit*>(w) ||
                                      qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w))) {
      continue;
    }
    // Rows of a scroll area may lie outside its view: they are scrolled, not clipped.
    bool scrolled = false;
    for (QWidget* p = w->parentWidget(); p && p != &window && !scrolled; p = p->parentWidget()) {
      scrolled = qobject_cast<QScrollArea*>(p) != nullptr;
    }
    const QRect r(w->mapTo(&window, QPoint(0, 0)), w->size());
    if (!scrolled) {
      EXPECT_TRUE(area.contains(r)) << w->metaObject()->className() << " outside the window";
    }
    if (auto* label = qobject_cast<QLabel*>(w); label && !label->wordWrap() && !label->text().isEmpty()) {
      EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text())) << label->text().toStdString();
    }
  }
}

// The texts of the visible labels, line editors, combo boxes and buttons.
inline std::vector<std::string> ShownTexts(QWidget& window) {
  std::vector<std::string> texts;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window)) continue;
    if (auto* label = qobject_cast<QLabel*>(w)) texts.push_back(label->text().toStdString());
    if (auto* edit = qobject_cast<QLineEdit*>(w)) texts.push_back(edit->text().toStdString());
    if (auto* combo = qobject_cast<QComboBox*>(w)) texts.push_back(combo->currentText().toStdString());
    if (auto* button = qobject_cast<QAbstractButton*>(w)) texts.push_back(button->text().toStdString());
  }
  return texts;
}

inline bool Shows(QWidget& window, const std::string& text) {
  for (const auto& shown : ShownTexts(window)) {
    if (shown.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace qv::testing
