/*
 * Searches a window's whole tree of child widgets and returns one text per finding, so an empty
 * list means that nothing was found too small. Only children that are visible relative to the
 * window are measured.
 */
#pragma once
// Checks of a shown window: the labels and tab captions whose text does not fit their place.

#include <QFontMetrics>
#include <QLabel>
#include <QTabBar>
#include <QWidget>

#include <string>
#include <vector>

namespace qv::testing {

inline std::vector<std::string> ClippedTexts(QWidget* window) {
  std::vector<std::string> clipped;
  for (QLabel* label : window->findChildren<QLabel*>()) {
    if (!label->isVisibleTo(window) || label->text().isEmpty()) continue;
    const QSize need = label->fontMetrics().size(Qt::TextSingleLine, label->text());
    // Two pixels of missing height are tolerated: a text 17 high passes in a place 15 high and is
    // listed at 14. The message gives widths only.
    if (need.width() > label->contentsRect().width() || need.height() > label->contentsRect().height() + 2) {
      clipped.push_back(label->objectName().toStdString() + ": " + label->text().toStdString() + " (" +
                        std::to_string(need.width()) + " > " + std::to_string(label->contentsRect().width()) + ")");
    }
  }
  for (QTabBar* tabs : window->findChildren<QTabBar*>()) {
    if (!tabs->isVisibleTo(window)) continue;
    for (int i = 0; i < tabs->count(); ++i) {
      const int need = tabs->fontMetrics().horizontalAdvance(tabs->tabText(i));
      if (need > tabs->tabRect(i).width()) clipped.push_back("tab: " + tabs->tabText(i).toStdString());
    }
    // With no tabs the index is -1, whose empty rectangle ends at -1, so nothing is added.
    if (tabs->tabRect(tabs->count() - 1).right() > tabs->width()) clipped.push_back("tabs beyond the strip");
  }
  return clipped;
}

}  // namespace qv::testing
