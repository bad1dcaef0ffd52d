#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QToolBar>
#include <QToolButton>

#include <memory>
#include <string>
#include <vector>

#include "controls/framebase/testing/RecordingCommandWindow.h"
#include "controls/framebase/testing/TestLayoutModel.h"
#include "controls/menubarview/JQMenu.h"
#include "controls/menubarview/MenuBarCtrl.h"
#include "interfaces/displaycontrols/ICommandWindow.h"
#include "interfaces/layoutmodel/QxMessages.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include <dlfcn.h>

#include "interfaces/displaycontrols/IStaticCallbacks.h"
#include "platform/automation/Conversions.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/sdk/ISDKDDProcessing.h"

namespace qv::display {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A module with a menu of two popups (one nested) and an accelerator.
class ModuleResources : public IModuleResources {
public:
  bool Toolbar(std::int32_t, ToolbarResource&) override { return false; }
  // Bitmap 600: three 16 x 16 images (red, green, blue squares) on magenta.
  bool Bitmap(std::int32_t id, QImage& bitmap) override {
    if (id != 600) return false;
    bitmap = QImage(48, 16, QImage::Format_RGB32);
    bitmap.fill(QColor(255, 0, 255));
    QPainter painter(&bitmap);
    const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue};
    for (int i = 0; i < 3; ++i) painter.fillRect(16 * i + 3, 3, 10, 10, colours[i]);
    return true;
  }
  bool String(std::int32_t id, std::string& text) override {
    if (id != 1326) return false;
    text = "Help for the device";
    return true;
  }
  bool Menu(std::int32_t id, std::vector<MenuResourceItem>& menu) override {
    if (id != 500) return false;
    MenuResourceItem trend{
        "&Trend", 0, false, {{"&Start", 901, false, {}}, {"", 0, true, {}}, {"Sto&p", 902, false, {}}}};
    MenuResourceItem more{"&Extras", 0, false, {{"Export", 0, false, {{"As picture", 903, false, {}}}}}};
    menu = {trend, {"loose item", 904, false, {}}, more};
    return true;
  }
  bool Accelerators(std::int32_t id, std::vector<AcceleratorResource>& table) override {
    if (id != 501) return false;
    table = {{"Ctrl+R", 901}};
    return true;
  }
};

class ModuleCommands : public IResInfo {
public:
  HRESULT ExecuteCommand(std::uint16_t id) override {
    executed.push_back(id);
    return S_OK;
  }
  HRESULT GetCommandState(std::int32_t id, std::int32_t& checked, std::int32_t& enabled) override {
    checked = id == 901;
    enabled = id != disabled;
    return S_OK;
  }
  std::vector<std::uint16_t> executed;
  std::int32_t disabled = 902;
};

// An SDK layer that keeps its registrations, delivers an attribute's value to the enabled ones and
// records the writes with their status objects.
class EnumSdk : public ISDKObserverManager, public ISDKDDProcessing {
public:
  struct Registration : ISDKObservable, ISDKObserverRegistration {
    std::int32_t code = 0, callbackId = 0;
    std::shared_ptr<ISDKObserverCallback> sink;
    bool enabled = false, released = false;
    HRESULT NewRegistration(std::int32_t, std::shared_ptr<ISDKObserverRegistration>&) override { return E_FAIL; }
    HRESULT Register(std::int32_t id, const std::shared_ptr<ISDKObserverCallback>& to, std::int32_t& cookie) override {
      callbackId = id, sink = to, cookie = 1;
      return S_OK;
    }
    HRESULT Enable(std::int32_t) override { return enabled = true, S_OK; }
    HRESULT Disable(std::int32_t) override { return enabled = false, S_OK; }
    HRESULT Release(std::int32_t) override { return released = true, sink = nullptr, S_OK; }
  };
  struct Observable : ISDKObservable {
    EnumSdk* sdk = nullptr;
    HRESULT NewRegistration(std::int32_t code, std::shared_ptr<ISDKObserverRegistration>& out) override {
      auto registration = std::make_shared<Registration>();
      registration->code = code;
      sdk->registrations.push_back(registration);
      out = registration;
      return S_OK;
    }
  };
  HRESULT LookupItem(bool flag, const std::string& variableId, ObjectPtr& item) override {
    lookups.push_back((flag ? "online " : "offline ") + variableId);
    auto observable = std::make_shared<Observable>();
    observable->sdk = this;
    item = observable;
    return S_OK;
  }
  HRESULT GetObservable(const ObjectPtr& item, std::shared_ptr<ISDKObservable>& observable) override {
    observable = std::dynamic_pointer_cast<ISDKObservable>(item);
    return S_OK;
  }
  HRESULT BeginEdit(const std::shared_ptr<ISDKDDMenu>& menu, const ObjectPtr&, std::int32_t) override {
    writes.push_back("begin " + menu->MenuId());
    return S_OK;
  }
  HRESULT Write(const std::shared_ptr<ISDKDDMenu>& menu, const ObjectPtr&, const Variant& value,
                const std::shared_ptr<ISDKAsyncStatus>& to) override {
    writes.push_back("write " + menu->Row(0) + " " + value.TypeName() + " " + CStr(value));
    status = to;
    if (status) status->SetState(SDKWriteStatus::Started);
    return S_OK;
  }
  HRESULT EndEdit(const std::shared_ptr<ISDKDDMenu>&, const ObjectPtr&, std::int32_t) override {
    writes.push_back("end");
    return S_OK;
  }
  // The attribute's value to every enabled registration, as the SDK layer reports a change.
  void Deliver(std::int32_t code, const Variant& value) {
    for (const auto& registration : std::vector(registrations))
      if (registration->code == code && registration->enabled && registration->sink)
        registration->sink->OnChange(registration->callbackId, value);
  }
  // Validity, usable, the valid values and the value, all known.
  void ReportUnit(std::int32_t value) {
    Deliver(SDKAttribute::Validity, 1);
    Deliver(SDKAttribute::Usable, 1);
    Deliver(SDKAttribute::ValidValues, Variant(VariantArray({Variant(32), Variant(33)})));
    Deliver(SDKAttribute::Value, value);
  }
  std::vector<std::shared_ptr<Registration>> registrations;
  std::vector<std::string> lookups, writes;
  std::shared_ptr<ISDKAsyncStatus> status;
};

// The popups of the control's menu bar, in bar order.
std::vector<QMenu*> BarMenus(QWidget& control) {
  std::vector<QMenu*> menus;
  for (QAction* action : control.findChild<QMenuBar*>()->actions())
    if (action->menu()) menus.push_back(action->menu());
  return menus;
}

std::string Item(const std::string& id, const std::string& type, const std::string& action) {
  return "<MENUBAR_ITEM MENUBAR_ID=\"" + id + "\" MENUBAR_TYPE=\"" + type + "\" MENUBAR_ACTION=\"" + action + "\"/>";
}

// Texts that show each id as its label ("&" before its first letter).
std::string Labels(std::initializer_list<const char*> ids) {
  std::string texts;
  for (const char* id : ids) texts += std::string("<ID NAME=\"") + id + "\"><LABEL>&amp;" + id + "</LABEL></ID>";
  return texts;
}

class MenuBarCtrlTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    testing::OffscreenApplication();
    // The enumeration popups create ParamStaticView's callback objects by ProgID.
    ASSERT_NE(::dlopen(QV_PARAMSTATICVIEW_PATH, RTLD_NOW), nullptr) << ::dlerror();
  }
  MenuBarCtrlTest() { previous = EventLoop::SetCurrent(loop); }
  ~MenuBarCtrlTest() override {
    control.reset();
    EventLoop::SetCurrent(previous);
  }

  std::vector<std::string> Posted() {
    loop->RunUntilIdle();
    return window->messages;
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  std::shared_ptr<EventLoop> previous;
  test::TestLayoutModel model{
      "<VAR_DEC VAR_ID=\"unit\"><DATATYPE>DD_ENUM8</DATATYPE><ENUM_ITEM VALUE=\"32\" DDSTRING=\"degC\"/>"
      "<ENUM_ITEM VALUE=\"33\" DDSTRING=\"degF\"/></VAR_DEC>"
      "<FUNCTION_ID ID=\"1\"><MODULE MOD_REF=\"modSetup\"/></FUNCTION_ID><MODULE_DEC "
      "MOD_ID=\"modSetup\"><MODULEMENUBAR>" +
          Item("mSave", "FUNCTION", "31") + "<MENUBAR_SEPARATOR/>" + Item("mLoad", "FUNCTION", "32") +
          "</MODULEMENUBAR></MODULE_DEC>"
          "<MENUBAR><MENUBAR_POPUP MENUBAR_ID=\"View\">" +
          Item("Setup", "MODULE", "modSetup") + Item("Unknown", "MODULE", "modNone") + "<MENUBAR_SEPARATOR/>" +
          Item("Help", "FUNCTION", "help") + "<MENUBAR_POPUP MENUBAR_ID=\"Language\">" +
          Item("German", "SETLANGUAGE", "de") +
          "</MENUBAR_POPUP></MENUBAR_POPUP>"
          "<MENUBAR_POPUP MENUBAR_ID=\"Unit\"><MENUBAR_VARIABLE MENUBAR_MENU_ID=\"mUnit\" "
          "MENUBAR_VARIABLE_ID=\"unit\"/>"
          "</MENUBAR_POPUP>"
          "<MENUBAR_POPUP MENUBAR_ID=\"Online\">" +
          Item("Upload", "FUNCTIONONLINE", "7") + "</MENUBAR_POPUP></MENUBAR>",
      "en",
      Labels({"View", "Setup", "Unknown", "Help", "Language", "German", "Unit", "Online", "Upload", "mSave", "mLoad"}) +
          "<ID NAME=\"unit\"><LABEL>Unit</LABEL><ENUM ID=\"32\">degC</ENUM><ENUM ID=\"33\">degF</ENUM></ID>"};
  std::shared_ptr<MenuBarCtrl> control =
      std::dynamic_pointer_cast<MenuBarCtrl>(CreateObject("ZUVL__000Gui.MenuBarCtrl"));
  std::shared_ptr<test::RecordingCommandWindow> window = std::make_shared<test::RecordingCommandWindow>();
  std::shared_ptr<EnumSdk> sdk = std::make_shared<EnumSdk>();

  const MenuNode::Entry& UnitPopup() { return control->Bar()->entries[1]; }
  // The unit popup's entries as "label" with "*" when checked and "-" when grayed.
  std::vector<std::string> UnitEntries() {
    std::vector<std::string> shown;
    for (const auto& entry : UnitPopup().popup->entries)
      shown.push_back(entry.label + (entry.checked ? "*" : "") + (entry.enabled ? "" : "-"));
    return shown;
  }
};

TEST_F(MenuBarCtrlTest, DtmMenuGivesEachItemAndEnumerationValueItsCommandId) {
  ASSERT_NE(control, nullptr);
  std::int32_t height = 0;
  EXPECT_EQ(control->LoadDtmMenu(model.Model(), window, &height), S_OK);
  EXPECT_EQ(height, kMenuBarDefaultHeight);
  std::vector<std::string> entries;
  for (const auto& entry : control->Entries()) entries.push_back(entry.parameter + ":" + std::to_string(entry.action));
  EXPECT_THAT(entries, ElementsAre("modSetup:1", "modNone:1", "help:2", "de:3", "unit:4", "unit:4", "7:2"));
  const auto& bar = control->Bar()->entries;
  ASSERT_EQ(bar.size(), 3u);
  EXPECT_FALSE(bar[1].enabled) << "the enumeration popup waits for its variable";
  EXPECT_TRUE(control->FindCommand(1324)->enabled);
  EXPECT_FALSE(control->FindCommand(1325)->enabled) << "a module the layout does not know";
  EXPECT_EQ(control->FindCommand(1327)->label, "&German");
  EXPECT_EQ(control->FindCommand(1330)->commandId, 1330);
}

TEST_F(MenuBarCtrlTest, ChosenItemsArePostedWithTheirOwnText) {
  control->LoadDtmMenu(model.Model(), window, nullptr);
  struct Case {
    std::int32_t command;
    const char* posted;
  };
  const Case cases[] = {{1324, "1225 0 modSetup"}, {1326, "1024 0 help"}, {1327, "1236 0 de"}, {1330, "1024 0 7"}};
  for (const Case& row : cases) control->OnCommand(row.command);
  EXPECT_THAT(window->messages, IsEmpty()) << "posted, not sent";
  // Rebuilt before the messages arrive: each still carries its own text.
  control->LoadDtmMenu(nullptr, window, nullptr);
  std::vector<std::string> expected;
  for (const Case& row : cases) expected.push_back(row.posted);
  EXPECT_EQ(Posted(), expected);
  // Enumeration values and unknown ids post nothing; 0xE146 goes on to the command window.
  control->LoadDtmMenu(model.Model(), window, nullptr);
  window->messages.clear();
  control->OnCommand(1328);
  control->OnCommand(4242);
  control->OnCommand(kMenuCommandUnknown, 77);
  EXPECT_THAT(Posted(), ElementsAre("57670 77"));
}

TEST_F(MenuBarCtrlTest, NoPresentationGivesAnEmptyBarAndNullHeightIsRefused) {
  std::int32_t height = 0;
  EXPECT_EQ(control->LoadDtmMenu(nullptr, window, &height), S_FALSE);
  EXPECT_THAT(control->Bar()->entries, IsEmpty());
  EXPECT_EQ(height, kMenuBarDefaultHeight);
  EXPECT_EQ(control->LoadDtmMenu(model.Model(), window, nullptr), E_POINTER);
  EXPECT_EQ(control->Bar()->entries.size(), 3u) << "built all the same";
}

TEST_F(MenuBarCtrlTest, ModuleMenuContinuesTheCommandIds) {
  control->LoadDtmMenu(model.Model(), window, nullptr);
  EXPECT_EQ(control->LoadModuleMenu(model.Model(), window, "modNone"), S_FALSE);
  EXPECT_EQ(control->LoadModuleMenu(nullptr, window, "modSetup"), S_FALSE);
  EXPECT_EQ(control->LoadModuleMenu(model.Model(), window, "modSetup"), S_OK);
  const auto& popup = control->Bar()->entries.back();
  EXPECT_EQ(popup.label, "modSetup");
  ASSERT_EQ(popup.popup->entries.size(), 3u);
  EXPECT_EQ(popup.popup->entries[2].commandId, 1332);
  control->OnCommand(1332);
  EXPECT_THAT(Posted(), ElementsAre("1024 0 32"));
}

TEST_F(MenuBarCtrlTest, ModuleResourceMenuRunsThroughItsCommandObject) {
  auto commands = std::make_shared<ModuleCommands>();
  auto resources = std::make_shared<ModuleResources>();
  control->LoadDtmMenu(model.Model(), window, nullptr);
  EXPECT_EQ(control->LoadModuleMenuH(500, 501, resources, nullptr), S_FALSE);
  EXPECT_EQ(control->LoadModuleMenuH(500, 501, resources, commands), S_OK);
  ASSERT_EQ(control->Bar()->entries.size(), 5u) << "its two popups; the loose item is dropped";
  control->OnCommand(903);
  control->OnCommand(static_cast<std::int32_t>(layout::WM_QX_ACCELERATOR), 0, "Ctrl+R");
  control->OnCommand(kMenuCommandUnknown);
  EXPECT_THAT(commands->executed, ElementsAre(903, 901, kMenuCommandUnknown));
  EXPECT_THAT(Posted(), IsEmpty()) << "never to the host";
  EXPECT_TRUE(control->FindCommand(901)->checked);
  EXPECT_FALSE(control->FindCommand(902)->enabled);
  // The host sends the key of an accelerator as WM_COMMAND 1230.
  SendWindowMessage(control, {WM_COMMAND, layout::WM_QX_ACCELERATOR, 0, "Ctrl+R"});
  EXPECT_EQ(commands->executed.back(), 901);
  // A popup that opens shows the states of that moment.
  QWidget* widget = control->Widget();
  QMenu* trend = BarMenus(*widget)[3];
  ASSERT_EQ(trend->title(), "&Trend");
  commands->disabled = 901;
  trend->aboutToShow();
  EXPECT_FALSE(trend->actions()[0]->isEnabled());
  EXPECT_TRUE(trend->actions()[0]->isChecked());
  EXPECT_TRUE(trend->actions()[2]->isEnabled());
}

TEST_F(MenuBarCtrlTest, EnumerationPopupFollowsItsObservations) {
  control->LoadDtmMenu(model.Model(), window, nullptr);
  const auto popup = [&] { return control->Bar()->entries[1]; };
  const auto values = [](std::initializer_list<Variant> numbers) { return Variant(VariantArray(numbers)); };
  EXPECT_FALSE(popup().enabled);
  EXPECT_THAT(popup().popup->entries, IsEmpty());
  // Item 0's observations: 0 and 1 usable, 2 the valid values, 3 the value.
  control->OnChange(0, 1);
  control->OnChange(1, 1);
  control->OnChange(3, 33);
  EXPECT_FALSE(popup().enabled) << "no valid values yet";
  control->OnChange(2, values({32, 33}));
  EXPECT_TRUE(popup().enabled);
  ASSERT_EQ(popup().popup->entries.size(), 2u);
  EXPECT_EQ(popup().popup->entries[0].commandId, 1328);
  EXPECT_TRUE(popup().popup->entries[1].checked);
  control->OnChange(3, 32);
  EXPECT_TRUE(popup().popup->entries[0].checked) << "the check moves with the value";
  control->OnChange(2, values({33}));
  ASSERT_EQ(popup().popup->entries.size(), 1u);
  EXPECT_EQ(control->Entries()[5].parameter, "unit") << "the ids beyond keep their entries";
  control->OnChange(0, 0);
  EXPECT_FALSE(popup().enabled);
  // An unknown item and a Null value change nothing.
  control->OnChange(5 * 128 + 1, 1);
  control->OnChange(0, Variant::Null());
  EXPECT_FALSE(popup().enabled);
}

TEST_F(MenuBarCtrlTest, EnumerationPopupObservesItsVariableThroughTheCallbackObjects) {
  struct Case {
    std::int32_t status;
    const char* lookup;
  };
  for (const Case& row : {Case{0, "online unit"}, Case{1, "offline unit"}}) {
    SCOPED_TRACE(row.status);
    sdk = std::make_shared<EnumSdk>();
    control->Initialize(nullptr, sdk, row.status);
    control->LoadDtmMenu(model.Model(), window, nullptr);
    ASSERT_EQ(sdk->registrations.size(), 4u);
    std::vector<std::string> registered;
    for (const auto& registration : sdk->registrations)
      registered.push_back(std::to_string(registration->code) + "@" + std::to_string(registration->callbackId) +
                           (registration->enabled ? " enabled" : ""));
    EXPECT_THAT(registered, ElementsAre("5@0 enabled", "14@1 enabled", "8@2 enabled", "1@3 enabled"));
    EXPECT_EQ(sdk->lookups.front(), row.lookup);
    sdk->ReportUnit(33);
    EXPECT_TRUE(UnitPopup().enabled);
    EXPECT_THAT(UnitEntries(), ElementsAre("degC", "degF*"));
    sdk->Deliver(SDKAttribute::Usable, 0);
    EXPECT_FALSE(UnitPopup().enabled) << "no longer usable";
    control->Disconnect();
    for (const auto& registration : sdk->registrations) EXPECT_TRUE(registration->released);
  }
}

TEST_F(MenuBarCtrlTest, ChosenEnumerationValueIsWrittenAndThePopupShowsTheWrite) {
  control->Initialize(nullptr, sdk, 0);
  control->LoadDtmMenu(model.Model(), window, nullptr);
  control->OnCommand(1329);
  EXPECT_THAT(sdk->writes, IsEmpty()) << "not before the variable is known";
  sdk->ReportUnit(32);
  control->OnCommand(1329);
  EXPECT_THAT(sdk->writes, ElementsAre("begin mUnit", "write unit Long 33", "end"));
  EXPECT_THAT(UnitEntries(), ElementsAre("degC-", "degF*-")) << "grayed while the write runs";
  control->OnCommand(1328);
  EXPECT_EQ(sdk->writes.size(), 3u) << "one write at a time";
  // Refused: the device's value is checked again.
  sdk->status->SetState(SDKWriteStatus::Failed);
  EXPECT_THAT(UnitEntries(), ElementsAre("degC*", "degF"));
  // Done: the written value stays checked until its observation confirms or corrects it.
  control->OnCommand(1329);
  sdk->status->SetState(SDKWriteStatus::Done);
  EXPECT_THAT(UnitEntries(), ElementsAre("degC", "degF*"));
  sdk->Deliver(SDKAttribute::Value, 32);
  EXPECT_THAT(UnitEntries(), ElementsAre("degC*", "degF"));
  EXPECT_THAT(Posted(), IsEmpty()) << "nothing goes to the host";
  // A write that ends after the menu was rebuilt touches nothing.
  control->OnCommand(1329);
  const auto status = sdk->status;
  control->LoadDtmMenu(model.Model(), window, nullptr);
  status->SetState(SDKWriteStatus::Done);
  EXPECT_FALSE(UnitPopup().enabled);
}

TEST_F(MenuBarCtrlTest, EnumerationPopupWithoutCallbackObjectsStaysDisabled) {
  auto& registry = ClassRegistry::Instance();
  const auto callbacks = registry.FindByProgId(kStaticStatusCallbackProgId);
  ASSERT_TRUE(callbacks.has_value());
  // An object that is no callback object stands for one that cannot be created.
  registry.ReplaceClass({kStaticStatusCallbackProgId, "", "", "", [] { return std::make_shared<Object>(); }});
  control->Initialize(nullptr, sdk, 0);
  control->LoadDtmMenu(model.Model(), window, nullptr);
  registry.ReplaceClass(*callbacks);
  EXPECT_THAT(sdk->registrations, IsEmpty());
  sdk->ReportUnit(32);
  EXPECT_FALSE(UnitPopup().enabled);
  control->OnCommand(1328);
  EXPECT_THAT(sdk->writes, IsEmpty());
}

TEST_F(MenuBarCtrlTest, ShowsTheMenusAndPostsTheHeightWhenItChanges) {
  QWidget* bar = control->Widget();
  control->LoadDtmMenu(model.Model(), window, nullptr);
  bar->resize(320, bar->sizeHint().height());
  bar->show();
  const auto menus = BarMenus(*bar);
  ASSERT_EQ(menus.size(), 3);
  EXPECT_FALSE(menus[1]->isEnabled());
  // The measured height differs from the first guess at most once.
  const auto posted = Posted();
  if (control->Height() == kMenuBarDefaultHeight) EXPECT_THAT(posted, IsEmpty());
  else EXPECT_THAT(posted, ElementsAre("1238 " + std::to_string(control->Height())));
  menus[0]->actions()[0]->trigger();
  EXPECT_EQ(Posted().back(), "1225 0 modSetup");
  testing::Screenshot(*bar, "menu-bar");
}

TEST_F(MenuBarCtrlTest, ToolBarFormRefusesWhatItCannotBuild) {
  auto resources = std::make_shared<ModuleResources>();
  EXPECT_EQ(control->AddButton("Early", 1400, window, kToolStateEnabled, 0), S_FALSE) << "no tool bar yet";
  EXPECT_EQ(control->AddToolbarButton(0, 0, window, kToolStateEnabled, 0), S_FALSE);
  struct Case {
    std::shared_ptr<IModuleResources> module;
    std::int32_t bitmap;
    HRESULT expected;
  };
  for (const Case& row : {Case{nullptr, 600, S_FALSE}, Case{resources, 601, S_FALSE}, Case{resources, 600, S_OK}}) {
    EXPECT_EQ(control->LoadImageList(model.Model(), window, row.module, row.bitmap, 16, 4, 0xFF00FF), row.expected);
    EXPECT_EQ(control->LoadToolbarImageList(window, row.module, row.bitmap, 16, 4, 0xFF00FF), row.expected);
  }
  EXPECT_EQ(control->AddToolbarButton(3, 0, window, kToolStateEnabled, 0), S_FALSE) << "no fourth image";
  EXPECT_EQ(control->AddToolbarButton(-1, 0, window, kToolStateEnabled, 0), S_FALSE);
  EXPECT_EQ(control->AddToolbarButton(-1, 0, window, 0, kToolStyleSeparator), S_OK) << "a separator needs none";
}

TEST_F(MenuBarCtrlTest, ToolBarFormMakesAButtonPerPopupAndRunsTheMenuEntries) {
  auto resources = std::make_shared<ModuleResources>();
  control->Initialize(nullptr, sdk, 0);
  ASSERT_EQ(control->LoadImageList(model.Model(), window, resources, 600, 16, 4, 0xFF00FF), S_OK);
  ASSERT_EQ(control->ToolImages().size(), 3u);
  EXPECT_EQ(control->ToolImages()[0].pixelColor(0, 0).alpha(), 0) << "the mask colour is transparent";
  EXPECT_EQ(control->ToolImages()[0].pixelColor(8, 8), QColor(Qt::red));
  // The menu's seven entries keep ids 1324-1330; the popups View, Unit and Online follow.
  std::vector<std::string> buttons;
  for (const auto& button : control->ToolButtons())
    buttons.push_back(button.text + ":" + std::to_string(button.commandId) + ":" + std::to_string(button.popupIndex));
  EXPECT_THAT(buttons, ElementsAre("&View:1331:0", "&Unit:1332:1", "&Online:1333:2"));
  EXPECT_TRUE(control->Entries()[7].noDispatch);
  control->OnCommand(1331);
  EXPECT_THAT(Posted(), IsEmpty()) << "a popup button runs nothing itself";
  // An image button runs entry 2 of the menu (the function "help").
  ASSERT_EQ(control->AddToolbarButton(0, 2, window, kToolStateEnabled, 0), S_OK);
  control->SetToolTipModule(resources);
  QWidget* widget = control->Widget();
  widget->resize(360, widget->sizeHint().height());
  widget->show();
  auto* toolBar = widget->findChild<QToolBar*>();
  ASSERT_NE(toolBar, nullptr);
  ASSERT_EQ(toolBar->actions().size(), 4);
  QAction* help = toolBar->actions()[3];
  EXPECT_EQ(help->toolTip(), "Help for the device");
  help->trigger();
  EXPECT_THAT(Posted(), ElementsAre("1024 0 help"));
  // The View button drops its popup down; its items run as the menu's do.
  QMenu* view = toolBar->actions()[0]->menu();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(qobject_cast<QToolButton*>(toolBar->widgetForAction(toolBar->actions()[0]))->popupMode(),
            QToolButton::InstantPopup);
  view->actions()[0]->trigger();
  EXPECT_EQ(Posted().back(), "1225 0 modSetup");
  // The Unit button's popup follows its variable and writes the chosen value.
  EXPECT_FALSE(toolBar->actions()[1]->isEnabled());
  sdk->ReportUnit(32);
  QMenu* unit = toolBar->actions()[1]->menu();
  ASSERT_TRUE(toolBar->actions()[1]->isEnabled());
  ASSERT_EQ(unit->actions().size(), 2);
  EXPECT_TRUE(unit->actions()[0]->isChecked());
  unit->actions()[1]->trigger();
  loop->RunUntilIdle();
  EXPECT_THAT(sdk->writes, ElementsAre("begin mUnit", "write unit Long 33", "end"));
  std::int32_t width = 0, height = 0;
  control->GetMaxSize(width, height);
  EXPECT_EQ(QSize(width, height), toolBar->sizeHint());
  // The tool bar places its buttons when its layout request is handled.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  testing::Screenshot(*widget, "menu-bar-tool-bar-form");
}

// The bar with the unit popup dropped down below its title, in one picture.
TEST_F(MenuBarCtrlTest, PictureOfTheBarWithAnEnumerationPopup) {
  control->Initialize(nullptr, sdk, 0);
  QWidget* widget = control->Widget();
  control->LoadDtmMenu(model.Model(), window, nullptr);
  sdk->ReportUnit(33);
  widget->resize(320, widget->sizeHint().height());
  widget->show();
  auto* menuBar = widget->findChild<QMenuBar*>();
  ASSERT_EQ(BarMenus(*widget).size(), 3);
  QMenu* unit = BarMenus(*widget)[1];
  ASSERT_EQ(unit->title(), "&Unit");
  ASSERT_TRUE(unit->isEnabled());
  const QRect title = menuBar->actionGeometry(unit->menuAction());
  unit->popup(widget->mapToGlobal(title.bottomLeft()));
  const QPixmap barPicture = widget->grab(), popupPicture = unit->grab();
  QPixmap picture(std::max(barPicture.width(), title.left() + popupPicture.width()),
                  title.bottom() + 1 + popupPicture.height());
  picture.fill(Qt::white);
  QPainter painter(&picture);
  painter.drawPixmap(0, 0, barPicture);
  painter.drawPixmap(title.left(), title.bottom() + 1, popupPicture);
  painter.end();
  unit->hide();
  EXPECT_TRUE(picture.save(testing::ScreenshotPath("menu-bar-enumeration-popup")));
}

TEST(MenuBarViewModuleTest, ClassesAnswerToBothProgIds) {
  for (const char* progId : {"ZUVL__000Gui.MenuBarCtrl", "ZUVL__000Gui.MenuBarCtrl.1"})
    EXPECT_NE(std::dynamic_pointer_cast<IMenuBarCtrl>(CreateObject(progId)), nullptr) << progId;
  for (const char* progId : {"ZUVL__000Gui.JQMenu", "ZUVL__000Gui.JQMenu.1"}) {
    auto menu = std::dynamic_pointer_cast<IJQMenu>(CreateObject(progId));
    ASSERT_NE(menu, nullptr) << progId;
    EXPECT_TRUE(menu->Enabled());
    menu->SetEnabled(false);
    EXPECT_FALSE(menu->Enabled());
  }
}

}  // namespace
}  // namespace qv::display
