// The command builder itself: INFO on reference items, and a command built in two halves.

#include <gtest/gtest.h>

#include "devicemodel/commands/CommandBuilder.h"
#include "devicemodel/tests/CommandTexts.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {
namespace {

using namespace qv::testing;

// Refers to the TRIM_UNITS member of the sensor_variables element that sensor_number_variable_code
// selects. The last argument is the source position for reports; since the reference resolves
// here, it does not show in the results.
ItemReference TrimUnits() {
  return Ref("sensor_variables", "sensor_number_variable_code", {"TRIM_UNITS"}, {DDSource::Commands, 1, 1});
}

TEST(CommandBuilderTest, AnInfoReferenceCarriesInfoButNeverIndex) {
  FakeModel m;
  // Code 1 selects the second sensor, hence sensor_2_upper_lower_trim_units below.
  m.kernel->values["sensor_number_variable_code"] = Variant(std::uint8_t{1});
  const CommandSpec spec{
      9, DDOperation::Write, {{0, {IndexVar("sensor_number_variable_code"), InfoRefVar(TrimUnits())}, {}}}, {}};
  auto command = std::make_shared<DDCommand>();
  BuildCommand(m.kernel, m.components, command, spec);
  // In these texts "/i" stands for info and "/x" for index. Item counts from 1, although the
  // transaction itself has number 0.
  EXPECT_EQ(Texts(command->Transactions()->Item(1)->Request()),
            (std::vector<std::string>{"sensor_number_variable_code/i/x", "sensor_2_upper_lower_trim_units/i"}));
  EXPECT_TRUE(m.gui->errors.empty());
}

TEST(CommandBuilderTest, TheSecondHalfAppendsToTheFirstAndSetsTheCodes) {
  FakeModel m;
  const CommandSpec first{70, DDOperation::Command, {{0, {Const(0)}, {Var("a")}}}, {}};
  // Number and operation differ from the first half on purpose: if the second half set them, the
  // checks for 70 and 2 below would fail.
  const CommandSpec second{1, DDOperation::Read, {{1, {Const(1)}, {Var("b")}}}, {{0, 0, "ok"}, {5, 6, "few"}}};
  auto command = std::make_shared<DDCommand>();
  // The list is compared by pointer, so even replacing it with an equally empty one would be
  // noticed.
  const auto codesBefore = command->ResponseCodes();

  BuildCommandFirstHalf(m.kernel, m.components, command, first);
  EXPECT_EQ(command->Number(), 70);
  EXPECT_EQ(command->Operation(), 2);
  EXPECT_EQ(command->Transactions()->Count(), 1);
  EXPECT_EQ(command->ResponseCodes(), codesBefore) << "the first half leaves the codes alone";

  // A separate copy of the pointer, so the check also notices if the call puts another command
  // into the variable passed to it.
  const auto same = command;
  EXPECT_EQ(BuildCommandSecondHalf(m.kernel, m.components, command, second), same);
  EXPECT_EQ(command->Number(), 70) << "the second half sets neither number nor operation";
  EXPECT_EQ(command->Operation(), 2);
  ASSERT_EQ(command->Transactions()->Count(), 2);
  // The second half's transaction comes after the first one, as item 2.
  EXPECT_EQ(Texts(command->Transactions()->Item(2)->Reply()), Reply({"b"}));
  EXPECT_NE(command->ResponseCodes(), codesBefore);
  EXPECT_EQ(Codes(command), (std::vector<std::pair<int, int>>{{0, 0}, {5, 6}}));

  // The second half needs an existing command to append to; an empty pointer ends in ComError.
  DDCommandPtr none;
  EXPECT_THROW(BuildCommandSecondHalf(m.kernel, m.components, none, second), ComError);
}

}  // namespace
}  // namespace qv
