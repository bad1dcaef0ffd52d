#include "frame/host/commands/GuiPage.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>

#include "frame/host/common/EchoedInput.h"
#include "frame/host/session/PumpUntil.h"
#include "interfaces/gui/MethodButtonProperty.h"

namespace qv {

namespace {

std::vector<QPushButton*> ShownButtons(QWidget& window) {
  std::vector<QPushButton*> shown;
  for (auto* button : window.findChildren<QPushButton*>()) {
    if (button->isVisibleTo(&window) && !button->text().isEmpty()) shown.push_back(button);
  }
  return shown;
}

// A button's label without the mark of a sub-menu ("Configure  ›").
std::string Label(const QPushButton& button) {
  QString text = button.text();
  if (text.endsWith(QChar(0x203A))) text.chop(1);
  return text.trimmed().toStdString();
}

// The name of the method the button runs; "" for a button that opens a page.
std::string MethodOf(const QPushButton& button) {
  return button.property(kMethodButtonProperty).toString().toStdString();
}

// A choice as the refusal lists it: a method's row is marked.
std::string Choice(const QPushButton& button) {
  return "\"" + Label(button) + "\"" + (MethodOf(button).empty() ? "" : " (method)");
}

QString ShownTexts(QWidget& window) {
  QString texts;
  for (auto* button : ShownButtons(window)) texts += button->text() + '\n';
  return texts;
}

}  // namespace

bool ShowsRows(QWidget& window) { return !ShownButtons(window).empty(); }

std::string OpenGuiPage(QWidget& window, const std::string& path, const std::string& root, int timeoutMs,
                        const std::function<bool()>& stop) {
  std::string opened;
  auto labels = PagePathLabels(path);
  if (!labels.empty() &&
      QString::fromStdString(labels.front()).compare(QString::fromStdString(root), Qt::CaseInsensitive) == 0) {
    labels.erase(labels.begin());
  }
  for (const auto& label : labels) {
    const auto buttons = ShownButtons(window);
    std::vector<QPushButton*> matching;
    std::string choices;
    for (auto* button : buttons) {
      const std::string text = Label(*button);
      if (text == label) matching.push_back(button);
      if (choices.find("\"" + text + "\"") == std::string::npos)
        choices += (choices.empty() ? "" : ", ") + Choice(*button);
    }
    const std::string where = opened.empty() ? "the window" : "\"" + opened + "\"";
    if (matching.size() != 1) {
      return "page " + QuotedInput(path) + ": " + where + (matching.empty() ? " has no " : " has more than one ") +
             QuotedInput(label) + "; it goes on with " + (choices.empty() ? std::string("nothing") : choices);
    }
    if (const std::string method = MethodOf(*matching.front()); !method.empty())
      return QuotedInput(path) + " is a method, not a page: run it with dtmframe method " + method;
    const QString before = ShownTexts(window);
    matching.front()->click();
    PumpUntil(
        [&] {
          QCoreApplication::processEvents();
          return ShownTexts(window) != before || (stop && stop());
        },
        timeoutMs);
    if (stop && stop()) return {};
    opened += (opened.empty() ? "" : " > ") + label;
  }
  return {};
}

}  // namespace qv
