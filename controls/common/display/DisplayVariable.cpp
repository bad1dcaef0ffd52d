// CDisplayVariable: the observer link, the information from the layout model, the help link and
// the language. The values and writes are in DisplayValues.cpp.

#include "controls/common/display/DisplayVariable.h"

#include <cctype>

#include "controls/common/display/LanguageText.h"
#include "interfaces/layoutmodel/IGuiXmlModel.h"

namespace qv::display {

using namespace qv::layout;

namespace {

// Gives null both for a null object and for one that is no IGuiXmlModel; the loaders answer that
// with S_FALSE and PrepareHelpLink with 1.
std::shared_ptr<IGuiXmlModel> ModelOf(const ObjectPtr& model) { return std::dynamic_pointer_cast<IGuiXmlModel>(model); }

// A failing answer of the layout model reaches the caller as a COM error of IGuiXmlModel.
HRESULT Checked(HRESULT result) {
  // Only negative results throw. S_FALSE passes through, so callers that need real data still
  // compare with S_OK.
  if (result < 0) throw ComError(result, IID_IGuiXmlModel, "The layout model failed.");
  return result;
}

void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
  // The search resumes behind the inserted text, so a replacement that contains the placeholder
  // itself is not expanded again and the loop ends.
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

// The variable id without a trailing "_" + digits.
std::string AnchorOfId(const std::string& id) {
  std::size_t end = id.size();
  while (end > 0 && std::isdigit(static_cast<unsigned char>(id[end - 1]))) --end;
  // "Temp_12" stops at end 5 and gives "Temp". "Temp12" has no underscore and "Temp_" no digits,
  // so both stay whole; "_12" stays too, because end >= 2 demands at least one character before
  // the underscore.
  if (end < id.size() && end >= 2 && id[end - 1] == '_') return id.substr(0, end - 1);
  return id;
}

}  // namespace

CDisplayVariable::CDisplayVariable(std::int32_t attributeCode) : attributeCode_(attributeCode) {}

CDisplayVariable::~CDisplayVariable() = default;

// ---- Observer link ----

HRESULT CDisplayVariable::AttachObserver(const std::string& variableId, const ObjectPtr& sdkManager,
                                         const std::shared_ptr<ISDKObserverCallback>& sink, std::int32_t slot) {
  // Manager and sink are taken from the first call that supplies them and then kept; different
  // ones passed later are ignored until ReleaseObservers clears both.
  if (!manager_ && sdkManager) manager_ = std::dynamic_pointer_cast<ISDKObserverManager>(sdkManager);
  if (!sink_ && sink) sink_ = sink;
  if (!manager_ || !sink_) return S_FALSE;
  if (slot < 0 || slot > 1) return E_FAIL;
  Slot& s = slots_[slot];
  // A failed attach also forgets the item, so one given through SetObservedItem must be set again;
  // otherwise the next attach looks it up by variable id.
  auto fail = [&] {
    s.item.reset();
    s.observable.reset();
    s.registration.reset();
    return E_FAIL;
  };
  // An item already in the slot, from SetObservedItem or an earlier attach, takes precedence over
  // variableId.
  if (!s.item) {
    ObjectPtr item;
    if (manager_->LookupItem(slot == 0, variableId, item) < 0 || !item) return fail();
    s.item = item;
  }
  s.observable.reset();
  if (manager_->GetObservable(s.item, s.observable) < 0 || !s.observable) return fail();
  s.registration.reset();
  if (s.observable->NewRegistration(attributeCode_, s.registration) < 0 || !s.registration) return fail();
  // The callback id goes out with the registration, so SetObserverID has to come before
  // AttachObserver. EnableObserver refuses the slot as long as the cookie is 0.
  s.registration->Register(s.callbackId, sink_, s.cookie);
  return S_OK;
}

void CDisplayVariable::SetObserverID(std::int32_t slot, std::int32_t callbackId) {
  if (slot == 0 || slot == 1) slots_[slot].callbackId = callbackId;
}

int CDisplayVariable::EnableObserver(std::int32_t slot) {
  if (slot < 0 || slot > 1) return 1;
  Slot& s = slots_[slot];
  // 1 means nothing was changed, which includes a slot that is already enabled.
  if (!s.registration || !s.cookie || s.enabled) return 1;
  s.registration->Enable(s.cookie);
  s.enabled = true;
  return 0;
}

int CDisplayVariable::DisableObserver(std::int32_t slot) {
  if (slot < 0 || slot > 1) return 1;
  Slot& s = slots_[slot];
  if (!s.registration || !s.cookie || !s.enabled) return 1;
  s.registration->Disable(s.cookie);
  s.enabled = false;
  return 0;
}

void CDisplayVariable::DisableObservers() {
  DisableObserver(0);
  DisableObserver(1);
}

int CDisplayVariable::SwitchObserver(std::int32_t slot) {
  if (IsEnabled(slot)) return 0;
  // Both slots are disabled first so that the two are not enabled together. With a slot outside 0
  // and 1 this leaves neither enabled.
  DisableObservers();
  EnableObserver(slot);
  return 0;
}

int CDisplayVariable::ReleaseObservers() {
  // The edit phases end first, while the DD processing and the menus are still held; both are
  // dropped further down.
  EndEdit(0);
  EndEdit(1);
  menus_[0].reset();
  menus_[1].reset();
  for (Slot& s : slots_) {
    // The registration is released with its cookie, so this must happen before the cookie is set
    // to 0.
    if (s.registration) s.registration->Release(s.cookie);
    s.registration.reset();
    s.observable.reset();
    s.item.reset();
    s.cookie = 0;
    s.callbackId = 0;
  }
  manager_.reset();
  sink_.reset();
  // The attribute code passed to the constructor is gone after this, and no method here sets it
  // again, so the object is not meant to be attached anew.
  attributeCode_ = -1;
  processing_.reset();
  return 0;
}

void CDisplayVariable::AppendVariableIdToToolTip(std::string& text) const {
  if (!text.empty()) text += "\r\n\r\n";
  text += "Variable: " + varId_;
}

// ---- Information from the layout model ----

HRESULT CDisplayVariable::LoadParameterInfo(const std::string& id, const std::string& labelRef,
                                            const std::string& legend, std::int32_t parType, const ObjectPtr& model) {
  auto layout = ModelOf(model);
  if (!layout) return S_FALSE;
  std::int32_t conditional = 0;
  const HRESULT result = Checked(layout->GetParameterInfo(id, labelRef, legend, parType, infoValue_, label_,
                                                          conditional, toolTip_, helpTopic_, helpRef_));
  // LoadConditionalLabels depends on this flag and does nothing until it is set. The id, label
  // reference and legend are stored only after the model call has succeeded, since Checked throws
  // before them.
  conditionalLabel_ = conditional != 0;
  varId_ = id;
  labelRef_ = labelRef;
  legend_ = legend;
  return result;
}

HRESULT CDisplayVariable::LoadParameterDatatype(const std::string& id, std::int32_t parType, const ObjectPtr& model) {
  auto layout = ModelOf(model);
  if (!layout) return S_FALSE;
  return Checked(
      layout->GetParameterDatatype(id, parType, varType_, sizeInBit_, conditionalAttribute_, storage_, handlingText_));
}

HRESULT CDisplayVariable::LoadParameterFormat(const std::string& id, std::int32_t parType, const ObjectPtr& model) {
  auto layout = ModelOf(model);
  if (!layout) return S_FALSE;
  return Checked(
      layout->GetParameterFormat(id, parType, format_, alignment_, displayCondition_, style_, conditionalFormat_));
}

HRESULT CDisplayVariable::LoadParameterType(const std::string& id, std::int32_t parType, const ObjectPtr& model) {
  auto layout = ModelOf(model);
  if (!layout) return S_FALSE;
  const HRESULT result = Checked(layout->GetParameterType(id, parType, varType_, handlingType_));
  // Types outside the range from TYPE_DD_ENUM8 to TYPE_DD_BIT_ENUM32, both ends included, have no
  // item list and get a display format instead.
  if (varType_ < TYPE_DD_ENUM8 || varType_ > TYPE_DD_BIT_ENUM32) {
    LoadParameterFormat(id, parType, model);
    return result;
  }
  // Enumerations are read as PAR_VARIABLE whatever parType the caller passed. The result of this
  // call is dropped, but a failure still leaves as a ComError.
  LoadParameterDatatype(id, PAR_VARIABLE, model);
  const HRESULT items = Checked(layout->GetParameterEnumItems(id, PAR_VARIABLE, enumItemsTable_));
  enumItems_.Build(enumItemsTable_);
  return items;
}

HRESULT CDisplayVariable::LoadConditionalLabels(const std::string& id, ConditionalLabelTable& table,
                                                const ObjectPtr& model) {
  auto layout = ModelOf(model);
  if (!conditionalLabel_ || !layout) return S_FALSE;
  Variant rows;
  const HRESULT result = Checked(layout->GetConditionalLabelData(id, rows));
  // The caller's table is untouched up to here; with S_OK it is emptied, and it stays empty when
  // the rows are no array of at least three columns.
  if (result != S_OK) return result;
  table.clear();
  if (!rows.IsArray() || rows.AsArray().Columns() < 3) return result;
  const auto& cells = rows.AsArray();
  auto text = [&](std::int32_t row, std::int32_t column) {
    const Variant& cell = cells.At(row, column);
    return cell.IsString() ? cell.AsString() : std::string();
  };
  for (std::int32_t row = 0; row < cells.Rows(); ++row) {
    const std::string ref = text(row, 0);
    if (ref.empty()) continue;
    auto [entry, added] = table.try_emplace(ref);
    const std::string label = text(row, 1), tip = text(row, 2);
    // Rows with the same reference are merged: the first creates the entry, later ones overwrite
    // only with text that is not empty. ("A", "Temp", "x") followed by ("A", "", "y") gives label
    // "Temp" and tooltip "y".
    if (added || !label.empty()) entry->second.label = label;
    if (added || !tip.empty()) entry->second.toolTip = tip;
  }
  return result;
}

int CDisplayVariable::SetSDKDDProcessing(const ObjectPtr& processing) {
  // An object of another type clears the processing set before and returns 1.
  processing_ = std::dynamic_pointer_cast<ISDKDDProcessing>(processing);
  return processing_ ? 0 : 1;
}

int CDisplayVariable::SetDDMenuID(const ObjectPtr& menu, const std::string& menuId, std::int32_t status) {
  if (status < 0 || status > 1) return 1;
  // The menu id is shared by both slots, while each slot has its own menu; PrepareHelpLink puts
  // the id in for [HELPMENUID].
  ddMenuId_ = menuId;
  menus_[status] = std::dynamic_pointer_cast<ISDKDDMenu>(menu);
  return menus_[status] ? 0 : 1;
}

void CDisplayVariable::GetFormat(std::string& format, std::int32_t& conditional) const {
  format = format_;
  conditional = conditionalFormat_;
}

// ---- Help ----

int CDisplayVariable::PrepareHelpLink(const ObjectPtr& model) {
  auto layout = ModelOf(model);
  if (!layout) return 1;
  std::string path, application, parameter;
  std::int32_t anchor = kEQTOID;
  Checked(layout->GetHelpFilePath(kHELPDTM, path, anchor));
  Checked(layout->GetSDKInitHelp(application, parameter));
  anchorType_ = anchor;
  // Only the desktop's opener is ever started; the application named by the host is kept for it.
  helpApplication_ = application.empty() ? kDefaultHelpApplication : application;
  // The topic and the id come from LoadParameterInfo (the id also from SetVarID), so these must be
  // set before the link is prepared.
  const std::string anchorText = anchor == kEQTOHELPTOPIC ? helpTopic_ : anchor == kEQTOID ? AnchorOfId(varId_) : "";
  if (parameter.empty()) {
    if (anchor == kNO) {
      helpTarget_ = path;
      return 0;
    }
    if (anchor == kEQTOID || anchor == kEQTOHELPTOPIC) {
      // Path "help.htm" and id "Temp_12" give "help.htm#Temp". Without an anchor text the target
      // is emptied, and CLinkLabel::SetLink then shows plain text.
      helpTarget_ = anchorText.empty() ? std::string() : path + "#" + anchorText;
      return anchorText.empty() ? 1 : 0;
    }
    return 1;
  }
  ReplaceAll(parameter, "[HELPFILEPATHNAME]", path);
  if (anchor == kNO) {
    helpTarget_ = parameter;
    return 0;
  }
  if (anchor == kEQTOID || anchor == kEQTOHELPTOPIC) {
    // With a parameter template an empty anchor text is no failure: the placeholder is just
    // removed and the result is 0.
    ReplaceAll(parameter, "[HELPTOPIC]", anchorText);
    ReplaceAll(parameter, "[HELPMENUID]", ddMenuId_);
    helpTarget_ = parameter;
    return 0;
  }
  return 1;
}

void CDisplayVariable::GetHelpInfo(std::string& application, std::string& target, std::int32_t& anchorType) const {
  application = helpApplication_;
  target = helpTarget_;
  anchorType = anchorType_;
}

// ---- Language ----

void CDisplayVariable::UpdateLanguage(const ObjectPtr& model) {
  // Set before the model is asked, so English remains when there is no model, when it throws or
  // when it answers other than S_OK.
  language_ = "en";
  auto layout = ModelOf(model);
  if (!layout) return;
  std::string language;
  if (Checked(layout->GetLanguage(language)) == S_OK) language_ = language;
}

std::string CDisplayVariable::SelectLanguageText(const std::string& text) const {
  return SelectLanguageSegment(text, language_);
}

}  // namespace qv::display
