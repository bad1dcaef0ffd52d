#include "devicemodel/variables/VariableBuilder.h"

#include "devicemodel/ItemReference.h"
#include "interfaces/IDDKernel.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDOutputClass.h"
#include "platform/fieldtypes/DDOutputClassList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDValueList.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

VarTypeSpec FloatType(const char* displayFormat, const char* editFormat, std::optional<Variant> minValue,
                      std::optional<Variant> maxValue) {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Float;
  type.displayFormat = displayFormat;
  type.editFormat = editFormat;
  type.minValue = std::move(minValue);
  type.maxValue = std::move(maxValue);
  return type;
}

VarTypeSpec EnumType(std::int32_t size, std::int32_t maxValue, std::vector<EnumEntrySpec> entries,
                     const char* codeTable) {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Enumerated;
  type.size = size;
  type.maxValueOrMask = maxValue;
  type.enumBranches.push_back(std::move(entries));
  type.codeTable = codeTable;
  return type;
}

VarTypeSpec ConditionalEnumType(std::int32_t size, std::int32_t maxValue, EnumChoice choose,
                                std::vector<std::vector<EnumEntrySpec>> branches, const char* codeTable) {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Enumerated;
  type.size = size;
  type.maxValueOrMask = maxValue;
  type.enumBranches = std::move(branches);
  type.chooseBranch = choose;
  type.codeTable = codeTable;
  return type;
}

void ClearVarClassFlags(const IDDKernelPtr& /*Kernel*/, const IDDComponentsPtr& /*ComponentModel*/,
                        const DDClassFlagsPtr& ClassFlags) {
  if (!ClassFlags) RaiseVbError(VbErrorCode::ObjectNotSet);
  for (std::int32_t index = 0; index <= 12; ++index) ClassFlags->SetItem(index, false);
}

void ClearVarHandling(const IDDKernelPtr& /*Kernel*/, const IDDComponentsPtr& /*ComponentModel*/,
                      const DDVariablePtr& Obj) {
  if (!Obj) RaiseVbError(VbErrorCode::ObjectNotSet);
  Obj->SetHandling(DDHandling::Write, false);
  Obj->SetHandling(DDHandling::Read, false);
}

double VarNumber(const IDDKernelPtr& Kernel, const std::string& name) { return ReadValue(Kernel, name).ToDouble(); }

namespace {

DDTypeInfo& TypeOf(const DDVariablePtr& Obj) {
  const auto& type = Obj->TypeInfo();
  if (!type) RaiseVbError(VbErrorCode::ObjectNotSet);
  return *type;
}

// The description of a value in a code-table variable, read through the kernel.
std::string CopiedDescription(const IDDKernelPtr& Kernel, const char* codeTable, std::int32_t value) {
  if (!codeTable || !Kernel) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto table = Kernel->ReadVariable(NewDefinition(codeTable, DDItemKind::Variable));
  if (!table) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto entry = table->MakeObject();
  const auto variable = entry ? entry->MakeVariable() : nullptr;
  if (!variable || !variable->TypeInfo()) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto tableEntry = variable->TypeInfo()->EnumValue(value);
  if (!tableEntry) RaiseVbError(VbErrorCode::ObjectNotSet);
  return tableEntry->Description();
}

void NumericBlock(DDVariablePtr& Obj, const VarTypeSpec& spec) {
  if (spec.typeCode == DDTypeCode::Float || spec.typeCode == DDTypeCode::Integer) {
    Obj->SetTypeInfo(std::make_shared<DDTypeInfo>());
  }
  TypeOf(Obj).SetTypeCode(spec.typeCode);
  if (spec.typeCode != DDTypeCode::Float) TypeOf(Obj).SetSize(spec.size);
  TypeOf(Obj).SetScalingFactor(Variant(std::int16_t{1}));
  TypeOf(Obj).SetDisplayFormat("%G");
  TypeOf(Obj).SetEditFormat("%G");
  TypeOf(Obj).SetLastRangeIndex(0);
  if (spec.displayFormat) TypeOf(Obj).SetDisplayFormat(spec.displayFormat);
  if (spec.editFormat) TypeOf(Obj).SetEditFormat(spec.editFormat);
  if (spec.minValue) TypeOf(Obj).SetMinValue(0, *spec.minValue);
  if (spec.maxValue) TypeOf(Obj).SetMaxValue(0, *spec.maxValue);
  if (spec.scalingFactor) TypeOf(Obj).SetScalingFactor(*spec.scalingFactor);
}

void EnumBlock(const IDDKernelPtr& Kernel, DDVariablePtr& Obj, const VarTypeSpec& spec) {
  TypeOf(Obj).SetEnumValues(nullptr);  // a new, empty list: nothing of an earlier run stays
  TypeOf(Obj).SetTypeCode(DDTypeCode::Enumerated);
  TypeOf(Obj).SetSize(spec.size);
  TypeOf(Obj).SetMaxEnumValue(spec.maxValueOrMask);
  if (spec.enumBranches.empty()) return;
  const std::size_t branch = spec.chooseBranch ? spec.chooseBranch(Kernel) : 0;
  if (branch >= spec.enumBranches.size()) return;  // a branch without entries
  for (const auto& entrySpec : spec.enumBranches[branch]) {
    auto entry = std::make_shared<DDEnumValue>();
    entry->SetValue(entrySpec.value);
    if (entrySpec.description) {
      entry->SetDescription(entrySpec.description);
      entry->SetHelp(entrySpec.help ? entrySpec.help : "");
    } else {
      entry->SetDescription(CopiedDescription(Kernel, spec.codeTable, entrySpec.value));
      entry->SetHelp("");
    }
    TypeOf(Obj).AddEnumValue(entrySpec.value, entry);
  }
}

void BitEnumBlock(const IDDKernelPtr& Kernel, DDVariablePtr& Obj, const VarTypeSpec& spec) {
  TypeOf(Obj).SetBitEnumValues(nullptr);  // a new, empty list
  TypeOf(Obj).SetTypeCode(DDTypeCode::BitEnumerated);
  TypeOf(Obj).SetSize(1);
  TypeOf(Obj).SetMaxBitMask(spec.maxValueOrMask);
  for (const auto& bitSpec : spec.bits) {
    auto bit = std::make_shared<DDBitEnumValue>();
    bit->SetMask(bitSpec.mask);
    if (bitSpec.description) {
      bit->SetDescription(bitSpec.description);
      bit->SetHelp(bitSpec.help ? bitSpec.help : "");
    } else {
      bit->SetDescription(CopiedDescription(Kernel, spec.codeTable, bitSpec.mask));
      bit->SetHelp("");
    }
    bit->SetReference(nullptr);
    bit->SetClassFlags(nullptr);
    auto classes = std::make_shared<DDStatusClassFlags>();
    bit->SetStatusClasses(classes);
    if (!bitSpec.statusClasses.empty() || !bitSpec.outputClasses.empty()) {
      auto outputs = std::make_shared<DDOutputClassList>();
      classes->SetOutputClasses(outputs);
      for (const auto index : bitSpec.statusClasses) classes->SetItem(index, true);
      for (const auto& outputSpec : bitSpec.outputClasses) {
        auto output = std::make_shared<DDOutputClass>();
        output->SetKind(outputSpec.kind);
        output->SetItem(0, outputSpec.item0);
        output->SetItem(1, outputSpec.item1);
        outputs->Add(output);
      }
    }
    TypeOf(Obj).AddBitEnumValue(bitSpec.mask, bit);
  }
}

void IndexBlock(const IDDKernelPtr& Kernel, DDVariablePtr& Obj, const VarTypeSpec& spec) {
  TypeOf(Obj).SetTypeCode(DDTypeCode::Index);
  TypeOf(Obj).SetSize(1);
  if (!Kernel || !spec.indexArray) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto array = Kernel->GetArray(NewDefinition(spec.indexArray, DDItemKind::Array));
  if (!array) RaiseVbError(VbErrorCode::ObjectNotSet);
  TypeOf(Obj).SetIndexArray(array->MakeObject()->Array());
  TypeOf(Obj).SetIndexValues(std::make_shared<DDValueList>());
  const auto& indexed = TypeOf(Obj).IndexArray();
  if (!indexed || !indexed->Elements()) RaiseVbError(VbErrorCode::ObjectNotSet);
  for (const auto& element : *indexed->Elements()) {
    TypeOf(Obj).IndexValues()->Add(Variant(static_cast<std::int16_t>(element->Index())));
  }
}

void TypeBlock(const IDDKernelPtr& Kernel, DDVariablePtr& Obj, const VarTypeSpec& spec) {
  switch (spec.typeCode) {
    case -1:
      return;
    case DDTypeCode::Float:
    case DDTypeCode::Double:
    case DDTypeCode::Integer:
    case DDTypeCode::Unsigned:
      NumericBlock(Obj, spec);
      return;
    case DDTypeCode::Enumerated:
      EnumBlock(Kernel, Obj, spec);
      return;
    case DDTypeCode::BitEnumerated:
      BitEnumBlock(Kernel, Obj, spec);
      return;
    case DDTypeCode::Index:
      IndexBlock(Kernel, Obj, spec);
      return;
    default:
      TypeOf(Obj).SetTypeCode(spec.typeCode);
      TypeOf(Obj).SetSize(spec.size);
      return;
  }
}

}  // namespace

DDVariablePtr BuildVariable(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                            const VarSpec& spec) {
  if (!Obj) RaiseVbError(VbErrorCode::ObjectNotSet);
  if (spec.label) Obj->SetLabel(spec.label);
  if (spec.help) Obj->SetHelp(spec.help);
  ClearVarClassFlags(Kernel, ComponentModel, Obj->ClassFlags());
  for (const auto flag : spec.classFlags) {
    if (!Obj->ClassFlags()) RaiseVbError(VbErrorCode::ObjectNotSet);
    Obj->ClassFlags()->SetItem(flag, true);
  }
  if (spec.handlingChoice || !spec.handling.empty()) {
    ClearVarHandling(Kernel, ComponentModel, Obj);
    const auto flags = spec.handlingChoice ? spec.handlingChoice(Kernel) : spec.handling;
    for (const auto flag : flags) Obj->SetHandling(flag, true);
  }
  if (spec.validity) {
    Obj->SetValidity(true);
    Obj->SetValidity(spec.validity(Kernel));
  }
  TypeBlock(Kernel, Obj, spec.type);
  if (spec.constantUnit) Obj->SetConstantUnit(spec.constantUnit);
  if (spec.postEditMethod) {
    auto actions = std::make_shared<DDItemList>();
    actions->Add(NewDefinition(spec.postEditMethod, DDItemKind::Method), 1, 0);
    Obj->SetPostEditActions(actions);
  }
  return Obj;
}

}  // namespace qv
