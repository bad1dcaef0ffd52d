#pragma once
// The window of a rich tool tip: a small popup beside its item that shows the formatted text the
// caller writes into the tool tip's model; it closes on a click outside or on Escape.

#include <QFrame>
#include <memory>

class QTextBrowser;

namespace qv {

class RichToolTipModel;

class RichToolTipWindow : public QFrame {
public:
  RichToolTipWindow(std::shared_ptr<RichToolTipModel> model, QWidget* anchor);
  // Shows the text written so far.
  void Fill();
  QTextBrowser* Browser() const { return browser_; }

private:
  std::shared_ptr<RichToolTipModel> model_;
  QTextBrowser* browser_;
};

}  // namespace qv
