#pragma once
// What a download's device took, from what the channel's transport carries: the changes marked
// in the data set whose write the device took, and one whose write is on the wire, or got no
// answer, as one it may have taken; a write that carries no marked change is named not at all.
// The one account of both lines of a cancelled download: the line a download ended at once (a
// second Ctrl-C) writes after its count, made ready as each change is taken (through
// InterruptRequest::KeepReadyForEndingAtOnce), and the cancel line of one Ctrl-C; each then says
// that the file was left as it was.

#include <memory>
#include <string>

#include "frame/host/session/WatchedTransport.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class DownloadAtOnceLines {
public:
  // The changes the provider's data set holds marked, each by the command that writes it.
  DownloadAtOnceLines(const IFdtModelProviderPtr& provider, const std::string& file);
  // The lines are taken back: the download is over.
  ~DownloadAtOnceLines();
  DownloadAtOnceLines(const DownloadAtOnceLines&) = delete;
  DownloadAtOnceLines& operator=(const DownloadAtOnceLines&) = delete;

  // What the transport below the download's channel tells it.
  TransportWatch Watch() const;
  // The changes taken and those the device may have taken, as the line ended at once names them
  // ("the device took Tag (tag)"); "" none.
  std::string TakeClause() const;

private:
  struct Changes;
  std::shared_ptr<Changes> changes_;
};

}  // namespace qv
