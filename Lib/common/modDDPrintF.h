#pragma once
// DD text formatting: the DD printf of prompts, language selection of multi-language texts,
// C-format to number-pattern conversion, value display strings by DD type, control-character
// filtering and the standard connection menu.

#include <cstdint>
#include <memory>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class Collection;
class Variant;

// Expands the "%" conversions of a prompt with the values of colData (keys without regard to
// case; may be nullptr): "%[0w.pT]{name}" or "%[..]name". Never raises: a conversion whose
// bracket is not closed is copied as text, one whose value is missing or cannot be converted
// gives nothing (and a "%" right after it is copied), so "%%" gives "%".
std::string FormatDDString(const std::string& Prompt, const std::shared_ptr<Collection>& colData);

// The segments of a multi-language text whose tag contains strLangID, else the "en" segments,
// else the first segment.
std::string LangText(const std::string& Text, const Variant& strLangID);

// A number pattern ("##0.00") for a C-style conversion without "%" ("6.2f"); "" for conversions
// that have none.
std::string CFormatToVBFormat(const std::string& Format);

// The display text of a value by its DD type. For an unsigned type a negative Value is replaced
// by its unsigned 32-bit reading, also in the caller's variable. Errors reach the caller.
std::string GetValueDisplayString(Variant& Value, const std::shared_ptr<const DDTypeInfo>& TypeInfo);

// GetValueDisplayString of a copy of the variable's value with its type.
std::string GetVariableDisplayString(const DDVariablePtr& Variable);

// Control characters (below 32) become one blank unless the result already ends with a blank;
// a NUL ends the filtering. str keeps the unprocessed rest (what followed a NUL).
std::string FilterCtrlChars(std::string& str);

// Gives the menu its first two items (when it has more than one) followed by the variables
// "__KVX__DynAvailTime", "__KVX__StaticAvailTime" and "__KVX__RefreshOnConnect", each item
// displaying its value and not read-only; returns the menu.
DDMenuPtr ComputeConnectionMenu(const IDDKernelPtr& kernel, const IDDComponentsPtr& componentModel,
                                const std::string& itemName, const DDMenuPtr& menu);

// Helpers of the conversions.
std::string IntToBaseText(std::int32_t value, std::int32_t base, std::int32_t width, bool zero, bool upperCase);
std::string FormatDecimal(std::int32_t value, std::int32_t width, bool zero);
std::string FormatFixed(double number, std::int32_t width, std::int32_t precision, bool zero);
std::string FormatExponent(double number, std::int32_t width, std::int32_t precision, bool zero);
// Takes the next language segment off the front of rest; false when there is none.
bool NextLanguageSegment(std::string& rest, std::string& tag, std::string& segment);
// The unsigned 32-bit reading of a negative value (value + 4294967296).
double UnsignedLongValue(const Variant& value);
// The texts of infinite and not-a-number values: "IEEE#: +INFINITE", "IEEE#: -INFINITE",
// "IEEE#: NOT A NUMBER"; "" for finite values.
std::string IeeeSpecialText(double value);

}  // namespace qv
