#pragma once
// The download job (kind 1): takes the download menu's variables from the offline data set into
// the online model, marks those to be written, writes them one asynchronous transaction per pump
// step in list order (a variable waits for the marked variables it depends on), reads listed
// variables without a value, and at its end brings the data set's marks up to date with what
// the device really took. Brackets its work with the business object's online action and tells
// the frame how it ended; a download cut short (lost device, release) reports failure, a
// cancelled one sends no finished event.

#include <cstdint>
#include <string>

#include "Lib/jobs/DownloadWriteList.h"
#include "Lib/jobs/IJobRoutines.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class CAsnycDataHandler;

class DownloadJob : public IJobRoutines {
public:
  // Busy replies and a lost device are retried this long after a transaction's first start.
  static constexpr std::uint32_t kRetryMs = 20000;

  explicit DownloadJob(CAsnycDataHandler& handler) : handler_(handler), writeList_(handler) {}
  void Start(CJobStatusClass& job) override;
  bool Trigger(CJobStatusClass& job) override;
  void End(CJobStatusClass& job) override;

  DownloadWriteList& WriteList() { return writeList_; }

private:
  // --- start ---
  bool StartFailed(CJobStatusClass& job, const std::string& reason = {});
  DDDefinitionPtr DownloadMenuDefinition();
  void TakeDataSet(const DDDefinitionPtr& menu);
  DDMenuPtr BuildDownloadList(CJobStatusClass& job, const DDDefinitionPtr& menu);
  void AuditDownloadStarted(CJobStatusClass& job);

  // --- trigger ---
  enum class Completion { Next, Retry, Stop };
  Completion HandleCompletion(CJobStatusClass& job);
  // The variables a completed write transaction gave the device.
  void NoteWrittenVariables(const DDCommandRefPtr& reference);
  // The variables the job's finished write transaction gave the device, its own variable with them.
  void NoteCompletedWrite(const CJobStatusClass& job);
  // The next variable to write or read; False when there is none.
  bool ChooseInListOrder(CJobStatusClass& job, std::int16_t& percent);
  bool ChooseInMenuOrder(CJobStatusClass& job, std::int16_t& percent);
  // One pass of the list-order walk; sets `postponed` when the last marked variable waited.
  bool ListOrderPass(CJobStatusClass& job, bool checkDependencies, bool& postponed, std::int16_t& percent);
  bool PendingDependency(const DDVariable& variable);
  void WriteNow(const DDVariablePtr& variable);
  void StartTransaction(CJobStatusClass& job);

  // --- end (DownloadJobEnd.cpp) ---
  void EndCancelled(CJobStatusClass& job, bool tookPart);
  void EndShort(CJobStatusClass& job, bool tookPart);
  void UpdateDataSet(CJobStatusClass& job, const DDMenuPtr& list);
  // A value the data set still holds marked that the download did not write fails the download.
  void FailOnUnwrittenMarks(CJobStatusClass& job, const DDMenuPtr& list);
  // The data set takes up the value the device holds of a listed variable the download did not write.
  void TakeUpDeviceValue(const DDDefinitionPtr& definition);
  void DownloadFinished(CJobStatusClass& job, bool success);
  void AuditDownloadFinished(CJobStatusClass& job);
  void MarkVariablesUnavailable();
  void RestoreRelations();

  std::string Text(std::int32_t id) const;
  std::string Language() const;

  CAsnycDataHandler& handler_;
  DownloadWriteList writeList_;
};

}  // namespace qv
