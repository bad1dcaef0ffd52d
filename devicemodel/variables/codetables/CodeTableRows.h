#pragma once
// Rows shared by the HART common code tables: the four special codes 250 to 253.

#include "devicemodel/variables/EnumBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv::code_table_rows {

inline constexpr EnumRow kNotUsed{250, "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai", ""};
inline constexpr EnumRow kNone{251, "None|fr|Néant|de|Kein|kt|nasi", ""};
inline constexpr EnumRow kUnknown{252, "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn", ""};
inline constexpr EnumRow kSpecial{253, "Spcl|fr|Spécial|de|Sonder|kt|supesyaru", ""};

// Class flags of every code table: local to the DTM.
inline constexpr VariableBlock kLocalCodeTable{.classFlags = CodeBits({qv::DDClassFlag::Local}), .size = 1};

}  // namespace qv::code_table_rows
