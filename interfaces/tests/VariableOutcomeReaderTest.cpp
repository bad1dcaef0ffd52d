// The reader takes each kernel's own way of reading: the outcome interface where the kernel offers
// it, a plain read where not, also when the kernel handed changes between reads; it keeps no
// kernel alive.

#include <gtest/gtest.h>

#include <memory>

#include "interfaces/dd/VariableOutcomeReader.h"
#include "interfaces/testing/NullDDKernel.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

class PlainKernel : public NullDDKernel {
public:
  DDVariablePtr ReadVariable(const DDDefinitionPtr&) override {
    ++plainReads;
    return variable;
  }
  DDVariablePtr variable = std::make_shared<DDVariable>();
  int plainReads = 0;
};

class OutcomeKernel : public PlainKernel, public IVariableReadOutcome {
public:
  VariableReadOutcome ReadVariableWithOutcome(const DDDefinitionPtr&) override {
    ++outcomeReads;
    return {variable, {.result = kCommSuccess}};
  }
  int outcomeReads = 0;
};

const DDDefinitionPtr kDefinition = DDDefinition::Create("tag", DDItemKind::Variable);

TEST(VariableOutcomeReaderTest, EachKernelIsReadItsOwnWayWhenTheKernelHandedChanges) {
  const auto withOutcome = std::make_shared<OutcomeKernel>();
  const auto plain = std::make_shared<PlainKernel>();
  VariableOutcomeReader reader;

  EXPECT_EQ(reader.Read(withOutcome, kDefinition).transaction.result, kCommSuccess);
  EXPECT_EQ(reader.Read(withOutcome, kDefinition).transaction.result, kCommSuccess);
  const auto plainRead = reader.Read(plain, kDefinition);
  EXPECT_EQ(plainRead.variable, plain->variable);
  EXPECT_EQ(plainRead.transaction.result, kCommNothingExecuted);
  EXPECT_EQ(reader.Read(withOutcome, kDefinition).transaction.result, kCommSuccess);

  EXPECT_EQ(withOutcome->outcomeReads, 3);
  EXPECT_EQ(withOutcome->plainReads, 0);
  EXPECT_EQ(plain->plainReads, 1);
}

TEST(VariableOutcomeReaderTest, KeepsNoKernelAliveAndReadsANewOneAtTheSamePlace) {
  VariableOutcomeReader reader;
  std::weak_ptr<IDDKernel> released;
  {
    const auto kernel = std::make_shared<OutcomeKernel>();
    released = kernel;
    reader.Read(kernel, kDefinition);
  }
  EXPECT_TRUE(released.expired());
  // A kernel without the interface, perhaps where the released one lay, is read plainly.
  const auto plain = std::make_shared<PlainKernel>();
  EXPECT_EQ(reader.Read(plain, kDefinition).transaction.result, kCommNothingExecuted);
  EXPECT_EQ(plain->plainReads, 1);
}

}  // namespace
}  // namespace qv
