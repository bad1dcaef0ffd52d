// The run state of a builtin library object: abort flag and notice, abort-method list, internal
// errors, value access, variable ids, restore at the end of the run, prompts and dialogs.

#include <gtest/gtest.h>

#include <cmath>

#include "Lib/builtins/tests/BuiltinTestBench.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDTypeInfo.h"

namespace qv::testing {
namespace {

// Exercises what a library object keeps during one method run and what it leaves behind. Run
// starts such an object on the shared bench; the fake GUI records the messages shown and hidden
// and hands out the answers queued in Answers, so a test queues an answer before the call that
// consumes it. Stored reads the database directly and shows a value both during a run and after
// it. Values are restored when the library object is destroyed, which is why some tests hold it in
// an inner block.
class BuiltinRunStateTest : public ::testing::Test {
protected:
  BuiltinTestBench b;

  void SetUp() override {
    auto& d = *b.bench.Device;
    d.AddMethod("trim", "|en|Analog Trim|de|Analogabgleich");
    // A label of blanks only, for the fallback title.
    d.AddMethod("blank", "   ");
    d.AddMethod("abort_a", "A");
    auto current = d.AddVariable("loopCurrent", DDTypeCode::Float, Variant(4.0f));
    // Prompts show this variable through its display format, so 4 appears as "4.000".
    current->MutableTypeInfo()->SetDisplayFormat(".3f");
    current->SetLabel("|en|Analog Output Value");
    // 40000 exceeds the 16-bit maximum of 32767 but fits 32 bits, which separates IntValue from
    // LongValue.
    d.AddVariable("count", DDTypeCode::Integer, Variant(std::int32_t{40000}));
    // 2.5 and 3.5 are both ties; together they tell rounding to even (2 and 4) from rounding up (3
    // and 4).
    d.AddVariable("half", DDTypeCode::Double, Variant(2.5));
    d.AddVariable("threehalves", DDTypeCode::Double, Variant(3.5));
    d.AddVariable("text", DDTypeCode::Ascii, Variant(std::string("abc")));
    b.bench.Load();
  }

  std::shared_ptr<CDDBuiltinLib> Run(const std::string& method = "trim") { return b.Start(method); }
  Variant Stored(const std::string& name) { return b.bench.Stored(name)->Value(); }
  // Builds the id array a prompt refers to by position: %0 means the first id in it.
  static Variant Ids(std::initializer_list<std::int32_t> ids) {
    VariantArray array;
    for (auto id : ids) array.Push(Variant(id));
    return Variant(array);
  }
};

TEST_F(BuiltinRunStateTest, AbortNoticeOnlyWhenAskedAndTheFlagNeverGoesBack) {
  auto lib = Run();
  lib->Abort(false);
  EXPECT_TRUE(lib->IsAbort());
  EXPECT_TRUE(b.gui->Messages.empty());

  auto notified = Run();
  notified->Acknowledge("first", Variant(std::int16_t{0}));
  notified->Abort(true);
  ASSERT_EQ(b.gui->Messages.size(), 2u);
  EXPECT_EQ(b.gui->Messages[1].icon, 48);
  EXPECT_EQ(b.gui->Messages[1].title, "Analog Trim");
  EXPECT_EQ(b.gui->Messages[1].prompt, "Process Aborted");
  EXPECT_EQ(b.gui->Messages[1].delay, -1);
  // The notice replaces the message still showing: message 1 is hidden and the notice itself
  // stays.
  EXPECT_EQ(b.gui->HiddenIds, std::vector<std::int32_t>{1});  // the first message went first
  notified->ProcessAbort();
  EXPECT_TRUE(notified->IsAbort());
}

TEST_F(BuiltinRunStateTest, TitleIsTheLabelInTheUsersLanguageOrMessage) {
  b.gui->Language = "de";
  Run("trim")->Acknowledge("x", Variant(std::int16_t{0}));
  Run("blank")->Acknowledge("x", Variant(std::int16_t{0}));
  EXPECT_EQ(b.gui->Messages[0].title, "Analogabgleich");
  EXPECT_EQ(b.gui->Messages[1].title, "Message");
}

TEST_F(BuiltinRunStateTest, AbortMethodListIsACopyAndAnUnknownRemovalIsAnInternalError) {
  auto lib = Run();
  lib->AddAbortMethod("abort_a");
  // No method of this name is defined on the device, yet the list takes it: names are not checked
  // when added.
  lib->AddAbortMethod("abort_b");
  // Taken before the removals; it must still hold both entries afterwards, in the order added and
  // counted from 1.
  const auto before = lib->AbortMethodsList();
  lib->RemoveAbortMethod("abort_a");
  EXPECT_EQ(lib->AbortMethodsList()->Count(), 1);
  lib->RemoveAllAbortMethod();
  ASSERT_EQ(before->Count(), 2);
  EXPECT_EQ(before->Item(1)->Name(), "abort_a");
  EXPECT_FALSE(lib->IsAbort());
  lib->ProcessAbort();
  EXPECT_FALSE(lib->IsInternalError());  // an abort is no internal error

  lib = Run();
  lib->AddAbortMethod("abort_a");
  EXPECT_EQ(lib->RemoveAbortMethod("never"), 0);
  EXPECT_TRUE(lib->IsAbort());
  EXPECT_TRUE(lib->IsInternalError());
  // The internal error also empties the list: "abort_a" was added and never removed, yet no abort
  // method is left.
  EXPECT_EQ(lib->AbortMethodsList()->Count(), 0);
  ASSERT_EQ(b.gui->EvaluationErrors.size(), 1u);
  EXPECT_EQ(b.gui->EvaluationErrors[0],
            "DTM Internal Error!\r\nCurrent action aborted.\r\nMethod \"never\" not in list!");
}

TEST_F(BuiltinRunStateTest, ReadsByNameConvertWithTheRuntimesRules) {
  auto lib = Run();
  // Out of range gives 0 without an abort, and so do a text that is no number and a missing
  // variable further down; the last check of this test confirms it.
  EXPECT_EQ(lib->IntValue("count"), 0);  // out of 16-bit range
  EXPECT_EQ(lib->LongValue("count"), 40000);
  EXPECT_EQ(lib->IntValue("half"), 2);
  EXPECT_EQ(lib->IntValue("threehalves"), 4);
  EXPECT_EQ(lib->FloatValue("text"), 0.0);
  EXPECT_EQ(lib->FloatValue("missing"), 0.0);
  EXPECT_TRUE(std::isnan(lib->FloatValue("___KVX___NaN")));
  const float nan = lib->NaNValue();
  // The bits are compared because isnan accepts any NaN. This one has the quiet bit clear, and a
  // floating-point conversion on the way could set it and change the pattern.
  EXPECT_EQ(std::bit_cast<std::uint32_t>(nan), 0x7FA00000u);
  EXPECT_FALSE(lib->IsAbort());
}

TEST_F(BuiltinRunStateTest, VariableIdsFollowTheOrderOfFirstLookup) {
  auto lib = Run();
  // Reading by name already records the variable, so "count" gets id 1 before VARID is ever
  // called, and "loopCurrent" gets 2.
  lib->IvarValue("count");
  EXPECT_EQ(lib->VARID("loopCurrent"), 2);
  EXPECT_EQ(lib->VARID("count"), 1);
  EXPECT_EQ(lib->VARID("loopCurrent"), 2);
  lib->FloatValue("___KVX___NaN");
  EXPECT_EQ(lib->VARID("half"), 3);  // the NaN variable is never recorded
  // Unlike a read by name, an id lookup of a missing variable reports an internal error and
  // aborts.
  EXPECT_EQ(lib->VARID("nothing"), -1);
  EXPECT_TRUE(lib->IsAbort());
  ASSERT_FALSE(b.gui->EvaluationErrors.empty());
  EXPECT_NE(b.gui->EvaluationErrors.back().find("Variable \"nothing\" not defined!"), std::string::npos);
}

TEST_F(BuiltinRunStateTest, UnsavedAssignmentsAreUndoneWhenTheRunEnds) {
  {
    auto lib = Run();
    EXPECT_TRUE(lib->AssignFloat("loopCurrent", 20.0f));
    EXPECT_TRUE(lib->AssignInt("count", -1));
    // The assignment is in the database at once; only the end of the run takes it back.
    EXPECT_EQ(Stored("count").ToLong(), -1);
    EXPECT_FALSE(lib->AssignFloat("missing", 1.0f));
  }
  EXPECT_FLOAT_EQ(static_cast<float>(Stored("loopCurrent").ToDouble()), 4.0f);
  EXPECT_EQ(Stored("count").ToLong(), 40000);
  {
    auto lib = Run();
    lib->AssignFloat("loopCurrent", 12.0f);
    // Saving keeps what was assigned so far: "loopCurrent" stays at 12 after the run, while
    // "half", first looked up later, returns from 9 to 2.5.
    lib->SaveValues();
    lib->AssignDouble("half", 9.0);  // looked up after the save: restored again
  }
  EXPECT_FLOAT_EQ(static_cast<float>(Stored("loopCurrent").ToDouble()), 12.0f);
  EXPECT_EQ(Stored("half").ToDouble(), 2.5);
}

TEST_F(BuiltinRunStateTest, AssignVarCopiesTheHeldValueAndNaN) {
  auto lib = Run();
  EXPECT_TRUE(lib->AssignVar("half", "half"));
  EXPECT_TRUE(lib->AssignVar("loopCurrent", "___KVX___NaN"));
  EXPECT_TRUE(std::isnan(Stored("loopCurrent").ToDouble()));
  // "half" took id 1 and the NaN name took none, hence 2.
  EXPECT_EQ(lib->VARID("loopCurrent"), 2);
}

TEST_F(BuiltinRunStateTest, ActionBuiltinsOutsideAnActionGiveZeroSilently) {
  auto lib = Run();
  EXPECT_EQ(lib->Fgetval(), 0.0);
  // The result is 0, not the 3 passed in, because there is no variable to set.
  EXPECT_EQ(lib->Lsetval(3), 0);
  EXPECT_TRUE(b.gui->EvaluationErrors.empty());
  std::string text;
  EXPECT_THROW(lib->GetDictionaryString("x", text), ComError);
}

TEST_F(BuiltinRunStateTest, ActionBuiltinsOnTheActionsVariable) {
  auto entry = b.bench.Db->ReadObject(KernelTestBench::Var("half"));
  auto actions = std::make_shared<DDItemList>();
  // The running method must be among the variable's own actions. "trim" is listed here and "blank"
  // is not, so the run of "blank" below ends in a wrong context error.
  actions->Add(KernelTestBench::Def("trim", DDItemKind::Method));
  entry->MakeVariable()->SetPostEditActions(actions);
  b.bench.Db->WriteObject(entry);
  auto lib = b.Start("trim", entry);
  EXPECT_EQ(lib->Fgetval(), 2.5);
  EXPECT_EQ(lib->Fsetval(1.5), 1.5);
  EXPECT_EQ(lib->Fgetval(), 1.5);
  EXPECT_EQ(Stored("half").ToDouble(), 1.5);
  // An action's set changes the stored value but does not mark it for writing to the device.
  EXPECT_FALSE(b.bench.Stored("half")->ToBeWritten());

  auto wrong = b.Start("blank", entry);
  EXPECT_EQ(wrong->Igetval(), 0);
  EXPECT_TRUE(wrong->IsAbort());
  EXPECT_NE(b.gui->EvaluationErrors.back().find("Wrong context!"), std::string::npos);
}

TEST_F(BuiltinRunStateTest, PromptReferencesToDeviceVariablesLocalsAndLabels) {
  auto lib = Run();
  const auto id = lib->VARID("loopCurrent");
  auto state = std::make_shared<Collection>();
  // Value first, then key: %{beta} finds "0.25".
  state->Add(Variant(std::string("0.25")), Variant("beta"));
  lib->SetCurrentMethodState(state);
  // %0 gives the formatted value and %[L]{0} the label of the same variable. The unknown %{gamma}
  // becomes empty, which leaves two blanks before "end", and the lone % at the end is dropped.
  lib->Acknowledge("|en|Output %0 mA, %[L]{0}, %{beta}, %{gamma} end%", Ids({id}));
  EXPECT_EQ(b.gui->Messages.back().prompt, "Output 4.000 mA, Analog Output Value, 0.25,  end");

  // A reference without its closing brace stays in the text as written.
  lib->Acknowledge("again %{beta}, %{open", Variant(std::int16_t{0}));  // the state was used up
  EXPECT_EQ(b.gui->Messages.back().prompt, "again , %{open");

  // The NUL is appended separately, since a string built from a plain literal would already end
  // there. The prompt must stop at it.
  std::string withNul("shown");
  withNul += std::string(1, '\0') + "hidden text";
  // Ids that belong to no variable do no harm in Acknowledge when the text does not refer to them;
  // Display aborts on such an id.
  lib->Acknowledge(withNul, Ids({0, -3}));
  EXPECT_EQ(b.gui->Messages.back().prompt, "shown");
  EXPECT_FALSE(lib->IsAbort());
}

TEST_F(BuiltinRunStateTest, CancelInAnyDialogAbortsTheRun) {
  struct Case {
    const char* name;
    std::function<void(CDDBuiltinLib&)> call;
  };
  const std::vector<Case> cases = {
      {"Acknowledge", [](CDDBuiltinLib& l) { EXPECT_EQ(l.Acknowledge("a", Variant(std::int16_t{0})), -2); }},
      {"Delay", [](CDDBuiltinLib& l) { l.Delay(2, "", Variant(std::int16_t{0})); }},
      {"PutMessage", [](CDDBuiltinLib& l) { l.PutMessage("m", Variant(std::int16_t{0})); }},
      {"Display", [](CDDBuiltinLib& l) { l.Display("d", Variant(std::int16_t{0})); }},
      {"SelectFromList", [](CDDBuiltinLib& l) { EXPECT_EQ(l.SelectFromList("s", Variant(std::int16_t{0}), "a;b"), 0); }},
      {"GetDevVarValue",
       [](CDDBuiltinLib& l) { EXPECT_EQ(l.GetDevVarValue("v", Variant(std::int16_t{0}), "loopCurrent"), -2); }},
  };
  for (const auto& c : cases) {
    auto lib = Run();
    // The cancel code -2 comes with a value of 5, which must not end up in "loopCurrent".
    b.gui->Answers.push_back({-2, Variant(5.0f)});
    c.call(*lib);
    EXPECT_TRUE(lib->IsAbort()) << c.name;
  }
  EXPECT_FLOAT_EQ(static_cast<float>(Stored("loopCurrent").ToDouble()), 4.0f);
}

TEST_F(BuiltinRunStateTest, DialogArgumentsToTheGui) {
  auto lib = Run();
  b.gui->Language = "de";
  lib->Delay(2, "", Variant(std::int16_t{0}));
  lib->PutMessage("put", Variant(std::int16_t{0}));
  lib->Display("shown", Variant(std::int16_t{0}));
  const auto& m = b.gui->Messages;
  ASSERT_EQ(m.size(), 3u);
  // An empty text gets this default wording, and it stays English though the language is German.
  EXPECT_EQ(m[0].prompt, "Waiting ...");
  EXPECT_EQ(m[0].delay, 2);
  EXPECT_EQ(m[1].delay, 2);
  EXPECT_EQ(m[2].delay, 1);
  EXPECT_EQ(m[2].icon, 64);
  // Each new message hides the one before it, so of three messages the first two are hidden and
  // the third remains.
  EXPECT_EQ(b.gui->HiddenIds, (std::vector<std::int32_t>{1, 2}));
}

TEST_F(BuiltinRunStateTest, DisplayMarksItsVariablesForReadingAndAbortsOnABadId) {
  auto lib = Run();
  const auto id = lib->VARID("loopCurrent");
  lib->Display("%0", Ids({id}));
  // Display makes the stored value unavailable, so that it counts as due for a new read.
  EXPECT_FALSE(b.bench.Stored("loopCurrent")->Available());
  EXPECT_FALSE(lib->IsAbort());
  // The text does not use the id, but the bad id alone aborts the run.
  lib->Display("x", Ids({-1}));
  EXPECT_TRUE(lib->IsAbort());
}

TEST_F(BuiltinRunStateTest, SelectFromListOffersTheOptionsAndReturnsTheChoice) {
  auto lib = Run();
  b.gui->Answers.push_back({0, Variant(std::int32_t{3})});
  EXPECT_EQ(lib->SelectFromList("Level", Variant(std::int16_t{0}), "|en|4 mA;20 mA;Simulate Alarm;Other;Exit"), 3);
  EXPECT_EQ(b.gui->Messages.back().icon, 32);
  EXPECT_TRUE(b.gui->Messages.back().withInput);
  // No answer is queued here, and 0 stands for no selection.
  EXPECT_EQ(lib->SelectFromList("Level", Variant(std::int16_t{0}), "a;b"), 0);  // nothing chosen
}

TEST_F(BuiltinRunStateTest, EnteredDeviceValueGoesIntoTheDatabaseForTheRun) {
  {
    auto lib = Run();
    b.gui->Answers.push_back({0, Variant(4.125f)});
    EXPECT_EQ(lib->GetDevVarValue("Enter", Variant(std::int16_t{0}), "loopCurrent"), 0);
    EXPECT_FLOAT_EQ(static_cast<float>(Stored("loopCurrent").ToDouble()), 4.125f);
    EXPECT_EQ(b.gui->Messages.back().title, "Input Message");
    EXPECT_EQ(b.gui->Messages.back().icon, 80);
    // A missing variable gives -1 and an abort, distinct from 0 for an entered value and -2 for a
    // cancel.
    EXPECT_EQ(lib->GetDevVarValue("Enter", Variant(std::int16_t{0}), "missing"), -1);
    EXPECT_TRUE(lib->IsAbort());
  }
  // The entry was never saved, so it is undone like an assignment: 4.125 goes back to 4.
  EXPECT_FLOAT_EQ(static_cast<float>(Stored("loopCurrent").ToDouble()), 4.0f);
}

TEST_F(BuiltinRunStateTest, LocalValueEntryKeepsTheKindOfTheLocal) {
  auto lib = Run();
  Variant whole(std::int32_t{3});
  b.gui->Answers.push_back({0, Variant(std::int32_t{7})});
  lib->GetLocalVarValue("n", Variant(std::int16_t{0}), whole);
  EXPECT_EQ(whole.ToLong(), 7);
  Variant real(2.5);
  // The cancel arrives with 9, but the local keeps its 2.5.
  b.gui->Answers.push_back({-2, Variant(9.0)});
  EXPECT_EQ(lib->GetLocalVarValue("r", Variant(std::int16_t{0}), real), -2);
  EXPECT_EQ(real.ToDouble(), 2.5);
  EXPECT_TRUE(lib->IsAbort());
}

}  // namespace
}  // namespace qv::testing
