// CDDBuiltinLib: reading and assigning device variables by name, the value of the action's
// variable, variable ids for prompts.

#include <bit>
#include <cmath>

#include "Lib/builtins/CDDBuiltinLib.h"
#include "Lib/database/IDDWorkerDBInternal.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {
constexpr const char* kSource = "DtmCoreLib.CDDBuiltinLib";
constexpr const char* kNaNVariable = "___KVX___NaN";
constexpr std::uint32_t kHartNaNBits = 0x7FA00000u;
constexpr std::int32_t kVariableNotDefined = 1000;
constexpr std::int32_t kWrongContext = 1001;

DDDefinitionPtr VariableDefinition(const std::string& name) {
  return DDDefinition::Create(name, DDItemKind::Variable);
}

// Adds the definition under its name unless the key is there already.
void AddOnce(Collection& list, const DDDefinitionPtr& definition) {
  if (!list.Exists(definition->Name())) list.Add(Variant(definition), Variant(definition->Name()));
}
}  // namespace

float CDDBuiltinLib::NaNValue() { return std::bit_cast<float>(kHartNaNBits); }

DDVariablePtr CDDBuiltinLib::LookupVariable(const DDDefinitionPtr& definition) {
  if (definition->Name() == kNaNVariable) {
    auto variable = std::make_shared<DDVariable>();
    variable->SetDefinition(VariableDefinition(kNaNVariable));
    variable->MutableTypeInfo()->SetTypeCode(DDTypeCode::Float);
    variable->SetValue(Variant(NaNValue()));
    return variable;
  }
  const auto database = DatabaseInternal();
  if (!database) RaiseVbError(VbErrorCode::TypeMismatch, kSource);
  auto variable = database->GetMethodVariable(definition);
  if (variable && variable->Definition()) {
    AddOnce(*usedVariables_, variable->Definition());
    AddOnce(*variableIds_, variable->Definition());
  }
  if (!variable) {
    ReportMessage(kVariableNotDefined, {{"s", Variant(definition->Name())}});
    throw ComError(E_NOTIMPL, kSource, "Variable not defined");
  }
  return variable;
}

DDVariablePtr CDDBuiltinLib::LookupVariable(const std::string& name) {
  return LookupVariable(VariableDefinition(name));
}

template <typename Result, typename Convert>
Result CDDBuiltinLib::ReadValue(const std::string& name, Convert convert) {
  return TryValue([&] { return static_cast<Result>(convert(LookupVariable(name)->Value())); }).value_or(Result{});
}

double CDDBuiltinLib::FloatValue(const std::string& SourceVarName) {
  return ReadValue<double>(SourceVarName, [](const Variant& value) { return value.ToDouble(); });
}

std::int16_t CDDBuiltinLib::IntValue(const std::string& SourceVarName) {
  return ReadValue<std::int16_t>(SourceVarName, [](const Variant& value) { return value.ToInteger(); });
}

std::int32_t CDDBuiltinLib::LongValue(const std::string& SourceVarName) {
  return ReadValue<std::int32_t>(SourceVarName, [](const Variant& value) { return value.ToLong(); });
}

bool CDDBuiltinLib::AssignValue(const std::string& name, const Variant& value) {
  return TryStep([&] {
    const auto variable = LookupVariable(name);
    Database()->WriteValue(variable->Definition(), value);
  });
}

bool CDDBuiltinLib::AssignDouble(const std::string& DeviceVarName, double Value) {
  return AssignValue(DeviceVarName, Variant(Value));
}
bool CDDBuiltinLib::AssignFloat(const std::string& DeviceVarName, float Value) {
  return AssignValue(DeviceVarName, Variant(Value));
}
bool CDDBuiltinLib::AssignLong(const std::string& DeviceVarName, std::int32_t Value) {
  return AssignValue(DeviceVarName, Variant(Value));
}
bool CDDBuiltinLib::AssignInt(const std::string& DeviceVarName, std::int16_t Value) {
  return AssignLong(DeviceVarName, static_cast<std::int32_t>(Value));
}

bool CDDBuiltinLib::AssignVar(const std::string& DestinationVarName, const std::string& SourceVarName) {
  return TryStep([&] {
    const auto destination = LookupVariable(DestinationVarName);
    const auto source = LookupVariable(SourceVarName);
    Database()->WriteValue(destination->Definition(), source->Value());
  });
}

bool CDDBuiltinLib::IsActionContext() {
  const auto definition = currentObject_ ? currentObject_->ObjectDefinition() : nullptr;
  if (!definition || definition->Kind() != DDItemKind::Variable) return false;
  const auto variable = currentObject_->MakeVariable();
  if (variable) {
    const auto method = DDDefinition::Create(currentMethodName_, DDItemKind::Method);
    for (const auto& list : {variable->PreEditActions(), variable->PreReadActions(), variable->PreWriteActions(),
                             variable->PostEditActions(), variable->PostReadActions(),
                             variable->PostWriteActions()}) {
      if (!list) continue;
      for (const auto& action : *list) {
        if (action && action->Name() == method->Name()) return true;
      }
    }
  }
  ReportInternalError(GetLangResourceString(kWrongContext));
  return false;
}

Variant CDDBuiltinLib::ActionValue() {
  const auto variable = currentObject_->MakeVariable();
  if (!variable) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  return variable->Value();
}

double CDDBuiltinLib::Fgetval() { return IsActionContext() ? ActionValue().ToDouble() : 0.0; }
std::int16_t CDDBuiltinLib::Igetval() { return IsActionContext() ? ActionValue().ToInteger() : std::int16_t{0}; }
std::int32_t CDDBuiltinLib::Lgetval() { return IsActionContext() ? ActionValue().ToLong() : 0; }

void CDDBuiltinLib::SetActionValue(const Variant& value) {
  const auto definition = currentObject_->ObjectDefinition();
  const auto database = Database();
  database->WriteValue(definition, value);
  database->SetVariableToBeWritten(definition, false);
  const auto stored = database->ReadObject(definition);
  if (!stored) RaiseVbError(VbErrorCode::ObjectNotSet, kSource);
  currentObject_->CopyFrom(*stored);
}

double CDDBuiltinLib::Fsetval(double Value) {
  if (!IsActionContext()) return 0.0;
  SetActionValue(Variant(Value));
  return Value;
}

std::int16_t CDDBuiltinLib::Isetval(std::int16_t Value) {
  if (!IsActionContext()) return 0;
  SetActionValue(Variant(Value));
  return Value;
}

std::int32_t CDDBuiltinLib::Lsetval(std::int32_t Value) {
  if (!IsActionContext()) return 0;
  SetActionValue(Variant(Value));
  return Value;
}

std::int16_t CDDBuiltinLib::VARID(const std::string& VariableName) {
  const auto id = TryValue([&]() -> std::int16_t {
    LookupVariable(VariableName);
    for (std::int32_t position = 1; position <= variableIds_->Count(); ++position) {
      const auto definition = variableIds_->Item(Variant(position)).As<DDDefinition>();
      if (definition && definition->Name() == VariableName) return static_cast<std::int16_t>(position);
    }
    return -1;
  });
  if (id && *id > 0) return *id;
  ReportMessage(kVariableNotDefined, {{"s", Variant(VariableName)}});
  return -1;
}

void CDDBuiltinLib::GetDictionaryString(const std::string& /*DictStringName*/, std::string& /*DictString*/) {
  throw ComError(E_NOTIMPL, kSource, "GetDictionaryString is not supported");
}

}  // namespace qv
