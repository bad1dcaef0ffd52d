#pragma once
// dtmframe download: the edited values of a data set written to the device through the DTM's
// download request, progress on the terminal, the DTM's report of what was not written printed
// line by line. The file is saved back (atomically) with what the device took, so that only the
// values not written keep their to-be-written marks; Ctrl-C (a cancel through the DTM) leaves it
// as it was. A download that stopped part way names the changes the device took before it.

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

#include "frame/host/common/HostExitCode.h"
#include "frame/host/session/FailedValue.h"

namespace qv {

class DtmInstance;
class IChannelDiagnostics;
class DtmMessages;
class InterruptRequest;
class TerminalProgress;

class DownloadCommand {
public:
  struct Context {
    DtmInstance& dtm;  // restored from the file and given its channel
    TerminalProgress& progress;
    // Held while the download runs; its end says what happened.
    DtmMessages& messages;
    std::ostream& out;
    std::string file;
    int timeoutMs;
    // Saves the DTM's data set into the file.
    std::function<void()> keep;
    // Why the device could not be used, when it could not.
    std::function<std::optional<RunVerdict>()> failureCause;
    // The first value the device did not take, when one failed.
    std::function<std::optional<FailedValue>()> failedValue = {};
    // A value the download read and did not get, though the DTM let it pass (a busy answer): the
    // saved data set takes up what the device holds, so the read is needed.
    std::function<std::optional<FailedValue>()> unreadValue = {};
    // Ctrl-C as heard from before the channel was made; none: the download's own.
    const InterruptRequest* interrupt = nullptr;
    // The channel, whose lost connection the cause line of a device that stopped answering names.
    const IChannelDiagnostics* channel = nullptr;
    // What the device took or may have taken of the changes, as a download ended at once names it
    // ("the device took Tag (tag)"; "" none): the cancel line names the same.
    std::function<std::string()> takeClause = {};
    // Called once the DTM's download has ended, before its outcome is judged: whether its end read
    // of the polling address failed (the last result is then that read's, which fails nothing).
    std::function<bool()> downloadEnded = {};
  };

  explicit DownloadCommand(Context context) : context_(std::move(context)) {}
  // Runs the download and releases the DTM; the exit code.
  int Run();

private:
  // A cause line of a device that stopped answering, with the connection lost on the way.
  std::string Named(const std::string& stoppedAnswering) const;

  Context context_;
};

}  // namespace qv
