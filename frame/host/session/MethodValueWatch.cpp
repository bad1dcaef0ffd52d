#include "frame/host/session/MethodValueWatch.h"

#include <algorithm>
#include <utility>

#include "frame/commdtm/IChannelDiagnostics.h"
#include "frame/host/session/OnlineModelListener.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

std::shared_ptr<MethodValueWatch> MethodValueWatch::Attach(const DtmInstance& dtm,
                                                           std::shared_ptr<IChannelDiagnostics> channel) {
  auto watch = std::make_shared<MethodValueWatch>();
  watch->channel_ = std::move(channel);
  watch->model_ = RegisterWithOnlineModel(dtm, watch);
  if (!watch->model_.expired()) watch->self_ = watch;
  return watch;
}

void MethodValueWatch::Detach() {
  const auto model = model_.lock();
  model_.reset();
  UnregisterFromOnlineModel(model, self_.lock());
}

void MethodValueWatch::ShowObject(const DDObjectPtr& object) {
  const auto definition = object ? object->ObjectDefinition() : nullptr;
  if (!definition || definition->Kind() != DDItemKind::Variable) return;
  const std::string& name = definition->Name();
  // The DTM's own items and the status every reply carries are no values of a method.
  if (name.starts_with("__KVX__") || name == "response_code" || name == "device_status") return;
  const auto variable = TryValue([&] { return object->MakeVariable(); }).value_or(nullptr);
  if (!variable || variable->ErrorCode() == 0 || Find(name) != failures_.end()) return;
  failures_.push_back({name, channel_ ? channel_->LastCommand() : -1, variable->ErrorCode(), variable->ErrorText()});
}

std::int32_t MethodValueWatch::FailedBy(const std::string& name) const {
  const auto found = Find(name);
  return found == failures_.end() ? -1 : found->command;
}

std::vector<MethodValueWatch::Failure>::const_iterator MethodValueWatch::Find(const std::string& name) const {
  return std::find_if(failures_.begin(), failures_.end(), [&](const Failure& failure) { return failure.name == name; });
}

}  // namespace qv
