#pragma once
// Checks for the plain float variables of the sensors (trim points, coefficients): every
// evaluation sets a new float type carrying only formats and scaling 1, its own label, help,
// class flags and handling, and reads nothing through the kernel.

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "devicemodel/variables/tests/SensorVariableTestSupport.h"
#include "platform/fieldtypes/DDItemList.h"

namespace qv::testing {

struct FloatVariableCase {
  std::string name;
  const char* label;
  const char* help;
  std::vector<std::int32_t> classes;
  const char* displayFormat;
  const char* editFormat;
  bool writable;
};

inline void PrintTo(const FloatVariableCase& c, std::ostream* os) { *os << c.name; }

// A kernel that fails the test on any call.
inline IDDKernelPtr NoReadsKernel() { return std::make_shared<::testing::StrictMock<MockDDKernel>>(); }

// Type code 0 with no size, scaling factor the 16-bit 1, the formats, one range pair with no
// limits, and no entries.
inline void ExpectPlainFloatType(const DDTypeInfo& type, const FloatVariableCase& c) {
  EXPECT_EQ(type.TypeCode(), 0);
  EXPECT_EQ(type.Size(), DDTypeInfo().Size()) << "a float type stores no size";
  EXPECT_EQ(type.ScalingFactor().VarType(), VT_I2);
  EXPECT_EQ(type.ScalingFactor().ToDouble(), 1.0);
  EXPECT_EQ(type.DisplayFormat(), c.displayFormat);
  EXPECT_EQ(type.EditFormat(), c.editFormat);
  EXPECT_EQ(type.LastRangeIndex(), 0);
  EXPECT_FALSE(type.IsMinValueSet(0));
  EXPECT_FALSE(type.IsMaxValueSet(0));
  EXPECT_EQ(type.EnumValues()->Count(), 0);
  EXPECT_EQ(type.BitEnumValues()->Count(), 0);
}

// Evaluates the variable over what earlier use left on it and checks every attribute it owns.
inline void ExpectFloatVariable(const FloatVariableCase& c) {
  auto variable = UsedVariable(c.name);
  variable->SetValidity(false);
  const auto heldType = variable->TypeInfo();

  EXPECT_EQ(RunVarAttrs(c.name, variable, NoReadsKernel()), variable);

  EXPECT_EQ(variable->Label(), c.label);
  EXPECT_EQ(variable->Help(), c.help);
  EXPECT_EQ(ClassCodes(variable), c.classes);
  EXPECT_EQ(variable->Handling(0), c.writable) << "write";
  EXPECT_TRUE(variable->Handling(1)) << "read";
  ASSERT_NE(variable->TypeInfo(), nullptr);
  EXPECT_NE(variable->TypeInfo(), heldType) << "a new type object";
  ExpectPlainFloatType(*variable->TypeInfo(), c);
  EXPECT_EQ(heldType->TypeCode(), -1) << "the type held before is left alone";
  EXPECT_EQ(variable->ConstantUnit(), "");
  EXPECT_FALSE(variable->Validity()) << "no validity condition: left as it was";
  const auto& actions = variable->PostEditActions();
  EXPECT_TRUE(!actions || actions->Count() == 0);
}

// A second evaluation sets a new type again, so nothing changed on the first one survives, and
// flags set in between are cleared.
inline void ExpectSecondEvaluationStartsAfresh(const FloatVariableCase& c) {
  const auto kernel = NoReadsKernel();
  auto variable = NewVariable(c.name);
  RunVarAttrs(c.name, variable, kernel);
  const auto firstType = variable->MutableTypeInfo();
  firstType->SetSize(4);
  firstType->SetDisplayFormat("%d");
  firstType->SetMinValue(0, Variant(-5.0));
  firstType->SetMaxValue(0, Variant(5.0));
  firstType->SetScalingFactor(Variant(2.0));
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  variable->SetHandling(0, !c.writable);

  EXPECT_EQ(RunVarAttrs(c.name, variable, kernel), variable);
  ASSERT_NE(variable->TypeInfo(), nullptr);
  EXPECT_NE(variable->TypeInfo(), firstType);
  ExpectPlainFloatType(*variable->TypeInfo(), c);
  EXPECT_EQ(ClassCodes(variable), c.classes);
  EXPECT_EQ(variable->Handling(0), c.writable);
  EXPECT_TRUE(variable->Handling(1));
}

// No variable to fill is the run-time error 91, not a crash.
inline void ExpectNoObjectIsAnError(const FloatVariableCase& c) {
  DDVariablePtr none;
  try {
    RunVarAttrs(c.name, none, NoReadsKernel());
    ADD_FAILURE() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.VbNumber(), 91);
  }
}

}  // namespace qv::testing
