// Refresh and unit relation effects, the unit table and unit conversion.

#include "Lib/common/CHartUnit.h"
#include "Lib/common/CStdCodeParams.h"
#include "Lib/database/tests/DatabaseTestSupport.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::Return;

// Drives the fixture's database through its two relation effects, SetRefresh and SetUnit, and then
// through the unit table behind the conversions. The refresh tests compare stamps: a trigger
// written after the target's update stamp makes the target unavailable, so that it is read again.
// The unit tests run SetUnit once to attach a unit variable, change that variable's text and run
// it again to get a conversion. The table tests fill the table with units built by this helper
// from a code, a factor, an offset and a name that may hold texts in several languages. Mocked gui
// and kernel calls show what each step sets off.
std::shared_ptr<CHartUnit> Unit(std::int32_t code, double factor, double offset, const std::string& name) {
  auto unit = std::make_shared<CHartUnit>();
  unit->Initialize(code, factor, offset, name, "");
  return unit;
}

class WorkerDBRefreshTest : public DatabaseFixture {
protected:
  WorkerDBRefreshTest() {
    trigger = AddVariable("trigger", {Variant(std::int32_t{1}), true});
    target = AddVariable("target", {Variant(std::int32_t{2}), true});
  }
  // The trigger changed after the target was last refreshed.
  void TriggerChanged() {
    // The target has to be stamped before the write. With a counter of n the target keeps n, then
    // the write raises the counter and stamps the trigger with n + 1, so the trigger is newer. In
    // the other order both would carry the same number.
    target->SetUpdateStamp(db->ChangeCounter());
    db->WriteValue(Def("trigger"), Variant(std::int32_t{5}));
  }
  DDObjectPtr trigger;
  DDObjectPtr target;
};

TEST_F(WorkerDBRefreshTest, ChangedTriggerMarksTargetForReadingAgain) {
  TriggerChanged();
  db->SetRefresh(Def("target"), Def("trigger"));
  EXPECT_FALSE(target->MakeVariable()->Available());
  // The refresh lifts the target's update stamp to the current counter, which is at least the
  // trigger's change stamp. The same change is therefore no longer newer than the target when the
  // relation runs again.
  EXPECT_EQ(target->UpdateStamp(), db->ChangeCounter());
  EXPECT_TRUE(target->MakeVariable()->RelationSources()->Contains(Def("trigger")));

  // Once per change of the trigger: the relation source is not added twice.
  db->SetRefresh(Def("target"), Def("trigger"));
  EXPECT_EQ(target->MakeVariable()->RelationSources()->Count(), 1);
}

// The refresh stamps the target as stored at this change: a target the kernel computed keeps its
// attributes, one never computed (of no type yet) is still to be computed when it is read next.
TEST_F(WorkerDBRefreshTest, RefreshedTargetKeepsOnlyAttributesItWasComputedWith) {
  for (const bool computed : {true, false}) {
    SCOPED_TRACE(computed ? "computed" : "never computed");
    // Type code Unknown is the mark of a variable not computed yet. Both rounds use the same
    // target and nothing sets the type back, so the computed case has to come first.
    if (!computed) target->MakeVariable()->MutableTypeInfo()->SetTypeCode(DDTypeCode::Unknown);
    TriggerChanged();
    db->SetRefresh(Def("target"), Def("trigger"));
    EXPECT_EQ(db->ReadObject(Def("target"))->AttributesAvailable(), computed);
  }
}

TEST_F(WorkerDBRefreshTest, UnchangedOrUnavailableTriggerChangesNothing) {
  // The trigger has not changed since the target was stored.
  target->SetUpdateStamp(db->ChangeCounter() + 1);
  // Both stamps are set by hand, the target's to the counter + 1 and the trigger's to the counter.
  // The trigger's change is thus older than the target's last store, and the refresh has nothing
  // to do.
  trigger->SetChangeStamp(db->ChangeCounter());
  db->SetRefresh(Def("target"), Def("trigger"));
  EXPECT_TRUE(target->MakeVariable()->Available());
  EXPECT_EQ(target->MakeVariable()->RelationSources()->Count(), 0);

  TriggerChanged();
  // Here the stamps do call for a refresh, so the missing availability of the trigger is the one
  // reason left to do nothing. It is cleared after TriggerChanged because WriteValue makes the
  // variable it writes available.
  trigger->MakeVariable()->SetAvailable(false);
  db->SetRefresh(Def("target"), Def("trigger"));
  EXPECT_TRUE(target->MakeVariable()->Available());
  EXPECT_EQ(target->MakeVariable()->RelationSources()->Count(), 0);
}

TEST_F(WorkerDBRefreshTest, UnavailableTargetStillGetsStampAndSource) {
  TriggerChanged();
  // The target's flag is down before the refresh and cannot show its effect. The stamp and the
  // recorded source are what prove that the relation still ran.
  target->MakeVariable()->SetAvailable(false);
  db->SetRefresh(Def("target"), Def("trigger"));
  EXPECT_EQ(target->UpdateStamp(), db->ChangeCounter());
  EXPECT_TRUE(target->MakeVariable()->RelationSources()->Contains(Def("trigger")));
}

TEST_F(WorkerDBRefreshTest, VariablesWhoseUnitTheTargetGivesAreReadAgainAndShown) {
  const auto withUnit = AddVariable("pv", {Variant(1.5), true});
  // pv takes its unit from the target, so a refresh of the target puts pv's unit in doubt as well:
  // pv becomes unavailable and is shown again. sv has no such link and keeps its state.
  withUnit->MakeVariable()->SetUnitVariable(Def("target"));
  const auto other = AddVariable("sv", {Variant(2.5), true});
  TriggerChanged();
  // These expectations must follow TriggerChanged. Its write shows the trigger, and once
  // ShowObject has expectations, gmock fails a call that matches none of them.
  EXPECT_CALL(*gui, ShowObject(EntryNamed("pv"))).Times(1);
  EXPECT_CALL(*gui, ShowObject(EntryNamed("sv"))).Times(0);
  db->SetRefresh(Def("target"), Def("trigger"));
  EXPECT_FALSE(withUnit->MakeVariable()->Available());
  EXPECT_TRUE(other->MakeVariable()->Available());
}

TEST_F(WorkerDBRefreshTest, RefreshOfItselfRecordsNoSource) {
  db->WriteValue(Def("trigger"), Variant(std::int32_t{9}));
  // An update stamp of 0 puts the write of 9 ahead of it, so the refresh finds a newer trigger.
  // Trigger and target are one entry here: it is made unavailable but is not listed as its own
  // source.
  trigger->SetUpdateStamp(0);
  db->SetRefresh(Def("trigger"), Def("trigger"));
  EXPECT_FALSE(trigger->MakeVariable()->Available());
  EXPECT_EQ(trigger->MakeVariable()->RelationSources()->Count(), 0);
}

TEST_F(WorkerDBRefreshTest, DependentsOfTheTargetBecomeStaleOneLevel) {
  const auto menu = Add<DDMenu>("menu", DDItemKind::Menu);
  db->SetDetectConditionalObjects(true);
  db->AddConditionalDependent(Def("menu", DDItemKind::Menu), Def("target"));
  menu->SetAttributesAvailable(true);
  TriggerChanged();
  // The flag is set again after the trigger's write, so that nothing this write did to the menu
  // can be taken for an effect of SetRefresh. The menu depends on the target, not on the trigger,
  // which puts it one level below the refreshed entry.
  menu->SetAttributesAvailable(true);
  db->SetRefresh(Def("target"), Def("trigger"));
  EXPECT_FALSE(menu->AttributesAvailable());
}

TEST_F(WorkerDBRefreshTest, WrongKindsAndMissingEntriesFail) {
  // The error is caught by hand because its number, source and text are all checked, not just the
  // fact that something was thrown. FAIL leaves the test at once, so a call that returns normally
  // also skips the cases below.
  try {
    db->SetRefresh(Def("target"), Def("cmd", DDItemKind::Command));
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_INVALIDARG);
    EXPECT_EQ(error.Source(), "CDDStdWorkerDB.SetRefresh");
    EXPECT_EQ(error.Description(), "The Object has the wrong kind for that action!");
  }
  try {
    db->SetUnit(Def("x", DDItemKind::Menu), Def("target"));
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Source(), "CDDStdWorkerDB.SetUnit");
  }
  // Both kinds are right here and only the name is unknown. ReadObject answers null for such a
  // name, but a relation cannot work without its target entry and throws.
  EXPECT_THROW(db->SetRefresh(Def("missing"), Def("trigger")), ComError);
}

// ---------------------------------------------------------------------------------------------

class WorkerDBUnitTest : public DatabaseFixture {
protected:
  // The unit tests share a text variable that holds a unit and a float variable measured in it.
  // The first SetUnit only links the two and takes the text over; a conversion needs a second run
  // after SetUnitText has changed the text.
  WorkerDBUnitTest() {
    unit = AddVariable("unit_code", {Variant("degC"), true, true, true, false, DDTypeCode::Ascii});
    pv = AddVariable("pv", {Variant(100.0), true, true, true, false, DDTypeCode::Float});
  }
  void SetUnitText(const char* text) { db->WriteValue(Def("unit_code"), Variant(text)); }
  DDObjectPtr unit;
  DDObjectPtr pv;
};

TEST_F(WorkerDBUnitTest, FirstRunGivesUnitVariableAndTextWithoutConversion) {
  EXPECT_CALL(*gui, ShowObject(EntryNamed("pv"))).Times(1);
  db->SetUnit(Def("pv"), Def("unit_code"));
  const auto variable = pv->MakeVariable();
  ASSERT_NE(variable->UnitVariable(), nullptr);
  EXPECT_EQ(variable->UnitVariable()->Name(), "unit_code");
  EXPECT_EQ(variable->Unit(), "degC");
  EXPECT_TRUE(variable->RelationSources()->Contains(Def("unit_code")));
  // The value stays at 100 because the first run has no earlier unit to convert from: degC is
  // taken as the unit of the number already stored. For the same reason the variable remains
  // available.
  EXPECT_DOUBLE_EQ(variable->Value().ToDouble(), 100.0);
  EXPECT_TRUE(variable->Available());
}

TEST_F(WorkerDBUnitTest, SameUnitTextChangesNothing) {
  db->SetUnit(Def("pv"), Def("unit_code"));
  const auto before = db->ChangeCounter();
  // The second run finds degC on both sides and stops there. No variable is computed, the counter
  // stands still, and the source recorded by the first run is not added a second time.
  EXPECT_CALL(*kernel, GetVariable(_)).Times(0);
  db->SetUnit(Def("pv"), Def("unit_code"));
  EXPECT_TRUE(pv->MakeVariable()->Available());
  EXPECT_EQ(db->ChangeCounter(), before);
  EXPECT_EQ(pv->MakeVariable()->RelationSources()->Count(), 1);
}

TEST_F(WorkerDBUnitTest, NewUnitConvertsThroughTheUnitTable) {
  db->AddUnit(Unit(32, 1.0, 0.0, "degC|de|Grad C"));
  // The offset is added before the factor is applied, so it is given as 160 / 9 and not as 32. For
  // 100 degC this makes (100 / 1 - 0 + 17.78) * 1.8 = 212.
  db->AddUnit(Unit(33, 1.8, 160.0 / 9.0, "degF"));
  db->SetUnit(Def("pv"), Def("unit_code"));
  SetUnitText("degF");
  const auto before = db->ChangeCounter();
  EXPECT_CALL(*kernel, GetVariable(::testing::Truly([](const DDDefinitionPtr& d) { return d->Name() == "pv"; })))
      .Times(1);

  db->SetUnit(Def("pv"), Def("unit_code"));

  const auto variable = pv->MakeVariable();
  EXPECT_NEAR(variable->Value().ToDouble(), 212.0, 1e-9);
  EXPECT_EQ(variable->Value().VarType(), VT_R4) << "a float variable keeps its type";
  // The converted 212 is stored, yet the variable becomes unavailable, so its value is due to be
  // read again under the new unit. The whole step counts as one change and raises the counter by
  // 1.
  EXPECT_FALSE(variable->Available());
  EXPECT_EQ(variable->Unit(), "degF");
  EXPECT_EQ(db->ChangeCounter(), before + 1);
}

TEST_F(WorkerDBUnitTest, WithoutUnitTableTheVariableConvertsItself) {
  db->SetUnit(Def("pv"), Def("unit_code"));
  // No unit was added to the table, so neither text leads to a code. The variable's own conversion
  // then has to work from the two texts, and it must reach the same 212 as the table does.
  SetUnitText("degF");
  db->SetUnit(Def("pv"), Def("unit_code"));
  EXPECT_NEAR(pv->MakeVariable()->Value().ToDouble(), 212.0, 1e-9);
}

TEST_F(WorkerDBUnitTest, SwitchingToAnotherUnitVariableTakesItsTextOnly) {
  AddVariable("other_unit", {Variant("K"), true, true, true, false, DDTypeCode::Ascii});
  db->SetUnit(Def("pv"), Def("unit_code"));
  // The first SetUnit shows pv too, so the expectation is placed after it and counts the switch
  // alone.
  EXPECT_CALL(*gui, ShowObject(EntryNamed("pv"))).Times(1);
  db->SetUnit(Def("pv"), Def("other_unit"));
  EXPECT_EQ(pv->MakeVariable()->UnitVariable()->Name(), "other_unit");
  EXPECT_EQ(pv->MakeVariable()->Unit(), "K");
  // Another unit variable is treated like a first run: its text replaces the old one and the
  // number is left alone. 100 stays 100 and is not turned into 373.15, although degC and K are
  // different units.
  EXPECT_DOUBLE_EQ(pv->MakeVariable()->Value().ToDouble(), 100.0);
  EXPECT_TRUE(pv->MakeVariable()->Available());
}

TEST_F(WorkerDBUnitTest, EnumeratedUnitCodeGivesItsDescription) {
  const auto code = AddVariable("pv_unit_code", {Variant(std::int32_t{32}), true, true, true, false,
                                                 DDTypeCode::Enumerated});
  auto value = std::make_shared<DDEnumValue>();
  value->SetValue(32);
  value->SetDescription("degC");
  // The unit variable holds the number 32, so its text has to come from the enumeration value
  // stored under 32. That entry must be in the type information before SetUnit looks for the
  // description.
  code->MakeVariable()->MutableTypeInfo()->AddEnumValue(32, value);
  db->SetUnit(Def("pv"), Def("pv_unit_code"));
  EXPECT_EQ(pv->MakeVariable()->Unit(), "degC");
}

TEST_F(WorkerDBUnitTest, UncomputedVariablesAreComputedFirst) {
  unit->MakeVariable()->MutableTypeInfo()->SetTypeCode(DDTypeCode::Unknown);
  // SetUnit has to have unit_code computed before it can use its text. The answer sets the type to
  // Ascii, as a computed variable would have it. WillOnce also allows just one call, which shows
  // that pv, whose type is known, is not computed here.
  EXPECT_CALL(*kernel, GetVariable(_)).WillOnce([&](const DDDefinitionPtr& d) {
    EXPECT_EQ(d->Name(), "unit_code");
    unit->MakeVariable()->MutableTypeInfo()->SetTypeCode(DDTypeCode::Ascii);
    return unit->MakeVariable();
  });
  db->SetUnit(Def("pv"), Def("unit_code"));
  EXPECT_EQ(pv->MakeVariable()->Unit(), "degC");
}

TEST_F(WorkerDBUnitTest, DisabledRecalculationKeepsTheValue) {
  TempDir dir;
  auto hive = RegistryHive::FromFile((dir.Path() / "registry.reg").string());
  RegistryHive::SetDefault(hive);
  hive->SetDword(kDtmRegistryKey, "DisableUnitRecalculation", 1);
  auto settings = std::make_shared<CStdCodeParams>();
  settings->Initialize("TxDevDesc");
  ASSERT_TRUE(settings->PrmDisableUnitRecalculation());
  // StdCodeParams() gives access to settings shared beyond this test, so the old ones are kept and
  // put back. That can happen right after SetComponentModel, because the database has taken the
  // switch by then.
  const auto previous = StdCodeParams();
  StdCodeParams() = settings;
  db->SetComponentModel(model);  // takes the switch
  StdCodeParams() = previous;
  RegistryHive::SetDefault(nullptr);

  db->SetUnit(Def("pv"), Def("unit_code"));
  SetUnitText("degF");
  db->SetUnit(Def("pv"), Def("unit_code"));
  // The switch stops the arithmetic and nothing else. The text still moves to degF and the
  // variable still becomes unavailable, so the value is due to be read again even though 100 was
  // not converted.
  EXPECT_DOUBLE_EQ(pv->MakeVariable()->Value().ToDouble(), 100.0);
  EXPECT_EQ(pv->MakeVariable()->Unit(), "degF");
  EXPECT_FALSE(pv->MakeVariable()->Available());
}

// ---------------------------------------------------------------------------------------------

class UnitTableTest : public DatabaseFixture {};

TEST_F(UnitTableTest, EveryLanguageTextOfANameFindsTheUnit) {
  // The name holds a text without a language, then pairs of language and text. A, B and C each
  // lead to code 7, in either case of the letters, while the language marks de and fr are not
  // indexed as names.
  db->AddUnit(Unit(7, 1, 0, "A|de|B|fr|C"));
  EXPECT_EQ(db->FindUnitCode("A"), 7);
  EXPECT_EQ(db->FindUnitCode("b"), 7);
  EXPECT_EQ(db->FindUnitCode("C"), 7);
  EXPECT_FALSE(db->FindUnitCode("de").has_value());
  EXPECT_FALSE(db->FindUnitCode("fr").has_value());

  db->AddUnit(Unit(8, 1, 0, "|en|bar|de|bar"));  // the second "bar" is ignored
  EXPECT_EQ(db->FindUnitCode("bar"), 8);
  // Blanks around a text are not part of the name, so this unit is found as plain psi.
  db->AddUnit(Unit(9, 1, 0, " psi "));
  EXPECT_EQ(db->FindUnitCode("psi"), 9);
  db->AddUnit(Unit(10, 1, 0, "B"));  // "B" keeps its first code
  EXPECT_EQ(db->FindUnitCode("B"), 7);
}

TEST_F(UnitTableTest, DuplicateCodeFails) {
  db->AddUnit(Unit(32, 1, 0, "degC"));
  // A code can be held only once. Looking up the rejected name afterwards fixes the order of work
  // inside AddUnit: the names go in first, then the code.
  EXPECT_THROW(db->AddUnit(Unit(32, 1, 0, "Celsius")), ComError);
  EXPECT_EQ(db->FindUnitCode("Celsius"), 32);  // indexed before the add failed
}

TEST_F(UnitTableTest, ConversionCases) {
  // Conversion runs through the base unit: 10 becomes 10 / 2 - 1 = 4 there, and (4 + 3) * 4 = 28
  // in the new unit. Unequal factors and offsets make a swapped or reordered step show up in the
  // result.
  db->AddUnit(Unit(1, 2, 1, "from"));
  db->AddUnit(Unit(2, 4, 3, "to"));
  db->AddUnit(Unit(3, 0, 0, "zero"));
  db->AddUnit(Unit(4, 1, 0, "base"));
  struct Case {
    const char* from;
    const char* to;
    double value;
    double expected;
  };
  const Case cases[] = {
      {"from", "to", 10, 28},         // (10 / 2 - 1 + 3) * 4
      {"base", "base", 5, 5},         // the base unit leaves values alone
      {"zero", "to", 10, 10},         // factor 0: unchanged
      {"from", "unknown", 10, 10},    // unknown new unit
      {"|en|from|de|von", "to", 10, 28},  // the language's text of the unit is looked up
  };
  for (const auto& c : cases) {
    // NewVariable does not add the variable to the database. ConvertUnitValue needs only the
    // variable's value and unit text, and a new variable for each case keeps the cases apart.
    auto variable = NewVariable("v", {Variant(c.value)})->MakeVariable();
    variable->SetUnit(c.from);
    EXPECT_DOUBLE_EQ(db->ConvertUnitValue(variable, c.to), c.expected) << c.from << " -> " << c.to;
  }
  auto text = NewVariable("t", {Variant("abc")})->MakeVariable();
  text->SetUnit("from");
  // Both units are in the table, so it is the text abc that makes this fail: a value that is no
  // number raises an error and is not handed back unchanged.
  EXPECT_THROW(db->ConvertUnitValue(text, "to"), ComError);
}

TEST_F(UnitTableTest, InitUnitTableRunsTheMethodWhenPresentAndValid) {
  db->InitUnitTable();  // no such method: nothing
  EXPECT_FALSE(db->HasUnitTable());

  const auto entry = Add<DDMethod>("__KVX__init_unit_table", DDItemKind::Method);
  auto method = entry->Method();
  EXPECT_CALL(*kernel, GetMethod(_)).WillRepeatedly(Return(method));
  // The method fills the table by calling AddUnit while it runs, so HasUnitTable turns true as a
  // result of the execution. The database passes its own entry as the context and starts with
  // abort set to false.
  EXPECT_CALL(*kernel, ExecuteMethod(_, _, _)).WillOnce([&](const DDDefinitionPtr& d, DDObjectPtr& context, bool& abort) {
    EXPECT_EQ(d->Name(), "__KVX__init_unit_table");
    EXPECT_EQ(context, entry);
    EXPECT_FALSE(abort);
    db->AddUnit(Unit(32, 1, 0, "degC"));
  });
  db->InitUnitTable();
  EXPECT_TRUE(db->HasUnitTable());

  method->SetValidity(false);
  // gmock tries the newest expectation first, so this one overrides the WillOnce above, and a run
  // of the invalid method would fail the test.
  EXPECT_CALL(*kernel, ExecuteMethod(_, _, _)).Times(0);
  db->InitUnitTable();
}

}  // namespace
}  // namespace qv::testing
