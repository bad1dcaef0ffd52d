#pragma once
// The upload job (kind 0): reads the upload menu's variables (after the optional command list)
// into the online model, one asynchronous transaction per pump step, and copies them into the
// offline data set when everything was read; brackets its work with the business object's online
// action and tells the frame how it ended. An upload cut short never copies partial data.

#include <cstdint>
#include <string>

#include "Lib/jobs/IJobRoutines.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class CAsnycDataHandler;

class UploadJob : public IJobRoutines {
public:
  // Busy replies and a lost device are retried this long after a transaction's first start.
  static constexpr std::uint32_t kRetryMs = 20000;

  explicit UploadJob(CAsnycDataHandler& handler) : handler_(handler) {}
  void Start(CJobStatusClass& job) override;
  bool Trigger(CJobStatusClass& job) override;
  void End(CJobStatusClass& job) override;

  // Low + (High - Low) * Index / Count, rounded half to even.
  static std::int16_t ScaleProgress(std::int32_t Index, std::int32_t Count, std::int16_t Low, std::int16_t High);

private:
  bool StartFailed(CJobStatusClass& job);
  // The next variable to read; False when the walk found nothing left.
  bool NextVariable(CJobStatusClass& job, std::int16_t& percent);
  void StartTransaction(CJobStatusClass& job);
  void ShowVariableError(const DDVariablePtr& variable);
  void CopyIntoDataSet(CJobStatusClass& job, const DDMenuPtr& menu);
  void SendUploadFinished(CJobStatusClass& job, bool success);
  void AuditUploadFinished(CJobStatusClass& job);
  void EndWithoutCopy(CJobStatusClass& job, bool sendFinished);
  std::string Text(std::int32_t id) const;

  CAsnycDataHandler& handler_;
};

}  // namespace qv
