/*
 * Takes the place of the static display control in the class registry and records a host's calls
 * in one list shared by its instances. A test calls Register before the host creates controls, and
 * reads Calls afterwards. Heights is shared as well and has to be filled before the host asks for
 * dimensions. Both last as long as the process, so entries stay until a test clears them.
 */
#include "controls/framebase/testing/RecordingStaticCtrl.h"

#include "interfaces/displaycontrols/IQXTypeConverter.h"
#include "platform/com/ClassRegistry.h"

namespace qv::display::test {

std::vector<std::string>& RecordingStaticCtrl::Calls() {
  static std::vector<std::string> calls;
  return calls;
}

std::map<std::string, std::int32_t>& RecordingStaticCtrl::Heights() {
  static std::map<std::string, std::int32_t> heights;
  return heights;
}

void RecordingStaticCtrl::Register() {
  ClassRegistry::Instance().ReplaceClass(
      {kStaticDisplayCtrl, "", "", "", [] { return ObjectPtr(std::make_shared<RecordingStaticCtrl>()); }});
}

// A parent widget may have deleted the label already; the QPointer is then null and the delete
// does nothing.
RecordingStaticCtrl::~RecordingStaticCtrl() { delete label_.data(); }

HRESULT RecordingStaticCtrl::SetVariableInfo(const std::string& varId, const std::string&, const std::string&,
                                             std::int32_t, const std::string&, const std::string&,
                                             const ObjectPtr& presentation, const ObjectPtr& manager,
                                             const ObjectPtr& processing, std::int32_t status) {
  // Set before Record, so that the "Bind" entry already carries the variable's name and not "?".
  varId_ = varId;
  if (label_) label_->setText(QString::fromStdString(varId + "  " + varId + " value"));
  return Record("Bind " + std::to_string(status) + (presentation && manager && processing ? "" : " missing"));
}

HRESULT RecordingStaticCtrl::GetDimension(std::int32_t& label, std::int32_t& value, std::int32_t& unit,
                                          std::int32_t& height) {
  // The 6 counts the characters of " value": for "PV" the width is 8 * (2 + 6) = 64.
  label = 60, value = 8 * static_cast<std::int32_t>(varId_.size() + 6), unit = 0;
  const auto found = Heights().find(varId_);
  height = found == Heights().end() ? 20 : found->second;
  return S_OK;
}

HRESULT RecordingStaticCtrl::SetLayout(std::int32_t label, std::int32_t value, std::int32_t unit) {
  return Record("Layout " + std::to_string(label) + " " + std::to_string(value) + " " + std::to_string(unit));
}

HRESULT RecordingStaticCtrl::SetInHeader(std::int32_t inHeader, const ObjectPtr& header) {
  header_ = std::dynamic_pointer_cast<IBaseDisplayDlg>(header);
  return Record("InHeader " + std::to_string(inHeader) + (header_ ? " dialog" : ""));
}

QWidget* RecordingStaticCtrl::Widget() {
  // Also true again after a parent has deleted the label, so the next call makes a new one.
  if (!label_) {
    label_ = new QLabel(QString::fromStdString(varId_));
    label_->setStyleSheet("background: #f4f4f0; border: 1px solid #a0a0a0;");
  }
  return label_;
}

HRESULT RecordingStaticCtrl::Record(const std::string& call) {
  Calls().push_back((varId_.empty() ? "?" : varId_) + ": " + call);
  return S_OK;
}

}  // namespace qv::display::test
