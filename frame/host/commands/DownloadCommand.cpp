#include "frame/host/commands/DownloadCommand.h"

#include <ostream>
#include <vector>

#include "frame/host/session/DtmInstance.h"
#include "frame/host/console/DtmMessages.h"
#include "frame/host/common/HostExitCode.h"
#include "frame/host/common/EchoedInput.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/console/TerminalProgress.h"
#include "frame/host/session/ChangedValues.h"
#include "frame/host/session/FailedValue.h"
#include "frame/host/session/LostConnection.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDCommWrapper.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/errors/ComError.h"

namespace qv {

namespace {

// The DTM went offline, or its last transaction got no valid reply (unless that was the end read
// of the polling address, which fails nothing).
bool CommunicationLost(DtmInstance& dtm, bool endReadFailed) {
  if (dtm.Frame().Online() == false) return true;
  if (endReadFailed) return false;
  const auto provider = dtm.As<IFdtModelProvider>();
  const auto online = provider ? provider->OnlineComponentsObject() : nullptr;
  const auto wrapper = online ? online->HARTComm() : nullptr;
  return wrapper && CommDeviceLost(wrapper->LastResult());
}

// A write refused, cut short or answered with a warning but no values that the command's first
// value names although the data set
// changed another value the command carries: named by the change. A refusal whose text names a
// value keeps that value.
void CaptionByTheChange(const IFdtModelProviderPtr& provider, const ChangedValues& changed, FailedValue& failed) {
  if (!failed.write || failed.command < 0 || changed.Holds(failed.name) || failed.namedByTheRefusal) return;
  if (failed.cause != RequestCause::Refused && failed.cause != RequestCause::CutShort &&
      failed.cause != RequestCause::WarningNoValues)
    return;
  const auto online = provider ? provider->OnlineComponentsObject() : nullptr;
  if (failed.caption != ValueCaption(online, failed.name)) return;
  // A reply cut short may have left taken only a change its send carried, which holds its error.
  const bool cut = failed.cause == RequestCause::CutShort;
  const auto sent = cut ? FailedValueNames(online) : std::set<std::string>{};
  const std::string change = changed.FirstStillMarkedOf(provider, failed.command, cut ? &sent : nullptr);
  if (change.empty()) return;
  failed.name = change;
  failed.caption = ValueCaption(online, change);
}

}  // namespace

std::string DownloadCommand::Named(const std::string& stoppedAnswering) const {
  return context_.channel ? WithLostConnection(stoppedAnswering, *context_.channel) : stoppedAnswering;
}

int DownloadCommand::Run() {
  auto& dtm = context_.dtm;
  std::optional<InterruptRequest> own;
  if (!context_.interrupt) own.emplace();
  const InterruptRequest& interrupt = context_.interrupt ? *context_.interrupt : *own;
  const auto provider = dtm.As<IFdtModelProvider>();
  const auto changed = ChangedValues::MarkedIn(provider);
  const bool downloaded = dtm.Download(context_.timeoutMs, [&] { return interrupt.Count(); });
  const bool endReadFailed = context_.downloadEnded && context_.downloadEnded();
  const auto release = [&](int exitCode) {
    dtm.Release();
    return exitCode;
  };
  // A download that stopped part way: the changes the device took (the end cleared their marks).
  const auto taken = changed.NoLongerMarkedIn(provider);
  const bool someNotTaken = taken.size() < changed.Count();
  const auto withTaken = [&](const std::string& line) {
    const std::string clause = DownloadChangesClause(taken, {}, someNotTaken);
    return clause.empty() ? line : WithClause(line, clause);
  };
  const std::string leftAlone = EscapedText(context_.file) + " was left as it was";
  // The file saved: what stays marked in it, else that it holds what the device took.
  const auto withSaved = [&](const std::string& line) {
    if (someNotTaken) return WithClause(line, "the values not written stay marked in " + EscapedText(context_.file));
    if (!taken.empty()) return WithClause(line, EscapedText(context_.file) + " was saved with them");
    return line;
  };
  // A Ctrl-C names what the device took as an end at once does, the write it waited for included.
  const auto cancelled = [&] {
    const std::string clause = context_.takeClause ? context_.takeClause() : std::string();
    const std::string line = clause.empty() ? "download cancelled" : WithClause("download cancelled", clause);
    context_.messages.Release(WithClause(line, leftAlone));
    return release(kExitError);
  };
  if (interrupt.Requested()) return cancelled();
  // No device or another device: the file keeps every mark it had. The cause says it all.
  auto cause = context_.failureCause ? context_.failureCause() : std::nullopt;
  if (!cause && CommunicationLost(dtm, endReadFailed)) cause = RunVerdict{kExitNoDevice, kDeviceStoppedAnswering};
  const bool lostOnTheWay = cause && cause->message == kDeviceStoppedAnswering;
  if (cause && !lostOnTheWay) {
    context_.messages.Drop();
    context_.messages.Release(WithClause(cause->message, leftAlone));
    return release(cause->exitCode);
  }
  // Ctrl-C before the data set is saved leaves it as it was; once it is, it changes nothing.
  if (!InterruptRequest::Settle()) return cancelled();
  // A device lost on the way: the values it confirmed lose their marks, the others keep them. A
  // save that fails after all names what the device took.
  try {
    context_.keep();
  } catch (const ComError& error) {
    context_.messages.Release(WithClause(withTaken(error.Description()), leftAlone));
    return release(kExitError);
  }
  InterruptRequest::TestPointTwice("saved");
  if (lostOnTheWay) {
    context_.messages.Drop();
    context_.messages.Release(withSaved(withTaken(Named(cause->message))));
    return release(cause->exitCode);
  }
  const auto unread = downloaded && context_.unreadValue ? context_.unreadValue() : std::nullopt;
  if (!downloaded || unread) {
    auto failed = unread ? unread : context_.failedValue ? context_.failedValue() : std::nullopt;
    if (failed) CaptionByTheChange(provider, changed, *failed);
    const bool silent = failed && failed->cause == RequestCause::NoAnswer;
    const std::string line = !failed  ? "the download failed"
                             : silent ? Named(std::string(kDeviceStoppedAnswering) + " (" + failed->Text() + ")")
                                      : "the download failed: " + failed->Text();
    context_.messages.Release(withSaved(withTaken(line)));
    return release(failed ? RequestExitCode(failed->cause, failed->write) : kExitError);
  }
  context_.progress.Complete();
  context_.messages.ReleaseBeside({});
  context_.out << "Downloaded " << EscapedText(context_.file) << std::endl;
  return release(kExitDone);
}

}  // namespace qv
