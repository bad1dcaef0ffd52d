#include "devicemodel/methods/MethodRun.h"

#include <optional>

#include "devicemodel/MethodRegistry.h"
#include "interfaces/IDDBuiltinLib.h"
#include "interfaces/IDDComponents.h"
#include "interfaces/IDDKernel.h"
#include "interfaces/IDDWorkerDB.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv {

MethodRun::MethodRun(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
                     DDObjectPtr& Obj, bool InAbort)
    : kernel_(Kernel), componentModel_(ComponentModel), obj_(Obj), inAbort_(InAbort) {
  if (!componentModel_) RaiseVbError(VbErrorCode::ObjectNotSet);
  lib_ = componentModel_->DDBuiltinLib(Obj, Name);
  if (!lib_) RaiseVbError(VbErrorCode::ObjectNotSet);
}

MethodRun::~MethodRun() = default;

void MethodRun::HandOver(std::initializer_list<std::pair<const char*, Variant>> locals) {
  auto state = std::make_shared<Collection>();
  for (const auto& [name, value] : locals) state->Add(value, Variant(name));
  lib_->SetCurrentMethodState(state);
}

bool MethodRun::Aborted() {
  if (!lib_->IsAbort() || inAbort_) return false;

  std::optional<ComError> firstFailure;
  const auto abortMethods = lib_->AbortMethodsList();
  if (abortMethods) {
    for (const auto& definition : *abortMethods) {
      try {
        const auto database = componentModel_->DDWorkerDB();
        if (!database) RaiseVbError(VbErrorCode::ObjectNotSet);
        const auto entry = database->ReadObject(definition);
        if (!entry) RaiseVbError(VbErrorCode::ObjectNotSet);
        (void)entry->Method();
        if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet);
        const std::string name = definition->Name();
        bool inAbort = true;
        DispatchMethodBody(kernel_, componentModel_, name, obj_, inAbort);
      } catch (const ComError& failure) {
        // The remaining abort methods still run: they may bring the loop out of a fixed state.
        if (!firstFailure) firstFailure = failure;
      }
    }
  }
  if (const auto again = lib_->AbortMethodsList()) {
    for (const auto& definition : *again) {
      if (!kernel_) RaiseVbError(VbErrorCode::ObjectNotSet);
      kernel_->GetMethod(definition);
    }
  }
  if (firstFailure) throw *firstFailure;
  return true;
}

}  // namespace qv
