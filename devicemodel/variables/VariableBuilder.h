#pragma once
// The generic builder of the variable attribute procedures. A variable is a row of data: label,
// help, class flags, handling (fixed or chosen from current values), validity condition, type
// block, constant unit and post-edit method; the named procedure hands its row to BuildVariable.
//
// Order of the blocks: label, help, class flags, handling, validity, type, constant unit,
// post-edit actions; a row placed after its entries sets handling and class flags after the type. Float and integer types get a new type object at every run; the others are
// filled into the type the variable holds, whose enumeration (bit-enumeration) entries are first
// emptied, so a recomputed enumeration holds exactly the entries of the branch now taken.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/EnumEntries.h"
#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Variant.h"

namespace qv {

// Conditions read the variables they name through the kernel at every mention.
using VarCondition = bool (*)(const IDDKernelPtr& Kernel);
// The handling flags of the branch taken, in the order they are set (1 read, 0 write).
using HandlingChoice = std::vector<std::int32_t> (*)(const IDDKernelPtr& Kernel);
// The enumeration branch taken, an index into VarTypeSpec::enumBranches.
using EnumChoice = std::size_t (*)(const IDDKernelPtr& Kernel);

// One enumeration entry; a null description is copied from the type's code table, with the empty
// help.
struct EnumEntrySpec {
  std::int32_t value = 0;
  const char* description = nullptr;
  const char* help = "";
};

using OutputClassSpec = OutputClassRow;

// One bit; a null description is copied from the type's code table (by the mask).
struct BitEntrySpec {
  std::int32_t mask = 0;
  const char* description = nullptr;
  const char* help = "";
  std::vector<std::int32_t> statusClasses = {};
  std::vector<OutputClassSpec> outputClasses = {};
};

struct VarTypeSpec {
  std::int32_t typeCode = -1;  // -1: the variable has no type block
  std::int32_t size = 0;       // not set on float types
  // Numeric types: formats, limits of pair 0 and scaling, each only where the variable has it.
  const char* displayFormat = nullptr;
  const char* editFormat = nullptr;
  std::optional<Variant> minValue = std::nullopt;
  std::optional<Variant> maxValue = std::nullopt;
  std::optional<Variant> scalingFactor = std::nullopt;
  // Enumerated: the highest value of every branch; bit-enumerated: the highest mask.
  std::int32_t maxValueOrMask = 0;
  std::vector<std::vector<EnumEntrySpec>> enumBranches = {};
  EnumChoice chooseBranch = nullptr;  // nullptr: branch 0
  std::vector<BitEntrySpec> bits = {};
  const char* codeTable = nullptr;    // for copied descriptions
  // Enumerated with a code table: a value held that the branch does not name gets its entry from
  // the table, so that it is shown by its label (a unit the device holds outside the set offered).
  bool keepsHeldValue = false;
  const char* indexArray = nullptr;   // index type: the array indexed
};

struct VarSpec {
  const char* label = nullptr;  // nullptr: not set
  const char* help = nullptr;   // nullptr: not set; "" the empty text
  std::vector<std::int32_t> classFlags = {};
  std::vector<std::int32_t> handling = {};  // empty and no choice: the handling is not touched
  HandlingChoice handlingChoice = nullptr;
  VarCondition validity = nullptr;
  VarTypeSpec type = {};
  const char* constantUnit = nullptr;
  const char* postEditMethod = nullptr;
  BlockPlacement placement = BlockPlacement::BeforeEntries;  // of class flags and handling
};

// Type blocks.
VarTypeSpec FloatType(const char* displayFormat = nullptr, const char* editFormat = nullptr,
                      std::optional<Variant> minValue = std::nullopt, std::optional<Variant> maxValue = std::nullopt);
VarTypeSpec EnumType(std::int32_t size, std::int32_t maxValue, std::vector<EnumEntrySpec> entries,
                     const char* codeTable = nullptr);
VarTypeSpec ConditionalEnumType(std::int32_t size, std::int32_t maxValue, EnumChoice choose,
                                std::vector<std::vector<EnumEntrySpec>> branches, const char* codeTable = nullptr);
// An unsigned integer of size bytes; the scaling factor replaces the default 1 where given.
VarTypeSpec ScaledUnsignedType(std::int32_t size, std::optional<Variant> scalingFactor = std::nullopt);
// A date (type code and size only).
VarTypeSpec DateType();
// A HART time count (1/32 ms) shown in seconds.
inline constexpr double kSecondsPerTimeCount = 3.125E-05;
// An index into the named array, got through the kernel at every run; the index values are the
// indices of the array's elements, in element order, each a 16-bit integer (larger ones overflow).
VarTypeSpec IndexType(std::int32_t size, const char* indexedArray);

// One way to keep a row: a row that one procedure uses is a static const spec inside it (QV_VAR_ROW);
// a row that several procedures share is made once, on its first use, by KeptRow (QV_VAR_KEPT_ROW).
template <VarSpec (*Make)()>
const VarSpec& KeptRow() {
  static const VarSpec row = Make();
  return row;
}

// Fills Obj from the row. Returns Obj.
DDVariablePtr BuildVariable(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDVariablePtr& Obj,
                            const VarSpec& spec);

// ClearVarClassFlags and ClearVarHandling are in EnumEntries.h.

// The value of a variable as a number, read anew through the kernel.
double VarNumber(const IDDKernelPtr& Kernel, const std::string& name);

}  // namespace qv

// Defines and registers VarAttrs_<item>, which builds the variable from the row given (a VarSpec),
// kept in the procedure.
#define QV_VAR_ROW(item, ...)                                      \
  QV_VAR_ATTRS(item) {                                             \
    static const ::qv::VarSpec spec = __VA_ARGS__;                 \
    return ::qv::BuildVariable(Kernel, ComponentModel, Obj, spec); \
  }

// Defines and registers VarAttrs_<item>, which builds the variable from the row that Make makes
// for all the procedures that share it.
#define QV_VAR_KEPT_ROW(item, Make) \
  QV_VAR_ATTRS(item) { return ::qv::BuildVariable(Kernel, ComponentModel, Obj, ::qv::KeptRow<Make>()); }
