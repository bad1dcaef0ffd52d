#include "frame/host/commands/GuiCommand.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QVBoxLayout>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>
#include <optional>
#include <set>
#include <utility>

#include "frame/commdtm/HartCommunicationDtm.h"
#include "frame/host/dataset/DataSetFile.h"
#include "frame/host/common/HostCommandLine.h"
#include "frame/host/common/EchoedInput.h"
#include "frame/host/common/GuiFunctions.h"
#include "frame/host/common/PictureFormat.h"
#include "frame/host/common/ProgramFiles.h"
#include "frame/host/console/DtmMessages.h"
#include "frame/host/commands/GuiPage.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/session/CarriedInErrors.h"
#include "frame/host/session/HostChannel.h"
#include "frame/host/session/HostDtmSettings.h"
#include "frame/host/session/InterruptCancelsChannel.h"
#include "frame/host/session/LostConnection.h"
#include "frame/host/session/OnlineStateWatch.h"
#include "frame/host/session/PumpUntil.h"
#include "frame/host/session/RefusedValueWatch.h"
#include "frame/host/session/ReplyNotTakenCause.h"
#include "frame/host/session/RestoreDataSetFile.h"
#include "frame/host/console/TerminalProgress.h"
#include "interfaces/dd/ICommRequestsInProgress.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "interfaces/dtm/IFDTCommWrapper.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/dd/IKernelInformation.h"
#include "interfaces/dd/IKernelValuesAtHand.h"
#include "interfaces/displaycontrols/IFrameControls.h"
#include "interfaces/displaystack/IHostedWidget.h"
#include "interfaces/gui/IContainerViews.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/gui/ViewRefreshedProperty.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/com/errors/ScopeGuards.h"
#include "platform/eventloop/PumpUntilIdle.h"
#include "platform/files/KeptFile.h"
#include "platform/files/KeptFileTemporary.h"
#include "platform/files/RegularFile.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmActiveXControl.h"
#include "platform/fdt/IDtmActiveXInformation.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/sdk/ISDKManager.h"

namespace qv {
namespace {

constexpr const char* kSource = "dtmframe";

KeptFileName PictureName(const std::string& path) { return {"picture", kSource, path}; }

bool IsOnlineFunction(std::int32_t functionId) {
  const auto functions = GuiFunctions();
  return std::any_of(functions.begin(), functions.end(),
                     [&](const GuiFunction& function) { return function.id == functionId && function.online; });
}

// The DTM's list of its user interfaces, which the DTM reads itself.
constexpr const char* kSdkConf = "TxDevDesc/SDKConf.xml";
constexpr const char* kSdkConfWhat = "the DTM's list of user interfaces";

// The modules of the layout host, from the program's folder, before the DTM creates its SDK manager;
// the display dialog's where it is installed. The DTM's list of its user interfaces is checked
// first: without it, or with one that does not parse, the container would start no layout host.
void LoadLayoutModules() {
  CheckProgramXmlFile(kSdkConf, kSdkConfWhat);
  const std::string folder = ProgramModuleFolder();
  for (const char* file : display::kLayoutModuleFiles) LoadModule(folder + "/" + file);
  const std::string dialog = folder + "/" + display::kDisplayDialogModuleFile;
  if (RegularFileReadRefusal(dialog).empty()) LoadModule(dialog);
}

// A list of user interfaces that does not parse leaves every function but the layout window its
// standard view: it is named once, and the DTM's own message of that parse error (its XML reader's,
// which shows the parser's reason) is dropped.
void NameAnUnparsableSdkConf(const GuiCommandContext& context, DtmMessages& messages) {
  const auto unparsable = UnparsableProgramXmlFile(kSdkConf, kSdkConfWhat);
  if (!unparsable) return;
  context.err << "dtmframe: warning: " << EscapedText(unparsable->line) << "\n";
  messages.SaidAlready([reason = "\nDesc: " + unparsable->reason + "\r\n"](const std::string& message) {
    return message.starts_with("XML Parser Error") && message.find(reason) != std::string::npos;
  });
}

// The first of the container's views that has the interface.
template <class Interface>
std::shared_ptr<Interface> ContainedViewAs(const std::shared_ptr<IDtmActiveXControl>& container) {
  const auto views = std::dynamic_pointer_cast<IContainerViews>(container);
  if (!views) return nullptr;
  for (const ObjectPtr& view : views->Views())
    if (auto wanted = std::dynamic_pointer_cast<Interface>(view)) return wanted;
  return nullptr;
}

// The layout host the GUI container started through the SDK manager, among the container's views.
std::shared_ptr<display::ILayoutPages> LayoutPagesOf(const std::shared_ptr<IDtmActiveXControl>& container) {
  return ContainedViewAs<display::ILayoutPages>(container);
}

// The root a page's path may lead with: the root page's own label in the window's language, as its
// title shows it ("Exploitation" in French), when the path leads with that; else the function's
// name, "Online" as in English.
std::string PathRoot(const std::shared_ptr<IDtmActiveXControl>& container, const HostOptions& options) {
  const auto view = ContainedViewAs<IGuiCtrl>(container);
  const std::string title = view ? TryValue([&] { return view->Title(); }).value_or(std::string()) : std::string();
  const auto labels = PagePathLabels(options.gui.page);
  const bool leads = !title.empty() && QString::fromStdString(labels.front())
                                               .compare(QString::fromStdString(title), Qt::CaseInsensitive) == 0;
  return leads ? title : options.gui.function;
}

// Opens the layout's page of the path (its menu labels joined by " > "); "" when it opened.
std::string LayoutPageRefusal(display::ILayoutPages& pages, const std::string& path) {
  const std::string refused = pages.OpenPage(PagePathLabels(path));
  return refused.empty() ? refused : "page " + QuotedInput(path) + ": " + refused;
}

// The online model's kernel, through which the window reads the device; nullptr offline.
IDDKernelPtr OnlineKernel(const std::shared_ptr<IFdtModelProvider>& provider) {
  return TryValue([&]() -> IDDKernelPtr {
           const auto model = provider->OnlineComponentsObject();
           return model ? model->DDKernelExtension() : nullptr;
         })
      .value_or(nullptr);
}

std::int32_t OnlineState(const std::shared_ptr<IFdtModelProvider>& provider) {
  return TryValue([&]() -> std::int32_t {
           const auto model = provider->OnlineComponentsObject();
           const auto kernel = model ? model->DDKernel() : nullptr;
           const auto state =
               kernel ? kernel->GetVariable(DDDefinition::Create(LibraryItem::DTMOnlineState, 0)) : nullptr;
           return state ? state->Value().ToLong() : 0;
         })
      .value_or(0);
}

// The online state as a user reads it.
std::string OnlineStateName(std::int32_t state) {
  switch (state) {
    case DTMOnlineStateNoConnection:
      return "no connection";
    case DTMOnlineStateNotConnected:
      return "not connected";
    case DTMOnlineStateNoDevice:
      return "no device";
    case DTMOnlineStateWrongDevice:
      return "wrong device";
    case DTMOnlineStatePrepareDisonnect:
      return "preparing to disconnect";
    case DTMOnlineStateDisconnecting:
      return "disconnecting";
    case DTMOnlineStateConnecting:
      return "connecting";
    case DTMOnlineStateCheckConnection:
      return "checking the connection";
    case DTMOnlineStateConnected:
      return "connected";
    default:
      return "unknown (" + std::to_string(state) + ")";
  }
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

// The ProgID of the function's control: the DTM's answer, else the container, the about view for the About function.
std::string ControlProgId(const DtmInstance& dtm, std::int32_t functionId, const std::string& functionCall) {
  if (const auto information = dtm.As<IDtmActiveXInformation>()) {
    if (const auto progId = TryValue([&] { return information->GetActiveXProgId(functionCall); });
        progId && !progId->empty()) {
      return *progId;
    }
  }
  return functionId == FdtFunctionId::About ? "DtmCoreCtrl.ctrlAbout" : "DtmCoreCtrl.ctrlGUIContainer";
}

// A new instance, or the data set of the file.
void StartDtm(DtmInstance& dtm, const HostOptions& options) {
  if (options.dataSetFile.empty()) {
    dtm.StartNew();
  } else {
    RestoreDataSetFile(dtm, options.dataSetFile);
  }
}

// Assigns the device's channel and waits until the connect settled: connected, refused, or back to
// not connected after trying. The identity check runs then, before any view asks for the device:
// a view that read while the check waits for its reply would reach a device not yet taken.
std::shared_ptr<OnlineStateWatch> ConnectDevice(const GuiCommandContext& context, DtmInstance& dtm,
                                                const std::shared_ptr<HartCommunicationDtm>& channel,
                                                const std::shared_ptr<CarriedInErrors>& carriedIn,
                                                const std::shared_ptr<IFdtModelProvider>& provider,
                                                DtmMessages& messages, const InterruptRequest& interrupt) {
  dtm.AssignCommunication(channel);
  auto watch = OnlineStateWatch::Attach(dtm, channel, carriedIn);
  messages.Hold();
  PumpUntil(
      [&] {
        const auto state = OnlineState(provider);
        const auto& seen = watch->States();
        const bool tried = std::find(seen.begin(), seen.end(), DTMOnlineStateConnecting) != seen.end();
        return (state > DTMOnlineStateNotConnected && state != DTMOnlineStateConnecting) ||
               (tried && state <= DTMOnlineStateNotConnected) || interrupt.Requested();
      },
      context.connectTimeoutMs);
  if (OnlineState(provider) == DTMOnlineStateCheckConnection && !interrupt.Requested()) {
    const auto model = provider->OnlineComponentsObject();
    if (const auto wrapper = std::dynamic_pointer_cast<IFDTCommWrapper>(model ? model->HARTComm() : nullptr))
      TryStep([&] { wrapper->CheckConnection(); });
  }
  // The check ends with the device taken, or refused and the connection taken down: no window opens
  // before.
  PumpUntil(
      [&] {
        const auto state = OnlineState(provider);
        return state == DTMOnlineStateConnected || state <= DTMOnlineStateWrongDevice || interrupt.Requested();
      },
      context.connectTimeoutMs);
  return watch;
}

// The function's control, started in the window.
struct OpenedControl {
  std::string progId;
  std::shared_ptr<IDtmActiveXControl> control;
  QWidget* view = nullptr;
  std::shared_ptr<display::ILayoutPages> layoutPages;  // the layout host's, for the layout function
};

// Asks the control to release until it agrees, at most timeoutMs.
void ReleaseControl(IDtmActiveXControl& control, int timeoutMs) {
  PumpUntil([&] { return TryValue([&] { return control.PrepareToRelease(); }).value_or(true); }, timeoutMs);
}

OpenedControl OpenControl(DtmInstance& dtm, std::int32_t functionId, QWidget& window, int releaseTimeoutMs) {
  OpenedControl opened;
  const std::string functionCall = GuiFunctionCall(functionId);
  opened.progId = ControlProgId(dtm, functionId, functionCall);
  opened.control = CreateObjectAs<IDtmActiveXControl>(opened.progId);
  // A control that did not start is released at once: the DTM's release waits for every function it took.
  const ScopeFailure releaseUnstarted([&] { TryStep([&] { ReleaseControl(*opened.control, releaseTimeoutMs); }); });
  const auto hosted = std::dynamic_pointer_cast<IHostedWidget>(opened.control);
  opened.view = hosted ? hosted->Widget() : nullptr;
  if (!opened.view) throw ComError(E_NOINTERFACE, kSource, opened.progId + " has no window.");
  auto* layout = new QVBoxLayout(&window);
  layout->setContentsMargins(0, 0, 0, 0);
  const QSize size = opened.view->size();
  layout->addWidget(opened.view);
  window.resize(size);
  if (!opened.control->Init("gui-1", functionCall, dtm.Dtm() ? std::dynamic_pointer_cast<IDtm>(dtm.Dtm()) : nullptr)) {
    throw ComError(E_FAIL, kSource, opened.progId + " refused the function.");
  }
  // The container starts the layout host as the SDK user interface of the function.
  if (functionId == FdtFunctionId::LayoutHost) {
    opened.layoutPages = LayoutPagesOf(opened.control);
    if (!opened.layoutPages) {
      throw ComError(E_FAIL, kSource, opened.progId + " did not start " + display::kLayoutHostProgId + ".");
    }
  }
  return opened;
}

bool ViewRefreshed(const QWidget& view) {
  const QVariant refreshed = view.property(kViewRefreshedProperty);
  return !refreshed.isValid() || refreshed.toBool();
}

// How the wait for the window ended.
enum class WindowWait { Complete, NotConnected, TimedOut, Interrupted };

// Waits until the view is complete: refreshed (every value with its answer or its error), with no
// request still on its way to or from the device, and, online, showing a connected device. A device
// that was not connected leaves nothing to wait for. The wait wakes on what the loop runs (the
// refresh that completes the views, a reply, a change of the online state) and on Ctrl-C.
WindowWait WaitUntilComplete(const GuiCommandContext& context, const std::shared_ptr<IFdtModelProvider>& provider,
                             const QWidget& view, bool online, const std::function<bool()>& deviceIdle,
                             const InterruptRequest& interrupt) {
  bool notConnected = false;
  const bool settled = PumpUntilEvent(
      [&] {
        if (interrupt.Requested()) return true;
        notConnected = online && OnlineState(provider) <= DTMOnlineStateNotConnected;
        const bool idle = deviceIdle();  // asked at every check (a test point of a run watches it)
        return notConnected || (ViewRefreshed(view) && idle);
      },
      context.refreshTimeoutMs, &interrupt);
  if (interrupt.Requested()) return WindowWait::Interrupted;
  if (notConnected) return WindowWait::NotConnected;
  return settled ? WindowWait::Complete : WindowWait::TimedOut;
}

void ReportOpened(const GuiCommandContext& context, std::int32_t functionId, const OpenedControl& opened,
                  std::optional<std::int32_t> onlineState, double openedMs, bool ready) {
  const auto [rss, peak] = Memory();
  context.out << "Function     " << context.options.gui.function << " (" << functionId << ") in " << opened.progId
              << (opened.layoutPages ? std::string(" with ") + display::kLayoutHostProgId : std::string()) << "\n";
  if (onlineState) context.out << "Online state " << OnlineStateName(*onlineState) << "\n";
  context.out << "Opened in    " << static_cast<long>(openedMs + 0.5) << " ms" << (ready ? "" : " (not complete)")
              << "\n";
  context.out << "Memory       " << static_cast<long>(rss + 0.5) << " MB (peak " << static_cast<long>(peak + 0.5)
              << " MB)\n";
}

// Runs the loop until the window's widgets have taken their places; says so when they do not settle.
// Ctrl-C ends the wait at once.
bool WindowSettled(const GuiCommandContext& context, const InterruptRequest& interrupt) {
  if (PumpUntilIdle(context.refreshTimeoutMs, [&] { return interrupt.Requested(); })) return true;
  if (!interrupt.Requested())
    context.err << "dtmframe: the window did not settle after " << context.refreshTimeoutMs / 1000 << " s\n";
  return false;
}

// How the page asked for opened.
enum class PageOpen { None, Complete, NotComplete, Refused, Interrupted };

// Walks the path asked for as a user follows it, before the window waits for any value, the pages
// on the way built from the values at hand: a path the window does not have, or a method's row, is
// refused at once, whatever the device answers. "" when the page opened (or Ctrl-C stopped the walk).
std::string WalkToRequestedPage(const GuiCommandContext& context, const OpenedControl& opened, QWidget& window,
                                const IDDKernelPtr& onlineKernel, const InterruptRequest& interrupt) {
  const HostOptions& options = context.options;
  // The window's rows take their places first (its values may still be on their way): the walk
  // looks for them.
  if (!opened.layoutPages)
    PumpUntil(
        [&] {
          QCoreApplication::processEvents();
          return ShowsRows(window) || interrupt.Requested();
        },
        context.refreshTimeoutMs);
  if (interrupt.Requested()) return {};
  // The window's own reads are on their way now; the walk's first click reads its labels.
  InterruptRequest::TestPoint("walk");
  if (opened.layoutPages) return LayoutPageRefusal(*opened.layoutPages, options.gui.page);
  const std::string refused = OpenGuiPage(
      window, options.gui.page, PathRoot(opened.control, options), context.refreshTimeoutMs,
      [&] { return interrupt.Requested(); }, onlineKernel);
  // A Ctrl-C during the walk cancels the run, whatever the walk met.
  return interrupt.Requested() ? std::string() : refused;
}

// Waits until the page walked to has its values, its reads sent to the device answered or failed
// (a value another command gave first keeps the error of the read still on its way); the title
// names it.
PageOpen WaitForRequestedPage(const GuiCommandContext& context, const OpenedControl& opened, QWidget& window,
                              const std::function<bool()>& deviceIdle, const InterruptRequest& interrupt) {
  if (interrupt.Requested()) return PageOpen::Interrupted;
  // The page's values may start reads of their own once it shows them: the wait goes on until the
  // page has settled with nothing on its way.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(context.refreshTimeoutMs);
  bool complete = false;
  bool asked = false;
  do {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    complete = PumpUntilEvent(
        [&] {
          // Asked first inside the page's wait, its own watch of Ctrl-C standing.
          if (!std::exchange(asked, true)) InterruptRequest::TestPoint("page-wait");
          return (ViewRefreshed(*opened.view) && deviceIdle()) || interrupt.Requested();
        },
        static_cast<int>(std::max<std::int64_t>(left.count(), 0)), &interrupt);
    if (!WindowSettled(context, interrupt) || interrupt.Requested()) return PageOpen::Interrupted;
  } while (complete && !deviceIdle());
  window.setWindowTitle(window.windowTitle() + " - " + QString::fromStdString(context.options.gui.page));
  return complete ? PageOpen::Complete : PageOpen::NotComplete;
}

// The exit code of a window that opened (or not) with the page asked for.
int OpenedExitCode(bool ready, bool settled, PageOpen page) {
  if (page == PageOpen::Refused) return kExitUsage;
  return ready && settled && (page == PageOpen::None || page == PageOpen::Complete) ? kExitDone : kExitError;
}

// Takes the picture, or waits until the user closes the window. The exit code.
int ShowWindow(const GuiCommandContext& context, QWidget& window, const InterruptRequest& interrupt, int exitCode) {
  const HostOptions& options = context.options;
  if (!options.gui.screenshot.empty()) {
    std::string reason;
    const auto bytes = EncodeWindowPicture(window, options.gui.screenshot, &reason);
    // Ctrl-C before the picture is saved cancels; once it is, it changes nothing.
    if (bytes && !InterruptRequest::Settle()) {
      context.err << "dtmframe: gui cancelled (Ctrl-C)\n";
      return kExitError;
    }
    if (!bytes || !SaveWindowPicture(options.gui.screenshot, *bytes, &reason)) {
      context.err << "dtmframe: " << EscapedMessage(reason) << "\n";
      return kExitError;
    }
    InterruptRequest::TestPointTwice("picture-saved");
    context.out << "Picture      " << EscapedText(options.gui.screenshot) << std::endl;
    return exitCode;
  }
  PumpUntil([&] { return !window.isVisible() || interrupt.Requested(); }, std::numeric_limits<int>::max());
  if (interrupt.Requested()) {
    context.err << "dtmframe: gui cancelled (Ctrl-C)\n";
    return kExitError;
  }
  return exitCode;
}

}  // namespace

std::int32_t GuiFunctionId(const std::string& function) {
  const GuiFunction* known = FindGuiFunction(function);
  return known ? known->id : FdtFunctionId::OnlineParameterize;
}

std::string GuiFunctionCall(std::int32_t functionId) {
  return R"(<?xml version="1.0"?><FDT xmlns="x-schema:DTMFunctionCallSchema.xml" )"
         R"(xmlns:func="x-schema:DTMFunctionsSchema.xml"><FDTFunctionCall func:functionId=")" +
         std::to_string(functionId) + R"("/></FDT>)";
}

std::optional<std::string> EncodeWindowPicture(QWidget& window, const std::string& path, std::string* reason) {
  // Quality 85 is zlib's fastest level 1 in Qt's PNG writer.
  constexpr int kFastCompression = 85;
  const auto failed = [&](const std::string& why) -> std::optional<std::string> {
    if (reason) *reason = KeptFileError(PictureName(path), why).Description();
    return std::nullopt;
  };
  const auto format = PictureFormatOf(path);
  if (!format) return failed("no picture format is known by its ending");
  // Encoded in memory first: the encoder meets no failed write, and the file's own write tells why
  // it failed.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, QByteArray::fromStdString(*format));
  if (*format == "png") writer.setQuality(kFastCompression);
  if (!writer.write(window.grab().toImage())) return failed(writer.errorString().toStdString());
  return bytes.toStdString();
}

bool SaveWindowPicture(const std::string& path, std::string_view bytes, std::string* reason) {
  const auto name = PictureName(path);
  // The file is kept as a data set is: a regular file or nothing.
  try {
    const std::string target = KeptFileTarget(path, name);
    CheckKeptFileWritable(target, name);
    ReplaceKeptFile(target, name, bytes);
  } catch (const ComError& error) {
    if (reason) *reason = error.Description();
    return false;
  }
  return true;
}

bool WriteWindowPicture(QWidget& window, const std::string& path, std::string* reason) {
  const auto bytes = EncodeWindowPicture(window, path, reason);
  return bytes && SaveWindowPicture(path, *bytes, reason);
}

void CheckWindowPictureWritable(const std::string& path) {
  const auto name = PictureName(path);
  const std::string target = KeptFileTarget(path, name);
  CheckKeptFileFolder(target, name);
  CheckKeptFileWritable(target, name);
  // Its temporary file can be made beside it: made and removed again.
  KeptFileTemporary(target, name, KeptFileMode(target, name));
}

namespace {

constexpr const char* kRunOffscreen = "give --screenshot PNG to render the window offscreen";

bool VerboseQtMessages = false;

// Qt's own warnings only for --verbose; a platform that cannot start says that there is no display.
void HostQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtFatalMsg && message.contains("platform plugin")) {
    std::cerr << "dtmframe: the display could not be opened; " << kRunOffscreen
              << "\nRun dtmframe --help for the options.\n";
    std::_Exit(kExitUsage);
  }
  if (type == QtFatalMsg || VerboseQtMessages) std::cerr << "Qt: " << message.toStdString() << "\n";
}

}  // namespace

std::string MissingDisplay(const HostOptions& options) {
  if (options.command != HostCommand::Gui || !options.gui.screenshot.empty()) return {};
  const auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  // A platform that renders nowhere would keep an unseen window open until the process is killed.
  if (const char* platform = std::getenv("QT_QPA_PLATFORM"); platform && *platform) {
    const std::string name = std::string(platform).substr(0, std::string(platform).find(':'));
    if (name != "offscreen" && name != "minimal") return {};
    return "the Qt platform \"" + EchoedInput(name) + "\" shows no window; " + kRunOffscreen;
  }
  if (set("DISPLAY") || set("WAYLAND_DISPLAY")) return {};
  return std::string("no display was found (neither DISPLAY nor WAYLAND_DISPLAY is set); ") + kRunOffscreen;
}

std::unique_ptr<QCoreApplication> MakeHostApplication(const HostOptions& options, int& argc, char** argv) {
  if (options.command != HostCommand::Gui) return std::make_unique<QCoreApplication>(argc, argv);
  VerboseQtMessages = options.verbose;
  qInstallMessageHandler(HostQtMessages);
  const char* platform = std::getenv("QT_QPA_PLATFORM");
  if (!options.gui.screenshot.empty() && (!platform || !*platform)) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return std::make_unique<QApplication>(argc, argv);
}

namespace {

// The connect settled without a device the DTM took (none answered, the wrong one, or back to not
// connected): nothing more is sent to it.
bool ConnectFailed(const std::shared_ptr<IFdtModelProvider>& provider) {
  return OnlineState(provider) <= DTMOnlineStateWrongDevice;
}

// The cause of a device that is not connected, in the DTM's words when the channel has none (the
// DTM's account follows a channel's cause). The exit code.
int ReleaseNotConnected(OnlineStateWatch& watch, DtmMessages& messages) {
  const IChannelDiagnostics* channel = watch.Channel();
  // A channel that ended for good, and a reply the channel could not take, are the one cause: the
  // DTM's account of the connect would name a request that never went out, or a reply cut short.
  const bool channelEnded = channel && watch.ChannelEndedByTheConnect();
  if (channelEnded ||
      (channel && (channel->LinkEnded() || channel->LastFailureNeverSent() || !ReplyNotTakenCause(*channel).empty())))
    messages.Drop();
  const RunVerdict verdict =
      channelEnded ? EndedChannelVerdict(*channel)
                   : watch.FailureCause({}, 0, messages.LastKept())
                         .value_or(RunVerdict{kExitNoDevice, "no device: the DTM did not connect to the device"});
  messages.Release(verdict.message);
  return verdict.exitCode;
}

// The window's outcome on standard error: the cause of a run that did not end well, then the values
// the window could not read. The exit code.
int ReleaseOutcome(const GuiCommandContext& context, WindowWait wait, PageOpen page, int exitCode,
                   DtmMessages& messages, OnlineStateWatch* watch, RefusedValueWatch* refused,
                   const InterruptRequest& interrupt) {
  if (interrupt.Requested()) {
    messages.EndWith("gui cancelled (Ctrl-C)");
    exitCode = kExitError;
  } else if (wait == WindowWait::NotConnected) {
    exitCode = ReleaseNotConnected(*watch, messages);
  } else if (wait == WindowWait::TimedOut) {
    messages.Release("the window was not complete after " + std::to_string(context.refreshTimeoutMs / 1000) + " s");
  } else if (page == PageOpen::NotComplete) {
    messages.Release("page " + QuotedInput(context.options.gui.page) + " was not complete after " +
                     std::to_string(context.refreshTimeoutMs / 1000) + " s");
  }
  if (refused && wait != WindowWait::NotConnected && !interrupt.Requested()) {
    for (const auto& refusal : refused->Refusals())
      context.err << "dtmframe: warning: " << refusal.variable << " was not read: " << refusal.cause << "\n";
  }
  messages.ReleaseBeside({});
  const bool failedConnect = wait == WindowWait::NotConnected;
  if (watch && watch->ConnectWarning() && !failedConnect)
    context.err << "dtmframe: " << *watch->ConnectWarning() << "\n";
  return exitCode;
}

// The function's control released and its view taken out of the window.
void CloseFunction(const GuiCommandContext& context, const OpenedControl& opened, QWidget& window) {
  ReleaseControl(*opened.control, context.refreshTimeoutMs);
  window.layout()->removeWidget(opened.view);
  opened.view->setParent(nullptr);
}

// A layout window whose layout could not be read ends before it shows anything, without a
// picture: the layout model's messages, then the cause, each a line of its own. The exit code.
int EndWithoutLayout(const GuiCommandContext& context, const std::vector<std::string>& failure,
                     const OpenedControl& opened, QWidget& window, DtmInstance& dtm, DtmMessages& messages,
                     OnlineStateWatch* watch, RefusedValueWatch* refused) {
  messages.ReleaseBeside({});
  for (const std::string& line : failure) context.err << "dtmframe: " << EscapedText(line) << "\n";
  if (watch) watch->Detach();
  if (refused) refused->Detach();
  CloseFunction(context, opened, window);
  dtm.Release();
  return kExitError;
}

// A connect that failed ends the run before the function's window opens, so that no view reads
// from a device the DTM did not take.
int EndNotConnected(const GuiCommandContext& context, DtmInstance& dtm, OnlineStateWatch& watch, DtmMessages& messages,
                    const InterruptRequest& interrupt) {
  // Nothing was opened: only the cause goes out, on standard error.
  const int exitCode = ReleaseOutcome(context, WindowWait::NotConnected, PageOpen::None, kExitError, messages, &watch,
                                      nullptr, interrupt);
  watch.Detach();
  dtm.Release();
  return interrupt.Requested() ? kExitError : exitCode;
}

}  // namespace

int RunGuiCommand(const GuiCommandContext& context) {
  const HostOptions& options = context.options;
  const DtmInstance::Settings settings = HostDtmSettings(options, context.dtm);
  // The picture's file is refused before anything is started, as a data set is.
  if (!options.gui.screenshot.empty()) CheckWindowPictureWritable(options.gui.screenshot);
  const std::int32_t functionId = GuiFunctionId(options.gui.function);
  if (functionId == FdtFunctionId::LayoutHost) LoadLayoutModules();
  // Ctrl-C: every wait ends, the function is closed and the DTM released as ever; the run fails.
  const InterruptRequest interrupt;
  // The DTM's error messages (a connect that failed, with its reason) go to the frame.
  TerminalProgress noProgress(context.err, false);
  DtmMessages messages(context.err, noProgress);
  if (functionId != FdtFunctionId::LayoutHost) NameAnUnparsableSdkConf(context, messages);
  FdtFrame::Handlers handlers;
  handlers.message = [&](const std::string& message) { messages.Add(message); };
  DtmInstance dtm(settings, std::make_shared<FdtFrame>("", "", std::move(handlers)));
  StartDtm(dtm, options);
  const auto provider = dtm.As<IFdtModelProvider>();
  if (!provider) throw ComError(E_NOINTERFACE, kSource, "The DTM offers no model provider.");
  const bool online = IsOnlineFunction(functionId);
  // The values the connect's and the window's reads could not get, named once it is complete.
  const auto channel = online ? CreateHostChannel(context.makeTransport()) : nullptr;
  // The errors the data set carried in, judged alike by both watches.
  const auto carriedIn = online ? CarriedInErrors::Of(dtm) : nullptr;
  const std::shared_ptr<RefusedValueWatch> refused =
      online ? RefusedValueWatch::Attach(dtm, channel, carriedIn) : nullptr;
  // From here a Ctrl-C ends the request on the wire, the connect's too, and every later one, at once.
  const InterruptCancelsChannel cancels(interrupt, channel, options.verbose ? &context.err : nullptr);
  const std::shared_ptr<OnlineStateWatch> watch =
      online ? ConnectDevice(context, dtm, channel, carriedIn, provider, messages, interrupt) : nullptr;
  if (watch && (ConnectFailed(provider) || watch->ChannelEndedByTheConnect() || interrupt.Requested())) {
    refused->Detach();
    return EndNotConnected(context, dtm, *watch, messages, interrupt);
  }

  const auto started = std::chrono::steady_clock::now();
  QWidget window;
  window.setWindowTitle(QString::fromStdString("dtmframe - " + settings.systemTag + " - " + options.gui.function));
  const OpenedControl opened = OpenControl(dtm, functionId, window, context.refreshTimeoutMs);
  if (const auto failure = opened.layoutPages ? opened.layoutPages->LayoutFailure() : std::vector<std::string>();
      !failure.empty())
    return EndWithoutLayout(context, failure, opened, window, dtm, messages, watch.get(), refused.get());
  window.show();
  const IDDKernelPtr onlineKernel = online ? OnlineKernel(provider) : nullptr;
  const std::string pageRefused =
      options.gui.page.empty() ? std::string() : WalkToRequestedPage(context, opened, window, onlineKernel, interrupt);
  if (!pageRefused.empty()) {
    // A page refused ends the run without waiting for the window's values, and without a picture:
    // nothing more is read from the device while the window closes and the DTM is released.
    const ValuesAtHandScope nothingRead(onlineKernel);
    context.err << "dtmframe: " << pageRefused << "\n";
    ReleaseOutcome(context, WindowWait::Complete, PageOpen::Refused, kExitUsage, messages, watch.get(), nullptr,
                   interrupt);
    if (watch) watch->Detach();
    if (refused) refused->Detach();
    CloseFunction(context, opened, window);
    dtm.Release();
    return interrupt.Requested() ? kExitError : kExitUsage;
  }
  // Nothing on its way: the channel holds no request and the DTM waits for the end of none (a
  // reply the channel passed on that the DTM has not taken yet included).
  const auto onlineModel = online ? provider->OnlineComponentsObject() : nullptr;
  const auto requests = std::dynamic_pointer_cast<ICommRequestsInProgress>(onlineModel ? onlineModel->HARTComm() : nullptr);
  std::set<std::int32_t> onTheWireSeen;
  bool inWindowWait = true;
  const auto deviceIdle = [&] {
    const bool channelIdle = !channel || channel->Idle();
    // Asked first inside the window's wait with a command on the wire, that wait's own watch of
    // Ctrl-C standing: a Ctrl-C there wakes that wait as one while it blocks does.
    if (inWindowWait && !channelIdle && onTheWireSeen.insert(channel->LastCommand()).second)
      InterruptRequest::TestPoint(("window-wait-" + std::to_string(channel->LastCommand())).c_str());
    return channelIdle && (!requests || !requests->RequestsInProgress());
  };
  const WindowWait wait = WaitUntilComplete(context, provider, *opened.view, online, deviceIdle, interrupt);
  inWindowWait = false;
  const bool ready = wait == WindowWait::Complete;
  if (ready && options.gui.seconds > 0) {
    InterruptRequest::TestPoint("view-seconds");
    PumpUntil([&] { return interrupt.Requested(); }, options.gui.seconds * 1000);
  }
  // The widgets of the last page take their places.
  const bool settled = WindowSettled(context, interrupt);
  const PageOpen page = ready && settled && !options.gui.page.empty()
                            ? WaitForRequestedPage(context, opened, window, deviceIdle, interrupt)
                            : PageOpen::None;
  const auto openedMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  ReportOpened(context, functionId, opened, online ? std::optional(OnlineState(provider)) : std::nullopt, openedMs,
               ready && page != PageOpen::NotComplete);
  if (page == PageOpen::Complete || page == PageOpen::NotComplete)
    context.out << "Page         " << EchoedInput(options.gui.page) << "\n";
  int exitCode = ReleaseOutcome(context, wait, page, OpenedExitCode(ready, settled, page), messages, watch.get(),
                                refused.get(), interrupt);
  if (watch) watch->Detach();
  if (refused) refused->Detach();
  if (exitCode == kExitDone && context.onComplete) context.onComplete(window);
  // A page that was refused ends the run without a picture; cancelled: no picture, no window to
  // wait for.
  if (!interrupt.Requested() && exitCode != kExitUsage) exitCode = ShowWindow(context, window, interrupt, exitCode);
  // The frame ends the function, then the DTM.
  CloseFunction(context, opened, window);
  dtm.Release();
  return exitCode;
}

}  // namespace qv
