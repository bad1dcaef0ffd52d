#pragma once
// The widget of a display stack: a title bar with the way back and the captions of the pages, and
// the top page.

#include <QWidget>
#include <memory>

class QLabel;
class QStackedWidget;
class QToolButton;

namespace qv {

class DisplayStackModel;

class StackWidget : public QWidget {
public:
  explicit StackWidget(std::weak_ptr<DisplayStackModel> model, QWidget* parent = nullptr);

  void AddPage(QWidget* page);
  void RemovePage(QWidget* page);
  // Shows the captions of the pages again.
  void UpdateTitle();
  QLabel* Title() const { return title_; }
  QToolButton* Back() const { return back_; }

private:
  std::weak_ptr<DisplayStackModel> model_;
  QToolButton* back_;
  QLabel* title_;
  QStackedWidget* pages_;
};

}  // namespace qv
