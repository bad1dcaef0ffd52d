// The GUI container's function start: the function table, the registry, SDKConf.xml and refusals.

#include <QTabBar>

#include <filesystem>
#include <fstream>

#include "Ctrl/container/GuiContainerWindow.h"
#include "Ctrl/testing/GuiContainerFixture.h"

namespace qv::testing {
namespace {

// The texts come in tab order, so comparing them checks the order of the tabs as well as their
// number. A window without tabs gives an empty list.
std::vector<std::string> TabTexts(ctrlGUIContainer& c) {
  std::vector<std::string> texts;
  for (int i = 0; i < c.Window()->tabSelection->count(); ++i) {
    texts.push_back(c.Window()->tabSelection->tabText(i).toStdString());
  }
  return texts;
}

// Function 64 runs on the online model. Init registers the container with the model's GUI, calls
// AXInitialize first on the DTM and opens one view; the refresh of that view is left to the loop,
// since Init has not yet returned.
TEST_F(GuiContainerTest, OnlineParameterizationStartsItsMenuAndRefreshesAfterInit) {
  Start(64);
  EXPECT_EQ(container->FunctionID(), 64);
  EXPECT_TRUE(container->OnlineFunction());
  EXPECT_EQ(container->ComponentModel(), online.model);
  ASSERT_EQ(online.gui->Registered.size(), 1u);
  EXPECT_TRUE(SameObject(online.gui->Registered[0], container));
  EXPECT_EQ(dtm->Calls.front(), "AXInitialize|64|invoke-1");
  ASSERT_EQ(container->StartedViews().size(), 1u);
  // The view's name joins the menu and the class, with the dot turned into an underscore.
  EXPECT_EQ(container->StartedViews()[0]->name, "online_menu_DtmCoreCtrl_ctrlStdParam");
  TestView* view = TestView::Last();
  EXPECT_EQ(view->StartMenu, "online_menu");
  EXPECT_EQ(view->Action, gatUW);
  EXPECT_TRUE(view->Synchronous);
  EXPECT_EQ(TabTexts(*container), std::vector<std::string>{"Online Parameterize"});
  ASSERT_FALSE(online.gui->Tracer->Lines.empty());
  EXPECT_EQ(online.gui->Tracer->Lines[0],
            "TraceText|0|FDT-Call: IDtmActiveXControl_Init\r\nInvokeID: invoke-1functionCall: " + FunctionCall(64));
  // The views are refreshed after Init, from the loop.
  EXPECT_EQ(view->Refreshes, 0);
  loop->RunUntilIdle();
  EXPECT_EQ(view->Refreshes, 1);
  EXPECT_EQ(container->RefreshCount(), 1);
}

TEST_F(GuiContainerTest, OfflineParametersWithAndWithoutTheConnectionMenu) {
  Start(1);
  EXPECT_FALSE(container->OnlineFunction());
  EXPECT_EQ(container->ComponentModel(), offline.model);
  // The connection menu comes before the function's own menu and is the tab selected at the start.
  EXPECT_EQ(TabTexts(*container), (std::vector<std::string>{"Communication", "Offline Parameters"}));
  // The key drops the leading underscores of the menu's name: "__KVX__connection_menu" becomes
  // "KVX__connection_menu" before the class is added.
  EXPECT_EQ(container->StartedViews()[0]->name, "KVX__connection_menu_DtmCoreCtrl_ctrlStdParam");
  EXPECT_EQ(container->Window()->tabSelection->currentIndex(), 0);
  container->PrepareToRelease();

  // The setting removes the connection menu and the erased entry removes the function's own menu,
  // so function 1 has nothing left to open.
  hive->SetDword(kDtmRegistryKey, "UseConnectionMenu", 0);
  dtm->Information->Entries.erase(2);
  Start(1);
  EXPECT_TRUE(container->StartedViews().empty());
  EXPECT_FALSE(container->UseConnectionMenu());
}

// A function entry may carry a class in brackets after the menu. Without one, function 256 opens
// its menu in the trend view; with one, the named class wins, as the second run shows.
TEST_F(GuiContainerTest, TrendFunctionTakesTheTrendViewOrTheNamedClass) {
  Start(256);
  ASSERT_EQ(container->StartedViews().size(), 1u);
  EXPECT_EQ(container->StartedViews()[0]->name, "trend_menu_DtmCoreCtrl_ctrlStdTrend");
  EXPECT_EQ(TestView::Last()->Action, 0);
  // The first run is released before Start is used again on the same DTM and models.
  container->PrepareToRelease();
  dtm->Information->Entries[5] = "trend_menu [DtmCoreCtrl.ctrlStdParam]";
  Start(256);
  EXPECT_EQ(container->StartedViews()[0]->name, "trend_menu_DtmCoreCtrl_ctrlStdParam");
}

TEST_F(GuiContainerTest, PrintSettingsBySubKeyAndFunctionList) {
  // The list sits in the sub-key named after the data model and applies to single functions. 32 is
  // in "16;32", so printing is disabled for this function while PrintAvailable still answers true:
  // the two questions are separate.
  hive->SetString(std::string(kDtmRegistryKey) + "\\TxDevDesc.DDDataModel", "DisablePrintButton4Functions", "16;32");
  Start(32);
  EXPECT_TRUE(container->PrintDisabledForFunction());
  EXPECT_TRUE(container->PrintAvailable());
  container->PrepareToRelease();
  // This switch lies in the DTM's own key and is not tied to a function; it turns PrintAvailable
  // off.
  hive->SetDword(kDtmRegistryKey, "DisablePrintButton", 1);
  Start(32);
  EXPECT_FALSE(container->PrintAvailable());
}

// A function the DTM does not list is looked up by FUNCTIONID below the data model's Functions
// key. Its name there, "Service", plays no part in the search.
TEST_F(GuiContainerTest, UnlistedFunctionComesFromTheRegistry) {
  const std::string functions = std::string(kDtmRegistryKey) + "\\TxDevDesc.DDDataModel\\Functions\\Service";
  hive->SetDword(functions, "FUNCTIONID", 9000);
  // The label holds a default text followed by pairs of language and text; the tab shows the
  // leading "Service".
  hive->SetString(functions, "LABEL", "Service|de|Dienst");
  hive->SetString(functions, "STARTOBJECT", "service_menu");
  // ONLINEUSE 0 chooses the offline model for the function.
  hive->SetDword(functions, "ONLINEUSE", 0);
  Start(9000);
  EXPECT_FALSE(container->OnlineFunction());
  EXPECT_EQ(container->ComponentModel(), offline.model);
  EXPECT_EQ(TabTexts(*container), std::vector<std::string>{"Service"});
  EXPECT_EQ(TestView::Last()->Action, 0);
  container->PrepareToRelease();
  // An identifier no one knows starts nothing and is taken.
  Start(4096);
  EXPECT_TRUE(container->StartedViews().empty());
}

// Four refusals, one cause at a time: no DTM, no function identifier, no DTM information, and a
// DTM that does not admit the start. Each leaves the container without model and views.
TEST_F(GuiContainerTest, RefusedStarts) {
  auto c = std::make_shared<ctrlGUIContainer>();
  EXPECT_FALSE(c->Init("x", kFunctionCall64, nullptr));
  EXPECT_FALSE(c->Init("x", "<FDT><FDTFunctionCall/></FDT>", dtm));
  dtm->Information = nullptr;
  EXPECT_FALSE(c->Init("x", kFunctionCall64, dtm));
  // The information is put back, so that the next refusal can come from Admit alone.
  dtm->Information = std::make_shared<TestInformation>();
  dtm->Admit = false;
  // The last start has its own invoke identifier to tell it from the earlier ones. The frame later
  // hears of "invoke-2" and never of "x", and no parameter change is reported, as no function ran.
  EXPECT_FALSE(c->Init("invoke-2", kFunctionCall64, dtm));
  EXPECT_EQ(c->ComponentModel(), nullptr);
  EXPECT_TRUE(c->StartedViews().empty());
  // The closing is reported once; nothing more afterwards.
  EXPECT_TRUE(c->PrepareToRelease());
  EXPECT_TRUE(c->PrepareToRelease());
  EXPECT_EQ(dtm->Frame->Events, std::vector<std::string>{"OnApplicationClosed|invoke-2"});
}

TEST_F(GuiContainerTest, SdkUserInterfaceOfSdkConf) {
  // The process identifier in the name keeps test programs that run side by side out of each
  // other's folders.
  const auto folder = std::filesystem::temp_directory_path() / ("gc_sdk_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "TxDevDesc");
  dtm->Information->Path = folder.string();
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before Start looks for it. Function 64 is entry "2" in this document, the text MapFunctionID
  // gives for it.
  std::ofstream(folder / "TxDevDesc" / "SDKConf.xml")
      << R"(<SDK><!-- modules --><GUI functionID="2"><ProgID value="Test.SdkModule"/><IsOnline value="0"/>
         <!-- no RequiresOnline --></GUI><GUI functionID="6"><ProgID value="Not.Registered"/></GUI></SDK>)";
  auto sdk = std::make_shared<TestSdkManager>();
  dtm->Sdk = sdk;
  Start(64);
  // IsOnline 0 selects the offline model, yet the function counts as online: RequiresOnline is
  // absent from the entry and is true by default. The two settings are independent.
  EXPECT_EQ(container->ComponentModel(), offline.model);
  EXPECT_TRUE(container->OnlineFunction());
  // The DTM's SDK manager is told of the module with the mapped identifier "2"; on release it gets
  // the plain 64.
  EXPECT_EQ(sdk->Calls, std::vector<std::string>{"StartUI|Test.SdkModule|2|invoke-1"});
  ASSERT_EQ(container->SdkViews().size(), 1u);
  EXPECT_EQ(TabTexts(*container), std::vector<std::string>{"Test.SdkModule"});
  EXPECT_TRUE(container->StartedViews().empty());
  EXPECT_TRUE(container->PrepareToRelease());
  EXPECT_EQ(sdk->Calls.back(), "StopUI|64|invoke-1");
  container.reset();

  // A ProgID that names no registered class is never created: the standard menu starts instead.
  sdk->Calls.clear();
  Start(16);
  EXPECT_TRUE(sdk->Calls.empty());
  EXPECT_TRUE(container->SdkViews().empty());
  EXPECT_EQ(container->StartedViews().size(), 1u);
  std::filesystem::remove_all(folder);
}

TEST_F(GuiContainerTest, ViewThatRefusesItsMenuIsReportedAndRemoved) {
  // The class can be created but refuses the menu it is given, so the failure comes after the view
  // exists and has to be undone.
  ClassRegistry::Instance().ReplaceClass({"Test.Refusing", "", "", "", [] {
                                            auto view = std::make_shared<TestView>();
                                            view->RefuseMenu = true;
                                            return view;
                                          }});
  Start(1);
  EXPECT_FALSE(container->StartMenu("bad_menu", "Bad", 0, "Test.Refusing"));
  EXPECT_EQ(offline.gui->EvaluationErrors.back(), "Failed to start Menu:bad_menu:Bad with Test.Refusing");
  // View and tab are both gone again; the two that Start opened remain.
  EXPECT_EQ(container->StartedViews().size(), 2u);
  EXPECT_EQ(container->Window()->tabSelection->count(), 2);
  // The same menu in the same view again, and a ProgID that names no class: refused quietly.
  EXPECT_FALSE(container->StartMenu("__KVX__connection_menu", "Again", 7, ""));
  EXPECT_FALSE(container->StartMenu("x", "X", 7, "No.Such"));
  // Still the one error from Test.Refusing: the two quiet refusals added none.
  EXPECT_EQ(offline.gui->EvaluationErrors.size(), 1u);
}

}  // namespace
}  // namespace qv::testing

namespace qv::testing {
namespace {

TEST_F(GuiContainerTest, HeaderControlOnlyWhenItNamesARegisteredClass) {
  // A header class that is not registered is passed over, and the function starts without a
  // header.
  hive->SetString(kDtmRegistryKey, "HeaderControl", "No.Such");
  Start(64);
  EXPECT_EQ(container->Header(), nullptr);
  container->PrepareToRelease();
  ClassRegistry::Instance().ReplaceClass({"Test.Header", "", "", "", [] { return std::make_shared<TestView>(); }});
  hive->SetString(kDtmRegistryKey, "HeaderControl", "Test.Header");
  Start(64);
  ASSERT_NE(container->Header(), nullptr);
  // The header's name is fixed and does not follow from its class, unlike the names of the started
  // views.
  EXPECT_EQ(container->Header()->name, "ManufacturerSpecHeader");
  auto header = std::dynamic_pointer_cast<TestView>(container->Header()->object);
  // The header is not in the tabs, but it is given shown objects in the same way as the views.
  container->ShowObject(online.Object("pv", Variant(1.0)));
  EXPECT_EQ(header->Shown, std::vector<std::string>{"pv"});
  loop->RunUntilIdle();
  EXPECT_EQ(header->RefreshAll, 1) << "the header is refreshed with the views";
}

}  // namespace
}  // namespace qv::testing
