#pragma once
// Code numbers of the DD item classes: item kinds, type codes, command operations, data-item
// kinds, handling and class-flag indexes, menu-item qualifiers. Plain 32-bit integers, as the
// item classes take and return them.

#include <cstdint>

namespace qv {

// Kind code of a definition (DDDefinition::Kind).
struct DDItemKind {
  enum : std::int32_t {
    None = -1,  // a definition that was never initialised
    Variable = 0,
    Command = 1,
    Menu = 2,
    EditDisplay = 3,
    Method = 4,
    RefreshRelation = 5,
    UnitRelation = 6,
    WriteAsOne = 7,
    Array = 8,
    Collection = 9,
  };
};

// Type code of a variable's type information (DDTypeInfo::TypeCode).
struct DDTypeCode {
  enum : std::int32_t {
    Unknown = -1,  // the attributes have not been computed yet
    Float = 0,
    Double = 1,
    Integer = 2,
    Unsigned = 3,
    Enumerated = 4,
    BitEnumerated = 5,
    Index = 6,
    Ascii = 7,
    PackedAscii = 8,
    Password = 9,
    BitString = 10,
    Date = 11,
    Time = 12,
    DateAndTime = 13,
    Duration = 14,
    TimeValue = 15,
  };
};

// Operation of a command (DDCommand::Operation).
struct DDOperation {
  enum : std::int32_t { None = -1, Read = 0, Write = 1, Command = 2 };
};

// Kind of a request or reply item (DDDataItem::Kind).
struct DDDataItemKind {
  enum : std::int32_t { Constant = 0, Variable = 1 };
};

// Index of the two handling flags of a variable (DDVariable::Handling).
struct DDHandling {
  enum : std::int32_t { Write = 0, Read = 1 };
};

// Index of a variable's class flags (DDClassFlags::Item), named by the DD class each stands for.
// Only Dynamic and Local mean something to the system; the others are carried for the device data.
struct DDClassFlag {
  enum : std::int32_t {
    Input = 0,         // sensor limits, spans, corrections and data quality
    Alarm = 1,         // burst trigger units and classification
    Contained = 2,     // range values, transfer function, digital values, units and damping
    LocalDisplay = 3,  // the meter
    AnalogOutput = 4,  // loop current and its modes
    Frequency = 5,     // no variable of this device
    Discrete = 6,      // no variable of this device
    Hart = 7,          // HART identity, communication and status
    Device = 8,        // most configuration
    Dynamic = 9,       // the value changes without being configured
    Diagnostic = 10,   // status bytes, status log, latched values, operating mode
    Service = 11,      // sensor and output configuration
    Local = 12,        // lives in the DTM only, never read from or written to the device
  };
};

// Qualifier codes of a menu entry (DDMenuItem::Qualifier).
struct DDMenuItemQualifier {
  enum : std::int32_t { DisplayValue = 0, ReadOnly = 1 };
};

// Short word of a kind for trace texts ("Var", "Cmd", ...); "Def" for an unknown kind.
const char* DDKindTraceWord(std::int32_t kind) noexcept;

}  // namespace qv
