/*
 * Runs the download while watching for an interrupt, then decides from the outcome whether the
 * file is saved. A cancel and a lost device return before the save, while a finished or partly
 * failed download goes through it. The DTM is released on each of these returns, after the file
 * has been dealt with.
 */
#include "frame/host/DownloadCommand.h"

#include <ostream>

#include "frame/host/DtmInstance.h"
#include "frame/host/HostExitCode.h"
#include "frame/host/InterruptRequest.h"
#include "frame/host/TerminalProgress.h"

namespace qv {

std::string ReadableDtmMessage(const std::string& message) {
  std::string text;
  std::size_t start = 0;
  bool first = true;
  // The test includes the end position, so an empty message still runs once. "A\r\n\r\nB" becomes
  // "A", a line break and an indented "B": the carriage return goes and the blank line is dropped.
  while (start <= message.size()) {
    auto end = message.find('\n', start);
    if (end == std::string::npos) end = message.size();
    std::string line = message.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (first) {
      text = line;
      first = false;
    } else if (!line.empty()) {
      text += "\n  " + line;
    }
    start = end + 1;
  }
  return text;
}

int DownloadCommand::Run() {
  auto& dtm = context_.dtm;
  const InterruptRequest interrupt;
  const bool downloaded = dtm.Download(context_.timeoutMs, [&] { return interrupt.Requested(); });
  context_.progress.Finish();
  const auto release = [&](int exitCode) {
    dtm.Release();
    return exitCode;
  };
  // Tested before the download's own result, so a requested cancel counts even if Download
  // returned true.
  if (interrupt.Requested()) {
    context_.err << "dtmframe: download cancelled; " << context_.file << " was left as it was\n";
    return release(kExitError);
  }
  // The DTM reports a device it lost by going offline: what it wrote then is not known for sure.
  if (dtm.Frame().Online() == false) {
    context_.err << "dtmframe: the device stopped answering during the download; " << context_.file
                 << " was left as it was\n";
    return release(kExitError);
  }
  context_.keep();
  if (!downloaded) {
    context_.err << "dtmframe: the download failed; the values not written stay marked in " << context_.file
                 << "\n";
    return release(kExitError);
  }
  context_.out << "Downloaded " << context_.file << "\n";
  return release(kExitDone);
}

}  // namespace qv
