/*
 * Checks what AttributeOf delivers for an attribute code and an object, and which layout type
 * LayoutVarType picks for a DD type. Small builders make the variables, tables of cases set their
 * flags, and Text turns each delivered Variant into one string, so that arrays, numbers and
 * missing values compare against plain literals. The objects are made directly, without a bridge
 * or a GUI manager; only the availability check needs an event loop, to let time pass.
 */
#include "controls/sdkbridge/BridgeAttributes.h"

#include <gtest/gtest.h>

#include <string>

#include "interfaces/dd/CommResult.h"
#include "interfaces/layoutmodel/LayoutModelTypes.h"
#include "platform/automation/Conversions.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/sdk/ISDKObserver.h"

namespace qv::sdkbridge {
namespace {

using namespace qv::layout;

// A value as text: arrays as their elements in brackets, Empty as "-".
std::string Text(const Variant& value) {
  // Tested before the conversion so that a missing value ("-") differs from an empty string, which
  // prints as nothing: three elements 10, 0 and "" give "[10,0,]".
  if (value.IsEmpty()) return "-";
  if (!value.IsArray()) return CStr(value);
  std::string text = "[";
  // A size above 1 means that something already follows the opening bracket, so a comma is due.
  // Nested arrays are printed by the recursion, and an array without elements gives "[]".
  for (const auto& item : value.AsArray().Items()) text += (text.size() > 1 ? "," : "") + Text(item);
  return text + "]";
}

// A valid float that can be both read and written. Its first range is 0 to 32; the second has a
// minimum only, so Ranges is expected as "[0,32,60,-]", with the missing maximum as Empty in its
// place.
std::shared_ptr<DDVariable> Damping() {
  auto variable = std::make_shared<DDVariable>();
  variable->SetLabel("Damping|de|Daempfung");
  variable->SetValue(Variant(2.5));
  variable->SetHandling(0, true);
  variable->SetHandling(1, true);
  const auto& type = variable->MutableTypeInfo();
  type->SetTypeCode(DDTypeCode::Float);
  type->SetSize(4);
  type->SetDisplayFormat("6.2f");
  type->SetMinValue(0, Variant(0.0));
  type->SetMaxValue(0, Variant(32.0));
  type->SetMinValue(1, Variant(60.0));  // a second range open upwards
  return variable;
}

// A read-only and invalid variable with the entries 32 and 33, built as an enumeration or a bit
// enumeration according to the type code. The invalidity is what the Usable case relies on to
// expect 0.
std::shared_ptr<DDVariable> Units(std::int32_t typeCode) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetHandling(0, false);  // read only
  variable->SetHandling(1, true);
  variable->SetValidity(false);
  const auto& type = variable->MutableTypeInfo();
  type->SetTypeCode(typeCode);
  type->SetSize(1);
  for (const auto& [value, text] : std::vector<std::pair<int, std::string>>{{32, "degC"}, {33, "degF"}}) {
    // The two kinds keep their entries in different lists of the type, with a mask in place of a
    // value, yet both must answer ValidValues with "[32,33]".
    if (typeCode == DDTypeCode::BitEnumerated) {
      auto bit = std::make_shared<DDBitEnumValue>();
      bit->SetMask(value);
      bit->SetDescription(text);
      type->AddBitEnumValue(value, bit);
    } else {
      auto entry = std::make_shared<DDEnumValue>();
      entry->SetValue(value);
      entry->SetDescription(text);
      type->AddEnumValue(value, entry);
    }
  }
  return variable;
}

// The three objects differ in handling, validity and type, so one code can be checked with
// different answers: LedBits is 3 for the readable and writable variable and 1 for the read-only
// one. A code that doesn't fit the object is covered too: Ranges without limits is Empty, while
// ValidValues without entries is an array with no elements.
TEST(BridgeAttributesTest, EachCodeDeliversItsAttributeOfTheVariable) {
  const auto damping = Damping()->MakeObject();
  const auto units = Units(DDTypeCode::Enumerated)->MakeObject();
  const auto bits = Units(DDTypeCode::BitEnumerated)->MakeObject();
  struct Case {
    DDObjectPtr object;
    std::int32_t code;
    const char* expected;
  } cases[] = {
      {damping, SDKAttribute::LedBits, "3"},
      {units, SDKAttribute::LedBits, "1"},
      {damping, SDKAttribute::Ranges, "[0,32,60,-]"},
      {units, SDKAttribute::Ranges, "-"},
      {units, SDKAttribute::ValidValues, "[32,33]"},
      {bits, SDKAttribute::ValidValues, "[32,33]"},
      {units, SDKAttribute::ValidEntries, "[32:degC,33:degF]"},
      {damping, SDKAttribute::ValidValues, "[]"},
      {damping, SDKAttribute::Format, "6.2f"},
      {damping, SDKAttribute::LabelRef, "Damping|de|Daempfung"},
      {damping, SDKAttribute::PlaceholderType, "1"},
      {units, SDKAttribute::PlaceholderType, "12"},
      {bits, SDKAttribute::PlaceholderType, "16"},
      {damping, SDKAttribute::Usable, "1"},
      {units, SDKAttribute::Usable, "0"},
      {damping, SDKAttribute::DDMenu, "-"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(AttributeOf(c.object, c.code)), c.expected) << "code " << c.code;
}

// The state picture: none for a good value, the question mark while none has arrived, the error
// ball for an error or an invalid variable.
TEST(BridgeAttributesTest, StatePictureTellsGoodUnreadAndFailedValuesApart) {
  // The first element is the picture and the second the error code: 10 for a good value, 0 for one
  // not read yet, 1 for a failure. An invalid variable gets 1 although its error code is 0.
  struct Case {
    const char* name;
    bool read, valid;
    std::int32_t error;
    const char* expected;
  } cases[] = {
      {"read", true, true, 0, "[10,0,]"},
      {"not read yet", false, true, 0, "[0,0,]"},
      {"read with an error", true, true, 16, "[1,16,]"},
      {"invalid", true, false, 0, "[1,0,]"},
  };
  for (const auto& c : cases) {
    auto variable = Damping();
    // Left out for the unread case, because a new variable starts as not available and that is the
    // state under test.
    if (c.read) variable->SetAvailable(true);
    variable->SetValidity(c.valid);
    variable->SetErrorCode(c.error);
    const auto object = variable->MakeObject();
    EXPECT_EQ(Text(AttributeOf(object, SDKAttribute::StateWithError)), c.expected) << c.name;
    EXPECT_EQ(Text(AttributeOf(object, SDKAttribute::State)), c.expected) << c.name;
  }
}

// A device value counts as answered once its read ended (the availability the connect took away
// set again, whether or not its time has passed since); a value never read from the device has
// nothing to wait for.
TEST(BridgeAttributesTest, DeviceAnsweredTellsAReadValueFromOneAtHand) {
  // An ordinary error such as 16 doesn't count as an answer while the value is unavailable, but a
  // reply with too few bytes does, since the device did reply. The last three rows are unavailable
  // as well and still expect 1, as no read is to be waited for.
  struct Case {
    const char* name;
    bool available, local, readable, valid;
    std::int32_t error;
    const char* expected;
  } cases[] = {
      {"at hand, not read", false, false, true, true, 0, "0"},
      {"at hand with an error", false, false, true, true, 16, "0"},
      {"read", true, false, true, true, 0, "1"},
      {"a reply cut short of it", false, false, true, true, kReplyNotEnoughBytesError, "1"},
      {"local", false, true, true, true, 0, "1"},
      {"not readable", false, false, false, true, 0, "1"},
      {"invalid", false, false, true, false, 0, "1"},
  };
  for (const auto& c : cases) {
    auto variable = Damping();
    variable->SetAvailable(c.available);
    variable->SetErrorCode(c.error);
    variable->ClassFlags()->SetItem(DDClassFlag::Local, c.local);
    variable->SetHandling(1, c.readable);
    variable->SetValidity(c.valid);
    EXPECT_EQ(Text(AttributeOf(variable->MakeObject(), SDKAttribute::DeviceAnswered)), c.expected) << c.name;
  }
  // A read whose availability time has passed was answered all the same.
  const auto loop = std::make_shared<ManualEventLoop>();
  // The manual loop is made current before the value becomes available, so that the test itself
  // moves the time on.
  const ScopedCurrentEventLoop scope(loop);
  auto read = Damping();
  read->SetStaticAvailTime(1);
  read->SetAvailable(true);
  loop->AdvanceTime(5000);
  // Proves that the availability has really run out; without it the last check could pass on a
  // value that is still available.
  ASSERT_FALSE(read->Available());
  EXPECT_EQ(Text(AttributeOf(read->MakeObject(), SDKAttribute::DeviceAnswered)), "1");
}

// A method row is shown while its DD keeps it valid; what is neither variable nor method is valid.
TEST(BridgeAttributesTest, MethodsAndOtherItemsHaveAValidity) {
  auto method = std::make_shared<DDMethod>();
  EXPECT_EQ(Text(AttributeOf(method->MakeObject(), SDKAttribute::Validity)), "1");
  method->SetValidity(false);
  EXPECT_EQ(Text(AttributeOf(method->MakeObject(), SDKAttribute::Validity)), "0");
  EXPECT_EQ(Text(AttributeOf(std::make_shared<DDMenu>()->MakeObject(), SDKAttribute::Validity)), "1");
  // A method has no value, so Value is Empty rather than an error. A null object gives Empty even
  // for Validity, which keeps "no object" apart from "invalid" (0).
  EXPECT_EQ(Text(AttributeOf(method->MakeObject(), SDKAttribute::Value)), "-");
  EXPECT_EQ(Text(AttributeOf(nullptr, SDKAttribute::Validity)), "-");
}

// The size in bytes picks the width for integers and enumerations: an Integer of size 3 becomes
// INT24. An Unsigned of size 0 falls back to 32 bits. For text, index, date and time types the
// expected layout type names no width, and an unknown type code stays unknown whatever its size.
TEST(BridgeAttributesTest, LayoutTypeFollowsTheDDTypeAndSize) {
  struct Case {
    std::int32_t typeCode, size, expected;
  } cases[] = {
      {DDTypeCode::Double, 8, TYPE_DD_DOUBLE},
      {DDTypeCode::Integer, 1, TYPE_DD_INT8},
      {DDTypeCode::Integer, 3, TYPE_DD_INT24},
      {DDTypeCode::Unsigned, 4, TYPE_DD_UINT32},
      {DDTypeCode::Unsigned, 0, TYPE_DD_UINT32},
      {DDTypeCode::Enumerated, 2, TYPE_DD_ENUM16},
      {DDTypeCode::BitEnumerated, 4, TYPE_DD_BIT_ENUM32},
      {DDTypeCode::Index, 1, TYPE_DD_INDEX},
      {DDTypeCode::Ascii, 32, TYPE_DD_VISIBLE_STR},
      {DDTypeCode::PackedAscii, 6, TYPE_DD_VISIBLE_STR_PACKED},
      {DDTypeCode::Password, 8, TYPE_DD_PASSWORD},
      {DDTypeCode::Date, 3, TYPE_DD_DATE},
      {DDTypeCode::TimeValue, 4, TYPE_DD_TIMEVALUE},
      {DDTypeCode::Duration, 6, TYPE_DD_DURATION},
      {DDTypeCode::Unknown, 4, TYPE_UNKNOWN},
  };
  for (const auto& c : cases) {
    DDTypeInfo type;
    type.SetTypeCode(c.typeCode);
    type.SetSize(c.size);
    EXPECT_EQ(LayoutVarType(type), c.expected) << c.typeCode << " " << c.size;
  }
}

}  // namespace
}  // namespace qv::sdkbridge
