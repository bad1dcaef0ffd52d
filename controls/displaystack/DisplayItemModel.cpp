/*
 * Joins a control with its item states and passes state and value on to the parameter editor, when
 * there is one.
 */
#include "controls/displaystack/DisplayItemModel.h"

#include "controls/displaystack/DisplayModel.h"

namespace qv {

DisplayItemModel::DisplayItemModel(const std::string& key, bool parameter, std::int32_t kind,
                                   std::weak_ptr<DisplayModel> display)
    : kind_(kind) {
  if (parameter) {
    editor_ = std::make_shared<ParameterEditorModel>(key, display);
    // Editor and control are the same object for a parameter item.
    control_ = editor_;
  } else {
    control_ = std::make_shared<ItemControlModel>(key, display);
  }
}

void DisplayItemModel::SetParamState(std::int32_t value) {
  paramState_ = value;
  if (editor_) editor_->SetState(value);
}

void DisplayItemModel::SetActionState(std::int32_t value) {
  actionState_ = value;
  // The control knows nothing of the action state, so the display has to be told here.
  if (auto display = control_->Display()) display->ControlChanged(*control_);
}

Variant DisplayItemModel::ParamValue() { return editor_ ? editor_->Given() : Variant(); }

void DisplayItemModel::SetParamValue(const Variant& value) {
  if (editor_) editor_->Give(value);
}

bool DisplayItemModel::Usable() const {
  // A visible, enabled parameter item is always usable; an action item also needs action state 0
  // and a button mode other than 0.
  return control_->Visible() && control_->Enabled() && (editor_ || (actionState_ == 0 && control_->ButtonMode() != 0));
}

}  // namespace qv
