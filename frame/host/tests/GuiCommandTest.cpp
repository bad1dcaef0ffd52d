// dtmframe gui end to end: the DTM's windows opened as a frame opens them and rendered offscreen.
// The pictures go into the test program's picture folder.

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>
#include <QWidget>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <string>
#include <sys/wait.h>

#include "frame/host/commands/GuiCommand.h"
#include "frame/host/commands/GuiPage.h"
#include "interfaces/displaycontrols/IDisplayDlgControl.h"
#include "interfaces/displaycontrols/IFrameControls.h"
#include "interfaces/displaycontrols/IQXTypeConverter.h"
#include "interfaces/gui/MethodButtonProperty.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "interfaces/testing/widgets/OffscreenApplication.h"
#include "interfaces/testing/widgets/Screenshot.h"
#include "platform/registry/tests/TempHive.h"

namespace qv {
namespace {

using testing::ReadFile;
using testing::TempFolder;

struct GuiRun {
  int exitCode = -1;
  std::string out, err;
};

class GuiCommand : public ::testing::Test {
protected:
  GuiRun Start(const std::string& arguments, const std::string& options = {}) {
    return Run(options + " gui " + arguments);
  }
  // dtmframe with its options and subcommand, in the test's hive. LeakSanitizer's own tracer now and
  // then crashes at a sanitized program's exit on a loaded machine (its fatal error, no leak
  // reported): such a run is made once more.
  GuiRun Run(const std::string& arguments) {
    GuiRun run = RunOnce(arguments);
    const bool tracerCrashed = run.err.find("LeakSanitizer has encountered a fatal error") != std::string::npos &&
                               run.err.find("detected memory leaks") == std::string::npos;
    return tracerCrashed ? RunOnce(arguments) : run;
  }
  GuiRun RunOnce(const std::string& arguments) {
    const std::string command = "QT_QPA_PLATFORM=offscreen timeout 60 '" + std::string(QV_DTMFRAME_PATH) +
                                "' --hive '" + folder.File("registry.reg") + "' " + arguments + " >'" +
                                folder.File("out.txt") + "' 2>'" + folder.File("err.txt") + "'";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(folder.File("out.txt")),
            ReadFile(folder.File("err.txt"))};
  }
  // A figure the program printed ("Opened in    126 ms").
  static long Figure(const std::string& out, const std::string& label) {
    std::smatch match;
    const std::regex pattern(label + R"(\s+(\d+))");
    return std::regex_search(out, match, pattern) ? std::stol(match[1]) : -1;
  }
  // Not one colour: the picture shows something.
  static bool HasContent(const QImage& image) {
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 7) {
      for (int x = 0; x < image.width(); x += 7) {
        if (image.pixel(x, y) != first) return true;
      }
    }
    return false;
  }
  TempFolder folder;
};

TEST(GuiCommandText, FunctionsAndTheirCalls) {
  EXPECT_EQ(GuiFunctionId("online"), 64);
  EXPECT_EQ(GuiFunctionId("offline"), 1);
  EXPECT_EQ(GuiFunctionId("about"), 4096);
  EXPECT_EQ(GuiFunctionId("trend"), 256);
  EXPECT_EQ(GuiFunctionId("observe"), 30001);
  EXPECT_EQ(GuiFunctionId("simulation"), 30002);
  EXPECT_EQ(GuiFunctionId("layout"), 20100);
  EXPECT_NE(GuiFunctionCall(64).find(R"(func:functionId="64")"), std::string::npos);
}

// A click that the window does not answer is waited for until its time-out, or until the stop
// (Ctrl-C) holds: then at once.
TEST(GuiPage, AStopEndsTheWaitForAClickAtOnce) {
  testing::OffscreenApplication();
  QWidget window;
  new QPushButton("Configure", &window);
  window.show();
  int looked = 0;
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(OpenGuiPage(window, "Configure > Manual Setup", "online", 60000, [&] { return ++looked > 3; }), "");
  // Half the time-out: room for a sanitized run on a loaded machine.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30))
      << "a wait that ignored the stop would end at its time-out of a minute";
}

// A row that runs a method is no page: the path is refused at once, naming the method and how to
// run it, and the refusal's choices mark the method rows.
TEST(GuiPage, AMethodRowIsRefusedAtOnceAndMarkedAmongTheChoices) {
  testing::OffscreenApplication();
  QWidget window;
  auto* trim = new QPushButton("Analog Trim", &window);
  trim->setProperty(kMethodButtonProperty, QString("METHOD_Analog_Trim"));
  new QPushButton("Device  \u203A", &window);
  window.show();
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(OpenGuiPage(window, "Analog Trim", "online", 60000, {}),
            "\"Analog Trim\" is a method, not a page: run it with dtmframe method METHOD_Analog_Trim");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  const std::string refused = OpenGuiPage(window, "Nothing", "online", 60000, {});
  EXPECT_NE(refused.find("\"Analog Trim\" (method)"), std::string::npos) << refused;
  EXPECT_NE(refused.find("\"Device\""), std::string::npos) << refused;
  EXPECT_EQ(refused.find("\"Device\" (method)"), std::string::npos) << refused;
}

TEST_F(GuiCommand, OnlineWindowAfterConnectingToTheSimulatedTransmitter) {
  const std::string picture = testing::ScreenshotPath("dtmframe_gui_online").toStdString();
  const auto run = Start("--function online --screenshot '" + picture + "'");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("in DtmCoreCtrl.ctrlGUIContainer"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Online state connected"), std::string::npos) << run.out;
  EXPECT_GE(Figure(run.out, "Opened in"), 0);
  const long memory = Figure(run.out, "Memory");
  EXPECT_GT(memory, 0);
#ifndef __SANITIZE_ADDRESS__  // AddressSanitizer's shadow memory and quarantine make the process several times bigger
  EXPECT_LT(memory, 80) << "megabytes of the window with the DTM";
#endif
  const QImage image(QString::fromStdString(picture));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), QSize(1015, 635));
  EXPECT_TRUE(HasContent(image));
}

TEST_F(GuiCommand, SimulationViewOnTheSimulatedTransmitter) {
  const std::string picture = testing::ScreenshotPath("dtmframe_gui_simulation").toStdString();
  const auto run = Start("--function simulation --screenshot '" + picture + "'");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Function     simulation (30002)"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("Online state connected"), std::string::npos) << run.out;
  EXPECT_TRUE(HasContent(QImage(QString::fromStdString(picture))));
}

// The live views' windows take their places before the picture: a view that keeps asking for
// another layout would hold the picture back until the refresh time-out and fail the run.
TEST_F(GuiCommand, LiveViewsSettleBeforeThePicture) {
  for (const char* function : {"observe", "trend"}) {
    const std::string picture = testing::ScreenshotPath(QString("dtmframe_gui_") + function).toStdString();
    const auto run = Start(std::string("--function ") + function + " --screenshot '" + picture + "'");
    EXPECT_EQ(run.exitCode, 0) << function << "\n" << run.out << run.err;
    EXPECT_EQ(run.err.find("did not settle"), std::string::npos) << function << "\n" << run.err;
    EXPECT_TRUE(HasContent(QImage(QString::fromStdString(picture)))) << function;
  }
}

// The layout host started for the DTM's SDK manager shows the Q480 layout's first page with the
// values the DTM read from the device on connecting.
TEST_F(GuiCommand, LayoutHostOnTheSimulatedTransmitter) {
  const std::string picture = testing::ScreenshotPath("dtmframe_gui_layout").toStdString();
  const auto run = Start("--function layout --screenshot '" + picture + "'");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Function     layout (20100) in DtmCoreCtrl.ctrlGUIContainer with ZUVL__000Gui.LayoutHost"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("Online state connected"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("not complete"), std::string::npos) << run.out;
  EXPECT_TRUE(HasContent(QImage(QString::fromStdString(picture))));
  EXPECT_EQ(run.err, "") << "Qt's own warnings only with --verbose";
}

// A value the device refuses or does not give is shown with its error: the window is complete at
// once and the run succeeds, naming each such value; only a failed connect ends it otherwise.
TEST_F(GuiCommand, RefusedValuesOpenTheWindowAtOnceWithOneWarningEach) {
  struct Case {
    const char* function;
    const char* fault;
    const char* named;  // a value the window shows that the fault keeps from it ("": none shown)
  };
  const Case cases[] = {
      {"layout", "refusal:12:always", "message was not read: the device refused it: Access restricted\n"},
      {"layout", "no-answer:12:always", "message was not read: the device did not answer\n"},
      {"layout", "refusal:15:always", "upperRange_value was not read: the device refused it: Access restricted\n"},
      {"layout", "no-answer:3:always", "loopCurrent was not read: the device did not answer\n"},
      {"layout", "refusal:13:always", "tag was not read: the device refused it: Access restricted\n"},
      // The online root page shows its sub-menus, no values.
      {"online", "refusal:12:always", ""},
  };
  for (const auto& c : cases) {
    const std::string what = std::string(c.function) + " with " + c.fault;
    const auto run =
        Start(std::string("--function ") + c.function + " --screenshot '" + folder.File("refused.png") + "'",
              std::string("--sim-fault ") + c.fault);
    EXPECT_EQ(run.exitCode, 0) << what << "\n" << run.out << run.err;
    EXPECT_NE(run.out.find("Online state connected"), std::string::npos) << what << "\n" << run.out;
    EXPECT_EQ(run.out.find("not complete"), std::string::npos) << what << "\n" << run.out;
    EXPECT_LT(Figure(run.out, "Opened in"), 10000) << what << "\n" << run.out;
    EXPECT_EQ(run.err.find("no device"), std::string::npos) << what << "\n" << run.err;
    // One warning line per value, each naming it and why.
    const std::regex warning(R"(dtmframe: warning: \w+ was not read: [^\n]+\n)");
    const auto lines =
        std::distance(std::sregex_iterator(run.err.begin(), run.err.end(), warning), std::sregex_iterator());
    EXPECT_EQ(lines > 0, *c.named != 0) << what << "\n" << run.err;
    if (*c.named) {
      EXPECT_NE(run.err.find(std::string("dtmframe: warning: ") + c.named), std::string::npos) << run.err;
    }
    std::set<std::string> named;
    for (auto it = std::sregex_iterator(run.err.begin(), run.err.end(), warning); it != std::sregex_iterator(); ++it)
      EXPECT_TRUE(named.insert(it->str()).second) << what << ": said twice: " << it->str();
  }
}

// A page whose own command got a reply cut short completes at once, and one whose read got no answer
// once that read has failed: the values the reads did not get have their warning, the status every
// reply carries has none.
TEST_F(GuiCommand, APageEndsWithAWarningForEachValueItsReadsDidNotGet) {
  struct Case {
    const char* fault;
    const char* page;
    const char* named;
  };
  const Case cases[] = {
      {"short-reply:176:always", "Configure > Manual Setup > Device",
       "open_sensor_holdoff_mode was not read: the reply was cut short"},
      {"no-answer:3:always", "Configure > Manual Setup > Analog Output",
       "loopCurrent was not read: the device did not answer"},
      {"no-answer:15:always", "Overview", "upperRange_value was not read: the device did not answer"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    const auto run =
        Start(std::string("--function online --page '") + c.page + "' --screenshot '" + folder.File("page.png") + "'",
              std::string("--sim-fault ") + c.fault);
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_EQ(run.out.find("not complete"), std::string::npos) << run.out;
    EXPECT_LT(Figure(run.out, "Opened in"), 10000) << run.out;
    EXPECT_NE(run.err.find(std::string("dtmframe: warning: ") + c.named), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("response_code was not read"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("device_status was not read"), std::string::npos) << run.err;
  }
}

// A picture that cannot be written whole fails the run and leaves no file behind; a window that
// cannot show (no display, no picture to render) is refused before it starts.
TEST_F(GuiCommand, APictureThatCannotBeWrittenOrShownFails) {
  const std::string picture = folder.File("about.png");
  ASSERT_EQ(Start("--function about --screenshot '" + picture + "'").exitCode, 0);
  const auto size = std::filesystem::file_size(picture);
  std::filesystem::remove(picture);
  // A file-size limit below the picture's size stands for a full disk: halfway, and within the
  // last block, which only the flush before the commit writes.
  // Qt's PNG writer keeps a buffer it never frees after libpng's write error: no leak of ours.
  for (const std::uintmax_t limitKiB : {size / 2048, (size - 1) / 1024}) {
    SCOPED_TRACE(limitKiB);
    const std::string limited =
        "QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\" bash -c "
        "\"ulimit -f " +
        std::to_string(limitKiB) + "; exec '" + QV_DTMFRAME_PATH + "' --hive '" + folder.File("registry.reg") +
        "' --no-register gui --function about --screenshot '" + picture + "'\" >'" + folder.File("out.txt") + "' 2>'" +
        folder.File("err.txt") + "'";
    const int status = std::system(limited.c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << ReadFile(folder.File("err.txt"));
    // The reason, once, in the host's line: no raw line of the PNG writer's before it.
    EXPECT_EQ(ReadFile(folder.File("err.txt")), "dtmframe: picture " + picture + ": cannot write: file too large\n");
    EXPECT_EQ(ReadFile(folder.File("out.txt")).find("Picture"), std::string::npos) << ReadFile(folder.File("out.txt"));
    EXPECT_FALSE(std::filesystem::exists(picture));
  }

  const std::string headless = "env -u QT_QPA_PLATFORM -u DISPLAY -u WAYLAND_DISPLAY timeout 60 '" +
                               std::string(QV_DTMFRAME_PATH) + "' --hive '" + folder.File("registry.reg") +
                               "' gui --function about >/dev/null 2>'" + folder.File("err.txt") + "'";
  const int headlessStatus = std::system(headless.c_str());
  EXPECT_EQ(WIFEXITED(headlessStatus) ? WEXITSTATUS(headlessStatus) : -1, 2) << ReadFile(folder.File("err.txt"));
  EXPECT_NE(ReadFile(folder.File("err.txt")).find("dtmframe: no display was found"), std::string::npos)
      << ReadFile(folder.File("err.txt"));
}

// The layout window starts in the language of the command line: its pages go by their German labels.
TEST_F(GuiCommand, LayoutHostInTheLanguageOfTheCommandLine) {
  const std::string picture = testing::ScreenshotPath("dtmframe_gui_layout_de").toStdString();
  const auto run =
      Start("--function layout --page 'Geräteeinstellung > Einstellung > Dämpfung' --screenshot '" + picture + "'",
            "--language de");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("Page         Geräteeinstellung > Einstellung > Dämpfung"), std::string::npos) << run.out;
  EXPECT_TRUE(HasContent(QImage(QString::fromStdString(picture))));
  const auto english = Start("--function layout --page 'Device setup > Setup > Damping' --screenshot '" + picture + "'",
                             "--language de");
  EXPECT_EQ(english.exitCode, 2) << english.out;
  EXPECT_NE(english.err.find("Geräteeinstellung > Einstellung > Dämpfung"), std::string::npos) << english.err;
}

// A page's path may lead with the root's label as the window shows it in its language, or with
// "Online" in every language.
TEST_F(GuiCommand, APagePathLeadsWithTheRootsLabelOfTheLanguage) {
  for (const char* page : {"Exploitation > Overview", "Online > Overview"}) {
    SCOPED_TRACE(page);
    const auto run = Start(std::string("--function online --page '") + page + "' --screenshot '" +
                               folder.File("page.png") + "'",
                           "--language fr");
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
    EXPECT_NE(run.out.find(std::string("Page         ") + page), std::string::npos) << run.out;
  }
}

// Every control the layout view creates, for its frame or for a display's rows, comes from a module
// that the layout function loads. The classes they register go again afterwards (the other tests of
// this program run the DTM without an SDK manager).
TEST(LayoutModules, ProvideEveryControlOfTheLayoutView) {
  const auto folder = std::filesystem::path(QV_DTMFRAME_PATH).parent_path();
  std::set<std::string> before;
  for (const ClassEntry& entry : ClassRegistry::Instance().Classes()) before.insert(entry.progId + entry.clsid);
  struct Unregister {
    std::set<std::string>& before;
    ~Unregister() {
      for (const ClassEntry& entry : ClassRegistry::Instance().Classes())
        if (!before.count(entry.progId + entry.clsid))
          ClassRegistry::Instance().UnregisterClass(entry.progId.empty() ? entry.clsid : entry.progId);
    }
  } unregister{before};
  for (const char* file : display::kLayoutModuleFiles) ASSERT_NE(LoadModule((folder / file).string()), nullptr) << file;
  ASSERT_NE(LoadModule((folder / display::kDisplayDialogModuleFile).string()), nullptr);
  for (const char* progId :
       {display::kLayoutHostProgId, display::kNavigationCtrlProgId, display::kMenuBarCtrlProgId,
        display::kToolbarControlProgId, display::kHeaderControlProgId, display::kDisplayDlgControlProgId,
        display::kQXTypeConverterProgId, display::kStaticDisplayCtrl, display::kEditDisplayCtrl,
        display::kEnumDisplayCtrl, display::kButtonDisplayCtrl, display::kImageCtrl, display::kModuleCtrl}) {
    EXPECT_TRUE(ClassRegistry::Instance().FindByProgId(progId)) << progId;
  }
}

TEST_F(GuiCommand, AboutAndOfflineWindows) {
  const std::string about = testing::ScreenshotPath("dtmframe_gui_about").toStdString();
  const auto run = Start("--function about --screenshot '" + about + "'");
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("in DtmCoreCtrl.ctrlAbout"), std::string::npos) << run.out;
  EXPECT_EQ(QImage(QString::fromStdString(about)).size(), QSize(458, 375));
  const std::string offline = testing::ScreenshotPath("dtmframe_gui_offline").toStdString();
  const auto second = Start("--function offline --screenshot '" + offline + "'");
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_EQ(second.out.find("Online state"), std::string::npos);
  EXPECT_TRUE(HasContent(QImage(QString::fromStdString(offline))));
  // A data-set file that cannot be read is an error.
  EXPECT_NE(Start("'" + folder.File("missing.ds") + "' --function offline --screenshot x.png").exitCode, 0);
}

// A connect that fails says why at once; the console commands run in the same hive afterwards,
// with the window's libraries registered, still ask and tell on the console.
TEST_F(GuiCommand, AFailedConnectSaysWhyAndConsoleCommandsStillUseTheConsole) {
  const auto run = Start("--function online --screenshot '" + folder.File("failed.png") + "'",
                         "--sim-fault wrong-identity:0:always");
  EXPECT_EQ(run.exitCode, 4) << run.out << run.err;
  EXPECT_EQ(run.err.find("dtmframe: wrong device: "), run.err.find("dtmframe: ")) << run.err;
  // The DTM's own words name the cause, once.
  EXPECT_NE(run.err.find("dtmframe: wrong device: The connected device does not match to the current DTM."),
            std::string::npos)
      << run.err;
  EXPECT_EQ(run.err.find("the DTM says:"), std::string::npos) << run.err;
  EXPECT_LT(Figure(run.out, "Opened in"), 10000) << run.out;

  const auto read = Run("--sim-fault wrong-identity:0:always read");
  EXPECT_EQ(read.exitCode, 4) << read.out << read.err;
  const auto first = read.err.find("Check failed for follwing items:");
  ASSERT_NE(first, std::string::npos) << read.err;
  EXPECT_EQ(read.err.find("Check failed", first + 1), std::string::npos) << read.err;
  // The terminal's line ends, a minimum alone as ">= 7", the unlabelled manufacturer by its name.
  EXPECT_EQ(read.err.find('\r'), std::string::npos) << read.err;
  EXPECT_NE(read.err.find("\t\tDEVICE: 7\n  \t\tEXPECTED: >= 7\n"), std::string::npos) << read.err;
  EXPECT_NE(read.err.find("\tmanufacturer_id:\n"), std::string::npos) << read.err;

  // The warning, then Exit: a run that completes.
  std::ofstream(folder.File("answers.txt")) << "\n4\n";
  const auto method = Run("method --answers '" + folder.File("answers.txt") + "' transmitter_loop_test");
  EXPECT_EQ(method.exitCode, 0) << method.out << method.err;
  EXPECT_NE(method.out.find("Choose Analog Output Level"), std::string::npos) << method.out;
}

}  // namespace
}  // namespace qv
