// The HART common table of manufacturer identification codes: 288 entries in ascending order of
// code, the company names of codes 1 to 223 and 24576 to 24633 in English (58 of them with a
// Japanese text that repeats the name), every help empty.

#include <array>
#include <cstddef>

#include "devicemodel/framework/ItemProcedures.h"
#include "devicemodel/variables/codetables/CodeTableRows.h"
#include "devicemodel/variables/codetables/CompanyIdentificationNames.h"
#include "devicemodel/variables/EnumBuilder.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace code_table_rows;
using company_identification::kNamesFrom1;
using company_identification::kNamesFrom24576;

constexpr std::int32_t kFirstCompanyCode = 1;
constexpr std::int32_t kFirstExpandedCode = 24576;  // 0x6000
constexpr std::size_t kRowCount = 1 + std::size(kNamesFrom1) + 2 + 4 + std::size(kNamesFrom24576);

constexpr std::array<EnumRow, kRowCount> MakeRows() {
  std::array<EnumRow, kRowCount> rows{};
  std::size_t n = 0;
  rows[n++] = {0, "Standard|fr|Standard|de|Standard|kt|sutannda-do", ""};
  for (std::size_t i = 0; i < std::size(kNamesFrom1); ++i) {
    rows[n++] = {kFirstCompanyCode + static_cast<std::int32_t>(i), kNamesFrom1[i], ""};
  }
  rows[n++] = {224, "Manufacturer Expansion", ""};
  rows[n++] = {249, "HART Communication Foundation", ""};
  rows[n++] = kNotUsed;
  rows[n++] = kNone;
  rows[n++] = kUnknown;
  rows[n++] = kSpecial;
  for (std::size_t i = 0; i < std::size(kNamesFrom24576); ++i) {
    rows[n++] = {kFirstExpandedCode + static_cast<std::int32_t>(i), kNamesFrom24576[i], ""};
  }
  return rows;
}

constexpr auto kCompanyIdentificationCodes = MakeRows();

constexpr VariableBlock kCompanyIdentificationCode{.classFlags = CodeBits({DDClassFlag::Local}), .size = 2};

}  // namespace

QV_VAR_ATTRS(company_identification_code) {
  return BuildStaticEnumeration(Kernel, ComponentModel, Obj, kCompanyIdentificationCode,
                                kCompanyIdentificationCodes);
}

}  // namespace qv
