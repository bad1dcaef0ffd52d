#include "frame/host/commands/GuiCommand.h"

#include <QApplication>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/host/dataset/DataSetFile.h"
#include "frame/host/commands/HostCommandLine.h"
#include "frame/host/console/DtmMessages.h"
#include "frame/host/commands/GuiPage.h"
#include "frame/host/commands/HostExitCode.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/session/OnlineStateWatch.h"
#include "frame/host/session/PumpUntil.h"
#include "frame/host/console/TerminalProgress.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/displaycontrols/IFrameControls.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/gui/IContainerViews.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/ModulePath.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmActiveXControl.h"
#include "platform/fdt/IDtmActiveXInformation.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/sdk/ISDKManager.h"

namespace qv {
namespace {

constexpr const char* kSource = "dtmframe";
constexpr std::int32_t kStateNotConnected = 1;
constexpr std::int32_t kStateConnecting = 20;
constexpr std::int32_t kStateConnected = 100;
// The SDK function of the layout host (an SDK user interface outside the hidden 20900-20999).
constexpr std::int32_t kLayoutFunctionId = 20100;

// The modules of the layout host, from the program's folder, before the DTM creates its SDK manager.
void LoadLayoutModules() {
  const std::string folder = ModuleFolder(reinterpret_cast<const void*>(&LoadLayoutModules));
  for (const char* file : display::kLayoutModuleFiles) LoadModule(folder + "/" + file);
}

// The layout host the GUI container started through the SDK manager, among the container's views.
std::shared_ptr<display::ILayoutPages> LayoutPagesOf(const std::shared_ptr<IDtmActiveXControl>& container) {
  const auto views = std::dynamic_pointer_cast<IContainerViews>(container);
  if (!views) return nullptr;
  for (const ObjectPtr& view : views->Views())
    if (auto pages = std::dynamic_pointer_cast<display::ILayoutPages>(view)) return pages;
  return nullptr;
}

// Opens the layout's page of the path (its menu labels joined by " > "); "" when it opened.
std::string LayoutPageRefusal(display::ILayoutPages& pages, const std::string& path) {
  const std::string refused = pages.OpenPage(PagePathLabels(path));
  return refused.empty() ? refused : "page \"" + path + "\": " + refused;
}

std::int32_t OnlineState(const std::shared_ptr<IFdtModelProvider>& provider) {
  return TryValue([&]() -> std::int32_t {
           const auto model = provider->OnlineComponentsObject();
           const auto kernel = model ? model->DDKernel() : nullptr;
           const auto state = kernel ? kernel->GetVariable(DDDefinition::Create("__KVX__DTMOnlineState", 0)) : nullptr;
           return state ? state->Value().ToLong() : 0;
         })
      .value_or(0);
}

// The resident memory of the process and its peak, in megabytes.
std::pair<double, double> Memory() {
  std::ifstream status("/proc/self/status");
  double rss = 0, peak = 0;
  std::string line;
  while (std::getline(status, line)) {
    if (line.starts_with("VmRSS:")) rss = std::atof(line.c_str() + 6) / 1024.0;
    if (line.starts_with("VmHWM:")) peak = std::atof(line.c_str() + 6) / 1024.0;
  }
  return {rss, peak};
}

// The ProgID of the function's control: the DTM's answer, else the container, the about view for 4096.
std::string ControlProgId(const DtmInstance& dtm, std::int32_t functionId, const std::string& functionCall) {
  if (const auto information = dtm.As<IDtmActiveXInformation>()) {
    if (const auto progId = TryValue([&] { return information->GetActiveXProgId(functionCall); }); progId && !progId->empty()) {
      return *progId;
    }
  }
  return functionId == 4096 ? "DtmCoreCtrl.ctrlAbout" : "DtmCoreCtrl.ctrlGUIContainer";
}

}  // namespace

std::int32_t GuiFunctionId(const std::string& function) {
  if (function == "offline") return 1;
  if (function == "about") return 4096;
  if (function == "trend") return 256;
  if (function == "observe") return 30001;
  if (function == "simulation") return 30002;
  if (function == "layout") return kLayoutFunctionId;
  return 64;
}

std::string GuiFunctionCall(std::int32_t functionId) {
  return R"(<?xml version="1.0"?><FDT xmlns="x-schema:DTMFunctionCallSchema.xml" )"
         R"(xmlns:func="x-schema:DTMFunctionsSchema.xml"><FDTFunctionCall func:functionId=")" +
         std::to_string(functionId) + R"("/></FDT>)";
}

std::unique_ptr<QCoreApplication> MakeHostApplication(const HostOptions& options, int& argc, char** argv) {
  if (options.command != HostCommand::Gui) return std::make_unique<QCoreApplication>(argc, argv);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!options.gui.screenshot.empty() && (!platform || !*platform)) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return std::make_unique<QApplication>(argc, argv);
}

int RunGuiCommand(const GuiCommandContext& context) {
  const HostOptions& options = context.options;
  DtmInstance::Settings settings = context.dtm;
  settings.userLevel = options.userLevel;
  // The DTM's error messages (a connect that failed, with its reason) go to the frame.
  const std::int32_t functionId = GuiFunctionId(options.gui.function);
  if (functionId == kLayoutFunctionId) LoadLayoutModules();
  // Ctrl-C: every wait ends, the function is closed and the DTM released as ever; the run fails.
  const InterruptRequest interrupt;
  TerminalProgress noProgress(context.err, false);
  DtmMessages messages(context.err, noProgress);
  FdtFrame::Handlers handlers;
  handlers.message = [&](const std::string& message) { messages.Add(message); };
  DtmInstance dtm(settings, std::make_shared<FdtFrame>("", "", std::move(handlers)));
  if (options.dataSetFile.empty()) {
    dtm.StartNew();
  } else {
    RestoreDataSetFile(dtm, options.dataSetFile);
  }
  const auto provider = dtm.As<IFdtModelProvider>();
  if (!provider) throw ComError(E_NOINTERFACE, kSource, "The DTM offers no model provider.");
  const bool online = functionId == kLayoutFunctionId || functionId == 64 || functionId == 256 || functionId == 30001 ||
                      functionId == 30002;
  std::shared_ptr<OnlineStateWatch> watch;
  if (online) {
    const auto channel = HartCommunicationDtm::Create(context.makeTransport());
    dtm.AssignCommunication(channel);
    watch = OnlineStateWatch::Attach(dtm, channel);
    messages.Hold();
    // Settled: connected, refused, or back to not connected after trying.
    PumpUntil(
        [&] {
          const auto state = OnlineState(provider);
          const auto& seen = watch->States();
          const bool tried = std::find(seen.begin(), seen.end(), kStateConnecting) != seen.end();
          return (state > kStateNotConnected && state != kStateConnecting) || (tried && state <= kStateNotConnected) ||
                 interrupt.Requested();
        },
        context.connectTimeoutMs);
  }

  const std::string functionCall = GuiFunctionCall(functionId);
  const auto started = std::chrono::steady_clock::now();
  const bool layoutHost = functionId == kLayoutFunctionId;
  const std::string progId = ControlProgId(dtm, functionId, functionCall);
  const auto control = CreateObjectAs<IDtmActiveXControl>(progId);
  const auto hosted = std::dynamic_pointer_cast<IHostedWidget>(control);
  QWidget* view = hosted ? hosted->Widget() : nullptr;
  if (!view) throw ComError(E_NOINTERFACE, kSource, progId + " has no window.");
  QWidget window;
  window.setWindowTitle(QString::fromStdString("dtmframe - " + settings.systemTag + " - " + options.gui.function));
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  const QSize size = view->size();
  layout->addWidget(view);
  window.resize(size);
  if (!control->Init("gui-1", functionCall, dtm.Dtm() ? std::dynamic_pointer_cast<IDtm>(dtm.Dtm()) : nullptr)) {
    throw ComError(E_FAIL, kSource, progId + " refused the function.");
  }
  // The container starts the layout host as the SDK user interface of the function.
  const auto layoutPages = layoutHost ? LayoutPagesOf(control) : nullptr;
  if (layoutHost && !layoutPages) {
    throw ComError(E_FAIL, kSource, progId + " did not start " + display::kLayoutHostProgId + ".");
  }
  window.show();
  // Complete: the container has refreshed its views and, online, shows them for a connected device.
  // A device that was not connected leaves nothing to wait for. The wait wakes on what the loop
  // runs (the refresh that completes the views, a change of the online state) and on Ctrl-C.
  bool notConnected = false;
  const bool settled = PumpUntilEvent(
      [&] {
        if (interrupt.Requested()) return true;
        const auto state = OnlineState(provider);
        notConnected = online && state <= kStateNotConnected;
        if (notConnected) return true;
        const QVariant refreshed = view->property("qvRefreshed");
        return !refreshed.isValid() || refreshed.toBool();
      },
      context.refreshTimeoutMs, &interrupt);
  const bool ready = settled && !notConnected && !interrupt.Requested();
  if (ready && options.gui.seconds > 0) PumpUntil([&] { return interrupt.Requested(); }, options.gui.seconds * 1000);
  // The widgets of the last page take their places (layouts settle over a few passes).
  for (int pass = 0; pass < 4; ++pass) QCoreApplication::processEvents();
  const auto openedMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  const auto [rss, peak] = Memory();
  context.out << "Function     " << options.gui.function << " (" << functionId << ") in " << progId
              << (layoutHost ? std::string(" with ") + display::kLayoutHostProgId : std::string()) << "\n";
  if (online) context.out << "Online state " << OnlineState(provider) << "\n";
  context.out << "Opened in    " << static_cast<long>(openedMs + 0.5) << " ms" << (ready ? "" : " (not complete)")
              << "\n";
  context.out << "Memory       " << static_cast<long>(rss + 0.5) << " MB (peak " << static_cast<long>(peak + 0.5)
              << " MB)\n";
  int exitCode = ready ? kExitDone : kExitError;
  // The page asked for, opened as a user opens it; the title names it.
  if (ready && !options.gui.page.empty()) {
    const std::string refused =
        layoutPages ? LayoutPageRefusal(*layoutPages, options.gui.page)
                    : OpenGuiPage(window, options.gui.page, options.gui.function, context.refreshTimeoutMs);
    if (!refused.empty()) {
      context.err << "dtmframe: " << refused << "\n";
      exitCode = kExitUsage;
    } else {
      PumpUntilEvent(
          [&] {
            const QVariant refreshed = view->property("qvRefreshed");
            return !refreshed.isValid() || refreshed.toBool();
          },
          context.refreshTimeoutMs);
      for (int pass = 0; pass < 4; ++pass) QCoreApplication::processEvents();
      window.setWindowTitle(window.windowTitle() + " - " + QString::fromStdString(options.gui.page));
      context.out << "Page         " << options.gui.page << "\n";
    }
  }
  if (interrupt.Requested()) {
    messages.Drop();
    messages.Release("gui cancelled (Ctrl-C)");
    exitCode = kExitError;
  } else if (!ready && online) {
    // The cause in the DTM's words when the channel has none; the DTM's account follows a channel's cause.
    const RunVerdict verdict = watch->FailureCause({}, 0, messages.LastKept())
                                   .value_or(RunVerdict{kExitNoDevice, "no device: the DTM did not connect to the device"});
    messages.Release(verdict.message);
    exitCode = verdict.exitCode;
  }
  messages.ReleaseBeside({});
  if (watch) watch->Detach();
  if (exitCode == kExitDone && context.onComplete) context.onComplete(window);
  // A page that was refused ends the run without a picture.
  const bool pageRefused = exitCode == kExitUsage;
  if (interrupt.Requested()) {
    // Cancelled: no picture, no window to wait for.
  } else if (!pageRefused && !options.gui.screenshot.empty()) {
    if (!window.grab().save(QString::fromStdString(options.gui.screenshot))) {
      context.err << "dtmframe: the picture could not be written to " << options.gui.screenshot << "\n";
      exitCode = kExitError;
    } else {
      context.out << "Picture      " << options.gui.screenshot << "\n";
    }
  } else if (!pageRefused) {
    PumpUntil([&] { return !window.isVisible() || interrupt.Requested(); }, std::numeric_limits<int>::max());
    if (interrupt.Requested()) {
      context.err << "dtmframe: gui cancelled (Ctrl-C)\n";
      exitCode = kExitError;
    }
  }
  // The frame ends the function, then the DTM.
  PumpUntil([&] { return TryValue([&] { return control->PrepareToRelease(); }).value_or(true); },
            context.refreshTimeoutMs);
  layout->removeWidget(view);
  view->setParent(nullptr);
  dtm.Release();
  return exitCode;
}

}  // namespace qv
