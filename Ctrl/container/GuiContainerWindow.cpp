#include "Ctrl/container/GuiContainerWindow.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTabBar>
#include <QTextBrowser>
#include <QToolButton>

#include "Ctrl/container/GuiContainerLayout.h"
#include "Ctrl/status/ctrlDTMStatus.h"
#include "Ctrl/container/ctrlGUIContainer.h"

namespace qv {
namespace {

// A strip of frames: a block that walks down the frame (activity) or a wave (communication).
QPixmap Strip(int width, int frames, int frameHeight, bool radar) {
  QPixmap strip(width, frames * frameHeight);
  strip.fill(Qt::black);
  QPainter p(&strip);
  p.setRenderHint(QPainter::Antialiasing);
  for (int f = 0; f < frames; ++f) {
    const int top = f * frameHeight;
    const bool disturbed = radar && f >= 20;
    const int phase = f % 20;
    if (radar) {
      p.setPen(QPen(disturbed ? QColor(240, 60, 40) : QColor(60, 220, 90), 2));
      const int r = 4 + phase % 10 * 2;
      p.drawArc(QRect(width / 2 - r, top + frameHeight / 2 - r, 2 * r, 2 * r), 30 * 16, 120 * 16);
    } else {
      p.fillRect(4 + phase * (width - 16) / 19, top + 12, 8, 14, QColor(80, 160, 240));
      p.setPen(QColor(80, 160, 240));
      p.drawLine(2, top + 19, width - 2, top + 19);
    }
  }
  return strip;
}

// The small indicator's image list: 8 rows of 16 x 16; activity at 0, communication at 16,
// disturbed communication 32 further.
QPixmap SmallStrip() {
  QPixmap strip(64, 128);
  strip.fill(QColor(224, 224, 224));
  QPainter p(&strip);
  for (int row = 0; row < 8; ++row) {
    const int top = row * 16;
    p.fillRect(2 + row, top + 6, 4, 4, QColor(80, 160, 240));
    p.fillRect(16 + 2 + row, top + 6, 4, 4, QColor(60, 220, 90));
    p.fillRect(32, top, 32, 16, QColor(224, 224, 224));
    p.fillRect(48 + 2 + row, top + 6, 4, 4, QColor(240, 60, 40));
  }
  return strip;
}

QPixmap OfflinePicture() {
  QPixmap picture(160, 120);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::gray, 4));
  p.drawLine(10, 60, 60, 60);
  p.drawLine(100, 60, 150, 60);
  p.setBrush(Qt::lightGray);
  p.drawRoundedRect(55, 45, 20, 30, 4, 4);
  p.drawRoundedRect(85, 45, 20, 30, 4, 4);
  p.setPen(QPen(QColor(200, 30, 30), 4));
  p.drawLine(72, 30, 88, 90);
  return picture;
}

}  // namespace

GuiContainerWindow::GuiContainerWindow(ctrlGUIContainer* owner) : owner_(owner) {
  setObjectName("ctrlGUIContainer");
  tabSelection = new QTabBar(this);
  tabSelection->setObjectName("tabSelection");
  tabSelection->setDrawBase(true);
  tabSelection->setExpanding(false);
  connect(tabSelection, &QTabBar::currentChanged, this, [this](int) {
    if (owner_) owner_->TabClicked();
  });
  picOnlineState = new QWidget(this);
  picOnlineState->setObjectName("picOnlineState");
  picOnlineState->installEventFilter(this);
  picOnlineState->hide();
  wbOnlineState = new QTextBrowser(picOnlineState);
  wbOnlineState->setObjectName("wbOnlineState");
  wbOnlineState->setOpenLinks(false);
  wbOnlineState->hide();
  imgOnline = new QLabel(picOnlineState);
  imgOnline->setObjectName("imgOnline");
  imgOnline->setPixmap(OfflinePicture());
  imgOnline->adjustSize();
  big = MakeBar(true);
  small = MakeBar(false);
  imgMan = new QLabel(big.indicator);
  imgMan->setPixmap(Strip(74, 20, 38, false));
  imgMan->setGeometry(0, 2, 74, 760);
  imgRadar = new QLabel(big.indicator);
  imgRadar->setPixmap(Strip(46, 40, 38, true));
  imgRadar->setGeometry(76, 2, 46, 1520);
  imgIndicatorS = new QLabel(small.indicator);
  imgIndicatorS->setPixmap(SmallStrip());
  imgIndicatorS->setGeometry(0, 0, 64, 128);
  imgIndicatorS->installEventFilter(this);
  status = new ctrlDTMStatus(this);
  status->setObjectName("ctrlDTMStatus");
  connect(qApp, &QApplication::focusChanged, this, &GuiContainerWindow::FocusChanged);
}

GuiContainerWindow::~GuiContainerWindow() = default;

BottomBar GuiContainerWindow::MakeBar(bool bigBar) {
  BottomBar b;
  b.bar = new QWidget(this);
  b.bar->setObjectName(bigBar ? "BigBar" : "SmallBar");
  b.bar->installEventFilter(this);
  b.bar->hide();
  const auto metrics = bigBar ? guicontainer::BigBarMetrics() : guicontainer::SmallBarMetrics();
  const auto button = [&](const char* name, QStyle::StandardPixmap icon, int width, int left, const char* text) {
    auto* tool = new QToolButton(b.bar);
    tool->setObjectName(QString(name) + (bigBar ? "" : "S"));
    tool->setIcon(style()->standardIcon(icon));
    tool->setIconSize(bigBar ? QSize(32, 32) : QSize(16, 16));
    tool->setAutoRaise(true);
    tool->setGeometry(left, 0, width, metrics.buttonHeight);
    tool->setAccessibleName(text);
    return tool;
  };
  const int w = metrics.buttonWidth;
  b.upload = button("cmdUpload", QStyle::SP_ArrowUp, w, 0, "Upload");
  b.download = button("cmdDownload", QStyle::SP_ArrowDown, w, 16, "Download");
  b.write = button("cmdWrite", QStyle::SP_DialogSaveButton, w, 40, "Write");
  b.setDefault = button("cmdSetDefault", QStyle::SP_DialogResetButton, w, 56, "Set default");
  b.reconnect = button("cmdReconnect", QStyle::SP_DriveNetIcon, w, 72, "Reconnect");
  b.refresh = button("cmdRefresh", QStyle::SP_BrowserReload, w, 88, "Refresh");
  b.print = button("cmdPrint", QStyle::SP_FileDialogDetailedView, metrics.printWidth, bigBar ? 344 : 320, "Print");
  b.help = button("cmdHelp", QStyle::SP_DialogHelpButton, metrics.helpWidth, bigBar ? 392 : 344, "Help");
  b.help->setEnabled(false);
  for (QToolButton* key : {b.help, b.print}) key->installEventFilter(this);
  b.indicator = new QFrame(b.bar);
  b.indicator->setObjectName(bigBar ? "Indicator" : "IndicatorS");
  b.indicator->resize(metrics.indicatorWidth, metrics.indicatorHeight);
  if (bigBar) {
    b.indicator->setAutoFillBackground(true);
    QPalette black = b.indicator->palette();
    black.setColor(QPalette::Window, Qt::black);
    b.indicator->setPalette(black);
  }
  const auto on = [this](QToolButton* tool, void (ctrlGUIContainer::*action)()) {
    connect(tool, &QToolButton::clicked, this, [this, tool, action] {
      tool->setFocus(Qt::MouseFocusReason);
      if (owner_) (owner_->*action)();
    });
  };
  on(b.upload, &ctrlGUIContainer::DoUpload);
  on(b.download, &ctrlGUIContainer::DoDownload);
  on(b.write, &ctrlGUIContainer::DoWrite);
  on(b.setDefault, &ctrlGUIContainer::SetDefaultValues);
  on(b.reconnect, &ctrlGUIContainer::Reconnect);
  on(b.refresh, &ctrlGUIContainer::Refresh);
  on(b.print, static_cast<void (ctrlGUIContainer::*)()>(&ctrlGUIContainer::DoPrint));
  on(b.help, &ctrlGUIContainer::OpenHelp);
  return b;
}

QList<QToolButton*> GuiContainerWindow::Buttons() const {
  QList<QToolButton*> all;
  for (const BottomBar* b : {&big, &small}) {
    all << b->upload << b->download << b->write << b->setDefault << b->reconnect << b->refresh << b->print << b->help;
  }
  return all;
}

void GuiContainerWindow::LayoutOnlinePanel() {
  const QSize inside = picOnlineState->size();
  wbOnlineState->setGeometry(0, 0, inside.width(), inside.height());
  const QSize picture = imgOnline->size();
  const int top = inside.height() > picture.height() ? (inside.height() - picture.height()) / 2 : 0;
  imgOnline->move((inside.width() - picture.width()) / 2, top);
}

void GuiContainerWindow::resizeEvent(QResizeEvent*) {
  if (owner_) owner_->UserControl_Resize();
}

void GuiContainerWindow::showEvent(QShowEvent*) {
  if (owner_) owner_->UserControl_Show();
}

void GuiContainerWindow::hideEvent(QHideEvent* event) {
  if (owner_ && !event->spontaneous()) owner_->UserControl_Hide();
}

bool GuiContainerWindow::eventFilter(QObject* watched, QEvent* event) {
  if (!owner_) return false;
  if (watched == picOnlineState && event->type() == QEvent::Resize) {
    LayoutOnlinePanel();
  } else if ((watched == big.bar || watched == small.bar) && event->type() == QEvent::Resize) {
    owner_->UserControl_Resize();
  } else if (watched == imgIndicatorS && event->type() == QEvent::MouseButtonPress) {
    if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) owner_->ToggleStatistics();
  } else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Tab &&
             (watched == big.help || watched == small.help || watched == big.print || watched == small.print)) {
    owner_->FocusStartedView();
    return true;
  }
  return false;
}

void GuiContainerWindow::FocusChanged(QWidget* old, QWidget* now) {
  if (!owner_) return;
  const bool wasInside = old && (old == this || isAncestorOf(old));
  const bool isInside = now && (now == this || isAncestorOf(now));
  if (isInside && !wasInside) owner_->EnterFocus();
  if (wasInside && !isInside) owner_->ExitFocus();
}

}  // namespace qv
