#include "controls/displaystack/widgets/ActionRow.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QLabel>
#include <QApplication>
#include <QPushButton>
#include <QVariant>
#include <QStyle>

#include "controls/displaystack/DisplayModel.h"
#include "controls/displaystack/widgets/UserInput.h"
#include "interfaces/gui/MethodButtonProperty.h"

namespace qv {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// The method's name in an item's key ("NAME^I0008").
QString MethodName(const std::string& key) { return Q(key.substr(0, key.find("^I"))); }

// What the button shows behind its caption: where the click leads.
QString Marker(std::int32_t kind) {
  switch (kind) {
    case akSubMenu:
      return QStringLiteral("  \u203A");
    case akEditDisplayOrText:
      return QStringLiteral(" \u2026");
    default:
      return {};
  }
}

}  // namespace

ActionRow::ActionRow(QGridLayout& grid, int row, std::weak_ptr<DisplayModel> display,
                     std::shared_ptr<DisplayItemModel> item)
    : ItemRow(std::move(display), std::move(item)) {
  QWidget* parent = grid.parentWidget();
  button_ = new QPushButton(parent);
  button_->setFlat(true);
  button_->setStyleSheet(QStringLiteral("text-align: left; padding: 3px 6px;"));
  button_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  button_->setCursor(Qt::PointingHandCursor);
  button_->installEventFilter(this);
  connect(button_, &QPushButton::clicked, this, [this] {
    if (auto d = display_.lock()) d->ClickAction(Index());
  });
  picture_ = new QLabel(parent);
  text_ = new QLabel(parent);
  text_->setWordWrap(true);
  text_->setTextFormat(Qt::PlainText);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  text_->installEventFilter(this);
  picture_->setAlignment(Qt::AlignTop);
  // A message's picture keeps its size beside a long text.
  picture_->setFixedSize(32, 32);
  grid.addWidget(button_, row, 0, 1, 4);
  grid.addWidget(picture_, row, 0, Qt::AlignTop);
  grid.addWidget(text_, row, 1, 1, 3);
  Update();
}

ActionRow::~ActionRow() {
  // The row may go while one of its widgets handles an event.
  for (QWidget* w : {static_cast<QWidget*>(button_), static_cast<QWidget*>(picture_), static_cast<QWidget*>(text_)}) {
    RetireWidget(w);
  }
}

QWidget* ActionRow::FocusWidget() const {
  return item_->ControlModel()->ButtonMode() == 0 ? static_cast<QWidget*>(text_) : static_cast<QWidget*>(button_);
}

void ActionRow::Update() {
  const auto& control = item_->ControlModel();
  // A text with a picture is a message: shown as text, clickable for its help.
  const bool textOnly = control->ButtonMode() == 0 || (item_->Kind() == akEditDisplayOrText && control->Icon() != 0);
  const bool visible = control->Visible();
  button_->setVisible(visible && !textOnly);
  picture_->setVisible(visible && textOnly && control->Icon() != 0);
  text_->setVisible(visible && textOnly);
  const QIcon icon = StockPicture(control->Icon());
  if (textOnly) {
    text_->setText(Q(control->Caption()));
    text_->setToolTip(Q(control->ToolTipText()));
    picture_->setPixmap(icon.isNull() ? QPixmap() : icon.pixmap(32, 32));
  } else {
    button_->setText(Q(control->Caption()) + Marker(item_->Kind()));
    // A method without a picture of its own shows that it runs something.
    button_->setIcon(
        icon.isNull() && item_->Kind() == akMethod ? QApplication::style()->standardIcon(QStyle::SP_MediaPlay) : icon);
    button_->setToolTip(Q(control->ToolTipText()));
    button_->setProperty(kMethodButtonProperty,
                         item_->Kind() == akMethod ? QVariant(MethodName(control->name())) : QVariant());
    button_->setEnabled(control->Enabled() && item_->ActionState() == 0);
  }
}

void ActionRow::Focus() {
  if (QWidget* w = FocusWidget(); w && !w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
}

bool ActionRow::eventFilter(QObject* watched, QEvent* event) {
  auto display = display_.lock();
  if (!display) return QObject::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // A message text with help shows it on a click.
      if (watched == text_) display->ClickAction(Index());
      break;
    default:
      break;
  }
  return ItemEvent(*display, *event) || QObject::eventFilter(watched, event);
}

}  // namespace qv
