/*
 * Shows the HTML of a tool tip model in a browser that fills a popup frame. The constructor builds
 * the widgets and leaves Fill to the event loop; Fill then takes text, height and top from the
 * model, sizes the window and places it on the anchor.
 */
#include "controls/displaystack/widgets/RichToolTipWindow.h"

#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "controls/displaystack/RichToolTipModel.h"

namespace qv {

RichToolTipWindow::RichToolTipWindow(std::shared_ptr<RichToolTipModel> model, QWidget* anchor)
    : QFrame(anchor, Qt::Popup), model_(std::move(model)), browser_(new QTextBrowser(this)) {
  setAttribute(Qt::WA_DeleteOnClose);
  setFrameStyle(QFrame::Box | QFrame::Plain);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->addWidget(browser_);
  browser_->setFrameStyle(QFrame::NoFrame);
  browser_->setOpenLinks(false);
  // The caller writes the text right after asking for the window.
  QTimer::singleShot(0, this, [this] { Fill(); });
}

void RichToolTipWindow::Fill() {
  browser_->setHtml(QString::fromStdString(model_->Html()));
  const int width = 380;
  browser_->document()->setTextWidth(width - 12);
  const int natural = static_cast<int>(browser_->document()->size().height()) + 12;
  // A height set in the model is not held to 420; a measured one is, so 500 becomes 420. Both are
  // raised to at least 40.
  const int height = model_->Height() > 0 ? model_->Height() : std::min(natural, 420);
  resize(width, std::max(height, 40));
  if (QWidget* anchor = parentWidget()) {
    const int top = model_->Top() >= 0 ? model_->Top() : anchor->height();
    move(anchor->mapToGlobal(QPoint(0, top)));
  }
}

}  // namespace qv
