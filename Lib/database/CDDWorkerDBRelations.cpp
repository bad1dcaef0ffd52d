// CDDWorkerDB: the effects of refresh and unit relations on the variables, and the unit table
// with the conversion of values between units.

#include <string>

#include "Lib/common/CHartUnit.h"
#include "Lib/common/modDDPrintF.h"
#include "Lib/database/CDDWorkerDB.h"
#include "Lib/database/DatabaseNames.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/LibraryItemNames.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/automation/Collection.h"
#include "platform/automation/Conversions.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "Lib/database/DifferenceValues.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

namespace {

constexpr const char* kWrongKind = "The Object has the wrong kind for that action!";

void CheckVariableKinds(const DDDefinitionPtr& right, const DDDefinitionPtr& left, const char* source) {
  if (!right || !left) RaiseVbError(VbErrorCode::ObjectNotSet, source);
  if (right->Kind() != DDItemKind::Variable || left->Kind() != DDItemKind::Variable) {
    throw ComError(E_INVALIDARG, source, kWrongKind);
  }
}

void AddRelationSource(DDVariable& variable, const DDDefinitionPtr& source) {
  const auto& sources = variable.RelationSources();
  if (!sources->Contains(source)) sources->Add(source);
}

std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(' ');
  return text.substr(first, last - first + 1);
}

// Whether an enumerated variable's enumeration names its value; any other variable names it.
bool NamesItsValue(const DDVariable& variable) {
  const auto& type = *variable.TypeInfo();
  if (type.TypeCode() != DDTypeCode::Enumerated) return true;
  const auto code = TryValue([&] { return CLng(variable.Value()); });
  if (!code || !type.EnumValues()) return false;
  for (const auto& value : *type.EnumValues()) {
    if (value && value->Value() == *code) return true;
  }
  return false;
}

bool IsTextType(std::int32_t typeCode) {
  return typeCode == DDTypeCode::Ascii || typeCode == DDTypeCode::PackedAscii || typeCode == DDTypeCode::Password;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Refresh relations

void CDDWorkerDB::SetRefresh(const DDDefinitionPtr& RightVarDef, const DDDefinitionPtr& LeftVarDef) {
  static constexpr const char* source = "CDDStdWorkerDB.SetRefresh";
  CheckVariableKinds(RightVarDef, LeftVarDef, source);
  const DDObjectPtr left = Require(LeftVarDef, source).object;
  const DDObjectPtr right = Require(RightVarDef, source).object;
  const auto leftVariable = left->MakeVariable();
  const auto rightVariable = right->MakeVariable();
  if (!leftVariable || !rightVariable) RaiseVbError(VbErrorCode::ObjectNotSet, source);

  if (!leftVariable->Available() || left->ChangeStamp() <= right->UpdateStamp()) return;

  if (rightVariable->Available()) {
    rightVariable->SetAvailable(false);
    if (detectConditionalObjects_ && dependents_) {
      const auto it = dependents_->find(Collection::FoldKey(RightVarDef->Name()));
      if (it != dependents_->end()) {
        const auto items = it->second;
        for (const auto& item : *items) {
          if (const Entry* entry = Find(item->Name())) entry->object->SetAttributesAvailable(false);
        }
      }
    }
    // The variables whose unit the refreshed variable gives are read again with it.
    std::vector<DDObjectPtr> unitDependents;
    for (const auto& entry : entries_) {
      const auto variable = entry.object->MakeVariable();
      if (variable && variable->UnitVariable() && variable->UnitVariable()->Compare(RightVarDef) &&
          variable->Available()) {
        unitDependents.push_back(entry.object);
      }
    }
    for (const auto& entry : unitDependents) {
      entry->MakeVariable()->SetAvailable(false);
      const auto database = componentModel_ ? componentModel_->DDWorkerDB() : nullptr;
      if (database) database->SetVariableAvailable(entry->ObjectDefinition(), false);
      ShowObject(entry);
    }
  }

  right->SetUpdateStamp(changeCounter_);
  if (!RightVarDef->Compare(LeftVarDef)) AddRelationSource(*rightVariable, LeftVarDef);
}

// ---------------------------------------------------------------------------------------------
// Unit relations

bool CDDWorkerDB::ConvertIntoUnit(const DDVariablePtr& variable, const std::string& newUnit) {
  const bool difference = IsDifferenceValue(variable->Definition()->Name());
  if (!HasUnitTable()) return variable->ConvertUnit(newUnit, difference);
  std::string language;
  if (auto gui = Gui()) TryStep([&] { language = gui->LanguageID(); });
  if (!UnitOfText(variable->Unit(), language) || !UnitOfText(newUnit, language)) return false;
  variable->SetConvertedValue(ConvertUnitValue(variable, newUnit, difference));
  return true;
}

void CDDWorkerDB::CarryIntoUnit(const DDVariablePtr& variable, DDVariable& unitVariable, const std::string& newUnit) {
  if (newUnit == variable->Unit() || variable->Value().IsEmpty()) return;
  // A data set's value moved to another unit variable (the PV moved to another device variable)
  // is converted into its unit; where it cannot be (a unit of another kind, or none held) the value
  // and the unit are read again, as after a sensor type change.
  const Variant before = variable->Value();
  const bool converted =
      !unitVariable.Value().IsEmpty() && !variable->Unit().empty() && ConvertIntoUnit(variable, newUnit);
  if (!converted) {
    variable->SetAvailable(false);
    unitVariable.SetAvailable(false);
  }
  if (!ValueEquals(variable->Value(), before)) MarkChanged();
}

void CDDWorkerDB::SetUnit(const DDDefinitionPtr& RightVarDef, const DDDefinitionPtr& LeftVarDef) {
  static constexpr const char* source = "CDDStdWorkerDB.SetUnit";
  CheckVariableKinds(RightVarDef, LeftVarDef, source);

  auto unitVariable = RequireVariable(LeftVarDef, source);
  // The unit is the unit variable's display text: an enumeration not yet computed would give its
  // bare code instead of the unit's label.
  if (unitVariable->TypeInfo()->TypeCode() == DDTypeCode::Unknown ||
      (!Require(LeftVarDef, source).object->AttributesAvailable() && !NamesItsValue(*unitVariable))) {
    KernelFacade()->GetVariable(LeftVarDef);
    unitVariable = RequireVariable(LeftVarDef, source);
  }
  auto variable = RequireVariable(RightVarDef, source);
  if (variable->TypeInfo()->TypeCode() == DDTypeCode::Unknown) {
    KernelFacade()->GetVariable(RightVarDef);
    variable = RequireVariable(RightVarDef, source);
  }
  const std::string newUnit = IsTextType(unitVariable->TypeInfo()->TypeCode()) ? CStr(unitVariable->Value())
                                                                               : GetVariableDisplayString(unitVariable);

  auto showCopy = [&] { ShowObject(variable->Copy()->MakeObject()); };

  if (!variable->UnitVariable()) {
    variable->SetUnitVariable(LeftVarDef);
    AddRelationSource(*variable, LeftVarDef);
    variable->SetUnit(newUnit);
    showCopy();
    return;
  }
  if (!variable->UnitVariable()->Compare(LeftVarDef)) {
    // Another unit variable now gives the unit; it stays among the relation sources when there.
    variable->SetUnitVariable(LeftVarDef);
    if (modelKind_ == 0) CarryIntoUnit(variable, *unitVariable, newUnit);
    variable->SetUnit(newUnit);
    showCopy();
    return;
  }

  if (unitVariable->Available()) {
    if (newUnit == variable->Unit()) return;
    variable->SetAvailable(false);
    if (!disableUnitRecalculation_) {
      const Variant before = variable->Value();
      ConvertIntoUnit(variable, newUnit);
      if (!ValueEquals(variable->Value(), before)) MarkChanged();
    }
  }
  if (!RightVarDef->Compare(LeftVarDef)) AddRelationSource(*variable, LeftVarDef);
  variable->SetUnit(newUnit);
  KernelFacade()->GetVariable(RightVarDef);
}

// ---------------------------------------------------------------------------------------------
// Unit table

void CDDWorkerDB::InitUnitTable() {
  const auto definition = DDDefinition::Create(std::string(LibraryItem::InitUnitTable), DDItemKind::Method);
  const auto database = componentModel_ ? componentModel_->DDWorkerDB() : nullptr;
  if (!(database ? database->ReadObject(definition) : ReadObject(definition))) return;
  const auto kernel = KernelFacade();
  const auto method = kernel->GetMethod(definition);
  if (!method || !method->Validity()) return;
  DDObjectPtr context = method->MakeObject();
  bool inAbort = false;
  kernel->ExecuteMethod(definition, context, inAbort);
}

void CDDWorkerDB::AddUnit(const std::shared_ptr<CHartUnit>& Unit) {
  if (!Unit) RaiseVbError(VbErrorCode::ObjectNotSet, "CDDWorkerDB.AddUnit");
  if (!unitsByCode_) {
    unitsByCode_ = std::make_unique<std::unordered_map<std::int32_t, std::shared_ptr<CHartUnit>>>();
    unitNameIndex_ = std::make_unique<std::unordered_map<std::string, std::int32_t>>();
  }
  const std::int32_t code = Unit->code();
  IndexUnitNames(code, Unit->Name());
  if (!unitsByCode_->emplace(code, Unit).second) {
    RaiseVbError(VbErrorCode::KeyAlreadyAssociated, "CDDWorkerDB.AddUnit");
  }
}

void CDDWorkerDB::IndexUnitNames(std::int32_t code, const std::string& name) {
  const std::string text = Trim(name);
  auto add = [&](const std::string& key) { unitNameIndex_->emplace(Collection::FoldKey(key), code); };
  const auto firstBar = text.find('|');
  if (firstBar == std::string::npos) {
    add(text);
    return;
  }
  if (firstBar != 0) add(text.substr(0, firstBar));
  std::size_t position = firstBar + 1;
  while (position < text.size()) {
    const auto tagEnd = text.find('|', position);
    if (tagEnd == std::string::npos) break;  // a tag with no text behind it
    const auto textStart = tagEnd + 1;
    auto textEnd = text.find('|', textStart);
    if (textEnd == std::string::npos) textEnd = text.size();
    add(text.substr(textStart, textEnd - textStart));
    position = textEnd + 1;
  }
}

std::shared_ptr<CHartUnit> CDDWorkerDB::FindUnit(std::int32_t Code) const {
  if (!unitsByCode_) return nullptr;
  const auto it = unitsByCode_->find(Code);
  return it == unitsByCode_->end() ? nullptr : it->second;
}

std::optional<std::int32_t> CDDWorkerDB::FindUnitCode(std::string_view Name) const {
  if (!unitNameIndex_) return std::nullopt;
  const auto it = unitNameIndex_->find(Collection::FoldKey(Name));
  if (it == unitNameIndex_->end()) return std::nullopt;
  return it->second;
}

std::shared_ptr<CHartUnit> CDDWorkerDB::UnitOfText(const std::string& unitText, const std::string& language) const {
  auto unit = TryValue([&]() -> std::shared_ptr<CHartUnit> {
    const auto code = FindUnitCode(LangText(unitText, Variant(language)));
    return code ? FindUnit(*code) : nullptr;
  });
  return unit ? *unit : nullptr;
}

double CDDWorkerDB::ConvertUnitValue(const DDVariablePtr& Variable, const std::string& NewUnit, bool difference) {
  if (!Variable) RaiseVbError(VbErrorCode::ObjectNotSet, "CDDWorkerDB.ConvertUnitValue");
  std::string language;
  if (auto gui = Gui()) {
    TryStep([&] { language = gui->LanguageID(); });
  }
  const auto from = UnitOfText(Variable->Unit(), language);
  const auto to = UnitOfText(NewUnit, language);
  const double value = CDbl(Variable->Value());
  if (!from || !to || from->factor() == 0.0) return value;
  if (difference) return value / from->factor() * to->factor();
  return (value / from->factor() - from->offset() + to->offset()) * to->factor();
}

}  // namespace qv
