/*
 * Keeps a list of variables whose latest shown read failed, each with a cause in English. Attach
 * sets up a watch and registers it for the model's callbacks; ShowObject then adds, updates or
 * removes an entry for each variable shown. Errors carried in from an earlier run are filtered out
 * through an object that may be shared with other watches, and the channel supplies the cause once
 * its link has ended.
 */
#include "frame/host/session/RefusedValueWatch.h"
#include "frame/host/session/ValueOfItsOwn.h"

#include <algorithm>

#include "frame/host/common/ReadFailure.h"
#include "frame/commdtm/IChannelDiagnostics.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/session/LostConnection.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/com/CreateObject.h"
#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDComponents.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr const char* kDisplayTextClass = "DtmCoreLib.CDDDisplayText";

}  // namespace

std::shared_ptr<RefusedValueWatch> RefusedValueWatch::Attach(const DtmInstance& dtm,
                                                             std::shared_ptr<IChannelDiagnostics> channel,
                                                             std::shared_ptr<CarriedInErrors> carriedIn) {
  auto watch = std::make_shared<RefusedValueWatch>();
  watch->channel_ = std::move(channel);
  watch->carriedIn_ = carriedIn ? std::move(carriedIn) : CarriedInErrors::Of(dtm);
  watch->texts_ = TryValue([] { return CreateObjectAs<IDDDisplayText>(kDisplayTextClass); }).value_or(nullptr);
  // Registered last, so that a callback finds the channel, the carried-in errors and the texts
  // already set.
  watch->registration_.Register(dtm, watch);
  return watch;
}

void RefusedValueWatch::Detach() { registration_.Release(); }

void RefusedValueWatch::ShowObject(const DDObjectPtr& object) {
  const auto definition = object ? object->ObjectDefinition() : nullptr;
  const auto variable = definition ? object->MakeVariable() : nullptr;
  if (!variable || !IsValueOfItsOwn(definition->Name())) return;
  const std::string name = definition->Name();
  const auto known = std::find_if(refusals_.begin(), refusals_.end(),
                                  [&](const Refusal& refusal) { return refusal.variable == name; });
  // A value read later is no longer refused.
  if (variable->ErrorCode() == 0) {
    carriedIn_->Got(name);
    // An error code of 0 is not enough: without a valid value the earlier refusal stays listed.
    if (known != refusals_.end() && variable->ValueValid()) refusals_.erase(known);
    return;
  }
  // The error the data set kept from an earlier run, shown again by a lookup, is no refusal of this one.
  if (known == refusals_.end() &&
      !carriedIn_->OfThisRun(name, {variable->ErrorCode(), variable->ErrorText()}, channel_.get()))
    return;
  // The cause in the words every path uses for it.
  const std::string english =
      texts_ ? TryValue([&] { return texts_->LanguageText(variable->ErrorText(), "en"); }).value_or("")
             : variable->ErrorText();
  const RequestCause why = RequestCauseOf(kCommFailed, variable->ErrorCode(), english);
  std::string cause = RequestCauseText(why, variable->ErrorCode(), english);
  // With no text to show, the number is given instead, so code 5 reads "error 5".
  if (why == RequestCause::Failed && english.empty()) cause = "error " + std::to_string(variable->ErrorCode());
  // No request goes out once the link ended: a value failed before keeps its cause.
  if (why == RequestCause::NoAnswer && channel_ && channel_->LinkEnded()) {
    if (known != refusals_.end()) return;
    // Reached only by a value with no refusal yet, which therefore gets the channel's account
    // instead of a plain missing answer.
    cause = ChannelCause(*channel_);
  }
  if (known != refusals_.end()) {
    // Updated in place, so the list keeps the order of first failures and holds one entry per
    // variable.
    known->cause = std::move(cause);
  } else {
    refusals_.push_back({name, std::move(cause)});
  }
}

}  // namespace qv
