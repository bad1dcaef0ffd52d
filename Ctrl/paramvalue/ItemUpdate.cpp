/*
 * Turns the DD object behind a display item into what its control shows. UpdateControl finds the
 * page the item sits on, keeps a copy of the object in the item's tag and branches by kind to
 * UpdateAction or UpdateVariable. The variable path sets unit, help, label and visibility, then
 * the state bits, then the value by type code, and last the tool tip, which reads the state set
 * before it. The tag links the updates: the copy left by one call is the previous object of the
 * next.
 */
#include "Ctrl/paramvalue/ItemUpdate.h"

#include <cmath>
#include <memory>

#include "Ctrl/paramvalue/CtlText.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/displaystack/DisplayConstants.h"
#include "interfaces/displaystack/IDisplay.h"
#include "interfaces/displaystack/IDisplayItem.h"
#include "interfaces/displaystack/IDisplayItems.h"
#include "interfaces/displaystack/IParameterEditor.h"
#include "interfaces/displaystack/IValueFormatter.h"
#include "platform/automation/CFormat.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/NumberFormat.h"
#include "platform/automation/OleDate.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

constexpr std::size_t kHelpLength = 50;
constexpr const char* kDateRule = "2..93503";
constexpr const char* kPackedAsciiChars = "@-_ !-?";

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// An Empty factor counts as 1, so callers can compare the result with 1.0 to choose between an
// integer and a real editor.
double Scaling(const DDTypeInfo& type) {
  const Variant& factor = type.ScalingFactor();
  return factor.IsEmpty() ? 1.0 : CDbl(factor);
}

// Reads a number as an unsigned 32-bit pattern, for values that arrive as signed longs. Rounding
// to a signed 64-bit integer comes first, since converting a negative double straight to an
// unsigned type is undefined in C++. The result then wraps modulo 2^32: -1 becomes 4294967295.
std::uint32_t UnsignedPattern(const Variant& value) {
  const double number = CDbl(value);
  if (number < 0) return static_cast<std::uint32_t>(static_cast<std::int64_t>(std::llround(number)));
  return static_cast<std::uint32_t>(std::llround(number));
}

bool IsBound(const Variant& bound) { return !bound.IsNull() && !bound.IsEmpty(); }

// The formatter is created on first use and then kept. The static stays null when creation fails
// or the interface is lacking, so the next call tries again.
IValueFormatter& Formatter() {
  static std::shared_ptr<IValueFormatter> formatter;
  if (!formatter) {
    formatter = std::dynamic_pointer_cast<IValueFormatter>(CreateObjectByClsid(kValueFormatterClsid));
    if (!formatter) throw ComError(E_NOINTERFACE, "ToolsModule", "The value formatter offers no IValueFormatter");
  }
  return *formatter;
}

// An empty display format clears the editor's old one. The time scale 0 case must come second,
// because such a value is shown as time text and its time format replaces the one just set.
void SetValueFormat(IParameterEditor& editor, const DDTypeInfo& type) {
  editor.SetValueFormat(type.DisplayFormat().empty() ? std::string() : ctl::CFormatToVBFormat(type.DisplayFormat()));
  if (type.TypeCode() == DDTypeCode::TimeValue && type.TimeScale() == 0) editor.SetValueFormat(type.TimeFormat());
}

// The old rule is cleared before the new text is built, so the former limits do not stay behind if
// building it raises an error.
void SetValueRange(IParameterEditor& editor, const DDTypeInfo& type) {
  editor.SetValueRule({});
  editor.SetValueRule(ItemUpdate::ValueRangeText(type));
}

// The position of the value among the list's entries (the last equal one), -1 when none.
std::int32_t FindInList(IParameterEditor& editor, const Variant& value) {
  std::int32_t found = -1;
  for (std::int32_t i = 0; i < editor.ListCount(); ++i) {
    if (ValueEquals(editor.ItemData(i), value)) found = i;
  }
  return found;
}

// If the previous variable had the same enumeration, the entries of the last update are taken to
// be still in the editor and only the position is looked up. A value missing from them forces a
// refill, and one missing from the new list too ends as position -1. Editor positions start at 0
// while the DD list counts from 1, so entry 3 lands at position 2.
void ShowEnumeration(IDisplayItem& item, IParameterEditor& editor, const DDVariable& variable,
                     const DDVariable* previous) {
  editor.SetValueKind(vkList);
  const Variant value(CLng(variable.Value()));
  const auto& type = *variable.TypeInfo();
  std::int32_t position = -1;
  const bool sameList = previous && previous->TypeInfo()->CompareEnumeration(type);
  if (sameList) position = FindInList(editor, value);
  if (!sameList || position < 0) {
    const auto& values = type.EnumValues();
    const std::int32_t count = values ? values->Count() : 0;
    editor.SetListCount(static_cast<std::int16_t>(count));
    position = -1;
    for (std::int32_t i = 1; i <= count; ++i) {
      const auto& entry = values->Item(i);
      editor.SetListText(i - 1, Variant(ctl::ShownText(entry->Description())));
      editor.SetItemData(i - 1, Variant(entry->Value()));
      if (ValueEquals(Variant(entry->Value()), value)) position = i - 1;
    }
  }
  item.SetParamValue(Variant(position));
}

// The parameter value is a string with one digit per listed bit, in list order. With masks 1, 2
// and 4, the value 5 gives "101". A mask of several bits needs all of them: mask 6 against value 4
// gives '0'. A value that does not convert counts as 0, and a type without bits leaves the item's
// parameter value as it was.
void ShowBits(IDisplayItem& item, IParameterEditor& editor, const DDVariable& variable) {
  editor.SetValueKind(vkBitList);
  const std::int32_t value = TryValue([&] { return CLng(variable.Value()); }).value_or(0);
  const auto& bits = variable.TypeInfo()->BitEnumValues();
  const std::int32_t count = bits ? bits->Count() : 0;
  editor.SetListCount(static_cast<std::int16_t>(count));
  std::string text;
  for (std::int32_t i = 1; i <= count; ++i) {
    const auto& bit = bits->Item(i);
    editor.SetListText(i - 1, Variant(ctl::ShownText(bit->Description())));
    text += (value & bit->Mask()) == bit->Mask() ? '1' : '0';
  }
  if (count > 0) item.SetParamValue(Variant(text));
}

// The variable holds an element index, not a list position: with elements indexed 10, 20 and 30,
// the value 20 selects position 1. Without an array, or with an index it does not hold, the
// position is -1.
void ShowIndex(IDisplayItem& item, IParameterEditor& editor, const DDVariable& variable) {
  editor.SetValueKind(vkList);
  const std::int32_t value = CLng(variable.Value());
  const auto& array = variable.TypeInfo()->IndexArray();
  const auto elements = array ? array->Elements() : nullptr;
  const std::int32_t count = elements ? elements->Count() : 0;
  editor.SetListCount(static_cast<std::int16_t>(count));
  std::int32_t position = -1;
  for (std::int32_t i = 1; i <= count; ++i) {
    const auto& element = elements->Item(i);
    editor.SetListText(i - 1, Variant(ctl::ShownText(element->Description())));
    editor.SetItemData(i - 1, Variant(static_cast<std::int16_t>(element->Index())));
    if (element->Index() == value) position = i - 1;
  }
  item.SetParamValue(Variant(position));
}

// Returns false when the value cannot be decoded as a date.
bool ShowDate(IDisplayItem& item, IParameterEditor& editor, const DDVariable& variable) {
  editor.SetValueKind(vkDate);
  const auto date = ItemUpdate::DecodeHartDate(variable.Value());
  item.SetParamValue(date ? Variant::Date(*date) : Variant::Null());
  editor.SetValueRule(kDateRule);
  return date.has_value();
}

// Scales 1 to 3 turn the raw count into a real number in the scale's unit; the count is read as
// unsigned, so a negative long does not show as negative time. With scale 1, a count of 64000
// shows as 2. Scale 0 shows the formatter's text, with a blank value taken as count 0.
void ShowTimeValue(IDisplayItem& item, IParameterEditor& editor, const DDVariable& variable) {
  const auto& type = *variable.TypeInfo();
  const std::int32_t qualifier = type.TimeScale();
  if (qualifier >= 1 && qualifier <= 3) {
    editor.SetValueKind(vkReal);
    SetValueFormat(editor, type);
    item.SetParamValue(Variant(static_cast<double>(UnsignedPattern(variable.Value())) *
                               ItemUpdate::TimeScaleFactor(qualifier)));
    return;
  }
  editor.SetValueKind(vkTimeText);
  SetValueFormat(editor, type);
  const std::int32_t raw = Trim(CStr(variable.Value())).empty() ? 0 : CLng(variable.Value());
  item.SetParamValue(Variant(Formatter().FormatTime(type.TimeFormat(), raw)));
}

// Returns false when the value could not be shown as a valid value.
bool ShowValue(IDisplayItem& item, IParameterEditor& editor, const DDVariable& variable, const DDVariable* previous) {
  const auto& type = *variable.TypeInfo();
  const Variant& value = variable.Value();
  switch (type.TypeCode()) {
    case DDTypeCode::Float:
    case DDTypeCode::Double: {
      SetValueRange(editor, type);
      editor.SetValueKind(vkReal);
      SetValueFormat(editor, type);
      const auto scaled = TryValue([&] { return CDbl(value) * Scaling(type); });
      item.SetParamValue(scaled ? Variant(*scaled) : value);
      break;
    }
    case DDTypeCode::Integer: {
      SetValueRange(editor, type);
      const double scale = Scaling(type);
      // A factor other than 1 can give fractions, so the editor turns real: raw 25 with factor 0.1
      // shows as 2.5.
      editor.SetValueKind(scale == 1.0 ? vkInteger : vkReal);
      SetValueFormat(editor, type);
      item.SetParamValue(scale == 1.0 ? Variant(CLng(value)) : Variant(CDbl(value) * scale));
      break;
    }
    case DDTypeCode::Unsigned: {
      SetValueRange(editor, type);
      const double scale = Scaling(type);
      // Four-byte values go to a real editor even unscaled, because they can exceed the signed
      // long that CLng yields: 3000000000 fits a double but not a long.
      if (type.Size() < 4 && scale == 1.0) {
        editor.SetValueKind(vkInteger);
        item.SetParamValue(Variant(CLng(value)));
      } else {
        editor.SetValueKind(vkReal);
        const double number = type.Size() < 4 ? CDbl(value) : static_cast<double>(UnsignedPattern(value));
        item.SetParamValue(Variant(number * scale));
      }
      SetValueFormat(editor, type);
      break;
    }
    case DDTypeCode::Enumerated:
      ShowEnumeration(item, editor, variable, previous);
      break;
    case DDTypeCode::BitEnumerated:
      ShowBits(item, editor, variable);
      break;
    case DDTypeCode::Index:
      ShowIndex(item, editor, variable);
      break;
    case DDTypeCode::Ascii:
    case DDTypeCode::Password:
      editor.SetValueKind(vkText);
      editor.SetPasswordMode(type.TypeCode() == DDTypeCode::Password);
      item.SetParamValue(Variant(ctl::FilterCtrlChars(CStr(value))));
      editor.SetAllowedChars({});
      editor.SetMaxLength(static_cast<std::int16_t>(type.Size()));
      break;
    case DDTypeCode::PackedAscii:
      editor.SetValueKind(vkText);
      item.SetParamValue(value);
      editor.SetAllowedChars(kPackedAsciiChars);
      editor.SetMaxLength(static_cast<std::int16_t>(type.Size()));
      editor.SetUpperCase(true);
      break;
    case DDTypeCode::BitString:
      editor.SetValueKind(vkText);
      editor.SetAllowedChars("01");
      item.SetParamValue(Variant(ctl::FilterCtrlChars(CStr(value))));
      break;
    case DDTypeCode::Date:
    case DDTypeCode::Time:
    case DDTypeCode::DateAndTime:
    case DDTypeCode::Duration:
      return ShowDate(item, editor, variable);
    case DDTypeCode::TimeValue:
      ShowTimeValue(item, editor, variable);
      break;
    default:
      break;
  }
  return true;
}

// Clears the bits in kComputedStateBits first, so that a condition which no longer holds does not
// stick, and keeps the others. The page builder's marker thus outlives the update and makes the
// item read-only again. A variable waiting to be written gets the pending bit and not the error
// bit, even with an error code set.
std::int32_t StateBits(std::int32_t state, const DDVariable& variable, IGuiCtrl* view, bool editDisplayPage,
                       bool reviewPage) {
  state &= ~ItemUpdate::kComputedStateBits;
  const bool toBeWritten = variable.ToBeWritten();
  if (toBeWritten) state |= psChangedByUser;
  if (variable.IsDynamic()) {
    state |= psDynamic;
    if (view && !view->IsOnline()) state |= psDynamicOffline;
  }
  if (!variable.IsChecked()) state |= psHasToBeEdited;
  if (variable.InitialValue()) state |= psInitialValue;
  if (toBeWritten) {
    state |= psWritePending;
  } else if (variable.ErrorCode() != 0) {
    state |= psError;
  }
  if (!variable.CanWrite()) state |= psReadOnly;
  if (!variable.CheckValue(true)) state |= psOutOfRange;
  // An unavailable value is marked for editing unless something accounts for it: a pending write,
  // a dynamic or local variable, or an edit display page.
  if (!editDisplayPage && !variable.Available() && !toBeWritten && !variable.IsDynamic() && !variable.IsLocal()) {
    state |= psHasToBeEdited;
  }
  if (reviewPage) state |= psReadOnly;
  if ((state & ItemUpdate::kReadOnlyMarker) != 0) state |= psReadOnly;
  return state;
}

void UpdateVariable(const IDisplayItemPtr& item, const DDObject& object, const DDObject* previous, IGuiCtrl* view,
                    bool force, const IDisplayPtr& page, bool editDisplayPage, bool reviewPage) {
  const auto control = item->Control();
  const auto editor = std::dynamic_pointer_cast<IParameterEditor>(control);
  const auto variable = object.MakeVariable();
  if (!editor || !variable) return;

  // Text being typed must survive a refresh. The update is dropped when the editor reports a
  // change in the page's active item and neither force nor a pending write applies. If one of
  // these lookups fails, typing stays false and the update goes on.
  if ((item->ParamState() & psChangedByUser) != 0) {
    bool typing = false;
    TryStep([&] {
      if (!editor->ValueChanged() || force || variable->ToBeWritten()) return;
      const auto active = page ? page->GetActiveItem() : 0;
      typing = active > 0 && page->Items()->IndexOf(item) == active;
    });
    if (typing) return;
  }

  const auto& type = *variable->TypeInfo();
  // The old unit is read before it is overwritten, as the comparison below decides on a new
  // layout.
  const std::string before = editor->UnitText();
  std::string unit = Trim(ctl::ShownText(variable->UnitText().empty() ? variable->ConstantUnit() : variable->UnitText()));
  editor->SetUnitText(unit);
  // For a time value the scale decides the unit, whatever the DD names. Scale 0 has none, so the
  // unit is hidden; a scale outside 0 to 3 raises here, before any value is shown.
  if (type.TypeCode() == DDTypeCode::TimeValue) {
    unit = ItemUpdate::TimeScaleUnit(type.TimeScale());
    editor->SetUnitText(unit);
  }
  editor->SetShowUnit(!unit.empty());
  bool relayout = editor->Visible() && unit != before;

  std::string help = ctl::ShownText(variable->Help());
  if (ctl::CharCount(help) > kHelpLength) help = ctl::LeftChars(help, kHelpLength) + " ...";
  editor->SetHelpText(help);
  editor->SetLabelCaption(ctl::DoubleAmpersands(ctl::ShownText(variable->Label())));

  if (variable->Validity() != editor->Visible()) {
    editor->SetVisible(variable->Validity());
    relayout = true;
  }
  if (relayout && page) page->Relayout(false);

  std::int32_t state = StateBits(item->ParamState(), *variable, view, editDisplayPage, reviewPage);
  item->SetParamState(state);
  const auto previousVariable = previous ? previous->MakeVariable() : nullptr;
  if (!ShowValue(*item, *editor, *variable, previousVariable.get())) {
    // An undecodable date is shown as no value with the error mark, never as some other date.
    item->SetParamState(state | psError);
  }
  ItemUpdate::UpdateStateToolTip(item);
}

// Menus and edit displays are shown without a condition, a method only while it is valid.
// ActionState 0 alone enables the control, and a failing query disables it. Menus skip that step
// and keep the enabled state they have.
void UpdateAction(const IDisplayItemPtr& item, const DDObject& object) {
  const auto control = item->Control();
  const auto& untyped = object.UntypedObject();
  const std::string caption = untyped ? ctl::ShownText(untyped->Label()) : std::string();
  const std::int32_t kind = object.Kind();
  if (kind == DDItemKind::Menu) {
    control->SetVisible(true);
  } else if (kind == DDItemKind::EditDisplay) {
    control->SetVisible(true);
  } else {
    const auto method = object.Method();
    control->SetVisible(method ? method->Validity() : false);
  }
  if (kind != DDItemKind::Menu) {
    const auto actionState = TryValue([&] { return item->ActionState(); });
    control->SetEnabled(actionState && *actionState == 0);
  }
  control->SetCaption(caption);
}

}  // namespace

void ItemUpdate::UpdateControl(const IDisplayItemPtr& item, const DDObjectPtr& object, IGuiCtrl* view, bool force) {
  if (!item || !object) return;
  // The previous object has to be read before the tag is overwritten below. Without force, an item
  // that already shows an equal variable is left alone while the stored one is unavailable.
  const auto previous = item->Tag().As<DDObject>();
  if (!force && previous && object->IsEqual(*previous) && object->Kind() == DDItemKind::Variable) {
    const auto stored = previous->MakeVariable();
    if (stored && !stored->Available()) return;
  }

  IDisplayPtr page;
  bool editDisplayPage = false;
  bool reviewPage = false;
  // Failing to find the page does not stop the update: page stays null, which drops the typing
  // check and the relayout, and both flags stay false.
  TryStep([&] { page = item->Control()->Parent(); });
  TryStep([&] {
    if (!page) return;
    const auto shown = page->ExtraData().As<DDItem>();
    if (!shown || !shown->Definition()) return;
    const auto kind = shown->Definition()->Kind();
    editDisplayPage = kind == DDItemKind::EditDisplay;
    if (kind == DDItemKind::Menu) {
      if (const auto menu = std::dynamic_pointer_cast<DDMenu>(shown)) reviewPage = menu->Review();
    }
  });

  // The tag is set before the branch, so it names the new object even when UpdateVariable leaves
  // early because the user is typing.
  item->SetTag(Variant(object->GetCopy()));
  switch (object->Kind()) {
    case DDItemKind::Menu:
    case DDItemKind::EditDisplay:
    case DDItemKind::Method:
      UpdateAction(item, *object);
      break;
    case DDItemKind::Variable:
      UpdateVariable(item, *object, previous.get(), view, force, page, editDisplayPage, reviewPage);
      break;
    default:
      break;
  }
}

// One text is picked by rank: a check result of 1 to 6 beats the state bits, and among those the
// first match wins, so an item both out of range and read-only reports the range.
void ItemUpdate::UpdateStateToolTip(const IDisplayItemPtr& item) {
  IParameterEditorPtr editor;
  TryStep([&] { editor = std::dynamic_pointer_cast<IParameterEditor>(item->Control()); });
  if (!editor) return;
  const std::int32_t check = item->CheckResult();
  const std::int32_t state = item->ParamState();
  std::int32_t id = ctl::idsClickIcon;
  if (check >= 1 && check <= 6) {
    // The texts for check results 1 to 6 need consecutive ids: result 3 takes idsSpecificError +
    // 2.
    id = ctl::idsSpecificError + (check - 1);
  } else if ((state & psOutOfRange) != 0) {
    id = ctl::idsRangeCheckFailed;
  } else if ((state & psError) != 0) {
    id = ctl::idsSpecificError;
  } else if ((state & psHasToBeEdited) != 0) {
    id = ctl::idsHasToBeEdited;
  } else if ((state & psChangedByUser) != 0) {
    id = ctl::idsValueChanged;
  } else if ((state & psDynamic) != 0) {
    id = ctl::idsDynamicValue;
  } else if ((state & psInitialValue) != 0) {
    id = ctl::idsInitialValue;
  } else if ((state & psReadOnly) != 0) {
    id = ctl::idsReadOnly;
  }
  std::string tip = ctl::StandardText(id);
  // The rule is read back from the editor, so it has to be set before this call.
  if (id == ctl::idsRangeCheckFailed) tip += " (" + editor->ValueRule() + ")";
  editor->SetIcon2ToolTip(tip);
  if ((state & psWritePending) != 0 && (state & psError) != 0) item->SetParamState(state & ~psError);
}

// An unsigned value held as a negative long becomes its 32-bit pattern before scaling. NaN and the
// infinities get fixed texts ahead of any format; FormatRangeNumber finds no number in those and
// returns "", which leaves that limit open.
std::string ItemUpdate::ValueDisplayString(const Variant& value, const DDTypeInfo& type) {
  double number = CDbl(value);
  if (type.TypeCode() == DDTypeCode::Unsigned && number < 0) number = static_cast<double>(UnsignedPattern(value));
  const double scaled = number * Scaling(type);
  if (std::isnan(scaled)) return "IEEE#: NOT A NUMBER";
  if (std::isinf(scaled)) return scaled > 0 ? "IEEE#: +INFINITE" : "IEEE#: -INFINITE";
  const std::string& format = type.DisplayFormat();
  if (format.empty()) return Str(scaled);
  if (type.TypeCode() == DDTypeCode::Integer || type.TypeCode() == DDTypeCode::Unsigned) {
    return FormatNumber(scaled, ctl::CFormatToVBFormat(format));
  }
  return WithoutSignOfZero(CFormat(format, scaled));
}

std::string ItemUpdate::FormatRangeNumber(const std::string& displayText) {
  double number = 0;
  if (!TryParseNumber(Trim(displayText), number) || !std::isfinite(number)) return {};
  std::string text = Str(number);
  // Str puts a space or minus first and drops the zero before the point. " .5" gets its zero at
  // index 1 and becomes " 0.5", while " 12.5" has a digit there and stays.
  if (text.size() > 1 && text[1] == '.' && (text[0] == ' ' || text[0] == '-')) text.insert(text.begin() + 1, '0');
  return text;
}

// A missing limit leaves its side of ".." empty, except that an unsigned type cannot go below
// zero: a high limit of 50 alone gives "0.. 50". Ranges with neither limit are passed over. If
// nothing is left, an unsigned type still gets "0..", other types "".
std::string ItemUpdate::ValueRangeText(const DDTypeInfo& type) {
  const bool isUnsigned = type.TypeCode() == DDTypeCode::Unsigned;
  std::string rule;
  for (std::int32_t i = 0; i <= type.LastRangeIndex(); ++i) {
    const Variant low = type.MinValue(i);
    const Variant high = type.MaxValue(i);
    std::string text;
    if (IsBound(low)) {
      text = FormatRangeNumber(ValueDisplayString(low, type));
    } else if (isUnsigned && IsBound(high)) {
      text = "0";
    }
    text += "..";
    if (IsBound(high)) text += FormatRangeNumber(ValueDisplayString(high, type));
    if (text == "..") continue;
    if (!rule.empty()) rule += ";";
    rule += text;
  }
  if (rule.empty() && isUnsigned) rule = "0..";
  return rule;
}

// The three bytes hold day, month and year minus 1900, from high to low: 983932 is 0x0F037C, so
// day 15, month 3, year 124 + 1900 = 2024. Fractions, negative numbers and those above 24 bits are
// refused. Empty and Null are tested by themselves, since Empty converts to 0 and would pass the
// range check.
std::optional<double> ItemUpdate::DecodeHartDate(const Variant& value) {
  const auto number = TryValue([&] { return CDbl(value); });
  if (!number || value.IsEmpty() || value.IsNull() || *number < 0 || *number > 16777215.0 ||
      std::floor(*number) != *number) {
    return std::nullopt;
  }
  const auto packed = static_cast<std::int32_t>(*number);
  const int day = (packed >> 16) & 0xFF;
  const int month = (packed >> 8) & 0xFF;
  const int year = (packed & 0xFF) + 1900;
  return TryValue([&] { return DateSerial(year, month, day); });
}

std::string ItemUpdate::TimeScaleUnit(std::int32_t qualifier) {
  switch (qualifier) {
    case 0:
      return {};
    case 1:
      return "s";
    case 2:
      return "min";
    case 3:
      return "h";
    default:
      throw ComError(-2, "ToolsModule", "Undefined enumTimeScaleQualificationType");
  }
}

// The raw count runs at 32000 to the second; 1920000 is 32000 * 60 and 115200000 is 32000 * 3600.
// A count of 5760000 is therefore 180 s, 3 min or 0.05 h.
double ItemUpdate::TimeScaleFactor(std::int32_t qualifier) {
  switch (qualifier) {
    case 0:
      return 1.0;
    case 1:
      return 1.0 / 32000.0;
    case 2:
      return 1.0 / 1920000.0;
    case 3:
      return 1.0 / 115200000.0;
    default:
      throw ComError(-2, "ToolsModule", "Undefined enumTimeScaleQualificationType");
  }
}

}  // namespace qv
