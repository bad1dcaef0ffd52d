#pragma once
// FdtFrame: the frame side of one DTM instance. It is the container the DTM gets with
// IDtm::Environment, and the frame interfaces the DTM asks that container for. It records what
// the DTM reports (finished uploads, downloads and functions, the release steps, the audit trail)
// and answers its requests: the data-set lock (one holder at a time), save requests and user
// dialogs through the host's handlers, no other instances in the project.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/fdt/IDtmDialog.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtActiveX.h"
#include "platform/fdt/IFdtAuditTrail.h"
#include "platform/fdt/IFdtBulkData.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fdt/IFdtTopology.h"

namespace qv {

class FdtFrame : public IFdtContainer,
                 public IDtmEvents,
                 public IDtmDialog,
                 public IFdtTopology,
                 public IFdtAuditTrail,
                 public IFdtActiveX,
                 public IFdtBulkData {
public:
  struct Handlers {
    // A message for the user.
    std::function<void(const std::string& message)> message;
    // Progress of a long operation.
    std::function<void(const std::string& title, std::int16_t percent, bool show)> progress;
    // The DTM asks to have its data set stored; true when it was.
    std::function<bool()> save;
    // A user dialog: the answer document for the dialog document ("" refuses it).
    std::function<std::string(const std::string& dialog)> dialog;
  };

  FdtFrame(std::string schemaPath, std::string bulkDataFolder, Handlers handlers);

  // --- IFdtContainer ---
  std::string GetXmlSchemaPath() override;
  bool LockDataSet(const std::string& systemTag) override;
  bool UnlockDataSet(const std::string& systemTag) override;
  bool SaveRequest(const std::string& systemTag) override;

  // --- IDtmEvents ---
  void OnApplicationClosed(const std::string& invokeId) override;
  void OnDownloadFinished(const std::string& invokeId, bool success) override;
  void OnErrorMessage(const std::string& systemTag, const std::string& errorMessage) override;
  void OnFunctionChanged(const std::string& systemTag) override;
  void OnInvokedFunctionFinished(const std::string& invokeId, bool success) override;
  void OnOnlineStateChanged(const std::string& systemTag, bool online) override;
  void OnParameterChanged(const std::string& systemTag, const std::string& parameter) override;
  void OnPreparedToRelease(const std::string& systemTag) override;
  void OnPreparedToReleaseCommunication(const std::string& systemTag) override;
  void OnPrint(const std::string& systemTag, const std::string& functionCall) override;
  void OnProgress(const std::string& systemTag, const std::string& title, std::int16_t percent, bool show) override;
  void OnUploadFinished(const std::string& invokeId, bool success) override;

  // --- IDtmDialog ---
  std::string UserDialog(const std::string& systemTag, const std::string& xmlDocument) override;

  // --- IFdtTopology: a project of one instance ---
  std::shared_ptr<Object> GetDtmForSystemTag(const std::string& systemTag) override;
  bool ReleaseDtmForSystemTag(const std::string& systemTag) override;

  // --- IFdtAuditTrail ---
  bool OnStartTransaction(const std::string& systemTag) override;
  void OnAuditTrailEvent(const std::string& systemTag, const std::string& xmlDocument) override;
  bool OnEndTransaction(const std::string& systemTag) override;

  // --- IFdtActiveX: a console frame opens no controls ---
  bool OpenActiveXControlRequest(const std::string& systemTag, const std::string& functionCall) override;
  bool CloseActiveXControlRequest(const std::string& invokeId) override;

  // --- IFdtBulkData ---
  std::string GetProjectRelatedPath(const std::string& systemTag) override;
  std::string GetInstanceRelatedPath(const std::string& systemTag) override;

  // What the DTM reported. A finished request is looked up by its invoke identifier.
  std::optional<bool> UploadFinished(const std::string& invokeId) const { return Find(uploads_, invokeId); }
  std::optional<bool> DownloadFinished(const std::string& invokeId) const { return Find(downloads_, invokeId); }
  std::optional<bool> FunctionFinished(const std::string& invokeId) const { return Find(functions_, invokeId); }
  bool PreparedToRelease() const noexcept { return preparedToRelease_; }
  bool PreparedToReleaseCommunication() const noexcept { return preparedToReleaseCommunication_; }
  void ResetReleaseCommunication() noexcept { preparedToReleaseCommunication_ = false; }
  std::optional<bool> Online() const noexcept { return online_; }
  const std::string& DataSetHolder() const noexcept { return lockHolder_; }
  // Whether the DTM's last progress report showed its progress.
  bool ProgressShown() const noexcept { return progressShown_; }
  const std::vector<std::string>& Messages() const noexcept { return messages_; }
  const std::vector<std::string>& AuditEvents() const noexcept { return auditEvents_; }
  const std::vector<std::string>& ChangedParameters() const noexcept { return changedParameters_; }
  int FunctionChanges() const noexcept { return functionChanges_; }
  int SaveRequests() const noexcept { return saveRequests_; }

private:
  static std::optional<bool> Find(const std::map<std::string, bool>& finished, const std::string& invokeId);

  std::string schemaPath_;
  std::string bulkDataFolder_;
  Handlers handlers_;
  std::string lockHolder_;
  bool progressShown_ = false;
  bool auditTransactionOpen_ = false;
  std::map<std::string, bool> uploads_;
  std::map<std::string, bool> downloads_;
  std::map<std::string, bool> functions_;
  bool preparedToRelease_ = false;
  bool preparedToReleaseCommunication_ = false;
  std::optional<bool> online_;
  std::vector<std::string> messages_;
  std::vector<std::string> auditEvents_;
  std::vector<std::string> changedParameters_;
  int functionChanges_ = 0;
  int saveRequests_ = 0;
};

}  // namespace qv
