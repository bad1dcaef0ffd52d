#pragma once
// Records the events of a display stack and of a display as texts ("ItemGotFocus(1,2)"), and can
// answer PageClose with a cancel and KeyDown with a swallowed key.

#include <functional>
#include <string>
#include <vector>

#include "interfaces/displaystack/IDisplayEvents.h"

namespace qv {

class RecordingDisplayEvents : public IDisplayStackEvents, public IDisplayEvents {
public:
  std::vector<std::string> events;
  bool cancelPageClose = false;
  std::int32_t swallowKey = -1;
  // Runs after an event was recorded (the place for a test's own reaction).
  std::function<void(const std::string&)> then;

  // Texts of the recorded events whose name starts with the prefix.
  std::vector<std::string> Named(const std::string& prefix) const;

  void ActionClick(std::int32_t PageIndex, std::int32_t ItemIndex) override;
  void ActionLayout(std::int32_t PageIndex, std::int32_t ItemIndex) override;
  void ButtonClick(std::int32_t PageIndex, std::int32_t ButtonIndex) override;
  void ItemGotFocus(std::int32_t PageIndex, std::int32_t ItemIndex) override;
  void ItemKeyUp(std::int32_t PageIndex, std::int32_t ItemIndex, std::int32_t KeyCode, std::int32_t Shift) override;
  void ItemLostFocus(std::int32_t PageIndex, std::int32_t ItemIndex) override;
  void ItemMenuClick(std::int32_t PageIndex, std::int32_t ItemIndex, std::int32_t MenuItemIndex) override;
  void KeyDown(std::int32_t PageIndex, std::int32_t& KeyCode, std::int32_t Shift) override;
  void PageActivate(std::int32_t PageIndex) override;
  void PageClose(std::int32_t PageIndex, bool& bCancel) override;
  void ParameterChange(std::int32_t PageIndex, std::int32_t ItemIndex) override;
  void ParameterClick(std::int32_t PageIndex, std::int32_t ItemIndex) override;
  void ParameterIcon2Click(std::int32_t PageIndex, std::int32_t ItemIndex) override;
  void ParameterLayout(std::int32_t PageIndex, std::int32_t ItemIndex) override;

  void ActionClick(std::int32_t ItemIndex) override;
  void ButtonClick(std::int32_t ButtonIndex) override;
  void DisplayClose() override;
  void KeyDown(std::int32_t& KeyCode, std::int32_t Shift) override;
  void ParameterStatusChange(std::int32_t ItemIndex) override;

private:
  void Record(const std::string& name, std::initializer_list<std::int32_t> args);
};

}  // namespace qv
