// The display dialog's controls coming and going: validity, the DD menu's visibility and read-only
// flags, handling changes, the DTM's write protection, re-creation of a control and the focus.

#include <QApplication>
#include <QWidget>

#include "controls/dialoghostview/CDisplayDlgControl.h"
#include "controls/dialoghostview/DialogWindow.h"
#include "interfaces/displaycontrols/ICommandWindow.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv::display {

using namespace qv::layout;

namespace {

// The flags of each reported item by its variable id (the first row of an id counts).
std::map<std::string, std::int32_t> MenuItemFlags(const VariantArray& table) {
  std::map<std::string, std::int32_t> flags;
  // A table that isn't two-dimensional gives an empty map.
  const std::int32_t rows = table.Dimensions() == 2 ? table.Rows() : 0;
  for (std::int32_t row = 0; row < rows; ++row) {
    TryStep([&] {
      const std::string id = table.At(row, 0).ToString();
      // Only the low 16 bits are kept as flags.
      const std::int32_t value = table.At(row, 1).ToLong() & 0xFFFF;
      flags.emplace(id, value);
    });
  }
  return flags;
}

}  // namespace

// The slot in controls_ stays, empty, and the record keeps its index, so ListAgain can put the
// control back in its old place. The host window is destroyed, but the record lives on in hidden_
// with its flags.
void CDisplayDlgControl::HideListed(std::size_t position) {
  std::unique_ptr<CDisplayControl> record = std::move(controls_[position]);
  record->DestroyHost();
  const std::string id = record->variableId;
  hidden_.emplace(id, std::move(record));
}

// The index is read and the pointer taken before the record moves; the pointer stays valid because
// only ownership changes. The iterator is dead after the erase.
void CDisplayDlgControl::ListAgain(std::multimap<std::string, std::unique_ptr<CDisplayControl>>::iterator hidden) {
  CDisplayControl* record = hidden->second.get();
  const std::int32_t index = record->index;
  controls_[index] = std::move(hidden->second);
  hidden_.erase(hidden);
  ReactivateControl(record, index);
  LayoutDisplay();
}

// A control is listed only while it is both valid and visible in the menu. This method keeps the
// first condition and SetMenuVisibility the second; each stores its own flag and shows the control
// only if the other one holds. A value that can't be read as a boolean counts as invalid.
HRESULT CDisplayDlgControl::SetValidity(const std::string& varId, const Variant& valid) {
  const bool isValid = TryValue([&] { return valid.ToBool(); }).value_or(false);
  if (isValid) {
    auto hidden = hidden_.find(varId);
    if (hidden == hidden_.end()) return S_OK;
    hidden->second->valid = true;
    if (hidden->second->menuVisible) ListAgain(hidden);
    return S_OK;
  }
  bool found = false;
  for (std::size_t i = 0; i < controls_.size() && !found; ++i) {
    if (!controls_[i] || controls_[i]->variableId != varId) continue;
    controls_[i]->valid = false;
    HideListed(i);
    found = true;
  }
  // A control already hidden by the menu still has to note that it is invalid, or the menu alone
  // would bring it back.
  if (!found) {
    auto hidden = hidden_.find(varId);
    if (hidden != hidden_.end()) hidden->second->valid = false;
  }
  LayoutDisplay();
  return S_OK;
}

void CDisplayDlgControl::SetMenuVisibility(const std::string& varId, bool visible) {
  if (visible) {
    auto hidden = hidden_.find(varId);
    if (hidden == hidden_.end()) return;
    hidden->second->menuVisible = true;
    if (hidden->second->valid) ListAgain(hidden);
    return;
  }
  for (std::size_t i = 0; i < controls_.size(); ++i) {
    const auto& record = controls_[i];
    // Modules, images and headlines are never hidden by the menu, even when their id isn't
    // reported.
    if (!record || record->variableId != varId || record->parType == PAR_MODULE || record->parType == PAR_IMAGE ||
        record->parType == PAR_HEADLINE)
      continue;
    record->menuVisible = false;
    HideListed(i);
    LayoutDisplay();
    return;
  }
  auto hidden = hidden_.find(varId);
  if (hidden != hidden_.end()) hidden->second->menuVisible = false;
}

HRESULT CDisplayDlgControl::SetMenuItemsExt(const Variant& menuItemsExt) {
  if (menuItemsExt.VarType() != (VT_ARRAY | VT_VARIANT)) return S_OK;
  if (!index_.empty()) {
    const auto flags = MenuItemFlags(menuItemsExt.AsArray());
    // The index only refers to records: it stays as it is while they move.
    for (const auto& [id, record] : index_) {
      const auto item = flags.find(id);
      const bool found = item != flags.end();
      // An id missing from the reported items is treated like a hidden one.
      SetMenuVisibility(id, found && (item->second & MENUITEM_HIDDEN) == 0);
      // Runs after the visibility change, so a control that was just hidden only stores the flags,
      // while a listed one is re-created if its read-only flag changed.
      if (readWriteCondition_ && found) ChangeHandling(id, item->second, HandlingKind::MenuFlags);
    }
  }
  UpdatePlaceholders(menuItemsExt);
  return S_OK;
}

HRESULT CDisplayDlgControl::SetHandling(const std::string& varId, const Variant& handling) {
  const auto value = static_cast<std::int32_t>(handling.WholeValue());
  ChangeHandling(varId, value, HandlingKind::Handling);
  return S_OK;
}

// Stores the new value in the record and re-creates a listed control when it differs. A hidden
// control has no host, so storing is enough: ReactivateControl applies the handling when it is
// shown again.
void CDisplayDlgControl::ChangeHandling(const std::string& varId, std::int32_t value, HandlingKind kind) {
  auto store = [&](CDisplayControl& record) {
    bool changed = false;
    switch (kind) {
      case HandlingKind::Handling:
        changed = value != record.handling;
        record.handling = value;
        break;
      case HandlingKind::MenuFlags:
        // Only a change of the read-only bit counts; values that differ just in the hidden bit are
        // stored without re-creating the control.
        changed = ((value ^ record.menuFlags) & MENUITEM_READONLY) != 0;
        record.menuFlags = value;
        break;
      case HandlingKind::WriteProtection:
        changed = value != record.writeProtected;
        record.writeProtected = value;
        break;
    }
    return changed;
  };
  if (auto hidden = hidden_.find(varId); hidden != hidden_.end()) {
    store(*hidden->second);
    return;
  }
  for (auto& record : controls_) {
    if (!record || record->variableId != varId) continue;
    // The value is stored before the element is tested, so an empty element keeps it too, though
    // it has nothing to re-create.
    if (store(*record) && !record->IsEmptyElement()) {
      record->DestroyHost();
      ReactivateControl(record.get(), record->index);
      LayoutDisplay();
    }
    return;
  }
}

HRESULT CDisplayDlgControl::SetDTMWriteHandling(std::int32_t writable) {
  const std::int32_t protectedNow = writable == 0 ? 1 : 0;
  if (protectedNow == writeProtected_) return S_OK;
  writeProtected_ = protectedNow;
  // The ids are copied first because ChangeHandling re-creates controls and lays out the dialog as
  // it goes.
  std::vector<std::string> ids;
  for (const auto& [id, record] : hidden_) ids.push_back(id);
  for (const auto& record : controls_)
    if (record) ids.push_back(record->variableId);
  for (const std::string& id : ids) ChangeHandling(id, protectedNow, HandlingKind::WriteProtection);
  return S_OK;
}

// Gives a record a new host and sets it up step by step, stopping at the first failure. The
// control is created before anything is sent to it, bound before it is placed and activated, and
// its observers are enabled last, when it can take values.
HRESULT CDisplayDlgControl::ReactivateControl(CDisplayControl* record, std::int32_t index) {
  if (!record) return S_FALSE;
  QWidget* focused = QApplication::focusWidget();
  // Remembers the focused widget of this dialog for a later RestoreFocus with null, but doesn't
  // replace one already remembered.
  if (focused && window_ && window_->isAncestorOf(focused) && !focusWindow_) focusWindow_ = focused;
  HRESULT result = record->CreateHost();
  if (result < 0) return result;
  // For the last position the order is left alone, since no listed control follows it.
  if (index < static_cast<std::int32_t>(controls_.size()) - 1) OrderFocusChain();
  result = record->SendType();
  if (result >= 0) result = record->SendCmdHandler();
  if (result >= 0) result = record->ApplyHandling();
  if (result >= 0) result = record->SendFontInfo();
  if (result >= 0) result = record->SendBaseDisplayDlg(Self());
  if (result >= 0) result = record->BindControl(BindingContext());
  if (result < 0) return result;
  if (record->control) {
    record->control->SetDisplayStyle(displayStyle_);
    record->control->SetDisplayConfirmation(displayConfirmation_);
  }
  record->PlaceHost();
  record->Activate(true);
  return record->control ? record->control->EnableObservers(GetStatus()) : S_OK;
}

// The focusable widgets of the listed controls follow each other in the list's order, so that a
// re-created control takes the focus order of its creation place.
void CDisplayDlgControl::OrderFocusChain() {
  if (!window_) return;
  std::map<QWidget*, std::vector<QWidget*>> focusable;
  // The focus chain is a ring, so the walk ends when it comes back to the window.
  for (QWidget* w = window_->nextInFocusChain(); w && w != window_; w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) == 0) continue;
    // Climbs to the direct child of the dialog window, the host, so that widgets are grouped by
    // control and keep their order within it.
    QWidget* host = w;
    while (host && host->parentWidget() != window_) host = host->parentWidget();
    if (host) focusable[host].push_back(w);
  }
  QWidget* last = nullptr;
  for (const auto& record : controls_) {
    if (!record || !record->hostWindow) continue;
    for (QWidget* w : focusable[record->hostWindow]) {
      if (last) QWidget::setTabOrder(last, w);
      last = w;
    }
  }
}

HRESULT CDisplayDlgControl::RestoreFocus(const ObjectPtr& fromWindow) {
  auto hosted = std::dynamic_pointer_cast<IHostedWidget>(fromWindow);
  if (QWidget* window = hosted ? hosted->Widget() : nullptr) {
    focusWindow_ = window;
    return S_OK;
  }
  // focusWindow_ turns null by itself when its widget is destroyed, so a control removed in the
  // meantime isn't given the focus. The command window gets the current and the wanted widget as a
  // message; the focus isn't set here.
  if (focusWindow_ && focusWindow_->isVisible() && commandWindow_) {
    SendWindowMessage(commandWindow_, {WM_QX_SETFOCUS,
                                       reinterpret_cast<std::intptr_t>(QApplication::focusWidget()),
                                       reinterpret_cast<std::intptr_t>(focusWindow_.data()),
                                       {}});
  }
  // Forgotten even if no message was sent, so that ReactivateControl can remember a new widget.
  focusWindow_.clear();
  return S_OK;
}

}  // namespace qv::display
