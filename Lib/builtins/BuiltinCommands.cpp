// CDDBuiltinLib: sending HART commands from a method, the status masks that decide abort and
// retry, and the additional status of command 48.

#include "Lib/builtins/CDDBuiltinLib.h"
#include "Lib/common/API32Helpers.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/ICommandExecuteOutcome.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IMethodOutcomeRecord.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/dtm/DTMOnlineState.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDLocalValue.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/hart/HartCodes.h"

namespace qv {

namespace {
constexpr const char* kSource = "DtmCoreLib.CDDBuiltinLib";
constexpr std::int32_t kCommandNotFound = 1006;
constexpr std::uint8_t kMoreStatusAvailable = 0x10;
// Leaves out bit 7, so setting the handling of all response codes does not change that of the top
// bit.
constexpr std::uint8_t kAllResponseCodes = 0x7F;
constexpr std::uint8_t kAllDataBits = 0xFF;

// Falls back to 1 when the command, its list or the first entry cannot be had. The error raised
// inside serves only to reach that fallback.
std::int16_t FirstTransactionNumber(const DDCommandPtr& command) {
  return TryValue([&]() -> std::int16_t {
           if (!command || !command->Transactions()) RaiseVbError(VbErrorCode::ObjectNotSet);
           return static_cast<std::int16_t>(command->Transactions()->Item(1)->Number());
         })
      .value_or(std::int16_t{1});
}

// Whether a reply item was marked as missing from the reply (not enough bytes received).
bool ReplyLacksValues(const DDTransactionPtr& transaction) {
  const auto& reply = transaction->Reply();
  if (!reply) return false;
  for (const auto& item : *reply) {
    // One marked item is enough. Items that are not variables carry no such mark and are passed
    // over.
    if (item && item->IsVariable() && item->Variable() && item->Variable()->ErrorCode() == kReplyNotEnoughBytesError) {
      return true;
    }
  }
  return false;
}

// A missing holder is an error, since the bytes would otherwise be lost unnoticed.
void Fill(const DDLocalValuePtr& holder, const std::vector<std::uint8_t>& bytes) {
  if (!holder) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  holder->SetBytes(bytes);
}

void Zero(const DDLocalValuePtr& holder) {
  if (!holder) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  for (std::int32_t index = 0; index < holder->Size(); ++index) holder->SetElement(index, 0);
}
}  // namespace

// Moves the given bits into the abort mask, the retry mask or neither, so a bit set here is never
// left in both. With abortMask 0x0F, setting 0x06 to kRetry leaves abortMask 0x09 and adds 0x06 to
// retryMask. An unknown handling changes nothing.
void CDDBuiltinLib::SetStatusMask(StatusMask& mask, std::uint8_t bits, std::int32_t handling) {
  switch (handling) {
    case kIgnore:
      mask.abortMask &= static_cast<std::uint8_t>(~bits);
      mask.retryMask &= static_cast<std::uint8_t>(~bits);
      break;
    case kAbort:
      mask.abortMask |= bits;
      mask.retryMask &= static_cast<std::uint8_t>(~bits);
      break;
    case kRetry:
      mask.abortMask &= static_cast<std::uint8_t>(~bits);
      mask.retryMask |= bits;
      break;
    default:
      break;
  }
}

void CDDBuiltinLib::SetRespCode(std::uint8_t Mask, std::int32_t Handling) {
  // The index is the position of the byte in the status: 0 response code, 1 communication status,
  // 2 device status. EvaluateStatus pairs masks and bytes by this order.
  SetStatusMask(statusMasks_[0], Mask, Handling);
}
void CDDBuiltinLib::SetCommStatus(std::uint8_t Mask, std::int32_t Handling) {
  SetStatusMask(statusMasks_[1], Mask, Handling);
}
void CDDBuiltinLib::SetDeviceStatus(std::uint8_t Mask, std::int32_t Handling) {
  SetStatusMask(statusMasks_[2], Mask, Handling);
}
void CDDBuiltinLib::SetAllRespCode(std::int32_t Handling) { SetRespCode(kAllResponseCodes, Handling); }
// The Xmtr masks are kept apart from the ones above: GetMoreStatus judges its replies by them,
// while Exchange uses the ordinary ones.
void CDDBuiltinLib::SetXmtrRespCode(std::uint8_t Mask, std::int32_t Handling) {
  SetStatusMask(xmtrStatusMasks_[0], Mask, Handling);
}
void CDDBuiltinLib::SetXmtrCommStatus(std::uint8_t Mask, std::int32_t Handling) {
  SetStatusMask(xmtrStatusMasks_[1], Mask, Handling);
}
void CDDBuiltinLib::SetXmtrDeviceStatus(std::uint8_t Mask, std::int32_t Handling) {
  SetStatusMask(xmtrStatusMasks_[2], Mask, Handling);
}
void CDDBuiltinLib::SetXmtrAllRespCode(std::int32_t Handling) { SetXmtrRespCode(kAllResponseCodes, Handling); }

void CDDBuiltinLib::SetXmtrData(std::uint8_t ByteNr, std::uint8_t Mask, std::int32_t Handling) {
  // The byte number comes from the method, so it is checked before it indexes the array.
  if (ByteNr >= xmtrDataMasks_.size()) RaiseVbError(VbErrorCode::SubscriptOutOfRange, kSource);
  SetStatusMask(xmtrDataMasks_[ByteNr], Mask, Handling);
}

void CDDBuiltinLib::SetXmtrAllData(std::int32_t Handling) {
  for (auto& mask : xmtrDataMasks_) SetStatusMask(mask, kAllDataBits, Handling);
}

DDDefinitionPtr CDDBuiltinLib::FindCommandDefinition(std::int32_t number) {
  // Remembers the last command found, which spares a method that repeats a command the walk
  // through the database. A failed search is not remembered and walks again next time.
  if (number == lastCommandNumber_) return lastCommandDefinition_;
  const auto database = Database();
  const auto kernel = Kernel();
  std::int32_t position = 0;
  // Each search starts one behind the last hit; -1 says that no command is left.
  while ((position = database->FindNextObject(position + 1, DDItemKind::Command)) != -1) {
    if (position <= 0) continue;
    const auto entry = database->Object(Variant(position));
    const auto definition = entry ? entry->ObjectDefinition() : nullptr;
    if (!definition) continue;
    const auto command = kernel->GetSafeCommand(definition);
    if (command && command->Number() == number) {
      // Number and definition change together, as the shortcut at the top relies on their
      // belonging to each other.
      lastCommandNumber_ = static_cast<std::int16_t>(number);
      lastCommandDefinition_ = definition;
      return definition;
    }
  }
  return nullptr;
}

void CDDBuiltinLib::EvaluateStatus(const std::array<StatusMask, 3>& masks, const DDLocalValuePtr& status,
                                   std::int32_t handling) {
  bool retry = false;
  for (std::size_t entry = 0; entry < masks.size(); ++entry) {
    // A holder with fewer than three bytes reads as 0 in the missing places, which matches no
    // mask.
    const std::uint8_t value =
        static_cast<std::int32_t>(entry) < status->Size() ? status->Element(static_cast<std::int32_t>(entry)) : 0;
    // Abort is only ever set here, never cleared, so it outlasts later exchanges. Retry is worked
    // out afresh from each status.
    if (value & masks[entry].abortMask) isAbort_ = true;
    if (value & masks[entry].retryMask) retry = true;
  }
  isRetry_ = retry;
  // The no-device handling adds to what the masks decided. If it is neither abort nor retry, their
  // verdict stands.
  if (biRc_ == kCommNoDevice) {
    if (handling == kAbort) isAbort_ = true;
    if (handling == kRetry) isRetry_ = true;
  }
}

// Whether the connection's online state says that no device answers.
bool CDDBuiltinLib::DeviceGone() const {
  // A state that cannot be read counts as a device that is still there.
  return TryValue([&] {
           const auto state = Kernel()->GetVariable(DDDefinition::Create(LibraryItem::DTMOnlineState, DDItemKind::Variable));
           return state && state->Value().ToLong() == DTMOnlineStateNoDevice;
         })
      .value_or(false);
}

// The send's own outcome, whatever its relations and reads sent after it; a device lost during the
// send (a nested transaction found none) counts as the send's own loss.
TransactionOutcome CDDBuiltinLib::SendOwn(const DDCommandPtr& command, std::int16_t transactionNumber) {
  // Must be read before the send: a device that was already gone is not counted as lost by this
  // send, and the result then stays as the kernel gave it.
  const bool present = !DeviceGone();
  TransactionOutcome outcome = ExecuteCommandWithOutcome(Kernel(), command, transactionNumber);
  if (present && outcome.result != kCommNoDevice && DeviceGone()) outcome.result = kCommNoDevice;
  sendStatus_ = outcome.status;
  // Whoever judges the run reads its last send from the component model, once this library is gone.
  if (const auto record = std::dynamic_pointer_cast<IMethodOutcomeRecord>(componentModel_)) {
    // Recording is a side task; if it fails, the finished send still counts.
    TryStep([&] { record->SetMethodLastSend({command->Number(), outcome.result, outcome.status[0], outcome.status[1]}); });
  }
  return outcome;
}

// Sends one transaction, repeats it while the status asks for a retry, and returns the last
// result. Besides the status bytes it leaves isAbort_, isRetry_, replyCutShort_ and
// outcomeUnknown_ behind, which describe the last exchange, except that an abort set earlier
// remains.
std::int32_t CDDBuiltinLib::Exchange(const DDCommandPtr& command, std::int16_t transactionNumber,
                                     const DDTransactionPtr& transaction, const DDLocalValuePtr& status) {
  // Checked ahead of the loop, so no request goes out whose status could not be handed back.
  if (!componentModel_->HARTComm() || !status) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  std::int32_t exchanges = 0;
  do {
    // A command the kernel did not send (a request value it cannot carry) failed like one the
    // wrapper could not send: the status handling ends the run, through its abort method.
    sendStatus_ = {0, 0, 0};
    // A link that had ended before the send took no request.
    const bool linkOpen = !TryValue([&] { return componentModel_->HARTComm()->LinkEnded(); }).value_or(false);
    const auto outcome = TryValue([&] { return SendOwn(command, transactionNumber); });
    // The send's own status: the reply items may hold what a nested read of its completion met,
    // or an earlier reply's when this one got none.
    auto bytes = outcome ? outcome->status : StatusBytes{0, 0, 0};
    // An empty outcome means that the send raised an error; it is turned into a failed
    // communication and the loop goes on to judge it.
    biRc_ = outcome ? outcome->result : kCommFailed;
    const bool sent = outcome.has_value();
    // Both status bytes are clean, yet the result is a failure and reply items are missing: the
    // device answered, but too briefly. Only a request that was sent qualifies, as the items could
    // otherwise stem from an earlier reply.
    replyCutShort_ = sent && biRc_ == kCommFailed && bytes[0] == 0 && bytes[1] == 0 && ReplyLacksValues(transaction);
    // No reply the device's own status judges (none, or one that could not be read) to a request
    // that reached the channel and went out: one the link's end kept from the wire took nothing.
    const bool unanswered =
        sent && linkOpen && !outcome->linkEnded && CommDeviceLost(biRc_) && !outcome->answeredLocally;
    // In both cases the device may have carried out the request although no complete answer tells
    // so.
    outcomeUnknown_ = replyCutShort_ || unanswered;
    // A transaction that was not sent (or not answered) is reported as a failed communication,
    // never as a success. (A device that does not answer is the no-device handling's to judge.)
    if (biRc_ != kCommSuccess && biRc_ != kCommNoDevice && bytes[0] == 0 && bytes[1] == 0)
      bytes[1] = HartResponseCode::CommunicationErrorFlag;
    // A send that raised an error arrives here as 0, CommunicationErrorFlag, 0, so the
    // communication status mask decides what follows. This must happen before EvaluateStatus,
    // which reads the holder and not the local bytes.
    status->SetBytes({bytes[0], bytes[1], bytes[2]});
    EvaluateStatus(statusMasks_, status, noDeviceHandling_);
    // Counting the first send too, retryCount_ = 2 allows three exchanges: the loop repeats at 1
    // and 2 and stops at 3. An abort ends it earlier, even if a retry was asked for as well.
    ++exchanges;
  } while (!isAbort_ && isRetry_ && exchanges <= retryCount_);
  return biRc_;
}

// An unknown command or transaction is reported to the user and gives -1 without anything being
// sent; the holder and the flags of the last send stay as they were.
std::int32_t CDDBuiltinLib::SendTrans(std::int16_t CmdNumber, std::int16_t Transaction,
                                      const DDLocalValuePtr& CmdStatus) {
  const auto definition = FindCommandDefinition(CmdNumber);
  if (!definition) {
    ReportMessage(kCommandNotFound, {{"s", Variant(std::int32_t{CmdNumber})}});
    return -1;
  }
  // A kernel error becomes a null command here, so it ends in the same message as a transaction
  // number that does not exist.
  const auto command = TryValue([&] { return Kernel()->GetCommand(definition); }).value_or(nullptr);
  const auto transaction = TryValue([&]() -> DDTransactionPtr {
                             if (!command || !command->Transactions()) return nullptr;
                             return command->Transactions()->Find(Transaction);
                           }).value_or(nullptr);
  if (!transaction) {
    ReportMessage(kCommandNotFound,
                  {{"s", Variant(std::to_string(CmdNumber) + ", Transaction " + std::to_string(Transaction))}});
    return -1;
  }
  return Exchange(command, Transaction, transaction, CmdStatus);
}

std::int32_t CDDBuiltinLib::Send(std::int16_t CmdNumber, const DDLocalValuePtr& CmdStatus) {
  const auto definition = FindCommandDefinition(CmdNumber);
  if (!definition) {
    ReportMessage(kCommandNotFound, {{"s", Variant(std::int32_t{CmdNumber})}});
    return -1;
  }
  const auto command = TryValue([&] { return Kernel()->GetCommand(definition); }).value_or(nullptr);
  // SendTrans looks the definition up again, but finds it remembered from the search above.
  return SendTrans(CmdNumber, FirstTransactionNumber(command), CmdStatus);
}

std::int32_t CDDBuiltinLib::SendCommand(std::int16_t CmdNumber) {
  // The status is not passed back to the caller, but Exchange insists on a holder, and three bytes
  // are what it writes and judges.
  return Send(CmdNumber, std::make_shared<DDLocalValue>(3));
}

std::int32_t CDDBuiltinLib::SendCommandTrans(std::int16_t CmdNumber, std::int16_t Transaction) {
  return SendTrans(CmdNumber, Transaction, std::make_shared<DDLocalValue>(3));
}

// Completes the extended sends. After a failure the two additional holders stay untouched; after a
// success they are either read from the device or cleared.
std::int32_t CDDBuiltinLib::MoreStatusStep(std::int32_t result, const DDLocalValuePtr& status,
                                           const DDLocalValuePtr& moreStatus, const DDLocalValuePtr& moreInfo) {
  if (result != kCommSuccess) return result;
  if (status && status->Size() > 2 && (status->Element(2) & kMoreStatusAvailable)) {
    // The result of the additional read replaces that of the command, so a caller may see a
    // failure although its own command succeeded.
    return GetMoreStatus(moreStatus, moreInfo);
  }
  // Cleared so that values of an earlier call are not taken for this one's.
  Zero(moreStatus);
  Zero(moreInfo);
  return result;
}

std::int32_t CDDBuiltinLib::ExtSendCommand(std::int16_t CmdNumber, const DDLocalValuePtr& CmdStatus,
                                           const DDLocalValuePtr& MoreDataStatus,
                                           const DDLocalValuePtr& MoreDataInfo) {
  // Send runs before the body of MoreStatusStep, and CmdStatus points to the holder it fills, so
  // the step already sees the new status bytes.
  return MoreStatusStep(Send(CmdNumber, CmdStatus), CmdStatus, MoreDataStatus, MoreDataInfo);
}

std::int32_t CDDBuiltinLib::ExtSendCommandTrans(std::int16_t CmdNumber, std::int16_t Transaction,
                                                const DDLocalValuePtr& CmdStatus,
                                                const DDLocalValuePtr& MoreDataStatus,
                                                const DDLocalValuePtr& MoreDataInfo) {
  return MoreStatusStep(SendTrans(CmdNumber, Transaction, CmdStatus), CmdStatus, MoreDataStatus, MoreDataInfo);
}

std::int32_t CDDBuiltinLib::GetMoreStatus(const DDLocalValuePtr& MoreDataStatus,
                                          const DDLocalValuePtr& MoreDataInfo) {
  // This takes the single remembered place, so the next ordinary command is searched for in the
  // database again.
  const auto definition = FindCommandDefinition(HartCommand::ReadAdditionalDeviceStatus);
  if (!definition) {
    ReportMessage(kCommandNotFound, {{"s", Variant(std::int32_t{HartCommand::ReadAdditionalDeviceStatus})}});
    return -1;
  }
  if (!componentModel_->HARTComm()) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  const auto command = TryValue([&] { return Kernel()->GetCommand(definition); }).value_or(nullptr);
  const std::int16_t transaction = FirstTransactionNumber(command);
  std::int32_t exchanges = 0;
  do {
    const TransactionOutcome outcome = SendOwn(command, transaction);
    const auto& status = outcome.status;
    // Both holders are filled on each exchange, so after retries they show the last reply.
    Fill(MoreDataStatus, {status[0], status[1], status[2]});
    Fill(MoreDataInfo, outcome.data);
    biRc_ = outcome.result;
    const auto found = command && command->Transactions() ? command->Transactions()->Find(transaction) : nullptr;
    replyCutShort_ = biRc_ == kCommFailed && status[0] == 0 && status[1] == 0 && found && ReplyLacksValues(found);
    // Judged by the Xmtr masks and their own no-device handling, so a method can ignore here what
    // would abort an ordinary send.
    EvaluateStatus(xmtrStatusMasks_, MoreDataStatus, xmtrNoDeviceHandling_);
    ++exchanges;
  } while (!isAbort_ && isRetry_ && exchanges <= retryCount_);
  // Retries used up without success end in an abort: with retryCount_ = 2, a third reply that
  // still asks for a retry gives 3 > 2. If isAbort_ is already set, Abort is not called from here.
  if (isRetry_ && exchanges > retryCount_ && !isAbort_) Abort(false);
  return biRc_;
}

}  // namespace qv
