// Starting functions: the controls handed out by function and state, the invoke request of the
// functions without a window, the DTM's own requests to the frame, the SDK callbacks, the running
// and modal function windows and the watcher through which a DD method starts a function.

#include <gtest/gtest.h>

#include "Lib/businessobject/tests/FunctionsFixture.h"
#include "Lib/gui/CDDBOWatcher.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {
namespace {

std::string Call(const std::string& id) {
  return "<FDT xmlns=\"x-schema:DTMFunctionCallSchema.xml\" xmlns:func=\"x-schema:DTMFunctionsSchema.xml\">"
         "<FDTFunctionCall func:functionId=\"" + id + "\"/></FDT>";
}

class InvocationTest : public FunctionsFixture {
protected:
  void ModalSdkFunction() {
    WriteSdkConf(Gui("20001", "A", Child("Label", "Sdk one|de|Eins") + Child("Modal", "1")) +
                 Gui("20005", "B", Child("Label", "Five")));
  }
  std::string Text(const char* name) { return ValueIn(bo->ExistingOfflineModel(), name).ToString(); }
  std::int32_t Number(const IDDComponentsPtr& model, const char* name) { return ValueIn(model, name).ToLong(); }
};

TEST_F(InvocationTest, ControlsHandedOutByFunctionAndState) {
  WriteSdkConf(Gui("20001", "A", Child("Label", "Sdk")));
  EXPECT_EQ(bo->GetActiveXProgId(Call("1")), "");  // state 1
  Configure();
  const std::pair<const char*, const char*> cases[] = {
      {"1", "DtmCoreCtrl.ctrlGUIContainer"}, {" 2049 ", "DtmCoreCtrl.ctrlGUIContainer"},
      {"2305", "DtmCoreCtrl.ctrlGUIContainer"}, {"4096", "DtmCoreCtrl.ctrlAbout"},
      {"2048", "DtmCoreCtrl.ctrlCompare"},      {"-1", ""},
      {"-2", ""},                               {"3", ""},
      {"20001", ""},                            {"x", ""},
  };
  for (const auto& [id, progId] : cases) EXPECT_EQ(bo->GetActiveXProgId(Call(id)), progId) << id;
  EXPECT_EQ(bo->GetActiveXProgId("not xml"), "");
  EXPECT_EQ(bo->GetActiveXProgId("<FDT/>"), "");

  bo->GetFunctions(kOperationState);  // loads the SDK functions
  EXPECT_EQ(bo->GetActiveXProgId(Call("20001")), "DtmCoreCtrl.ctrlGUIContainer");
  hive->SetDword(DeviceKeyPath() + "\\Functions\\X", "FUNCTIONID", 30000);
  EXPECT_EQ(bo->GetActiveXProgId(Call("30000")), "");
}

TEST_F(InvocationTest, ClassIdentifierOfTheControlWithoutBraces) {
  hive->SetString("\\HKEY_CLASSES_ROOT\\DtmCoreCtrl.ctrlGUIContainer\\CLSID", "", "{1B2C3D4E-0000-4000-8000-00000000ABCD}");
  Configure();
  EXPECT_EQ(bo->GetActiveXGuid(Call("64")), "1B2C3D4E-0000-4000-8000-00000000ABCD");
  EXPECT_EQ(bo->GetActiveXGuid(Call("2048")), "");  // no class registered
  EXPECT_EQ(bo->GetActiveXGuid(Call("-2")), "");
}

TEST_F(InvocationTest, InvokeRequestQueuesRefreshAndReconnectOnly) {
  Configure();
  GoOnline(DTMOnlineStateConnected);
  EXPECT_TRUE(bo->InvokeFunctionRequest("refresh-1", Call("-2")));
  EXPECT_TRUE(bo->JobHandler()->JobExists("refresh-1"));
  EXPECT_TRUE(bo->InvokeFunctionRequest("reconnect-1", Call("-1")));
  EXPECT_TRUE(bo->JobHandler()->JobExists("reconnect-1"));
  EXPECT_FALSE(bo->InvokeFunctionRequest("window", Call("1")));
  EXPECT_FALSE(bo->InvokeFunctionRequest("garbage", "<<"));
  bo->SetDtmState(DtmState::Running);
  EXPECT_FALSE(bo->InvokeFunctionRequest("refresh-2", Call("-2")));
  EXPECT_FALSE(bo->JobHandler()->JobExists("refresh-2"));
}

TEST_F(InvocationTest, TheDtmAsksTheFrameToOpenAFunction) {
  Configure();
  EXPECT_TRUE(bo->InvokeInternalFunction(64, "ignored"));
  ASSERT_EQ(folderFrame->FunctionCalls.size(), 1u);
  EXPECT_EQ(folderFrame->FunctionCalls[0],
            "<?xml version=\"1.0\"?><FDT xmlns=\"x-schema:DTMFunctionCallSchema.xml\" "
            "xmlns:func=\"x-schema:DTMFunctionsSchema.xml\" xmlns:appId=\"x-schema:FDTApplicationIdSchema.xml\" "
            "xmlns:ops=\"x-schema:FDTOperationPhaseSchema.xml\" ><FDTFunctionCall func:functionId=\"64\"/></FDT>");
  folderFrame->AcceptOpen = false;
  EXPECT_FALSE(bo->InvokeInternalFunction(1, ""));
}

TEST_F(InvocationTest, SdkStartsRefreshAndReconnectOnlyWhereOnlineWorkIsPossible) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  EXPECT_FALSE(bo->StartFunction(-2));  // state 4: no online work
  EXPECT_FALSE(bo->JobHandler()->JobExists("INTERNAL_REFRESH_INVOKED_BY_SDK"));
  ASSERT_TRUE(bo->Config(kPlanningEngineer));
  GoOnline(DTMOnlineStateConnected);
  EXPECT_TRUE(bo->StartFunction(-2));
  EXPECT_TRUE(bo->JobHandler()->JobExists("INTERNAL_REFRESH_INVOKED_BY_SDK"));
  EXPECT_TRUE(bo->StartFunction(-1));
  EXPECT_TRUE(bo->JobHandler()->JobExists("INTERNAL_RECONNECT_INVOKED_BY_SDK"));
}

TEST_F(InvocationTest, SdkStartOfABlockedOrHiddenFunctionIsRefusedWithAMessage) {
  clsFDT12BusinessObject::SetRestrictedHosts({"lib_businessobject"});
  ModalSdkFunction();
  Configure();
  bo->GetFunctions(kOperationState);
  EXPECT_TRUE(bo->StartFunction(1));  // the frame's answer
  EXPECT_FALSE(bo->StartFunction(20950));
  EXPECT_TRUE(bo->StartFunction(21000));
  ASSERT_TRUE(bo->AXInitialize(20001, "modal"));
  frame->Calls.clear();
  EXPECT_FALSE(bo->StartFunction(20005));
  ASSERT_TRUE(bo->SetLanguage(1031));
  EXPECT_FALSE(bo->StartFunction(1));
  EXPECT_EQ(frame->Calls, (std::vector<std::string>{"Error:The function is not available.", "OnFunctionChanged",
                                                    "Error:Die Funktion ist nicht verfügbar."}));
}

TEST_F(InvocationTest, SdkCallbacksWithoutFrame) {
  EXPECT_FALSE(bo->StartFunction(1));
  EXPECT_FALSE(bo->StopFunction(1, "x"));
  EXPECT_EQ(bo->GetProjectRelatedPath(), "");
  EXPECT_EQ(bo->GetInstanceRelatedPath(), "");
  EXPECT_EQ(bo->UserDialog("<d/>"), "");
  bo->OnErrorMessage("lost");
  EXPECT_TRUE(frame->Calls.empty());
}

TEST_F(InvocationTest, SdkCallbacksArePassedToTheFrame) {
  Configure();
  frame->Calls.clear();
  EXPECT_TRUE(bo->StopFunction(999, "invoke-7"));  // the identifier is not used
  bo->OnErrorMessage("One|de|Eins");
  bo->OnProgress("Working", 40, true);
  EXPECT_EQ(frame->Calls, (std::vector<std::string>{"Close:invoke-7", "Error:One|de|Eins"}));
  EXPECT_EQ(frame->Progress, std::vector<std::string>{"Working 40"});
  EXPECT_EQ(bo->GetProjectRelatedPath(), "/project/DTM-1");
  EXPECT_EQ(bo->GetInstanceRelatedPath(), "/instance/DTM-1");
  EXPECT_EQ(bo->UserDialog("<d/>"), "DTM-1:<d/>");
}

TEST_F(InvocationTest, AFrameWithoutTheInterfaceFailsTheCall) {
  frame = std::make_shared<FakeFrame>();
  Configure();
  try {
    bo->GetProjectRelatedPath();
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_NOINTERFACE);
  }
  EXPECT_THROW(bo->UserDialog("<d/>"), ComError);
}

TEST_F(InvocationTest, RunningWindowsAndTheDataSetLock) {
  Configure();
  frame->Calls.clear();
  ASSERT_TRUE(bo->AXInitialize(1, "a"));
  ASSERT_TRUE(bo->AXInitialize(1, "b"));  // several windows of a function are allowed
  ASSERT_TRUE(bo->AXInitialize(1, "b"));  // the same window again is not recorded twice
  EXPECT_EQ(bo->ActiveFunctionInvokeIds(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(bo->ActiveFunctions()[0].FunctionID, 1);
  EXPECT_EQ(frame->Count("LockDataSet"), 1);  // the first window takes the lock
  ASSERT_TRUE(bo->AXRelease(1, "a"));
  EXPECT_EQ(frame->Count("UnlockDataSet"), 0);
  ASSERT_TRUE(bo->AXRelease(1, "b"));
  EXPECT_EQ(frame->Count("UnlockDataSet"), 1);  // the last gives it back
  EXPECT_TRUE(bo->ActiveFunctions().empty());
  EXPECT_THROW(bo->ActiveXControlOpened("a"), ComError);
  EXPECT_THROW(bo->ActiveXControlClosed("a"), ComError);
}

TEST_F(InvocationTest, SingleWindowModeRefusesASecondWindow) {
  hive->SetDword(kDtmRegistryKey, "EnableMultipleInstances", 0);
  ModalSdkFunction();
  Configure();
  bo->GetFunctions(kOperationState);
  ASSERT_TRUE(bo->AXInitialize(20005, "five"));
  ASSERT_TRUE(bo->AXInitialize(1, "one"));
  EXPECT_FALSE(bo->AXInitialize(1, "again"));
  EXPECT_EQ(bo->ActiveFunctions().size(), 2u);
  EXPECT_EQ(bo->OpenFunctions(), (std::vector<std::int32_t>{20005, 1}));
  ASSERT_TRUE(bo->AXInitialize(20001, "modal"));
  EXPECT_EQ(Text("__KVX__DISABLEDFUNCTIONIDS"), " 20005(B) 20001(A)");
  ASSERT_TRUE(bo->AXRelease(20001, "modal"));
  ASSERT_TRUE(bo->AXRelease(20005, "five"));
  EXPECT_EQ(Text("__KVX__DISABLEDFUNCTIONIDS"), "");
  EXPECT_TRUE(bo->AXInitialize(20005, "five-again"));
}

TEST_F(InvocationTest, AModalFunctionLocksTheParametersUntilItCloses) {
  ModalSdkFunction();
  Configure();
  GoOnline(DTMOnlineStateConnected);
  bo->GetFunctions(kOperationState);
  ASSERT_TRUE(bo->AXInitialize(1, "one"));
  ASSERT_TRUE(bo->AXInitialize(20001, "modal"));
  for (const auto& model : {bo->ExistingOfflineModel(), bo->ExistingOnlineModel()}) {
    EXPECT_EQ(Number(model, "__KVX__DATASETLOCKSTATE"), 2);
    EXPECT_EQ(Number(model, "__KVX__ACTIVEMODALFUNCTIONID"), 20001);
  }
  EXPECT_EQ(Text("__KVX__ProgressTitle"), "WARNING: Parameterization is not possible because \"Sdk one\" is opened.");
  EXPECT_FALSE(Extension(bo->ExistingOfflineModel())->IsDirty());  // not a change of the data set

  EXPECT_FALSE(bo->AXRelease(1, "one"));  // no other window closes while the modal one is open
  EXPECT_EQ(bo->ActiveFunctions().size(), 2u);
  ASSERT_TRUE(bo->AXRelease(20001, "modal"));
  EXPECT_EQ(bo->ActiveModalFunctionId(), 0);
  EXPECT_EQ(Number(bo->ExistingOnlineModel(), "__KVX__DATASETLOCKSTATE"), 0);
  EXPECT_EQ(Number(bo->ExistingOfflineModel(), "__KVX__ACTIVEMODALFUNCTIONID"), 0);
  EXPECT_EQ(Text("__KVX__ProgressTitle"), "");
  EXPECT_TRUE(bo->AXRelease(1, "one"));
}

TEST_F(InvocationTest, ARefusedLockStillOpensTheWindow) {
  ModalSdkFunction();
  Configure();
  bo->GetFunctions(kOperationState);
  frame->AcceptLock = false;
  EXPECT_TRUE(bo->AXInitialize(20001, "modal"));
  EXPECT_EQ(bo->ActiveModalFunctionId(), 0);
  EXPECT_EQ(bo->ActiveFunctions().size(), 1u);
  EXPECT_TRUE(frame->Saw("Error:User  locked database"));
}

TEST_F(InvocationTest, WatchersLetADDMethodStartAFunction) {
  // The standard DTM data model has no such variable: a device model that starts functions has it.
  classes.Provide(kDataModelClass, [this] {
    auto model = NewDataModel();
    model->AddVariable("__KVX__INVOKEFUNCTIONID", DDTypeCode::Integer, Variant(std::int32_t{0}));
    return ObjectPtr(model);
  });
  Configure();
  GoOnline(DTMOnlineStateConnected);
  const auto watcherOf = [&](const IDDComponentsPtr& model) -> std::shared_ptr<CDDBOWatcher> {
    for (const auto& listener : GuiOf(model)->Listeners) {
      if (auto watcher = std::dynamic_pointer_cast<CDDBOWatcher>(listener)) return watcher;
    }
    return nullptr;
  };
  const auto offline = watcherOf(bo->ExistingOfflineModel());
  const auto online = watcherOf(bo->ExistingOnlineModel());
  ASSERT_NE(online, nullptr);
  EXPECT_EQ(online->ModelKind(), 1);
  ASSERT_NE(offline, nullptr) << "registered without the control library's message object too";
  EXPECT_EQ(offline->ModelKind(), 0);

  const auto model = bo->ExistingOnlineModel();
  model->DDWorkerDB()->WriteValue(Def("__KVX__INVOKEFUNCTIONID"), Variant(std::int32_t{64}));
  online->ShowObject(model->DDWorkerDB()->ReadObject(Def("__KVX__INVOKEFUNCTIONID")));
  ASSERT_EQ(folderFrame->FunctionCalls.size(), 1u);
  EXPECT_NE(folderFrame->FunctionCalls[0].find("func:functionId=\"64\""), std::string::npos);

  model->DDWorkerDB()->WriteValue(Def("__KVX__INVOKEFUNCTIONID"), Variant(std::int32_t{16}));
  const auto entry = model->DDWorkerDB()->ReadObject(Def("__KVX__INVOKEFUNCTIONID"));
  bo->PrepareTermination();
  online->ShowObject(entry);  // terminated: the watcher no longer starts anything
  EXPECT_EQ(folderFrame->FunctionCalls.size(), 1u);
  EXPECT_EQ(online->LastFunctionId(), 64);
}

}  // namespace
}  // namespace qv::testing
