/*
 * Builds and keeps up to date the widgets of one display from its model. StructureChanged only
 * marks the contents as outdated and posts a rebuild, so several changes in one event cost a
 * single Rebuild; EnsureBuilt does the work sooner for callers that need rows now. Rebuild creates
 * the rows and buttons anew, while ItemChanged and ButtonChanged refresh one of them in place.
 * Item and button indexes are 1-based, and the model is held weakly, so clicks after its end do
 * nothing.
 */
#include "controls/displaystack/widgets/DisplayWidget.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/displaystack/DisplayModel.h"
#include "controls/displaystack/widgets/ActionRow.h"
#include "controls/displaystack/widgets/ParameterRow.h"
#include "controls/displaystack/widgets/RichToolTipWindow.h"
#include "controls/displaystack/widgets/StackWidget.h"

namespace qv {

DisplayWidget::DisplayWidget(std::weak_ptr<DisplayModel> model, QWidget* parent)
    : QFrame(parent),
      model_(std::move(model)),
      outer_(new QVBoxLayout(this)),
      captionBar_(new QWidget(this)),
      caption_(new QLabel(captionBar_)),
      close_(new QToolButton(captionBar_)),
      scroll_(new QScrollArea(this)),
      itemArea_(new QWidget),
      grid_(new QGridLayout(itemArea_)),
      buttonBar_(new QWidget(this)),
      buttonRow_(new QHBoxLayout(buttonBar_)) {
  auto* captionRow = new QHBoxLayout(captionBar_);
  captionRow->setContentsMargins(0, 0, 0, 0);
  captionRow->addWidget(caption_, 1);
  captionRow->addWidget(close_);
  caption_->setTextFormat(Qt::PlainText);
  QFont bold = caption_->font();
  bold.setBold(true);
  caption_->setFont(bold);
  close_->setText(QStringLiteral("\u2715"));
  close_->setAutoRaise(true);
  close_->setToolTip(tr("Close"));
  connect(close_, &QToolButton::clicked, this, [this] {
    if (auto m = model_.lock()) m->Close();
  });
  // The scroll area takes ownership of itemArea_, which was created without a parent.
  scroll_->setWidget(itemArea_);
  scroll_->setWidgetResizable(true);
  scroll_->setFrameStyle(QFrame::NoFrame);
  grid_->setColumnStretch(1, 1);
  grid_->setHorizontalSpacing(8);
  buttonRow_->setContentsMargins(0, 0, 0, 0);
  // The buttons keep their height; the items scroll.
  buttonBar_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // The stretch comes first, so the buttons that Rebuild appends stay together at the end of the
  // row.
  buttonRow_->addStretch(1);
  outer_->addWidget(captionBar_);
  outer_->addWidget(scroll_, 1);
  outer_->addWidget(buttonBar_);
}

// The rows go while the grid and their widgets still exist; the base class deletes the child
// widgets only afterwards.
DisplayWidget::~DisplayWidget() { rows_.clear(); }

void DisplayWidget::StructureChanged() {
  dirty_ = true;
  if (rebuildPosted_) return;
  rebuildPosted_ = true;
  // With this as context the timer is dropped if the widget is destroyed first. If EnsureBuilt ran
  // in the meantime, dirty_ is false and the posted call does nothing.
  QTimer::singleShot(0, this, [this] {
    rebuildPosted_ = false;
    EnsureBuilt();
  });
}

void DisplayWidget::EnsureBuilt() {
  if (dirty_) Rebuild();
}

QSize DisplayWidget::sizeHint() const {
  constexpr int kTallest = 640;
  const QSize items = itemArea_->sizeHint();
  const QMargins m = outer_->contentsMargins();
  // The minimum is applied before the cap, so the cap wins: items of 200 with a minimum of 300
  // give 300, items of 900 give 640.
  int height = m.top() + m.bottom() + std::min(std::max(items.height(), scroll_->minimumHeight()), kTallest) + 2 * frameWidth();
  int width = items.width() + scroll_->verticalScrollBar()->sizeHint().width();
  for (QWidget* bar : {captionBar_, buttonBar_}) {
    // Asks whether the bar would show once this widget does, so the hint is also right before the
    // first show.
    if (bar->isVisibleTo(this)) {
      height += bar->sizeHint().height() + outer_->spacing();
      width = std::max(width, bar->sizeHint().width());
    }
  }
  return {width + m.left() + m.right() + 2 * frameWidth(), height};
}

void DisplayWidget::showEvent(QShowEvent* event) {
  // Built before the base class handles the event, so the display does not appear with outdated
  // rows.
  EnsureBuilt();
  QFrame::showEvent(event);
}

void DisplayWidget::ApplySettings() {
  auto model = model_.lock();
  const auto& s = model->DisplaySettings();
  outer_->setContentsMargins(s.margins[0], s.margins[1], s.margins[2], s.margins[3]);
  setFrameStyle(s.frameStyle == 4 ? (QFrame::Panel | QFrame::Raised) : QFrame::NoFrame);
  setLineWidth(s.frameStyle == 4 ? 2 : 1);
  // A page's caption is shown by its stack.
  captionBar_->setVisible(!model->InStack() && s.captionStyle != 0 && (!model->Caption().empty() || s.closeBox));
  caption_->setText(QString::fromStdString(model->Caption()));
  close_->setVisible(s.closeBox);
  grid_->setVerticalSpacing(s.itemStyle == 2 ? 6 : 3);
  const int textHeight = fontMetrics().height();
  // The label width is counted in text heights: 10 with a font 16 pixels high makes the column at
  // least 160 pixels wide.
  grid_->setColumnMinimumWidth(0, static_cast<int>(s.labelWidth * static_cast<float>(textHeight)));
  scroll_->setMinimumHeight(s.minimumItemHeight);
}

void DisplayWidget::Rebuild() {
  auto model = model_.lock();
  if (!model) return;
  // Cleared before the work, because Row returns null while it is set and the pending focus below
  // needs a row. A change reported during the rebuild sets it again and posts another.
  dirty_ = false;
  rows_.clear();
  for (QPushButton* b : buttons_) delete b;
  buttons_.clear();
  ApplySettings();
  const auto& items = model->ItemList()->All();
  int row = 0;
  for (const auto& item : items) {
    if (item->IsParameter()) {
      rows_.push_back(std::make_unique<ParameterRow>(*grid_, row, model_, item));
    } else {
      rows_.push_back(std::make_unique<ActionRow>(*grid_, row, model_, item));
    }
    ++row;
  }
  // What stays of the grid below the items.
  for (int r = 0; r < grid_->rowCount(); ++r) grid_->setRowStretch(r, 0);
  // The first row after the items takes the spare height: three items fill rows 0 to 2 and row 3
  // stretches. The loop above resets a stretch left by an earlier, different number of items.
  grid_->setRowStretch(row, 1);
  const auto& buttons = model->ButtonList()->All();
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    auto* button = new QPushButton(buttonBar_);
    buttonRow_->addWidget(button);
    buttons_.push_back(button);
    const auto index = static_cast<std::int32_t>(i + 1);
    connect(button, &QPushButton::clicked, this, [this, index] {
      if (auto m = model_.lock()) m->ClickButton(index);
    });
    // Needs the button in buttons_ already, since it is looked up there by index.
    ButtonChanged(index);
  }
  buttonBar_->setVisible(!buttons.empty());
  if (pendingFocus_ > 0) FocusItem(pendingFocus_);
  // A page's caption and title style show in its stack's title.
  for (QWidget* w = parentWidget(); w; w = w->parentWidget()) {
    if (auto* stack = dynamic_cast<StackWidget*>(w)) {
      stack->UpdateTitle();
      break;
    }
  }
  updateGeometry();
  // A display placed by its host (not in a layout) arranges its bars at once.
  outer_->activate();
}

ItemRow* DisplayWidget::Row(std::int32_t index) const {
  // While a rebuild is due, the old rows may no longer match the model's items, so an index could
  // hit the wrong one.
  if (dirty_ || index < 1 || index > static_cast<std::int32_t>(rows_.size())) return nullptr;
  return rows_[static_cast<std::size_t>(index - 1)].get();
}

QPushButton* DisplayWidget::Button(std::int32_t index) const {
  if (index < 1 || index > static_cast<std::int32_t>(buttons_.size())) return nullptr;
  return buttons_[static_cast<std::size_t>(index - 1)];
}

void DisplayWidget::ItemChanged(std::int32_t index) {
  // An update skipped here because a rebuild is due is not lost: new rows call Update when
  // constructed.
  if (ItemRow* row = Row(index)) row->Update();
}

void DisplayWidget::ButtonChanged(std::int32_t index) {
  auto model = model_.lock();
  QPushButton* button = Button(index);
  // The model may have lost buttons whose widgets still wait for the rebuild: with three widgets
  // and two model buttons, index 3 stops here.
  if (!model || !button || index > model->ButtonList()->Count()) return;
  const auto& control = model->ButtonList()->At(index)->ControlModel();
  button->setText(QString::fromStdString(control->Caption()));
  button->setEnabled(control->Enabled());
  button->setVisible(control->Visible());
  button->setDefault(control->Default());
}

void DisplayWidget::FocusItem(std::int32_t index) {
  // Remembered in case the row does not exist yet; Rebuild then tries again. A later request
  // replaces an earlier one.
  pendingFocus_ = index;
  if (ItemRow* row = Row(index)) {
    // Cleared before the focus moves, because the row's focus event calls the model's FocusItem
    // while this call is still running.
    pendingFocus_ = 0;
    row->Focus();
  }
}

void DisplayWidget::ScrollToItem(std::int32_t index) {
  EnsureBuilt();
  if (ItemRow* row = Row(index); row && row->FocusWidget()) scroll_->ensureWidgetVisible(row->FocusWidget());
}

void DisplayWidget::ShowToolTip(std::int32_t itemIndex, const std::shared_ptr<RichToolTipModel>& toolTip) {
  EnsureBuilt();
  if (toolTip_) toolTip_->close();
  ItemRow* row = Row(itemIndex);
  // Without a matching row the tooltip is anchored to the whole display.
  QWidget* anchor = row && row->FocusWidget() ? row->FocusWidget() : static_cast<QWidget*>(this);
  toolTip_ = new RichToolTipWindow(toolTip, anchor);
  toolTip_->show();
}

// Measured in this widget's own coordinates, so the top margin and a visible caption bar push it
// down.
std::int32_t DisplayWidget::ContainerTop() const { return scroll_->geometry().top(); }

std::int32_t DisplayWidget::ContainerHeight() const { return scroll_->geometry().height(); }

}  // namespace qv
