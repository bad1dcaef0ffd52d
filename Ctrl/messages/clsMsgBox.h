#pragma once
// clsMsgBox: a message box built inside a host window from one display control: icon, title,
// prompt, an optional help text and an optional DD variable to enter, with OK and cancel buttons.
// It reports the user's answer through OnButtonClick (1 OK, 2 cancel) and never closes itself.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Ctrl/messages/MsgBoxHost.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/displaystack/DisplayStackFwd.h"
#include "interfaces/displaystack/IDisplayEvents.h"

namespace qv {

class clsMsgBox : public IDisplayEvents, public std::enable_shared_from_this<clsMsgBox> {
public:
  static constexpr const char* kControlName = "YYYUserMessageYYY";
  static constexpr const char* kMessageKey = "kvxMsg";

  // The answer; the owner removes the box from inside it.
  std::function<void(std::int32_t)> OnButtonClick;

  // The OK button of the shown box; nullptr when none is shown.
  IDisplayButtonPtr OkButton;

  void DisableControls(MsgBoxHost& host);
  void EnableControls(MsgBoxHost& host);
  void CreateMsgBox(MsgBoxHost& host, std::int32_t Icon, const std::string& Title, const std::string& Prompt,
                    const std::string& HelpString, std::int32_t DelayTime, const DDVariablePtr& InputVar, bool Inplace);
  void RemoveMsgBox(MsgBoxHost* host);
  void SizeToParent();
  void SetPosition();
  bool IsActive() const { return display_ != nullptr; }
  std::int64_t Handle();
  const IDisplayPtr& Display() const noexcept { return display_; }
  std::int32_t ButtonCode() const noexcept { return buttonCode_; }

  // The picture of the display's image source for a message icon.
  static std::int32_t PictureOf(std::int32_t icon);
  // Error reports of the event handlers (a message box by default).
  static void SetErrorReporter(std::function<void(const std::string&)> reporter);

  // The display's events.
  void ActionClick(std::int32_t ItemIndex) override;
  void ButtonClick(std::int32_t ButtonIndex) override;
  void DisplayClose() override;
  void KeyDown(std::int32_t& KeyCode, std::int32_t Shift) override;
  void ParameterStatusChange(std::int32_t ItemIndex) override;

private:
  void ButtonPressed(std::int32_t index);
  void Raise(std::int32_t code);
  void ShowItemHelp(std::int32_t index);
  void SetOkEnabled(bool enabled);
  void Size(bool inplace);
  template <typename Step>
  void Guarded(Step&& step);

  IDisplayPtr display_;
  MsgBoxHost* host_ = nullptr;
  DDVariablePtr inputVar_;
  std::optional<std::vector<std::string>> disabledControls_;
  std::int32_t buttonCode_ = 0;
  bool hasHelp_ = false;
};

}  // namespace qv
