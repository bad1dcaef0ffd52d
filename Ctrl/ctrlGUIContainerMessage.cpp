/*
 * Shows one message in a nested event loop and turns the way it closed into 0 or -2. CreateMsgBox
 * blocks in exec, while a timer tick or a call to Unload can end that loop early. The three paths
 * share result_, box_ and unloaded_.
 */
#include "Ctrl/ctrlGUIContainerMessage.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "Ctrl/StdCodeCtlCompat.h"

namespace qv {
namespace {

class ContainerMessageBox : public IContainerMessageForm {
public:
  explicit ContainerMessageBox(QWidget* owner) : owner_(owner) {}
  ~ContainerMessageBox() override { Unload(); }

  void CreateMsgBox(std::int32_t icon, const std::string& title, const std::string& prompt, const std::string&,
                    std::int32_t delayTime, const DDVariablePtr&) override {
    QMessageBox box(owner_);
    box_ = &box;
    box.setWindowTitle(QString::fromStdString(StdCodeCtlCompat::LangText(title)));
    box.setText(QString::fromStdString(StdCodeCtlCompat::LangText(prompt)));
    // An unlisted icon, such as 0, gets the question picture, yet only 32 and 80 also get a Cancel
    // button.
    box.setIcon(icon == 16 ? QMessageBox::Critical
                : icon == 48 ? QMessageBox::Warning
                : icon == 64 ? QMessageBox::Information
                             : QMessageBox::Question);
    const bool question = icon == 32 || icon == 80;
    box.setStandardButtons(question ? QMessageBox::Ok | QMessageBox::Cancel : QMessageBox::Ok);
    QTimer countdown;
    int remaining = delayTime;
    if (delayTime >= 0) {
      const QString text = box.text();
      const auto tick = [&] {
        if (remaining <= 0) {
          result_ = 0;
          box.done(QMessageBox::Ok);
          return;
        }
        box.setInformativeText(QString("(%1 s)").arg(remaining--));
      };
      QObject::connect(&countdown, &QTimer::timeout, &box, tick);
      // The first tick runs before the timer starts, so a delay of 3 shows 3 s at once, then 2 s
      // and 1 s, and closes on the third timeout.
      tick();
      countdown.start(1000);
    }
    const int answer = box.exec();
    box_ = nullptr;
    // A 0 set by the countdown or a -2 set by Unload must survive, so the button counts only when
    // neither has decided.
    if (!unloaded_ && result_ != 0) result_ = answer == QMessageBox::Ok ? 0 : -2;
  }

  std::int32_t MsgBoxResult() override { return result_; }

  void Unload() override {
    unloaded_ = true;
    result_ = -2;
    if (box_) box_->done(QMessageBox::Cancel);
  }

private:
  QPointer<QWidget> owner_;
  QPointer<QMessageBox> box_;
  std::int32_t result_ = -2;
  bool unloaded_ = false;
};

}  // namespace

std::unique_ptr<IContainerMessageForm> NewContainerMessageBox(QWidget* owner) {
  return std::make_unique<ContainerMessageBox>(owner);
}

}  // namespace qv
