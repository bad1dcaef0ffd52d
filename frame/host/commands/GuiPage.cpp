#include "frame/host/commands/GuiPage.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QPushButton>
#include <QWidget>

#include <optional>

#include "frame/host/common/EchoedInput.h"
#include "frame/host/session/PumpUntil.h"
#include "interfaces/dd/IKernelValuesAtHand.h"
#include "interfaces/gui/BackButtonName.h"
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
  std::string choice(1, '"');
  choice.append(Label(button)).push_back('"');
  if (!MethodOf(button).empty()) choice += " (method)";
  return choice;
}

QString ShownTexts(QWidget& window) {
  QString texts;
  for (auto* button : ShownButtons(window)) texts += button->text() + '\n';
  return texts;
}

// The labels to click: the path without the root's own label in front.
std::vector<std::string> WalkedLabels(const std::string& path, const std::string& root) {
  auto labels = PagePathLabels(path);
  if (!labels.empty() &&
      QString::fromStdString(labels.front()).compare(QString::fromStdString(root), Qt::CaseInsensitive) == 0) {
    labels.erase(labels.begin());
  }
  return labels;
}

std::vector<QPushButton*> Matching(const std::vector<QPushButton*>& buttons, const std::string& label) {
  std::vector<QPushButton*> matching;
  for (auto* button : buttons)
    if (Label(*button) == label) matching.push_back(button);
  return matching;
}

std::string MethodRefusal(const std::string& path, const std::string& method) {
  return QuotedInput(path) + " is a method, not a page: run it with dtmframe method " + method;
}

// Clicks and waits until the window shows other rows, up to timeoutMs or until stop holds.
void ClickAndWait(QWidget& window, QAbstractButton& button, int timeoutMs, const std::function<bool()>& stop) {
  const QString before = ShownTexts(window);
  button.click();
  PumpUntil(
      [&] {
        QCoreApplication::processEvents();
        return ShownTexts(window) != before || (stop && stop());
      },
      timeoutMs);
}

// A label the page shown does not have, or has more than once: the rows it goes on with.
std::string LabelRefusal(const std::string& path, const std::string& opened, const std::string& label, bool none,
                         const std::vector<QPushButton*>& buttons) {
  std::string choices;
  for (auto* button : buttons) {
    std::string quoted(1, '"');
    quoted.append(Label(*button)).push_back('"');
    if (choices.find(quoted) != std::string::npos) continue;
    if (!choices.empty()) choices += ", ";
    choices += Choice(*button);
  }
  const std::string where = opened.empty() ? "the window" : "\"" + opened + "\"";
  return "page " + QuotedInput(path) + ": " + where + (none ? " has no " : " has more than one ") + QuotedInput(label) +
         "; it goes on with " + (choices.empty() ? std::string("nothing") : choices);
}

// The page shown, reached by label, opened again: back, and label clicked once more.
void OpenAgain(QWidget& window, const std::string& label, int timeoutMs, const std::function<bool()>& stop) {
  if (auto* back = window.findChild<QAbstractButton*>(kBackButtonName)) ClickAndWait(window, *back, timeoutMs, stop);
  const auto again = Matching(ShownButtons(window), label);
  if (again.size() == 1 && !(stop && stop())) ClickAndWait(window, *again.front(), timeoutMs, stop);
}

}  // namespace

bool ShowsRows(QWidget& window) { return !ShownButtons(window).empty(); }

std::string OpenGuiPage(QWidget& window, const std::string& path, const std::string& root, int timeoutMs,
                        const std::function<bool()>& stop, const std::shared_ptr<Object>& kernel) {
  const auto labels = WalkedLabels(path, root);
  // The pages on the way are built from the values at hand; the page reached reads its own.
  std::optional<ValuesAtHandScope> atHand;
  if (kernel) atHand.emplace(kernel);
  bool shownAtHand = false;
  std::string opened;
  for (std::size_t at = 0; at < labels.size(); ++at) {
    const std::string& label = labels[at];
    auto buttons = ShownButtons(window);
    auto matching = Matching(buttons, label);
    if (matching.size() != 1 && shownAtHand) {
      // The label may need a value not at hand: the page shown opens again reading its values,
      // and the walk goes on from it.
      atHand.reset();
      OpenAgain(window, labels[at - 1], timeoutMs, stop);
      if (stop && stop()) return {};
      shownAtHand = false;
      buttons = ShownButtons(window);
      matching = Matching(buttons, label);
    }
    if (matching.size() != 1) return LabelRefusal(path, opened, label, matching.empty(), buttons);
    if (const std::string method = MethodOf(*matching.front()); !method.empty()) return MethodRefusal(path, method);
    if (at + 1 == labels.size()) atHand.reset();
    ClickAndWait(window, *matching.front(), timeoutMs, stop);
    if (stop && stop()) return {};
    shownAtHand = atHand.has_value();
    opened += (opened.empty() ? "" : " > ") + label;
  }
  return {};
}

}  // namespace qv
