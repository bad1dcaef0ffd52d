#include "frame/host/session/CarriedInErrors.h"

#include "frame/commdtm/IChannelDiagnostics.h"
#include "frame/host/session/DtmInstance.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/ITransactionVerdictRecord.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

std::shared_ptr<CarriedInErrors> CarriedInErrors::Of(const DtmInstance& dtm) {
  auto carried = std::make_shared<CarriedInErrors>();
  const auto provider = dtm.As<IFdtModelProvider>();
  if (!provider) return carried;
  const auto online = TryValue([&] { return provider->OnlineComponentsObject(); }).value_or(nullptr);
  carried->errors_ = FailedValueErrors(online);
  carried->judged_ = std::dynamic_pointer_cast<ITransactionVerdictRecord>(online);
  carried->offline_ = TryValue([&] { return provider->OfflineComponentsObject(); }).value_or(nullptr);
  return carried;
}

bool CarriedInErrors::OfThisRun(const std::string& name, const HeldError& error, const IChannelDiagnostics* channel) {
  const auto carried = errors_.find(name);
  const auto offline = offline_.lock();
  if (carried == errors_.end() || !channel || channel->LinkEnded() || !offline) return true;
  // The DTM's own verdict on the reply it judged last, whose values are the ones shown now.
  const auto record = judged_.lock();
  const JudgedTransaction last =
      record ? TryValue([&] { return record->LastJudgedTransaction(); }).value_or(JudgedTransaction{})
             : JudgedTransaction{};
  if (carried->second == error && last.answeredWithoutError) return false;
  const std::int32_t command = last.command;
  if (command < 0) return false;
  const auto key = std::make_pair(command, name);
  auto found = carries_.find(key);
  if (found == carries_.end()) found = carries_.emplace(key, CommandCarriesValue(offline, command, name)).first;
  return found->second;
}

}  // namespace qv
