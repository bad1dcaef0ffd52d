/*
 * Builds the header's grid of display controls from the layout model's header map and arranges
 * them with two logos in the owner window. InitializeHeader stores the references first, because
 * the logo and field loading that follows depends on them. CreateFields tries the map entries in a
 * fixed order, and CreateField turns an entry into a control, configures and binds it, and marks
 * its cell used. That mark decides which cells the layout, the broadcasts to the controls and the
 * removal touch. RunLayout measures the controls, has LayoutHeader compute the places and applies
 * them.
 */
#include "controls/headerview/CGuiHeaderBase.h"

#include "controls/base/Logger.h"
#include "interfaces/displaycontrols/DisplayControlTypes.h"
#include "interfaces/displaycontrols/IQXTypeConverter.h"
#include "interfaces/displaycontrols/IStaticDisplayCtrl.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/files/RegularFile.h"

namespace qv::display {
namespace {

using namespace qv::layout;

// The header map's key of the left logo.
constexpr const char* kLeftLogoKey = "LEFT";
// The value window the static control shows in the header.
constexpr std::uint32_t kHeaderValueStyle = 0x200;
constexpr std::int32_t kLedUnknownState = 13;
// Extra width RunLayout adds to the label part of an LED field.
constexpr std::int32_t kLedLabelWidth = 21;
constexpr std::int32_t kUnitGap = 5;

// A named header map entry and the grid cell it fills.
struct FieldKey {
  const char* key;
  std::int32_t mode;
  int row, column;
};

// The generic positions' mapping names: "V" row "H" column, each a single digit.
std::string GenericMapping(int row, int column) {
  // Row 1, column 2 gives "V1H2". The digit arithmetic holds only for indexes below 10.
  return {'V', static_cast<char>('0' + row), 'H', static_cast<char>('0' + column)};
}

// CreateField has already replaced HEADERVARTYPE_UNDEF by a concrete type, so the default catches
// only types the header does not know.
std::int32_t ControlTypeOf(std::int32_t headerVarType) {
  switch (headerVarType) {
    case HEADERVARTYPE_STATIC:
      return CONTROL_STATIC;
    case HEADERVARTYPE_LED:
      return CONTROL_LED;
    case HEADERVARTYPE_LED_HANDLING:
      return CONTROL_LED_HANDLING;
    case HEADERVARTYPE_MODULE:
      return CONTROL_MODULE;
    default:
      return CONTROL_UNKNOWN;
  }
}

// The observer slot of the fields: the online set observes the online model (slot 0), the offline
// set the offline model (slot 1).
std::int32_t ObserverSlot(std::int32_t status) { return status != 0 ? 0 : 1; }

bool IsLed(std::int32_t type) { return type == HEADERVARTYPE_LED || type == HEADERVARTYPE_LED_HANDLING; }

// An empty refusal means the file can be read. An empty path is rejected without asking.
bool Readable(const std::string& path) { return !path.empty() && RegularFileReadRefusal(path).empty(); }

// Our COLORREF (0x00BBGGRR) as the logos' background, red and blue swapped into Qt's order.
QRgb LogoBackground(std::int32_t colour) {
  // For example 0x00112233 has red 0x33 in its low byte and becomes 0xFF332211, with full alpha.
  const auto value = static_cast<std::uint32_t>(colour);
  return 0xFF000000u | ((value & 0xFFu) << 16) | (value & 0xFF00u) | ((value >> 16) & 0xFFu);
}

// Null when the control is null or does not offer a widget, so callers must check.
QWidget* HostedWindow(const ObjectPtr& control) {
  const auto hosted = std::dynamic_pointer_cast<IHostedWidget>(control);
  return hosted ? hosted->Widget() : nullptr;
}

}  // namespace

CGuiHeaderBase::CGuiHeaderBase() = default;

// In a destructor the call reaches this class's own RemoveFields. It skips unused fields, so a
// derived class may have removed them before.
CGuiHeaderBase::~CGuiHeaderBase() { RemoveFields(false); }

// The right logo's window is created once, as a child of the first owner. The left one is created
// only when there is an image for it.
void CGuiHeaderBase::SetOwnerWindow(QWidget* owner) {
  owner_ = owner;
  if (!rightLogoWindow_) {
    rightLogoWindow_ = new QWidget(owner);
    rightLogoWindow_->setObjectName("rightLogo");
  }
}

int CGuiHeaderBase::InitializeHeader(const ObjectPtr& model, const ObjectPtr& sdkManager,
                                     const ObjectPtr& sdkDDProcessing, const ObjectPtr& headerDialog,
                                     std::int32_t status, bool leftLogoOnTop, bool rightLogoOnTop, std::int32_t colour,
                                     const std::string& moduleId, std::int32_t functionId) {
  if (colour <= 0xFFFFFF) {
    rightLogo_.SetBackgroundColour(LogoBackground(colour));
    leftLogo_.SetBackgroundColour(LogoBackground(colour));
  }
  model_ = std::dynamic_pointer_cast<layout::IGuiXmlModel>(model);
  sdkManager_ = sdkManager;
  sdkDDProcessing_ = sdkDDProcessing;
  headerDialog_ = headerDialog;
  leftLogoOnTop_ = leftLogoOnTop;
  rightLogoOnTop_ = rightLogoOnTop;
  moduleId_ = moduleId;
  functionId_ = functionId;
  // The logos come before the fields because CreateFields ends in RunLayout, which needs the logo
  // windows and sizes. A logo that does not load has no effect on the result returned here.
  LoadVendorLogo();
  LoadLeftLogo(status);
  return CreateFields(status);
}

// Each pass of the loop overwrites the path, so the last entry of the model's array wins. Without
// references, or when reading the entries raises an error, the path keeps its earlier value, at
// first empty. A path that is not readable or an image that does not load leads to the built-in
// bitmap.
void CGuiHeaderBase::LoadVendorLogo() {
  if (HasReferences()) {
    if (!TryStep([this] {
          Variant logos;
          model_->GetLogo(LOGO_VENDOR, logos);
          if (!logos.IsArray()) return;
          const VariantArray& array = logos.AsArray();
          for (std::int32_t index = array.LBound(1); index <= array.UBound(1); ++index)
            vendorLogoPath_ = array.At(index).ToString();
        })) {
      Logger::Log("EXCEPTION: HeaderBase initialize failed (Logo)");
    }
  }
  rightLogo_.AttachWindow(rightLogoWindow_);
  if (!Readable(vendorLogoPath_) || rightLogo_.LoadImageFile(vendorLogoPath_) != 0)
    rightLogo_.LoadOwnResource(kVendorLogoBitmap);
}

// The general "LEFT" entry is tried first, then the one for the online or offline mode. The window
// stays only if the entry resolves to a readable file that loads; otherwise it is deleted, which
// also clears the QPointer that RunLayout tests.
void CGuiHeaderBase::LoadLeftLogo(std::int32_t status) {
  std::string parameterId, labelRef, statusId;
  std::int32_t origin = PAR_VARIABLE, type = 0;
  const bool found = model_ && (model_->GetHeaderVarRef(MODE_GENERAL, kLeftLogoKey, parameterId, origin, labelRef,
                                                        statusId, type) == S_OK ||
                                model_->GetHeaderVarRef(status != 0 ? MODE_ONLINE : MODE_OFFLINE, kLeftLogoKey,
                                                        parameterId, origin, labelRef, statusId, type) == S_OK);
  std::string path;
  if (found) model_->GetParameterRef(parameterId, origin, path);
  if (found && Readable(path) && owner_) {
    if (!leftLogoWindow_) {
      leftLogoWindow_ = new QWidget(owner_);
      leftLogoWindow_->setObjectName("leftLogo");
    }
    leftLogo_.AttachWindow(leftLogoWindow_);
    if (leftLogo_.LoadImageFile(path) == 0) {
      leftLogoWindow_->show();
      return;
    }
  }
  // Without a left logo the layout leaves it out.
  delete leftLogoWindow_.data();
}

// The order of the passes is the priority, since CreateField refuses a cell already used. Within a
// mode the named entries beat the generic ones, and everything general beats the online or offline
// entries. A general "V0H2", for instance, keeps "DEVICEMEASUREDVALUE1" out of row 0, column 2. An
// entry that cannot be built just leaves its cell free for a later pass; only a raised error makes
// the whole call return 1.
int CGuiHeaderBase::CreateFields(std::int32_t status) {
  if (!HasReferences()) return 1;
  const bool built = TryStep([&] {
    for (const FieldKey& field :
         {FieldKey{"DEVICENAME", MODE_GENERAL, 0, 0}, FieldKey{"DEVICETYPE", MODE_GENERAL, 1, 0},
          FieldKey{"DEVICETAG1", MODE_GENERAL, 0, 1}, FieldKey{"DEVICETAG2", MODE_GENERAL, 1, 1}})
      CreateField(field.key, field.mode, status, field.row, field.column);
    const auto generic = [&](std::int32_t mode) {
      for (int row = 0; row < kHeaderRows; ++row)
        for (int column = 0; column < kHeaderColumns; ++column) CreateField({}, mode, status, row, column);
    };
    generic(MODE_GENERAL);
    if (status != 0) {
      for (const FieldKey& field :
           {FieldKey{"DEVICEMEASUREDVALUE1", MODE_ONLINE, 0, 2}, FieldKey{"DEVICEMEASUREDVALUE2", MODE_ONLINE, 1, 2},
            FieldKey{"DEVICESTATUS", MODE_ONLINE, 2, 0}})
        CreateField(field.key, field.mode, status, field.row, field.column);
      generic(MODE_ONLINE);
    } else {
      for (const FieldKey& field :
           {FieldKey{"DEVICESAVEDDATE", MODE_OFFLINE, 0, 2}, FieldKey{"DEVICESAVEDTIME", MODE_OFFLINE, 1, 2}})
        CreateField(field.key, field.mode, status, field.row, field.column);
      generic(MODE_OFFLINE);
    }
  });
  if (!built) return 1;
  // Decided after all passes, because a later one can still fill the two fields that follow. The
  // field spans only if both stayed empty.
  HeaderField& lastRow = fields_[kSpanningField];
  lastRow.spans = lastRow.used && !fields_[kSpanningField + 1].used && !fields_[kSpanningField + 2].used;
  RunLayout();
  return 0;
}

// key empty: the generic position's own mapping name.
bool CGuiHeaderBase::CreateField(const std::string& key, std::int32_t mode, std::int32_t status, int row, int column) {
  // False leaves the cell unused: it lies outside the grid, is taken, has no map entry, or its
  // control could not be created or configured.
  if (row < 0 || row >= kHeaderRows || column < 0 || column >= kHeaderColumns) return false;
  HeaderField& field = fields_[static_cast<std::size_t>(HeaderFieldIndex(row, column))];
  if (field.used) return false;
  const std::string mapping = key.empty() ? GenericMapping(row, column) : key;
  std::string parameterId, labelRef, statusId;
  std::int32_t origin = PAR_VARIABLE, type = 0;
  if (model_->GetHeaderVarRef(mode, mapping, parameterId, origin, labelRef, statusId, type) != S_OK ||
      parameterId.empty())
    return false;
  // An entry without a type becomes an LED in the spanning cell and a static text elsewhere.
  if (type == HEADERVARTYPE_UNDEF)
    type = HeaderFieldIndex(row, column) == kSpanningField ? HEADERVARTYPE_LED : HEADERVARTYPE_STATIC;
  field.type = type;
  // An error raised while creating the control ends as an empty result, so one missing control
  // class costs only its own cell.
  const auto object =
      TryValue([&] { return CreateObject(type == HEADERVARTYPE_MODULE ? kModuleCtrl : kStaticDisplayCtrl); });
  auto control = object ? std::dynamic_pointer_cast<IBaseDisplayCtrl>(*object) : nullptr;
  if (!control) return false;
  QWidget* window = HostedWindow(*object);
  if (window && owner_) {
    window->setParent(owner_);
    window->show();
  }
  const ObjectPtr header = headerDialog_.lock();
  // A control without this interface skips the header styling and is otherwise treated alike.
  if (auto asStatic = std::dynamic_pointer_cast<IStaticDisplayCtrl>(*object)) {
    asStatic->ModifyStyleStatic(kHeaderValueStyle, 0, 0);
    asStatic->SetInHeader(1, header);
  }
  // Added even when the window is null, so that pop_back below takes back exactly this entry if
  // the configuration fails.
  windows_.emplace_back(window);
  field.window = window;
  field.control = control;
  const bool deviceStatus = HeaderFieldIndex(row, column) == kSpanningField;
  if (!ConfigureField(field, deviceStatus, mapping, mode, status, parameterId, origin, labelRef, statusId, *object)) {
    field.control.reset();
    windows_.pop_back();
    delete window;
    return false;
  }
  control->DisplayActivation(1);
  // Set last, so the layout, the broadcasts and the removal never meet a field that is only half
  // configured.
  field.used = true;
  field.variableId = field.type == HEADERVARTYPE_STATIC || IsLed(field.type) ? parameterId : std::string();
  return true;
}

// Two fields bound to the same variable both appear, so the list can hold duplicates.
std::vector<std::string> CGuiHeaderBase::ObservedVariables() const {
  std::vector<std::string> variables;
  for (const HeaderField& field : fields_)
    if (field.used && !field.variableId.empty()) variables.push_back(field.variableId);
  return variables;
}

// Any refusal returns false, and CreateField then drops the control and its window. The status
// variable is handed over before Bind, and the observers are enabled only after the binding and
// the start state are in place.
bool CGuiHeaderBase::ConfigureField(HeaderField& field, bool deviceStatus, const std::string& mapping,
                                    std::int32_t mode, std::int32_t status, const std::string& parameterId,
                                    std::int32_t origin, const std::string& labelRef, const std::string& statusId,
                                    const ObjectPtr& object) {
  IBaseDisplayCtrl& control = *field.control;
  auto asStatic = std::dynamic_pointer_cast<IStaticDisplayCtrl>(object);
  const bool led = IsLed(field.type);
  // Marks the spanning LED before Bind, so the control already knows its role when it gets its
  // variable. The other LEDs are marked after Bind.
  if (led && deviceStatus) control.SetIsDeviceStatus(1);
  if (field.type == HEADERVARTYPE_STATIC || led) {
    if (!statusId.empty() && asStatic && asStatic->SetStatusVarRef(statusId) != S_OK) return false;
    if (Bind(control, parameterId, labelRef, origin, field.type, "", status) != S_OK) return false;
  } else if (field.type == HEADERVARTYPE_MODULE) {
    control.SetBaseDisplayDlg(headerDialog_.lock());
    std::string id, progId, init;
    std::int32_t width = 0, height = 0;
    if (model_->GetHeaderCtrlInfo(mode, mapping, id, progId, init, width, height) != S_OK) return false;
    // The module entry's size travels through the font call, height in the fourth argument and
    // width in the fifth.
    if (control.SetFontInfo({}, {}, {}, Variant(height), Variant(width), {}, {}) != S_OK ||
        control.SetFunctionID(functionId_) != S_OK)
      return false;
    // For a module the label reference carries the ProgID and the legend carries the init string;
    // the id takes the variable's place.
    if (Bind(control, id, progId, origin, field.type, init, status) != S_OK) return false;
  }
  // Must follow Bind, which ends with SetState(0) and would overwrite the unknown state an LED
  // starts in.
  if (led) {
    if (asStatic) asStatic->SetStatePosition(DISPLAY_CENTER);
    control.SetIsDeviceStatus(1);
    control.SetState(Variant(kLedUnknownState));
  }
  if ((field.type == HEADERVARTYPE_STATIC || led) && asStatic && control.EnableObservers(ObserverSlot(status)) != S_OK)
    return false;
  return true;
}

// Each step runs only if the one before returned S_OK, and the first other result is passed back.
// Missing references give S_FALSE and a raised error gives E_FAIL, so callers must compare with
// S_OK. The type, module id and function id are set before SetVariableInfo, so the control has
// them when it receives its variable.
HRESULT CGuiHeaderBase::Bind(IBaseDisplayCtrl& control, const std::string& variableId, const std::string& labelRef,
                             std::int32_t origin, std::int32_t type, const std::string& legend, std::int32_t status) {
  if (!HasReferences()) return S_FALSE;
  const auto result = TryValue([&]() -> HRESULT {
    std::int32_t varType = 0, handling = 0;
    HRESULT step = model_->GetParameterType(variableId, origin, varType, handling);
    if (step == S_OK) step = control.SetType(origin, varType, ControlTypeOf(type));
    if (step == S_OK) step = control.SetModuleID(moduleId_);
    if (step == S_OK) step = control.SetFunctionID(functionId_);
    if (step == S_OK)
      step = control.SetVariableInfo(variableId, labelRef, legend, 0, "", "", model_, sdkManager_, sdkDDProcessing_,
                                     ObserverSlot(status));
    if (step == S_OK) step = control.SetState(Variant(0));
    return step;
  });
  return result ? *result : E_FAIL;
}

// Returns 0 without an owner window. Otherwise the sizes of all cells are collected first, since
// LayoutHeader places the whole grid at once; unused cells take part with an empty size.
std::int32_t CGuiHeaderBase::RunLayout() {
  if (!owner_) return 0;
  std::array<HeaderFieldSize, kHeaderFields> sizes{};
  for (std::size_t index = 0; index < fields_.size(); ++index) {
    HeaderField& field = fields_[index];
    HeaderFieldSize size;
    if (field.used) {
      size.used = true;
      size.spans = field.spans;
      size.led = IsLed(field.type);
      field.control->GetDimension(size.label, size.value, size.unit, size.height);
      // The unit is counted into the value width together with a gap: a value of 80 and a unit of
      // 20 give 80 + 20 + 5 = 105. Without a unit no gap is added.
      if (size.unit > 0) size.value += size.unit + kUnitGap;
      if (size.led) size.label += kLedLabelWidth;
    }
    field.size = size;
    sizes[index] = size;
  }
  const HeaderLogo left{static_cast<bool>(leftLogoWindow_), leftLogoOnTop_,
                        leftLogoWindow_ ? leftLogoWindow_->width() : 0};
  std::int32_t rightWidth = 0, rightHeight = 0;
  rightLogo_.GetBitmapSize(rightWidth, rightHeight);
  const HeaderLogo right{static_cast<bool>(rightLogoWindow_), rightLogoOnTop_, rightWidth};
  const HeaderPlacement placement = LayoutHeader(sizes, owner_->width(), left, right);
  // Column by column, as the placement is computed; the first refusal ends the sizing.
  bool sized = true;
  for (int column = 0; column < kHeaderColumns && sized; ++column) {
    for (int row = 0; row < kHeaderRows && sized; ++row) {
      const auto index = static_cast<std::size_t>(HeaderFieldIndex(row, column));
      const HeaderFieldPlace& place = placement.fields[index];
      // A refusal stops only the SetLayout calls. The windows are still moved and the height is
      // still returned.
      if (fields_[index].used) sized = fields_[index].control->SetLayout(place.label, place.value, place.unit) == S_OK;
    }
  }
  if (leftLogoWindow_) leftLogoWindow_->setVisible(placement.leftLogoShown);
  for (std::size_t index = 0; index < fields_.size(); ++index) {
    const HeaderField& field = fields_[index];
    // Both tests are needed: a used field may have no widget, or its widget may have been deleted
    // by its Qt parent.
    if (!field.used || !field.window) continue;
    const HeaderRect& rect = placement.fields[index].window;
    field.window->setGeometry(rect.x, rect.y, rect.width, rect.height);
    field.window->setVisible(placement.fields[index].shown);
  }
  if (rightLogoWindow_) rightLogoWindow_->setVisible(placement.rightLogoShown);
  PlaceLogos(owner_->width());
  return placement.neededHeight;
}

// Puts the right logo flush with the right edge and the left one at the origin. In a width of 664
// a right logo 100 wide starts at x = 564. A logo without a bitmap size keeps its geometry.
void CGuiHeaderBase::PlaceLogos(std::int32_t clientWidth) {
  std::int32_t width = 0, height = 0;
  if (rightLogoWindow_ && rightLogo_.GetBitmapSize(width, height) == 0) {
    rightLogoWindow_->setGeometry(clientWidth - width, 0, width, height);
    rightLogoWindow_->update();
  }
  if (leftLogoWindow_ && leftLogo_.GetBitmapSize(width, height) == 0) {
    leftLogoWindow_->setGeometry(0, 0, width, height);
    leftLogoWindow_->update();
  }
}

// With enableReconnect the references stay, so CreateFields can build the fields again. Without it
// they are dropped, and CreateFields returns 1 until InitializeHeader supplies new ones.
void CGuiHeaderBase::RemoveFields(bool enableReconnect) {
  for (HeaderField& field : fields_) {
    if (!field.used) continue;
    // Cleared before Disconnect, so that code walking the used fields meanwhile does not reach a
    // control that is going away.
    field.used = false;
    field.spans = false;
    // The local pointer holds the control until the end of the pass, after its window has been
    // deleted.
    const auto control = std::move(field.control);
    control->Disconnect();
    // The list entry goes while the pointer is still set; after the delete, field.window would
    // compare as null.
    std::erase(windows_, field.window);
    delete field.window.data();
  }
  if (!enableReconnect) {
    model_.reset();
    sdkManager_.reset();
    sdkDDProcessing_.reset();
    headerDialog_.reset();
  }
}

void CGuiHeaderBase::ChangeFieldLanguage(const ObjectPtr& model) {
  ForEachUsedControl([&](IBaseDisplayCtrl& control) { control.OnLanguageIDChange(model); });
}

// Each call has its own TryStep, so an error raised by one control does not keep the others from
// being called.
void CGuiHeaderBase::ForEachUsedControl(const std::function<void(IBaseDisplayCtrl&)>& call) {
  for (HeaderField& field : fields_)
    if (field.used) TryStep([&] { call(*field.control); });
}

}  // namespace qv::display
