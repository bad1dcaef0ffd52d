#pragma once
// The optional response monitor, a developer tool that watches pending HART requests. When one is
// installed, it decides whether a pending request has timed out; it is asked once the request's
// own time-out has passed, or at every test while its window is open.

#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class IResponseMonitor : public virtual Object {
public:
  ~IResponseMonitor() override;

  // Whether the monitor's window is open (it then watches every pending request).
  virtual bool WindowOpen() = 0;
  // True while the request may go on waiting; false: treat it as timed out. Kind: "SyncTrans",
  // "ASyncTrans", "Connect" or "Disconnect"; StartTime: the request's local start (OLE date).
  virtual bool CheckEntry(const std::string& InvokeID, const std::string& Kind, double StartTime) = 0;
  // The request has ended.
  virtual void DeleteEntry(const std::string& InvokeID) = 0;
};

using IResponseMonitorPtr = std::shared_ptr<IResponseMonitor>;

// The installed monitor of the process (nullptr: none); tests and the developer tool install one.
IResponseMonitorPtr InstalledResponseMonitor();
void InstallResponseMonitor(IResponseMonitorPtr monitor);

}  // namespace qv
