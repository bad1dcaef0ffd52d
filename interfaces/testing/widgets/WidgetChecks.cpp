/*
 * Walks the child widgets of a window and collects its findings as text lines, which the gtest
 * check then compares with an empty list. Hidden children are passed over in each walk. Position
 * in the window, room for a label's text and width of the tabs are judged separately, so one
 * widget can add several lines. The text search works on the collected texts, not on the widgets.
 */
#include "interfaces/testing/widgets/WidgetChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTabBar>

namespace qv::testing {
namespace {

// Editors, buttons and labels with a text; a label of a picture may be cut by its frame, as a strip
// of pictures shows one of them.
bool ShowsText(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return !label->text().isEmpty();
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractButton*>(w);
}

// The walk stops below the window, so a window that is itself a scroll area exempts nothing.
bool InScrollArea(QWidget* w, QWidget* window) {
  for (QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
    if (qobject_cast<QScrollArea*>(p)) return true;
  }
  return false;
}

void CheckLabel(QLabel* label, std::vector<std::string>& clipped) {
  const QSize need = label->fontMetrics().size(Qt::TextSingleLine, label->text());
  const QRect room = label->contentsRect();
  // Wrapped text is not measured for width. Height has two pixels of slack: a 17 pixel line passes
  // in 15 pixels of room and is reported in 14.
  if ((!label->wordWrap() && need.width() > room.width()) || need.height() > room.height() + 2) {
    clipped.push_back(label->objectName().toStdString() + ": " + label->text().toStdString() + " (" +
                      std::to_string(need.width()) + " > " + std::to_string(room.width()) + ")");
  }
}

void CheckTabs(QTabBar* tabs, std::vector<std::string>& clipped) {
  for (int i = 0; i < tabs->count(); ++i) {
    const int need = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
    if (need > tabs->tabRect(i).width()) clipped.push_back("tab: " + tabs->tabText(i).toStdString());
  }
  if (tabs->tabRect(tabs->count() - 1).right() > tabs->width()) clipped.push_back("tabs beyond the strip");
}

}  // namespace

std::vector<std::string> ClippedTexts(QWidget* window) {
  std::vector<std::string> clipped;
  const QRect area = window->rect();
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(window)) continue;
    if (auto* tabs = qobject_cast<QTabBar*>(w)) CheckTabs(tabs, clipped);
    // Tab bars are checked before this line, because they do not count as showing text and would
    // be skipped here.
    if (!ShowsText(w)) continue;
    // A scroll area lifts only the position check; its labels still need room for their text.
    if (!InScrollArea(w, window) && !area.contains(QRect(w->mapTo(window, QPoint(0, 0)), w->size()))) {
      clipped.push_back(std::string(w->metaObject()->className()) + " " + w->objectName().toStdString() +
                        " outside the window");
    }
    if (auto* label = qobject_cast<QLabel*>(w)) CheckLabel(label, clipped);
  }
  return clipped;
}

void ExpectNothingClipped(QWidget& window) { EXPECT_EQ(ClippedTexts(&window), std::vector<std::string>{}); }

std::vector<std::string> ShownTexts(QWidget& window) {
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

// Matches part of a text, with case: "Press" is found in "Press OK", "press" is not.
bool Shows(QWidget& window, const std::string& text) {
  for (const auto& shown : ShownTexts(window)) {
    if (shown.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace qv::testing
