#pragma once
// The subcommands that work with a data set through the DTM, as a frame does: upload (connect,
// upload, save the file), show, set (offline edit) and download. Each creates the
// DTM by ProgID, drives it through the FDT calls and releases it. Exit codes as --help lists them.

#include <functional>
#include <iosfwd>
#include <memory>

#include "frame/host/session/DtmInstance.h"
#include "frame/host/console/DtmMessages.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/common/HostCommandLine.h"
#include "frame/host/console/TerminalProgress.h"

namespace qv {

class IHartTransport;

struct DataSetCommandContext {
  const HostOptions& options;
  // The channel to the device (only the commands that connect call it).
  std::function<std::shared_ptr<IHartTransport>()> makeTransport;
  std::ostream& out;
  std::ostream& err;
  // The DTM's settings (the ProgID, the system tag); the user level and language come from the options.
  DtmInstance::Settings dtm = {};
  // The longest an upload or a download may take.
  int requestTimeoutMs = 600000;
};

int RunDataSetCommand(const DataSetCommandContext& context);

// What a command's frame does with the DTM's messages and progress (on standard error, the
// progress line redrawn on a terminal), and how it keeps the data set when the DTM asks.
FdtFrame::Handlers ConsoleFrameHandlers(DtmMessages& messages, TerminalProgress& progress, std::function<bool()> save);
// The DTM's settings of a command: the context's, with the user level and language of the options.
DtmInstance::Settings CommandDtmSettings(const DataSetCommandContext& context);

}  // namespace qv
