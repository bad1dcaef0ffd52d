/*
 * Looks up three write commands in the offline model and follows the commands as they are sent,
 * keeping one flag that tells which kind went last.
 */
#include "frame/host/session/RangeWriteWatch.h"

#include "frame/host/session/FailedValue.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/errors/IgnoreErrors.h"

namespace qv {

RangeWriteWatch::RangeWriteWatch(const IFdtModelProviderPtr& provider) : state_(std::make_shared<State>()) {
  const auto model =
      provider ? TryValue([&] { return provider->OfflineComponentsObject(); }).value_or(nullptr) : nullptr;
  const auto kernel = KernelOf(model);
  state_->rangeWrite = WriteCommandOf(kernel, "upperRange_value");
  state_->assignmentWrite = WriteCommandOf(kernel, "primary_variable_code");
  state_->sensorTypeWrite = WriteCommandOf(kernel, "sensor_1_type");
}

TransportWatch RangeWriteWatch::Watch() const {
  // The callback shares ownership of the state, so it stays valid if it outlives this object.
  return {[state = state_](std::int32_t command) {
            if (command < 0) return;
            if (command == state->rangeWrite) state->rangeWrittenLast = true;
            // Tested second, so a command that writes both leaves the flag false.
            if (command == state->assignmentWrite || command == state->sensorTypeWrite) state->rangeWrittenLast = false;
          },
          {}};
}

}  // namespace qv
