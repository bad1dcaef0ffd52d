// Variable flags and recursion guards of the parameter database.

#include "Lib/database/tests/DatabaseTestSupport.h"

namespace qv::testing {
namespace {

// Holds entries of each kind that has a recursion guard: variables, a command, a refresh relation
// and a unit relation. In the setters used here for variables and commands, a null definition
// addresses every entry of the kind. __KVX__DynAvailTime is present because one of the
// availability setters makes an exception for it.
class WorkerDBFlagsTest : public DatabaseFixture {
protected:
  WorkerDBFlagsTest() {
    AddVariable("__KVX__DynAvailTime", {Variant(std::int32_t{10}), true});
    AddVariable("a", {Variant(std::int32_t{1}), true});
    AddVariable("b", {Variant(std::int32_t{2}), true});
    Add<DDCommand>("cmd", DDItemKind::Command);
    Add<DDRefreshRelation>("refresh", DDItemKind::RefreshRelation);
    Add<DDUnitRelation>("unit", DDItemKind::UnitRelation);
  }
};

TEST_F(WorkerDBFlagsTest, AllVariablesUnavailableExceptDynAvailTimeAndDirty) {
  // Cleared first, so that the check at the end shows that the call itself set the flag.
  db->SetIsDirty(false);
  const auto before = db->ChangeCounter();
  db->SetVariableAvailable(nullptr, false);
  EXPECT_TRUE(Var("__KVX__DynAvailTime")->Available());
  EXPECT_FALSE(Var("a")->Available());
  EXPECT_FALSE(Var("b")->Available());
  // The counter advances once for the whole call and not once for each variable changed.
  EXPECT_EQ(db->ChangeCounter(), before + 1);
  EXPECT_TRUE(db->IsDirty());
}

TEST_F(WorkerDBFlagsTest, AvailabilityChangesThatDoNotAdvanceTheCounter) {
  const auto before = db->ChangeCounter();
  // Three calls that leave the counter alone: every variable made available, a single one made
  // unavailable, and a name without an entry. Making every variable unavailable at once is the
  // case that advances it.
  db->SetVariableAvailable(nullptr, true);
  db->SetVariableAvailable(Def("a"), false);
  db->SetVariableAvailable(Def("missing"), false);
  EXPECT_EQ(db->ChangeCounter(), before);
  EXPECT_FALSE(Var("a")->Available());
  EXPECT_TRUE(Var("b")->Available());
}

// The device's variables marked at once, as reading each entry and marking it one by one would:
// a local variable keeps its availability only when they become unavailable, the counter stays,
// and every variable counts as a read towards the life signal.
TEST_F(WorkerDBFlagsTest, DeviceVariablesMarkedAtOnceExceptLocalOnes) {
  // One local variable starts available and the other unavailable, so that the two directions of
  // the call can be told apart.
  AddVariable("local", {Variant(std::int32_t{3}), true, true, true, true});
  AddVariable("localOff", {Variant(), false, true, true, true});
  const auto before = db->ChangeCounter();
  db->SetDeviceVariablesAvailable(false);
  // SetVariableAvailable with a null definition spares this variable; SetDeviceVariablesAvailable
  // does not.
  EXPECT_FALSE(Var("__KVX__DynAvailTime")->Available()) << "no exception but the local ones";
  EXPECT_FALSE(Var("a")->Available());
  EXPECT_FALSE(Var("b")->Available());
  EXPECT_TRUE(Var("local")->Available());
  EXPECT_EQ(db->ChangeCounter(), before);

  db->SetDeviceVariablesAvailable(true);
  for (const char* name : {"__KVX__DynAvailTime", "a", "b", "local", "localOff"}) {
    // In this direction local variables are included, so localOff becomes available too.
    EXPECT_TRUE(Var(name)->Available()) << name;
  }
  EXPECT_EQ(db->ChangeCounter(), before);
}

TEST_F(WorkerDBFlagsTest, DeviceVariablesMarkedUnavailableAreReadAsReadStoredObjectReadsThem) {
  // Together with the three variables of the fixture this makes 28, enough to pass the threshold
  // of 26 once but not twice.
  for (int i = 0; i < 25; ++i) AddVariable("v" + std::to_string(i));
  const auto stale = db->FindEntry("a");
  // Set by hand, so that the check below can only see it cleared by the call under test.
  stale->SetAttributesAvailable(true);
  db->WriteValue(Def("b"), Variant(std::int32_t{5}));  // the counter moves on: "a" was stored before
  EXPECT_CALL(*gui, LifeSignal(LifeSignalKind::DatabaseBusy, ::testing::_)).Times(1);
  db->SetDeviceVariablesAvailable(false);  // 28 reads: one signal (one every 26)
  EXPECT_FALSE(stale->AttributesAvailable()) << "checked as a read checks it";
  ::testing::Mock::VerifyAndClearExpectations(gui.get());
  // The expectations were cleared above, so this one counts afresh. Had the 28 variables been
  // counted as reads again, they would have passed 26 and raised a signal; none may come.
  EXPECT_CALL(*gui, LifeSignal(LifeSignalKind::DatabaseBusy, ::testing::_)).Times(0);
  db->SetDeviceVariablesAvailable(true);  // no reads
}

TEST_F(WorkerDBFlagsTest, ToBeWrittenOnlyForWritableDeviceVariables) {
  AddVariable("ro", {Variant(), false, false});
  AddVariable("local", {Variant(), false, true, true, true});
  // The request is the same for all three and raises no error. It takes effect for a alone, since
  // ro is not writable and local is not a device variable.
  for (const char* name : {"a", "ro", "local"}) db->SetVariableToBeWritten(Def(name), true);
  EXPECT_TRUE(Var("a")->ToBeWritten());
  EXPECT_FALSE(Var("ro")->ToBeWritten());
  EXPECT_FALSE(Var("local")->ToBeWritten());
  db->SetVariableToBeWritten(nullptr, false);
  EXPECT_FALSE(Var("a")->ToBeWritten());
}

TEST_F(WorkerDBFlagsTest, ErrorCheckedAndGuardsOfOneOrEveryVariable) {
  // Addresses the variable as "A" although it was added as "a".
  db->SetVariableError(Def("A"), 3, "variable is not valid");
  EXPECT_EQ(Var("a")->ErrorCode(), 3);
  EXPECT_EQ(Var("a")->ErrorText(), "variable is not valid");
  EXPECT_EQ(Var("b")->ErrorCode(), 0);
  // Code 0 with an empty text, given for every variable, removes the error again.
  db->SetVariableError(nullptr, 0, "");
  EXPECT_EQ(Var("a")->ErrorCode(), 0);

  db->SetVariableIsChecked(nullptr, true);
  EXPECT_TRUE(Var("a")->IsChecked() && Var("b")->IsChecked());

  db->SetVariableInRecursion(Def("a"), true);
  db->SetVariableInReadRecursion(Def("b"), true);
  // The two guards are independent: a carries the general one and b the one for reading, so the
  // general query is true for a and false for b. The methods with the IDDWorkerDB_ prefix give the
  // same kind of answer.
  EXPECT_TRUE(db->IsVariableInRecursion(Def("a")));
  EXPECT_TRUE(db->IDDWorkerDB_IsVariableInRecursion(Def("a")));
  EXPECT_FALSE(db->IsVariableInRecursion(Def("b")));
  EXPECT_TRUE(db->IDDWorkerDB_IsVariableInReadRecursion(Def("b")));
}

TEST_F(WorkerDBFlagsTest, GuardsActOnlyOnEntriesOfTheirKind) {
  db->SetCommandInRecursion(Def("a"), true);  // a variable: nothing
  EXPECT_FALSE(db->IsCommandInRecursion(Def("a")));
  db->SetCommandInRecursion(Def("cmd", DDItemKind::Command), true);
  EXPECT_TRUE(db->IsCommandInRecursion(Def("cmd", DDItemKind::Command)));
  // The name leads to a command, so the variable guard is not set and the query stays false.
  db->SetVariableInRecursion(Def("cmd"), true);
  EXPECT_FALSE(db->IsVariableInRecursion(Def("cmd")));

  db->SetRefreshInRecursion(Def("refresh", DDItemKind::RefreshRelation), true);
  db->SetUnitInRecursion(Def("unit", DDItemKind::UnitRelation), true);
  db->SetRefreshInRecursion(Def("a"), true);  // no refresh relation there: ignored
  EXPECT_TRUE(db->IsRefreshInRecursion(Def("refresh", DDItemKind::RefreshRelation)));
  EXPECT_TRUE(db->IsUnitInRecursion(Def("unit", DDItemKind::UnitRelation)));
  EXPECT_FALSE(db->IsRefreshInRecursion(Def("a")));
}

TEST_F(WorkerDBFlagsTest, ResetClearsVariableAndCommandGuardsOnly) {
  // Null sets the guard on every variable, and likewise on every command below. The relations are
  // set by name.
  db->SetVariableInRecursion(nullptr, true);
  db->SetVariableInReadRecursion(nullptr, true);
  db->SetCommandInRecursion(nullptr, true);
  db->SetRefreshInRecursion(Def("refresh", DDItemKind::RefreshRelation), true);
  db->SetUnitInRecursion(Def("unit", DDItemKind::UnitRelation), true);

  db->ResetInRecursionFlags();

  EXPECT_FALSE(db->IsVariableInRecursion(Def("a")));
  EXPECT_FALSE(db->IsVariableInReadRecursion(Def("a")));
  EXPECT_FALSE(db->IsCommandInRecursion(Def("cmd", DDItemKind::Command)));
  // The reset leaves the guards of both relation kinds standing. They have to be cleared through
  // their own setters.
  EXPECT_TRUE(db->IsRefreshInRecursion(Def("refresh", DDItemKind::RefreshRelation)));
  EXPECT_TRUE(db->IsUnitInRecursion(Def("unit", DDItemKind::UnitRelation)));
}

TEST_F(WorkerDBFlagsTest, TestersAreFalseForUnknownNames) {
  const auto missing = Def("missing");
  EXPECT_FALSE(db->IsVariableInRecursion(missing));
  EXPECT_FALSE(db->IsVariableInReadRecursion(missing));
  EXPECT_FALSE(db->IsCommandInRecursion(missing));
  EXPECT_FALSE(db->IsRefreshInRecursion(missing));
  EXPECT_FALSE(db->IsUnitInRecursion(missing));
  // For a query, null is no entry and gives false, whereas for the variable setters it means every
  // variable.
  EXPECT_FALSE(db->IsVariableInRecursion(nullptr));
  // Setters pass over an unknown name without throwing, so callers need not check for the entry
  // first.
  EXPECT_NO_THROW(db->SetVariableError(missing, 1, "x"));
  EXPECT_NO_THROW(db->SetUnitInRecursion(missing, true));
}

}  // namespace
}  // namespace qv::testing
