#pragma once
// One item of a display: a parameter item (with a ParameterEditorModel) or an action item.

#include <memory>

#include "controls/displaystack/ItemControlModel.h"
#include "controls/displaystack/ParameterEditorModel.h"
#include "interfaces/displaystack/IDisplayItem.h"

namespace qv {

class DisplayItemModel : public IDisplayItem {
public:
  DisplayItemModel(const std::string& key, bool parameter, std::int32_t kind, std::weak_ptr<DisplayModel> display);

  bool IsParameter() override { return editor_ != nullptr; }
  std::int32_t Kind() override { return kind_; }
  Variant Tag() override { return tag_; }
  void SetTag(const Variant& value) override { tag_ = value; }
  IItemControlPtr Control() override { return control_; }
  std::int32_t ParamState() override { return paramState_; }
  void SetParamState(std::int32_t value) override;
  std::int32_t ActionState() override { return actionState_; }
  void SetActionState(std::int32_t value) override;
  Variant ParamValue() override;
  void SetParamValue(const Variant& value) override;
  std::int32_t CheckResult() override { return editor_ ? editor_->CheckValue() : crOk; }

  // The parameter editor; nullptr for an action item.
  const std::shared_ptr<ParameterEditorModel>& Editor() const noexcept { return editor_; }
  const std::shared_ptr<ItemControlModel>& ControlModel() const noexcept { return control_; }
  // Whether the item takes clicks and the focus now.
  bool Usable() const;
  // The layout event is raised once per item.
  bool laidOut = false;

private:
  std::int32_t kind_;
  std::shared_ptr<ParameterEditorModel> editor_;
  std::shared_ptr<ItemControlModel> control_;
  Variant tag_;
  std::int32_t paramState_ = 0;
  std::int32_t actionState_ = 0;
};

}  // namespace qv
