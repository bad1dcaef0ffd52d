#pragma once
// The lines a download ended at once (a second Ctrl-C) writes after its count: the changes the
// device took, made ready as each is taken, and a change whose write is on the wire, or got no
// answer, as one the device may have taken; then that the file was left as it was. Made ready
// through InterruptRequest::KeepReadyForEndingAtOnce, from what the channel's transport carries.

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

private:
  struct Changes;
  std::shared_ptr<Changes> changes_;
};

}  // namespace qv
