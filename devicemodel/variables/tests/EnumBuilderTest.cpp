#include "devicemodel/variables/EnumBuilder.h"

#include "devicemodel/variables/tests/CodeTableTestSupport.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

constexpr EnumRow kRows[] = {
    {7, "Seven|de|Sieben", "Help seven"},
    {2, "Two", ""},
    {30, "|en|Thirty", "Help thirty"},
};

TEST(EnumBuilderTest, BlockClearsClassFlagsAndSetsItsOwn) {
  auto variable = NewVariable("v");
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  const VariableBlock block{.classFlags = CodeBits({8, 11})};
  ApplyVariableBlock(nullptr, nullptr, variable, block);
  EXPECT_THAT(ClassCodes(variable), ElementsAre(8, 11));
}

TEST(EnumBuilderTest, LabelAndHelpAreSetOnlyWhenGiven) {
  auto variable = NewVariable("v");
  variable->SetLabel("old label");
  variable->SetHelp("old help");
  ApplyVariableBlock(nullptr, nullptr, variable, VariableBlock{});
  EXPECT_EQ(variable->Label(), "old label");
  EXPECT_EQ(variable->Help(), "old help");

  ApplyVariableBlock(nullptr, nullptr, variable, VariableBlock{.label = "Label", .help = ""});
  EXPECT_EQ(variable->Label(), "Label");
  EXPECT_EQ(variable->Help(), "");
}

TEST(EnumBuilderTest, HandlingEndsWithExactlyTheFlagsOfTheBlock) {
  struct Case {
    VarHandling handling;
    bool writeBefore, readBefore;
    bool writeAfter, readAfter;
  };
  const Case cases[] = {
      {VarHandling::NotSet, false, true, false, true},  // kept as it was
      {VarHandling::NotSet, true, false, true, false},
      {VarHandling::Read, true, true, false, true},
      {VarHandling::Read, false, false, false, true},
      {VarHandling::Write, true, true, true, false},
      {VarHandling::ReadWrite, false, false, true, true},
  };
  for (const auto& c : cases) {
    auto variable = NewVariable("v");
    variable->SetHandling(0, c.writeBefore);
    variable->SetHandling(1, c.readBefore);
    ApplyVariableBlock(nullptr, nullptr, variable, VariableBlock{.handling = c.handling});
    EXPECT_EQ(variable->Handling(0), c.writeAfter) << static_cast<int>(c.handling);
    EXPECT_EQ(variable->Handling(1), c.readAfter) << static_cast<int>(c.handling);
  }
}

TEST(EnumBuilderTest, StaticEnumerationKeepsRowOrderAndLargestValue) {
  auto variable = NewVariable("v");
  const auto result = BuildStaticEnumeration(nullptr, nullptr, variable, VariableBlock{.size = 2}, kRows);
  EXPECT_EQ(result, variable);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 4);
  EXPECT_EQ(type.Size(), 2);
  EXPECT_EQ(type.MaxEnumValue(), 30);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(7, 2, 30));
  EXPECT_EQ(type.EnumValue(7)->Description(), "Seven|de|Sieben");
  EXPECT_EQ(type.EnumValue(7)->Help(), "Help seven");
  EXPECT_EQ(type.EnumValue(2)->Help(), "");
  EXPECT_EQ(type.EnumValue(30)->Description(), "|en|Thirty");
}

TEST(EnumBuilderTest, RecomputedEnumerationHoldsOnlyTheNewEntries) {
  auto variable = NewVariable("v");
  // Stale entries of an earlier run, under keys the builder does not add, and a stale bit.
  auto stale = std::make_shared<DDEnumValue>();
  stale->SetValue(99);
  stale->SetDescription("stale");
  variable->MutableTypeInfo()->AddEnumValue(99, stale);
  variable->MutableTypeInfo()->AddBitEnumValue(4, std::make_shared<DDBitEnumValue>());

  BuildStaticEnumeration(nullptr, nullptr, variable, VariableBlock{}, kRows);
  BuildStaticEnumeration(nullptr, nullptr, variable, VariableBlock{}, kRows);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(7, 2, 30));
  EXPECT_EQ(variable->TypeInfo()->FindEnumValue(99), nullptr);
  EXPECT_EQ(variable->TypeInfo()->BitEnumValues()->Count(), 0);

  // A shorter table on the same object leaves nothing of the longer one.
  BuildStaticEnumeration(nullptr, nullptr, variable, VariableBlock{}, std::span(kRows, 1));
  EXPECT_THAT(EnumKeys(variable), ElementsAre(7));
  EXPECT_EQ(variable->TypeInfo()->MaxEnumValue(), 7);
}

TEST(EnumBuilderTest, StaticBitWithoutClassesHasStatusObjectButNoOutputList) {
  static constexpr OutputClassRow outputs[] = {{2, true, false}, {1, false, true}};
  const BitRow bits[] = {
      {1, "One", "Help one"},
      {4, "Four", "", CodeBits({3, 0})},
      {2, "Two", "", 0, outputs},
  };
  auto variable = NewVariable("v");
  BuildStaticBitEnumeration(nullptr, nullptr, variable, VariableBlock{}, bits);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 5);
  EXPECT_EQ(type.Size(), 1);
  EXPECT_EQ(type.MaxBitMask(), 4);
  EXPECT_THAT(BitMasks(variable), ElementsAre(1, 4, 2));

  const auto one = type.BitEnumValue(1);
  EXPECT_EQ(one->Description(), "One");
  EXPECT_EQ(one->Help(), "Help one");
  EXPECT_EQ(one->Reference(), nullptr);
  EXPECT_EQ(one->ClassFlags(), nullptr);
  ASSERT_NE(one->StatusClasses(), nullptr);
  EXPECT_EQ(one->StatusClasses()->Bits(), 0u);
  EXPECT_EQ(std::as_const(*one->StatusClasses()).OutputClasses(), nullptr);

  const auto four = type.BitEnumValue(4);
  EXPECT_EQ(four->StatusClasses()->Bits(), CodeBits({0, 3}));
  ASSERT_NE(std::as_const(*four->StatusClasses()).OutputClasses(), nullptr);
  EXPECT_EQ(four->StatusClasses()->OutputClasses()->Count(), 0);

  const auto two = type.BitEnumValue(2);
  EXPECT_EQ(two->StatusClasses()->Bits(), 0u);
  const auto& list = *two->StatusClasses()->OutputClasses();
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Item(1)->Kind(), 2);
  EXPECT_TRUE(list.Item(1)->Item(0));
  EXPECT_FALSE(list.Item(1)->Item(1));
  EXPECT_EQ(list.Item(2)->Kind(), 1);
  EXPECT_FALSE(list.Item(2)->Item(0));
  EXPECT_TRUE(list.Item(2)->Item(1));
}

TEST(EnumBuilderTest, CopiedEnumerationReadsTheTableOncePerEntry) {
  CodeTableKernel kernel;
  kernel.Hold("transfer_function_code");
  constexpr std::int32_t values[] = {1, 0};
  auto variable = NewVariable("transfer_function");
  const VariableBlock block{.label = "Transfer function", .classFlags = CodeBits({2, 11})};
  const auto result = BuildCopiedEnumeration(kernel.Kernel(), nullptr, variable, block, "transfer_function_code",
                                             values);
  EXPECT_EQ(result, variable);
  EXPECT_EQ(kernel.Reads("transfer_function_code"), 2);
  for (const auto& definition : kernel.Definitions()) {
    EXPECT_EQ(definition->Name(), "transfer_function_code");
    EXPECT_EQ(definition->Kind(), 0);
  }
  EXPECT_NE(kernel.Definitions()[0], kernel.Definitions()[1]);  // a definition of its own per read

  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 4);
  EXPECT_EQ(type.MaxEnumValue(), 1);  // its own largest value, not the table's 253
  EXPECT_THAT(EnumKeys(variable), ElementsAre(1, 0));
  EXPECT_EQ(type.EnumValue(0)->Description(), "Linear|fr|Linéaire|de|Linear|kt|rinia");
  EXPECT_EQ(type.EnumValue(0)->Help(), "");  // the table's help is never copied
  EXPECT_EQ(type.EnumValue(1)->Description(), "Sq root|fr|Racine carrée|de|Radiziert|kt|sukuwhea ru-to");
  EXPECT_EQ(variable->Label(), "Transfer function");
  EXPECT_THAT(ClassCodes(variable), ElementsAre(2, 11));

  // Recomputed on the same object: the same entries, read again.
  BuildCopiedEnumeration(kernel.Kernel(), nullptr, variable, block, "transfer_function_code", values);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(1, 0));
  EXPECT_EQ(kernel.Reads("transfer_function_code"), 4);
}

TEST(EnumBuilderTest, CopiedDescriptionFollowsTheTableAtEachRun) {
  CodeTableKernel kernel;
  kernel.Hold("units_code");
  const auto table = kernel.Kernel()->ReadVariable(DDDefinition::Create("units_code", 0));
  table->TypeInfo()->EnumValue(32)->SetDescription("changed");
  constexpr std::int32_t values[] = {32};
  auto variable = NewVariable("v");
  BuildCopiedEnumeration(kernel.Kernel(), nullptr, variable, VariableBlock{}, "units_code", values);
  EXPECT_EQ(variable->TypeInfo()->EnumValue(32)->Description(), "changed");
}

TEST(EnumBuilderTest, CopiedEnumerationFailsAtAValueTheTableLacks) {
  CodeTableKernel kernel;
  kernel.Hold("alarm_selection_code");
  constexpr std::int32_t values[] = {0, 2, 1};
  auto variable = NewVariable("v");
  EXPECT_THROW(BuildCopiedEnumeration(kernel.Kernel(), nullptr, variable, VariableBlock{}, "alarm_selection_code",
                                      values),
               ComError);
  EXPECT_THAT(EnumKeys(variable), ElementsAre(0));  // what came before the failure stays
}

TEST(EnumBuilderTest, CopiedEnumerationPassesTheKernelsErrorOn) {
  CodeTableKernel kernel;
  constexpr std::int32_t values[] = {0};
  auto variable = NewVariable("v");
  variable->ClassFlags()->SetItem(3, true);
  try {
    BuildCopiedEnumeration(kernel.Kernel(), nullptr, variable, VariableBlock{.classFlags = CodeBits({12})},
                           "no_such_table", values);
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_INVALIDARG);
  }
  EXPECT_THAT(ClassCodes(variable), ElementsAre(12));
  EXPECT_EQ(variable->TypeInfo()->EnumValues()->Count(), 0);
}

TEST(EnumBuilderTest, CopiedEnumerationFailsWhenTheKernelGivesNothing) {
  auto kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  ON_CALL(*kernel, ReadVariable(::testing::_)).WillByDefault(::testing::Return(nullptr));
  constexpr std::int32_t values[] = {0};
  auto variable = NewVariable("v");
  try {
    BuildCopiedEnumeration(kernel, nullptr, variable, VariableBlock{}, "units_code", values);
    FAIL() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.VbNumber(), 91);
  }
}

TEST(EnumBuilderTest, CopiedBitEnumerationLooksUpTheMaskAsValue) {
  CodeTableKernel kernel;
  kernel.Hold("units_code");
  constexpr CopiedBitRow bits[] = {{1}, {2}, {128}};
  auto variable = NewVariable("v");
  variable->SetHandling(0, true);
  BuildCopiedBitEnumeration(kernel.Kernel(), nullptr, variable, VariableBlock{.handling = VarHandling::Read},
                            "units_code", bits);
  EXPECT_EQ(kernel.Reads("units_code"), 3);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), 5);
  EXPECT_EQ(type.MaxBitMask(), 128);
  EXPECT_THAT(BitMasks(variable), ElementsAre(1, 2, 128));
  const auto units = kernel.Kernel()->ReadVariable(DDDefinition::Create("units_code", 0));
  EXPECT_EQ(type.BitEnumValue(128)->Description(), units->TypeInfo()->EnumValue(128)->Description());
  EXPECT_EQ(type.BitEnumValue(128)->Description(), "kWh");
  for (const auto& bit : *type.BitEnumValues()) {
    EXPECT_EQ(bit->Help(), "");
    EXPECT_EQ(bit->Reference(), nullptr);
    EXPECT_EQ(bit->ClassFlags(), nullptr);
    EXPECT_EQ(bit->StatusClasses(), nullptr);
  }
  EXPECT_FALSE(variable->Handling(0));
  EXPECT_TRUE(variable->Handling(1));
}

TEST(EnumBuilderTest, CopiedBitEnumerationWithStatusClasses) {
  CodeTableKernel kernel;
  kernel.Hold("units_code");
  static constexpr OutputClassRow saturated[] = {{2, false, true}};
  constexpr CopiedBitRow bits[] = {{8, CodeBits({4})}, {4, CodeBits({7, 15}), saturated}};
  auto variable = NewVariable("v");
  BuildCopiedBitEnumeration(kernel.Kernel(), nullptr, variable, VariableBlock{}, "units_code", bits,
                            BitStatusForm::WithClasses);
  const auto& type = *variable->TypeInfo();
  EXPECT_THAT(BitMasks(variable), ElementsAre(8, 4));
  EXPECT_EQ(type.MaxBitMask(), 8);
  const auto eight = type.BitEnumValue(8);
  EXPECT_EQ(eight->Description(), "mbar");
  EXPECT_EQ(eight->Description(), kernel.Kernel()
                                      ->ReadVariable(DDDefinition::Create("units_code", 0))
                                      ->TypeInfo()
                                      ->EnumValue(8)
                                      ->Description());
  EXPECT_EQ(eight->StatusClasses()->Bits(), CodeBits({4}));
  ASSERT_NE(std::as_const(*eight->StatusClasses()).OutputClasses(), nullptr);
  EXPECT_EQ(eight->StatusClasses()->OutputClasses()->Count(), 0);
  const auto four = type.BitEnumValue(4);
  EXPECT_EQ(four->StatusClasses()->Bits(), CodeBits({7, 15}));
  ASSERT_EQ(four->StatusClasses()->OutputClasses()->Count(), 1);
  EXPECT_EQ(four->StatusClasses()->OutputClasses()->Item(1)->Kind(), 2);
}

TEST(EnumBuilderTest, LargestValueOfNoRowsIsZero) {
  EXPECT_EQ(LargestValue(std::span<const EnumRow>{}), 0);
  EXPECT_EQ(LargestMask(std::span<const BitRow>{}), 0);
  constexpr std::int32_t values[] = {3, 250, 17};
  EXPECT_EQ(LargestValue(values), 250);
}

}  // namespace
}  // namespace qv::testing
