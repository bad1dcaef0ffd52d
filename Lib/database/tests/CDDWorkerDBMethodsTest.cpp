// Working copies of the variables used by a running DD method.

#include "Lib/database/tests/DatabaseTestSupport.h"
#include "platform/automation/Collection.h"

namespace qv::testing {
namespace {

using ::testing::_;

// The database keeps a working copy of each variable a method reads through GetMethodVariable. At
// the end of the method either RestoreMethodVariables puts the old values back or
// CommitMethodVariables keeps the new ones; both then drop the copies. The list passed to them
// names the variables the method used.
class WorkerDBMethodTest : public DatabaseFixture {
protected:
  WorkerDBMethodTest() {
    AddVariable("x", {Variant(std::int32_t{1}), true});
    AddVariable("y", {Variant(std::int32_t{2}), true});
    // Routes kernel reads back to the database under test, so that a method variable carries the
    // stored value. An unknown name gives null.
    ON_CALL(*kernel, ReadVariable(_)).WillByDefault([this](const DDDefinitionPtr& definition) {
      const auto entry = db->ReadObject(definition);
      return entry ? entry->MakeVariable() : nullptr;
    });
  }
  // The definitions a method used, as the builtin library keeps them.
  static std::shared_ptr<Collection> Used(std::initializer_list<const char*> names) {
    auto list = std::make_shared<Collection>();
    // Each definition is stored under its name as key. The names are not checked against the
    // database, so a list may hold one that was never read.
    for (const char* name : names) list->Add(Variant(Def(name)), Variant(name));
    return list;
  }
};

TEST_F(WorkerDBMethodTest, FirstReadTakesTheOnlyCopy) {
  EXPECT_EQ(db->GetMethodVariable(Def("x"))->Value().ToLong(), 1);
  db->WriteValue(Def("x"), Variant(std::int32_t{5}));
  // The second read returns the current 5 but records nothing new, and "X" counts as the same
  // variable as "x", so the number of copies stays 1.
  EXPECT_EQ(db->GetMethodVariable(Def("X"))->Value().ToLong(), 5);
  EXPECT_EQ(db->MethodVariableCount(), 1);

  db->RestoreMethodVariables(Used({"x"}));
  EXPECT_EQ(Var("x")->Value().ToLong(), 1);  // the copy of the first read
}

TEST_F(WorkerDBMethodTest, UnsavedChangeIsUndoneAndShown) {
  db->GetMethodVariable(Def("x"));
  db->WriteValue(Def("x"), Variant(std::int32_t{9}));
  // The restore depends on this mark: it tells a change that is still unsaved from one the device
  // has already taken.
  ASSERT_TRUE(Var("x")->ToBeWritten());
  EXPECT_CALL(*gui, ShowObject(EntryNamed("x"))).Times(::testing::AtLeast(1));

  db->RestoreMethodVariables(Used({"x"}));

  EXPECT_EQ(Var("x")->Value().ToLong(), 1);
  EXPECT_TRUE(Var("x")->Available());
  // Undoing the change also withdraws the pending write, so the abandoned 9 is not left marked for
  // the device.
  EXPECT_FALSE(Var("x")->ToBeWritten());
  EXPECT_EQ(db->MethodVariableCount(), 0);
}

TEST_F(WorkerDBMethodTest, ChangeAlreadyWrittenToTheDeviceStays) {
  db->GetMethodVariable(Def("x"));
  db->WriteValue(Def("x"), Variant(std::int32_t{9}));
  db->SetVariableToBeWritten(Def("x"), false);  // the device took it
  // The value is kept but the variable is still shown once, and its copy is dropped like the
  // others.
  EXPECT_CALL(*gui, ShowObject(EntryNamed("x"))).Times(1);
  db->RestoreMethodVariables(Used({"x"}));
  EXPECT_EQ(Var("x")->Value().ToLong(), 9);
  EXPECT_EQ(db->MethodVariableCount(), 0);
}

TEST_F(WorkerDBMethodTest, OnlyReadVariablesAreNeitherRestoredNorShown) {
  db->GetMethodVariable(Def("x"));
  db->GetMethodVariable(Def("y"));
  const auto before = db->ChangeCounter();
  EXPECT_CALL(*gui, ShowObject(_)).Times(0);
  // x and y are unchanged and never_read has no copy. The copies are dropped without a write, so
  // nothing is shown and the counter stays.
  db->RestoreMethodVariables(Used({"x", "y", "never_read"}));
  EXPECT_EQ(db->MethodVariableCount(), 0);
  EXPECT_EQ(db->ChangeCounter(), before);
}

TEST_F(WorkerDBMethodTest, SaveValuesShowsEveryUsedVariableAndKeepsTheChanges) {
  db->GetMethodVariable(Def("x"));
  db->GetMethodVariable(Def("y"));
  db->WriteValue(Def("x"), Variant(std::int32_t{4}));
  EXPECT_CALL(*gui, ShowObject(EntryNamed("x"))).Times(1);
  // y was only read, yet a commit shows it, whereas a restore leaves such a variable alone.
  EXPECT_CALL(*gui, ShowObject(EntryNamed("y"))).Times(1);
  db->CommitMethodVariables(Used({"x", "y"}));
  EXPECT_EQ(Var("x")->Value().ToLong(), 4);
  EXPECT_EQ(db->MethodVariableCount(), 0);

  // A later end without saving finds nothing to restore.
  db->RestoreMethodVariables(Used({"x", "y"}));
  EXPECT_EQ(Var("x")->Value().ToLong(), 4);
}

TEST_F(WorkerDBMethodTest, RestoreAndCommitOfEveryCopy) {
  db->GetMethodVariable(Def("x"));
  db->GetMethodVariable(Def("y"));
  db->WriteValue(Def("x"), Variant(std::int32_t{4}));
  db->SetVariableToBeWritten(Def("x"), false);
  db->RestoreMethodVariables(nullptr);  // without a list even written values go back
  // With a list, x would have kept its 4 because its pending mark was cleared. Null takes every
  // copy back regardless of that mark.
  EXPECT_EQ(Var("x")->Value().ToLong(), 1);
  EXPECT_EQ(db->MethodVariableCount(), 0);

  // The restore dropped the earlier copy of y, so this read records a new one.
  db->GetMethodVariable(Def("y"));  // recorded again
  EXPECT_EQ(db->MethodVariableCount(), 1);
  EXPECT_CALL(*gui, ShowObject(EntryNamed("y"))).Times(1);
  // Null stands for every recorded copy here too; y is the only one left and is shown once.
  db->CommitMethodVariables(nullptr);
  EXPECT_EQ(db->MethodVariableCount(), 0);
}

}  // namespace
}  // namespace qv::testing
