#include "frame/host/session/FailedValue.h"

#include "interfaces/dd/CommResult.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDKernel.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/gui/IDDDisplayText.h"
#include "platform/com/CreateObject.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

std::string FailedValue::Text() const {
  std::string cause = RequestCauseText(this->cause, errorCode, errorText);
  if (write && this->cause == RequestCause::CutShort) cause += "; the device may have taken the value";
  return caption + (command >= 0 ? ", command " + std::to_string(command) : std::string()) + ": " + cause;
}

std::optional<FailedValue> FirstFailedValue(const IDDComponentsPtr& online, const std::vector<std::string>& names,
                                            bool write) {
  const auto kernel = online ? TryValue([&] { return online->DDKernelExtension(); }).value_or(nullptr) : nullptr;
  if (!kernel) return std::nullopt;
  // The names given first, then every other variable of the model (values of sub-menus); the
  // status items every reply carries are no values of their own.
  std::vector<std::string> all;
  for (const auto& name : names) {
    if (name != "response_code" && name != "device_status") all.push_back(name);
  }
  if (const auto database = TryValue([&] { return online->DDWorkerDB(); }).value_or(nullptr)) {
    TryStep([&] {
      for (const auto& entry : database->NewEnum()) {
        const auto& definition = entry ? entry->ObjectDefinition() : nullptr;
        const std::string name = definition ? definition->Name() : std::string();
        if (definition && definition->Kind() == DDItemKind::Variable && !name.starts_with("__KVX__") &&
            name != "response_code" && name != "device_status") {
          all.push_back(name);
        }
      }
    });
  }
  for (const auto& name : all) {
    const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
    const auto variable = TryValue([&] { return kernel->GetVariable(definition); }).value_or(nullptr);
    if (variable && variable->ErrorCode() != 0) {
      return FailedValueOf(online, name, variable->ErrorCode(), variable->ErrorText(), write);
    }
  }
  return std::nullopt;
}

FailedValue FailedValueOf(const IDDComponentsPtr& online, const std::string& name, std::int32_t errorCode,
                          const std::string& errorText, bool write) {
  const auto kernel = online ? TryValue([&] { return online->DDKernelExtension(); }).value_or(nullptr) : nullptr;
  const auto texts =
      TryValue([] { return CreateObjectAs<IDDDisplayText>("DtmCoreLib.CDDDisplayText"); }).value_or(nullptr);
  const auto english = [&](const std::string& text) { return texts ? texts->LanguageText(text, "en") : text; };
  const auto definition = DDDefinition::Create(name, DDItemKind::Variable);
  const auto variable = kernel ? TryValue([&] { return kernel->GetVariable(definition); }).value_or(nullptr) : nullptr;
  FailedValue failed;
  std::string label = variable ? english(variable->Label()) : std::string();
  label.erase(label.find_last_not_of(' ') + 1);
  failed.caption = label.empty() ? name : label + " (" + name + ")";
  failed.errorCode = errorCode;
  failed.errorText = english(errorText);
  failed.write = write;
  // The value's own error tells the cause; the last result belongs to a later request.
  failed.cause = RequestCauseOf(kCommFailed, failed.errorCode, failed.errorText);
  const auto command =
      kernel ? TryValue([&] {
                 return write ? kernel->FindWriteCommand(definition) : kernel->FindReadCommand(definition, nullptr);
               }).value_or(nullptr)
             : nullptr;
  if (command && command->Command()) failed.command = command->Command()->Number();
  return failed;
}

}  // namespace qv
