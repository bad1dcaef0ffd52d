// The frame's online requests (upload, download, cancel), the user-role check, the bracket of an
// online action and the data-set lock the DTM shares with the frame.

#include <algorithm>

#include "Lib/businessobject/DataSetCleanScope.h"
#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/common/STRING_UTIL.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/components/CDDComponents.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "Lib/stdmodel/DataSetState.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {
// Queues the frame's upload and download requests as jobs and brackets each running action with
// the data-set lock. BeginOnlineAction takes the lock and enters the invoke id in onlineActions_;
// EndOnlineAction removes the id and releases the lock once nothing else uses it. The lock is
// shared with open functions: while activeFunctions_ or onlineActions_ has an entry, it counts as
// held. A lock held by another user is kept in dataSetLockedByOther_ and mirrored into a variable
// of both models.
DDDefinitionPtr Variable(const std::string& name) { return DDDefinition::Create(name, DDItemKind::Variable); }

}  // namespace

// A missing model, a missing variable and a failed read all come back as
// DTMOnlineStateNoConnection, so callers need no error handling of their own.
std::int32_t clsFDT12BusinessObject::GetOnlineState() {
  if (!onlineModel_) return DTMOnlineStateNoConnection;
  return TryValue([&] {
           auto variable = onlineModel_->DDKernel()->GetVariable(Variable(LibraryItem::DTMOnlineState));
           return variable ? variable->Value().ToLong() : DTMOnlineStateNoConnection;
         })
      .value_or(DTMOnlineStateNoConnection);
}

// True means that the job was queued, not that it ran or succeeded. Of the refusals only an
// insufficient user role is told to the frame; a wrong DTM state or an open modal function just
// returns false.
bool clsFDT12BusinessObject::QueueOnlineRequest(const std::string& invokeId, std::int32_t kind) {
  if (!DtmState::TakesOnlineRequests(dtmState_)) return false;
  if (activeModalFunctionId_ != 0) return false;
  if (!UserRoleSufficient()) {
    if (auto events = FrameEvents()) events->OnErrorMessage(systemTag_, kUserRoleTooLow);
    return false;
  }
  // The connect job is started first so that it stands ahead of the transfer that needs the
  // connection.
  if (GetOnlineState() == DTMOnlineStateNotConnected) jobHandler_->StartJob("CONNECT", JobKind::Connect);
  jobHandler_->StartJob(invokeId, kind);
  return true;
}

bool clsFDT12BusinessObject::UploadRequest(const std::string& invokeId, const std::string&) {
  const bool result = QueueOnlineRequest(invokeId, JobKind::Upload);
  TraceFdtCall("UploadRequest(" + invokeId + ") = " + (result ? "True" : "False"));
  return result;
}

bool clsFDT12BusinessObject::DownloadRequest(const std::string& invokeId, const std::string&) {
  const bool result = QueueOnlineRequest(invokeId, JobKind::Download);
  TraceFdtCall("DownloadRequest(" + invokeId + ") = " + (result ? "True" : "False"));
  return result;
}

bool clsFDT12BusinessObject::CancelAction(const std::string& invokeId) {
  if (!DtmState::TakesOnlineRequests(dtmState_)) return false;
  if (!jobHandler_->JobExists(invokeId)) return false;
  jobHandler_->CancelJob(invokeId);
  return true;
}

// Asks the frame for the lock only when no function or action is using it yet; later users join
// the lock already held. A caller must therefore enter itself in the lists after this call: if it
// did so before, the list would not be empty and true would come back without a lock.
bool clsFDT12BusinessObject::LockDataSet() {
  if (!parentContainer_ || !offlineModel_) return false;
  if (!activeFunctions_.empty() || !onlineActions_.empty()) return true;
  if (dataSetLockedByOther_) return false;
  const bool granted = parentContainer_->LockDataSet(systemTag_);
  // A refusal is treated like a lock by another user, here without a name. Further attempts then
  // return false until OnUnlockDataSet clears the flag.
  if (!granted) OnLockDataSet(systemTag_, "");
  return granted;
}

// The mirror of LockDataSet: the caller must have left the lists first, or its own entry makes
// this return false. The save request goes out while the lock is still held.
bool clsFDT12BusinessObject::UnLockDataSet() {
  if (!parentContainer_ || !offlineModel_) return false;
  if (!activeFunctions_.empty() || !onlineActions_.empty()) return false;
  if (dataSetLockedByOther_) return false;
  parentContainer_->SaveRequest(systemTag_);
  return parentContainer_->UnlockDataSet(systemTag_);
}

void clsFDT12BusinessObject::ShowOnlineActionState(std::int32_t state) {
  if (!onlineModel_) return;
  auto database = onlineModel_->DDWorkerDB();
  database->WriteValue(Variable(LibraryItem::OnlineActionState), Variant(std::int16_t(state)));
  // The object is read back after the write, so the GUI is handed the new state.
  if (auto gui = onlineModel_->DDGUI()) gui->ShowObject(database->ReadObject(Variable(LibraryItem::OnlineActionState)));
}

// Needs a matching EndOnlineAction with the same id, which gives back the share of the lock. When
// it returns false nothing was entered, and that later call finds no id to remove.
bool clsFDT12BusinessObject::BeginOnlineAction(const std::string& InvokeID, std::int32_t Kind) {
  if (Kind != JobKind::Upload && Kind != JobKind::Download) return false;
  if (!LockDataSet()) return false;
  // An id is entered once even if it begins twice, because EndOnlineAction erases a single entry;
  // a second one would keep the lock held.
  if (std::find(onlineActions_.begin(), onlineActions_.end(), InvokeID) == onlineActions_.end()) {
    onlineActions_.push_back(InvokeID);
  }
  onlineActionRunning_ = true;
  ShowOnlineActionState(0);
  NotifyFunctionChanged();
  return true;
}

void clsFDT12BusinessObject::EndOnlineAction(const std::string& InvokeID, std::int32_t Kind, bool Success) {
  // Only an action that began holds a share of the lock: one that never began (cancelled while
  // queued, refused) neither saves, nor unlocks, nor ends another running action.
  const auto it = std::find(onlineActions_.begin(), onlineActions_.end(), InvokeID);
  const bool began = it != onlineActions_.end();
  // The id has to go before UnLockDataSet, which refuses while the list has entries. With actions
  // A and B running, ending A leaves B listed and the lock held; ending B releases it.
  if (began) onlineActions_.erase(it);
  if (began && (Kind == JobKind::Upload || Kind == JobKind::Download)) {
    UnLockDataSet();
    if (Success && offlineModel_) {
      if (Kind == JobKind::Upload) DataSetState::SetStorageState(offlineModel_, 0);
      DataSetState::SetDataSetState(offlineModel_, 3);
    }
    onlineActionRunning_ = !onlineActions_.empty();
    NotifyFunctionChanged();
  }
  // This stands outside the check for a begun action: a request that was cancelled while queued
  // also resets the display, provided that no other action runs.
  if (onlineActions_.empty()) ShowOnlineActionState(1);
}

// Writes the state to the offline and the online model, skipping one that does not exist. The
// scope object is created anew for each model and lasts until its write is done.
void clsFDT12BusinessObject::WriteLockState(std::int32_t state) {
  const Variant value{static_cast<std::int16_t>(state)};
  for (const auto& model : {IDDComponentsPtr(offlineModel_), IDDComponentsPtr(onlineModel_)}) {
    if (!model) continue;
    const DataSetCleanScope clean(model);
    model->DDKernel()->WriteVariable(Variable(LibraryItem::DataSetLockState), value);
  }
}

void clsFDT12BusinessObject::OnLockDataSet(const std::string&, const std::string& userName) {
  TraceFdtCall("OnLockDataSet(" + userName + ")");
  // A repeated notice changes nothing, so the user gets one message per lock.
  if (dataSetLockedByOther_) return;
  // The flag is set before the notification, so whoever reacts to it already finds the data set
  // locked.
  dataSetLockedByOther_ = true;
  NotifyFunctionChanged();
  WriteLockState(1);
  if (auto events = FrameEvents()) {
    const std::string text = ReplaceAll(AccessStandardString(24002).ToString(), "%1", userName);
    events->OnErrorMessage(systemTag_, LangText(text, Variant(languageCode_)));
  }
}

// Undoes only a lock that OnLockDataSet recorded; otherwise nothing is written. The return value
// is false in either case.
bool clsFDT12BusinessObject::OnUnlockDataSet(const std::string&, const std::string& userName) {
  TraceFdtCall("OnUnlockDataSet(" + userName + ")");
  if (dataSetLockedByOther_) {
    WriteLockState(0);
    dataSetLockedByOther_ = false;
  }
  return false;
}

void clsFDT12BusinessObject::OnChildParameterChanged(const std::string& systemTag) {
  TraceFdtCall("OnChildParameterChanged(" + systemTag + ")");
}

// The guard uses onlineActionRunning_, which is true from the first BeginOnlineAction until the
// last running action has ended.
void clsFDT12BusinessObject::OnParameterChanged(const std::string&, const std::string& parameter) {
  // An upload or download writes the data set itself.
  if (parameter.empty() || onlineActionRunning_) {
    TraceFdtCall(std::string("OnParameterChanged() = not applied") + (parameter.empty() ? " (empty)" : " (online action)"));
    return;
  }
  // An applied document leaves unavailable only what it does not carry. One the parameter write
  // refuses (observer, data set locked by another user, bad contents) applies nothing, and every
  // value of the data set becomes unavailable: they were changed elsewhere.
  const bool applied = ApplyParameterDocument("FDT", parameter, true);
  if (!applied && offlineModel_) {
    TryStep([&] { offlineModel_->DDWorkerDB()->SetVariableAvailable(nullptr, false); });
  }
  TraceFdtCall(std::string("OnParameterChanged() = ") + (applied ? "True" : "False"));
}

}  // namespace qv
