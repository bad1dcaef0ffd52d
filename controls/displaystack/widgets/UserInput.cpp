/*
 * Translates between Qt and the numbers of the display model: key events become key codes and
 * modifier bits, picture numbers and parameter states become icons of the application's style, and
 * OLE colours become QColor. ForwardKey and ShowItemMenu also pass the user's input on to a
 * DisplayModel. The functions keep no state between calls.
 */
#include "controls/displaystack/widgets/UserInput.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QStyle>

#include "controls/displaystack/DisplayModel.h"
#include "interfaces/displaystack/DisplayConstants.h"

namespace qv {

std::int32_t KeyCodeOf(const QKeyEvent& event) {
  const int key = event.key();
  switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kcEnter;
    case Qt::Key_Escape:
      return kcEscape;
    case Qt::Key_Tab:
      return 9;
    default:
      break;
  }
  // Qt numbers the function keys in a row, so F5 gives kcF1 + 4.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return kcF1 + (key - Qt::Key_F1);
  if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) return key;
  return 0;
}

std::int32_t ShiftOf(const QKeyEvent& event) {
  const auto m = event.modifiers();
  return (m.testFlag(Qt::ShiftModifier) ? 1 : 0) | (m.testFlag(Qt::ControlModifier) ? 2 : 0) |
         (m.testFlag(Qt::AltModifier) ? 4 : 0);
}

QIcon StockPicture(std::int32_t picture) {
  QStyle* style = QApplication::style();
  switch (picture) {
    case spError:
      return style->standardIcon(QStyle::SP_MessageBoxCritical);
    case spWarning:
      return style->standardIcon(QStyle::SP_MessageBoxWarning);
    case spQuestion:
      return style->standardIcon(QStyle::SP_MessageBoxQuestion);
    case spInformation:
      return style->standardIcon(QStyle::SP_MessageBoxInformation);
    default:
      return {};
  }
}

QIcon StateIcon(std::int32_t checkResult, std::int32_t paramState) {
  QStyle* style = QApplication::style();
  // The order of these tests is the priority: a value that is both changed by the user and out of
  // range gets the warning.
  if (checkResult != crOk || (paramState & (psOutOfRange | psError | psCheckFailed)) != 0) {
    return style->standardIcon(QStyle::SP_MessageBoxWarning);
  }
  if ((paramState & psHasToBeEdited) != 0) return style->standardIcon(QStyle::SP_MessageBoxQuestion);
  if ((paramState & (psChangedByUser | psWritePending)) != 0) return style->standardIcon(QStyle::SP_FileDialogContentsView);
  if ((paramState & psDynamic) != 0) return style->standardIcon(QStyle::SP_BrowserReload);
  return style->standardIcon(QStyle::SP_MessageBoxInformation);
}

bool ForwardKey(DisplayModel& display, QEvent& event) {
  if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease) return false;
  const auto& key = static_cast<QKeyEvent&>(event);
  const std::int32_t code = KeyCodeOf(key);
  if (code == 0) return false;
  if (event.type() == QEvent::KeyRelease) {
    // A release is reported but never counts as swallowed, whatever the display does with it.
    display.ReleaseKey(code, ShiftOf(key));
    return false;
  }
  // PressKey answers 0 when the key has been swallowed.
  return display.PressKey(code, ShiftOf(key)) == 0;
}

void ShowItemMenu(DisplayModel& display, std::int32_t itemIndex, const std::vector<std::string>& entries,
                  const QPoint& at) {
  if (entries.empty()) return;
  QMenu menu;
  for (const auto& entry : entries) menu.addAction(QString::fromStdString(entry));
  // The menu blocks until it closes and gives null when dismissed, which reports nothing. Entries
  // are reported from 1, so the first action, index 0, becomes 1.
  if (QAction* chosen = menu.exec(at)) {
    display.ChooseMenuItem(itemIndex, static_cast<std::int32_t>(menu.actions().indexOf(chosen)) + 1);
  }
}

void RetireWidget(QWidget* widget) {
  if (!widget) return;
  // Hidden at once, because deleteLater leaves the widget alive until control is back in the event
  // loop.
  widget->hide();
  if (QWidget* parent = widget->parentWidget(); parent && parent->layout()) parent->layout()->removeWidget(widget);
  widget->deleteLater();
}

QColor OleColor(std::int32_t ole) {
  const auto v = static_cast<std::uint32_t>(ole);
  if (v >= 0x80000000u) return {};
  // Red is in the lowest byte: 0x00FF8000 gives red 0, green 128 and blue 255.
  return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

}  // namespace qv
