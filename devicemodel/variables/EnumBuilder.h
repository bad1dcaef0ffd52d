#pragma once
// Generic builders of enumerated and bit-enumerated variables. A code table or a variable that
// follows one is written as static rows (value, description, help; bits with status and output
// classes) and one call of a builder below; the variable's procedure stays a thin entry.
//
// Every builder works in the same order: label, help, class flags (all cleared, then the
// variable's own codes in ascending order), handling, type code, size, largest value or mask,
// then the entries in the order of the rows. The type's enumeration and bit-enumeration entries
// are emptied before the type is filled, so a recomputed variable holds exactly the entries of
// the latest run. The largest value (mask) is the largest among the variable's own rows.
//
// Static form: each entry is written whole from its row. Copied form: the builder lists the
// values (masks) and takes each description from the entry of the same value in a code-table
// variable, read through the kernel once per entry; the copied entry's help is the empty text.
// Nothing is trapped: a failing kernel read or a value missing from the code table ends the
// builder with that error, and what was set before stays set.

#include <cstdint>
#include <initializer_list>
#include <span>

#include "devicemodel/variables/EnumEntries.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// Type codes of the two enumerated forms.
inline constexpr std::int32_t kEnumeratedTypeCode = 4;
inline constexpr std::int32_t kBitEnumeratedTypeCode = 5;

// Class codes (0 to 12) or status-class codes (0 to 15) as bits: bit i stands for code i.
constexpr std::uint32_t CodeBits(std::initializer_list<int> codes) {
  std::uint32_t bits = 0;
  for (const int code : codes) bits |= 1u << code;
  return bits;
}

// The handling a builder sets: not touched, read only, write only, or read then write.
enum class VarHandling : std::uint8_t { NotSet, Read, Write, ReadWrite };

// The variable-level attributes of a builder. A null label or help is not set; "" sets the empty
// text.
struct VariableBlock {
  const char* label = nullptr;
  const char* help = nullptr;
  std::uint32_t classFlags = 0;  // CodeBits of the class codes set
  VarHandling handling = VarHandling::NotSet;
  std::int32_t size = 1;  // bytes of the value
  BlockPlacement placement = BlockPlacement::BeforeEntries;
  // The class codes in the order they are set; empty: those of classFlags, ascending.
  std::span<const std::int32_t> classOrder = {};
};

// One static enumeration entry.
struct EnumRow {
  std::int32_t value;
  const char* description;
  const char* help;  // "" for the empty help
};

// One static bit-enumeration entry. A bit gets a status-class object of its own unless its row
// says it has none; one with status classes or output classes also gets an output-class list.
struct BitRow {
  std::int32_t mask;
  const char* description;
  const char* help;
  std::uint32_t statusClasses = 0;  // CodeBits of the status classes set
  std::span<const OutputClassRow> outputClasses = {};
  bool hasStatusObject = true;  // false: the bit's status classes are no object
  std::uint32_t lateStatusClasses = 0;  // CodeBits of status classes set after the output classes
};

// One bit of a copied bit enumeration: its mask and, in the form with status classes, its classes.
struct CopiedBitRow {
  std::int32_t mask;
  std::uint32_t statusClasses = 0;
  std::span<const OutputClassRow> outputClasses = {};
};

// Whether the bits of a copied bit enumeration carry status classes.
enum class BitStatusForm : std::uint8_t {
  None,         // status classes set to no object
  WithClasses,  // a new status-class object with a new output-class list on every bit
};

// Whole builders; each returns Obj.
DDVariablePtr BuildStaticEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     DDVariablePtr& Obj, const VariableBlock& block,
                                     std::span<const EnumRow> rows);
DDVariablePtr BuildStaticBitEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                        DDVariablePtr& Obj, const VariableBlock& block,
                                        std::span<const BitRow> bits);
DDVariablePtr BuildCopiedEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     DDVariablePtr& Obj, const VariableBlock& block, const char* codeTable,
                                     std::span<const std::int32_t> values);
DDVariablePtr BuildCopiedBitEnumeration(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                        DDVariablePtr& Obj, const VariableBlock& block, const char* codeTable,
                                        std::span<const CopiedBitRow> bits,
                                        BitStatusForm form = BitStatusForm::None);

// The steps the builders are made of, for procedures whose entries depend on conditions.

// Label, help, class flags and handling of the block, in this order (the placement is not looked
// at: a caller that places them after the entries calls the two steps below).
void ApplyVariableBlock(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                        const VariableBlock& block);
void ApplyBlockClassFlags(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                          const VariableBlock& block);
void ApplyBlockHandling(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                        const VariableBlock& block);
// Empties the type's enumeration and bit-enumeration entries, then sets the type code, the size
// and the largest value (enumerated) or mask (bit-enumerated).
void BeginEnumeration(const DDVariablePtr& Obj, std::int32_t size, std::int32_t maxValue);
void BeginBitEnumeration(const DDVariablePtr& Obj, std::int32_t size, std::int32_t maxMask);
// Adds one entry to the variable's type.
void AddEnumEntry(const DDVariablePtr& Obj, const EnumRow& row);
void AddBitEntry(const DDVariablePtr& Obj, const BitRow& row);
void AddCopiedEnumEntry(const IDDKernelPtr& Kernel, const DDVariablePtr& Obj, const char* codeTable,
                        std::int32_t value);
void AddCopiedBitEntry(const IDDKernelPtr& Kernel, const DDVariablePtr& Obj, const char* codeTable,
                       const CopiedBitRow& row, BitStatusForm form);

// The largest value (mask) among rows; 0 for none.
std::int32_t LargestValue(std::span<const EnumRow> rows);
std::int32_t LargestValue(std::span<const std::int32_t> values);
std::int32_t LargestMask(std::span<const BitRow> bits);
std::int32_t LargestMask(std::span<const CopiedBitRow> bits);

}  // namespace qv
