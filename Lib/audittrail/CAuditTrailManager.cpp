/*
 * Forwards transactions and events to the frame's audit trail and lets two converters build the
 * event documents. SetModelProvider has to come first: it looks for the trail in the provider's
 * parent container, and without one the transaction calls return false and events are dropped.
 * Events pass only between a granted start and the end called with the opener's InvokeID.
 */
#include "Lib/audittrail/CAuditTrailManager.h"

#include "Lib/common/CStdCodeParams.h"
#include "Lib/documents/clsXmlConverter.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IFdtAuditTrail.h"
#include "platform/fdt/IFdtContainer.h"

namespace qv {

CAuditTrailManager::CAuditTrailManager() = default;
CAuditTrailManager::~CAuditTrailManager() = default;

std::string CAuditTrailManager::SystemTag() const { return modelProvider_ ? modelProvider_->systemTag() : std::string(); }

void CAuditTrailManager::SetModelProvider(const IFdtModelProviderPtr& provider) {
  modelProvider_ = provider;
  // A container that cannot be read and one that does not implement IFdtAuditTrail end alike, in a
  // null pointer, which counts as a frame without an audit trail.
  frameAuditTrail_ = provider ? TryValue([&] { return std::dynamic_pointer_cast<IFdtAuditTrail>(provider->ParentContainer()); })
                                    .value_or(nullptr)
                              : nullptr;
  if (!frameAuditTrail_) {
    mode_ = 0;
  } else {
    const auto& settings = StdCodeParams();
    mode_ = settings ? settings->PrmAuditTrailMode() : 0;
    offlineConverter_ = std::make_shared<clsXmlConverter>();
    offlineConverter_->SetComponentModel(provider->OfflineComponentsObject());
    onlineConverter_ = std::make_shared<clsXmlConverter>();
    onlineConverter_->SetComponentModel(provider->OnlineComponentsObject());
  }
  transactionGranted_ = false;
}

// The converters stay, so documents can still be built afterwards.
void CAuditTrailManager::Deinitialize() {
  frameAuditTrail_.reset();
  modelProvider_.reset();
}

bool CAuditTrailManager::OnStartTransaction(const std::string& InvokeID) {
  if (!frameAuditTrail_) return false;
  if (!transactionId_.empty()) return transactionGranted_;  // joins the open transaction
  transactionGranted_ = frameAuditTrail_->OnStartTransaction(SystemTag());
  // After a refusal the ID stays empty, so the next start asks the frame again.
  if (transactionGranted_) transactionId_ = InvokeID;
  return transactionGranted_;
}

bool CAuditTrailManager::OnEndTransaction(const std::string& InvokeID) {
  if (!frameAuditTrail_ || !transactionGranted_) return false;
  // If "A" opened and "B" joined, the end of "B" returns true without reaching the frame. Joins
  // are not counted: the first end with "A" closes the transaction for both.
  if (transactionId_.empty() || InvokeID != transactionId_) return true;  // only the opener ends it
  transactionId_.clear();
  // Events outside a transaction are not granted: the next start asks the frame again.
  transactionGranted_ = false;
  return frameAuditTrail_->OnEndTransaction(SystemTag());
}

void CAuditTrailManager::OnAuditTrailEvent(const std::string& Document) {
  // An event outside a granted transaction is dropped without an error.
  if (frameAuditTrail_ && transactionGranted_) frameAuditTrail_->OnAuditTrailEvent(SystemTag(), Document);
}

std::string CAuditTrailManager::GetAuditTrailDeviceVariableEventDocument(const DDVariablePtr& Variable,
                                                                         const std::string& LabelPath,
                                                                         const Variant& NewValue, const Variant& OldValue) {
  // Device values use the converter with the online components, instance values and function texts
  // the offline one. Until a trail was found there is no converter and the document is empty.
  return onlineConverter_ ? onlineConverter_->xmlAUTDeviceVariableEvents(Variable, LabelPath, NewValue, OldValue) : "";
}

std::string CAuditTrailManager::GetAuditTrailInstanceVariableEventDocument(const DDVariablePtr& Variable,
                                                                           const std::string& LabelPath,
                                                                           const Variant& NewValue,
                                                                           const Variant& OldValue) {
  return offlineConverter_ ? offlineConverter_->xmlAUTInstanceVariableEvents(Variable, LabelPath, NewValue, OldValue)
                           : "";
}

std::string CAuditTrailManager::GetAuditTrailFunctionEventDocument(const std::string& Text) {
  return offlineConverter_ ? offlineConverter_->xmlAUTFunctionEvents(Text) : "";
}

}  // namespace qv
