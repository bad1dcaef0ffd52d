#pragma once
// The steps shared by the variable builders (EnumBuilder, VariableBuilder): clearing class flags
// and handling, setting label, help and class flags, starting an enumerated or bit-enumerated
// type, adding one entry or one bit, and copying a description from a code-table variable
// through the kernel. A missing object raises the run-time error 91.

#include <cstdint>
#include <span>
#include <string>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

// One output class of a bit: its kind and its two flags.
struct OutputClassRow {
  std::int32_t kind = 0;
  bool item0 = false;
  bool item1 = false;
};

// Where the class flags and the handling are set: right after label and help (class flags, then
// handling); after the type and its entries (handling, then class flags); or the class flags
// before and the handling after the type. A builder that fails part way leaves what comes after
// the failing step as it was.
enum class BlockPlacement : std::uint8_t { BeforeEntries, AfterEntries, HandlingAfterType };

// What a bit gets as status classes: no object, an empty object, or an object with an
// output-class list holding the bit's status classes and output classes.
enum class BitStatusObject : std::uint8_t { None, Empty, WithList };

// Sets class flags 0 to 12 to false.
void ClearVarClassFlags(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                        const DDClassFlagsPtr& ClassFlags);
// Sets handling flag 0 (write), then flag 1 (read), to false.
void ClearVarHandling(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const DDVariablePtr& Obj);

// Label and help, each only when not null.
void SetLabelAndHelp(const DDVariablePtr& Obj, const char* label, const char* help);
// Label and help (each only when not null), then the class flags cleared and the given codes set
// in the order given.
void SetLabelHelpAndClasses(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                            const char* label, const char* help, std::span<const std::int32_t> classCodes);
// Which entry lists of the type are emptied when an enumeration starts.
enum class EmptiedLists : std::uint8_t { OwnKind, Both };

// Empties the entry lists, then sets the type code, the size and the largest value
// (enumerated) or mask (bit-enumerated).
void BeginEnumType(const DDVariablePtr& Obj, std::int32_t typeCode, std::int32_t size, std::int32_t maxValueOrMask,
                   EmptiedLists emptied);

// Adds one entry to the variable's type; a null help is the empty text.
void AddEnumValueEntry(const DDVariablePtr& Obj, std::int32_t value, const std::string& description,
                       const char* help);
// Adds one bit to the variable's type; its reference and class flags are no object. The status
// classes are set, then the output classes added, then the late status classes set.
void AddBitValueEntry(const DDVariablePtr& Obj, std::int32_t mask, const std::string& description, const char* help,
                      BitStatusObject status, std::span<const std::int32_t> statusClasses = {},
                      std::span<const OutputClassRow> outputClasses = {},
                      std::span<const std::int32_t> lateStatusClasses = {});

// The description of value in the code table, read through the kernel (one read per call).
std::string CopiedDescription(const IDDKernelPtr& Kernel, const char* codeTable, std::int32_t value);

}  // namespace qv
