// Conditional dependencies and static objects of the parameter database.

#include "Lib/database/tests/DatabaseTestSupport.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {
namespace {

// Two variables and four items whose attributes may depend on them. Both recording methods take
// the item first and then what it depends on. AddConditionalDependent is what the write tests use
// to make items stale at once, and AddConditionalDependency is what a read of the item checks.
class WorkerDBDependencyTest : public DatabaseFixture {
protected:
  WorkerDBDependencyTest() {
    AddVariable("A", {Variant(std::int32_t{1}), true});
    AddVariable("B", {Variant(std::int32_t{2}), true});
    menu = Add<DDMenu>("menu", DDItemKind::Menu);
    array = Add<DDArray>("array", DDItemKind::Array);
    array2 = Add<DDArray>("array2", DDItemKind::Array);
    command = Add<DDCommand>("cmd", DDItemKind::Command);
    // Switched on last. This makes every entry added above stale, so the tests call AllCurrent
    // before they look for a change.
    db->SetDetectConditionalObjects(true);
  }
  void AllCurrent() {
    // Sets the flag directly on the stored entries, variables included, in place of a real
    // computation of their attributes.
    for (const auto& entry : db->NewEnum()) entry->SetAttributesAvailable(true);
  }
  DDObjectPtr menu, array, array2, command;
};

TEST_F(WorkerDBDependencyTest, SwitchingDetectionOnMakesEveryEntryStale) {
  // The fixture left detection on. It has to be off first, so that the later call is a real change
  // from off to on.
  db->SetDetectConditionalObjects(false);
  AllCurrent();
  db->SetDetectConditionalObjects(true);
  for (const auto& entry : db->NewEnum()) EXPECT_FALSE(entry->AttributesAvailable());
  AllCurrent();
  db->SetDetectConditionalObjects(false);  // switching off touches nothing
  EXPECT_TRUE(menu->AttributesAvailable());
}

TEST_F(WorkerDBDependencyTest, WritingAVariableMakesExactlyItsDependentsStale) {
  // The dependency is recorded on "a" and the variable is later written as "A", so the lookup must
  // ignore case.
  db->AddConditionalDependent(Def("menu", DDItemKind::Menu), Def("a"));
  AllCurrent();
  db->WriteValue(Def("B"), Variant(std::int32_t{7}));
  EXPECT_TRUE(menu->AttributesAvailable());
  // The command has nothing recorded, so even a read after the write to B still finds it current.
  EXPECT_TRUE(db->ReadObject(Def("cmd", DDItemKind::Command))->AttributesAvailable());

  db->WriteValue(Def("A"), Variant(std::int32_t{7}));
  EXPECT_FALSE(menu->AttributesAvailable());
  EXPECT_TRUE(command->AttributesAvailable());
}

TEST_F(WorkerDBDependencyTest, WalkFollowsArraysAndEndsOnCycles) {
  db->AddConditionalDependent(Def("array", DDItemKind::Array), Def("A"));
  db->AddConditionalDependent(Def("menu", DDItemKind::Menu), Def("array", DDItemKind::Array));
  db->AddConditionalDependent(Def("array2", DDItemKind::Array), Def("array", DDItemKind::Array));
  // Closes a cycle. A leads to array, array leads to menu and array2, and array2 leads back to
  // array. The write to A below has to reach all three and still return, which it could not do if
  // the walk followed array and array2 endlessly.
  db->AddConditionalDependent(Def("array", DDItemKind::Array), Def("array2", DDItemKind::Array));
  AllCurrent();
  db->WriteValue(Def("A"), Variant(std::int32_t{3}));
  EXPECT_FALSE(array->AttributesAvailable());
  EXPECT_FALSE(array2->AttributesAvailable());
  EXPECT_FALSE(menu->AttributesAvailable());
  EXPECT_TRUE(command->AttributesAvailable());
}

TEST_F(WorkerDBDependencyTest, StoringAChangedValueAlsoInvalidatesDependents) {
  db->AddConditionalDependent(Def("menu", DDItemKind::Menu), Def("A"));
  AllCurrent();
  const auto copy = db->ReadObject(Def("A"));
  copy->MakeVariable()->SetValue(Variant(std::int32_t{42}));
  // A changed value stored as a whole object must have the same effect on dependents as
  // WriteValue.
  db->WriteObject(copy);
  EXPECT_FALSE(menu->AttributesAvailable());
}

TEST_F(WorkerDBDependencyTest, UnavailableDependencyMakesTheItemStaleOnRead) {
  db->AddConditionalDependency(Def("cmd", DDItemKind::Command), Def("A"));
  AllCurrent();
  EXPECT_TRUE(db->ReadObject(Def("cmd", DDItemKind::Command))->AttributesAvailable());
  // Here the value of A does not change, only its availability. The command becomes stale at its
  // next read.
  db->SetVariableAvailable(Def("A"), false);
  EXPECT_FALSE(db->ReadObject(Def("cmd", DDItemKind::Command))->AttributesAvailable());
  // The set was dropped: computed again, the item stays current until it records anew.
  command->SetAttributesAvailable(true);
  // A is still unavailable at this point, so the result would be stale again if the recorded set
  // had been kept.
  EXPECT_TRUE(db->ReadObject(Def("cmd", DDItemKind::Command))->AttributesAvailable());
}

TEST_F(WorkerDBDependencyTest, DependencyOnAMissingEntryMakesReadObjectNull) {
  db->AddConditionalDependency(Def("cmd", DDItemKind::Command), Def("gone"));
  // A recorded dependency that cannot be found makes the read return null, although the command
  // itself exists.
  EXPECT_EQ(db->ReadObject(Def("cmd", DDItemKind::Command)), nullptr);
}

TEST_F(WorkerDBDependencyTest, HasConditionalDependencyThroughEitherIndex) {
  EXPECT_FALSE(db->HasConditionalDependency(Def("menu", DDItemKind::Menu), Def("A")));
  db->AddConditionalDependent(Def("menu", DDItemKind::Menu), Def("A"));
  EXPECT_TRUE(db->HasConditionalDependency(Def("MENU", DDItemKind::Menu), Def("a")));
  db->AddConditionalDependency(Def("cmd", DDItemKind::Command), Def("B"));
  // Recorded by the other method than the menu's pair, and found by the same query.
  EXPECT_TRUE(db->HasConditionalDependency(Def("cmd", DDItemKind::Command), Def("B")));
  // The answer is for the pair: a dependency on B says nothing about A.
  EXPECT_FALSE(db->HasConditionalDependency(Def("cmd", DDItemKind::Command), Def("A")));
}

TEST_F(WorkerDBDependencyTest, StaticObjectList) {
  auto list = std::make_shared<Collection>();
  list->Add(Variant("menu"), Variant("menu"));
  list->Add(Variant(std::int32_t{5}), Variant("cmd"));  // not a text: not static
  db->SetStaticObjects(list);
  // Compares pointers, so a copy with equal content would fail.
  EXPECT_EQ(db->StaticObjects(), list);  // installed itself
  EXPECT_TRUE(db->IsStaticObject(Def("MENU", DDItemKind::Menu)));
  EXPECT_FALSE(db->IsStaticObject(Def("cmd", DDItemKind::Command)));
  EXPECT_FALSE(db->IsStaticObject(Def("A")));

  // Null clears the list but leaves an empty collection in its place, so callers can go on using
  // StaticObjects without a null check.
  db->SetStaticObjects(nullptr);
  ASSERT_NE(db->StaticObjects(), nullptr);
  EXPECT_EQ(db->StaticObjects()->Count(), 0);
  EXPECT_FALSE(db->IsStaticObject(Def("menu", DDItemKind::Menu)));
}

}  // namespace
}  // namespace qv::testing
