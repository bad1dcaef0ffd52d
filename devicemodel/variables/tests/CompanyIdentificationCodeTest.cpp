#include <map>
#include <string>

#include "devicemodel/variables/tests/CodeTableTestSupport.h"

namespace qv::testing {
namespace {

TEST(CompanyIdentificationCodeTest, EntriesInAscendingOrderUpTo0x6039) {
  const auto variable = Computed("company_identification_code");
  const auto keys = EnumKeys(variable);
  ASSERT_EQ(keys.size(), 288u);
  EXPECT_EQ(keys.front(), 0);
  EXPECT_EQ(keys.back(), 0x6039);
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), keys.back());
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());
  EXPECT_EQ(variable->TypeInfo()->Size(), 2);
}

TEST(CompanyIdentificationCodeTest, GapsHaveNoEntry) {
  const auto variable = Computed("company_identification_code");
  const auto& type = *variable->TypeInfo();
  for (std::int32_t value = 225; value <= 248; ++value) EXPECT_EQ(type.FindEnumValue(value), nullptr) << value;
  for (const std::int32_t value : {254, 255, 256, 1000, 24575, 24634, 65535}) {
    EXPECT_EQ(type.FindEnumValue(value), nullptr) << value;
  }
  for (const std::int32_t value : {223, 224, 249, 24576}) EXPECT_NE(type.FindEnumValue(value), nullptr) << value;
}

TEST(CompanyIdentificationCodeTest, FixedEntriesAndCompanyNames) {
  const auto variable = Computed("company_identification_code");
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.EnumValue(0)->Description(), "Standard|fr|Standard|de|Standard|kt|sutannda-do");
  EXPECT_EQ(type.EnumValue(224)->Description(), "Manufacturer Expansion");
  EXPECT_EQ(type.EnumValue(249)->Description(), "HART Communication Foundation");
  EXPECT_EQ(type.EnumValue(250)->Description(), "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai");
  EXPECT_EQ(type.EnumValue(1)->Description(), "ACROMAG");
  EXPECT_EQ(type.EnumValue(223)->Description(), "GENERALMONITORSBYMSA");
  EXPECT_EQ(type.EnumValue(24576)->Description(), "EXSAF");
  EXPECT_EQ(type.EnumValue(24633)->Description(), "FLUIDWELL");
  // Names listed with their own code in front lose that prefix.
  EXPECT_EQ(type.EnumValue(5)->Description(), "ABB");
  EXPECT_EQ(type.EnumValue(24601)->Description(), "PEPPERLFUCHS");
  EXPECT_EQ(type.EnumValue(24612)->Description(), "SKOFLOINDUSTRIESINC");
}

TEST(CompanyIdentificationCodeTest, CompanyNamesAreEnglishAloneWithEmptyHelp) {
  const auto variable = Computed("company_identification_code");
  std::map<std::string, int> uses;
  for (const auto& entry : *variable->TypeInfo()->EnumValues()) {
    const auto value = entry->Value();
    EXPECT_EQ(entry->Help(), "") << value;
    ASSERT_FALSE(entry->Description().empty()) << value;
    const bool company = (value >= 1 && value <= 223) || value >= 24576;
    if (!company) continue;
    EXPECT_EQ(entry->Description().find('|'), std::string::npos) << value;
    EXPECT_NE(entry->Description().rfind(std::to_string(value) + " ", 0), 0u) << value;
    ++uses[entry->Description()];
  }
  // A name that stands at several codes is an entry under each of them.
  EXPECT_EQ(uses["ABB"], 2);
  EXPECT_EQ(variable->TypeInfo()->EnumValue(26)->Description(), "ABB");
}

TEST(CompanyIdentificationCodeTest, RecomputeDoesNotDuplicate) {
  auto variable = Computed("company_identification_code");
  RunVarAttrs("company_identification_code", variable);
  EXPECT_EQ(variable->TypeInfo()->EnumValues()->Count(), 288);
}

}  // namespace
}  // namespace qv::testing
