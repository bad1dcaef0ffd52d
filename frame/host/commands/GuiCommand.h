#pragma once
// dtmframe gui: opens the DTM's window for one function as a frame does. The frame asks the DTM for
// the function's control (or takes the container, or the about view, by ProgID when the DTM does
// not say), creates it, hands it the function call and the DTM, and hosts its widget in a window;
// for the online function it connects the DTM to its device first. The window is complete when the
// control says so (the container: its views show their pages with their values read). With a
// screenshot path the window is rendered offscreen then and the program ends; otherwise it stays
// open until the user closes it.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "frame/host/session/DtmInstance.h"

class QCoreApplication;
class QWidget;

namespace qv {

struct HostOptions;
class IHartTransport;

struct GuiCommandContext {
  const HostOptions& options;
  std::function<std::shared_ptr<IHartTransport>()> makeTransport;
  std::ostream& out;
  std::ostream& err;
  DtmInstance::Settings dtm = {};
  int connectTimeoutMs = 30000;
  int refreshTimeoutMs = 30000;
  // Runs once the window is complete, before its picture is taken (a test looks at it or uses it).
  std::function<void(QWidget& window)> onComplete = {};
};

// The function identifier and function-call document of a gui function name.
std::int32_t GuiFunctionId(const std::string& function);
std::string GuiFunctionCall(std::int32_t functionId);

// The window rendered in the format its path's ending names (PictureFormatOf; PNG fast to
// compress), encoded in memory and written as a data set is (KeptFile): a regular file or nothing,
// a link written through, the file's mode kept; nothing is left at the path when it cannot be
// written whole. False then, with the reason in *reason when given ("picture <path>: <reason>").
bool WriteWindowPicture(QWidget& window, const std::string& path, std::string* reason = nullptr);
// Its two steps: the window rendered and encoded (nothing when it cannot be), then the bytes saved.
std::optional<std::string> EncodeWindowPicture(QWidget& window, const std::string& path, std::string* reason = nullptr);
bool SaveWindowPicture(const std::string& path, std::string_view bytes, std::string* reason = nullptr);
// Raises (naming the picture and the reason) when the path cannot take the picture: something
// else than a regular file stands there, a file nobody may write, a loop of links, a missing folder.
void CheckWindowPictureWritable(const std::string& path);

// Why the gui command cannot show its window on this machine ("" when it can): no display and no
// platform chosen, without a picture to render offscreen.
std::string MissingDisplay(const HostOptions& options);

// The application object of the program: with widgets for the gui command (offscreen when it only
// renders a picture and no platform is chosen), else without.
std::unique_ptr<QCoreApplication> MakeHostApplication(const HostOptions& options, int& argc, char** argv);

int RunGuiCommand(const GuiCommandContext& context);

}  // namespace qv
