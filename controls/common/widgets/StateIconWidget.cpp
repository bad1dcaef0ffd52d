/*
 * Draws one shared picture, chosen by the index in icon_, and renews the accessible name whenever
 * that index changes. The widget holds the picture set from construction to destruction, so
 * painting never has to make it.
 */
#include "controls/common/widgets/StateIconWidget.h"

#include <QPainter>

#include "controls/base/CQXDtmBase.h"
#include "controls/common/widgets/StateIconPictures.h"

namespace qv::display {

StateIconWidget::StateIconWidget(QWidget* parent) : QWidget(parent), pictures_(StateIconPictures::Acquire()) {
  setFixedSize(StateIconPictures::kSize, StateIconPictures::kSize);
  setAccessibleName(QString::fromStdString(icon_.StateText()));
  CQXDtmBase::SetDefIcondx(width());
}

StateIconWidget::~StateIconWidget() = default;

void StateIconWidget::SetIcon(int index) {
  icon_.SetIcon(index);
  setAccessibleName(QString::fromStdString(icon_.StateText()));
  update();
}

QSize StateIconWidget::sizeHint() const { return {StateIconPictures::kSize, StateIconPictures::kSize}; }

void StateIconWidget::paintEvent(QPaintEvent*) {
  const QPixmap picture = pictures_->Picture(icon_.Icon());
  // Index -1 gives a null pixmap, so nothing is drawn.
  if (picture.isNull()) return;
  QPainter painter(this);
  painter.drawPixmap(0, 0, picture);
}

}  // namespace qv::display
