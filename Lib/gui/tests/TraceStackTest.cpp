// The call stack of the trace objects and the external tracer connection.

#include "Lib/gui/CTraceObj.h"
#include "Lib/gui/tests/GuiTestBench.h"
#include "platform/automation/Conversions.h"
#include "platform/com/ClassRegistry.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"

namespace qv::testing {
namespace {

class TraceStack : public GuiTestBench {
protected:
  void SetUp() override {
    GuiTestBench::SetUp();
    Attach();
  }
  std::shared_ptr<CTraceObj> NewTrace() { return std::dynamic_pointer_cast<CTraceObj>(gui->TraceObject()); }
};

TEST_F(TraceStack, AFreshManagerHasOnlyTheBaseEntry) {
  EXPECT_EQ(NewTrace()->GetStackInformation(), "\r\nNo Trace Info Available!");
}

TEST_F(TraceStack, ARunningOperationAddsItsLinesAndLeavesWithoutTrace) {
  auto a = NewTrace();
  a->AddStack("[ A");
  a->TraceStack("first");
  a->TraceStack("second");
  EXPECT_EQ(a->GetStackInformation(), "\r\nNo Trace Info Available!\r\n[ A\r\nfirst\r\nsecond");
  a->ReleaseStack("] A");
  EXPECT_EQ(a->GetStackInformation(), "\r\nNo Trace Info Available!");
  EXPECT_EQ(tracer->Lines, (std::vector<std::string>{"SetCallBack", "AddStack|1|[ A", "TraceStack|1|first",
                                                     "TraceStack|1|second", "ReleaseStack|1|] A", "TraceStackBreak|1"}));
}

TEST_F(TraceStack, FailedOperationsFoldIntoTheBaseEntry) {
  {
    auto a = NewTrace();
    a->AddStack("[ A");
    a->TraceStack("a1");
    auto b = NewTrace();
    b->AddStack("[ B");
    b->TraceStack("b1");
  }
  EXPECT_EQ(gui->StackInformation(), (std::vector<std::string>{"\r\n[ A\r\na1\r\n[ B\r\nb1"}));
}

TEST_F(TraceStack, AHandledFailureGoesWithTheCallersEntry) {
  auto a = NewTrace();
  a->AddStack("[ A");
  {
    auto b = NewTrace();
    b->AddStack("[ B");
  }
  EXPECT_EQ(gui->StackInformation().back(), "[ A\r\n[ B");
  a->ReleaseStack("] A");
  EXPECT_EQ(gui->StackInformation(), (std::vector<std::string>{"No Trace Info Available!"}));
}

TEST_F(TraceStack, AnObjectTakesOneEntryAndEmptyLinesOnlyAskForABreak) {
  auto a = NewTrace();
  a->TraceStack("ignored");
  a->ReleaseStack("ignored");
  a->AddStack("[ A");
  a->AddStack("[ again");
  a->TraceStack("");
  EXPECT_EQ(gui->StackInformation().size(), 2u);
  EXPECT_EQ(gui->StackInformation().back(), "[ A");
  EXPECT_EQ(tracer->Count("TraceStackBreak|1"), 1);
  EXPECT_EQ(tracer->Count("AddStack"), 1);
}

// Nested operations, the inner one failing, traced with texts given at once or with the opening
// and definition texts built when read: the stack and the connected tracer see the same texts.
TEST_F(TraceStack, DeferredTextsReadAsTextsGivenAtOnce) {
  const auto definition = DDDefinition::Create("pv", DDItemKind::Variable);
  auto run = [&](const std::shared_ptr<CDDDTMGUI>& manager, bool deferred) {
    Attach(manager, model);
    auto open = [&](const std::shared_ptr<CTraceObj>& trace, const char* name, const DDDefinitionPtr& item) {
      if (deferred) {
        trace->AddNamedStack(name);
        trace->TraceDefinition(item, 2);
        trace->TraceDefinition(item, 0);  // after the first definition line: written at once
      } else {
        trace->AddStack(std::string("[ ") + name);
        trace->TraceStack("> Def: " + (item ? item->TraceText(2) : std::string("Nothing")));
        trace->TraceStack("> Def: " + (item ? item->TraceText(0) : std::string("Nothing")));
      }
    };
    std::vector<std::string> seen;
    auto outer = std::dynamic_pointer_cast<CTraceObj>(manager->TraceObject());
    open(outer, "Outer", definition);
    outer->TraceStack("line");
    {
      auto inner = std::dynamic_pointer_cast<CTraceObj>(manager->TraceObject());
      open(inner, "Inner", nullptr);
      seen = manager->StackInformation();
    }
    seen.push_back(outer->GetStackInformation());
    return seen;
  };
  const auto eager = run(gui, false);
  const auto eagerLines = tracer->Lines;
  tracer->Lines.clear();
  EXPECT_EQ(run(std::make_shared<CDDDTMGUI>(CExtTraceConn::Create(tracer)), true), eager);
  EXPECT_EQ(tracer->Lines, eagerLines);
  EXPECT_EQ(eager.back(),
            "\r\nNo Trace Info Available!\r\n[ Outer\r\n> Def: Var:pv(0)\r\n> Def: pv\r\nline\r\n[ Inner\r\n"
            "> Def: Nothing\r\n> Def: Nothing");
  // Without a tracer the texts are only kept.
  EXPECT_EQ(run(std::make_shared<CDDDTMGUI>(CExtTraceConn::Create(nullptr)), true), eager);
}

TEST_F(TraceStack, TraceObjectsForwardOnlyWhileTheConnectionHoldsATracer) {
  EXPECT_TRUE(NewTrace()->ForwardsToExternalTracer());
  gui->ExternalTracer()->PrepareTermination();
  EXPECT_FALSE(NewTrace()->ForwardsToExternalTracer());

  const auto unconnected = std::make_shared<CDDDTMGUI>(CExtTraceConn::Create(nullptr));
  Attach(unconnected, model);
  const auto trace = std::dynamic_pointer_cast<CTraceObj>(unconnected->TraceObject());
  ASSERT_TRUE(trace);
  EXPECT_FALSE(trace->ForwardsToExternalTracer());
}

TEST_F(TraceStack, TheConnectionFiltersByStackAndTraceLevel) {
  auto connection = gui->ExternalTracer();
  connection->SetStackLevelFilter(0);
  connection->SetTraceLevelFilter(1);
  auto a = NewTrace();
  a->AddStack("[ A");
  EXPECT_FALSE(connection->TraceStackBreak(1, nullptr));
  a->TraceText(-1, "always");
  a->TraceText(1, "detail");
  a->TraceText(2, "more detail");
  EXPECT_EQ(tracer->Count("AddStack"), 0);
  EXPECT_EQ(tracer->Count("TraceText"), 2);
  EXPECT_EQ(tracer->Count("TraceBreak"), 3);

  connection->SetTraceInfoLevel(3);
  EXPECT_EQ(NewTrace()->TraceInfoLevel(), 3);
  EXPECT_EQ(a->TraceInfoLevel(), 1);
}

TEST_F(TraceStack, ATracerThatTerminatesGetsOneTerminateBackAndNothingMore) {
  tracer->CallBackOnTerminate = true;
  EXPECT_TRUE(gui->ExternalTracerConnected());
  auto callBack = tracer->CallBack;
  callBack->Terminate();
  EXPECT_EQ(tracer->Count("Terminate"), 1);
  EXPECT_FALSE(gui->ExternalTracer()->CheckConnection());
  EXPECT_FALSE(gui->ExternalTracerConnected());  // the communication proxy stops building its texts
  NewTrace()->TraceText(-1, "dropped");
  EXPECT_EQ(tracer->Count("TraceText"), 0);
}

TEST_F(TraceStack, AConfiguredTracerIsCreatedOnlyWhenItsClassIsRegistered) {
  RegistryHive::Default()->SetString(CExtTraceConn::kTracerKey, "ClassName", "Nowhere.Tracer");
  EXPECT_FALSE(CExtTraceConn::Create()->CheckConnection());

  static std::shared_ptr<RecordingExternalTracer> created;
  created = std::make_shared<RecordingExternalTracer>();
  ClassRegistry::Instance().ReplaceClass(
      {"QuorvaneTest.Tracer", "{0D6A3C55-98E1-4C2B-A7B4-5E0F61C2D913}", "", "", [] { return ObjectPtr(created); }});
  RegistryHive::Default()->SetString(CExtTraceConn::kTracerKey, "ClassName", "QuorvaneTest.Tracer");
  {
    auto connection = CExtTraceConn::Create();
    EXPECT_TRUE(connection->CheckConnection());
    connection->PrepareTermination();
  }
  EXPECT_EQ(created->Lines, (std::vector<std::string>{"SetCallBack", "Terminate"}));
  ClassRegistry::Instance().UnregisterClass("QuorvaneTest.Tracer");
  created.reset();
}

TEST_F(TraceStack, APasswordsValueIsMaskedInTheObjectErrorTrace) {
  auto entry = AddVariable("__KVX__Password");
  entry->MakeVariable()->MutableTypeInfo()->SetTypeCode(9);
  entry->MakeVariable()->SetValue(Variant(std::string("secret123")));
  gui->ExternalTracer()->SetTraceInfoLevel(3);
  gui->ObjectError(entry, 6);
  ASSERT_EQ(tracer->Count("TraceObjectError"), 1);
  for (const auto& line : tracer->Lines) EXPECT_EQ(line.find("secret123"), std::string::npos) << line;
  EXPECT_EQ(CStr(entry->MakeVariable()->Value()), "secret123");
}

}  // namespace
}  // namespace qv::testing
