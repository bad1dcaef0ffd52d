/*
 * Turns a VarSpec, a fixed description of a variable, into attributes set on a given variable
 * object. The type functions at the top only fill in the type part of such a description; kernel
 * reads wait until BuildVariable runs. BuildVariable applies label, help, class flags, handling,
 * validity and type in the order the placement asks for, then the unit and the post-edit action.
 * TypeBlock picks the block for the type code, and the enumerated blocks add their entries through
 * the shared helpers. Changes go straight to the object, so an error part way leaves the earlier
 * steps in place.
 */
#include "devicemodel/variables/VariableBuilder.h"

#include "devicemodel/framework/ItemReference.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDValueList.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

// A null format leaves the "%G" that NumericBlock sets first, and an absent bound is not written.
// No size is given, since NumericBlock skips it for floats.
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

// Stores one branch and no branch function, so EnumBlock takes index 0. An entry without a
// description needs codeTable, or the build raises an error.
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

// choose returns an index into branches. For the digital units, a sensor type of 5 is below 17 and
// gives index 3, hence units 32 to 35 and 37.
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

VarTypeSpec ScaledUnsignedType(std::int32_t size, std::optional<Variant> scalingFactor) {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Unsigned;
  type.size = size;
  type.scalingFactor = std::move(scalingFactor);
  return type;
}

// Has no block of its own: TypeBlock's default case writes just the code and this size.
VarTypeSpec DateType() {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Date;
  type.size = 3;
  return type;
}

// The array is kept by name and looked up at build time, so it need not exist when the spec is
// made.
VarTypeSpec IndexType(std::int32_t size, const char* indexedArray) {
  VarTypeSpec type;
  type.typeCode = DDTypeCode::Index;
  type.size = size;
  type.indexArray = indexedArray;
  return type;
}

// Nothing is cached here, so two calls in one condition are two reads.
double VarNumber(const IDDKernelPtr& Kernel, const std::string& name) { return ReadValue(Kernel, name).ToDouble(); }

namespace {

// Checks the type info but not Obj itself, which BuildVariable's first step has already required.
DDTypeInfo& TypeOf(const DDVariablePtr& Obj) {
  const auto& type = Obj->MutableTypeInfo();
  if (!type) RaiseVbError(VbErrorCode::ObjectNotSet);
  return *type;
}

// An entry's own description, or (null) the one of the same value in the code table.
std::string DescriptionOf(const IDDKernelPtr& Kernel, const char* codeTable, std::int32_t value,
                          const char* description) {
  return description ? std::string(description) : CopiedDescription(Kernel, codeTable, value);
}

// An entry's own help, or the empty text for a copied entry.
const char* HelpOf(const char* description, const char* help) { return description ? help : ""; }

void NumericBlock(DDVariablePtr& Obj, const VarTypeSpec& spec) {
  // Float and Integer start from a new type info, so bounds of an earlier build are gone. Double
  // and Unsigned keep the existing one, which must be present, and with it any bound the spec does
  // not set.
  if (spec.typeCode == DDTypeCode::Float || spec.typeCode == DDTypeCode::Integer) {
    Obj->SetTypeInfo(std::make_shared<DDTypeInfo>());
  }
  TypeOf(Obj).SetTypeCode(spec.typeCode);
  if (spec.typeCode != DDTypeCode::Float) TypeOf(Obj).SetSize(spec.size);
  // Defaults go first and the spec's values over them, so a kept type info does not carry an old
  // format or scaling factor into this build.
  TypeOf(Obj).SetScalingFactor(Variant(std::int16_t{1}));
  TypeOf(Obj).SetDisplayFormat("%G");
  TypeOf(Obj).SetEditFormat("%G");
  // There is a single range, number 0, which is the index used for both bounds below.
  TypeOf(Obj).SetLastRangeIndex(0);
  if (spec.displayFormat) TypeOf(Obj).SetDisplayFormat(spec.displayFormat);
  if (spec.editFormat) TypeOf(Obj).SetEditFormat(spec.editFormat);
  if (spec.minValue) TypeOf(Obj).SetMinValue(0, *spec.minValue);
  if (spec.maxValue) TypeOf(Obj).SetMaxValue(0, *spec.maxValue);
  if (spec.scalingFactor) TypeOf(Obj).SetScalingFactor(*spec.scalingFactor);
}

// Adds the entry of the value held when the type does not name it and the code table does.
void KeepHeldValue(const IDDKernelPtr& Kernel, DDVariablePtr& Obj, const char* codeTable) {
  const Variant& held = Obj->Value();
  // Without a numeric value there is no code to look up, so nothing is added.
  if (held.IsEmpty() || !held.IsNumeric()) return;
  const auto code = static_cast<std::int32_t>(held.ToLong());
  if (TypeOf(Obj).FindEnumValue(code)) return;
  // Tolerant, unlike CopiedDescription: a null kernel, table, type info or entry just means that
  // no entry is added, and the build goes on.
  const DDVariablePtr table = Kernel ? Kernel->ReadVariable(NewDefinition(codeTable, DDItemKind::Variable)) : nullptr;
  const auto entry = table && table->TypeInfo() ? table->TypeInfo()->FindEnumValue(code) : nullptr;
  if (entry) AddEnumValueEntry(Obj, code, entry->Description(), "");
}

void EnumBlock(const IDDKernelPtr& Kernel, DDVariablePtr& Obj, const VarTypeSpec& spec) {
  // The old entries go before the branch is chosen, so an error raised while choosing leaves the
  // enumeration empty.
  BeginEnumType(Obj, DDTypeCode::Enumerated, spec.size, spec.maxValueOrMask, EmptiedLists::OwnKind);
  if (spec.enumBranches.empty()) return;
  const std::size_t branch = spec.chooseBranch ? spec.chooseBranch(Kernel) : 0;
  if (branch >= spec.enumBranches.size()) return;  // a branch without entries
  // Each entry without its own description costs one kernel read: a branch of eight such units
  // reads the code table eight times.
  for (const auto& entry : spec.enumBranches[branch]) {
    AddEnumValueEntry(Obj, entry.value, DescriptionOf(Kernel, spec.codeTable, entry.value, entry.description),
                      HelpOf(entry.description, entry.help));
  }
  // Has to follow the loop: the held value is looked up among the entries just added, and would
  // otherwise be added a second time.
  if (spec.keepsHeldValue && spec.codeTable) KeepHeldValue(Kernel, Obj, spec.codeTable);
}

void BitEnumBlock(const IDDKernelPtr& Kernel, DDVariablePtr& Obj, const VarTypeSpec& spec) {
  BeginEnumType(Obj, DDTypeCode::BitEnumerated, 1, spec.maxValueOrMask, EmptiedLists::OwnKind);
  for (const auto& bit : spec.bits) {
    // A bit with neither kind of class still gets an empty status object, not a null one.
    const bool classified = !bit.statusClasses.empty() || !bit.outputClasses.empty();
    AddBitValueEntry(Obj, bit.mask, DescriptionOf(Kernel, spec.codeTable, bit.mask, bit.description),
                     HelpOf(bit.description, bit.help),
                     classified ? BitStatusObject::WithList : BitStatusObject::Empty, bit.statusClasses,
                     bit.outputClasses);
  }
}

void IndexBlock(const IDDKernelPtr& Kernel, DDVariablePtr& Obj, const VarTypeSpec& spec) {
  // Code and size are set before the checks below, so a missing array leaves an index type without
  // new index values.
  TypeOf(Obj).SetTypeCode(DDTypeCode::Index);
  TypeOf(Obj).SetSize(spec.size);
  if (!Kernel || !spec.indexArray) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto array = Kernel->GetArray(NewDefinition(spec.indexArray, DDItemKind::Array));
  if (!array) RaiseVbError(VbErrorCode::ObjectNotSet);
  TypeOf(Obj).SetIndexArray(array->MakeObject()->Array());
  // A new list, so a repeated build does not append to the values of the previous one.
  TypeOf(Obj).SetIndexValues(std::make_shared<DDValueList>());
  const auto& indexed = TypeOf(Obj).IndexArray();
  if (!indexed || !indexed->Elements()) RaiseVbError(VbErrorCode::ObjectNotSet);
  for (const auto& element : *indexed->Elements()) {
    TypeOf(Obj).IndexValues()->Add(Variant(Variant(element->Index()).ToInteger()));
  }
}

void HandlingBlock(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                   const VarSpec& spec) {
  // No flags and no function means the handling is left as it is. A function that returns no flags
  // is different: both flags are then cleared and stay false.
  if (!spec.handlingChoice && spec.handling.empty()) return;
  ClearVarHandling(Kernel, ComponentModel, Obj);
  const auto flags = spec.handlingChoice ? spec.handlingChoice(Kernel) : spec.handling;
  for (const auto flag : flags) Obj->SetHandling(flag, true);
}

void TypeBlock(const IDDKernelPtr& Kernel, DDVariablePtr& Obj, const VarTypeSpec& spec) {
  switch (spec.typeCode) {
    // A spec with this code leaves the type info untouched.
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
  // BeforeEntries gives class flags, handling, type; HandlingAfterType gives class flags, type,
  // handling; AfterEntries gives type, handling, class flags. Validity comes directly before the
  // type in all three.
  const bool classesLast = spec.placement == BlockPlacement::AfterEntries;
  const bool handlingLast = spec.placement != BlockPlacement::BeforeEntries;
  if (classesLast) {
    SetLabelAndHelp(Obj, spec.label, spec.help);
  } else {
    SetLabelHelpAndClasses(Kernel, ComponentModel, Obj, spec.label, spec.help, spec.classFlags);
  }
  if (!handlingLast) HandlingBlock(Kernel, ComponentModel, Obj, spec);
  if (spec.validity) {
    // Set to true first, so if the validity function raises an error, the variable is not left
    // with a false from an earlier build.
    Obj->SetValidity(true);
    Obj->SetValidity(spec.validity(Kernel));
  }
  TypeBlock(Kernel, Obj, spec.type);
  if (handlingLast) HandlingBlock(Kernel, ComponentModel, Obj, spec);
  // The null texts keep this second call from touching label and help, which were set at the
  // start; only the class flags are written.
  if (classesLast) SetLabelHelpAndClasses(Kernel, ComponentModel, Obj, nullptr, nullptr, spec.classFlags);
  if (spec.constantUnit) Obj->SetConstantUnit(spec.constantUnit);
  if (spec.postEditMethod) {
    // A new list replaces earlier actions; with no method in the spec, the existing ones stay.
    auto actions = std::make_shared<DDItemList>();
    actions->Add(NewDefinition(spec.postEditMethod, DDItemKind::Method), 1, 0);
    Obj->SetPostEditActions(actions);
  }
  return Obj;
}

}  // namespace qv
