/*
 * Checks a variable's handling flags, availability, copying, value check, unit conversion,
 * equality and trace text. The fixture makes a hand-driven event loop the current one, so
 * availability times run out through AdvanceTime and not by waiting. Copies share the definition
 * and, until one side changes it, the type information; tests therefore change a type through
 * MutableTypeInfo and read it through TypeInfo. The value check runs from a table, with a new
 * variable for each row. The time stamp test exchanges the date source, which outlives the
 * variable, and puts the earlier one back at its end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestSupport.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDClock.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDValueList.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

using test::VbErrorOf;

// GoogleTest builds a new fixture for each test, so time advanced in one test does not carry over
// into the next.
class DDVariableTest : public ::testing::Test {
protected:
  // Must be declared before scope_: members are initialised in order of declaration and scope_
  // takes this pointer. Destruction runs the other way, so the scope ends while the fixture still
  // holds the loop.
  std::shared_ptr<ManualEventLoop> loop_ = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scope_{loop_};

  // The name belongs to the definition, so a variable constructed directly has none and shows an
  // empty name in its trace text.
  static std::shared_ptr<DDVariable> Make(const char* name) {
    auto v = std::make_shared<DDVariable>();
    v->SetDefinition(DDDefinition::Create(name, DDItemKind::Variable));
    return v;
  }
};

TEST_F(DDVariableTest, NewVariableDefaults) {
  DDVariable v;
  // Thirteen class flags, 0 to 12, all start cleared; 13 is the first index to raise error 9.
  for (int i = 0; i <= 12; ++i) EXPECT_FALSE(v.ClassFlags()->Item(i)) << i;
  EXPECT_EQ(VbErrorOf([&] { v.ClassFlags()->Item(13); }), 9);
  EXPECT_EQ(v.TypeInfo()->TypeCode(), -1);
  EXPECT_TRUE(v.Handling(DDHandling::Write));
  EXPECT_TRUE(v.Handling(DDHandling::Read));
  // Validity starts true although there is neither an available nor a valid value yet: the three
  // are separate states.
  EXPECT_TRUE(v.Validity());
  EXPECT_TRUE(v.Value().IsEmpty());
  EXPECT_FALSE(v.Available());
  EXPECT_FALSE(v.ValueValid());
  EXPECT_EQ(v.UnitVariable(), nullptr);
  EXPECT_TRUE(v.PostEditActions()->Empty());
  EXPECT_TRUE(v.RelationSources()->Empty());
  EXPECT_EQ(v.ItemKind(), DDItemKind::Variable);
}

TEST_F(DDVariableTest, HandlingByIndex) {
  DDVariable v;
  // Index 0 is the write flag and index 1 the read flag. CanWrite and CanRead report the same
  // flags, and clearing one leaves the other alone.
  v.SetHandling(0, false);
  EXPECT_FALSE(v.CanWrite());
  EXPECT_TRUE(v.CanRead());
  v.SetHandling(1, false);
  EXPECT_FALSE(v.Handling(1));
  // Reading and setting both check the index, here once above and once below the two valid ones.
  EXPECT_EQ(VbErrorOf([&] { v.SetHandling(2, true); }), 9);
  EXPECT_EQ(VbErrorOf([&] { v.Handling(-1); }), 9);
}

TEST_F(DDVariableTest, DynamicValueExpiresAfterItsAvailabilityTime) {
  auto v = Make("digital_value");
  v->ClassFlags()->SetItem(DDClassFlag::Dynamic, true);
  // The time is in seconds and the loop counts milliseconds: 10 s is still available at 9999 and
  // gone at exactly 10000.
  v->SetDynAvailTime(10);
  // With the static time switched off, the expiry seen below can come only from the dynamic time.
  v->SetStaticAvailTime(-1);
  v->SetAvailable(true);
  loop_->AdvanceTime(9999);
  EXPECT_TRUE(v->Available());
  loop_->AdvanceTime(1);
  EXPECT_FALSE(v->Available());
  EXPECT_TRUE(v->ValueValid());  // it still holds a value
  // An expired variable is not spent: marking it available again after a new read makes it usable
  // at once.
  v->SetAvailable(true);         // read again
  EXPECT_TRUE(v->Available());
}

TEST_F(DDVariableTest, AvailabilityWithoutExpiry) {
  struct Case {
    bool dynamic, local, readable;
    std::int32_t dyn, stat;
    bool availableAfter;
  };
  const Case cases[] = {
      {false, false, true, 10, 0, true},    // static time 0: no refresh
      {false, false, true, 10, -1, true},   // -1: no refresh
      {false, false, true, -1, 5, false},   // static time 5 s passed
      {true, false, true, 0, 5, true},      // dynamic time 0
      {true, true, true, 10, 10, true},     // local variables never expire
      {true, false, false, 10, 10, true},   // nor do variables that cannot be read
  };
  // Every time in the table is 10 s or less, so advancing 60 s passes each of them. A variable
  // still available afterwards is one that does not expire.
  for (const auto& c : cases) {
    auto v = Make("x");
    // This flag picks which of the two times applies. In the third row the variable is static, so
    // its 5 s count and the dynamic -1 is ignored.
    v->ClassFlags()->SetItem(DDClassFlag::Dynamic, c.dynamic);
    v->ClassFlags()->SetItem(DDClassFlag::Local, c.local);
    v->SetHandling(DDHandling::Read, c.readable);
    v->SetDynAvailTime(c.dyn);
    v->SetStaticAvailTime(c.stat);
    v->SetAvailable(true);
    loop_->AdvanceTime(60000);
    // The flags and times are streamed into the message because the rows have no name to tell them
    // apart.
    EXPECT_EQ(v->Available(), c.availableAfter) << c.dynamic << c.local << c.readable << c.dyn << c.stat;
  }
}

TEST_F(DDVariableTest, CopyIsIndependentAndSharesTheDefinition) {
  auto v = Make("sensor_1_type");
  v->SetLabel("Sensor 1 Type");
  v->SetValue(Variant(std::int16_t{3}));
  // Flags, type, enumeration, actions and relations are all filled, so that a part left out of the
  // copy shows up in the comparison below.
  v->ClassFlags()->SetItem(8, true);
  v->MutableTypeInfo()->SetTypeCode(DDTypeCode::Enumerated);
  auto entry = std::make_shared<DDEnumValue>();
  entry->SetValue(3);
  entry->SetDescription("Pt100");
  v->MutableTypeInfo()->AddEnumValue(3, entry);
  auto actions = std::make_shared<DDItemList>();
  actions->Add(DDDefinition::Create("METHOD_change_min_max_type", DDItemKind::Method), 1, 0);
  v->SetPostEditActions(actions);
  v->RelationSources()->Add(DDDefinition::Create("units", 0));

  const auto copy = v->Copy();
  EXPECT_TRUE(copy->IsEqual(*v));
  EXPECT_EQ(copy->Definition(), v->Definition());  // the very same definition
  EXPECT_TRUE(copy->SharesTypeInfoWith(*v));       // until one side changes it
  EXPECT_NE(copy->ClassFlags(), v->ClassFlags());
  EXPECT_NE(copy->PostEditActions(), v->PostEditActions());
  // The list is new but its items are not: both lists point at the same definition.
  EXPECT_EQ(copy->PostEditActions()->Item(1), actions->Item(1));

  copy->ClassFlags()->SetItem(8, false);
  // Asking for the mutable type gives the copy its own type information first, and only then is
  // the enumeration emptied. The copy ends with 0 entries while the original still finds key 3.
  copy->MutableTypeInfo()->SetMaxEnumValue(4);  // a new enumeration on the copy
  copy->PostEditActions()->Clear();
  copy->RelationSources()->Clear();
  copy->SetValue(Variant(std::int16_t{4}));
  EXPECT_TRUE(v->ClassFlags()->Item(8));
  EXPECT_EQ(v->TypeInfo()->EnumValue(3)->Description(), "Pt100");
  EXPECT_EQ(copy->TypeInfo()->EnumUpperIndex(), 0);
  EXPECT_EQ(v->PostEditActions()->Count(), 1);
  EXPECT_EQ(v->RelationSources()->Count(), 1);
  EXPECT_EQ(v->Value().ToLong(), 3);
  // Equality and sharing are lost together here, but they are different questions: two variables
  // can be equal without sharing their type information.
  EXPECT_FALSE(copy->IsEqual(*v));
  EXPECT_FALSE(copy->SharesTypeInfoWith(*v));
}

// A copy of a variable whose lists were asked for while empty still gets lists of its own: what is
// added to either side stays there.
TEST_F(DDVariableTest, EmptyListsOfACopyAreItsOwn) {
  auto v = Make("digital_units");
  // Reading the lists before copying matters: from here on the source has been asked for list
  // objects, and the copy may not end up with the same ones.
  ASSERT_TRUE(v->PreReadActions()->Empty());
  ASSERT_TRUE(v->RelationSources()->Empty());

  const auto copy = v->Copy();
  EXPECT_TRUE(copy->IsEqual(*v));
  EXPECT_NE(copy->PreReadActions(), v->PreReadActions());
  EXPECT_NE(copy->RelationSources(), v->RelationSources());
  // Each side gets an addition to a different list, so a shared list would show in either
  // direction.
  copy->PreReadActions()->Add(DDDefinition::Create("METHOD_read_units", DDItemKind::Method));
  v->RelationSources()->Add(DDDefinition::Create("units", 0));
  EXPECT_EQ(copy->PreReadActions()->Count(), 1);
  EXPECT_TRUE(v->PreReadActions()->Empty());
  EXPECT_TRUE(copy->RelationSources()->Empty());

  auto target = Make("digital_units");
  // The source has one relation by now. The target must receive it in a list of its own, with the
  // untouched post-write actions still empty.
  target->TakeOver(*v);
  EXPECT_TRUE(target->IsEqual(*v));
  EXPECT_EQ(target->RelationSources()->Count(), 1);
  EXPECT_NE(target->RelationSources(), v->RelationSources());
  EXPECT_TRUE(target->PostWriteActions()->Empty());
}

// Copies share the type information until one side asks to change it; whichever side does, the
// other keeps what it had, through further copies and take-overs too.
TEST_F(DDVariableTest, SharedTypeInformationIsCopiedByTheSideThatChangesIt) {
  auto original = Make("pressure");
  original->MutableTypeInfo()->SetTypeCode(DDTypeCode::Float);
  original->MutableTypeInfo()->SetMinValue(0, Variant(0.0));
  original->MutableTypeInfo()->SetDisplayFormat("6.2f");

  // The second copy is made from the first, so three variables now share one type information
  // object.
  const auto first = original->Copy();
  const auto second = first->Copy();
  EXPECT_TRUE(first->SharesTypeInfoWith(*original));
  EXPECT_TRUE(second->SharesTypeInfoWith(*original));

  // The original changes: both copies keep the old type.
  original->MutableTypeInfo()->SetDisplayFormat("8.3f");
  EXPECT_EQ(first->TypeInfo()->DisplayFormat(), "6.2f");
  EXPECT_EQ(second->TypeInfo()->DisplayFormat(), "6.2f");
  EXPECT_FALSE(first->IsEqual(*original));
  // The two copies still share the old type after the original has split off, so they stay equal
  // to each other.
  EXPECT_TRUE(first->IsEqual(*second));

  // A copy changes: the other copy and the original keep theirs.
  second->MutableTypeInfo()->SetMaxValue(0, Variant(10.0));
  EXPECT_TRUE(first->TypeInfo()->MaxValue(0).IsNull());
  EXPECT_TRUE(original->TypeInfo()->MaxValue(0).IsNull());
  EXPECT_EQ(second->TypeInfo()->MaxValue(0).ToDouble(), 10.0);

  // The last holder changes it in place; a change asked for twice copies once.
  const auto* kept = first->TypeInfo().get();
  first->MutableTypeInfo()->SetSize(8);
  EXPECT_EQ(first->TypeInfo().get(), kept);

  // A take-over shares too, and the entry that took over stays independent of its source.
  auto stored = Make("pressure");
  // Fetched before the take-over, so that the last check can show the variable still hands out the
  // same object after its type has been replaced and changed.
  const auto entry = stored->MakeObject();
  stored->TakeOver(*original);
  EXPECT_TRUE(stored->SharesTypeInfoWith(*original));
  // Now the side that took over changes first and splits off; the original must still report
  // Float.
  stored->MutableTypeInfo()->SetTypeCode(DDTypeCode::Double);
  EXPECT_EQ(original->TypeInfo()->TypeCode(), DDTypeCode::Float);
  original->MutableTypeInfo()->SetTimeFormat("HH:mm");
  EXPECT_EQ(stored->TypeInfo()->TimeFormat(), "");
  EXPECT_EQ(stored->MakeObject(), entry);

  // A type set from outside is the variable's own: changes through either reach both.
  const auto type = std::make_shared<DDTypeInfo>();
  original->SetTypeInfo(type);
  // The test holds this type as well, yet the change is made in place: a holder outside does not
  // count as a copy that shares it.
  original->MutableTypeInfo()->SetSize(4);
  EXPECT_EQ(type->Size(), 4);
}

TEST_F(DDVariableTest, TakeOverKeepsIdentityAndIsSafeOnItself) {
  auto stored = Make("tag");
  // Others may keep this object while new data is read into the variable, so a take-over must fill
  // the variable in place and not exchange its object.
  auto entry = stored->MakeObject();
  auto read = Make("tag");
  read->SetValue(Variant("TT-101"));
  read->SetAvailable(true);
  stored->TakeOver(*read);
  EXPECT_EQ(stored->Value().AsString(), "TT-101");
  EXPECT_TRUE(stored->Available());
  EXPECT_EQ(stored->MakeObject(), entry);
  // Source and target are one variable here. A take-over that cleared its own state before reading
  // the source would lose the text.
  stored->TakeOver(*stored);
  EXPECT_EQ(stored->Value().AsString(), "TT-101");
}

TEST_F(DDVariableTest, ValueStampsIncreaseAndClearTheInitialFlag) {
  DDVariable v;
  v.SetInitialValue(true);
  v.SetValue(Variant(1.0));
  const double first = v.TimeStamp();
  // The same value is set again on purpose: the stamp records the act of setting, not a change, so
  // it must still grow.
  v.SetValue(Variant(1.0));
  EXPECT_GT(v.TimeStamp(), first);
  EXPECT_FALSE(v.InitialValue());
  // The source now returns one fixed date, which makes the next stamp predictable.
  auto previous = SetDDDateSource([] { return 45000.5; });
  v.SetValue(Variant(2.0));
  EXPECT_DOUBLE_EQ(v.TimeStamp(), 45000.5);
  // The source still says 45000.5, so the stamp has to be moved past the last one for two settings
  // to keep their order.
  v.SetValue(Variant(3.0));
  EXPECT_GT(v.TimeStamp(), 45000.5);
  // The current date reads the same source, takes no stamp and is never before the last one.
  EXPECT_EQ(DDCurrentDate(), v.TimeStamp());
  EXPECT_EQ(DDCurrentDate(), v.TimeStamp());
  // This date lies beyond the last stamp, so it is returned exactly as the source gives it.
  SetDDDateSource([] { return 45000.75; });
  EXPECT_EQ(DDCurrentDate(), 45000.75);
  // The source is not part of the variable or the fixture and would stay in force for later tests.
  // A failed EXPECT does not leave the test, so this line is still reached.
  SetDDDateSource(previous);
}

// A row of the value check table. With strict false, limits and enumeration membership are not
// enforced, but a value of the wrong kind, such as the text abc for a float, is still refused.
struct CheckCase {
  const char* what;
  std::function<void(DDVariable&)> setup;
  Variant value;
  bool strict;
  bool accepted;
};

TEST_F(DDVariableTest, ValueCheck) {
  // Both limits belong to the range: 3.3 and 3.75 pass, while 3.2999999 and 3.7500001 do not.
  auto floatRange = [](DDVariable& v) {
    v.MutableTypeInfo()->SetTypeCode(DDTypeCode::Float);
    v.MutableTypeInfo()->SetLastRangeIndex(0);
    v.MutableTypeInfo()->SetMinValue(0, Variant(3.3));
    v.MutableTypeInfo()->SetMaxValue(0, Variant(3.75));
  };
  // Only the minimum is set, so the range is open upwards: 1e9 passes and 0.0 fails.
  auto minOnly = [](DDVariable& v) {
    v.MutableTypeInfo()->SetTypeCode(DDTypeCode::Float);
    v.MutableTypeInfo()->SetMinValue(0, Variant(0.01));
  };
  // Fills ranges 0 and 2 and leaves range 1 with neither bound. That empty pair may not count as
  // an unlimited range, or 3.0, which lies between the two, would be accepted.
  auto twoRanges = [](DDVariable& v) {
    v.MutableTypeInfo()->SetTypeCode(DDTypeCode::Float);
    v.MutableTypeInfo()->SetMinValue(0, Variant(0.0));
    v.MutableTypeInfo()->SetMaxValue(0, Variant(1.0));
    v.MutableTypeInfo()->SetMinValue(2, Variant(5.0));
    v.MutableTypeInfo()->SetMaxValue(2, Variant(6.0));
  };
  // The limits are narrower than the two-byte size: 101 would fit the size and is refused by the
  // range alone.
  auto integerRange = [](DDVariable& v) {
    v.MutableTypeInfo()->SetTypeCode(DDTypeCode::Integer);
    v.MutableTypeInfo()->SetSize(2);
    v.MutableTypeInfo()->SetMinValue(0, Variant(std::int32_t{-5}));
    v.MutableTypeInfo()->SetMaxValue(0, Variant(std::int32_t{100}));
  };
  // The entries carry no description, since the check needs only their values. The gap between 3
  // and 250 makes 4 an unknown value that lies inside the span.
  auto enumerated = [](DDVariable& v) {
    v.MutableTypeInfo()->SetTypeCode(DDTypeCode::Enumerated);
    v.MutableTypeInfo()->SetSize(1);
    for (int x : {2, 3, 250}) {
      auto e = std::make_shared<DDEnumValue>();
      e->SetValue(x);
      v.MutableTypeInfo()->AddEnumValue(x, e);
    }
  };
  // No range is set, so the bounds follow from the size: one unsigned byte holds 0 to 255, and
  // both 256 and -1 are refused.
  auto unsigned1 = [](DDVariable& v) {
    v.MutableTypeInfo()->SetTypeCode(DDTypeCode::Unsigned);
    v.MutableTypeInfo()->SetSize(1);
  };
  // One signed byte holds -128 to 127, so the rows test both ends and the first number beyond
  // each.
  auto integer1 = [](DDVariable& v) {
    v.MutableTypeInfo()->SetTypeCode(DDTypeCode::Integer);
    v.MutableTypeInfo()->SetSize(1);
  };
  // The list is neither sorted nor tied to positions: 1 passes because it is among the values, and
  // 250 fails because it is not.
  auto index = [](DDVariable& v) {
    v.MutableTypeInfo()->SetTypeCode(DDTypeCode::Index);
    auto list = std::make_shared<DDValueList>();
    for (std::int16_t x : {2, 3, 1, 0}) list->Add(Variant(x));
    v.MutableTypeInfo()->SetIndexValues(list);
  };
  // With size 8 the nine letters of ABCDEFGHI are refused. Lower case letters are accepted, but a
  // tilde is not.
  auto packed8 = [](DDVariable& v) {
    v.MutableTypeInfo()->SetTypeCode(DDTypeCode::PackedAscii);
    v.MutableTypeInfo()->SetSize(8);
  };
  // Needs no size: the text is judged by its characters, and the 2 in 0121 is enough to refuse it.
  auto bits = [](DDVariable& v) { v.MutableTypeInfo()->SetTypeCode(DDTypeCode::BitString); };
  // Leaves the type code at -1, where text is accepted but Null is still refused.
  auto none = [](DDVariable&) {};

  // Most rows sit on a limit or just beside it. NaN compares false with every number, so it has
  // its own rows: refused where limits exist, accepted where there are none.
  const CheckCase cases[] = {
      {"uncomputed type accepts text", none, Variant("x"), true, true},
      {"Null never", none, Variant::Null(), true, false},
      {"in range", floatRange, Variant(3.5), true, true},
      {"at the lower limit", floatRange, Variant(3.3), true, true},
      {"at the upper limit", floatRange, Variant(3.75), true, true},
      {"just above the upper limit", floatRange, Variant(3.7500001), true, false},
      {"just below the lower limit", floatRange, Variant(3.2999999), true, false},
      {"above range", floatRange, Variant(3.8), true, false},
      {"above range, not strict", floatRange, Variant(3.8), false, true},
      {"text for a float", floatRange, Variant("abc"), false, false},
      {"numeric text", floatRange, Variant("3.4"), true, true},
      {"NaN with limits", floatRange, Variant(std::nan("")), true, false},
      {"NaN without limits", [](DDVariable& v) { v.MutableTypeInfo()->SetTypeCode(0); }, Variant(std::nan("")), true,
       true},
      {"open maximum", minOnly, Variant(1e9), true, true},
      {"below open range", minOnly, Variant(0.0), true, false},
      {"second range", twoRanges, Variant(5.5), true, true},
      {"between ranges", twoRanges, Variant(3.0), true, false},
      {"at the upper limit of the last range", twoRanges, Variant(6.0), true, true},
      {"at the upper limit of the first range", twoRanges, Variant(1.0), true, true},
      {"just above the last range", twoRanges, Variant(6.0000001), true, false},
      {"integer at its range's upper limit", integerRange, Variant(std::int32_t{100}), true, true},
      {"integer one above its range", integerRange, Variant(std::int32_t{101}), true, false},
      {"enumerated known", enumerated, Variant(std::int16_t{250}), true, true},
      {"enumerated unknown", enumerated, Variant(std::int16_t{4}), true, false},
      {"enumerated unknown, not strict", enumerated, Variant(std::int16_t{4}), false, true},
      {"unsigned byte 255", unsigned1, Variant(255), true, true},
      {"unsigned byte 256", unsigned1, Variant(256), true, false},
      {"unsigned negative", unsigned1, Variant(-1), true, false},
      {"integer byte -128", integer1, Variant(-128), true, true},
      {"integer byte 127", integer1, Variant(127), true, true},
      {"integer byte 128", integer1, Variant(128), true, false},
      {"integer byte -129", integer1, Variant(-129), true, false},
      {"index allowed", index, Variant(std::int16_t{1}), true, true},
      {"index not allowed", index, Variant(std::int16_t{250}), true, false},
      {"packed fits", packed8, Variant("TT-101"), true, true},
      {"packed lower case fits", packed8, Variant("tt-101"), true, true},
      {"packed too long", packed8, Variant("ABCDEFGHI"), true, false},
      {"packed bad character", packed8, Variant("A~B"), true, false},
      {"bit string", bits, Variant("0101"), true, true},
      {"bit string bad", bits, Variant("0121"), true, false},
  };
  for (const auto& c : cases) {
    // A new variable for each row keeps the type set up by one row out of the next.
    DDVariable v;
    c.setup(v);
    EXPECT_EQ(v.CheckValue(c.value, c.strict), c.accepted) << c.what;
    // Stores the value and asks again through the overload that takes none; both must give the
    // same verdict.
    v.SetValue(c.value);
    EXPECT_EQ(v.CheckValue(c.strict), c.accepted) << c.what << " (current value)";
    // Whatever the type, the fallback passes the strict check.
    EXPECT_TRUE(v.CheckValue(v.FallbackValue(), true)) << c.what;
  }
}

TEST_F(DDVariableTest, FallbackValueIsTheFirstAcceptableValue) {
  DDVariable v;
  v.MutableTypeInfo()->SetTypeCode(DDTypeCode::Float);
  v.MutableTypeInfo()->SetMinValue(0, Variant(3.3));
  v.MutableTypeInfo()->SetMaxValue(0, Variant(3.75));
  // The lower limit is the fallback of a range, and it is acceptable because limits are inclusive.
  EXPECT_DOUBLE_EQ(v.FallbackValue().ToDouble(), 3.3);
  DDVariable e;
  e.MutableTypeInfo()->SetTypeCode(DDTypeCode::Enumerated);
  auto entry = std::make_shared<DDEnumValue>();
  entry->SetValue(32);
  e.MutableTypeInfo()->AddEnumValue(32, entry);
  // The only entry is 32, so a plain default of 0 would not be a member of this enumeration.
  EXPECT_EQ(e.FallbackValue().ToLong(), 32);
}

TEST_F(DDVariableTest, ConvertUnitBetweenTemperatureUnits) {
  DDVariable v;
  // A unit text may hold a plain form followed by language codes with their own forms, separated
  // by bars. The bytes C2 B0 are the degree sign in UTF-8. The literal is broken before the C
  // because a hex escape takes in all hex digits that follow, and C is one.
  v.SetUnit("degC|fr|\xC2\xB0""C|de|\xC2\xB0""C");
  v.SetValue(Variant(100.0));
  EXPECT_TRUE(v.ConvertUnit("degF"));
  // 100 * 1.8 + 32 = 212.
  EXPECT_NEAR(v.Value().ToDouble(), 212.0, 1e-9);
  // The next conversion starts from the unit the variable has, so it is set to match the converted
  // value before going on.
  v.SetUnit("degF");
  // The target may also be given with a language code. 212 degF is (212 - 32) / 1.8 + 273.15 =
  // 373.15 K.
  EXPECT_TRUE(v.ConvertUnit("|en|K"));
  EXPECT_NEAR(v.Value().ToDouble(), 373.15, 1e-9);
  v.SetUnit("K");
  EXPECT_FALSE(v.ConvertUnit("mA"));  // unknown: value unchanged
  EXPECT_NEAR(v.Value().ToDouble(), 373.15, 1e-9);
  v.SetValue(Variant::Null());
  // Null holds no number to convert, so the call reports failure even though the target unit is a
  // known one.
  EXPECT_FALSE(v.ConvertUnit("degC"));

  // A float keeps single precision, as the device holds it; a double keeps its own.
  for (const auto& [code, kind] : {std::pair{DDTypeCode::Float, VT_R4}, std::pair{DDTypeCode::Double, VT_R8}}) {
    DDVariable typed;
    typed.MutableTypeInfo()->SetTypeCode(code);
    typed.SetUnit("degC");
    // A single-precision zero goes in for both types, so the kind of the result must follow from
    // the type code and not from the value held before. In both cases 0 degC becomes 32 degF.
    typed.SetValue(Variant(0.0F));
    EXPECT_TRUE(typed.ConvertUnit("degF"));
    EXPECT_EQ(typed.Value().VarType(), kind);
    EXPECT_NEAR(typed.Value().ToDouble(), 32.0, 1e-9);
  }
}

TEST_F(DDVariableTest, EqualityCoversStateAndTreatsNaNAsSame) {
  auto a = Make("v");
  // NaN is unequal even to itself, so a plain comparison of values would call a variable different
  // from its own copy.
  a->SetValue(Variant(std::numeric_limits<double>::quiet_NaN()));
  auto b = a->Copy();
  EXPECT_TRUE(a->IsEqual(*b));
  b->SetToBeWritten(true);
  EXPECT_FALSE(a->IsEqual(*b));
  // Copying afresh before each change means that every check below sees one difference only.
  b = a->Copy();
  b->SetErrorCode(4);
  EXPECT_FALSE(a->IsEqual(*b));
  b = a->Copy();
  b->SetValue(Variant(1.0));
  EXPECT_FALSE(a->IsEqual(*b));
  b = a->Copy();
  // The values and flags still agree; another definition alone makes the variables unequal.
  b->SetDefinition(DDDefinition::Create("w", 0));
  EXPECT_FALSE(a->IsEqual(*b));
}

TEST_F(DDVariableTest, TraceTextPerLevel) {
  auto v = Make("tag");
  EXPECT_EQ(v->TraceText(0), "Var:tag");
  v->SetValue(Variant("TT-101"));
  // Text is shown in quotes and numbers are not, so the text 5 and the number 5 can be told apart
  // in a trace.
  EXPECT_EQ(v->TraceText(1), "Var:tag=\"TT-101\"");
  v->SetValue(Variant(std::int16_t{5}));
  v->SetAvailable(true);
  // Level 2 adds the state in brackets. The type code reads -1 because no type was set on this
  // variable.
  EXPECT_EQ(v->TraceText(2), "Var:tag=5 [Avail=1 TBW=0 Valid=1 Chk=0 Err=0 Type=-1]");
  DDVariable unnamed;
  // Without a definition the name is left blank, and a value that was never set is printed as
  // Empty.
  EXPECT_EQ(unnamed.TraceText(1), "Var:=Empty");
}

TEST_F(DDVariableTest, SettingNothingInstallsFreshObjects) {
  DDVariable v;
  // Passing null resets the part to a new default object, so the getters below still return
  // something that can be used.
  v.SetTypeInfo(nullptr);
  v.SetClassFlags(nullptr);
  v.SetPostEditActions(nullptr);
  // ASSERT and not EXPECT, because the next line follows the pointer and a null one would end the
  // whole test run.
  ASSERT_NE(v.TypeInfo(), nullptr);
  EXPECT_EQ(v.TypeInfo()->TypeCode(), -1);
  ASSERT_NE(v.ClassFlags(), nullptr);
  ASSERT_NE(v.PostEditActions(), nullptr);
}

}  // namespace
}  // namespace qv
