// Entries, values, generation stamps and the data-set flags of the parameter database.

#include <cmath>
#include <limits>

#include "Lib/database/tests/DatabaseTestSupport.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDValueList.h"

namespace qv::testing {
namespace {

using ::testing::_;
using ::testing::AnyNumber;

// Checks how the parameter database stores entries, hands them out and tells current ones from
// stale ones. A change counter ties the tests together: changes raise it, and entries carry an
// update stamp and a change stamp taken from it. ReadObject gives a copy or the entry itself,
// depending on kind and state. A changed copy gets back through WriteObject, while WriteValue
// works on the entry and also marks, shows and stamps it. The later tests cover availability
// times, the restart of the counter, searches by kind and position, and lists of values.
class WorkerDBStoreTest : public DatabaseFixture {};

TEST_F(WorkerDBStoreTest, AddObjectKeepsTheObjectAndTheFirstOfANameInAnyCase) {
  const auto first = NewVariable("Tag", {Variant(std::int32_t{1})});
  db->AddObject(first);
  // Names match without regard to case, so TAG meets the stored Tag. The second add is dropped
  // without an error: the count stays at 1 and the value is still 1, not 2.
  db->AddObject(NewVariable("TAG", {Variant(std::int32_t{2})}));
  EXPECT_EQ(db->Count(), 1);
  EXPECT_EQ(db->FindEntry("tag"), first);
  EXPECT_EQ(db->FindEntry("TaG"), first);
  EXPECT_EQ(db->FindEntry("tag")->MakeVariable()->Value().ToLong(), 1);
  // Latin-1 capitals fold too.
  const auto umlaut = NewVariable("\xC3\x84nderung", {Variant(std::int32_t{3})});
  db->AddObject(umlaut);
  EXPECT_EQ(db->FindEntry("\xC3\xA4nderung"), umlaut);
  EXPECT_EQ(db->FindEntry("\xC3\x84NDERUNG"), umlaut);
  EXPECT_THROW(db->AddObject(nullptr), ComError);
}

TEST_F(WorkerDBStoreTest, AddObjectGivesVariablesTheDatabaseAvailabilityTimes) {
  AddVariable("a");
  // A variable takes over the database's times when it is added. A time that changes later has to
  // be carried to the stored variables separately, which the tests of the availability variables
  // below rely on.
  EXPECT_EQ(Var("a")->DynAvailTime(), 10);
  EXPECT_EQ(Var("a")->StaticAvailTime(), -1);
}

TEST_F(WorkerDBStoreTest, ReadObjectOfUnknownNameIsNullWithoutError) {
  EXPECT_EQ(db->ReadObject(Def("missing")), nullptr);
  EXPECT_EQ(db->ReadObject(nullptr), nullptr);
}

TEST_F(WorkerDBStoreTest, VariablesAreHandedOutAsCopiesCurrentItemsThemselves) {
  AddVariable("v");
  const auto menu = Add<DDMenu>("menu", DDItemKind::Menu);
  // With its stamp equal to the counter the menu counts as current, and reading it gives the entry
  // itself. A variable is copied on each read, so a caller can change what it got without touching
  // the stored entry.
  menu->SetUpdateStamp(db->ChangeCounter());

  const auto v1 = db->ReadObject(Def("V"));
  const auto v2 = db->ReadObject(Def("v"));
  ASSERT_NE(v1, nullptr);
  EXPECT_NE(v1, v2);
  EXPECT_NE(v1, db->FindEntry("v"));

  EXPECT_EQ(db->ReadObject(Def("menu", DDItemKind::Menu)), menu);
  EXPECT_EQ(db->ReadObject(Def("menu", DDItemKind::Menu)), menu);
  EXPECT_TRUE(menu->AttributesAvailable());
}

TEST_F(WorkerDBStoreTest, AnyWriteMakesNonStaticItemsStale) {
  AddVariable("v");
  const auto command = Add<DDCommand>("cmd", DDItemKind::Command);
  const auto fixed = Add<DDCommand>("fixed", DDItemKind::Command);
  auto statics = std::make_shared<Collection>();
  statics->Add(Variant("fixed"), Variant("FIXED"));
  db->SetStaticObjects(statics);
  // Both commands get the same stamp and the same flag, which leaves the list of static objects as
  // the only difference between them.
  for (const auto& entry : {command, fixed}) {
    entry->SetUpdateStamp(db->ChangeCounter());
    entry->SetAttributesAvailable(true);
  }

  // This write raises the counter, so both commands are now stamped one change behind. The check
  // happens at the next read: cmd is found stale, while the static command keeps its attributes in
  // spite of its old stamp.
  db->WriteValue(Def("v"), Variant(std::int32_t{4}));

  const auto readCommand = db->ReadObject(Def("cmd", DDItemKind::Command));
  EXPECT_FALSE(readCommand->AttributesAvailable());
  EXPECT_NE(readCommand, command);  // stale: a copy to compute again
  const auto readFixed = db->ReadObject(Def("fixed", DDItemKind::Command));
  EXPECT_TRUE(readFixed->AttributesAvailable());
  EXPECT_EQ(readFixed, fixed);
}

TEST_F(WorkerDBStoreTest, EveryTwentySixthReadSendsALifeSignal) {
  AddVariable("v");
  EXPECT_CALL(*gui, LifeSignal(LifeSignalKind::DatabaseBusy, _)).Times(0);
  // Reads are counted: 25 pass in silence, the 26th sends the signal and the count starts again,
  // so the 25 reads in the last loop are silent too. Each phase allows a different number of
  // signals, which is why the mock is verified and cleared in between.
  for (int i = 0; i < 25; ++i) db->ReadObject(Def("v"));
  ::testing::Mock::VerifyAndClearExpectations(gui.get());
  EXPECT_CALL(*gui, LifeSignal(LifeSignalKind::DatabaseBusy, _)).Times(1);
  db->ReadObject(Def("v"));
  ::testing::Mock::VerifyAndClearExpectations(gui.get());
  EXPECT_CALL(*gui, LifeSignal(LifeSignalKind::DatabaseBusy, _)).Times(0);
  for (int i = 0; i < 25; ++i) db->ReadObject(Def("missing"));
}

// The stored entry itself, after the same check of its attributes' state as ReadObject makes;
// its reads count towards the life signal as ReadObject's do.
TEST_F(WorkerDBStoreTest, ReadStoredObjectIsTheEntryCheckedAsReadObjectChecksIt) {
  const auto variable = AddVariable("v");
  const auto command = Add<DDCommand>("cmd", DDItemKind::Command);
  command->SetUpdateStamp(db->ChangeCounter());
  command->SetAttributesAvailable(true);
  EXPECT_EQ(db->ReadStoredObject(Def("V")), variable);
  EXPECT_EQ(db->ReadStoredObject(Def("missing")), nullptr);
  EXPECT_EQ(db->ReadStoredObject(nullptr), nullptr);

  db->WriteValue(Def("v"), Variant(std::int32_t{4}));
  EXPECT_EQ(db->ReadStoredObject(Def("cmd", DDItemKind::Command)), command);
  EXPECT_FALSE(command->AttributesAvailable());

  EXPECT_CALL(*gui, LifeSignal(LifeSignalKind::DatabaseBusy, _)).Times(1);
  // The four ReadStoredObject calls above, those with the missing and the null definition among
  // them, count as well. 22 further reads bring the total to 26, where the signal is due.
  for (int i = 0; i < 22; ++i) db->ReadObject(Def("v"));
}

TEST_F(WorkerDBStoreTest, WriteObjectStoresContentAndStamps) {
  const auto entry = AddVariable("v", {Variant(std::int32_t{1}), true});
  const auto copy = db->ReadObject(Def("v"));
  copy->MakeVariable()->SetValue(Variant(std::int32_t{2}));
  const auto before = db->ChangeCounter();

  // The edited copy is separate from the entry until this call. The store takes over the content
  // but keeps the entry object, so pointers to the entry held elsewhere stay valid and see the new
  // value.
  db->WriteObject(copy);

  EXPECT_EQ(db->ChangeCounter(), before + 1);
  EXPECT_EQ(db->FindEntry("v"), entry);  // the entry object stays
  EXPECT_EQ(entry->MakeVariable()->Value().ToLong(), 2);
  EXPECT_EQ(entry->UpdateStamp(), db->ChangeCounter());
  EXPECT_EQ(entry->ChangeStamp(), db->ChangeCounter());
  EXPECT_TRUE(db->ReadObject(Def("v"))->AttributesAvailable());

  // The same value again: stored, but no change.
  const auto again = db->ReadObject(Def("v"));
  // The object carries the value 2 that is already stored, so the counter stays at before + 1.
  // WriteValue differs here: it raises the counter even for an equal value.
  db->WriteObject(again);
  EXPECT_EQ(db->ChangeCounter(), before + 1);
}

TEST_F(WorkerDBStoreTest, WriteObjectOfAClearedWriteFlagCountsAsChange) {
  const auto entry = AddVariable("v", {Variant(std::int32_t{1}), true});
  entry->MakeVariable()->SetToBeWritten(true);
  const auto copy = db->ReadObject(Def("v"));
  copy->MakeVariable()->SetToBeWritten(false);
  const auto before = db->ChangeCounter();
  // The value is 1 on both sides and only the write flag goes from true to false. That difference
  // alone has to raise the counter, so comparing values is not enough to detect a change.
  db->WriteObject(copy);
  EXPECT_EQ(db->ChangeCounter(), before + 1);
}

TEST_F(WorkerDBStoreTest, WriteObjectOfUnknownNameFailsAndChangesNothing) {
  AddVariable("v");
  const auto before = db->ChangeCounter();
  // WriteObject updates entries and does not add them. An unknown name throws before the counter
  // or the number of entries is touched; new names go in through AddObject.
  EXPECT_THROW(db->WriteObject(NewVariable("other")), ComError);
  EXPECT_EQ(db->ChangeCounter(), before);
  EXPECT_EQ(db->Count(), 1);
}

TEST_F(WorkerDBStoreTest, WriteValueOnMissingEntryIsANoOp) {
  const auto before = db->ChangeCounter();
  EXPECT_CALL(*gui, ShowObject(_)).Times(0);
  // A bare value for an unknown name or a null definition is ignored, where WriteObject would
  // throw. Nothing is shown and the counter stays, so callers get no sign that the value went
  // nowhere.
  EXPECT_NO_THROW(db->WriteValue(Def("missing"), Variant(std::int32_t{1})));
  EXPECT_NO_THROW(db->WriteValue(nullptr, Variant(std::int32_t{1})));
  EXPECT_EQ(db->ChangeCounter(), before);
}

TEST_F(WorkerDBStoreTest, WriteValueOfTheSameValueStillMarksShowsAndStamps) {
  const auto entry = AddVariable("v", {Variant(std::int32_t{7}), true});
  // A new database starts out dirty. Without this reset the last check would pass even if
  // WriteValue left the flag alone.
  db->SetIsDirty(false);
  const auto before = db->ChangeCounter();
  EXPECT_CALL(*gui, ShowObject(entry)).Times(1);

  // Writing an equal value still confirms it: the variable is marked as checked, shown, stamped
  // with the raised counter, and the data set becomes dirty. Only the flag for writing to the
  // device depends on a real difference.
  db->WriteValue(Def("v"), Variant(std::int32_t{7}));

  EXPECT_TRUE(entry->MakeVariable()->IsChecked());
  EXPECT_FALSE(entry->MakeVariable()->ToBeWritten());  // nothing changed
  EXPECT_EQ(db->ChangeCounter(), before + 1);
  EXPECT_EQ(entry->ChangeStamp(), db->ChangeCounter());
  EXPECT_TRUE(db->IsDirty());
}

TEST_F(WorkerDBStoreTest, WriteValueNaNAndInfinityRules) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    Variant current;
    Variant written;
    bool stored;
  };
  // NaN is unequal to itself, so a plain comparison would report a change for each row with a NaN.
  // Instead, NaN or infinity written onto NaN is skipped, while a step between NaN and a normal
  // number, in either direction, is stored. A single precision NaN is treated like a double one.
  const Case cases[] = {
      {"NaN onto NaN", Variant(nan), Variant(nan), false},
      {"infinity onto NaN", Variant(nan), Variant(inf), false},
      {"NaN onto 5", Variant(5.0), Variant(nan), true},
      {"5 onto NaN", Variant(nan), Variant(5.0), true},
      {"single NaN onto 5", Variant(5.0), Variant(std::numeric_limits<float>::quiet_NaN()), true},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "v" + std::to_string(n++);
    const auto entry = AddVariable(name, {c.current, true, true, true, false, DDTypeCode::Double});
    db->WriteValue(Def(name), c.written);
    const auto variable = entry->MakeVariable();
    EXPECT_TRUE(variable->Available()) << c.what;
    // The write flag doubles as the sign that the value was taken over. It can serve that purpose
    // because these variables are set up as writable and not local.
    EXPECT_EQ(variable->ToBeWritten(), c.stored) << c.what;
    const double value = variable->Value().ToDouble();
    const double written = c.written.ToDouble();
    if (c.stored) {
      // A stored NaN never equals the written one, so that pair needs the second half of the
      // condition.
      EXPECT_TRUE(value == written || (std::isnan(value) && std::isnan(written))) << c.what;
    } else {
      EXPECT_TRUE(std::isnan(value)) << c.what;
    }
  }
}

TEST_F(WorkerDBStoreTest, WriteValueKeepsAValueWrittenWhereNoneWas) {
  // Empty equals 0 and "" by the runtime's comparison; the written value is kept all the same.
  for (const auto& written : {Variant(std::int32_t{0}), Variant(std::string())}) {
    const std::string name = "e" + written.ToString();
    AddVariable(name, {Variant(), true, true, true, true});
    db->WriteValue(Def(name), written);
    // An old value that is empty has to be recognised before the comparison. Otherwise a written 0
    // would pass for no change and the variable would stay empty, as if nobody had set it.
    EXPECT_FALSE(Var(name)->Value().IsEmpty()) << written.ToString();
    EXPECT_EQ(Var(name)->Value().VarType(), written.VarType());
  }
}

TEST_F(WorkerDBStoreTest, WriteValueMarksOnlyWritableDeviceVariablesToBeWritten) {
  struct Case {
    const char* name;
    bool writable;
    bool local;
    bool toBeWritten;
  };
  // Only rw meets both conditions, writable and not local. ro fails the first and local the
  // second, yet all three start unavailable and end available, so the value is accepted in each
  // case.
  const Case cases[] = {{"rw", true, false, true}, {"ro", false, false, false}, {"local", true, true, false}};
  for (const auto& c : cases) {
    AddVariable(c.name, {Variant(), false, c.writable, true, c.local});
    db->WriteValue(Def(c.name), Variant(std::int32_t{3}));
    EXPECT_EQ(Var(c.name)->ToBeWritten(), c.toBeWritten) << c.name;
    EXPECT_TRUE(Var(c.name)->Available()) << c.name;
  }
}

TEST_F(WorkerDBStoreTest, SynchronousModeWritesThroughTheKernelOrLosesSynchronisation) {
  AddVariable("__KVX__OnlineMode", {Variant(std::int16_t{0}), true});
  AddVariable("pv_unit", {Variant(std::int32_t{1}), true});
  db->SetIsSynchronized(true);
  // The mode is mirrored in the variable __KVX__OnlineMode, which therefore has to be stored
  // beforehand. It goes from 0 to -1, the automation value for true.
  db->SetSynchronousMode(true);
  EXPECT_TRUE(db->SynchronousMode());
  EXPECT_EQ(Var("__KVX__OnlineMode")->Value().ToLong(), -1);

  // Emulating: the data set is no longer in step with the device.
  EXPECT_CALL(*comm, Emulate()).WillOnce(::testing::Return(true));
  EXPECT_CALL(*kernel, WriteVariable(_, _)).Times(0);
  // The emulated connection gets no kernel write, so the 2 exists in the data set alone, and this
  // is what costs it the synchronised state.
  db->WriteValue(Def("pv_unit"), Variant(std::int32_t{2}));
  EXPECT_FALSE(db->IsSynchronized());
  ::testing::Mock::VerifyAndClearExpectations(kernel.get());

  // Online: the kernel writes the value to the device at once.
  EXPECT_CALL(*comm, Emulate()).WillOnce(::testing::Return(false));
  EXPECT_CALL(*kernel, WriteVariable(::testing::Truly([](const DDDefinitionPtr& d) { return d->Name() == "pv_unit"; }),
                                     _))
      .Times(1);
  db->WriteValue(Def("pv_unit"), Variant(std::int32_t{3}));
}

TEST_F(WorkerDBStoreTest, SynchronousModeWithoutOnlineModeVariableKeepsFlagAndFails) {
  // The mode is set before its variable is looked up, so the call throws with the mode already on.
  // Code that catches this error cannot take the mode to be unchanged.
  EXPECT_THROW(db->SetSynchronousMode(true), ComError);
  EXPECT_TRUE(db->SynchronousMode());
}

TEST_F(WorkerDBStoreTest, DynAvailTimeOfZeroMeansNoRefreshForEveryVariable) {
  AddVariable("__KVX__DynAvailTime", {Variant(std::int32_t{10}), true});
  AddVariable("a");
  AddVariable("b");
  // Writing this name does more than store a value. The 0 is turned into -1 for the database and
  // passed on to the variables already stored, a and b included, and the write flag of the
  // variable itself stays clear.
  db->WriteValue(Def("__KVX__DynAvailTime"), Variant(std::int32_t{0}));
  EXPECT_EQ(db->DynAvailTime(), -1);
  EXPECT_EQ(Var("a")->DynAvailTime(), -1);
  EXPECT_EQ(Var("b")->DynAvailTime(), -1);
  EXPECT_FALSE(Var("__KVX__DynAvailTime")->ToBeWritten());

  // Another variable stored later takes the database's time.
  AddVariable("c");
  EXPECT_EQ(Var("c")->DynAvailTime(), -1);
}

TEST_F(WorkerDBStoreTest, UnavailableAvailabilityVariableTakesTheDatabaseTime) {
  // The 30 is not available, so it may not set the database's time. The value flows the other way:
  // on adding, the database's -1 replaces the 30 in the variable.
  AddVariable("__KVX__StaticAvailTime", {Variant(std::int32_t{30}), false});
  EXPECT_EQ(db->StaticAvailTime(), -1);
  EXPECT_EQ(Var("__KVX__StaticAvailTime")->Value().ToLong(), -1);
}

TEST_F(WorkerDBStoreTest, ChangeCounterRestartsAboveTheLimit) {
  const auto entry = AddVariable("v", {Variant(std::int32_t{1}), true});
  entry->SetUpdateStamp(5);
  db->SetIsDirty(false);
  // This is above the limit, so the next change restarts the counter at 1 instead of going on to
  // 2000000002. Stamps from the old count would then lie ahead of the new one, so the entry's 5 is
  // reset to 0.
  db->SetChangeCounter(2000000001);
  db->WriteValue(Def("v"), Variant(std::int32_t{2}));
  EXPECT_EQ(db->ChangeCounter(), 1);
  EXPECT_EQ(entry->UpdateStamp(), 0);
  EXPECT_EQ(entry->ChangeStamp(), 1);  // stamped after the restart
  EXPECT_TRUE(db->IsDirty());
}

TEST_F(WorkerDBStoreTest, StoreOfAnObjectTakenBeforeTheRestartKeepsTheEntryStamps) {
  const auto entry = AddVariable("v", {Variant(std::int32_t{1}), true});
  db->SetChangeCounter(2000000001);
  const auto old = db->ReadObject(Def("v"));
  // This copy belongs to the old count: its stamp of 2000000001 is far above the restarted
  // counter. Taken over, it would make the entry look newer than any change soon to come, so the
  // store must leave the entry's own change stamp at 0.
  old->SetChangeStamp(2000000001);
  db->MarkChanged();  // restart
  entry->SetChangeStamp(0);
  db->WriteObject(old);
  EXPECT_EQ(entry->ChangeStamp(), 0);
  EXPECT_EQ(entry->UpdateStamp(), db->ChangeCounter());
}

TEST_F(WorkerDBStoreTest, DirtyFlag) {
  EXPECT_TRUE(db->IsDirty());  // a new database
  db->SetIsDirty(false);
  EXPECT_FALSE(db->IsDirty());
  db->SetIsDirty(true);
  EXPECT_TRUE(db->IsDirty());
  db->SetIsDirty(false);
  AddVariable("v");
  db->WriteValue(Def("v"), Variant(std::int32_t{1}));
  EXPECT_TRUE(db->IsDirty());
}

TEST_F(WorkerDBStoreTest, FindNextObjectByKind) {
  AddVariable("v1");
  Add<DDCommand>("c1", DDItemKind::Command);
  AddVariable("v2");
  Add<DDMenu>("m1", DDItemKind::Menu);
  struct Case {
    std::int32_t start;
    std::int32_t kind;
    std::int32_t expected;
  };
  // Positions count from 1: v1, c1, v2, m1. The start itself is searched too, so 1 finds 1 and 2
  // finds 3. Starting at 5, one past the end, is allowed and gives -1, which lets a caller go on
  // from hit + 1 without a check; 0 is an error.
  const Case cases[] = {{1, DDItemKind::Variable, 1}, {2, DDItemKind::Variable, 3}, {4, DDItemKind::Variable, -1},
                        {1, DDItemKind::Menu, 4},     {5, DDItemKind::Menu, -1},    {1, DDItemKind::Method, -1}};
  for (const auto& c : cases) EXPECT_EQ(db->FindNextObject(c.start, c.kind), c.expected) << c.start << "/" << c.kind;
  EXPECT_THROW(db->FindNextObject(0, DDItemKind::Variable), ComError);
}

TEST_F(WorkerDBStoreTest, ObjectByPositionOrNameIsACopy) {
  AddVariable("v1");
  Add<DDCommand>("c1", DDItemKind::Command);
  const auto byPosition = db->Object(Variant(std::int32_t{2}));
  EXPECT_EQ(byPosition->ObjectDefinition()->Name(), "c1");
  EXPECT_NE(byPosition, db->FindEntry("c1"));
  EXPECT_EQ(db->Object(Variant("V1"))->ObjectDefinition()->Name(), "v1");
  // With two entries the valid positions are 1 and 2. Positions outside that range and unknown
  // names are errors here, whereas ReadObject answers an unknown name with null.
  EXPECT_THROW(db->Object(Variant(std::int32_t{3})), ComError);
  EXPECT_THROW(db->Object(Variant(std::int32_t{0})), ComError);
  EXPECT_THROW(db->Object(Variant("nope")), ComError);

  // NewEnum hands out the stored entries and not copies as Object does, so a change made through
  // this list reaches the database directly.
  const auto all = db->NewEnum();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], db->FindEntry("v1"));
}

TEST_F(WorkerDBStoreTest, DefinitionsByKindInEntryOrder) {
  AddVariable("b");
  Add<DDCommand>("c", DDItemKind::Command);
  AddVariable("a");
  const auto variables = db->GetDefinitionsByKind(DDItemKind::Variable);
  ASSERT_EQ(variables->Count(), 2);
  // The list follows the order of adding, b before a, and leaves out the command between them. It
  // can also be asked by name, in any case of the letters.
  EXPECT_EQ(variables->Item(Variant(std::int32_t{1})).As<DDDefinition>()->Name(), "b");
  EXPECT_EQ(variables->Item(Variant("A")).As<DDDefinition>()->Name(), "a");
}

TEST_F(WorkerDBStoreTest, ReadAndWriteValuesOfADataItemList) {
  AddVariable("x", {Variant(std::int32_t{5}), true});
  AddVariable("y", {Variant(std::int32_t{6}), true});
  auto items = std::make_shared<DDDataItemList>();
  auto constant = std::make_shared<DDDataItem>();
  constant->SetKind(DDDataItemKind::Constant);
  constant->SetValue(Variant(std::int32_t{99}));
  for (const char* name : {"x", "y"}) {
    auto item = std::make_shared<DDDataItem>();
    item->SetKind(DDDataItemKind::Variable);
    item->SetDefinition(Def(name));
    items->Add(item);
  }
  items->Add(constant, 2);  // x, constant, y

  const auto values = db->ReadValues(items);
  ASSERT_EQ(values->Count(), 3);
  EXPECT_EQ(values->Item(1).ToLong(), 5);
  // Each item yields one value, so the constant's own 99 keeps its place between x and y and the
  // positions of both lists agree.
  EXPECT_EQ(values->Item(2).ToLong(), 99);
  EXPECT_EQ(values->Item(3).ToLong(), 6);

  auto written = std::make_shared<DDValueList>();
  for (int v : {10, 20, 30}) written->Add(Variant(std::int32_t{v}));
  // Items and values are paired by position: 10 goes to x, 20 falls to the constant and is
  // dropped, 30 goes to y. The constant has to use up its value, otherwise y would receive the 20.
  db->WriteValues(items, written);
  EXPECT_EQ(Var("x")->Value().ToLong(), 10);
  EXPECT_EQ(Var("y")->Value().ToLong(), 30);
}

}  // namespace
}  // namespace qv::testing
