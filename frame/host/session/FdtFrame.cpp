/*
 * Stores what a DTM reports in plain members and answers its requests from that state or through
 * the host's handlers. The finished reports go into three maps by invoke identifier, which the
 * host reads back through Find. A missing handler counts as a refusal, so a frame built with no
 * handlers still gives every call an answer. The data-set lock and the audit transaction are each
 * a single slot for the whole frame.
 */
#include "frame/host/session/FdtFrame.h"

#include <utility>

namespace qv {

FdtFrame::FdtFrame(std::string schemaPath, std::string bulkDataFolder, Handlers handlers)
    : schemaPath_(std::move(schemaPath)), bulkDataFolder_(std::move(bulkDataFolder)), handlers_(std::move(handlers)) {}

// Keeps "not reported yet" (nullopt) apart from "finished without success" (false), so a caller
// has to test for a value before it reads the bool.
std::optional<bool> FdtFrame::Find(const std::map<std::string, bool>& finished, const std::string& invokeId) {
  const auto found = finished.find(invokeId);
  if (found == finished.end()) return std::nullopt;
  return found->second;
}

std::string FdtFrame::GetXmlSchemaPath() { return schemaPath_; }

bool FdtFrame::LockDataSet(const std::string& systemTag) {
  // An empty holder means the lock is free. The holder may lock again, but nothing is counted:
  // after "A" locks twice, one unlock by "A" frees the data set, while "B" is refused until then.
  if (!lockHolder_.empty() && lockHolder_ != systemTag) return false;
  lockHolder_ = systemTag;
  return true;
}

bool FdtFrame::UnlockDataSet(const std::string& systemTag) {
  if (lockHolder_ != systemTag) return false;
  lockHolder_.clear();
  return true;
}

bool FdtFrame::SaveRequest(const std::string&) {
  // Counted before the handler is asked, so refused requests and those without a handler count
  // too.
  ++saveRequests_;
  return handlers_.save ? handlers_.save() : false;
}

void FdtFrame::OnApplicationClosed(const std::string&) {}

// A second report for the same identifier replaces the first.
void FdtFrame::OnDownloadFinished(const std::string& invokeId, bool success) { downloads_[invokeId] = success; }

void FdtFrame::OnErrorMessage(const std::string&, const std::string& errorMessage) {
  // Stored before the handler runs, so the handler already finds the text in Messages().
  messages_.push_back(errorMessage);
  if (handlers_.message) handlers_.message(errorMessage);
}

void FdtFrame::OnFunctionChanged(const std::string&) { ++functionChanges_; }

void FdtFrame::OnInvokedFunctionFinished(const std::string& invokeId, bool success) { functions_[invokeId] = success; }

void FdtFrame::OnOnlineStateChanged(const std::string&, bool online) { online_ = online; }

void FdtFrame::OnParameterChanged(const std::string&, const std::string& parameter) {
  changedParameters_.push_back(parameter);
}

void FdtFrame::OnPreparedToRelease(const std::string&) { preparedToRelease_ = true; }

void FdtFrame::OnPreparedToReleaseCommunication(const std::string&) { preparedToReleaseCommunication_ = true; }

void FdtFrame::OnPrint(const std::string&, const std::string&) {}

void FdtFrame::OnProgress(const std::string&, const std::string& title, std::int16_t percent, bool show) {
  progressShown_ = show;
  if (handlers_.progress) handlers_.progress(title, percent, show);
}

void FdtFrame::OnUploadFinished(const std::string& invokeId, bool success) { uploads_[invokeId] = success; }

std::string FdtFrame::UserDialog(const std::string&, const std::string& xmlDocument) {
  return handlers_.dialog ? handlers_.dialog(xmlDocument) : std::string();
}

std::shared_ptr<Object> FdtFrame::GetDtmForSystemTag(const std::string&) { return nullptr; }

bool FdtFrame::ReleaseDtmForSystemTag(const std::string&) { return false; }

bool FdtFrame::OnStartTransaction(const std::string&) {
  // A second start is refused whatever its system tag, and leaves the open transaction as it is.
  if (auditTransactionOpen_) return false;
  auditTransactionOpen_ = true;
  return true;
}

void FdtFrame::OnAuditTrailEvent(const std::string&, const std::string& xmlDocument) {
  auditEvents_.push_back(xmlDocument);
}

bool FdtFrame::OnEndTransaction(const std::string&) {
  // Read before the flag is cleared, so the result tells whether there was a transaction to end.
  const bool wasOpen = auditTransactionOpen_;
  auditTransactionOpen_ = false;
  return wasOpen;
}

bool FdtFrame::OpenActiveXControlRequest(const std::string&, const std::string&) { return false; }

bool FdtFrame::CloseActiveXControlRequest(const std::string&) { return false; }

std::string FdtFrame::GetProjectRelatedPath(const std::string&) { return bulkDataFolder_; }

std::string FdtFrame::GetInstanceRelatedPath(const std::string& systemTag) {
  // An empty folder gives an empty path, not "/T1"; with "/data" and the tag "T1" the path is
  // "/data/T1".
  return bulkDataFolder_.empty() ? std::string() : bulkDataFolder_ + "/" + systemTag;
}

}  // namespace qv
