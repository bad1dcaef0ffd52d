#include "devicemodel/variables/tests/CodeTableTestSupport.h"

namespace qv::testing {
namespace {

TEST(MaterialCodeTest, FortySevenEntriesWithGapsAt29And238) {
  const auto variable = Computed("material_code");
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.EnumValues()->Count(), 47);
  EXPECT_EQ(type.FindEnumValue(29), nullptr);
  EXPECT_EQ(type.FindEnumValue(238), nullptr);
  EXPECT_NE(type.FindEnumValue(28), nullptr);
  EXPECT_NE(type.FindEnumValue(30), nullptr);
  EXPECT_NE(type.FindEnumValue(237), nullptr);
  EXPECT_NE(type.FindEnumValue(239), nullptr);
}

TEST(MaterialCodeTest, LanguagesOfTheTexts) {
  const auto variable = Computed("material_code");
  const auto& type = *variable->TypeInfo();
  // Plain English entries.
  EXPECT_EQ(type.EnumValue(38)->Description(), "Aflas");
  EXPECT_EQ(type.EnumValue(38)->Help(), "Aflas");
  EXPECT_EQ(type.EnumValue(234)->Description(), "PTFE/Hastelloy");
  EXPECT_EQ(type.EnumValue(234)->Help(),
            "Poly Tetra Fluoro Ethylene/Hastelloy- Type of O-Ring material, known as Turcon Variseal H.");
  EXPECT_EQ(type.EnumValue(235)->Description(), "SST CF-8M");
  EXPECT_EQ(type.EnumValue(235)->Help(), "Stainless Steel CF-8M.");
  EXPECT_EQ(type.EnumValue(236)->Description(), "Hastelloy C/SST|fr|Hast-C276/inox|de|Hast-C276/Edelstahl");
  EXPECT_EQ(type.EnumValue(236)->Help(), "Hastelloy C/Stainless Steel.");
  EXPECT_EQ(type.EnumValue(237)->Description(), "gold plated SST|de|Vergoldeter Edelstahl");
  EXPECT_EQ(type.EnumValue(237)->Help(), "Gold Plated Stainless Steel");
  // Partial languages.
  EXPECT_EQ(type.EnumValue(0)->Help(), "Carbon Steel|de|Stahl|kt|ka-bonn suti-ru");
  EXPECT_EQ(type.EnumValue(3)->Description(), "Hast-C|de|Hast-C|kt|hasuteroi-.b.C.e.");
  EXPECT_EQ(type.EnumValue(3)->Help(), "Hastelloy C|kt|hasuteroi .b.C.e.");
  EXPECT_EQ(type.EnumValue(27)->Help(),
            "Perfluoraethylenpropylene.|fr|Poly(éthylène/propylène) perfluoré.|de|Perfluoräthylenpropylen.");
  EXPECT_EQ(type.EnumValue(31)->Description(), "4401|kt|4401");
  EXPECT_EQ(type.EnumValue(32)->Description(), "Thermotork|kt|sa-moto-ku");
  EXPECT_EQ(type.EnumValue(33)->Description(), "Grafoil|kt|gurafwoiru");
  for (const int code : {31, 32, 33}) {
    const auto& help = type.EnumValue(code)->Help();
    EXPECT_NE(help.find("|fr|"), std::string::npos) << code;
    EXPECT_NE(help.find("|de|"), std::string::npos) << code;
    EXPECT_NE(help.find("|kt|"), std::string::npos) << code;
  }
  EXPECT_EQ(type.EnumValue(14)->Description(), "Urethane|fr|Uréthanne|de|Urethan|kt|uretann");
  EXPECT_EQ(type.EnumValue(19)->Description(),
            "316L SST|fr|Acier fin 316L 1.4404|de|Edelstahl 316L 1.4404|kt|316.b.L SST.e.");
  EXPECT_EQ(type.EnumValue(37)->Help(),
            "Poly Tetra Fluoro Ethylene Graphite- Material, Graphite filled PTFE, PTFE is also known by the "
            "trademark name Teflon|fr|Graphite polytétrafluoroéthylène - matériau, PTFE; PTFE rempli de graphite, "
            "connu aussi sous le nom de Téflon|de|Polytetrafluoroethylen Graphit - Material, Graphit-gefüllte PTFE; "
            "PTFE auch unter dem Warenzeichen Teflon bekannt|kt|poritetora huroroetirenn gurafwaito- "
            "zaisitu,gurafwaito iri .b.PTFE.e., .b.PTFE.e.no tore-doma-kune-muha tehuronndesu");
}

TEST(MaterialCodeTest, OnlyTheSpecialCodesHaveAnEmptyHelp) {
  const auto variable = Computed("material_code");
  for (const auto& entry : *variable->TypeInfo()->EnumValues()) {
    EXPECT_EQ(entry->Help().empty(), entry->Value() >= 250) << entry->Value();
    EXPECT_FALSE(entry->Description().empty()) << entry->Value();
  }
}

}  // namespace
}  // namespace qv::testing
