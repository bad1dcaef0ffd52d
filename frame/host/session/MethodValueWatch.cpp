/*
 * Collects the errors that values show while a method runs, through ShowObject, which the online
 * model's GUI side calls once Attach has registered the watch. Each error is filed under the
 * command the channel sent last. Two lists grow side by side: one keeps the first failure of a
 * value, the other has an entry for each pair of value and command. The lookups search these lists
 * in order of arrival.
 */
#include "frame/host/session/MethodValueWatch.h"
#include "frame/host/session/ValueOfItsOwn.h"

#include <algorithm>
#include <utility>

#include "frame/commdtm/IChannelDiagnostics.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

std::shared_ptr<MethodValueWatch> MethodValueWatch::Attach(const DtmInstance& dtm,
                                                           std::shared_ptr<IChannelDiagnostics> channel,
                                                           std::set<std::string> failedBefore) {
  auto watch = std::make_shared<MethodValueWatch>();
  // Both are set before the registration, so a value shown from then on already meets the channel
  // and the earlier failures.
  watch->channel_ = std::move(channel);
  watch->failedBefore_ = std::move(failedBefore);
  watch->registration_.Register(dtm, watch);
  return watch;
}

void MethodValueWatch::Detach() { registration_.Release(); }

void MethodValueWatch::ShowObject(const DDObjectPtr& object) {
  const auto definition = object ? object->ObjectDefinition() : nullptr;
  if (!definition || definition->Kind() != DDItemKind::Variable) return;
  const std::string& name = definition->Name();
  // The DTM's own items and the status every reply carries are no values of a method.
  if (!IsValueOfItsOwn(name)) return;
  const auto variable = TryValue([&] { return object->MakeVariable(); }).value_or(nullptr);
  if (!variable || variable->ErrorCode() == 0) return;
  const std::int32_t sent = channel_ ? channel_->LastCommand() : -1;
  // Suppose a value failed before the run and its read command is 3: shown with its error after
  // command 9 it is skipped, after command 3 it is recorded. The test for a negative number comes
  // first because ReadCommandOf also gives -1 for unknown, and two unknowns must not pass as a
  // match.
  if (failedBefore_.count(name) && (sent < 0 || sent != ReadCommandOf(definition))) return;
  const Failure failure{name, sent, channel_ ? channel_->SentCount() : 0, variable->ErrorCode(), variable->ErrorText()};
  // Shown again while the same command is out, the error its reply gave counts.
  const auto atThisCommand = std::find_if(atEachCommand_.begin(), atEachCommand_.end(),
                                          [&](const Failure& f) { return f.name == name && f.command == sent; });
  // Shown at command 3 with error 5, again at 3 with error 7, then at 9, a value has two entries
  // here, the first now with error 7. Its entry in failures_ keeps command 3 and error 5. The send
  // count stays that of the first showing in both lists.
  if (atThisCommand == atEachCommand_.end()) {
    atEachCommand_.push_back(failure);
  } else {
    atThisCommand->errorCode = failure.errorCode;
    atThisCommand->errorText = failure.errorText;
  }
  if (Find(name) == failures_.end()) failures_.push_back(failure);
}

// The pointer leads into the vector, so it holds only until ShowObject adds another failure.
const MethodValueWatch::Failure* MethodValueWatch::FirstFailureAt(std::int32_t command) const {
  const auto found = std::find_if(atEachCommand_.begin(), atEachCommand_.end(),
                                  [command](const Failure& failure) { return failure.command == command; });
  return found == atEachCommand_.end() ? nullptr : &*found;
}

std::int32_t MethodValueWatch::ReadCommandOf(const DDDefinitionPtr& definition) const {
  const auto model = registration_.Model();
  // Each step may come out empty (no model, no kernel, no read command), and all of them end in
  // -1.
  const auto kernel = model ? TryValue([&] { return model->DDKernelExtension(); }).value_or(nullptr) : nullptr;
  const auto read =
      kernel ? TryValue([&] { return kernel->FindReadCommand(definition, nullptr); }).value_or(nullptr) : nullptr;
  return read && read->Command() ? read->Command()->Number() : -1;
}

std::int32_t MethodValueWatch::FailedBy(const std::string& name) const {
  const auto found = Find(name);
  return found == failures_.end() ? -1 : found->command;
}

// As with FirstFailureAt, a failure added later can leave this pointer dangling; copy what has to
// last.
const MethodValueWatch::Failure* MethodValueWatch::FirstFailureOf(const std::string& name) const {
  const auto found = Find(name);
  return found == failures_.end() ? nullptr : &*found;
}

std::vector<MethodValueWatch::Failure>::const_iterator MethodValueWatch::Find(const std::string& name) const {
  return std::find_if(failures_.begin(), failures_.end(), [&](const Failure& failure) { return failure.name == name; });
}

}  // namespace qv
