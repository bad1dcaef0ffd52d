/*
 * Runs the evaluation procedure of device_status and checks what it leaves on the variable: a
 * one-byte bit field with eight bits, their status and output classes, and one long help text. The
 * tests share no variable. Where the earlier state matters, a test dirties a new variable and
 * calls RunVarAttrs on it; elsewhere Computed supplies an evaluated one, and the checks read its
 * type's bit entries by mask.
 */
#include "devicemodel/variables/tests/CodeTableTestSupport.h"

#include "platform/fieldtypes/DDOutputClassList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;

constexpr const char* kHelpStart = "Field Device Status- Data indicating that the Field Device has detected";

std::uint32_t Bit(int code) { return 1u << code; }

TEST(DeviceStatusTest, VariableAttributes) {
  auto variable = NewVariable("device_status");
  // Sets all thirteen flags first, so the later match on 7, 9 and 10 proves that the evaluation
  // clears the other ten.
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  variable->SetHelp("old help");
  variable->SetHandling(0, true);
  const auto typeBefore = variable->TypeInfo();
  const auto result = RunVarAttrs("device_status", variable);
  EXPECT_EQ(result, variable);
  EXPECT_EQ(variable->TypeInfo(), typeBefore);  // filled in place, no new type object
  EXPECT_EQ(variable->Label(), "Device Status");
  EXPECT_EQ(variable->Help(), "");
  EXPECT_THAT(ClassCodes(variable), ElementsAre(7, 9, 10));
  EXPECT_FALSE(variable->Handling(0));
  EXPECT_TRUE(variable->Handling(1));
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 5);
  EXPECT_EQ(type.Size(), 1);
  EXPECT_EQ(type.MaxBitMask(), 128);
  // Bits and enum values are separate lists: eight bits exist, yet this one stays empty.
  EXPECT_EQ(type.EnumValues()->Count(), 0);
  EXPECT_EQ(variable->ConstantUnit(), "");
}

TEST(DeviceStatusTest, EightBitsWithTheirClasses) {
  struct Expected {
    std::int32_t mask;
    const char* description;
    // Bit n stands for status class n: classes 5 and 15 give 32 + 32768 = 32800.
    std::uint32_t statusClasses;
    std::int32_t outputKind;  // -1: no output class
  };
  const Expected expected[] = {
      {1, "Primary Variable Out of Limits", 0, 0},
      {2, "Non-Primary Variable Out of Limits", 0, 0},
      {4, "Analog Output Saturated", 0, 2},
      {8, "Analog Output Fixed", 0, 2},
      {16, "More Status Available", Bit(13) | Bit(15), -1},
      {32, "Cold Start", Bit(5) | Bit(15), -1},
      {64, "Configuration Changed", Bit(5), -1},
      {128, "Field Device Malfunction", Bit(13), -1},
  };
  const auto variable = Computed("device_status");
  EXPECT_THAT(BitMasks(variable), ElementsAre(1, 2, 4, 8, 16, 32, 64, 128));
  std::string helpH;
  for (const auto& e : expected) {
    SCOPED_TRACE(e.mask);
    const auto bit = variable->TypeInfo()->BitEnumValue(e.mask);
    EXPECT_EQ(bit->Description(), e.description);
    EXPECT_EQ(bit->Reference(), nullptr);
    EXPECT_EQ(bit->ClassFlags(), nullptr);
    ASSERT_NE(bit->StatusClasses(), nullptr);
    EXPECT_EQ(bit->StatusClasses()->Bits(), e.statusClasses);
    // Reads through a const reference, so the check cannot pick a mutating accessor.
    const auto outputs = std::as_const(*bit->StatusClasses()).OutputClasses();
    // A bit without an output class still has a list; it is empty, not null.
    ASSERT_NE(outputs, nullptr);
    if (e.outputKind < 0) {
      EXPECT_EQ(outputs->Count(), 0);
    } else {
      ASSERT_EQ(outputs->Count(), 1);
      // The list counts from 1, whereas the inner Item takes a flag code, of which 0 must be clear
      // and 1 set.
      EXPECT_EQ(outputs->Item(1)->Kind(), e.outputKind);
      EXPECT_FALSE(outputs->Item(1)->Item(0));
      EXPECT_TRUE(outputs->Item(1)->Item(1));
    }
    if (e.mask == 64) {
      EXPECT_EQ(bit->Help(), "Configuration Changed");
    } else {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(bit->Help().rfind(kHelpStart, 0), 0u);
      // Mask 1 comes first and supplies the text that the later bits are compared with.
      if (helpH.empty()) helpH = bit->Help();
      EXPECT_EQ(bit->Help(), helpH);  // one help text shared by seven bits
    }
  }
}

TEST(DeviceStatusTest, HelpCarriesFourLanguagesInOrder) {
  const auto variable = Computed("device_status");
  const auto& help = variable->TypeInfo()->BitEnumValue(1)->Help();
  const auto fr = help.find("|fr|Etat d'instrument- Données indiquant");
  const auto de = help.find("|de|Status Feldgerät- Daten die anzeigen, daß das Feldgerät");
  const auto kt = help.find("|kt|fwi-rudodebaisu sute-tasu - ");
  // These must stop the test, because substr throws when given npos as its start.
  ASSERT_NE(fr, std::string::npos);
  ASSERT_NE(de, std::string::npos);
  ASSERT_NE(kt, std::string::npos);
  EXPECT_LT(fr, de);
  EXPECT_LT(de, kt);
  EXPECT_EQ(help.substr(0, fr),
            "Field Device Status- Data indicating that the Field Device has detected condition(s) in the Field "
            "Device relating to: its hardware / the validity of a variable / its operating status / an internal "
            "process.");
  EXPECT_EQ(help.substr(kt),
            "|kt|fwi-rudodebaisu sute-tasu - fwi-rudodebaisuno ha-dowhea / bariaburuno zyoutai / opere-thinngu "
            "sute-tasu / naibusyorinitaisite kennsyutusareta konndhisyonnwo hyouzisimasu.");
  // The English text comes first and carries no tag of its own.
  EXPECT_EQ(help.find("|en"), std::string::npos);
}

TEST(DeviceStatusTest, RecomputeOnTheSameObjectGivesTheSameBits) {
  auto variable = Computed("device_status");
  // Held across the second run, so that the pointer comparison below is between two entries that
  // both exist.
  const auto first = variable->TypeInfo()->BitEnumValue(16);
  RunVarAttrs("device_status", variable);
  // Still eight masks, not sixteen: old bits go before new ones are added.
  EXPECT_THAT(BitMasks(variable), ElementsAre(1, 2, 4, 8, 16, 32, 64, 128));
  const auto second = variable->TypeInfo()->BitEnumValue(16);
  EXPECT_NE(first, second);  // entries are made anew
  EXPECT_TRUE(first->IsEqual(*second));
}

TEST(DeviceStatusTest, FoundOnlyByItsExactName) {
  EXPECT_NE(FindVarAttrs("device_status"), nullptr);
  // Lookup respects case and does not trim the trailing blank tried next.
  EXPECT_EQ(FindVarAttrs("Device_status"), nullptr);
  EXPECT_EQ(FindVarAttrs("device_status "), nullptr);
}

}  // namespace
}  // namespace qv::testing
