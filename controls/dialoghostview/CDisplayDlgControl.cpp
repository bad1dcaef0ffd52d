/*
 * Builds the controls of one display from the row table of the layout model. Initialize takes the
 * services and runs InitializeBody, which turns each row into a record through BuildRow and
 * AddControl, computes the layout, switches the observers on and places the controls. controls_
 * owns the records while index_ holds bare pointers to them by variable id, so both have to be
 * emptied together. The first pass also remembers the variable rows, from which later passes take
 * the id and type of placeholder rows. Disconnect takes everything down again and also runs from
 * the destructor.
 */
#include "controls/dialoghostview/CDisplayDlgControl.h"

#include "controls/dialoghostview/DialogWindow.h"
#include "controls/dialoghostview/PlaceholderMatching.h"
#include "interfaces/displaycontrols/ICommandWindow.h"
#include "interfaces/displaycontrols/IQXTypeConverter.h"
#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/HResultOf.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/sdk/ISDKDDProcessing.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::display {

using namespace qv::layout;

namespace {

// Smaller configured widths are raised to this: "12" gives 30, "250" stays 250.
constexpr std::int32_t kMaxValueWidthLowerBound = 30;

// Control type, VarType and handling type of a row from its ParType and ControlStyle; false for a
// style that a variable, method or empty element does not have.
bool RowTypes(std::int32_t parType, std::int32_t style, std::int32_t& varType, std::int32_t& handlingType,
              std::int32_t& controlType) {
  // Stays in force for images and for row types not listed below, which still count as accepted.
  controlType = CONTROL_UNKNOWN;
  switch (parType) {
    case PAR_VARIABLE:
      switch (style) {
        case CTRL_VAR_EDIT:
          // An edit row of a bit enumeration becomes a check box; this needs the variable's type
          // in varType on entry, while the other row kinds overwrite it.
          controlType = varType >= TYPE_DD_BIT_ENUM8 && varType <= TYPE_DD_BIT_ENUM32 ? CONTROL_CHECKBOX : CONTROL_EDIT;
          return true;
        case CTRL_VAR_STATIC:
          controlType = CONTROL_STATIC;
          return true;
        case CTRL_VAR_RADIO:
          controlType = CONTROL_RADIO;
          return true;
        case CTRL_VAR_CHECKBOX:
          controlType = CONTROL_CHECKBOX;
          return true;
        case CTRL_VAR_LIST:
          controlType = CONTROL_LIST;
          return true;
        case CTRL_VAR_COMBO:
          controlType = CONTROL_COMBO;
          return true;
        case CTRL_VAR_LED:
          controlType = CONTROL_LED;
          return true;
        default:
          return false;
      }
    case PAR_METHODE:
      if (style != CTRL_MET_BUTTON) return false;
      varType = TYPE_DD_BUTTON;
      controlType = CONTROL_BUTTON;
      return true;
    case PAR_MODULE:
      varType = TYPE_DD_MODULE;
      controlType = CONTROL_MODULE;
      return true;
    case PAR_IMAGE:
      varType = TYPE_DD_IMAGE;
      return true;
    case PAR_EMPTYELEMENT:
      if (style == CTRL_EMPTYFIELD) {
        varType = TYPE_DD_EMPTYFIELD;
        controlType = CONTROL_EMPTYFIELD;
      } else if (style == CTRL_NEWCOLUMN) {
        varType = TYPE_DD_NEWCOLUMN;
        controlType = CONTROL_NEWCOLUMN;
      } else {
        return false;
      }
      return true;
    case PAR_HEADLINE:
      varType = TYPE_DD_VISIBLE_STR;
      controlType = CONTROL_HEADLINE;
      // A headline is read-only whatever handling the caller passed in.
      handlingType = kREADONLY;
      return true;
    default:
      return true;
  }
}

bool IsPlaceholderId(const std::string& id) {
  std::int32_t number = 0;
  return ParseIndexedName(id, number);
}

// The leading decimal number of a text (0 without digits), as atoi reads it.
std::int32_t LeadingNumber(const std::string& text) {
  std::size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t value = 0;
  // The limit is tested before each digit, so the 64 bit value cannot overflow however long the
  // text is; a large positive number ends as 2147483647.
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 2147483648LL; ++i)
    value = value * 10 + (text[i] - '0');
  return static_cast<std::int32_t>(negative ? -value : std::min<std::int64_t>(value, 2147483647));
}

}  // namespace

CDisplayDlgControl::CDisplayDlgControl() : dialogBinding_(SDKAttribute::DDMenu) {}

CDisplayDlgControl::~CDisplayDlgControl() {
  // Comes first so that the control records go while the window they were created in still exists.
  // No shared pointer to the dialog is left at this point, so nothing called from here may use
  // Self(), which would throw.
  Disconnect();
  if (window_) delete window_.data();
}

ObjectPtr CDisplayDlgControl::Self() { return shared_from_this(); }

QWidget* CDisplayDlgControl::Widget() {
  if (!window_) {
    // The window's callbacks hold the dialog weakly: they do not keep it alive, and an event that
    // comes after its end does nothing.
    std::weak_ptr<CDisplayDlgControl> self = weak_from_this();
    DialogWindowEvents events;
    events.resized = [self] {
      if (auto dialog = self.lock()) dialog->OnResize();
    };
    events.scrolled = [self](bool horizontal, std::int32_t code, std::int32_t thumb) {
      if (auto dialog = self.lock())
        horizontal ? dialog->HorizontalScroll(code, thumb) : dialog->VerticalScroll(code, thumb);
    };
    events.keyPressed = [self](int key, bool control) {
      auto dialog = self.lock();
      // False tells the window that the key was not used, also when the dialog is gone.
      return dialog && dialog->ScrollByKey(key, control);
    };
    events.wheeled = [self](std::int32_t delta) {
      // The wheel distance goes into the high word, as in a Windows wheel message. The unsigned
      // cast keeps the shift of a negative distance well defined: -120 becomes 0xFF880000.
      if (auto dialog = self.lock())
        dialog->MouseWheel(static_cast<std::int32_t>(static_cast<std::uint32_t>(delta) << 16), 0);
    };
    window_ = new DialogWindow(std::move(events));
  }
  return window_;
}

HRESULT CDisplayDlgControl::GetControlWindow(QWidget*& window) {
  // Null until Widget() has made the window; the call succeeds either way.
  window = window_;
  return S_OK;
}

HRESULT CDisplayDlgControl::Initialize(const std::string& moduleId, const std::string& menuId,
                                       const std::string& displayId, const ObjectPtr& model,
                                       const ObjectPtr& sdkManager, const ObjectPtr& sdkDDProcessing,
                                       const ObjectPtr& sdkDDMenu, const ObjectPtr& commandWindow,
                                       const ObjectPtr& progressWindow, std::int32_t status, std::int32_t displayType) {
  // The status selects one of two observer slots.
  if (firstInitialisation_ && (status < 0 || status > 1)) return E_INVALIDARG;
  displayType_ = displayType;
  // A call that arrives while a pass is running only leaves a mark and returns S_FALSE. The outer
  // call then repeats the pass, so controls_ is never rebuilt in the middle of a build.
  if (++initialisationDepth_ > 1) {
    initialisationPending_ = true;
    --initialisationDepth_;
    return S_FALSE;
  }
  // Services and ids are taken only until a pass has got as far as the layout; later calls change
  // nothing here but the display type and rebuild the rows with the stored ones.
  if (firstInitialisation_) {
    moduleId_ = moduleId;
    menuId_ = menuId;
    displayId_ = displayId;
    layout_ = std::dynamic_pointer_cast<IGuiXmlModel>(model);
    model_ = layout_;
    sdkManager_ = std::dynamic_pointer_cast<ISDKObserverManager>(sdkManager);
    sdkDDProcessing_ = std::dynamic_pointer_cast<ISDKDDProcessing>(sdkDDProcessing);
    sdkDDMenus_[status] = std::dynamic_pointer_cast<ISDKDDMenu>(sdkDDMenu);
    SetStatus(status);
    commandWindow_ = commandWindow;
    progressWindow_ = progressWindow;
  }
  HRESULT result = InitializeBody();
  // The mark is cleared before the pass, so that a request made during the repeat causes one more.
  // Several requests in one pass are served by a single repeat, and the last result counts.
  while (initialisationPending_) {
    initialisationPending_ = false;
    result = InitializeBody();
  }
  --initialisationDepth_;
  return result;
}

HRESULT CDisplayDlgControl::InitializeBody() {
  // Without these three services no pass starts, and firstInitialisation_ stays set, so a later
  // call can still supply them.
  if (!layout_ || !sdkManager_ || !sdkDDProcessing_) return S_FALSE;
  Widget();
  if (firstInitialisation_) {
    ReadModuleFeatures();
    ReadMenuEntries();
    AttachDialogObserver();
  }
  std::shared_ptr<IQXTypeConverter> converter;
  const HRESULT created =
      HResultOf([&] { converter = std::dynamic_pointer_cast<IQXTypeConverter>(CreateObject(kQXTypeConverterProgId)); });
  if (created != S_OK) return created;
  if (!converter) return E_NOINTERFACE;

  std::string imagePath;
  Variant rows;
  std::int32_t readWrite = 0;
  const HRESULT items = TryValue([&] {
                          return layout_->GetDisplayItems(moduleId_, displayId_, imagePath, rows, readWrite);
                        }).value_or(E_FAIL);
  if (items < 0) return items;
  readWriteCondition_ = readWrite != 0;

  // S_FALSE counts as success below, so a display without rows still goes through the layout.
  HRESULT current = S_FALSE;
  if (rows.VarType() == (VT_ARRAY | VT_VARIANT)) {
    const VariantArray& table = rows.AsArray();
    // A table that is not two-dimensional counts as having no rows, yet the old controls are still
    // removed. If the value is no variant array at all, they stay.
    const std::int32_t rowCount = table.Dimensions() == 2 ? table.Rows() : 0;
    RemoveAllControls();
    // The records these pointers led to were freed one line above.
    index_.clear();
    // The progress bar takes its range as two 16 bit halves, the maximum in the high one: 12 rows
    // give 0x000C0000.
    SendProgress(PBM_SETRANGE, 0, static_cast<std::int64_t>(rowCount) << 16);
    SendProgress(PBM_SETSTEP, 1, 0);
    for (std::int32_t row = 0; row < rowCount; ++row) {
      current = BuildRow(table, row, current, converter);
      SendProgress(PBM_STEPIT, 0, 0);
    }
    // Runs after the loop because it needs the complete list of variable rows.
    if (firstInitialisation_ && hasPlaceholders_) LinkMenuEntriesToVariables();
    SendProgress(PBM_SETPOS, rowCount, 0);
  }
  if (current >= 0) current = ComputeLayout();
  if (current >= 0 && !firstInitialisation_) dialogBinding_.DisableObservers();
  firstInitialisation_ = false;
  if (current >= 0) {
    // The observers are switched on only once all rows are built and the layout is computed.
    EnableAllObservers();
    current = LayoutDisplay();
  }
  return current;
}

void CDisplayDlgControl::ReadModuleFeatures() {
  std::string value;
  // Without S_OK the setting keeps its value; with it, anything but the exact text "Disabled"
  // turns confirmation on.
  if (TryValue([&] { return layout_->GetModuleFeature(moduleId_, "DisplayConfirmation", value); }) == S_OK)
    displayConfirmation_ = value != "Disabled";
  // At most nine characters are accepted, so the number always fits into 32 bits.
  if (TryValue([&] { return layout_->GetModuleFeature(moduleId_, "DisplayMaxValueUnitWidth", value); }) == S_OK &&
      !value.empty() && value.size() <= 9)
    maxValueWidth_ = std::max(LeadingNumber(value), kMaxValueWidthLowerBound);
}

void CDisplayDlgControl::ReadMenuEntries() {
  Variant items;
  if (TryValue([&] { return layout_->GetMenuItems(moduleId_, menuId_, items); }).value_or(E_FAIL) < 0 ||
      items.VarType() != (VT_ARRAY | VT_VARIANT) || items.AsArray().Dimensions() != 2)
    return;
  const VariantArray& table = items.AsArray();
  for (std::int32_t row = 0; row < table.Rows(); ++row) {
    const std::string itemId = table.At(row, 0).IsString() ? table.At(row, 0).AsString() : std::string();
    std::string label, itemDisplay;
    std::int32_t conditional = 0, icon = 0xFFFF, type = 0;
    TryStep([&] { layout_->GetItemInfo(moduleId_, menuId_, itemId, label, conditional, icon, itemDisplay, type); });
    // Only variables are kept; other menu items have no row to be linked with.
    if (type != ITEM_VARIABLE) continue;
    DisplayMenuEntry entry;
    entry.itemId = itemId;
    const Variant& reference = table.At(row, 1);
    entry.belongsToDisplay = reference.IsString() && reference.AsString() == displayId_;
    entry.placeholder = ParseIndexedName(itemId, entry.number);
    menuEntries_.push_back(std::move(entry));
  }
}

void CDisplayDlgControl::AttachDialogObserver() {
  // Makes the call harmless to repeat; Disconnect clears the callback, after which a new one can
  // be attached.
  if (dialogStatusCallback_) return;
  auto callback = TryValue([] { return CreateObject(kStaticStatusCallbackProgId); }).value_or(nullptr);
  auto hook = std::dynamic_pointer_cast<IStaticStatusCallback>(callback);
  // Without a usable callback the dialog goes on, just without an observer of its own.
  if (!hook) return;
  dialogStatusCallback_ = callback;
  hook->SetMenuItemsExtWindow(Self());
  // The observed menu is set before the observer is attached, both for the current status.
  dialogBinding_.SetObservedItem(GetStatus(), sdkDDMenus_[GetStatus()]);
  dialogBinding_.AttachObserver("", sdkManager_, std::dynamic_pointer_cast<ISDKObserverCallback>(callback),
                                GetStatus());
}

HRESULT CDisplayDlgControl::BuildRow(const VariantArray& rows, std::int32_t row, HRESULT current,
                                     const std::shared_ptr<IQXTypeConverter>& converter) {
  std::vector<Variant> columns;
  // All cells are read before anything is changed, so a row that cannot be read leaves no
  // half-made entry.
  const HRESULT read = HResultOf([&] {
    for (std::int32_t column = 0; column < kDisplayItemColumns; ++column) columns.push_back(rows.At(row, column));
  });
  if (read != S_OK) return read;
  // A cell that is not a string reads as empty, and below, one that is not a number reads as 0.
  auto text = [&](std::int32_t column) {
    return columns[column].IsString() ? columns[column].AsString() : std::string();
  };
  auto number = [&](std::int32_t column) { return TryValue([&] { return columns[column].ToLong(); }).value_or(0); };

  std::int32_t varType = 0, handlingType = kREADWRITE, controlType = CONTROL_UNKNOWN;
  std::string parameterId = text(kColRef);
  const std::int32_t parType = number(kColParType);
  if (parType == PAR_METHODE || parType == PAR_VARIABLE) {
    current = TryValue([&] {
                return layout_->GetParameterType(parameterId, parType, varType, handlingType);
              }).value_or(E_FAIL);
  }
  if (parType == PAR_VARIABLE) {
    if (firstInitialisation_) {
      DisplayVariableEntry entry;
      entry.placeholder = ParseIndexedName(parameterId, entry.number);
      // The entry's position in variableEntries_, which LinkMenuEntriesToVariables stores in the
      // menu entry.
      entry.order = static_cast<std::int32_t>(variableEntries_.size());
      entry.rowIndex = row;
      entry.parameterId = parameterId;
      entry.varType = varType;
      hasPlaceholders_ = hasPlaceholders_ || entry.placeholder;
      variableEntries_.push_back(std::move(entry));
    } else {
      // On later passes a placeholder row takes id and type from its remembered entry instead of
      // the table. The search runs from the end, so the newest entry for the row decides.
      for (auto it = variableEntries_.rbegin(); it != variableEntries_.rend(); ++it) {
        if (it->rowIndex != row) continue;
        if (it->placeholder) {
          varType = it->varType;
          parameterId = it->parameterId;
        }
        break;
      }
    }
  }
  if (!RowTypes(parType, number(kColControlStyle), varType, handlingType, controlType) &&
      (parType == PAR_VARIABLE || parType == PAR_METHODE || parType == PAR_EMPTYELEMENT))
    current = S_FALSE;

  const bool repeatable =
      parType == PAR_MODULE || parType == PAR_IMAGE || parType == PAR_EMPTYELEMENT || parType == PAR_HEADLINE;
  // A second row for the same variable or method is dropped and the first one stays. Modules,
  // images, empty elements and headlines may repeat. An id that still has the indexed form of a
  // placeholder gets no control yet.
  if ((!repeatable && index_.count(parameterId) > 0) || IsPlaceholderId(parameterId) || current < 0) return current;

  auto record = std::make_unique<CDisplayControl>();
  const HRESULT converted =
      TryValue([&] {
        // The row's style too: a STATIC or LED row of a writable variable gets
        // no editor (the converter was given type and handling alone).
        return converter->GetControlProgId(varType, handlingType, number(kColControlStyle), record->controlClass);
      }).value_or(E_FAIL);
  if (converted < 0) return converted;
  record->parentWindow = window_.data();
  record->variableId = parameterId;
  record->labelRef = text(kColLabelRef);
  record->legend = text(kColLegend);
  record->displayCondition = number(kColDisplayCondition);
  record->alignment = text(kColAlign);
  record->formatControl = text(kColFormatControl);
  record->moduleId = moduleId_;
  record->menuId = menuId_;
  record->displayId = displayId_;
  record->parType = parType;
  record->varType = varType;
  record->controlType = controlType;
  record->handlingType = handlingType;
  if (parType == PAR_HEADLINE || parType == PAR_MODULE) {
    std::array<Variant, 7> font;
    // Seven neighbouring columns, beginning with the font name, are passed on unconverted.
    for (std::int32_t i = 0; i < 7; ++i) font[i] = columns[kColFontName + i];
    record->fontInfo = font;
  }
  return AddControl(std::move(record));
}

HRESULT CDisplayDlgControl::AddControl(std::unique_ptr<CDisplayControl> record) {
  // Each step runs only if those before it succeeded, and the record joins index_ and controls_
  // only after the last one. A failure therefore leaves both untouched.
  HRESULT result = record->CreateHost();
  if (result >= 0 && record->control) result = record->SendBaseDisplayDlg(Self());
  if (result >= 0) result = record->SendType();
  if (result >= 0) {
    record->commandWindow = commandWindow_;
    result = record->SendCmdHandler();
  }
  if (result >= 0) {
    record->writeProtected = writeProtected_;
    result = record->ApplyHandling();
  }
  if (result >= 0 && record->fontInfo) result = record->SendFontInfo();
  if (result >= 0 && record->parType == PAR_MODULE && record->control) {
    // A module created after a status change would otherwise miss it, so it gets the stored values
    // here.
    record->control->OnConnectionStatusChange(busId_, connectionStatus_);
    record->control->SetFunctionID(functionId_);
  }
  if (result >= 0) result = record->BindControl(BindingContext());
  if (result < 0) return result;  // the record goes with everything attached to it

  record->SendDisplaySettings(displayStyle_, displayConfirmation_, GetStatus());
  // emplace keeps the first record of an id. The pointer stays valid when the unique_ptr is moved
  // below, since the record itself does not move.
  if (!record->IsEmptyElement()) index_.emplace(record->variableId, record.get());
  // Read before the push, so it equals the record's position in controls_.
  record->index = static_cast<std::int32_t>(controls_.size());
  if (active_) record->Activate(true);
  controls_.push_back(std::move(record));
  return result;
}

void CDisplayDlgControl::LinkMenuEntriesToVariables() {
  for (DisplayMenuEntry& entry : menuEntries_) {
    if (!entry.belongsToDisplay) continue;
    for (const DisplayVariableEntry& variable : variableEntries_) {
      // The first variable row with the same id wins; an entry without a match keeps its initial
      // value.
      if (variable.parameterId != entry.itemId) continue;
      entry.variableEntry = variable.order;
      break;
    }
  }
}

DialogBindingContext CDisplayDlgControl::BindingContext() {
  return {model_, sdkManager_, sdkDDProcessing_, sdkDDMenus_[GetStatus()], Self(), moduleId_, menuId_, GetStatus()};
}

void CDisplayDlgControl::SendProgress(std::uint32_t message, std::int64_t wParam, std::int64_t lParam) const {
  if (progressWindow_) SendWindowMessage(progressWindow_, {message, wParam, lParam, {}});
}

void CDisplayDlgControl::RemoveAllControls() {
  controls_.clear();
  hidden_.clear();
}

void CDisplayDlgControl::EnableAllObservers() {
  // Empty elements are not in index_ and so are passed over.
  for (auto& [id, record] : index_) record->SwitchObservers(record->GetStatus());
  dialogBinding_.SwitchObserver(GetStatus());
}

HRESULT CDisplayDlgControl::Disconnect() {
  // The dialog's own observer is stopped and released before its callback is dropped; the services
  // are let go last, after the records and the type observers.
  dialogBinding_.DisableObservers();
  dialogBinding_.ReleaseObservers();
  if (auto hook = std::dynamic_pointer_cast<IStaticStatusCallback>(dialogStatusCallback_))
    hook->SetMenuItemsExtWindow(nullptr);
  dialogStatusCallback_.reset();
  genericNavigate_.reset();
  RemoveAllControls();
  index_.clear();
  for (auto it = variableEntries_.rbegin(); it != variableEntries_.rend(); ++it) DetachTypeObserver(*it);
  variableEntries_.clear();
  menuEntries_.clear();
  model_.reset();
  layout_.reset();
  sdkManager_.reset();
  sdkDDProcessing_.reset();
  sdkDDMenus_[GetStatus()].reset();
  return S_OK;
}

HRESULT CDisplayDlgControl::OnLanguageIDChange(const ObjectPtr& model) {
  // Goes to every control, unlike the connection and lock calls, which reach modules only.
  for (auto& record : controls_)
    if (record && record->control) record->control->OnLanguageIDChange(model);
  return S_OK;
}

HRESULT CDisplayDlgControl::OnConnectionStatusChange(const std::string& busId, std::int32_t status) {
  busId_ = busId;
  connectionStatus_ = status;
  ForModuleControls([&](IBaseDisplayCtrl& control) { control.OnConnectionStatusChange(busId, status); });
  return S_OK;
}

HRESULT CDisplayDlgControl::SetFunctionID(std::int32_t functionId) {
  // Only stored: a module receives it in AddControl, so it takes effect for modules created
  // afterwards.
  functionId_ = functionId;
  return S_OK;
}

void CDisplayDlgControl::ForModuleControls(const std::function<void(IBaseDisplayCtrl&)>& call) {
  for (auto& record : controls_)
    if (record && record->controlType == CONTROL_MODULE && record->control) call(*record->control);
}

HRESULT CDisplayDlgControl::LockGUI() {
  ForModuleControls([](IBaseDisplayCtrl& control) { control.LockGUI(); });
  return S_OK;
}

HRESULT CDisplayDlgControl::UnlockGUI() {
  ForModuleControls([](IBaseDisplayCtrl& control) { control.UnlockGUI(); });
  return S_OK;
}

HRESULT CDisplayDlgControl::SetGenericDtmGuiPtr(const ObjectPtr& genericDtmGui) {
  // Null keeps the earlier target, whereas an object without the navigation interface clears it.
  if (genericDtmGui) genericNavigate_ = std::dynamic_pointer_cast<ISTDGUIModuleNavigateCB>(genericDtmGui);
  return S_OK;
}

HRESULT CDisplayDlgControl::Navigate(std::int32_t value) {
  // Without a target the request is dropped and still reported as success.
  if (genericNavigate_) genericNavigate_->Navigate(value);
  return S_OK;
}

}  // namespace qv::display
