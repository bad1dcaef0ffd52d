// The layout window as `dtmframe gui --function layout` opens it against the zero-latency simulated
// transmitter, on the programs' own Qt loop: from the start of the gui command (a new DTM, its
// connect, the window) to its first complete page, and the PNG of that page. Each iteration runs
// the whole command; only the interval a benchmark names is timed. Under callgrind with
// --collect-atstart=no the instructions of just those intervals are counted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QWidget>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <cstdlib>
#include <unistd.h>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QV_WINDOW_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define QV_WINDOW_COLLECT()
#endif

#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/bench/BenchSetup.h"
#include "frame/host/commands/GuiCommand.h"
#include "frame/host/common/HostCommandLine.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/eventloop/EventLoop.h"
#include "platform/eventloop/QtEventLoop.h"

namespace qv {
namespace {

using Clock = std::chrono::steady_clock;

// The window's modules beside the DTM's, once.
void RegisterWindowModulesOnce() {
  static const bool registered = [] {
    bench::RegisterModulesOnce();
    for (const char* module : {QV_DTMCORECTRL_PATH, QV_STOCKCONTROLS_PATH, QV_CONTROLSCOMMON_PATH})
      RegisterModuleFile(module);
    return true;
  }();
  (void)registered;
}

// The programs' own loop on the one application object, with widgets, offscreen unless a
// platform is chosen. Kept to the end of the process (the modules' widgets outlive statics).
std::shared_ptr<EventLoop> WindowLoop() {
  static int argc = 1;
  static char name[] = "frame_window_bench";
  static char* argv[] = {name, nullptr};
  static const bool platform = setenv("QT_QPA_PLATFORM", "offscreen", 0) == 0;
  (void)platform;
  static QApplication* const app = new QApplication(argc, argv);
  (void)app;
  static const auto loop = std::make_shared<QtEventLoop>();
  return loop;
}

// A picture file of this process in the temporary folder.
std::string PicturePath(const std::string& what) {
  return (std::filesystem::temp_directory_path() /
          ("layout_window_bench_" + what + "_" + std::to_string(getpid()) + ".png"))
      .string();
}

// One gui command of the layout function; atComplete runs on its complete window. False with the
// reason in `failure` when the command failed or the window was never complete.
bool RunLayoutWindow(const std::function<void(QWidget&)>& atComplete, std::string& failure) {
  HostOptions options;
  options.command = HostCommand::Gui;
  options.gui.function = "layout";
  // The command ends with its own picture, as dtmframe's does (not timed).
  options.gui.screenshot = PicturePath("command");
  auto device = std::make_shared<SimulatedQ480>();
  std::ostringstream out, err;
  GuiCommandContext context{options, [&] { return std::make_shared<SimulatedTransport>(device); }, out, err};
  bool complete = false;
  context.onComplete = [&](QWidget& window) {
    complete = true;
    atComplete(window);
  };
  const int exitCode = RunGuiCommand(context);
  std::filesystem::remove(options.gui.screenshot);
  if (exitCode == 0 && complete) return true;
  failure = "exit " + std::to_string(exitCode) + (complete ? "" : ", never complete") + ": " + err.str();
  return false;
}

// From the start of the command to the first complete page.
void BM_LayoutWindowComplete(benchmark::State& state) {
  RegisterWindowModulesOnce();
  const ScopedCurrentEventLoop loop(WindowLoop());
  for (auto _ : state) {
    std::string failure;
    Clock::time_point completed;
    QV_WINDOW_COLLECT();
    const auto started = Clock::now();
    const bool ran = RunLayoutWindow(
        [&](QWidget&) {
          completed = Clock::now();
          QV_WINDOW_COLLECT();
        },
        failure);
    if (!ran) {
      state.SkipWithError(failure.c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(completed - started).count());
  }
  bench::ShowAim(state, "wall_ms", 350);
}
BENCHMARK(BM_LayoutWindowComplete)->UseManualTime()->Unit(benchmark::kMillisecond);

// The PNG of the complete window: rendered and written.
void BM_LayoutWindowPicture(benchmark::State& state) {
  RegisterWindowModulesOnce();
  const ScopedCurrentEventLoop loop(WindowLoop());
  const std::string picture = PicturePath("timed");
  for (auto _ : state) {
    std::string failure;
    double seconds = 0;
    const bool ran = RunLayoutWindow(
        [&](QWidget& window) {
          QV_WINDOW_COLLECT();
          const auto started = Clock::now();
          const bool written = WriteWindowPicture(window, picture);
          seconds = std::chrono::duration<double>(Clock::now() - started).count();
          QV_WINDOW_COLLECT();
          if (!written) failure = "the picture was not written to " + picture;
        },
        failure);
    if (!ran || !failure.empty()) {
      state.SkipWithError(failure.c_str());
      break;
    }
    state.SetIterationTime(seconds);
  }
  std::filesystem::remove(picture);
}
BENCHMARK(BM_LayoutWindowPicture)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
