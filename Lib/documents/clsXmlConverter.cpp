/*
 * Turns a DD variable into the FDT elements for its value, unit, ranges and status.
 * xmlConvertDtmVariable is the outermost step: it writes the value through xmlConvertValue and
 * xmlConvertVariant, which chooses the element by type code, then adds unit, ranges and status
 * where they exist. Smaller methods write single elements, and free text is escaped by
 * EncodeXmlValue on its way into an attribute. language_ serves the texts, and model_ is needed to
 * read unit variables. Failures differ by part: a failing range list is left out, while an
 * unreadable unit variable or an invalid date throws.
 */
#include "Lib/documents/clsXmlConverter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/common/modDDPrintF.h"
#include "Lib/documents/DdTimeFormat.h"
#include "Lib/documents/xmlTools.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/automation/CodePage.h"
#include "platform/automation/Conversions.h"
#include "platform/automation/OleDate.h"
#include "platform/com/HallmoorError.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

bool IsEmptyValue(const Variant& value) {
  // A numeric 0 is not empty, so a variable that holds 0 still gets its number written.
  return value.IsEmpty() || value.IsNull() || (value.IsString() && value.AsString().empty());
}

std::string Lower(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which
  // bytes above 127 would be where char is signed.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// Writes only what departs from "readable, not writable": a variable of that kind gets no
// attribute at all, a writable one gets writeAccess="1". xmlConvertValue, in contrast, states both
// attributes every time.
std::string AccessAttributes(const DDVariable& variable, const clsXmlConverter& converter) {
  std::string text;
  if (!variable.CanRead()) text += converter.xmlConvertAttribute("readAccess", Variant("0"));
  if (variable.CanWrite()) text += converter.xmlConvertAttribute("writeAccess", Variant("1"));
  return text;
}

}  // namespace

void clsXmlConverter::SetComponentModel(IDDComponentsPtr model) {
  model_ = std::move(model);
  // Reset before the model is asked, so that a language from an earlier model does not remain when
  // the new one is null or has no GUI.
  language_ = "en";
  if (model_) {
    if (auto gui = model_->DDGUI()) language_ = gui->LanguageID();
  }
}

std::string clsXmlConverter::ConvertLangText(const std::string& text) const {
  // Covers a converter whose model was never set and a GUI that reports an empty language.
  if (language_.empty()) language_ = "en";
  return LangText(text, Variant(language_));
}

std::string clsXmlConverter::xmlConvertAttribute(const std::string& attrName, const Variant& attrValue) const {
  return " " + attrName + "=\"" + xmlTools::EncodeXmlValue(attrValue) + "\"";
}

std::string clsXmlConverter::xmlConvertNumberData(const Variant& numberData) const {
  std::string number = xmlTools::EncodeXmlValue(numberData);
  // A number formatted with a decimal comma is brought to the point form: "3,5" becomes "3.5".
  std::replace(number.begin(), number.end(), ',', '.');
  // An empty text gives no element at all, which lets xmlConvertVariant see that there is no
  // content.
  if (number.empty()) return {};
  return "<fdt:NumberData number=\"" + number + "\"/>";
}

std::string clsXmlConverter::FormatXmlDate(double date) { return FormatIsoDate(date); }

std::string clsXmlConverter::xmlConvertTimeData(double date) const {
  return "<fdt:TimeData" + xmlConvertAttribute("time", Variant(FormatXmlDate(date))) + "/>";
}

std::string clsXmlConverter::xmlConvertBinaryVariable(const std::string& text) const {
  std::string hex;
  // The text is converted to the ANSI code page first, so the digits describe those bytes and not
  // the UTF-8 ones: "AB" gives "4142".
  for (const char byte : Utf8ToAnsi(text)) {
    char two[3];
    // Without the cast a byte such as 0xE9 would be sign-extended where char is signed, and the
    // three-character buffer would keep only "FF" instead of "E9".
    std::snprintf(two, sizeof two, "%02X", static_cast<unsigned char>(byte));
    hex += two;
  }
  return "<fdt:BinaryVariable" + xmlConvertAttribute("binData", Variant(hex)) + "/>";
}

std::string clsXmlConverter::xmlConvertStringData(const std::string& stringData) const {
  return "<fdt:StringData" + xmlConvertAttribute("string", Variant(ConvertLangText(stringData))) + "/>";
}

std::string clsXmlConverter::xmlConvertDisplay(const std::string& text) const {
  return "<fdt:Display" + xmlConvertAttribute("string", Variant(ConvertLangText(text))) + "/>";
}

std::string clsXmlConverter::EntryElement(const char* tag, std::int32_t Index, const std::string& Name,
                                          const std::string& desc) const {
  std::string text = std::string("<") + tag + xmlConvertAttribute("index", Variant(Index)) +
                     xmlConvertAttribute("name", Variant(ConvertLangText(Name)));
  // The descriptor is optional and is left out when empty, whereas index and name are written in
  // every entry.
  if (!desc.empty()) text += xmlConvertAttribute("descriptor", Variant(ConvertLangText(desc)));
  return text + "/>";
}

std::string clsXmlConverter::xmlConvertEnumeratorEntry(std::int32_t Index, const std::string& Name, const std::string& desc) const {
  return EntryElement("fdt:EnumeratorEntry", Index, Name, desc);
}

std::string clsXmlConverter::xmlConvertBitEnumeratorEntry(std::int32_t Index, const std::string& Name, const std::string& desc) const {
  return EntryElement("fdt:BitEnumeratorEntry", Index, Name, desc);
}

namespace {

// The entries of an enumeration or bit set in list order, each as an "fdt:EnumeratorEntry".
template <class List, class Key>
std::string EntryList(const clsXmlConverter& converter, const char* tag, const std::shared_ptr<List>& list, Key key) {
  // key picks the number used as index: the value for an enumeration, the mask for a bit set. A
  // null list gives the bare container element.
  std::string text = std::string("<") + tag + ">";
  if (list)
    for (const auto& entry : *list) text += converter.xmlConvertEnumeratorEntry(key(*entry), entry->Description(), entry->Help());
  return text + "</" + tag + ">";
}

}  // namespace

std::string clsXmlConverter::xmlConvertEnumeratorEntries(const std::shared_ptr<const DDEnumValueList>& EnumeratorEntries) const {
  return EntryList(*this, "fdt:EnumeratorEntries", EnumeratorEntries, [](const DDEnumValue& e) { return e.Value(); });
}

std::string clsXmlConverter::xmlConvertBitEnumeratorEntries(const std::shared_ptr<const DDBitEnumValueList>& BitEnumeratorSet) const {
  return EntryList(*this, "fdt:BitEnumeratorEntries", BitEnumeratorSet, [](const DDBitEnumValue& e) { return e.Mask(); });
}

std::string clsXmlConverter::xmlConvertVariable(std::int32_t xIndex, const std::string& xName, const std::string& desc) const {
  return "<fdt:Variable>" + xmlConvertEnumeratorEntry(xIndex, xName, desc) + "</fdt:Variable>";
}

std::string clsXmlConverter::xmlConvertBitVariable(const DDVariablePtr& Variable) const {
  const auto& bits = Variable->TypeInfo()->BitEnumValues();
  std::string entries;
  auto collect = [&](const Variant& value) {
    const std::int64_t number = CLng(value);
    if (number == 0 || !bits) return;
    for (const auto& entry : *bits)
      if ((number & entry->Mask()) == entry->Mask())
        entries += xmlConvertEnumeratorEntry(entry->Mask(), entry->Description(), entry->Help());
  };
  // The default value is used only when the current value cannot be converted. A current value of
  // 0 is a success with no entries, so the default is not consulted then. The conversion comes
  // first in collect, so a failed attempt has added nothing to entries.
  if (!TryStep([&] { collect(Variable->Value()); }) && !TryStep([&] { collect(Variable->DefaultValue()); }))
    return "<fdt:BitVariable></fdt:BitVariable>";
  return "<fdt:BitVariable>" + entries + "</fdt:BitVariable>";
}

std::string clsXmlConverter::xmlConvertBitEnumeratorVariable(const DDVariablePtr& Variable) const {
  const auto& bits = Variable->TypeInfo()->BitEnumValues();
  std::string text = "<fdt:BitEnumeratorVariable>" + xmlConvertBitVariable(Variable);
  if (bits && bits->Count() > 0) text += xmlConvertBitEnumeratorEntries(bits);
  return text + "</fdt:BitEnumeratorVariable>";
}

// Writes the selected entry first and the full list after it. The selection tries the entry
// matching the current value, then one found through the default value, and then the fallbacks
// below, so one entry is written whichever branch is taken.
std::string clsXmlConverter::xmlConvertEnumeratorVariable(const DDVariablePtr& Variable) const {
  const auto& type = Variable->TypeInfo();
  const auto& values = type->EnumValues();
  std::string entry;
  // TryValue turns a value that cannot be converted into null, just like a value without an entry,
  // and both lead on to the next branch.
  if (auto current = TryValue([&] { return type->FindEnumValue(CLng(Variable->Value())); }).value_or(nullptr)) {
    entry = xmlConvertVariable(CLng(Variable->Value()), current->Description(), current->Help());
  } else if (auto byDefault = TryValue([&] { return values ? values->Item(CInt(Variable->DefaultValue())) : nullptr; })
                                  .value_or(nullptr)) {
    entry = xmlConvertVariable(CLng(Variable->DefaultValue()), byDefault->Description(), Variable->Help());
  } else if (!values || values->Count() == 0) {
    // xmlConvertVariant calls this method only for a non-empty list, but xmlConvertUnit does not
    // check, so a unit variable without values ends up here.
    entry = xmlConvertVariable(0, "unknown", "undefine");
  } else {
    entry = xmlConvertVariable(CLng(Variable->Value()), values->Item(1)->Description(), Variable->Help());
  }
  std::string text = "<fdt:EnumeratorVariable>" + entry;
  if (values && values->Count() > 0) text += xmlConvertEnumeratorEntries(values);
  return text + "</fdt:EnumeratorVariable>";
}

std::string clsXmlConverter::xmlConvertSubstituteType(const std::string& substituteType) const {
  return "<fdt:SubstituteType " + xmlConvertAttribute("substituteType", Variant(substituteType)) + "/>";
}

std::string clsXmlConverter::xmlConvertSubstituteValue(const DDVariablePtr& Variable) const {
  return "<fdt:SubstituteValue>" + xmlConvertVariant(Variable) + "</fdt:SubstituteValue>";
}

std::string clsXmlConverter::xmlConvertStaticValue(const Variant& staticValue) const {
  return "<StaticValue" + xmlConvertAttribute("staticValue", staticValue) + "/>";
}

std::string clsXmlConverter::xmlConvertAlarm() const { RaiseFrameError(E_NOTIMPL, ""); }

std::string clsXmlConverter::xmlConvertAlarms() const { RaiseFrameError(E_NOTIMPL, ""); }

bool clsXmlConverter::HasUnit(const DDVariable& Variable) const {
  return !Variable.ConstantUnit().empty() || Variable.UnitVariable() != nullptr;
}

std::string clsXmlConverter::xmlConvertUnit(const DDVariablePtr& Variable) const {
  std::string text = "<fdt:Unit" + AccessAttributes(*Variable, *this) + ">";
  // The constant unit wins over a unit variable. With neither, an empty fdt:Variable is written;
  // callers that want no unit element in that case ask HasUnit first.
  if (!Variable->ConstantUnit().empty()) {
    text += "<fdt:EnumeratorVariable><fdt:Variable>" + xmlConvertEnumeratorEntry(251, Variable->ConstantUnit(), "") +
            "</fdt:Variable></fdt:EnumeratorVariable>";
  } else if (!Variable->UnitVariable()) {
    text += "<fdt:EnumeratorVariable><fdt:Variable></fdt:Variable></fdt:EnumeratorVariable>";
  } else {
    IDDKernelPtr kernel = model_ ? model_->DDKernelExtension() : nullptr;
    // A missing model matters only on this path: variables without a unit, or with a constant one,
    // are converted without it.
    if (!kernel) throw ComError(E_POINTER, "clsXmlConverter", "No component model to read the unit variable from.");
    DDVariablePtr unit = kernel->ReadVariable(Variable->UnitVariable());
    if (!unit) throw ComError(E_FAIL, "clsXmlConverter", "The unit variable \"" + Variable->UnitVariable()->Name() + "\" cannot be read.");
    text += xmlConvertEnumeratorVariable(unit);
  }
  return text + "</fdt:Unit>";
}

std::string clsXmlConverter::xmlConvertLowerRange(const Variant& minValue) const {
  // A null limit keeps the element but leaves it empty, so an open range still shows both ends.
  return "<fdt:LowerRange>" + (minValue.IsNull() ? std::string() : xmlConvertNumberData(minValue)) + "</fdt:LowerRange>";
}

std::string clsXmlConverter::xmlConvertUpperRange(const Variant& maxValue) const {
  return "<fdt:UpperRange>" + (maxValue.IsNull() ? std::string() : xmlConvertNumberData(maxValue)) + "</fdt:UpperRange>";
}

std::string clsXmlConverter::xmlConvertRange(const DDVariablePtr& Variable, const Variant& minValue, const Variant& maxValue) const {
  const auto& type = Variable->TypeInfo();
  // The limits are formatted as the variable's own values are displayed, then written as numbers.
  // A null limit becomes "", for which xmlConvertNumberData writes nothing.
  auto display = [&](Variant limit) {
    return Variant(limit.IsNull() ? std::string() : GetValueDisplayString(limit, type));
  };
  std::string text = "<fdt:Range>" + xmlConvertLowerRange(display(minValue)) + xmlConvertUpperRange(display(maxValue));
  if (HasUnit(*Variable)) text += xmlConvertUnit(Variable);
  return text + "</fdt:Range>";
}

std::string clsXmlConverter::xmlConvertRanges(const DDVariablePtr& Variable) const {
  // The whole list is built inside TryValue, so one limit or unit that fails drops all ranges and
  // the caller gets "".
  return TryValue([&] {
           const auto& type = Variable->TypeInfo();
           const std::int32_t last = type->LastRangeIndex();
           // The index is that of the last range, so one range gives 0 and no range a negative
           // number.
           if (last < 0) return std::string();
           std::string ranges;
           for (std::int32_t i = 0; i <= last; ++i) {
             const Variant low = type->MinValue(i);
             const Variant high = type->MaxValue(i);
             // A range without either limit says nothing and is skipped; one limit is enough to
             // keep it. If all are skipped, the enclosing element is omitted too.
             if (low.IsNull() && high.IsNull()) continue;
             ranges += xmlConvertRange(Variable, low, high);
           }
           if (ranges.empty()) return std::string();
           return "<fdt:Ranges" + AccessAttributes(*Variable, *this) + ">" + ranges + "</fdt:Ranges>";
         })
      .value_or(std::string());
}

// Decides whether xmlConvertVariant masks the text. Type 9 is a password whatever its name; types
// 7, 8 and 10 count as one when the name contains "passwd" or "password" in any case, so
// "UserPassword" matches. Other types, and a variable without type information, do not count.
bool clsXmlConverter::IsPasswordVariable(const DDVariable& Variable) {
  const std::int32_t code = Variable.TypeInfo() ? Variable.TypeInfo()->TypeCode() : -1;
  if (code == 9) return true;
  if (code < 7 || code > 10 || !Variable.Definition()) return false;
  const std::string name = Lower(Variable.Definition()->Name());
  return name.find("passwd") != std::string::npos || name.find("password") != std::string::npos;
}

// Chooses the element by type code and returns "" when there is nothing to write, such as an empty
// number or an enumeration without entries. xmlConvertValue relies on that "" to switch to the
// display text.
std::string clsXmlConverter::xmlConvertVariant(const DDVariablePtr& Variable) const {
  const auto& type = Variable->TypeInfo();
  const std::int32_t code = type->TypeCode();
  const Variant& value = Variable->Value();
  const bool empty = IsEmptyValue(value);
  std::string dataType = ConvertTypeToString(code);
  std::string content;
  switch (code) {
    case 0: case 1: case 2: case 3: case 6:
      if (!empty) content = xmlConvertNumberData(value);
      break;
    case 4:
      if (type->EnumValues() && type->EnumValues()->Count() > 0) content = xmlConvertEnumeratorVariable(Variable);
      break;
    case 5:
      if (type->BitEnumValues() && type->BitEnumValues()->Count() > 0) content = xmlConvertBitEnumeratorVariable(Variable);
      break;
    case 7: case 8: case 9: case 10:
      // The mask takes the place of the value before any XML is built, so the password itself does
      // not get into the document. An empty text still yields a StringData element here, unlike
      // the empty numbers above.
      content = xmlConvertStringData(IsPasswordVariable(*Variable) ? std::string(kPasswordMask) : CStr(value));
      break;
    case 11:
      if (!empty) content = xmlConvertHartDate(CLng(value));
      break;
    case 12: case 13: case 14:
      if (!empty) content = xmlConvertTimeData(CDate(value));
      break;
    case 15:
      if (empty) break;
      // The scale decides both the number and the data type: 1 to 3 give a scaled "float", 0 a
      // formatted text as "ascii". Any other scale leaves content empty, so the "unsigned" from
      // ConvertTypeToString is not written for this type.
      if (type->TimeScale() >= 1 && type->TimeScale() <= 3) {
        // Indexed by the scale; entry 0 only fills the place and is not read. Each step divides by
        // a further 60: a raw value of 1920000 is 60 with scale 1 and 1 with scale 2.
        static constexpr double kScale[] = {0, 1.0 / 32000, 1.0 / 1920000, 1.0 / 115200000};
        dataType = "float";
        content = xmlConvertNumberData(Variant(CDbl(value) * kScale[type->TimeScale()]));
      } else if (type->TimeScale() == 0) {
        dataType = "ascii";
        content = xmlConvertStringData(FormatDdTimeValue(CDbl(value), type->TimeFormat()));
      }
      break;
    default:
      break;
  }
  if (content.empty()) return {};
  return "<fdt:Variant dataType=\"" + dataType + "\">" + content + "</fdt:Variant>";
}

// Unpacks one byte each for day, month and years since 1900, from high to low: 983928 is 0x0F0378,
// so day 15, month 3 and 120 + 1900 = 2020.
std::string clsXmlConverter::xmlConvertHartDate(std::int32_t packed) const {
  const int day = (packed >> 16) & 0xFF;
  const int month = (packed >> 8) & 0xFF;
  const int year = (packed & 0xFF) + 1900;
  // The bytes can hold impossible dates. A packed 0 means day 0 of month 0 and throws, and the
  // error passes through xmlConvertVariant to whoever asked for the variable.
  if (!IsValidDate(year, month, day))
    throw ComError(VbError(VbErrorCode::InvalidProcedureCall), "clsXmlConverter",
                   "The HART date " + std::to_string(packed) + " is no valid date.");
  return xmlConvertTimeData(DateSerial(year, month, day));
}

std::string clsXmlConverter::xmlConvertValue(const DDVariablePtr& Variable, bool bForceReadOnly) const {
  // bForceReadOnly can only take write access away: a variable that is not writable stays so, and
  // readAccess is unaffected.
  std::string text = "<fdt:Value" + xmlConvertAttribute("readAccess", Variant(Variable->CanRead() ? "1" : "0")) +
                     xmlConvertAttribute("writeAccess", Variant(!Variable->CanWrite() || bForceReadOnly ? "0" : "1")) + ">";
  std::string variant = xmlConvertVariant(Variable);
  // Ensures that the value element has content when the type has no variant form or the value is
  // empty.
  if (variant.empty()) variant = xmlConvertDisplay(GetVariableDisplayString(Variable));
  return text + variant + "</fdt:Value>";
}

std::string clsXmlConverter::xmlConvertStatusInformation(const DDVariablePtr& Variable) const {
  // The same test sets statusFlag in xmlConvertDtmVariable, so "error" there goes together with
  // this element.
  if (Variable->ErrorCode() == 0) return {};
  std::int32_t n = Variable->ErrorCode();
  if (n < 0) n -= 32768;
  return "<fdt:StatusInformation>" + xmlConvertEnumeratorEntry(n, "Error" + std::to_string(n), Variable->ErrorText()) +
         "</fdt:StatusInformation>";
}

std::string clsXmlConverter::xmlConvertDtmVariable(const DDVariablePtr& Variable, bool bForceReadOnly,
                                                   const std::string& Description) const {
  std::string text = "<fdt:DtmVariable" + xmlConvertAttribute("name", Variant(Variable->Definition()->Name())) +
                     xmlConvertAttribute("descriptor", Variant(Description)) +
                     xmlConvertAttribute("statusFlag", Variant(Variable->ErrorCode() != 0 ? "error" : "ok")) + ">";
  text += xmlConvertValue(Variable, bForceReadOnly);
  // The unit is written outside any TryValue, so a unit variable that cannot be read makes the
  // whole conversion throw, although the same failure inside xmlConvertRanges would only drop the
  // ranges.
  if (HasUnit(*Variable)) text += xmlConvertUnit(Variable);
  if (Variable->TypeInfo()->LastRangeIndex() >= 0) text += xmlConvertRanges(Variable);
  text += xmlConvertStatusInformation(Variable);
  return text + "</fdt:DtmVariable>";
}

std::string clsXmlConverter::ConvertTypeToString(std::int32_t code) {
  // Indexed by type code like the table in clsXmlChannelConverter::ChannelDataType, but not
  // interchangeable with it: code 4 is "enumerator" here and "byte" there, and codes 5 and 6 have
  // names only here.
  static constexpr const char* kNames[] = {"float", "double", "int", "unsigned", "enumerator", "bitEnumerator",
                                           "index", "ascii", "packedAscii", "password", "bitString", "date",
                                           "time", "dateAndTime", "duration", "unsigned"};
  return code >= 0 && code <= 15 ? kNames[code] : "";
}

}  // namespace qv
