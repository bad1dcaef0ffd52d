#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Lib/common/API32Helpers.h"
#include "Lib/components/tests/ContainerFixture.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDataBaseExtension.h"
#include "interfaces/dd/IVariableWriteOutcome.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "platform/automation/Conversions.h"

namespace qv::testing {
namespace {

using ::testing::Contains;
using ::testing::DoubleNear;
using ::testing::ElementsAre;
using ::testing::Not;

constexpr const char* kTitle = "__KVX__ProgressTitle";

class TransferTest : public ContainerFixture {
protected:
  // Loads the variables (after the two progress variables), the methods and a menu entry per
  // menu of the kernel, and initialises the container; the log starts empty afterwards.
  void Load(std::vector<VariableSpec> variables, std::vector<std::string> methods = {}) {
    kernel->Builder = [variables, methods, this](IDDWorkerDB& database) {
      database.AddObject(MakeVariableEntry({.Name = "__KVX__ProgressValue", .Local = true, .Value = Variant(0.0)}));
      database.AddObject(MakeVariableEntry({.Name = kTitle, .Local = true, .Value = Variant(std::string())}));
      for (const auto& spec : variables) database.AddObject(MakeVariableEntry(spec));
      for (const auto& name : methods) database.AddObject(MakeMethodEntry(name, true));
      for (const auto& [name, menu] : kernel->Menus) database.AddObject(MakeMenuEntry(name));
    };
    container->Initialize(true);
    log->clear();
    kernel->TitleAtWrite.clear();
  }

  // The log without the database's notices and the progress values.
  std::vector<std::string> Steps() const {
    std::vector<std::string> steps;
    for (const auto& line : *log) {
      if (line.rfind("Show:__KVX__", 0) == 0 || line.rfind("Progress:", 0) == 0) continue;
      steps.push_back(line);
    }
    return steps;
  }
  std::vector<std::string> Reads() const { return Matching("Read:"); }
  std::vector<std::string> Writes() const { return Matching("Write:"); }
  std::vector<double> Progress() const {
    std::vector<double> values;
    for (const auto& line : Matching("Progress:")) values.push_back(std::stod(line.substr(9)));
    return values;
  }
  std::vector<std::string> Matching(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const auto& line : *log) {
      if (line.rfind(prefix, 0) == 0) lines.push_back(line);
    }
    return lines;
  }
  bool Synchronized() {
    return std::dynamic_pointer_cast<IDataBaseExtension>(container->DDWorkerDB())->IsSynchronized();
  }
  static DDDefinitionPtr Var(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }
};

// --- Upload ---

TEST_F(TransferTest, UploadReadsTheStandardMenuInOrder) {
  kernel->Menus["upload_variables"] = MakeMenu("upload_variables", {"a", "b", "menu:sub", "d", "l", "w"});
  Load({{.Name = "a"},
        {.Name = "b"},
        {.Name = "d", .Dynamic = true},
        {.Name = "l", .Local = true},
        {.Name = "w", .Read = false}},
       {"__KVX__pre_upload", "__KVX__post_upload"});
  Database().WriteValue(Var("a"), Variant(3.0));
  ASSERT_TRUE(ToBeWritten(Database(), "a"));
  log->clear();

  DDDefinitionPtr menu;
  container->Upload(menu);

  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->Name(), "upload_variables");
  EXPECT_EQ(menu->Kind(), DDItemKind::Menu);
  // Local variables of the menu are read in the passes; the dynamic one only in the final pass;
  // one that cannot be read never.
  EXPECT_THAT(Steps(),
              ElementsAre("GetMenu:upload_variables", "StopCurrentEditing", "SetUILock", "LockUpdate",
                          "Method:__KVX__pre_upload", "GetAddressInformation", "Read:a", "Read:b", "Read:l", "Read:d",
                          "UnlockUpdate", "RefreshView", "Method:__KVX__post_upload", "ReleaseUILock"));
  // (done + 1) * 100 / (items + 1) after each read of the passes, -1 at the end.
  EXPECT_THAT(Progress(),
              ElementsAre(DoubleNear(200.0 / 7, 1e-9), DoubleNear(300.0 / 7, 1e-9), DoubleNear(400.0 / 7, 1e-9), -1.0));
  EXPECT_THAT(kernel->TitleAtWrite, Contains(GetResourceString(1603)));
  EXPECT_EQ(CStr(ValueOf(Database(), kTitle)), "");
  EXPECT_FALSE(ToBeWritten(Database(), "a"));
  EXPECT_TRUE(Synchronized());
  EXPECT_TRUE(gui->Locks.empty());
  EXPECT_FALSE(gui->UpdateLocked);
}

TEST_F(TransferTest, UploadWithoutKnownMenuReadsTheWholeDatabase) {
  Load({{.Name = "a"}, {.Name = "d", .Dynamic = true}, {.Name = "b"}, {.Name = "l", .Local = true}, {.Name = "c"}});
  DDDefinitionPtr menu;
  container->Upload(menu);

  EXPECT_EQ(menu->Name(), "upload_variables");
  EXPECT_THAT(Steps(), Not(Contains("GetMenu:upload_variables")));
  EXPECT_THAT(Reads(), ElementsAre("Read:a", "Read:b", "Read:c"));
  EXPECT_THAT(Steps(), Not(Contains(::testing::StartsWith("Method:"))));
}

TEST_F(TransferTest, VariableThatBecomesValidLaterIsReadInTheNextPass) {
  kernel->Menus["m"] = MakeMenu("m", {"x", "y"});
  kernel->ValidWhenAvailable["x"] = "y";
  Load({{.Name = "x"}, {.Name = "y"}});
  auto menu = DDDefinition::Create("m", DDItemKind::Menu);
  container->Upload(menu);
  EXPECT_THAT(Reads(), ElementsAre("Read:y", "Read:x"));
}

TEST_F(TransferTest, FailingReadIsRetriedWhileOthersSucceedAndOnceAtTheEnd) {
  kernel->Menus["m"] = MakeMenu("m", {"f", "b"});
  kernel->FailingReads = {"f"};
  Load({{.Name = "f"}, {.Name = "b"}});
  auto menu = DDDefinition::Create("m", DDItemKind::Menu);
  container->Upload(menu);
  EXPECT_THAT(Reads(), ElementsAre("Read:f", "Read:b", "Read:f", "Read:f"));
  EXPECT_FALSE(AvailableIn(Database(), "f"));
}

TEST_F(TransferTest, DynamicVariablesAreReadOnlyInTheFinalPass) {
  kernel->Menus["m"] = MakeMenu("m", {"d1", "d2"});
  Load({{.Name = "d1", .Dynamic = true}, {.Name = "d2", .Dynamic = true}});
  auto menu = DDDefinition::Create("m", DDItemKind::Menu);
  container->Upload(menu);
  EXPECT_THAT(Reads(), ElementsAre("Read:d1", "Read:d2"));
  EXPECT_THAT(Progress(), ElementsAre(-1.0));
}

TEST_F(TransferTest, ProgressCountsAvailableVariablesAgainstAllItems) {
  std::vector<std::string> items;
  std::vector<VariableSpec> variables;
  for (int i = 1; i <= 9; ++i) {
    items.push_back("v" + std::to_string(i));
    variables.push_back({.Name = "v" + std::to_string(i)});
  }
  items.push_back("menu:sub");
  kernel->Menus["m"] = MakeMenu("m", items);
  Load(variables);
  auto menu = DDDefinition::Create("m", DDItemKind::Menu);
  container->Upload(menu);
  const auto progress = Progress();
  ASSERT_EQ(progress.size(), 10u);
  EXPECT_NEAR(progress[8], 1000.0 / 11, 1e-9);  // about 90.9
  EXPECT_EQ(progress[9], -1.0);
}

TEST_F(TransferTest, ReadsThatKeepInvalidatingEachOtherEndTheUpload) {
  kernel->Menus["m"] = MakeMenu("m", {"a", "b"});
  kernel->ReadInvalidates = {{"a", "b"}, {"b", "a"}};
  Load({{.Name = "a"}, {.Name = "b"}});
  auto menu = DDDefinition::Create("m", DDItemKind::Menu);
  container->Upload(menu);
  EXPECT_LE(Reads().size(), 8u);
  EXPECT_TRUE(gui->Locks.empty());
}

TEST_F(TransferTest, FailingUploadReleasesTheUiLockAndRaises) {
  kernel->Menus["m"] = MakeMenu("m", {"a", "b"});
  kernel->RaisingReads = {"b"};
  Load({{.Name = "a"}, {.Name = "b"}});
  auto menu = DDDefinition::Create("m", DDItemKind::Menu);
  EXPECT_THROW(container->Upload(menu), ComError);
  EXPECT_TRUE(gui->Locks.empty());
  EXPECT_THAT(Steps(), Contains("ReleaseUILock"));
  EXPECT_TRUE(gui->UpdateLocked);  // left as it was when the error came
}

// --- Download ---

TEST_F(TransferTest, DownloadWritesTheWritableItemsOfTheMenu) {
  kernel->Menus["upload_variables"] = MakeMenu("upload_variables", {"a", "!q", "r", "b"});
  Load({{.Name = "a"}, {.Name = "b"}, {.Name = "q"}, {.Name = "r", .Write = false}},
       {"__KVX__pre_download", "__KVX__post_download"});
  DDDefinitionPtr menu;
  container->Download(menu);

  EXPECT_EQ(menu->Name(), "upload_variables");
  EXPECT_THAT(Steps(),
              ElementsAre("GetMenu:upload_variables", "StopCurrentEditing", "Method:__KVX__pre_download", "LockUpdate",
                          "Show:a", "Show:b", "StopCurrentEditing", "SetUILock", "Write:a", "Write:b", "ReleaseUILock",
                          "UnlockUpdate", "RefreshView", "Method:__KVX__post_download"));
  EXPECT_EQ(kernel->TitleAtWrite.front(), GetResourceString(1605));
  EXPECT_FALSE(ToBeWritten(Database(), "a"));
  EXPECT_FALSE(ToBeWritten(Database(), "q"));
  EXPECT_TRUE(AvailableIn(Database(), "a"));
  EXPECT_FALSE(AvailableIn(Database(), "q"));
}

TEST_F(TransferTest, DownloadOfAnUnknownMenuDoesNothing) {
  Load({{.Name = "a"}});
  Database().WriteValue(Var("a"), Variant(1.0));
  log->clear();
  auto menu = DDDefinition::Create("nope", DDItemKind::Menu);
  container->Download(menu);
  EXPECT_TRUE(log->empty());
  EXPECT_TRUE(ToBeWritten(Database(), "a"));
}

TEST_F(TransferTest, DownloadOfReadOnlyItemsWritesOnlyWhatWasMarkedBefore) {
  kernel->Menus["m"] = MakeMenu("m", {"!a", "!b"});
  Load({{.Name = "a"}, {.Name = "b"}, {.Name = "c"}});
  Database().WriteValue(Var("c"), Variant(7.0));
  log->clear();
  auto menu = DDDefinition::Create("m", DDItemKind::Menu);
  container->Download(menu);
  EXPECT_THAT(Writes(), ElementsAre("Write:c"));
}

// --- WriteChanges ---

TEST_F(TransferTest, WriteChangesWithNothingToWriteStillFinishes) {
  Load({{.Name = "a"}});
  container->WriteChanges();
  EXPECT_TRUE(Writes().empty());
  EXPECT_THAT(Progress(), ElementsAre(-1.0));
  EXPECT_THAT(kernel->TitleAtWrite, ElementsAre(GetResourceString(1607)));
  EXPECT_EQ(CStr(ValueOf(Database(), kTitle)), "");
  EXPECT_TRUE(Synchronized());
  EXPECT_TRUE(gui->Locks.empty());
}

TEST_F(TransferTest, WriteChangesKeepsATitleThatIsSet) {
  Load({{.Name = "a"}});
  Database().WriteValue(Var(kTitle), Variant(std::string("Custom")));
  Database().WriteValue(Var("a"), Variant(1.0));
  container->WriteChanges();
  EXPECT_EQ(kernel->TitleAtWrite.front(), "Custom");
}

TEST_F(TransferTest, VariableWaitsForItsRelationSources) {
  Load({{.Name = "a", .RelationSources = {"u"}}, {.Name = "u"}});
  Database().WriteValue(Var("a"), Variant(1.0));
  Database().WriteValue(Var("u"), Variant(2.0));
  log->clear();
  container->WriteChanges();
  EXPECT_THAT(Writes(), ElementsAre("Write:u", "Write:a"));
  EXPECT_FALSE(ToBeWritten(Database(), "a"));
  // After u: (1 + 1) * 100 / 3; after a: (2 + 1) * 100 / 3.
  EXPECT_THAT(Progress(), ElementsAre(DoubleNear(200.0 / 3, 1e-9), 100.0, -1.0));
}

TEST_F(TransferTest, FailedWriteEndsThePassAndStaysMarkedForTheNextRun) {
  kernel->FailingWrites = {"f"};
  Load({{.Name = "f"}, {.Name = "g"}});
  Database().WriteValue(Var("f"), Variant(1.0));
  Database().WriteValue(Var("g"), Variant(2.0));
  log->clear();

  container->WriteChanges();
  EXPECT_THAT(Writes(), ElementsAre("Write:f"));
  EXPECT_TRUE(ToBeWritten(Database(), "f"));
  EXPECT_TRUE(ToBeWritten(Database(), "g"));
  EXPECT_TRUE(Synchronized());
  EXPECT_TRUE(gui->Locks.empty());

  log->clear();
  kernel->FailingWrites.clear();
  container->WriteChanges();
  EXPECT_THAT(Writes(), ElementsAre("Write:f", "Write:g"));
  EXPECT_FALSE(ToBeWritten(Database(), "f"));
  EXPECT_FALSE(ToBeWritten(Database(), "g"));
}

class WriteResultTest : public TransferTest, public ::testing::WithParamInterface<std::int32_t> {};

TEST_P(WriteResultTest, AnsweredMessagesCountAsWritten) {
  kernel->FailingWrites = {"f"};
  kernel->FailResult = GetParam();
  Load({{.Name = "f"}, {.Name = "g"}});
  Database().WriteValue(Var("f"), Variant(1.0));
  Database().WriteValue(Var("g"), Variant(2.0));
  log->clear();
  container->WriteChanges();
  // f stays marked (its write did not clear it) and is tried again in each further pass.
  EXPECT_THAT(Writes(), Contains("Write:g"));
  EXPECT_TRUE(ToBeWritten(Database(), "f"));
}

INSTANTIATE_TEST_SUITE_P(Results, WriteResultTest, ::testing::Values(0, -5, -6));

// A kernel that tells each write's outcome; every write ends with a nested transaction that leaves
// its own result as the wrapper's last result. Writes without a scripted outcome succeed.
class OutcomeKernel : public ModelKernel {
public:
  using ModelKernel::ModelKernel;
  std::map<std::string, VariableWriteOutcome> Outcomes;
  std::set<std::string> RaisingWrites;
  std::int32_t NestedResult = kCommSuccess;

  VariableWriteOutcome WriteVariableWithOutcome(const DDDefinitionPtr& Definition, const Variant& Value) override {
    const std::string& name = Definition->Name();
    const auto scripted = Outcomes.find(name);
    if (scripted == Outcomes.end() && !RaisingWrites.count(name)) {
      WriteVariable(Definition, Value);
      Comm->Result = NestedResult;
      return {.messageAnswer = 0, .commResult = kCommSuccess};
    }
    Log->push_back("Write:" + name);
    Comm->Result = NestedResult;
    if (RaisingWrites.count(name)) throw ComError(E_FAIL, "OutcomeKernel", "write failed");
    return scripted->second;
  }
};

// Each write is judged by its own outcome, never by the last result a nested transaction left:
// the answer to the message its status showed (0, -5 and -6 go on), else its own result.
TEST_F(TransferTest, EachWriteIsJudgedByItsOwnOutcome) {
  using R = VariableWriteOutcome::Result;
  struct Case {
    const char* what;
    std::optional<VariableWriteOutcome> outcome;  // none: the write raises
    std::int32_t nested;
    bool goesOn;
  };
  const Case cases[] = {
      {"answered, a nested read unanswered", VariableWriteOutcome{.messageAnswer = 0, .commResult = 0}, kCommNoReply,
       true},
      {"refused, message answered -5", VariableWriteOutcome{R::Refused, "x", -5, 0}, kCommFailed, true},
      {"refused, message answered -6", VariableWriteOutcome{R::Refused, "x", -6, 0}, kCommFailed, true},
      {"refused, message aborted", VariableWriteOutcome{R::Refused, "x", kCommAborted, 0}, kCommSuccess, false},
      {"refused, the handler took the message", VariableWriteOutcome{R::Refused, "x", std::nullopt, kCommFailed},
       kCommSuccess, false},
      {"taken, the handler took the message", VariableWriteOutcome{.commResult = kCommSuccess}, kCommNoReply, true},
      {"not answered", VariableWriteOutcome{R::NotWritten, "", std::nullopt, kCommNoReply}, kCommSuccess, false},
      {"not sent", VariableWriteOutcome{R::NotWritten, "", std::nullopt, kCommNothingExecuted}, kCommSuccess, false},
      {"written without the device", VariableWriteOutcome{.commResult = kCommNothingExecuted}, kCommNoReply, true},
      // A kernel error is trapped by the facade: the write was not made, whatever the last result.
      {"raised, last result 0", std::nullopt, kCommSuccess, false},
      {"raised, last result -4", std::nullopt, kCommNoReply, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto outcomes = std::make_shared<OutcomeKernel>(log);
    outcomes->Comm = comm;
    outcomes->NestedResult = c.nested;
    if (c.outcome) {
      outcomes->Outcomes["f"] = *c.outcome;
    } else {
      outcomes->RaisingWrites = {"f"};
    }
    kernel = outcomes;
    Load({{.Name = "f"}, {.Name = "g"}});
    Database().WriteValue(Var("f"), Variant(1.0));
    Database().WriteValue(Var("g"), Variant(2.0));
    log->clear();
    container->WriteChanges();
    EXPECT_EQ(outcomes->Count("Write:g"), c.goesOn ? 1 : 0);
    EXPECT_TRUE(ToBeWritten(Database(), "f"));
    EXPECT_EQ(ToBeWritten(Database(), "g"), !c.goesOn);
    EXPECT_TRUE(gui->Locks.empty());
    container->PrepareTermination();
    container = CreateObjectAs<CDDComponents>(CDDComponents::kProgId);
    container->SetDataModelClass(kDataModelClass);
    container->SetCommWrapperClass(kCommClass);
  }
}

TEST_F(TransferTest, WaitingThatNeverChangesEndsAfterThreePasses) {
  kernel->QuietWrites = {"u"};
  Load({{.Name = "u"}, {.Name = "a", .RelationSources = {"u"}}, {.Name = "w"}});
  for (const char* name : {"u", "a", "w"}) Database().WriteValue(Var(name), Variant(1.0));
  log->clear();
  container->WriteChanges();
  EXPECT_EQ(kernel->Count("Write:u"), 3);
  EXPECT_EQ(kernel->Count("Write:a"), 0);
  EXPECT_EQ(kernel->Count("Write:w"), 1);
  EXPECT_TRUE(ToBeWritten(Database(), "a"));
}

TEST_F(TransferTest, MarkedVariableThatCannotBeWrittenIsUnmarked) {
  Load({{.Name = "r", .Write = false}});
  // The database's own entry, marked as a data set could have left it.
  for (const auto& own : Database().NewEnum()) {
    if (own->ObjectDefinition()->Name() == "r") own->Variable()->SetToBeWritten(true);
  }
  ASSERT_TRUE(ToBeWritten(Database(), "r"));
  container->WriteChanges();
  EXPECT_TRUE(Writes().empty());
  EXPECT_FALSE(ToBeWritten(Database(), "r"));
  EXPECT_THAT(*log, Contains("Show:r"));
}

TEST_F(TransferTest, FailingWriteChangesReleasesTheUiLock) {
  Load({{.Name = "a"}});
  Database().WriteValue(Var("a"), Variant(1.0));
  kernel->RaisingWrites = {LibraryItem::ProgressValue};
  EXPECT_THROW(container->WriteChanges(), ComError);
  EXPECT_TRUE(gui->Locks.empty());
}

}  // namespace
}  // namespace qv::testing
