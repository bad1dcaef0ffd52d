#pragma once
// frmModalMessage: the modal window of a user message. It hosts the message box filling its
// client area and counts a timed message down on its OK button (every 100 ms); OK or the end of
// the countdown answer 0, anything else -2.

#include <QDialog>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "Ctrl/messages/MsgBoxHost.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/gui/UserMessageAnswer.h"

class QTimer;

namespace qv {

class clsMsgBox;

class frmModalMessage : public QDialog, public MsgBoxHost {
  Q_OBJECT

public:
  explicit frmModalMessage(QWidget* parent = nullptr);
  ~frmModalMessage() override;

  UserMessageAnswer::Answer MsgBoxResult = UserMessageAnswer::Cancelled;
  bool Unloaded = false;
  bool Topmost = false;
  // The window's handle as the message object hands it out (unique per window).
  std::int32_t Handle() const noexcept { return handle_; }

  // Shows the message modally; returns when the window has closed.
  void CreateMsgBox(std::int32_t Icon, const std::string& Title, const std::string& Prompt,
                    const std::string& HelpString, std::int32_t DelayTime, const DDVariablePtr& InputVar);
  // One tick of the countdown timer.
  void OnTimer();
  void CloseMessage();
  const std::shared_ptr<clsMsgBox>& MsgBox() const noexcept { return msgBox_; }
  std::int32_t DelayTime() const noexcept { return delayTime_; }

  // MsgBoxHost
  IDisplayPtr AddControl(const std::string& progId, const std::string& name) override;
  IDisplayPtr FindControl(const std::string& name) override;
  void RemoveControl(const std::string& name) override;
  std::vector<HostedControl> Controls() override;
  void SetControlEnabled(const std::string& name, bool enabled) override;
  void ClientArea(float& width, float& height, float& textHeight) override;
  void PlaceControl(const std::string& name, float left, float top, float width, float height) override;

  void reject() override;

protected:
  void showEvent(QShowEvent* event) override;

private:
  struct Hosted {
    IDisplayPtr display;
    QWidget* widget = nullptr;
  };

  void Activate();
  void Unload();

  std::shared_ptr<clsMsgBox> msgBox_;
  std::map<std::string, Hosted> hosted_;
  QTimer* timer_ = nullptr;
  std::int32_t handle_ = 0;
  std::int32_t icon_ = 64;
  std::string title_;
  std::string prompt_;
  std::string help_;
  std::int32_t delayTime_ = -1;
  DDVariablePtr inputVar_;
  double startTime_ = 0;
};

}  // namespace qv
