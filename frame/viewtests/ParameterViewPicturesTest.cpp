#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/console/ConsoleContainer.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/commands/GuiCommand.h"
#include "frame/host/common/HostCommandLine.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/session/OnlineDtm.h"
#include "frame/host/session/PumpUntil.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "interfaces/gui/IContainedView.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IGuiManagerControl.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "interfaces/testing/widgets/WidgetChecks.h"
#include "interfaces/testing/ViewGuiContainer.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/registry/RegistryHive.h"

namespace qv {
namespace {

using testing::Settle;

constexpr int kWidth = 640;
constexpr int kHeight = 480;

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  }
  return 0;
}

class ParameterViewPicturesTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    testing::OffscreenApplication();
    RegistryHive::SetDefault(RegistryHive::InMemory());
    for (const char* module :
         {QV_DTMCORELIB_PATH, QV_TXDEVDESC_PATH, QV_DTMCORECTRL_PATH, QV_STOCKCONTROLS_PATH, QV_CONTROLSCOMMON_PATH}) {
      RegisterModuleFile(module);
    }
  }

  void TearDown() override {
    if (view_) std::dynamic_pointer_cast<IGuiCtrl>(view_)->QueryClose();
    container_->views.clear();
    if (model_) {
      if (auto control = std::dynamic_pointer_cast<IGuiManagerControl>(model_->DDGUI()))
        control->UnregisterCtrl(container_);
    }
    view_.reset();
  }

  // The view in a container bound to the model, as the GUI container starts it.
  QWidget& StartView(const IDDComponentsPtr& model, bool online, const std::string& menu) {
    model_ = model;
    container_->model = model;
    if (auto control = std::dynamic_pointer_cast<IGuiManagerControl>(model->DDGUI())) control->RegisterCtrl(container_);
    view_ = CreateObject("DtmCoreCtrl.ctrlStdParam");
    std::dynamic_pointer_cast<IContainedView>(view_)->SetContainer(container_);
    container_->views.push_back(std::dynamic_pointer_cast<IDDDTMGUI>(view_));
    auto gui = std::dynamic_pointer_cast<IGuiCtrl>(view_);
    gui->SetIsOnline(online);
    gui->SetStartMenu(menu);
    QWidget* widget = std::dynamic_pointer_cast<IHostedWidget>(view_)->Widget();
    widget->resize(kWidth, kHeight);
    widget->show();
    gui->RefreshAllData();
    Settle();
    return *widget;
  }

  // The variables of a menu, from the kernel.
  std::vector<std::string> Variables(const std::string& menu) {
    std::vector<std::string> names;
    const auto shown = model_->DDKernelExtension()->GetMenu(DDDefinition::Create(menu, 2));
    for (const auto& entry : *shown->Items()) {
      if (entry->Definition() && entry->Definition()->Kind() == 0) names.push_back(entry->Definition()->Name());
    }
    return names;
  }

  bool AllRead(const std::vector<std::string>& names) {
    for (const auto& name : names) {
      const auto entry = model_->DDWorkerDB()->ReadObject(DDDefinition::Create(name, 0));
      const auto variable = entry ? entry->MakeVariable() : nullptr;
      if (variable && variable->Validity() && !variable->Available() && !variable->IsLocal()) return false;
    }
    return true;
  }

  static QPushButton* Button(QWidget& window, const QString& text) {
    for (auto* button : window.findChildren<QPushButton*>()) {
      if (button->isVisibleTo(&window) && button->text().startsWith(text)) return button;
    }
    return nullptr;
  }

  std::shared_ptr<testing::ViewGuiContainer> container_ = std::make_shared<testing::ViewGuiContainer>();
  IDDComponentsPtr model_;
  ObjectPtr view_;
};

TEST_F(ParameterViewPicturesTest, RootMenuOnlineAgainstTheSimulatedTransmitter) {
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  auto device = std::make_shared<SimulatedQ480>();
  std::ostringstream console;
  auto console_gui = std::make_shared<ConsoleContainer>(&console);
  console_gui->SetQuiet(true);
  OnlineDtm session(console_gui);
  const auto connected = session.Connect(HartCommunicationDtm::Create(std::make_shared<SimulatedTransport>(device)));
  ASSERT_EQ(connected.outcome, OnlineDtm::Outcome::Connected) << connected.message;

  const long before = ResidentKilobytes();
  const auto start = std::chrono::steady_clock::now();
  QWidget& window = StartView(session.Components(), true, "root_menu");
  const double openMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(testing::Shows(window, "Online"));
  testing::Screenshot(window, "root_menu_online");
  testing::ExpectNothingClipped(window);

  // The overview: its values are read in the GUI manager's refresh cycle.
  QPushButton* overview = nullptr;
  for (auto* button : window.findChildren<QPushButton*>()) {
    if (button->isVisibleTo(&window) && !button->text().isEmpty()) {
      overview = button;
      break;
    }
  }
  ASSERT_TRUE(overview);
  const auto names = Variables("overview_H95_both_sensors_configured");
  const auto opened = std::chrono::steady_clock::now();
  overview->click();
  Settle();
  EXPECT_TRUE(PumpUntil([&] { return AllRead(names); }, 60000));
  Settle();
  const double refreshMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opened).count();
  const long after = ResidentKilobytes();
  testing::Screenshot(window, "overview_online");
  testing::ExpectNothingClipped(window);
  for (const auto& name : names) {
    const auto variable = model_->DDWorkerDB()->ReadObject(DDDefinition::Create(name, 0))->MakeVariable();
    if (!variable->Validity()) continue;
    const std::string label = variable->Label().substr(0, variable->Label().find('|'));
    EXPECT_TRUE(testing::Shows(window, label)) << label;
  }
  EXPECT_TRUE(testing::Shows(window, "°C") || testing::Shows(window, "degC")) << "no unit shown";
  std::cout << "root_menu open: " << openMs << " ms; overview (" << names.size()
            << " variables) to the first complete refresh: " << refreshMs << " ms; resident " << after / 1024 << " MB ("
            << (after - before) / 1024 << " MB for the view)" << std::endl;
  session.Disconnect();
}

// A new data set: the offline parameter menu (standard menu entry 2) with the device's defaults.
TEST_F(ParameterViewPicturesTest, OfflineDataSet) {
  auto loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  DtmInstance dtm({}, std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{}));
  dtm.StartNew();
  const auto provider = dtm.As<IFdtModelProvider>();
  ASSERT_TRUE(provider);
  const auto model = provider->OfflineComponentsObject();
  ASSERT_TRUE(model);
  std::string menu = provider->InformationObject()->StdMenuEntry(2);
  menu = menu.substr(0, menu.find('['));
  while (!menu.empty() && menu.back() == ' ') menu.pop_back();
  QWidget& window = StartView(model, false, menu);
  const auto names = Variables(menu);
  ASSERT_FALSE(names.empty());
  testing::Screenshot(window, "offline_data_set");
  testing::ExpectNothingClipped(window);
  int shown = 0;
  for (const auto& name : names) {
    const auto variable = model_->DDWorkerDB()->ReadObject(DDDefinition::Create(name, 0))->MakeVariable();
    if (!variable->Validity()) continue;
    const std::string label = variable->Label().substr(0, variable->Label().find('|'));
    shown += testing::Shows(window, label) ? 1 : 0;
  }
  EXPECT_GT(shown, 0);
  TearDown();
  view_.reset();
  dtm.Release();
}

// dtmframe gui --function online, run in this process: the window with the DTM connected to the
// simulated transmitter, its pages opened as a user opens them.
class DtmframeGuiTest : public ParameterViewPicturesTest {
protected:
  // The outer bound of a wait for what the window or the transmitter does next: far above what a
  // sanitized run on a loaded machine takes (the slowest of these tests, whole, 19 s at a load of
  // about 2.5 times the cores), so only a lost event runs it out.
  static constexpr int kEventBoundMs = 120000;
  // How often the transmitter took each command so far.
  static std::vector<std::uint64_t> CommandCounts(const SimulatedQ480& device) {
    std::vector<std::uint64_t> counts(256);
    for (std::uint16_t command = 0; command < counts.size(); ++command) counts[command] = device.CommandCount(command);
    return counts;
  }
  // The commands the transmitter took since the counts, as " 3x2 18x1".
  static std::string CommandsSince(const SimulatedQ480& device, const std::vector<std::uint64_t>& before) {
    std::string taken;
    const std::vector<std::uint64_t> now = CommandCounts(device);
    for (std::size_t command = 0; command < now.size(); ++command) {
      if (now[command] > before[command])
        taken += " " + std::to_string(command) + "x" + std::to_string(now[command] - before[command]);
    }
    return taken.empty() ? " none" : taken;
  }
  // The parameter view's widget in the container's window.
  static QWidget& View(QWidget& window) {
    for (auto* widget : window.findChildren<QWidget*>()) {
      if (widget->objectName().endsWith("ctrlStdParam") && widget->isVisibleTo(&window)) return *widget;
    }
    return window;
  }
  // A label's text without surrounding blanks: a QLabel's, or the name of a label that paints its
  // own (a link label).
  static QString ShownText(const QWidget& widget) {
    const auto* label = qobject_cast<const QLabel*>(&widget);
    return (label ? label->text() : widget.accessibleName()).trimmed();
  }
  // The editor in the row of the label: the visible line editor level with it.
  template <class Editor = QLineEdit>
  static Editor* EditorOf(QWidget& window, const QString& label) {
    for (auto* text : window.findChildren<QWidget*>()) {
      if (!text->isVisibleTo(&window) || ShownText(*text) != label) continue;
      const int middle = text->mapTo(&window, QPoint(0, text->height() / 2)).y();
      for (auto* editor : window.findChildren<Editor*>()) {
        if (!editor->isVisibleTo(&window)) continue;
        const int top = editor->mapTo(&window, QPoint(0, 0)).y();
        if (middle >= top && middle < top + editor->height()) return editor;
      }
    }
    return nullptr;
  }
  // Clicks the page entry and waits until the page shows the label with a value read beside it.
  static QLineEdit* Open(QWidget& window, const QString& entry, const QString& label) {
    QPushButton* button = Button(window, entry);
    if (!button) return nullptr;
    button->click();
    QLineEdit* editor = nullptr;
    PumpUntil(
        [&] {
          Settle();
          editor = EditorOf(window, label);
          return editor && !editor->text().isEmpty();
        },
        kEventBoundMs);
    return editor;
  }
  // Clicks a sub-menu entry and waits until its page is up (its entry is no longer the one shown).
  static bool OpenMenu(QWidget& window, const QString& entry) {
    QPushButton* button = Button(window, entry);
    if (!button) return false;
    const QString before = ShownButtons(window);
    button->click();
    return PumpUntil(
        [&] {
          Settle();
          return ShownButtons(window) != before;
        },
        kEventBoundMs);
  }
  static QString ShownButtons(QWidget& window) {
    QString shown;
    for (auto* button : window.findChildren<QPushButton*>()) {
      if (button->isVisibleTo(&window)) shown += button->text() + '\n';
    }
    return shown;
  }
  // dtmframe gui --function online --screenshot <picture in the build tree>
  static HostOptions OnlineGui(const std::string& picture) {
    HostOptions options;
    options.command = HostCommand::Gui;
    options.gui.function = "online";
    options.gui.screenshot = testing::ScreenshotPath(QString::fromStdString(picture)).toStdString();
    return options;
  }
  // The layout function for a user level (the default one when empty).
  static HostOptions LayoutGui(const std::string& picture, const std::string& userLevel = {}) {
    HostOptions options = OnlineGui(picture);
    options.gui.function = "layout";
    if (!userLevel.empty()) options.userLevel = userLevel;
    return options;
  }
  // The menu command of the window with the text; nullptr when there is none.
  static QAction* MenuAction(QWidget& window, const QString& text) {
    for (auto* action : window.findChildren<QAction*>())
      if (action->text() == text) return action;
    return nullptr;
  }
  // Keys as the user types them into the focused editor.
  static void Press(QWidget& editor, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(&editor, &up);
    Settle();
  }
  static void Type(QLineEdit& editor, const QString& text) {
    editor.selectAll();
    for (const QChar character : text) Press(editor, character.toUpper().unicode(), QString(character));
  }
};

TEST_F(DtmframeGuiTest, OnlineWindowShowsPagesWithValuesAndKeepsTheUsersPage) {
  // The program's own event loop: the DTM's periodic refresh (every 10 s) rebuilds the view from its
  // start menu, and the test stays well inside one period.
  auto device = std::make_shared<SimulatedQ480>();
  const HostOptions options = OnlineGui("dtmframe_gui_online");
  std::ostringstream out, err;
  bool looked = false;
  GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
  context.onComplete = [&](QWidget& window) {
    looked = true;
    for (const char* entry : {"Overview", "Configure", "Service Tools"})
      EXPECT_TRUE(testing::Shows(window, entry)) << entry;
    testing::ExpectNothingClipped(View(window));
    QLineEdit* output = Open(window, "Overview", "Analog Output Value");
    ASSERT_TRUE(output);
    EXPECT_FALSE(output->text().isEmpty()) << "the value was read in the refresh cycle";
    // The page's values come in the refresh cycle one command after another: wait for the range too.
    QLineEdit* upper = nullptr;
    const bool upperRead = PumpUntil(
        [&] {
          Settle();
          upper = EditorOf(window, "Upper Range Value");
          return upper && upper->text() == "100.000";
        },
        kEventBoundMs);
    EXPECT_TRUE(upperRead) << "the upper range value read from the device";
    testing::Screenshot(window, "dtmframe_gui_overview");
    testing::ExpectNothingClipped(View(window));
    for (const char* unit : {"mA", "degC"}) EXPECT_TRUE(testing::Shows(window, unit)) << unit;

    QPushButton* information = Button(window, "Device Information");
    ASSERT_TRUE(information);
    information->click();
    ASSERT_TRUE(PumpUntil(
        [&] {
          Settle();
          return Button(window, "Identification") != nullptr;
        },
        kEventBoundMs))
        << "the sub-menu stays open through the refresh that follows its start";
    QLineEdit* descriptor = Open(window, "Identification", "Description");
    testing::Screenshot(window, "dtmframe_gui_identification");
    ASSERT_TRUE(descriptor);
    EXPECT_EQ(descriptor->text().toStdString(), device->State().configuration.descriptor);
    EXPECT_TRUE(descriptor->isReadOnly()) << "the device data shows the identification read-only";
    EXPECT_TRUE(testing::Shows(window, "Message"));
  };
  EXPECT_EQ(RunGuiCommand(context), 0) << out.str() << err.str();
  EXPECT_TRUE(looked);
  EXPECT_NE(out.str().find("Online state connected"), std::string::npos) << out.str();
}

// Online, the user edits a writable variable on the page where the device data lets it be written,
// commits it with Enter and the simulated transmitter takes the value.
// Ctrl-C while the window connects: every wait ends, no picture is taken, the device is given
// back and the run fails.
TEST_F(DtmframeGuiTest, CtrlCCancelsTheWindowAndGivesTheDeviceBack) {
  auto device = std::make_shared<SimulatedQ480>();
  const HostOptions options = OnlineGui("dtmframe_gui_cancelled");
  std::filesystem::remove(options.gui.screenshot);
  std::ostringstream out, err;
  std::shared_ptr<SimulatedTransport> transport;
  GuiCommandContext context{options,
                            [&] {
                              InterruptRequest::Raise();
                              transport = std::make_shared<SimulatedTransport>(device);
                              return transport;
                            },
                            out, err};
  bool completed = false;
  context.onComplete = [&](QWidget&) { completed = true; };
  EXPECT_EQ(RunGuiCommand(context), kExitError) << out.str() << err.str();
  EXPECT_EQ(err.str(), "dtmframe: gui cancelled (Ctrl-C)\n");
  EXPECT_FALSE(completed);
  EXPECT_FALSE(std::filesystem::exists(options.gui.screenshot));
  ASSERT_TRUE(transport);
  EXPECT_FALSE(transport->IsOpen()) << "the channel was given back";
}

// Ctrl-C while the window's widgets keep Qt's loop busy (here an event that posts itself forever)
// ends every wait at once, the wait for the widgets to settle included.
TEST_F(DtmframeGuiTest, CtrlCEndsTheWaitOfAWindowThatNeverSettlesAtOnce) {
  class EndlessEvents : public QObject {
  public:
    int delivered = 0, afterCtrlC = 0;
    void Post() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    bool event(QEvent* event) override {
      if (event->type() != QEvent::User) return QObject::event(event);
      if (++delivered == 20) InterruptRequest::Raise();
      if (delivered > 20) ++afterCtrlC;
      Post();
      return true;
    }
  };
  auto device = std::make_shared<SimulatedQ480>();
  const HostOptions options = LayoutGui("dtmframe_gui_busy_cancelled");
  std::ostringstream out, err;
  GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
  EndlessEvents endless;
  endless.Post();
  EXPECT_EQ(RunGuiCommand(context), kExitError) << out.str() << err.str();
  EXPECT_NE(err.str().find("dtmframe: gui cancelled (Ctrl-C)\n"), std::string::npos) << err.str();
  EXPECT_EQ(err.str().find("did not settle"), std::string::npos) << err.str();
  // A wait that ignored Ctrl-C would run the loop until its 30 s time-out: millions of passes.
  EXPECT_LT(endless.afterCtrlC, 5000);
}

TEST_F(DtmframeGuiTest, OnlineWindowEditsAndWritesTheDescriptorToTheTransmitter) {
  auto device = std::make_shared<SimulatedQ480>();
  const HostOptions options = OnlineGui("dtmframe_gui_written");
  std::ostringstream out, err;
  const std::string written = "EDITED BY A USER";
  bool looked = false;
  GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
  context.onComplete = [&](QWidget& window) {
    looked = true;
    for (const char* entry : {"Configure", "Manual Setup", "Device"}) {
      ASSERT_TRUE(OpenMenu(window, entry)) << entry;
    }
    PumpUntil(
        [&] {
          Settle();
          return testing::Shows(window, "Terminal Temp Units");
        },
        kEventBoundMs);
    testing::Screenshot(window, "dtmframe_gui_device");
    // The device data lets the unit be chosen and shows the security switch read-only.
    const auto* units = EditorOf<QComboBox>(window, "Terminal Temp Units");
    const auto* security = EditorOf<QComboBox>(window, "Security Switch");
    ASSERT_TRUE(units && security);
    EXPECT_TRUE(units->isEnabled());
    EXPECT_FALSE(security->isEnabled());
    QLineEdit* descriptor = Open(window, "Device Information", "Description");
    ASSERT_TRUE(descriptor);
    testing::Screenshot(window, "dtmframe_gui_device_information");
    EXPECT_EQ(descriptor->text().toStdString(), device->State().configuration.descriptor);
    descriptor->setFocus();
    Settle();
    EXPECT_FALSE(descriptor->isReadOnly()) << "the device data lets the description be written here";
    Type(*descriptor, QString::fromStdString(written));
    Press(*descriptor, Qt::Key_Return);
    EXPECT_TRUE(PumpUntil(
        [&] {
          Settle();
          return device->State().configuration.descriptor == written;
        },
        kEventBoundMs))
        << "the transmitter holds \"" << device->State().configuration.descriptor << "\"";
  };
  EXPECT_EQ(RunGuiCommand(context), 0) << out.str() << err.str();
  EXPECT_TRUE(looked);
}

// The layout function: the layout host's first page shows the transmitter's identification read on
// connecting; an edited description written with Enter reaches the transmitter. A user who may not
// edit sees the rows read-only (and the transmitter keeps its description).
TEST_F(DtmframeGuiTest, LayoutFunctionShowsTheDevicesValuesAndWritesAnEditedOne) {
  struct Case {
    const char* userLevel;
    bool written;
  };
  for (const Case c : {Case{"planningEngineer", true}, Case{"observer", false}}) {
    SCOPED_TRACE(c.userLevel);
    auto device = std::make_shared<SimulatedQ480>();
    const std::string before = device->State().configuration.descriptor;
    const HostOptions options = LayoutGui(std::string("dtmframe_gui_layout_") + c.userLevel, c.userLevel);
    std::ostringstream out, err;
    const std::string entered = "LAYOUT EDITED OK";  // the descriptor's full 16 characters
    bool looked = false;
    GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
    context.onComplete = [&](QWidget& window) {
      looked = true;
      // The display dialog's rows, each label with its colon.
      QLineEdit* tag = EditorOf(window, "Tag:");
      QLineEdit* descriptor = EditorOf(window, "Descriptor:");
      if (!c.written) {
        // An observer's rows are read-only: the description is shown (in the header and in its
        // row), not edited.
        EXPECT_EQ(descriptor, nullptr);
        const auto shown = window.findChildren<QLabel*>();
        EXPECT_EQ(std::count_if(shown.begin(), shown.end(),
                                [&](QLabel* label) {
                                  return label->isVisibleTo(&window) && ShownText(*label).toStdString() == before;
                                }),
                  2);
        return;
      }
      ASSERT_TRUE(tag && descriptor);
      EXPECT_EQ(descriptor->text().toStdString(), before);
      EXPECT_FALSE(tag->text().isEmpty());
      descriptor->setFocus();
      Type(*descriptor, QString::fromStdString(entered));
      Press(*descriptor, Qt::Key_Return);
      // A refused write is refused at once; what the loop still holds runs before the check.
      if (!c.written) Settle();
      const std::string expected = c.written ? entered : before;
      EXPECT_TRUE(PumpUntil(
          [&] {
            Settle();
            return device->State().configuration.descriptor == expected && descriptor->text().toStdString() == expected;
          },
          kEventBoundMs))
          << "the transmitter holds \"" << device->State().configuration.descriptor << "\", the row shows \""
          << descriptor->text().toStdString() << "\"";
    };
    EXPECT_EQ(RunGuiCommand(context), 0) << out.str() << err.str();
    EXPECT_TRUE(looked);
  }
}

// The layout view's Device menu uploads and downloads the DTM's data set as the bottom bar does: a
// planning engineer's download reaches the transmitter (its tag, descriptor and date are written,
// HART command 18); an observer's commands are refused by the DTM and write nothing.
TEST_F(DtmframeGuiTest, LayoutMenuDownloadsTheDataSetUnlessTheUserMayNotChangeTheDevice) {
  constexpr std::uint16_t kWriteTagDescriptorDate = 18;
  struct Case {
    const char* userLevel;
    bool downloaded;
  };
  for (const Case c : {Case{"planningEngineer", true}, Case{"observer", false}}) {
    SCOPED_TRACE(c.userLevel);
    auto device = std::make_shared<SimulatedQ480>();
    const HostOptions options = LayoutGui(std::string("dtmframe_gui_layout_download_") + c.userLevel, c.userLevel);
    std::ostringstream out, err;
    bool looked = false;
    GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
    context.onComplete = [&](QWidget& window) {
      looked = true;
      QAction* upload = MenuAction(window, "Upload from device");
      QAction* download = MenuAction(window, "Download to device");
      ASSERT_TRUE(upload && download);
      const std::vector<std::uint64_t> before = CommandCounts(*device);
      // The data set is the device's before it goes back (the DTM runs the jobs in turn).
      upload->trigger();
      download->trigger();
      // A refused download is refused at once; what the loop still holds runs before the check.
      Settle();
      // A download ends with its 18: the wait is for that command, however long a loaded run takes.
      const bool written = PumpUntil(
          [&] {
            Settle();
            return device->CommandCount(kWriteTagDescriptorDate) > before[kWriteTagDescriptorDate];
          },
          c.downloaded ? kEventBoundMs : 0);
      EXPECT_EQ(written, c.downloaded) << "the transmitter took since the upload was triggered"
                                       << CommandsSince(*device, before) << "; command 18 "
                                       << device->CommandCount(kWriteTagDescriptorDate) -
                                              before[kWriteTagDescriptorDate]
                                       << " times"
                                       << (c.downloaded ? " in " + std::to_string(kEventBoundMs) + " ms" : "");
    };
    EXPECT_EQ(RunGuiCommand(context), 0) << out.str() << err.str();
    EXPECT_TRUE(looked);
    EXPECT_EQ(err.str().find("User role too low") != std::string::npos, !c.downloaded) << err.str();
  }
}

// A method from the layout view's menu runs in the DTM's kernel: the test answers its messages as a
// user does (OK, and the new polling address in the input), and the address reaches the transmitter.
TEST_F(DtmframeGuiTest, LayoutMenuRunsAMethodWithTheUsersAnswers) {
  auto device = std::make_shared<SimulatedQ480>();
  const HostOptions options = LayoutGui("dtmframe_gui_layout_method");
  std::ostringstream out, err;
  bool looked = false;
  GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
  context.onComplete = [&](QWidget& window) {
    looked = true;
    QAction* method = MenuAction(window, "Polling address...");
    ASSERT_TRUE(method);
    // Each message the method shows is answered once it is up: the input takes 5, then OK.
    std::vector<std::string> messages;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
      for (QWidget* top : QApplication::topLevelWidgets()) {
        if (!top->isVisible() || top == &window) continue;
        messages.push_back(top->windowTitle().toStdString());
        for (auto* input : top->findChildren<QLineEdit*>())
          if (input->isVisible()) Type(*input, "5");
        for (auto* button : top->findChildren<QPushButton*>())
          if (button->isVisible() && button->text() == "OK") button->click();
      }
    });
    answering.start(10);
    method->trigger();
    EXPECT_TRUE(PumpUntil(
        [&] {
          Settle();
          return device->State().configuration.pollingAddress == 5;
        },
        kEventBoundMs));
    answering.stop();
    EXPECT_EQ(messages,
              std::vector<std::string>({"Change Polling Address", "Input Message", "Change Polling Address"}));
  };
  EXPECT_EQ(RunGuiCommand(context), 0) << out.str() << err.str();
  EXPECT_TRUE(looked);
}

// The layout view's menu and its display dialog work on the same model: an enumeration picked in
// the menu ("Loop current" > "Disabled") reaches the transmitter through the host, and the menu then
// shows the device's mode.
TEST_F(DtmframeGuiTest, LayoutMenuWritesAPickedEnumerationToTheTransmitter) {
  auto device = std::make_shared<SimulatedQ480>();
  ASSERT_EQ(device->State().configuration.loopCurrentMode, 1);
  const HostOptions options = LayoutGui("dtmframe_gui_layout_loop_current");
  std::ostringstream out, err;
  bool looked = false;
  GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
  context.onComplete = [&](QWidget& window) {
    looked = true;
    // The popup is looked up each time: the menu bar may build its popups anew.
    const auto popup = [&]() -> QMenu* {
      for (QMenu* menu : window.findChildren<QMenu*>())
        if (menu->title() == "Loop current") return menu;
      return nullptr;
    };
    const auto checked = [&] {
      QMenu* menu = popup();
      if (!menu || !menu->isEnabled()) return QString();
      for (QAction* action : menu->actions())
        if (action->isChecked()) return action->text();
      return QString();
    };
    ASSERT_TRUE(PumpUntil(
        [&] {
          Settle();
          return checked() == "Enabled";
        },
        kEventBoundMs))
        << "the popup shows the device's mode";
    QAction* disabled = popup()->actions().value(0);
    ASSERT_TRUE(disabled && disabled->text() == "Disabled");
    disabled->trigger();
    EXPECT_TRUE(PumpUntil(
        [&] {
          Settle();
          return device->State().configuration.loopCurrentMode == 0 && checked() == "Disabled";
        },
        kEventBoundMs))
        << "the transmitter's mode is " << int(device->State().configuration.loopCurrentMode) << ", the menu shows "
        << checked().toStdString();
  };
  EXPECT_EQ(RunGuiCommand(context), 0) << out.str() << err.str();
  EXPECT_TRUE(looked);
}

// The layout function's pages by their path (tab, then tree labels): the GUI container starts the
// layout host, which opens the page through its navigation; the picture waits until the page's values
// and units have arrived from the transmitter. A path the layout does not have (the last one) is
// refused with its pages.
TEST_F(DtmframeGuiTest, LayoutPagesOpenedByTheirPathShowLiveValuesAndUnits) {
  struct Page {
    const char* path;
    const char* label;
    const char* unit;
  };
  const Page pages[] = {{"Device setup > Setup > Damping", "Damping:", "sec"},
                        {"Device setup > Damping", nullptr, nullptr}};
  int index = 0;
  for (const Page& page : pages) {
    SCOPED_TRACE(page.path);
    auto device = std::make_shared<SimulatedQ480>();
    HostOptions options = LayoutGui("dtmframe_gui_layout_page_" + std::to_string(index++));
    options.gui.page = page.path;
    std::ostringstream out, err;
    bool looked = false;
    GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
    context.onComplete = [&](QWidget& window) {
      looked = true;
      QLineEdit* value = EditorOf(window, page.label);
      ASSERT_TRUE(value);
      bool number = false;
      value->text().toDouble(&number);
      EXPECT_TRUE(number) << value->text().toStdString();
      const auto labels = window.findChildren<QWidget*>();
      EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QWidget* label) {
        return label->isVisibleTo(&window) && ShownText(*label) == page.unit;
      }));
    };
    const int exitCode = RunGuiCommand(context);
    if (!page.label) {
      EXPECT_EQ(exitCode, kExitUsage);
      EXPECT_NE(err.str().find("page \"Device setup > Damping\": the layout has no such page; its pages:"),
                std::string::npos)
          << err.str();
      continue;
    }
    EXPECT_EQ(exitCode, 0) << out.str() << err.str();
    EXPECT_TRUE(looked);
    EXPECT_NE(out.str().find(std::string("Page         ") + page.path), std::string::npos) << out.str();
  }
}

// gui --page opens a page by its path as the title shows it; every value of the device and the
// identification pages is shown once the page is complete (none empty, none still to come).
TEST_F(DtmframeGuiTest, APageOpenedByItsPathShowsEveryValue) {
  struct Page {
    const char* path;
    const char* picture;
    std::vector<std::string> labels;
  };
  const Page pages[] = {
      {"Online > Configure > Manual Setup > Device",
       "dtmframe_gui_page_device",
       {"Security Switch", "Terminal Temp Units", "Open Sensor Hold Off"}},
      {"Overview > Device Information > Identification",
       "dtmframe_gui_page_identification",
       {"Tag", "Long Tag", "Model", "Electronics S/N", "Final Assembly Num", "Date", "Description", "Message"}},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.path);
    auto device = std::make_shared<SimulatedQ480>();
    HostOptions options = OnlineGui(page.picture);
    options.gui.page = page.path;
    std::ostringstream out, err;
    bool looked = false;
    GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
    context.onComplete = [&](QWidget& window) {
      looked = true;
      for (const auto& label : page.labels) {
        const QWidget* editor = EditorOf<QLineEdit>(window, QString::fromStdString(label));
        if (!editor) editor = EditorOf<QComboBox>(window, QString::fromStdString(label));
        ASSERT_TRUE(editor) << label;
        const auto* line = qobject_cast<const QLineEdit*>(editor);
        const auto* box = qobject_cast<const QComboBox*>(editor);
        const QString shown = line ? line->text() : box->currentText();
        EXPECT_FALSE(shown.trimmed().isEmpty()) << label;
      }
      if (const auto* message = EditorOf<QLineEdit>(window, "Message")) {
        EXPECT_EQ(message->text().trimmed().toStdString(), "SIMULATED Q480 TRANSMITTER");
      }
    };
    EXPECT_EQ(RunGuiCommand(context), 0) << out.str() << err.str();
    EXPECT_TRUE(looked);
    EXPECT_NE(out.str().find(std::string("Page         ") + page.path), std::string::npos) << out.str();
  }

  // A label the window does not show is refused with those it shows there.
  auto device = std::make_shared<SimulatedQ480>();
  HostOptions options = OnlineGui("dtmframe_gui_page_refused");
  options.gui.page = "Configure > Bogus";
  std::ostringstream out, err;
  GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
  EXPECT_EQ(RunGuiCommand(context), 2);
  EXPECT_EQ(err.str(),
            "dtmframe: page \"Configure > Bogus\": \"Configure\" has no \"Bogus\"; it goes on with "
            "\"Guided Setup\", \"Manual Setup\"\n");
}

}  // namespace
}  // namespace qv
