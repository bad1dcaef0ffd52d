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

// The class flags the system interprets (DDClassFlags::Item); 0 to 12 exist.
struct DDClassFlag {
  enum : std::int32_t { Dynamic = 9, Local = 12 };
};

// Qualifier codes of a menu entry (DDMenuItem::Qualifier).
struct DDMenuItemQualifier {
  enum : std::int32_t { DisplayValue = 0, ReadOnly = 1 };
};

// Short word of a kind for trace texts ("Var", "Cmd", ...); "Def" for an unknown kind.
const char* DDKindTraceWord(std::int32_t kind) noexcept;

}  // namespace qv
