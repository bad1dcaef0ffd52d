#include "controls/sdkbridge/BridgeAttributes.h"

#include <string>
#include <vector>

#include "interfaces/dd/ReplyCutShortMark.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::sdkbridge {

using namespace qv::layout;

namespace {

// The state pictures of the display controls: a question mark, an error ball, none.
constexpr std::int32_t kStateUnknown = 0;
constexpr std::int32_t kStateError = 1;
constexpr std::int32_t kStateGood = 10;

// Empty when the type has no ranges.
Variant Ranges(const DDTypeInfo& type) {
  if (type.LastRangeIndex() < 0) return Variant();
  std::vector<Variant> bounds;
  auto bound = [](const Variant& value) { return value.IsNull() ? Variant() : value; };
  for (std::int32_t i = 0; i <= type.LastRangeIndex(); ++i) {
    bounds.push_back(bound(type.MinValue(i)));
    bounds.push_back(bound(type.MaxValue(i)));
  }
  return Variant(VariantArray(std::move(bounds)));
}

// The enumeration entries as values, or as "value:text".
Variant Entries(const DDTypeInfo& type, bool withText) {
  std::vector<Variant> entries;
  auto add = [&](std::int32_t value, const std::string& text) {
    entries.push_back(withText ? Variant(std::to_string(value) + ":" + text) : Variant(value));
  };
  if (type.TypeCode() == DDTypeCode::BitEnumerated) {
    for (const auto& bit : *type.BitEnumValues()) add(bit->Mask(), bit->Description());
  } else {
    for (const auto& entry : *type.EnumValues()) add(entry->Value(), entry->Description());
  }
  return Variant(VariantArray(std::move(entries)));
}

// The type of 1 to 4 bytes among four consecutive layout types.
std::int32_t BySize(std::int32_t first, std::int32_t size) {
  return size >= 1 && size <= 4 ? first + size - 1 : first + 3;
}

}  // namespace

std::int32_t LayoutVarType(const DDTypeInfo& type) {
  const std::int32_t size = type.Size();
  switch (type.TypeCode()) {
    case DDTypeCode::Float:
      return TYPE_DD_FLOAT;
    case DDTypeCode::Double:
      return TYPE_DD_DOUBLE;
    case DDTypeCode::Integer:
      return BySize(TYPE_DD_INT8, size);
    case DDTypeCode::Unsigned:
      return BySize(TYPE_DD_UINT8, size);
    case DDTypeCode::Enumerated:
      return BySize(TYPE_DD_ENUM8, size);
    case DDTypeCode::BitEnumerated:
      return BySize(TYPE_DD_BIT_ENUM8, size);
    case DDTypeCode::Index:
      return TYPE_DD_INDEX;
    case DDTypeCode::Ascii:
      return TYPE_DD_VISIBLE_STR;
    case DDTypeCode::PackedAscii:
      return TYPE_DD_VISIBLE_STR_PACKED;
    case DDTypeCode::Password:
      return TYPE_DD_PASSWORD;
    case DDTypeCode::BitString:
      return TYPE_DD_BITSTRING;
    case DDTypeCode::Date:
      return TYPE_DD_DATE;
    case DDTypeCode::Time:
      return TYPE_DD_TIME;
    case DDTypeCode::DateAndTime:
      return TYPE_DD_DATETIME;
    case DDTypeCode::Duration:
      return TYPE_DD_DURATION;
    case DDTypeCode::TimeValue:
      return TYPE_DD_TIMEVALUE;
    default:
      return TYPE_UNKNOWN;
  }
}

Variant AttributeOf(const DDObjectPtr& object, std::int32_t attributeCode) {
  const auto variable = object ? object->MakeVariable() : nullptr;
  // Any other item the layout shows (a method) is valid unless its DD says otherwise.
  if (!variable && object && attributeCode == SDKAttribute::Validity) {
    const auto method = object->Method();
    return Variant(std::int32_t{!method || method->Validity() ? 1 : 0});
  }
  if (!variable) return Variant();
  const DDTypeInfo& type = *variable->TypeInfo();
  switch (attributeCode) {
    case SDKAttribute::Value:
      return variable->Value();
    case SDKAttribute::State:
    case SDKAttribute::StateWithError: {
      // [state picture, error code, error text]: the error picture for an invalid variable or an
      // error, the question mark while no value has arrived, no picture for a good value.
      const std::int32_t error = variable->ErrorCode();
      const std::int32_t code = !variable->Validity() || error != 0 ? kStateError
                                : variable->ValueValid()            ? kStateGood
                                                                    : kStateUnknown;
      return Variant(VariantArray{code, error, variable->ErrorText()});
    }
    case SDKAttribute::Validity:
      return Variant(std::int32_t{variable->Validity() ? 1 : 0});
    case SDKAttribute::LedBits:
      return Variant(std::int32_t{(variable->CanRead() ? 1 : 0) | (variable->CanWrite() ? 2 : 0)});
    case SDKAttribute::Ranges:
      return Ranges(type);
    case SDKAttribute::ValidValues:
      return Entries(type, false);
    case SDKAttribute::ValidEntries:
      return Entries(type, true);
    case SDKAttribute::Format:
      return Variant(type.DisplayFormat());
    case SDKAttribute::LabelRef:
      return Variant(variable->Label());
    case SDKAttribute::PlaceholderType:
      return Variant(LayoutVarType(type));
    case SDKAttribute::Usable:
      return Variant(std::int32_t{variable->Validity() && (variable->CanRead() || variable->CanWrite()) ? 1 : 0});
    case SDKAttribute::Unit:
      return Variant(variable->Unit().empty() ? variable->ConstantUnit() : variable->Unit());
    case SDKAttribute::DeviceAnswered: {
      // A value from the data set is no answer: the connect made every device value unavailable
      // until its read ended. A reply cut short of the value leaves it unavailable with its mark,
      // to be read again. What is never read from the device has nothing to wait for.
      const bool ended = variable->AvailableAsSet() || IsReplyCutShortMark(variable->ErrorCode(), variable->ErrorText());
      return Variant(std::int32_t{ended || variable->IsLocal() || !variable->CanRead() || !variable->Validity() ? 1 : 0});
    }
    default:
      return Variant();
  }
}

}  // namespace qv::sdkbridge
