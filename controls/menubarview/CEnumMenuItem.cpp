#include "controls/menubarview/CEnumMenuItem.h"

#include <utility>

#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "platform/automation/Conversions.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/sdk/ISDKDDProcessing.h"
#include "platform/sdk/SDKAsyncStatus.h"

namespace qv::display {

// The status of a running write: its end (done or failed) goes to the item once; an item that is
// gone by then has orphaned it.
class EnumWriteStatus : public SDKAsyncStatus {
public:
  explicit EnumWriteStatus(std::function<void(bool)> ended) : ended_(std::move(ended)) {}
  void SetState(std::int32_t value) override {
    SDKAsyncStatus::SetState(value);
    if (value == 0 || value == SDKWriteStatus::Started || !ended_) return;
    std::exchange(ended_, {})(!SDKWriteStatus::IsFailure(value));
  }
  void Orphan() { ended_ = {}; }

private:
  std::function<void(bool)> ended_;
};

namespace {

// The DD menu a value is written in: the popup's menu with the variable as its one row.
class EnumDDMenu : public ISDKDDMenu {
public:
  explicit EnumDDMenu(CEnumMenuItem::References references) : references_(std::move(references)) {}
  std::string MenuId() override { return references_.menuId; }
  std::int32_t RowCount() override { return 1; }
  std::string Row(std::int32_t) override { return references_.variableId; }

private:
  CEnumMenuItem::References references_;
};

bool NonZero(const Variant& value) {
  return TryValue([&] { return value.ToDouble() != 0; }).value_or(false);
}

}  // namespace

CEnumMenuItem::CEnumMenuItem(std::int32_t index, std::int32_t firstCommand, MenuNodePtr parent, std::size_t position,
                             std::string label, References references, std::int32_t status, const Variant& enumItems)
    : index_(index), firstCommand_(firstCommand), parent_(std::move(parent)), position_(position),
      label_(std::move(label)), references_(std::move(references)),
      status_(status), observations_{CDisplayVariable(SDKAttribute::Validity), CDisplayVariable(SDKAttribute::Usable),
                                     CDisplayVariable(SDKAttribute::ValidValues),
                                     CDisplayVariable(SDKAttribute::Value)} {
  items_.Build(enumItems);
}

CEnumMenuItem::~CEnumMenuItem() {
  if (writing_) writing_->Orphan();
  Detach();
}

bool CEnumMenuItem::Attach(const ObjectPtr& sdkManager, const std::shared_ptr<ISDKObserverCallback>& sink) {
  sdkManager_ = sdkManager;
  for (std::int32_t k = 0; k < kEnumObservationCount; ++k) {
    auto callback = TryValue([] { return CreateObject(kStaticStatusCallbackProgId); }).value_or(nullptr);
    auto hook = std::dynamic_pointer_cast<IStaticStatusCallback>(callback);
    auto relay = std::dynamic_pointer_cast<ISDKObserverCallback>(callback);
    if (!hook || !relay) {
      Detach();
      return false;
    }
    callbacks_[k] = callback;
    const std::int32_t callbackId = kEnumObservationsPerItem * index_ + k;
    hook->SetRawObserverWindow(sink, callbackId);
    observations_[k].SetObserverID(status_, callbackId);
    observations_[k].AttachObserver(references_.variableId, sdkManager, relay, status_);
  }
  attached_ = true;
  return true;
}

void CEnumMenuItem::EnableObservers() {
  if (!attached_) return;
  for (CDisplayVariable& observation : observations_) observation.EnableObserver(status_);
}

void CEnumMenuItem::Detach() {
  attached_ = false;
  for (std::int32_t k = 0; k < kEnumObservationCount; ++k) {
    observations_[k].ReleaseObservers();
    if (auto hook = std::dynamic_pointer_cast<IStaticStatusCallback>(callbacks_[k]))
      hook->SetRawObserverWindow(nullptr, 0);
    callbacks_[k].reset();
  }
}

bool CEnumMenuItem::Apply(std::int32_t observation, const Variant& value) {
  if (value.IsNull()) return false;
  const bool enabledBefore = Enabled();
  bool changed = false;
  switch (observation) {
    case 0:
    case 1:
      usable_[observation] = NonZero(value);
      break;
    case 2:
      if (items_.SetValidItems(value, 1) != 0) break;
      changed = true;
      validSeen_ = true;
      break;
    case 3: {
      const auto number = TryValue([&] { return value.ToLong(); });
      if (!number) return false;
      changed = !valueSeen_ || *number != current_;
      valueSeen_ = true;
      current_ = *number;
      break;
    }
    default:
      return false;
  }
  return Enabled() != enabledBefore || (Enabled() && changed);
}

void CEnumMenuItem::Rebuild(std::vector<MenuCommandEntry>& entries) const {
  if (!parent_ || position_ >= parent_->entries.size()) return;
  auto popup = std::make_shared<MenuNode>();
  const auto& values = items_.Current();
  const std::int32_t shown = writing_ ? writtenValue_ : current_;
  for (std::size_t i = 0; i < values.size(); ++i) {
    const auto command = firstCommand_ + static_cast<std::int32_t>(i);
    std::string text = values[i].label;
    text.erase(0, text.find_first_not_of(' '));
    popup->entries.push_back({MenuNode::Entry::Command, text, command, !writing_, values[i].value == shown, nullptr});
    const auto index = static_cast<std::size_t>(command - layout::WM_QX_MENU_COMMAND);
    if (index < entries.size()) entries[index].enumValue = values[i].value;
  }
  MenuNode::Entry& entry = parent_->entries[position_];
  entry.popup = popup;
  entry.enabled = Enabled();
}

bool CEnumMenuItem::Write(std::int32_t number, std::function<void()> ended) {
  if (!Enabled() || writing_) return false;
  auto manager = std::dynamic_pointer_cast<ISDKObserverManager>(sdkManager_);
  auto processing = std::dynamic_pointer_cast<ISDKDDProcessing>(sdkManager_);
  ObjectPtr item;
  if (!manager || !processing || manager->LookupItem(status_ == 0, references_.variableId, item) < 0 || !item)
    return false;
  auto menu = std::make_shared<EnumDDMenu>(references_);
  writtenValue_ = number;
  writing_ = std::make_shared<EnumWriteStatus>([this, ended = std::move(ended)](bool success) {
    WriteEnded(success);
    if (ended) ended();
  });
  const auto status = writing_;
  processing->BeginEdit(menu, item, 0);
  const HRESULT written = processing->Write(menu, item, Variant(number), status);
  processing->EndEdit(menu, item, 0);
  if (written < 0 && writing_ == status) {
    status->Orphan();
    writing_.reset();
    return false;
  }
  return true;
}

// A value the device took is the current one until its observation arrives; a refused one leaves
// the device's value checked.
void CEnumMenuItem::WriteEnded(bool success) {
  if (success) current_ = writtenValue_;
  writing_.reset();
}

}  // namespace qv::display
