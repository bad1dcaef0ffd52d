/*
 * Edits a variable object in place and builds the entries of its enumerated or bit-enumerated
 * type. BeginEnumType has to come before AddEnumValueEntry and AddBitValueEntry, because it drops
 * the list they add to. Entry texts are given by the caller or fetched with CopiedDescription,
 * which reads another variable through the kernel. A null label or help leaves the variable's text
 * alone, whereas a null help on an entry becomes empty text.
 */
#include "devicemodel/variables/EnumEntries.h"

#include <memory>

#include "devicemodel/framework/ItemReference.h"
#include "interfaces/dd/IDDKernel.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDClassFlags.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDOutputClass.h"
#include "platform/fieldtypes/DDOutputClassList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/Require.h"

namespace qv {
namespace {

// Inclusive bound of the clearing loop: a class code above it would keep its old state when a
// variable is built again.
constexpr std::int32_t kLastClassCode = 12;

DDTypeInfo& TypeOf(const DDVariablePtr& Obj) { return Require(Require(Obj).MutableTypeInfo()); }

// The three spans count only for WithList. With Empty, a given status class is ignored and the
// object comes back with no flag set and no output-class list.
std::shared_ptr<DDStatusClassFlags> MakeStatusClasses(BitStatusObject status,
                                                      std::span<const std::int32_t> statusClasses,
                                                      std::span<const OutputClassRow> outputClasses,
                                                      std::span<const std::int32_t> lateStatusClasses) {
  if (status == BitStatusObject::None) return nullptr;
  auto classes = std::make_shared<DDStatusClassFlags>();
  if (status == BitStatusObject::Empty) return classes;
  auto outputs = std::make_shared<DDOutputClassList>();
  // The list is attached even if no rows follow, so WithList with empty spans still differs from
  // Empty.
  classes->SetOutputClasses(outputs);
  for (const auto code : statusClasses) classes->SetItem(code, true);
  for (const auto& row : outputClasses) {
    auto output = std::make_shared<DDOutputClass>();
    output->SetKind(row.kind);
    output->SetItem(0, row.item0);
    output->SetItem(1, row.item1);
    outputs->Add(std::move(output));
  }
  for (const auto code : lateStatusClasses) classes->SetItem(code, true);
  return classes;
}

}  // namespace

void ClearVarClassFlags(const IDDKernelPtr& /*Kernel*/, const IDDComponentsPtr& /*ComponentModel*/,
                        const DDClassFlagsPtr& ClassFlags) {
  auto& flags = Require(ClassFlags);
  for (std::int32_t code = 0; code <= kLastClassCode; ++code) flags.SetItem(code, false);
}

void ClearVarHandling(const IDDKernelPtr& /*Kernel*/, const IDDComponentsPtr& /*ComponentModel*/,
                      const DDVariablePtr& Obj) {
  auto& variable = Require(Obj);
  variable.SetHandling(DDHandling::Write, false);
  variable.SetHandling(DDHandling::Read, false);
}

void SetLabelAndHelp(const DDVariablePtr& Obj, const char* label, const char* help) {
  auto& variable = Require(Obj);
  if (label) variable.SetLabel(label);
  if (help) variable.SetHelp(help);
}

// The codes replace the earlier flags instead of adding to them: {8, 11} leaves just 8 and 11 true
// among 0 to 12, and an empty span leaves them all false. Label and help are already written if
// the class flags turn out to be missing.
void SetLabelHelpAndClasses(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                            const char* label, const char* help, std::span<const std::int32_t> classCodes) {
  SetLabelAndHelp(Obj, label, help);
  auto& variable = Require(Obj);
  ClearVarClassFlags(Kernel, ComponentModel, variable.ClassFlags());
  for (const auto code : classCodes) Require(variable.ClassFlags()).SetItem(code, true);
}

// OwnKind drops just the list that matches the type code, so a bit list from an earlier type
// survives the start of an enumeration, and the reverse. Any code other than BitEnumerated is
// handled as enumerated.
void BeginEnumType(const DDVariablePtr& Obj, std::int32_t typeCode, std::int32_t size, std::int32_t maxValueOrMask,
                   EmptiedLists emptied) {
  auto& type = TypeOf(Obj);
  const bool bitEnumerated = typeCode == DDTypeCode::BitEnumerated;
  if (!bitEnumerated || emptied == EmptiedLists::Both) type.SetEnumValues(nullptr);
  if (bitEnumerated || emptied == EmptiedLists::Both) type.SetBitEnumValues(nullptr);
  type.SetTypeCode(typeCode);
  type.SetSize(size);
  if (bitEnumerated) {
    type.SetMaxBitMask(maxValueOrMask);
  } else {
    type.SetMaxEnumValue(maxValueOrMask);
  }
}

void AddEnumValueEntry(const DDVariablePtr& Obj, std::int32_t value, const std::string& description,
                       const char* help) {
  auto entry = std::make_shared<DDEnumValue>();
  entry->SetValue(value);
  entry->SetDescription(description);
  entry->SetHelp(help ? help : "");
  // The value is stored in the entry and also passed as its key; both must stay the same number.
  TypeOf(Obj).AddEnumValue(value, std::move(entry));
}

void AddBitValueEntry(const DDVariablePtr& Obj, std::int32_t mask, const std::string& description, const char* help,
                      BitStatusObject status, std::span<const std::int32_t> statusClasses,
                      std::span<const OutputClassRow> outputClasses,
                      std::span<const std::int32_t> lateStatusClasses) {
  auto bit = std::make_shared<DDBitEnumValue>();
  bit->SetMask(mask);
  bit->SetDescription(description);
  bit->SetHelp(help ? help : "");
  bit->SetReference(nullptr);
  bit->SetClassFlags(nullptr);
  bit->SetStatusClasses(MakeStatusClasses(status, statusClasses, outputClasses, lateStatusClasses));
  TypeOf(Obj).AddBitEnumValue(mask, std::move(bit));
}

// Strict lookup: a null table name, kernel, variable, type info or entry raises an error, so a
// value the table does not name stops the build instead of giving an empty text.
std::string CopiedDescription(const IDDKernelPtr& Kernel, const char* codeTable, std::int32_t value) {
  if (!codeTable) RaiseVbError(VbErrorCode::ObjectNotSet);
  const DDVariablePtr table = Require(Kernel).ReadVariable(NewDefinition(codeTable, DDItemKind::Variable));
  return Require(Require(Require(table).TypeInfo()).EnumValue(value)).Description();
}

}  // namespace qv
