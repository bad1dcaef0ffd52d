#include "devicemodel/variables/EnumBuilder.h"

#include <algorithm>
#include <memory>

#include "devicemodel/variables/VariableBuilder.h"
#include "interfaces/IDDKernel.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDClassFlags.h"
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

constexpr std::int32_t kVariableKind = 0;
constexpr std::int32_t kLastClassCode = 12;
constexpr std::int32_t kLastStatusClassCode = 15;
constexpr std::int32_t kWriteFlag = 0;
constexpr std::int32_t kReadFlag = 1;

DDTypeInfo& TypeOf(const DDVariablePtr& Obj) { return Require(Require(Obj).TypeInfo()); }

// A new status-class object of the bit with its classes and output classes; the list is made
// when withList holds.
std::shared_ptr<DDStatusClassFlags> MakeStatusClasses(std::uint32_t statusClasses,
                                                      std::span<const OutputClassRow> outputClasses,
                                                      bool withList) {
  auto classes = std::make_shared<DDStatusClassFlags>();
  if (!withList) return classes;
  classes->SetOutputClasses(std::make_shared<DDOutputClassList>());
  for (std::int32_t code = 0; code <= kLastStatusClassCode; ++code) {
    if ((statusClasses >> code) & 1u) classes->SetItem(code, true);
  }
  for (const auto& row : outputClasses) {
    auto output = std::make_shared<DDOutputClass>();
    output->SetKind(row.kind);
    output->SetItem(0, row.item0);
    output->SetItem(1, row.item1);
    Require(classes->OutputClasses()).Add(std::move(output));
  }
  return classes;
}

}  // namespace

void ApplyVariableBlock(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                        const VariableBlock& block) {
  auto& variable = Require(Obj);
  if (block.label) variable.SetLabel(block.label);
  if (block.help) variable.SetHelp(block.help);
  ClearVarClassFlags(Kernel, ComponentModel, variable.ClassFlags());
  for (std::int32_t code = 0; code <= kLastClassCode; ++code) {
    if ((block.classFlags >> code) & 1u) Require(variable.ClassFlags()).SetItem(code, true);
  }
  if (block.handling == VarHandling::NotSet) return;
  ClearVarHandling(Kernel, ComponentModel, Obj);
  if (block.handling == VarHandling::Read || block.handling == VarHandling::ReadWrite) {
    variable.SetHandling(kReadFlag, true);
  }
  if (block.handling == VarHandling::Write || block.handling == VarHandling::ReadWrite) {
    variable.SetHandling(kWriteFlag, true);
  }
}

void BeginEnumeration(const DDVariablePtr& Obj, std::int32_t size, std::int32_t maxValue) {
  TypeOf(Obj).SetEnumValues(nullptr);
  TypeOf(Obj).SetBitEnumValues(nullptr);
  TypeOf(Obj).SetTypeCode(kEnumeratedTypeCode);
  TypeOf(Obj).SetSize(size);
  TypeOf(Obj).SetMaxEnumValue(maxValue);
}

void BeginBitEnumeration(const DDVariablePtr& Obj, std::int32_t size, std::int32_t maxMask) {
  TypeOf(Obj).SetEnumValues(nullptr);
  TypeOf(Obj).SetBitEnumValues(nullptr);
  TypeOf(Obj).SetTypeCode(kBitEnumeratedTypeCode);
  TypeOf(Obj).SetSize(size);
  TypeOf(Obj).SetMaxBitMask(maxMask);
}

void AddEnumEntry(const DDVariablePtr& Obj, const EnumRow& row) {
  auto entry = std::make_shared<DDEnumValue>();
  entry->SetValue(row.value);
  entry->SetDescription(row.description);
  entry->SetHelp(row.help);
  TypeOf(Obj).AddEnumValue(row.value, std::move(entry));
}

void AddBitEntry(const DDVariablePtr& Obj, const BitRow& row) {
  auto bit = std::make_shared<DDBitEnumValue>();
  bit->SetMask(row.mask);
  bit->SetDescription(row.description);
  bit->SetHelp(row.help);
  bit->SetReference(nullptr);
  bit->SetClassFlags(nullptr);
  const bool classified = row.statusClasses != 0 || !row.outputClasses.empty();
  if (row.hasStatusObject) {
    bit->SetStatusClasses(MakeStatusClasses(row.statusClasses, row.outputClasses, classified));
  } else {
    bit->SetStatusClasses(nullptr);
  }
  TypeOf(Obj).AddBitEnumValue(row.mask, std::move(bit));
}

std::string CopiedDescription(const IDDKernelPtr& Kernel, const char* codeTable, std::int32_t value) {
  auto definition = std::make_shared<DDDefinition>();
  definition->Init(codeTable, kVariableKind);
  const DDVariablePtr table = Require(Kernel).ReadVariable(definition);
  const DDObjectPtr entry = Require(table).MakeObject();
  const DDVariablePtr tableVariable = Require(entry).MakeVariable();
  return Require(Require(Require(tableVariable).TypeInfo()).EnumValue(value)).Description();
}

void AddCopiedEnumEntry(const IDDKernelPtr& Kernel, const DDVariablePtr& Obj, const char* codeTable,
                        std::int32_t value) {
  auto entry = std::make_shared<DDEnumValue>();
  entry->SetValue(value);
  entry->SetDescription(CopiedDescription(Kernel, codeTable, value));
  entry->SetHelp(std::string());
  TypeOf(Obj).AddEnumValue(value, std::move(entry));
}

void AddCopiedBitEntry(const IDDKernelPtr& Kernel, const DDVariablePtr& Obj, const char* codeTable,
                       const CopiedBitRow& row, BitStatusForm form) {
  auto bit = std::make_shared<DDBitEnumValue>();
  bit->SetMask(row.mask);
  bit->SetDescription(CopiedDescription(Kernel, codeTable, row.mask));
  bit->SetHelp(std::string());
  bit->SetReference(nullptr);
  bit->SetClassFlags(nullptr);
  if (form == BitStatusForm::WithClasses) {
    bit->SetStatusClasses(MakeStatusClasses(row.statusClasses, row.outputClasses, true));
  } else {
    bit->SetStatusClasses(nullptr);
  }
  TypeOf(Obj).AddBitEnumValue(row.mask, std::move(bit));
}

std::int32_t LargestValue(std::span<const EnumRow> rows) {
  std::int32_t largest = 0;
  for (const auto& row : rows) largest = std::max(largest, row.value);
  return largest;
}

std::int32_t LargestValue(std::span<const std::int32_t> values) {
  std::int32_t largest = 0;
  for (const auto value : values) largest = std::max(largest, value);
  return largest;
}

std::int32_t LargestMask(std::span<const BitRow> bits) {
  std::int32_t largest = 0;
  for (const auto& bit : bits) largest = std::max(largest, bit.mask);
  return largest;
}

std::int32_t LargestMask(std::span<const CopiedBitRow> bits) {
  std::int32_t largest = 0;
  for (const auto& bit : bits) largest = std::max(largest, bit.mask);
  return largest;
}

DDVariablePtr BuildStaticEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     DDVariablePtr& Obj, const VariableBlock& block,
                                     std::span<const EnumRow> rows) {
  ApplyVariableBlock(Kernel, ComponentModel, Obj, block);
  BeginEnumeration(Obj, block.size, LargestValue(rows));
  for (const auto& row : rows) AddEnumEntry(Obj, row);
  return Obj;
}

DDVariablePtr BuildStaticBitEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                        DDVariablePtr& Obj, const VariableBlock& block,
                                        std::span<const BitRow> bits) {
  ApplyVariableBlock(Kernel, ComponentModel, Obj, block);
  BeginBitEnumeration(Obj, block.size, LargestMask(bits));
  for (const auto& bit : bits) AddBitEntry(Obj, bit);
  return Obj;
}

DDVariablePtr BuildCopiedEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     DDVariablePtr& Obj, const VariableBlock& block, const char* codeTable,
                                     std::span<const std::int32_t> values) {
  ApplyVariableBlock(Kernel, ComponentModel, Obj, block);
  BeginEnumeration(Obj, block.size, LargestValue(values));
  for (const auto value : values) AddCopiedEnumEntry(Kernel, Obj, codeTable, value);
  return Obj;
}

DDVariablePtr BuildCopiedBitEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                        DDVariablePtr& Obj, const VariableBlock& block, const char* codeTable,
                                        std::span<const CopiedBitRow> bits, BitStatusForm form) {
  ApplyVariableBlock(Kernel, ComponentModel, Obj, block);
  BeginBitEnumeration(Obj, block.size, LargestMask(bits));
  for (const auto& bit : bits) AddCopiedBitEntry(Kernel, Obj, codeTable, bit, form);
  return Obj;
}

}  // namespace qv
