// What every static HART common code table shares, and the texts of the small tables.

#include <set>

#include "devicemodel/variables/tests/CodeTableTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

struct TableCase {
  const char* name;
  std::int32_t size;
  std::int32_t largest;
  std::vector<std::int32_t> keys;  // empty: checked by the table's own test
};

std::vector<std::int32_t> Range(std::int32_t first, std::int32_t last) {
  std::vector<std::int32_t> values;
  for (auto v = first; v <= last; ++v) values.push_back(v);
  return values;
}

std::vector<std::int32_t> Join(std::initializer_list<std::vector<std::int32_t>> parts) {
  std::vector<std::int32_t> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

std::vector<TableCase> Tables() {
  return {
      {"transfer_function_code", 1, 253, Join({Range(0, 5), Range(230, 233), Range(250, 253)})},
      {"alarm_selection_code", 1, 253, Join({Range(0, 1), {239}, Range(250, 253)})},
      {"write_protect_code", 1, 253, Join({Range(0, 1), Range(250, 253)})},
      {"material_code", 1, 253, Join({Range(0, 28), Range(30, 38), Range(234, 237), {239}, Range(250, 253)})},
      {"company_identification_code", 2, 24633,
       Join({{0}, Range(1, 223), {224, 249}, Range(250, 253), Range(24576, 24633)})},
  };
}

class CodeTableTest : public ::testing::TestWithParam<TableCase> {};

TEST_P(CodeTableTest, LocalEnumerationWithItsKeysInOrder) {
  const auto& table = GetParam();
  auto variable = NewVariable(table.name);
  variable->SetLabel("kept");
  variable->SetHandling(0, false);
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, code != 12);
  // A kernel that must not be called: the static tables read nothing.
  auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();
  const auto typeBefore = variable->TypeInfo();
  const auto result = FindVarAttrs(table.name)(kernel, nullptr, variable);
  EXPECT_EQ(result, variable);
  EXPECT_EQ(variable->TypeInfo(), typeBefore);
  EXPECT_EQ(variable->Label(), "kept");
  EXPECT_EQ(variable->Help(), "");
  EXPECT_FALSE(variable->Handling(0));
  EXPECT_TRUE(variable->Handling(1));
  EXPECT_THAT(ClassCodes(variable), ElementsAre(12));
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 4);
  EXPECT_EQ(type.Size(), table.size);
  EXPECT_EQ(type.MaxEnumValue(), table.largest);
  EXPECT_THAT(EnumKeys(variable), ElementsAreArray(table.keys));
  EXPECT_EQ(type.BitEnumValues()->Count(), 0);
}

TEST_P(CodeTableTest, RecomputeOnTheSameObjectGivesTheSameEntries) {
  const auto& table = GetParam();
  auto variable = Computed(table.name);
  auto stale = std::make_shared<DDEnumValue>();
  stale->SetDescription("stale");
  variable->MutableTypeInfo()->AddEnumValue(-1, stale);
  RunVarAttrs(table.name, variable);
  EXPECT_THAT(EnumKeys(variable), ElementsAreArray(table.keys));
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), table.largest);
}

TEST_P(CodeTableTest, SpecialCodesAreTheSameInEveryTable) {
  const auto variable = Computed(GetParam().name);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.EnumValue(250)->Description(), "Not used|fr|Non utilisé|de|Nicht verwendet|kt|siyousinai");
  EXPECT_EQ(type.EnumValue(251)->Description(), "None|fr|Néant|de|Kein|kt|nasi");
  EXPECT_EQ(type.EnumValue(252)->Description(), "Unknown|fr|Inconnu|de|Unbekannt|kt|mikakuninn");
  EXPECT_EQ(type.EnumValue(253)->Description(), "Spcl|fr|Spécial|de|Sonder|kt|supesyaru");
  for (const int code : {250, 251, 252, 253}) EXPECT_EQ(type.EnumValue(code)->Help(), "") << code;
}

TEST_P(CodeTableTest, ValuesBesideTheKeysHaveNoEntry) {
  const auto& table = GetParam();
  const auto variable = Computed(table.name);
  const std::set<std::int32_t> keys(table.keys.begin(), table.keys.end());
  for (std::int32_t value = -1; value <= 256; ++value) {
    if (!keys.count(value)) {
      EXPECT_EQ(variable->TypeInfo()->FindEnumValue(value), nullptr) << value;
    }
  }
  EXPECT_EQ(variable->TypeInfo()->FindEnumValue(table.largest + 1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Tables, CodeTableTest, ::testing::ValuesIn(Tables()),
                         [](const ::testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

TEST(TransferFunctionCodeTest, Texts) {
  const auto variable = Computed("transfer_function_code");
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.EnumValue(0)->Description(), "Linear|fr|Linéaire|de|Linear|kt|rinia");
  EXPECT_EQ(type.EnumValue(0)->Help(), "Linear|fr|Linéaire|kt|rinia");
  EXPECT_EQ(type.EnumValue(230)->Description(), "discrete (switch)");
  EXPECT_EQ(type.EnumValue(230)->Help(), "Discrete (Switch)- binary on/off");
  EXPECT_EQ(type.EnumValue(5)->Description(), "Square|fr|Carré|de|Quadrat");
  EXPECT_EQ(type.EnumValue(5)->Help(), "Square");
  for (const int code : {2, 3}) {
    EXPECT_EQ(type.EnumValue(code)->Description().find("|fr|"), std::string::npos) << code;
    EXPECT_NE(type.EnumValue(code)->Help().find("|fr|"), std::string::npos) << code;
  }
  EXPECT_EQ(type.EnumValue(233)->Description(),
            "Sq R to 5th P+SC|fr|R carrée p 5 + cs|de|Rad:5.Pot.+Sondk|kt|5zi kinnzi + supesyaru ka-bu");
  EXPECT_EQ(type.EnumValue(232)->Help(),
            "Square Root to the Third Power Plus Special Curve|fr|Racine carrée à la puissance 3 plus courbe "
            "spéciale|de|Radiziert zur dritten Potenz plus Sonderkurve|kt|sukuwhea ru-to 3zi kinnzi purasu "
            "supesyaru ka-bu");
}

TEST(AlarmSelectionCodeTest, Texts) {
  const auto variable = Computed("alarm_selection_code");
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.FindEnumValue(2), nullptr);
  EXPECT_EQ(type.EnumValue(0)->Description(), "Hi|fr|Haut|de|Hoch");
  EXPECT_EQ(type.EnumValue(0)->Help(), "High|fr|Haut|de|Hoch|kt|hai");
  EXPECT_EQ(type.EnumValue(239)->Description(),
            "Hold last out valu|fr|Figer der val sortie|de|L.Wert Ausg.geh.|kt|saisinn ho-rudoti");
  EXPECT_EQ(type.EnumValue(239)->Help(),
            "Hold Last Output Value|fr|Conserver la dernière valeur de sortie|de|Letzt.Wert Ausg.gehalt|kt|"
            "saigono syuturyokutiwo ho-rudo");
}

TEST(WriteProtectCodeTest, Texts) {
  const auto variable = Computed("write_protect_code");
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.EnumValue(0)->Description(), "No|fr|Non|de|Nein|kt|.b.No.e.");
  EXPECT_EQ(type.EnumValue(0)->Help(),
            "Not Write Protected|fr|Non protégé en écriture|de|Nicht schreibgesch.|kt|kakikomikinnsini "
            "naltuteimasenn");
  EXPECT_EQ(type.EnumValue(1)->Description(), "Yes|fr|Oui|de|Ja|kt|.b.Yes.e.");
  EXPECT_EQ(type.EnumValue(1)->Help(), "Write Protected|fr|Protégé en écriture|de|Schreibgeschützt|kt|kakikomikinnsi desu");
}

}  // namespace
}  // namespace qv::testing
