#include "devicemodel/variables/EnumBuilder.h"

#include <algorithm>
#include <array>
#include <vector>

#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

constexpr std::int32_t kLastClassCode = 12;
constexpr std::int32_t kLastStatusClassCode = 15;
constexpr std::int32_t kWriteFlag = 0;
constexpr std::int32_t kReadFlag = 1;

// The codes 0 to lastCode whose bits are set, in ascending order.
std::vector<std::int32_t> CodesOf(std::uint32_t bits, std::int32_t lastCode) {
  std::vector<std::int32_t> codes;
  for (std::int32_t code = 0; code <= lastCode; ++code) {
    if ((bits >> code) & 1u) codes.push_back(code);
  }
  return codes;
}

// The handling flags set for a handling, in the order they are set.
std::span<const std::int32_t> HandlingFlags(VarHandling handling) {
  static constexpr std::array<std::int32_t, 1> kRead = {kReadFlag};
  static constexpr std::array<std::int32_t, 1> kWrite = {kWriteFlag};
  static constexpr std::array<std::int32_t, 2> kReadWrite = {kReadFlag, kWriteFlag};
  switch (handling) {
    case VarHandling::Read:
      return kRead;
    case VarHandling::Write:
      return kWrite;
    case VarHandling::ReadWrite:
      return kReadWrite;
    case VarHandling::NotSet:
      break;
  }
  return {};
}

template <class Row, class Key>
std::int32_t Largest(std::span<const Row> rows, Key key) {
  std::int32_t largest = 0;
  for (const auto& row : rows) largest = std::max(largest, key(row));
  return largest;
}

}  // namespace

namespace {

std::vector<std::int32_t> ClassCodesOf(const VariableBlock& block) {
  if (!block.classOrder.empty()) return {block.classOrder.begin(), block.classOrder.end()};
  return CodesOf(block.classFlags, kLastClassCode);
}

}  // namespace

void ApplyVariableBlock(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                        const VariableBlock& block) {
  SetLabelHelpAndClasses(Kernel, ComponentModel, Obj, block.label, block.help, ClassCodesOf(block));
  ApplyBlockHandling(Kernel, ComponentModel, Obj, block);
}

void ApplyBlockClassFlags(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                          const VariableBlock& block) {
  SetLabelHelpAndClasses(Kernel, ComponentModel, Obj, nullptr, nullptr, ClassCodesOf(block));
}

void ApplyBlockHandling(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                        const VariableBlock& block) {
  if (block.handling == VarHandling::NotSet) return;
  ClearVarHandling(Kernel, ComponentModel, Obj);
  for (const auto flag : HandlingFlags(block.handling)) Obj->SetHandling(flag, true);
}

void BeginEnumeration(const DDVariablePtr& Obj, std::int32_t size, std::int32_t maxValue) {
  BeginEnumType(Obj, kEnumeratedTypeCode, size, maxValue, EmptiedLists::Both);
}

void BeginBitEnumeration(const DDVariablePtr& Obj, std::int32_t size, std::int32_t maxMask) {
  BeginEnumType(Obj, kBitEnumeratedTypeCode, size, maxMask, EmptiedLists::Both);
}

void AddEnumEntry(const DDVariablePtr& Obj, const EnumRow& row) {
  AddEnumValueEntry(Obj, row.value, row.description, row.help);
}

void AddBitEntry(const DDVariablePtr& Obj, const BitRow& row) {
  const bool classified = (row.statusClasses | row.lateStatusClasses) != 0 || !row.outputClasses.empty();
  const auto status = !row.hasStatusObject ? BitStatusObject::None
                      : classified         ? BitStatusObject::WithList
                                           : BitStatusObject::Empty;
  AddBitValueEntry(Obj, row.mask, row.description, row.help, status,
                   CodesOf(row.statusClasses, kLastStatusClassCode), row.outputClasses,
                   CodesOf(row.lateStatusClasses, kLastStatusClassCode));
}

void AddCopiedEnumEntry(const IDDKernelPtr& Kernel, const DDVariablePtr& Obj, const char* codeTable,
                        std::int32_t value) {
  AddEnumValueEntry(Obj, value, CopiedDescription(Kernel, codeTable, value), "");
}

void AddCopiedBitEntry(const IDDKernelPtr& Kernel, const DDVariablePtr& Obj, const char* codeTable,
                       const CopiedBitRow& row, BitStatusForm form) {
  const auto status = form == BitStatusForm::WithClasses ? BitStatusObject::WithList : BitStatusObject::None;
  AddBitValueEntry(Obj, row.mask, CopiedDescription(Kernel, codeTable, row.mask), "", status,
                   CodesOf(row.statusClasses, kLastStatusClassCode), row.outputClasses);
}

std::int32_t LargestValue(std::span<const EnumRow> rows) {
  return Largest(rows, [](const EnumRow& row) { return row.value; });
}

std::int32_t LargestValue(std::span<const std::int32_t> values) {
  return Largest(values, [](std::int32_t value) { return value; });
}

std::int32_t LargestMask(std::span<const BitRow> bits) {
  return Largest(bits, [](const BitRow& bit) { return bit.mask; });
}

std::int32_t LargestMask(std::span<const CopiedBitRow> bits) {
  return Largest(bits, [](const CopiedBitRow& bit) { return bit.mask; });
}

namespace {

// The whole builder: the block, the type started with the largest value (mask), then one add
// per row in row order; class flags and handling where the block places them.
template <class Row, class Add>
DDVariablePtr BuildEntries(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                           const VariableBlock& block, std::int32_t typeCode, std::int32_t largest,
                           std::span<const Row> rows, Add add) {
  const bool classesLast = block.placement == BlockPlacement::AfterEntries;
  const bool handlingLast = block.placement != BlockPlacement::BeforeEntries;
  SetLabelAndHelp(Obj, block.label, block.help);
  if (!classesLast) ApplyBlockClassFlags(Kernel, ComponentModel, Obj, block);
  if (!handlingLast) ApplyBlockHandling(Kernel, ComponentModel, Obj, block);
  BeginEnumType(Obj, typeCode, block.size, largest, EmptiedLists::Both);
  for (const auto& row : rows) add(row);
  if (handlingLast) ApplyBlockHandling(Kernel, ComponentModel, Obj, block);
  if (classesLast) ApplyBlockClassFlags(Kernel, ComponentModel, Obj, block);
  return Obj;
}

}  // namespace

DDVariablePtr BuildStaticEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     DDVariablePtr& Obj, const VariableBlock& block,
                                     std::span<const EnumRow> rows) {
  return BuildEntries(Kernel, ComponentModel, Obj, block, kEnumeratedTypeCode, LargestValue(rows), rows,
                      [&](const EnumRow& row) { AddEnumEntry(Obj, row); });
}

DDVariablePtr BuildStaticBitEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                        DDVariablePtr& Obj, const VariableBlock& block,
                                        std::span<const BitRow> bits) {
  return BuildEntries(Kernel, ComponentModel, Obj, block, kBitEnumeratedTypeCode, LargestMask(bits), bits,
                      [&](const BitRow& bit) { AddBitEntry(Obj, bit); });
}

DDVariablePtr BuildCopiedEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     DDVariablePtr& Obj, const VariableBlock& block, const char* codeTable,
                                     std::span<const std::int32_t> values) {
  return BuildEntries(Kernel, ComponentModel, Obj, block, kEnumeratedTypeCode, LargestValue(values), values,
                      [&](std::int32_t value) { AddCopiedEnumEntry(Kernel, Obj, codeTable, value); });
}

DDVariablePtr BuildCopiedBitEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                        DDVariablePtr& Obj, const VariableBlock& block, const char* codeTable,
                                        std::span<const CopiedBitRow> bits, BitStatusForm form) {
  return BuildEntries(Kernel, ComponentModel, Obj, block, kBitEnumeratedTypeCode, LargestMask(bits), bits,
                      [&](const CopiedBitRow& bit) { AddCopiedBitEntry(Kernel, Obj, codeTable, bit, form); });
}

}  // namespace qv
