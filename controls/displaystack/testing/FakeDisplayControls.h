#pragma once
// The display stack and display without widgets, for headless tests of the views that use them.
// While a FakeDisplayControls lives, creating "StockControls.KVXDisplayStack" or
// "StockControls.KVXDisplay" by ProgID gives these; the user's actions are the models' calls
// (DisplayModel::ClickAction, ParameterEditorModel::UserType, DisplayModel::PressKey, ...).

#include <memory>
#include <vector>

#include "controls/displaystack/DisplayStackModel.h"
#include "platform/com/ClassRegistry.h"

namespace qv {

class FakeDisplayControls {
public:
  FakeDisplayControls();
  ~FakeDisplayControls();
  FakeDisplayControls(const FakeDisplayControls&) = delete;
  FakeDisplayControls& operator=(const FakeDisplayControls&) = delete;

  static std::shared_ptr<DisplayStackModel> NewStack();
  static std::shared_ptr<DisplayModel> NewDisplay();
  // The model behind a created control, and a page's parameter editor.
  static std::shared_ptr<DisplayModel> ModelOf(const IDisplayPtr& display);
  static std::shared_ptr<ParameterEditorModel> EditorOf(const IDisplayPtr& display, std::int32_t itemIndex);

private:
  std::vector<ClassEntry> replaced_;
};

}  // namespace qv
