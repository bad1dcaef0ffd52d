#pragma once
// CAuditTrailManager: a DTM instance's gateway to its frame's audit trail (IFdtAuditTrail). It
// keeps the frame's interface, the mode of the setting "AuditTrailMode" (0 when the frame offers
// no audit trail), the one transaction open at a time, and builds the event documents. Each
// business object has its own, so that its events reach its own frame under its own tag.

#include <cstdint>
#include <memory>
#include <string>

#include "Lib/communication/IAuditTrailDownloadState.h"
#include "Lib/kernel/IAuditTrailManager.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class IFdtAuditTrail;
class clsXmlConverter;

class CAuditTrailManager : public IAuditTrailManager, public IAuditTrailDownloadState {
public:
  CAuditTrailManager();
  ~CAuditTrailManager() override;

  bool DownloadRunning() override { return downloadRunning_; }
  void SetDownloadRunning(bool value) { downloadRunning_ = value; }
  bool AUTEventsEnabled() const { return autEventsEnabled_; }
  void SetAUTEventsEnabled(bool value) { autEventsEnabled_ = value; }
  std::int32_t AuditTrailMode() override { return mode_; }
  bool TransactionGranted() const { return transactionGranted_; }

  // Set-up: the frame's audit trail through the provider's container, the mode and the converters.
  void SetModelProvider(const IFdtModelProviderPtr& provider);
  // Drops the frame's interface and the provider: afterwards nothing reaches the frame.
  void Deinitialize();

  bool OnStartTransaction(const std::string& InvokeID) override;
  bool OnEndTransaction(const std::string& InvokeID) override;
  void OnAuditTrailEvent(const std::string& Document) override;

  std::string GetAuditTrailDeviceVariableEventDocument(const DDVariablePtr& Variable, const std::string& LabelPath,
                                                       const Variant& NewValue, const Variant& OldValue) override;
  std::string GetAuditTrailInstanceVariableEventDocument(const DDVariablePtr& Variable, const std::string& LabelPath,
                                                         const Variant& NewValue, const Variant& OldValue) override;
  std::string GetAuditTrailFunctionEventDocument(const std::string& Text) override;

private:
  std::string SystemTag() const;

  std::shared_ptr<clsXmlConverter> onlineConverter_;
  std::shared_ptr<clsXmlConverter> offlineConverter_;
  std::shared_ptr<IFdtAuditTrail> frameAuditTrail_;
  IFdtModelProviderPtr modelProvider_;
  std::int32_t mode_ = 0;
  bool transactionGranted_ = false;
  std::string transactionId_;
  bool downloadRunning_ = false;
  bool autEventsEnabled_ = false;
};

}  // namespace qv
