/*
 * Keeps the variable id and the last value as text and copies them into a label. SetVariableInfo
 * attaches the observer, OnChange stores each value, and both end in Show, which does nothing
 * until Widget has created the label. Values may therefore arrive before there is a window.
 */
#include "controls/framebase/testing/probe/ProbeDisplayCtrl.h"

#include <QLabel>

#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv::display::test {

ProbeDisplayCtrl::~ProbeDisplayCtrl() {
  // A label with a parent is deleted by that parent, and the QPointer is null if that has already
  // happened.
  if (label_ && !label_->parent()) delete label_.data();
}

HRESULT ProbeDisplayCtrl::SetVariableInfo(const std::string& varId, const std::string&, const std::string&,
                                          std::int32_t, const std::string&, const std::string&, const ObjectPtr&,
                                          const ObjectPtr& sdkManager, const ObjectPtr&, std::int32_t status) {
  variableId_ = varId;
  std::int32_t parType = 0, varType = 0, controlType = 0;
  GetType(parType, varType, controlType);
  if (parType == layout::PAR_VARIABLE) binding_.AttachObserver(varId, sdkManager, shared_from_this(), status);
  Show();
  return S_OK;
}

HRESULT ProbeDisplayCtrl::EnableObservers(std::int32_t status) {
  binding_.SwitchObserver(status);
  return CFrameDisplayCtrl::EnableObservers(status);
}

HRESULT ProbeDisplayCtrl::OnChange(std::int32_t, const Variant& value) {
  // A value that CStr cannot convert shows as empty text but still counts as received, so
  // "hasValue" turns true.
  text_ = TryValue([&] { return CStr(value); }).value_or(std::string());
  hasValue_ = true;
  Show();
  return S_OK;
}

HRESULT ProbeDisplayCtrl::GetDimension(std::int32_t& labelDx, std::int32_t& controlDx, std::int32_t& unitDx,
                                       std::int32_t& dy) {
  labelDx = 150, controlDx = 140, unitDx = 0, dy = 22;
  return S_OK;
}

HRESULT ProbeDisplayCtrl::GetSize(std::int32_t& dx, std::int32_t& dy) {
  dx = 290, dy = 22;
  return S_OK;
}

HRESULT ProbeDisplayCtrl::Disconnect() {
  binding_.DisableObservers();
  binding_.ReleaseObservers();
  dialog_.reset();
  return S_OK;
}

QWidget* ProbeDisplayCtrl::Widget() {
  if (!label_) label_ = new QLabel;
  // Brings a label created late up to date with the id and value stored so far.
  Show();
  return label_;
}

void ProbeDisplayCtrl::Show() {
  if (!label_) return;
  label_->setText(QString::fromStdString(variableId_ + "   " + text_));
  label_->setProperty("variableId", QString::fromStdString(variableId_));
  label_->setProperty("observes", binding_.GetSDKManager() != nullptr);
  label_->setProperty("hasValue", hasValue_);
}

}  // namespace qv::display::test
