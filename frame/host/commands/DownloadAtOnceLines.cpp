#include "frame/host/commands/DownloadAtOnceLines.h"

#include <cstdint>
#include <vector>

#include "frame/host/common/EchoedInput.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/session/ChangedValues.h"
#include "frame/host/session/FailedValue.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/hart/HartCodes.h"

namespace qv {

struct DownloadAtOnceLines::Changes {
  enum class Outcome { NotTaken, MayHaveTaken, Taken };
  struct Change {
    std::string caption;
    std::int32_t writtenBy = -1;
    Outcome outcome = Outcome::NotTaken;
  };
  std::vector<Change> list;
  std::string leftAlone;
  int takenWrites = 0;
  bool over = false;  // the download ended: nothing more is made ready

  // Every change the command writes goes to the outcome (a change taken stays taken); whether one did.
  bool Mark(std::int32_t command, Outcome outcome) {
    if (over) return false;
    bool marked = false;
    for (auto& change : list) {
      if (change.writtenBy != command || change.outcome == Outcome::Taken) continue;
      change.outcome = outcome;
      marked = true;
    }
    return marked;
  }

  std::string Clause() const {
    std::vector<std::string> taken, mayHaveTaken;
    for (const auto& change : list) {
      if (change.outcome == Outcome::Taken) taken.push_back(change.caption);
      if (change.outcome == Outcome::MayHaveTaken) mayHaveTaken.push_back(change.caption);
    }
    return DownloadChangesClause(taken, mayHaveTaken, taken.size() < list.size());
  }

  void MakeReady() const {
    const std::string clause = Clause();
    InterruptRequest::KeepReadyForEndingAtOnce(clause.empty() ? std::vector<std::string>{}
                                                              : std::vector<std::string>{clause + "; " + leftAlone});
  }
};

namespace {

// The device did what the reply answers: success or a warning.
bool Taken(const HartTransactionResult& result) {
  if (result.status != HartTransportStatus::Answered || IsCommunicationErrorSummary(result.firstStatus)) return false;
  return result.firstStatus == HartResponseCode::Success || IsWarningResponseCode(result.firstStatus);
}

// The reply leaves it open whether the device did it: none came, or it works on it still.
bool OutcomeUnknown(const HartTransactionResult& result) {
  if (result.status != HartTransportStatus::Answered) return true;
  return result.firstStatus == HartResponseCode::DelayedResponseInitiated ||
         result.firstStatus == HartResponseCode::DelayedResponseRunning;
}

}  // namespace

DownloadAtOnceLines::DownloadAtOnceLines(const IFdtModelProviderPtr& provider, const std::string& file)
    : changes_(std::make_shared<Changes>()) {
  const auto model =
      provider ? TryValue([&] { return provider->OfflineComponentsObject(); }).value_or(nullptr) : nullptr;
  const auto kernel = KernelOf(model);
  for (const auto& name : ChangedValues::MarkedIn(provider).Names())
    changes_->list.push_back({ValueCaption(model, name), WriteCommandOf(kernel, name)});
  changes_->leftAlone = EscapedText(file) + " was left as it was";
}

DownloadAtOnceLines::~DownloadAtOnceLines() {
  changes_->over = true;
  InterruptRequest::KeepReadyForEndingAtOnce({});
}

std::string DownloadAtOnceLines::TakeClause() const { return changes_->Clause(); }

TransportWatch DownloadAtOnceLines::Watch() const {
  using Outcome = Changes::Outcome;
  return {[changes = changes_](std::int32_t command) {
            if (changes->Mark(command, Outcome::MayHaveTaken)) changes->MakeReady();
          },
          [changes = changes_](std::int32_t command, const HartTransactionResult& result) {
            const Outcome outcome = Taken(result)            ? Outcome::Taken
                                    : OutcomeUnknown(result) ? Outcome::MayHaveTaken
                                                             : Outcome::NotTaken;
            if (!changes->Mark(command, outcome)) return;
            changes->MakeReady();
            if (outcome != Outcome::Taken) return;
            // Both Ctrl-Cs of an end at once, for tests of the program.
            InterruptRequest::TestPointTwice(("download-taken-" + std::to_string(++changes->takenWrites)).c_str());
          }};
}

}  // namespace qv
