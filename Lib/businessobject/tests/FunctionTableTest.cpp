// The functions document: which functions it offers in which order, enabled and printable by
// online state, user level and settings, the registered and SDK functions, the escaping of their
// texts, and the queries other parts ask of the function table.

#include <gtest/gtest.h>

#include "Lib/businessobject/SdkConfiguration.h"
#include "Lib/businessobject/TemplateFill.h"
#include "Lib/businessobject/tests/FunctionsFixture.h"
#include "interfaces/dtm/DTMOnlineState.h"

namespace qv::testing {
namespace {

// Both helpers just write registry values, so tests call them before the business object is
// configured. Menu names behave differently: they can change later and show in the next functions
// document.
class FunctionTableTest : public FunctionsFixture {
protected:
  // Values are left out rather than written as empty or 0: no LABEL for an empty label, no
  // ONLINEUSE or PRINTABLE for false. This way the tests also cover how a missing value is taken.
  // The key decides the place among the registered functions.
  void Register(const std::string& key, std::int32_t id, const std::string& label, const std::string& name,
                bool onlineUse = false, bool printable = false) {
    const std::string path = DeviceKeyPath() + "\\Functions\\" + key;
    hive->SetDword(path, "FUNCTIONID", static_cast<std::uint32_t>(id));
    if (!label.empty()) hive->SetString(path, "LABEL", label);
    hive->SetString(path, "NAME", name);
    if (onlineUse) hive->SetDword(path, "ONLINEUSE", 1);
    if (printable) hive->SetDword(path, "PRINTABLE", 1);
  }
  void Setting(const char* name, std::uint32_t value) { hive->SetDword(kDtmRegistryKey, name, value); }
};

TEST_F(FunctionTableTest, AnswersOnlyInItsStatesAndForAnOperationPhase) {
  EXPECT_EQ(bo->GetFunctions(kOperationState), "");  // state 1
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  EXPECT_EQ(Flags(Functions(), {"1", "4096"}), "1:01 4096:10");  // state 4: still an observer
  // A request counts when its root is FDT and its phase is not empty. The third document has a
  // phase under the wrong root. The first three are refused silently, so the single parser error
  // below belongs to the last one.
  for (const char* document : {"<FDT/>", "<FDT operationPhase=\"\"/>", "<Other operationPhase=\"x\"/>", "not xml"}) {
    EXPECT_EQ(bo->GetFunctions(document), "") << document;
  }
  EXPECT_EQ(parserErrors.size(), 1u);  // the document that does not parse is shown, then ignored
}

TEST_F(FunctionTableTest, OfflineWithoutDeviceMenus) {
  Configure();
  const auto rows = Functions();
  EXPECT_EQ(Ids(rows), "1 2 16 0 4096");
  // Each pair is enabled, then printable. Offline, function 1 can be opened and printed, 2 and 16
  // wait for the device, and 4096 can be opened but has nothing to print.
  EXPECT_EQ(Flags(rows, {"1", "2", "16", "4096"}), "1:11 2:00 16:00 4096:10");
  const auto offline = Row(rows, "1");
  EXPECT_EQ(offline.tag, "StandardFunction");
  EXPECT_EQ(offline["name"], "Offline Parameters");
  const auto separator = Row(rows, "0");
  // The joined digits read separator 1, GUI 0, enabled 1. Separators carry the identifier 0.
  EXPECT_EQ(separator["separator"] + separator["hasGUI"] + separator["enabled"], "101");
  const auto about = Row(rows, "4096");
  EXPECT_EQ(about.tag, "Function");
  EXPECT_EQ(about["label"] + "/" + about["name"] + "/" + about["resizable"], "About/About/0");
  EXPECT_NE(bo->GetFunctions(kOperationState).find("applicationId=\"fdtOfflineParameterize\""), std::string::npos);
}

TEST_F(FunctionTableTest, EveryStandardFunctionNamesItsApplication) {
  NameAllMenus();
  Configure();
  const auto rows = Functions();
  const std::pair<const char*, const char*> cases[] = {
      {"1", "fdtOfflineParameterize"}, {"2049", "fdtConfiguration"},
      {"2", "fdtDiagnosis"},           {"16", "fdtObserve"},
      {"64", "fdtOnlineParameterize"}, {"32", "fdtForce"},
      {"1024", "fdtAdjustSetValue"},
  };
  for (const auto& [id, application] : cases) {
    const auto row = Row(rows, id);
    EXPECT_EQ(row.tag, "StandardFunction") << id;
    EXPECT_EQ(row["applicationId"], application) << id;
  }
  // These have a window but no standard application, so they come as plain functions with a name
  // of their own. The next check reads three of the names run together.
  for (const char* id : {"128", "512", "256", "4096"}) EXPECT_EQ(Row(rows, id).tag, "Function") << id;
  EXPECT_EQ(Row(rows, "128")["name"] + Row(rows, "512")["name"] + Row(rows, "256")["name"], "HotkeysSelftestTrend");
}

TEST_F(FunctionTableTest, WithoutConnectionMenuTheOfflineFunctionNeedsItsMenu) {
  Setting("UseConnectionMenu", 0);
  Configure();
  EXPECT_EQ(Ids(Functions()), "2 16 0 4096");
  // The name is added after Configure and function 1 appears in the very next document, so the
  // menus are asked for each time and not remembered.
  menus->Menus[2] = "offline_menu";
  EXPECT_EQ(Ids(Functions()), "1 2 16 0 4096");
}

TEST_F(FunctionTableTest, OrderAndOnlineGroupFollowTheOnlineState) {
  NameAllMenus();
  Configure();
  EXPECT_EQ(Ids(Functions()), "1 2049 2 16 64 32 128 512 1024 0 256 4096");

  GoOnline(DTMOnlineStateNoConnection);  // NoConnection: online functions disabled, no group
  EXPECT_EQ(Ids(Functions()), "1 2049 2 16 64 32 128 512 1024 0 256 4096");
  EXPECT_EQ(Flags(Functions(), {"2", "64"}), "2:00 64:00");

  // The channel is already assigned by GoOnline, so from here on changing the model's state is
  // enough.
  bo->SetModelOnlineState(bo->ExistingOnlineModel(), DTMOnlineStateNotConnected);  // NotConnected counts as online
  auto rows = Functions();
  EXPECT_EQ(Ids(rows), "1 2049 2 16 64 32 128 512 1024 0 256 4096 0 -1");
  EXPECT_EQ(Flags(rows, {"1", "2", "16", "64", "32", "128", "512", "1024", "256", "-1"}),
            "1:11 2:11 16:11 64:11 32:11 128:11 512:11 1024:11 256:10 -1:10");
  // Taken by position, because the group heading and the separator before 256 both have the
  // identifier 0 and Row would return the earlier one. The heading is second to last, just before
  // its single entry.
  const auto group = rows[rows.size() - 2];
  // The digits are separator 1, GUI 0, enabled 0: unlike the plain separator, the heading is
  // disabled.
  EXPECT_EQ(group["name"] + "|" + group["separator"] + group["hasGUI"] + group["enabled"], "Online Functions|100");
  EXPECT_EQ(rows.back()["label"] + "|" + rows.back()["hasGUI"] + rows.back()["separator"], "Reconnect|00");

  bo->SetModelOnlineState(bo->ExistingOnlineModel(), DTMOnlineStateConnected);
  rows = Functions();
  // The entry under the heading changes with the state: -1 reconnects while not connected, -2
  // refreshes once connected.
  EXPECT_EQ(rows.back()["functionId"] + "|" + rows.back()["name"] + "|" + rows.back()["help"],
            "-2|Refresh|Rejects the online data set, so that all data is read again from the device.");

  bo->SetModelOnlineState(bo->ExistingOnlineModel(),
                          DTMOnlineStateDisconnecting);  // other online states: online, no group
  EXPECT_EQ(Ids(Functions()), "1 2049 2 16 64 32 128 512 1024 0 256 4096");
}

TEST_F(FunctionTableTest, LabelsFollowTheLanguage) {
  NameAllMenus();
  Configure();
  ASSERT_TRUE(bo->SetLanguage(1031));
  const auto rows = Functions();
  EXPECT_EQ(Row(rows, "512")["label"], "Gerät testen");
  EXPECT_EQ(Row(rows, "2")["name"], "Diagnose/Service");
  // Checked in the raw text, since parsing turns the reference back into the letter. Characters
  // beyond ASCII go out as numeric references, here 228 for the umlaut.
  EXPECT_NE(bo->GetFunctions(kOperationState).find("label=\"Ger&#228;t testen\""), std::string::npos);
}

TEST_F(FunctionTableTest, ObserverMayOnlyLook) {
  NameAllMenus();
  Register("Extra", 30000, "Extra", "extra");
  WriteSdkConf(Gui("20001", "A", Child("Label", "Sdk")));
  // The steps are spelled out so that Config can be given a user document with the observer level.
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  ASSERT_TRUE(bo->Config(UserInfo("userLevel=\"observer\" projectName=\"P\" userName=\"O\"")));
  GoOnline(DTMOnlineStateConnected);
  // The level takes away opening but not printing: the changing functions read 01, while 16 and 64
  // stay at 11. The registered and SDK functions are disabled too, and neither of their entries
  // sets a printable flag.
  EXPECT_EQ(Flags(Functions(), {"1", "2049", "2", "32", "128", "512", "1024", "16", "64", "256", "4096", "30000", "20001"}),
            "1:01 2049:01 2:01 32:01 128:01 512:01 1024:01 16:11 64:11 256:10 4096:10 30000:00 20001:00");
}

TEST_F(FunctionTableTest, ObserverMaySeeTheDiagnosisWhenTheSettingAllows) {
  // The one difference from the test before. It frees function 2 and leaves function 1 disabled.
  Setting("ObserverDiagnosisViewEnabled", 1);
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  ASSERT_TRUE(bo->Config(UserInfo("userLevel=\"observer\" projectName=\"P\" userName=\"O\"")));
  GoOnline(DTMOnlineStateConnected);
  EXPECT_EQ(Flags(Functions(), {"1", "2"}), "1:01 2:11");
}

TEST_F(FunctionTableTest, NonPrintableStandardFunctions) {
  // The list mixes usable and useless entries: the blank before 2049 is ignored, and the word and
  // the 0 are passed over without spoiling the 16 behind them.
  hive->SetString(kDtmRegistryKey, "NonPrintableStdFunctions", "1; 2049;word;0;16");
  NameAllMenus();
  Configure();
  GoOnline(DTMOnlineStateConnected);
  // A listed function loses printing but can still be opened.
  EXPECT_EQ(Flags(Functions(), {"1", "2049", "2", "16"}), "1:10 2049:10 2:11 16:10");
  EXPECT_FALSE(bo->IsPrintableStdFunction(16));
  EXPECT_TRUE(bo->IsPrintableStdFunction(2));
}

TEST_F(FunctionTableTest, ParseFunctionList) {
  // Blanks around a number do not matter, negative numbers are kept, and 2.5 counts as 2. Repeats,
  // 0, words, empty parts and 70000 are left out, so the result can be shorter than the text or
  // empty.
  const std::pair<const char*, std::vector<std::int32_t>> cases[] = {
      {"2;16; 64", {2, 16, 64}}, {"  ", {}},          {"1;1;0", {1}},
      {"a;;-3 ;", {-3}},        {"2.5;70000", {2}}, {"2049", {2049}},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(clsFDT12BusinessObject::ParseFunctionList(text), expected) << text;
}

TEST_F(FunctionTableTest, RegisteredFunctions) {
  Register("A", 30000, "Extra|de|Zusatz", "ext", false, true);
  Register("B", 30002, "", "no label");
  Register("C", 30001, "Online", "onl", true, true);
  Register("D", 2, "Again", "again");  // repeats a standard identifier: an entry of its own
  hive->SetString(DeviceKeyPath() + "\\Functions\\A", "HELP", "Help <b>");
  Configure();
  auto rows = Functions();
  // The registered functions follow their keys A, C, D; sorted by identifier, 2 would come before
  // 30000. B is missing because it has no label, and D stands beside the standard function 2
  // instead of replacing it.
  EXPECT_EQ(Ids(rows), "1 2 16 30000 30001 2 0 4096");
  EXPECT_EQ(Flags(rows, {"30000", "30001"}), "30000:11 30001:00");
  EXPECT_EQ(Row(rows, "30000")["help"], "Help <b>");
  EXPECT_NE(bo->GetFunctions(kOperationState).find("help=\"Help &lt;b&gt;\""), std::string::npos);

  bool printable = false;
  // The return value tells whether the identifier is registered, the last argument whether it may
  // be printed. The two have to be read apart: 30001 is found but not printable, 12345 is not
  // found.
  EXPECT_TRUE(bo->RegisteredFunctionPrintable(30000, false, printable));
  EXPECT_TRUE(printable);
  EXPECT_TRUE(bo->RegisteredFunctionPrintable(30001, false, printable));
  EXPECT_FALSE(printable);  // an online function is disabled offline
  EXPECT_FALSE(bo->RegisteredFunctionPrintable(12345, false, printable));

  // The setting is tried on a fresh object. The old one is terminated before the assignment lets
  // go of it, and the registered functions are still in the registry for the new one.
  Setting("ShowOfflineUIsWhenOfflineOnly", 1);
  bo->PrepareTermination();
  bo = CreateObjectAs<clsFDT12BusinessObject>(clsFDT12BusinessObject::kProgId);
  Configure();
  GoOnline(DTMOnlineStateConnected);
  rows = Functions();
  // The roles are now swapped: online, the offline function 1 and the plain registered 30000 are
  // disabled, and 30001 shows the printing it was registered with.
  EXPECT_EQ(Flags(rows, {"1", "30000", "30001"}), "1:01 30000:00 30001:11");
}

TEST_F(FunctionTableTest, TextsAreEscapedAndNeverTakenForPlaceholders) {
  Register("A", 30000, "A&B \"q\" $(ENABLED) <x/>", "n=1 $(HIDDEN)");
  // The configuration is XML itself, so the label is escaped in the file, read as S&K and escaped
  // again for the document.
  WriteSdkConf(Gui("20001", "A", Child("Label", "S&amp;K $(PRINTABLE)")));
  Configure();
  const std::string document = bo->GetFunctions(kOperationState);
  const auto rows = Rows(document);
  EXPECT_EQ(Row(rows, "30000")["label"], "A&B \"q\" $(ENABLED) <x/>");
  EXPECT_EQ(Row(rows, "30000")["name"], "n=1 $(HIDDEN)");
  // The placeholder-like text has to survive as it is. If a filled-in label were searched again,
  // $(PRINTABLE) would turn into the flag checked on the next line.
  EXPECT_EQ(Row(rows, "20001")["label"], "S&K $(PRINTABLE)");
  EXPECT_EQ(Row(rows, "20001")["printable"], "0");
}

TEST_F(FunctionTableTest, TemplateFillIsOnePass) {
  // $(A) yields "$(B)", which is not replaced again, while the $(B) of the template itself becomes
  // b. A name without a value, $(C), and an unfinished "$(" stay as they are.
  EXPECT_EQ(TemplateFill::Fill("$(A)-$(B)-$(A)-$(C)-$(", {{"$(A)", "$(B)"}, {"$(B)", "b"}}), "$(B)-b-$(B)-$(C)-$(");
  EXPECT_EQ(TemplateFill::EncodedKeepingLineEnds("a<b\r\nc"), "a&lt;b&#13;&#10;c");
}

TEST_F(FunctionTableTest, SdkFunctions) {
  // Of these entries, 19999 and 23001 lie outside the accepted identifiers, x is no number, and
  // the last element is not a GUI entry. None of them is loaded or offered.
  WriteSdkConf(Gui("20001", "A", Child("Label", "Sdk one|de|Eins") + Child("IsPrintable", "1") + Child("Modal", "1")) +
               Gui("20001", "B", Child("Label", "Duplicate")) +
               Gui("20005", "C", Child("Label", "Five") + Child("RequiresOnline", "1.0")) +
               Gui("20010", "D", Child("IsPrintable", "0")) + Gui("19999", "E", Child("Label", "Low")) +
               Gui("23001", "F", Child("Label", "High")) + Gui("x", "G", Child("Label", "Word")) +
               "<Other functionID=\"20020\"><Label value=\"Other\"/></Other>");
  Configure();
  const auto rows = Functions();
  // The document and the loaded list checked below differ on purpose of this check: the document
  // shows 20001 twice and omits 20010, which has no label; the list keeps 20010 and just the first
  // 20001.
  EXPECT_EQ(Ids(rows), "1 2 16 20001 20001 20005 0 4096");
  EXPECT_EQ(Flags(rows, {"20001", "20005"}), "20001:11 20005:00");
  const auto sdk = Row(rows, "20001");
  EXPECT_EQ(sdk["label"] + "|" + sdk["name"] + "|" + sdk["hasGUI"], "Sdk one|Sdk one|1");

  ASSERT_NE(bo->SdkFunctions(), nullptr);
  std::string loaded;
  for (const auto& function : *bo->SdkFunctions()) {
    // Each function shrinks to its identifier, its id and a letter per flag: "20001Am" is modal,
    // "20005Co" needs the device.
    loaded += std::to_string(function.FunctionID) + function.ID + (function.Modal ? "m" : "") +
              (function.RequiresOnline ? "o" : "") + " ";
  }
  EXPECT_EQ(loaded, "20001Am 20005Co 20010D ");
  // The loaded label keeps all its languages; the choice is made when the document is written.
  EXPECT_EQ(bo->SdkFunctions()->front().FuncLabel, "Sdk one|de|Eins");

  bool printable = false;
  EXPECT_TRUE(bo->SdkFunctionPrintable(20001, printable));
  EXPECT_TRUE(printable);
  // Found and not printable, because the entry says 0. For 20005 below the call itself answers
  // false, since the entry says nothing.
  EXPECT_TRUE(bo->SdkFunctionPrintable(20010, printable));
  EXPECT_FALSE(printable);
  EXPECT_FALSE(bo->SdkFunctionPrintable(20005, printable));  // no printable flag given

  ASSERT_TRUE(bo->PrepareToRelease());
  // The list is gone after the release, so callers have to expect null from here on.
  EXPECT_EQ(bo->SdkFunctions(), nullptr);
}

TEST_F(FunctionTableTest, NumberValuesCountByTheirLeadingNumber) {
  // The text is read as far as it is a number: "2x" counts as 2, "x1" as 0. The value is not cut
  // to a whole number, so 0.5 is not zero.
  const std::pair<const char*, bool> cases[] = {{"1", true},   {"1.0", true}, {"2x", true},   {"  7", true},
                                                {"-3", true},  {"0.5", true}, {"", false},    {"0", false},
                                                {" 0.0", false}, {"abc", false}, {"x1", false}, {".", false}};
  for (const auto& [text, notZero] : cases) EXPECT_EQ(SdkConfiguration::NumberNotZero(text), notZero) << text;
}

TEST_F(FunctionTableTest, SdkFunctionsOfRestrictedHostsAreHidden) {
  // The restriction is static and outlives the business object; the fixture's TearDown empties it
  // for the next test.
  clsFDT12BusinessObject::SetRestrictedHosts({"lib_businessobject"});
  WriteSdkConf(Gui("20950", "H", Child("Label", "Hidden")) + Gui("21000", "V", Child("Label", "Visible")));
  Configure();
  const auto rows = Functions();
  EXPECT_EQ(Row(rows, "20950")["hidden"] + Row(rows, "20950")["enabled"], "10");
  EXPECT_EQ(Row(rows, "21000")["hidden"] + Row(rows, "21000")["enabled"], "01");
  // The decision goes by the number alone, as no entry 20999 exists. 20999 is still hidden and
  // 21000 is not.
  EXPECT_TRUE(bo->IsHiddenInHost(20999));
  EXPECT_FALSE(bo->IsHiddenInHost(21000));
}

TEST_F(FunctionTableTest, NoHostIsRestrictedUnlessNamed) {
  Configure();
  // Holds only while the static host list is empty, which is why every test using this fixture
  // clears it at its end.
  EXPECT_FALSE(bo->IsRestrictedHost());
  EXPECT_FALSE(bo->IsHiddenInHost(20950));
}

TEST_F(FunctionTableTest, DataSetLockedByAnotherUserOffersNothing) {
  NameAllMenus();
  Configure();
  bo->OnLockDataSet("DTM-1", "Bob");
  EXPECT_EQ(Ids(Functions()), "");
  // A locked data set still gives a well-formed document with an empty list, unlike the empty
  // string returned when the request itself is refused.
  EXPECT_NE(bo->GetFunctions(kOperationState).find("<DtmFunctions></DtmFunctions>"), std::string::npos);
}

TEST_F(FunctionTableTest, AnOpenModalFunctionBlocksTheFunctions) {
  NameAllMenus();
  Register("A", 30000, "Extra", "ext");
  WriteSdkConf(Gui("20001", "A", Child("Label", "Modal") + Child("Modal", "1")) +
               Gui("20002", "B", Child("Label", "Other")));
  Configure();
  GoOnline(DTMOnlineStateNotConnected);
  Functions();
  ASSERT_TRUE(bo->AXInitialize(20001, "modal"));
  ASSERT_EQ(bo->ActiveModalFunctionId(), 20001);
  // The open modal function blocks itself too, so it cannot be opened a second time.
  EXPECT_TRUE(bo->IsFunctionBlocked(20001));
  // Several windows allowed: the standard and registered functions stay; SDK functions and reconnect do not.
  EXPECT_EQ(Flags(Functions(), {"1", "2", "30000", "20001", "20002", "-1"}), "1:11 2:11 30000:10 20001:00 20002:00 -1:00");
}

TEST_F(FunctionTableTest, SingleWindowModeBlocksWhatIsOpen) {
  Setting("EnableMultipleInstances", 0);
  NameAllMenus();
  Register("A", 30000, "Extra", "ext");
  WriteSdkConf(Gui("20001", "A", Child("Label", "Modal") + Child("Modal", "1")));
  Configure();
  GoOnline(DTMOnlineStateConnected);
  Functions();
  ASSERT_TRUE(bo->AXInitialize(2, "diag"));
  EXPECT_EQ(Flags(Functions(), {"2", "16"}), "2:01 16:11");  // the open function is offered disabled
  // Closed first, with the identifier and name it was opened with, so that 2 being disabled in the
  // last check is due to the modal function and not to its own window.
  ASSERT_TRUE(bo->AXRelease(2, "diag"));
  ASSERT_TRUE(bo->AXInitialize(20001, "modal"));
  // In this mode an open modal function disables everything checked here, including the standard
  // functions that stayed enabled with several windows. Their printing is left alone.
  EXPECT_EQ(Flags(Functions(), {"1", "2", "16", "30000", "20001", "-2"}), "1:01 2:01 16:01 30000:00 20001:00 -2:00");
}

TEST_F(FunctionTableTest, AModalSdkFunctionIsBlockedDuringAnOnlineAction) {
  WriteSdkConf(Gui("20001", "A", Child("Label", "Modal") + Child("Modal", "1")) + Gui("20002", "B", Child("Label", "Other")));
  Configure();
  Functions();
  ASSERT_TRUE(bo->BeginOnlineAction("up", 0));
  EXPECT_TRUE(bo->IsFunctionBlocked(20001));
  // The running action holds back just the modal one; a function without the Modal flag can still
  // be opened.
  EXPECT_FALSE(bo->IsFunctionBlocked(20002));
  bo->EndOnlineAction("up", 0, true);
  EXPECT_FALSE(bo->IsFunctionBlocked(20001));
}

TEST_F(FunctionTableTest, TheFrameIsToldWhenTheFunctionsChange) {
  Configure();
  // Calls recorded during Configure are dropped, so the 2 below is one message for opening and one
  // for closing.
  frame->Calls.clear();
  ASSERT_TRUE(bo->AXInitialize(1, "a"));
  ASSERT_TRUE(bo->AXRelease(1, "a"));
  EXPECT_EQ(frame->Count("OnFunctionChanged"), 2);
}

}  // namespace
}  // namespace qv::testing
