/*
 * Keeps the process-wide response monitor in one function-local static, which is created on first
 * use and stays null until a monitor is installed.
 */
#include "Lib/communication/ResponseMonitor.h"

#include "Lib/communication/ICommunicationHost.h"

namespace qv {

namespace {
IResponseMonitorPtr& MonitorSlot() {
  static IResponseMonitorPtr monitor;
  return monitor;
}
}  // namespace

ICommunicationHost::~ICommunicationHost() = default;
IResponseMonitor::~IResponseMonitor() = default;

IResponseMonitorPtr InstalledResponseMonitor() { return MonitorSlot(); }
void InstallResponseMonitor(IResponseMonitorPtr monitor) { MonitorSlot() = std::move(monitor); }

}  // namespace qv
