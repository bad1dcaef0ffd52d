/*
 * Asks the user which way to synchronize and leaves the answer in QuestionResult: 1 upload, 2
 * download, 3 write changes, -1 cancelled, 0 while nothing is chosen. Each show event loads the
 * texts and resets the answer, so caption, language and IncSyncEnabled must be set before the
 * dialog is shown. Showing also sets an arrow cursor for the application and starts a timer that
 * keeps the window in front; Choose undoes both.
 */
#include "Ctrl/synchronize/frmSynchronize.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>

#include "interfaces/gui/IDDDisplayText.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

namespace {

constexpr const char* kDisplayTextClass = "DtmCoreLib.CDDDisplayText";
constexpr int kTitleText = 21001;
constexpr int kInformationText = 21002;
// Name and description of each choice.
constexpr int kChoiceTexts[3][2] = {{1603, 1604}, {1605, 1606}, {1607, 1608}};
constexpr int kFrontIntervalMs = 100;

// Twips of the layout to pixels (15 twips a pixel).
constexpr int Px(int twips) { return twips / 15; }

// Looks like a label: no frame, scroll bar or focus, and the base colour taken from the parent's
// window. Positions are in twips, so a width of 5775 gives 385 pixels.
QPlainTextEdit* ReadOnlyBox(QWidget* parent, int x, int y, int width, int height) {
  auto* box = new QPlainTextEdit(parent);
  box->setReadOnly(true);
  box->setFrameShape(QFrame::NoFrame);
  box->setGeometry(Px(x), Px(y), Px(width), Px(height));
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  box->setFocusPolicy(Qt::NoFocus);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, parent->palette().color(QPalette::Window));
  box->setPalette(palette);
  return box;
}

QPushButton* PictureButton(QWidget* parent, int y, QStyle::StandardPixmap picture) {
  auto* button = new QPushButton(parent);
  button->setGeometry(Px(120), Px(y), Px(660), Px(660));
  button->setIcon(parent->style()->standardIcon(picture));
  // The button is 660 / 15 = 44 pixels wide, which leaves a 32 pixel icon.
  button->setIconSize(QSize(Px(660) - 12, Px(660) - 12));
  return button;
}

}  // namespace

frmSynchronize::frmSynchronize(IDDDisplayTextPtr texts, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      texts_(std::move(texts)) {
  // If creating the text source fails, the pointer stays null and Text gives empty strings, so the
  // dialog still opens.
  if (!texts_) texts_ = TryValue([] { return CreateObjectAs<IDDDisplayText>(kDisplayTextClass); }).value_or(nullptr);
  setWindowTitle("Synchronization");
  setFixedSize(Px(6030), Px(3840));
  information_ = ReadOnlyBox(this, 120, 120, 5775, 855);
  upload_ = PictureButton(this, 1080, QStyle::SP_ArrowDown);
  download_ = PictureButton(this, 1800, QStyle::SP_ArrowUp);
  writeChanges_ = PictureButton(this, 2520, QStyle::SP_DialogSaveButton);
  const char* designTexts[3] = {"Upload\n", "Download\n", "Write Changes\n"};
  for (int i = 0; i < 3; ++i) {
    // The boxes start at 1200, 1920 and 2640 twips, each 8 pixels below the top of its button.
    choices_[i] = ReadOnlyBox(this, 960, 1200 + 720 * i, 4695, 495);
    choices_[i]->setPlainText(designTexts[i]);
  }
  cancel_ = new QPushButton("Cancel", this);
  cancel_->setGeometry(Px(4680), Px(3360), Px(1215), cancel_->sizeHint().height());
  connect(upload_, &QPushButton::clicked, this, [this] { Choose(1); });
  connect(download_, &QPushButton::clicked, this, [this] { Choose(2); });
  connect(writeChanges_, &QPushButton::clicked, this, [this] { Choose(3); });
  connect(cancel_, &QPushButton::clicked, this, [this] { Choose(-1); });
  front_ = new QTimer(this);
  front_->setInterval(kFrontIntervalMs);
  connect(front_, &QTimer::timeout, this, [this] {
    if (isVisible()) raise();
  });
}

frmSynchronize::~frmSynchronize() {
  // Covers a dialog destroyed while still shown. Override cursors form a stack for the whole
  // application, so one left behind would stay.
  if (cursorSet_) QApplication::restoreOverrideCursor();
}

std::string frmSynchronize::Text(std::int32_t id) const {
  if (!texts_) return {};
  return TryValue([&] { return texts_->LanguageText(texts_->ResourceString(id), Language); }).value_or(std::string());
}

void frmSynchronize::LoadTexts() {
  setWindowTitle(QString::fromStdString(Text(kTitleText) + " - " + DTMCaption));
  information_->setPlainText(QString::fromStdString(Text(kInformationText)));
  for (int i = 0; i < 3; ++i) {
    choices_[i]->setPlainText(QString::fromStdString(Text(kChoiceTexts[i][0]) + "\r\n" + Text(kChoiceTexts[i][1])));
  }
  writeChanges_->setEnabled(IncSyncEnabled);
  QuestionResult = 0;
}

QString frmSynchronize::InformationText() const { return information_->toPlainText(); }

QString frmSynchronize::ChoiceText(int index) const { return choices_[index]->toPlainText(); }

void frmSynchronize::showEvent(QShowEvent* event) {
  LoadTexts();
  // Show events can come more than once before a choice; the flag keeps it to one cursor set and
  // one restored.
  if (!cursorSet_) {
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    cursorSet_ = true;
  }
  front_->start();
  QDialog::showEvent(event);
}

void frmSynchronize::Choose(std::int16_t result) {
  // Stored before hiding, because hiding ends a running exec(). The caller must read
  // QuestionResult, as the dialog's own result code is not set here.
  QuestionResult = result;
  front_->stop();
  hide();
  if (cursorSet_) {
    QApplication::restoreOverrideCursor();
    cursorSet_ = false;
  }
}

// Escape and the title bar's close button arrive here and count as Cancel.
void frmSynchronize::reject() { Choose(-1); }

}  // namespace qv
