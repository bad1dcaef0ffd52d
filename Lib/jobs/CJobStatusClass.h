#pragma once
// CJobStatusClass: one queued online job of the job handler, a plain record. Kinds and status
// values are shared by every job routine.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "interfaces/FieldTypesFwd.h"
#include "platform/automation/Object.h"

namespace qv {

class CLockObject;

namespace JobKind {
inline constexpr std::int32_t Upload = 0;
inline constexpr std::int32_t Download = 1;
inline constexpr std::int32_t Release = 2;
inline constexpr std::int32_t Connect = 3;
inline constexpr std::int32_t Reconnect = 4;
inline constexpr std::int32_t Refresh = 5;
inline constexpr std::int32_t InternalPrint = 6;
inline constexpr std::int32_t PrepareToReleaseCommunication = 7;
}  // namespace JobKind

namespace JobStatus {
inline constexpr std::int32_t Queued = 0;
inline constexpr std::int32_t Started = 1;
inline constexpr std::int32_t Running = 2;
inline constexpr std::int32_t Finished = 3;
inline constexpr std::int32_t Failed = -1;
inline constexpr std::int32_t Cancelled = -2;
inline constexpr std::int32_t Aborted = -3;
}  // namespace JobStatus

class CJobStatusClass {
public:
  std::string InvokeID;
  std::int32_t Kind = 0;
  std::int32_t JobStatus = JobStatus::Queued;
  std::int32_t JobSubStatus = 0;
  DDObjectPtr CurrentObject;
  DDCommandRefPtr CurrentTransaction;
  bool TransactionDone = false;
  ObjectPtr WorkerObject;
  std::shared_ptr<std::vector<DDCommandRefPtr>> WorkerData;
  double LastJobAction = 0;   // OLE date
  double JobActionStart = 0;  // OLE date
  std::shared_ptr<CLockObject> OnlineLockObject;
  std::shared_ptr<CLockObject> OfflineLockObject;
  bool JobErrors = false;
  std::string JobErrorText;
  // Event-loop tick at which the job began waiting for the frame or the device; empty while it
  // is not waiting. Bounds every wait of a job.
  std::optional<std::uint32_t> WaitingSince;
  // Event-loop tick at which CurrentTransaction was first started (a busy retry keeps it).
  std::uint32_t TransactionStartTick = 0;
  // The job's work ran to its end (an upload read every variable it had to).
  bool WorkDone = false;
};

using CJobStatusClassPtr = std::shared_ptr<CJobStatusClass>;

}  // namespace qv
