#pragma once
// Qt keys and pictures as the display controls report and show them.

#include <QIcon>
#include <cstdint>
#include <string>
#include <vector>

class QEvent;
class QKeyEvent;
class QPoint;
class QWidget;

namespace qv {

class DisplayModel;

// The key code of a Qt key event (Windows virtual-key numbers: 13 Enter, 27 Escape, 112 F1,
// letters and digits as their capitals); 0 for a key the controls do not report.
std::int32_t KeyCodeOf(const QKeyEvent& event);
// 1 Shift, 2 Ctrl, 4 Alt.
std::int32_t ShiftOf(const QKeyEvent& event);
// A picture of the image source (enumStockPicture); a null icon for 0.
QIcon StockPicture(std::int32_t picture);
// The state icon of a parameter: from the input check, then the state bits.
QIcon StateIcon(std::int32_t checkResult, std::int32_t paramState);
// Passes a key press or release of an item's widget to the display; true when it swallowed the key.
bool ForwardKey(DisplayModel& display, QEvent& event);
// Shows an item's context menu and reports the entry chosen.
void ShowItemMenu(DisplayModel& display, std::int32_t itemIndex, const std::vector<std::string>& entries,
                  const QPoint& at);
// Takes a widget out of its layout and deletes it once the event being handled is done.
void RetireWidget(QWidget* widget);
// An OLE colour as a Qt colour; system colours give an invalid colour (the widget's own).
QColor OleColor(std::int32_t ole);

}  // namespace qv
