/*
 * Keeps the stacked page widgets, the back button and the caption line in step with a display
 * stack model that it holds weakly. The button asks the model to drop its top page, while AddPage
 * and RemovePage change the widgets and end in UpdateTitle. That method reads count and captions
 * from the model, so the model has to change before the widgets do.
 */
#include "controls/displaystack/widgets/StackWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/displaystack/DisplayStackModel.h"
#include "interfaces/gui/BackButtonName.h"

namespace qv {

StackWidget::StackWidget(std::weak_ptr<DisplayStackModel> model, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), back_(new QToolButton(this)), title_(new QLabel(this)),
      pages_(new QStackedWidget(this)) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  auto* bar = new QHBoxLayout;
  bar->setContentsMargins(4, 4, 4, 0);
  back_->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
  back_->setAutoRaise(true);
  back_->setToolTip(tr("Back"));
  back_->setObjectName(kBackButtonName);
  title_->setTextFormat(Qt::PlainText);
  QFont bold = title_->font();
  bold.setBold(true);
  title_->setFont(bold);
  bar->addWidget(back_);
  bar->addWidget(title_, 1);
  layout->addLayout(bar);
  layout->addWidget(pages_, 1);
  connect(back_, &QToolButton::clicked, this, [this] {
    // KeepPages takes the number of pages that stay: 2 of 3. The last page cannot be closed here.
    if (auto m = model_.lock(); m && m->PageCount() > 1) m->KeepPages(m->PageCount() - 1);
  });
  UpdateTitle();
}

void StackWidget::AddPage(QWidget* page) {
  pages_->addWidget(page);
  pages_->setCurrentWidget(page);
  UpdateTitle();
}

void StackWidget::RemovePage(QWidget* page) {
  // Qt takes the page out of the stack without deleting it.
  pages_->removeWidget(page);
  UpdateTitle();
}

void StackWidget::UpdateTitle() {
  auto model = model_.lock();
  const std::int32_t count = model ? model->PageCount() : 0;
  back_->setVisible(count > 1);
  QStringList captions;
  // With title style 1 the bottom page shows the way from it to the top.
  const bool path = count > 0 && model->PageModel(1)->TitleStyle() == 1;
  // Pages count from 1. Of three pages, the path joins captions 1 to 3; otherwise i starts at 3
  // and adds that one alone.
  for (std::int32_t i = path ? 1 : count; i >= 1 && i <= count; ++i) {
    captions << QString::fromStdString(model->PageModel(i)->Caption());
  }
  title_->setText(captions.join(QStringLiteral("  \u203A  ")));
  title_->setVisible(count > 0);
  if (count > 0) pages_->setCurrentIndex(pages_->count() - 1);
}

}  // namespace qv
