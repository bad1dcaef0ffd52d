// Documentation of the DTM's functions and the DTM's own print request: the states and tests that
// allow a document, the print menus chosen, the titles, and the print job that asks the frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "Lib/businessobject/tests/BusinessObjectFixture.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "platform/com/errors/ComError.h"

namespace qv::testing {
namespace {

// Kernel information with the standard menu entries a test gives it.
class MenuInformation : public FakeKernelInformation {
public:
  // Menu names by entry index. An index without an entry gives an empty name, meaning the function
  // has no menu.
  std::map<std::int32_t, std::string> Entries;
  std::string StdMenuEntry(std::int32_t Index) override {
    // Index 1 is left to the base class, so an entry a test puts under 1 has no effect.
    if (Index == 1) return FakeKernelInformation::StdMenuEntry(Index);
    const auto found = Entries.find(Index);
    return found == Entries.end() ? std::string() : found->second;
  }
};

// A frame that records the print requests it gets, or refuses them.
class PrintingFrame : public FakeFrame {
public:
  std::vector<std::string> Prints;  // "tag|invoke id"
  std::string Refusal;              // raised when not empty
  void OnPrint(const std::string& systemTag, const std::string& invokeId) override {
    // Raised before the request is recorded, so a refused print leaves nothing in Prints.
    if (!Refusal.empty()) throw ComError(E_FAIL, "frame", Refusal);
    Prints.push_back(systemTag + "|" + invokeId);
  }
};

// The identifier is pasted in as text, which lets a test send values that are no valid number,
// such as "abc".
std::string FunctionCall(const std::string& id) {
  return "<FDT xmlns=\"x-schema:DTMFunctionCallSchema.xml\" xmlns:func=\"x-schema:DTMFunctionsSchema.xml\">"
         "<FDTFunctionCall func:functionId=\"" + id + "\"/></FDT>";
}

// The name attribute of a documented variable or menu.
std::string Named(const std::string& name) { return "fdt:name=\"" + name + "\""; }

// The menus are built so that the variables found in a document tell which menu it came from.
// descriptor and pv_value stand only in offline_menu_print, temperature is reached from
// offline_menu only through sub_menu, and the connection menu adds tag. Tests pick the menu of a
// function by filling Entries before Configure().
class DocumentationTest : public BusinessObjectFixture {
protected:
  void SetUp() override {
    BusinessObjectFixture::SetUp();
    information = menus;
    frame = printing;
    frame->OnSave = [this] { SetDirty(false); };
    // Runs when a model is built, so the offline and the online model each get their own set of
    // these variables and menus.
    classes.Provide(kDataModelClass, [this] {
      auto model = NewDataModel();
      model->AddVariable("pv_value", DDTypeCode::Float, Variant(1.5f));
      model->AddMenu("offline_menu", "Offline", {{"tag", DDItemKind::Variable}, {"sub_menu", DDItemKind::Menu}});
      model->AddMenu("offline_menu_print", "Offline print",
                     {{"descriptor", DDItemKind::Variable}, {"pv_value", DDItemKind::Variable},
                      {"some_command", DDItemKind::Command}});
      model->AddMenu("sub_menu", "Sub", {{"temperature", DDItemKind::Variable}});
      model->AddMenu("diag_menu", "Diagnosis", {{"temperature", DDItemKind::Variable}});
      model->AddMenu("simulation_menu", "Simulation", {{"temperature", DDItemKind::Variable}});
      model->AddMenu("hotkey_menu", "Hot keys", {{"tag", DDItemKind::Variable}});
      model->AddMenu("__KVX__connection_menu_print", "Connection", {{"tag", DDItemKind::Variable}});
      return ObjectPtr(model);
    });
  }

  // Brings the DTM into an online state without any channel. OnlineComponents() builds the online
  // model if needed, and the state given is then set on it directly.
  void Online(std::int32_t onlineState) {
    Configure();
    bo->SetDtmState(DtmState::CommunicationSet);
    bo->SetModelOnlineState(bo->OnlineComponents(), onlineState);
  }

  std::shared_ptr<MenuInformation> menus = std::make_shared<MenuInformation>();
  std::shared_ptr<PrintingFrame> printing = std::make_shared<PrintingFrame>();
};

TEST_F(DocumentationTest, AnInternalRequestQueuesOnePrintJobThatAsksTheFrameLater) {
  Configure();
  EXPECT_EQ(bo->GetDocumentation("INTERNAL7"), "");
  // A request whose identifier is already waiting is not queued again, so the frame gets a single
  // print call after Pump().
  EXPECT_EQ(bo->GetDocumentation("INTERNAL7"), "") << "the same identifier queued twice";
  EXPECT_TRUE(printing->Prints.empty()) << "the call returns first";
  Pump();
  // The prefix INTERNAL is cut off, so "INTERNAL7" reaches the frame as "7" together with the
  // system tag DTM-1.
  EXPECT_EQ(printing->Prints, std::vector<std::string>{"DTM-1|7"});
  EXPECT_EQ(bo->JobHandler()->QueuedJobs(), 0u);

  EXPECT_EQ(bo->GetDocumentation("internal8"), "") << "not a request: an unreadable function call";
  Pump();
  EXPECT_EQ(printing->Prints.size(), 1u);
}

TEST_F(DocumentationTest, AFailedHandOverIsShownWithItsDescriptionOnOneLine) {
  Configure();
  // The line break in the frame's text becomes one blank in the message: "no printer\r\nattached"
  // is shown as "no printer attached".
  printing->Refusal = "no printer\r\nattached";
  EXPECT_EQ(bo->GetDocumentation("INTERNALx"), "");
  Pump();
  const auto gui = GuiOf(bo->ExistingOfflineModel());
  EXPECT_EQ(std::count(gui->EvaluationErrors.begin(), gui->EvaluationErrors.end(),
                       "Error On Printing: no printer attached"),
            1);
  EXPECT_EQ(bo->JobHandler()->QueuedJobs(), 0u) << "the job still ends";
}

TEST_F(DocumentationTest, RefusedStatesCallsAndFunctionsGiveTheEmptyText) {
  ASSERT_TRUE(bo->Environment("DTM-1", frame));
  ASSERT_TRUE(bo->InitNew(kDeviceTypeDocument));
  EXPECT_EQ(bo->GetDocumentation(FunctionCall("1")), "") << "state 4";
  ASSERT_TRUE(bo->Config(kPlanningEngineer));
  EXPECT_EQ(bo->GetDocumentation("<FDT/>"), "") << "no function identifier";
  // 40000 is above 32767, the largest signed 16-bit number, and is refused like text that is no
  // number.
  EXPECT_EQ(bo->GetDocumentation(FunctionCall("40000")), "") << "outside 16 bits";
  EXPECT_EQ(bo->GetDocumentation(FunctionCall("abc")), "");
  EXPECT_EQ(bo->GetDocumentation(FunctionCall("4096")), "") << "not printable";
  EXPECT_EQ(bo->GetDocumentation(FunctionCall("16")), "") << "no online model";
  EXPECT_EQ(bo->GetDocumentation(FunctionCall("333")), "") << "no function of that identifier";
  // Function 1 can be documented in this state, as other tests show, so the empty text here is due
  // to the open modal function alone.
  bo->SetActiveModalFunctionId(2);
  EXPECT_EQ(bo->GetDocumentation(FunctionCall("1")), "") << "a modal function is open";
}

TEST_F(DocumentationTest, CanPrintFunctionFollowsTheOnlineState) {
  Configure();
  EXPECT_FALSE(bo->CanPrintFunction(16).ToBool()) << "no online model";
  EXPECT_TRUE(bo->CanPrintFunction(1).ToBool());
  EXPECT_TRUE(bo->CanPrintFunction(256).ToBool());
  EXPECT_FALSE(bo->CanPrintFunction(-2).ToBool());
  // An empty Variant is not the same as False: no rule decided at all. GetDocumentation() gives
  // the empty text in both cases.
  EXPECT_TRUE(bo->CanPrintFunction(333).IsEmpty()) << "no rule knows it";
  bo->SetModelOnlineState(bo->OnlineComponents(), DTMOnlineStateNotConnected);
  EXPECT_TRUE(bo->CanPrintFunction(16).ToBool()) << "NotConnected counts as online";
  bo->SetModelOnlineState(bo->OnlineComponents(), DTMOnlineStateNoConnection);
  // The online model still exists here, so its connection state decides and not its mere presence.
  EXPECT_FALSE(bo->CanPrintFunction(16).ToBool());
}

TEST_F(DocumentationTest, OfflineParametersDocumentThePrintMenuAndTheConnectionMenu) {
  // The control in brackets is not part of the menu's name. The menu found is offline_menu, and
  // because offline_menu_print exists, that one is documented in its place.
  menus->Entries[2] = "offline_menu [SomeControl]";
  Configure();
  const std::string document = bo->GetDocumentation(FunctionCall("1"));
  EXPECT_NE(document.find(Named("descriptor")), std::string::npos) << document;
  EXPECT_NE(document.find(Named("pv_value")), std::string::npos);
  EXPECT_EQ(document.find(Named("temperature")), std::string::npos) << "the plain menu is not documented";
  EXPECT_NE(document.find(Named("Offline Parameters")), std::string::npos) << "the title";
  EXPECT_NE(document.find(Named("tag")), std::string::npos) << "the connection menu comes first";
  // Both names were found above, so comparing their positions shows that the connection menu
  // stands before the function's own menu.
  EXPECT_LT(document.find(Named("tag")), document.find(Named("descriptor")));
  EXPECT_EQ(ValueIn(bo->ExistingOfflineModel(), "__KVX__ProgressTitle").ToString(), "")
      << "the progress title is restored";
}

TEST_F(DocumentationTest, WithoutItsMenuOnlyTheConnectionMenuIsDocumented) {
  // No entry was given for the offline function, so it has no menu. The document is still made and
  // holds the connection menu.
  Configure();
  const std::string document = bo->GetDocumentation(FunctionCall("1"));
  EXPECT_NE(document.find(Named("tag")), std::string::npos) << document;
  EXPECT_EQ(document.find(Named("descriptor")), std::string::npos);
}

// Each online function's document carries the function's own title.
TEST_F(DocumentationTest, OnlineFunctionsAreDocumentedUnderTheirOwnTitles) {
  // None of these menus has a twin ending in _print, so the menus themselves are documented. Entry
  // 6 serves function 2, entry 11 function 32 and entry 8 function 128.
  menus->Entries = {{6, "diag_menu"}, {11, "simulation_menu"}, {8, "hotkey_menu"}};
  Online(DTMOnlineStateConnected);
  const struct {
    const char* id;
    const char* title;
    const char* wrongTitle;
  } cases[] = {{"2", "Diag&#47;Service", "Simulation"},
               {"32", "Simulation", "Online Parameterize"},
               {"128", "Hot key", "Service"}};
  for (const auto& c : cases) {
    const std::string document = bo->GetDocumentation(FunctionCall(c.id));
    EXPECT_NE(document.find(Named(c.title)), std::string::npos) << c.id << document;
    // The other function's title must be missing as well, which catches a document carrying the
    // titles of two functions.
    EXPECT_EQ(document.find(Named(c.wrongTitle)), std::string::npos) << c.id;
  }
  // A function that is allowed but has no menu gives the empty document, while a refused call
  // gives the empty text.
  EXPECT_EQ(bo->GetDocumentation(FunctionCall("64")), "<FDT/>") << "no menu for it";
}

// A function the registry registers for the device class, not for online use: documented from
// the data set under its label in the user's language, when its registration makes it printable.
TEST_F(DocumentationTest, ARegisteredFunctionIsDocumentedFromItsModel) {
  const std::string key = DeviceKeyPath() + "\\Functions\\Extra";
  hive->SetDword(key, "FUNCTIONID", 333);
  // The label starts with the default text, followed by a language code and the text for it. The
  // user's language here is not de, so the default "Extra view" becomes the title.
  hive->SetString(key, "LABEL", "Extra view|de|Zusatz");
  hive->SetString(key, "NAME", "Extra");
  // The start menu is replaced by its print menu here too, which is why the value of descriptor is
  // the one looked for below.
  hive->SetString(key, "STARTOBJECT", "offline_menu");
  hive->SetDword(key, "ONLINEUSE", 0);
  hive->SetDword(key, "PRINTABLE", 1);
  Configure();
  // The function is not for online use, so its values come from the offline data set. This text
  // can have got into the document only from there.
  bo->ExistingOfflineModel()->DDWorkerDB()->WriteValue(Def("descriptor"), Variant("IN THE DATA SET"));
  EXPECT_TRUE(bo->CanPrintFunction(333).ToBool());
  const std::string document = bo->GetDocumentation(FunctionCall("333"));
  EXPECT_NE(document.find(Named("Extra view")), std::string::npos) << document;
  EXPECT_NE(document.find("fdt:display=\"IN THE DATA SET\""), std::string::npos) << "its start menu's print menu";

  // The registration is read again at each question, so the change works without a new
  // Configure(). The answer is now False and not empty, because the function is still known.
  hive->SetDword(key, "PRINTABLE", 0);
  EXPECT_FALSE(bo->CanPrintFunction(333).ToBool());
  EXPECT_EQ(bo->GetDocumentation(FunctionCall("333")), "");
}

TEST_F(DocumentationTest, TheTrendWithoutARenderingControlIsTheEmptyDocument) {
  Configure();
  // Function 256 may be printed even without an online model, so the answer is the empty document
  // and not the empty text of a refusal.
  EXPECT_EQ(bo->GetDocumentation(FunctionCall("256")), "<FDT/>") << "no online model";
  bo->SetDtmState(DtmState::CommunicationSet);
  // Being connected changes nothing in the result, as long as there is no control that could draw
  // the trend.
  bo->SetModelOnlineState(bo->OnlineComponents(), DTMOnlineStateConnected);
  EXPECT_EQ(bo->GetDocumentation(FunctionCall("256")), "<FDT/>") << "no control prints";
}

}  // namespace
}  // namespace qv::testing
