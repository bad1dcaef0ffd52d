// The display dialog's placeholder rows: the variables the DD menu reports for them and the
// observation of those variables' types.

#include "controls/dialoghostview/CDisplayDlgControl.h"
#include "controls/dialoghostview/PlaceholderMatching.h"
#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {

// Copies the menu entries into match records at the same positions, lets MatchMenuItems compare
// them with the reported items, and carries changed names back to the entries and their variables.
void CDisplayDlgControl::UpdatePlaceholders(const Variant& menuItemsExt) {
  if (!hasPlaceholders_) return;
  std::vector<MenuMatchRecord> records;
  for (const DisplayMenuEntry& entry : menuEntries_) {
    MenuMatchRecord record;
    record.placeholder = entry.placeholder;
    record.number = entry.number;
    record.name = entry.itemId;
    records.push_back(std::move(record));
  }
  std::int32_t changes = MatchMenuItems(menuItemsExt, records);
  // changes counts down with each changed record, so the loop ends once the last one is handled.
  for (std::size_t i = 0; changes > 0 && i < menuEntries_.size(); ++i) {
    if (!records[i].changed) continue;
    --changes;
    DisplayMenuEntry& entry = menuEntries_[i];
    entry.itemId = records[i].name;
    // A menu entry without a variable row takes the new item id, but there is no type to observe.
    if (entry.variableEntry < 0) continue;
    DisplayVariableEntry& variable = variableEntries_[entry.variableEntry];
    variable.parameterId = records[i].name;
    // The old observer has to go first, because AttachTypeObserver returns at once while a status
    // callback is set.
    DetachTypeObserver(variable);
    AttachTypeObserver(variable, records[i].name);
  }
}

HRESULT CDisplayDlgControl::SetType(std::int32_t typeCode, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(variableEntries_.size())) return S_OK;
  const std::int32_t varType = PlaceholderVarType(typeCode);
  DisplayVariableEntry& entry = variableEntries_[index];
  // The dialog is initialised again only when the mapped type really differs, so a repeated report
  // of the same type doesn't rebuild it.
  if (varType == entry.varType) return S_OK;
  entry.varType = varType;
  Initialize(moduleId_, menuId_, displayId_, model_, sdkManager_, sdkDDProcessing_, sdkDDMenus_[GetStatus()],
             commandWindow_, progressWindow_, GetStatus(), displayType_);
  return S_OK;
}

void CDisplayDlgControl::AttachTypeObserver(DisplayVariableEntry& entry, const std::string& name) {
  if (entry.statusCallback) return;
  // The type of the previous variable is forgotten, so the first report for the new one is
  // compared with 0.
  entry.varType = 0;
  entry.typeBinding = std::make_unique<CDisplayVariable>(SDKAttribute::PlaceholderType);
  auto callback = TryValue([] { return CreateObject(kStaticStatusCallbackProgId); }).value_or(nullptr);
  auto hook = std::dynamic_pointer_cast<IStaticStatusCallback>(callback);
  // Without a usable callback object the entry stays unobserved, and statusCallback stays empty so
  // that a later call can try again.
  if (!hook) return;
  entry.statusCallback = callback;
  hook->SetTypeWindow(Self(), entry.order);
  entry.typeBinding->AttachObserver(name, sdkManager_, std::dynamic_pointer_cast<ISDKObserverCallback>(callback),
                                    GetStatus());
  entry.typeBinding->SwitchObserver(GetStatus());
}

// Stops and releases the observers before the callback loses its link to this dialog. Clearing
// statusCallback at the end is what allows a new attach.
void CDisplayDlgControl::DetachTypeObserver(DisplayVariableEntry& entry) {
  if (!entry.statusCallback) return;
  if (entry.typeBinding) {
    entry.typeBinding->DisableObservers();
    entry.typeBinding->ReleaseObservers();
  }
  if (auto hook = std::dynamic_pointer_cast<IStaticStatusCallback>(entry.statusCallback))
    hook->SetTypeWindow(nullptr, 0);
  entry.statusCallback.reset();
}

}  // namespace qv::display
