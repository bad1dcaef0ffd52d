// The sensor index: an index into sensor_variables whose index values are rebuilt from the array's
// elements at every evaluation.

#include <memory>
#include <vector>

#include "devicemodel/variables/tests/SensorVariableTestSupport.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDValueList.h"

namespace qv::testing {
namespace {

using ::testing::StrictMock;

constexpr const char* kName = "sensor_number_variable_code";

// The array as the device model computes it.
DDArrayPtr SensorVariablesArray() {
  auto array = std::make_shared<DDArray>();
  const auto procedure = FindArrayAttrs("sensor_variables");
  if (!procedure) {
    ADD_FAILURE() << "no procedure for sensor_variables";
    return array;
  }
  return procedure(nullptr, nullptr, array);
}

// A kernel whose only service is GetArray, answering with an array held by its database entry.
class ArrayKernel {
public:
  explicit ArrayKernel(DDArrayPtr array)
      : kernel_(std::make_shared<StrictMock<MockDDKernel>>()), array_(std::move(array)),
        entry_(DDObject::Create(array_)) {
    EXPECT_CALL(*kernel_, GetArray(::testing::_)).WillRepeatedly([this](const DDDefinitionPtr& definition) {
      definitions_.push_back(definition);
      return array_;
    });
  }

  IDDKernelPtr Kernel() const { return kernel_; }
  const std::shared_ptr<StrictMock<MockDDKernel>>& Mock() const { return kernel_; }
  const DDArrayPtr& Array() const { return array_; }
  const std::vector<DDDefinitionPtr>& Requests() const { return definitions_; }

private:
  std::shared_ptr<StrictMock<MockDDKernel>> kernel_;
  DDArrayPtr array_;
  std::shared_ptr<DDObject> entry_;
  std::vector<DDDefinitionPtr> definitions_;
};

// The index values as (variant kind, value) pairs.
std::vector<std::pair<int, std::int32_t>> IndexValues(const DDVariablePtr& variable) {
  std::vector<std::pair<int, std::int32_t>> values;
  for (const auto& value : *variable->TypeInfo()->IndexValues()) values.emplace_back(value.VarType(), value.ToLong());
  return values;
}

// The description of the indexed array's element with that index, as the library shows a value.
std::string ShownAs(const DDVariablePtr& variable, std::int32_t value) {
  for (const auto& element : *variable->TypeInfo()->IndexArray()->Elements()) {
    if (element->Index() == value) return element->Description();
  }
  return std::to_string(value);
}

constexpr int kInteger = 2;  // 16-bit variant kind

TEST(SensorIndexVariableTest, IndexesSensorVariablesAsALocalVariableAndLeavesHandlingAlone) {
  for (const bool handling : {true, false}) {
    SCOPED_TRACE(handling ? "handling set before" : "handling clear before");
    ArrayKernel kernel(SensorVariablesArray());
    auto variable = UsedVariable(kName);
    variable->SetHandling(0, handling);
    variable->SetHandling(1, handling);
    const auto heldType = variable->TypeInfo();

    EXPECT_EQ(RunVarAttrs(kName, variable, kernel.Kernel()), variable);

    EXPECT_EQ(variable->Label(), "|en|Sensor Index");
    EXPECT_EQ(variable->Help(), "This variable is an index in to the sensor_variables array.");
    EXPECT_EQ(ClassCodes(variable), (std::vector<std::int32_t>{12}));
    EXPECT_EQ(variable->Handling(0), handling);
    EXPECT_EQ(variable->Handling(1), handling);
    ASSERT_EQ(variable->TypeInfo(), heldType);
    EXPECT_EQ(heldType->TypeCode(), 6);
    EXPECT_EQ(heldType->Size(), 1);
    EXPECT_EQ(heldType->IndexArray(), kernel.Array()) << "the database entry's array";
    EXPECT_EQ(IndexValues(variable), (std::vector<std::pair<int, std::int32_t>>{{kInteger, 0}, {kInteger, 1}}));
    EXPECT_EQ(ShownAs(variable, 0), "Sensor 1");
    EXPECT_EQ(ShownAs(variable, 1), "Sensor 2");
    EXPECT_EQ(ShownAs(variable, 2), "2");

    ASSERT_EQ(kernel.Requests().size(), 1u);
    EXPECT_EQ(kernel.Requests().front()->Name(), "sensor_variables");
    EXPECT_EQ(kernel.Requests().front()->Kind(), 8);
  }
}

TEST(SensorIndexVariableTest, EveryEvaluationRebuildsTheIndexValuesFromTheArray) {
  ArrayKernel kernel(SensorVariablesArray());
  auto variable = NewVariable(kName);
  RunVarAttrs(kName, variable, kernel.Kernel());
  const auto firstList = variable->TypeInfo()->IndexValues();

  RunVarAttrs(kName, variable, kernel.Kernel());
  EXPECT_NE(variable->TypeInfo()->IndexValues(), firstList) << "a new list";
  EXPECT_EQ(IndexValues(variable), (std::vector<std::pair<int, std::int32_t>>{{kInteger, 0}, {kInteger, 1}}))
      << "no index twice";

  // The values are the array's, in element order, not fixed in the procedure.
  for (const auto& indices : {std::vector<std::int32_t>{5, 3, -2}, std::vector<std::int32_t>{}}) {
    ArrayKernel other(ArrayOf(indices));
    RunVarAttrs(kName, variable, other.Kernel());
    EXPECT_EQ(variable->TypeInfo()->IndexArray(), other.Array());
    std::vector<std::pair<int, std::int32_t>> expected;
    for (const auto index : indices) expected.emplace_back(kInteger, index);
    EXPECT_EQ(IndexValues(variable), expected);
  }
}

TEST(SensorIndexVariableTest, AnIndexBeyondSixteenBitsOverflowsInsteadOfWrapping) {
  ArrayKernel kernel(ArrayOf({0, 40000}));
  auto variable = NewVariable(kName);
  try {
    RunVarAttrs(kName, variable, kernel.Kernel());
    ADD_FAILURE() << "no error";
  } catch (const ComError& error) {
    EXPECT_EQ(error.VbNumber(), static_cast<int>(VbErrorCode::Overflow));
  }
  EXPECT_EQ(IndexValues(variable), (std::vector<std::pair<int, std::int32_t>>{{kInteger, 0}}));
}

TEST(SensorIndexVariableTest, AFailedArrayRequestLeavesTheFormerIndexArrayAndValues) {
  ArrayKernel good(SensorVariablesArray());
  for (const bool raise : {false, true}) {
    SCOPED_TRACE(raise ? "kernel error" : "no array");
    auto variable = NewVariable(kName);
    RunVarAttrs(kName, variable, good.Kernel());
    const auto formerArray = variable->TypeInfo()->IndexArray();
    const auto formerValues = variable->TypeInfo()->IndexValues();
    variable->MutableTypeInfo()->SetSize(4);

    auto failing = std::make_shared<StrictMock<MockDDKernel>>();
    EXPECT_CALL(*failing, GetArray(::testing::_)).WillOnce([raise](const DDDefinitionPtr&) -> DDArrayPtr {
      if (raise) throw ComError(E_FAIL, "kernel", "array not computed");
      return nullptr;
    });
    EXPECT_THROW(RunVarAttrs(kName, variable, failing), ComError);
    EXPECT_EQ(variable->TypeInfo()->TypeCode(), 6);
    EXPECT_EQ(variable->TypeInfo()->Size(), 1);
    EXPECT_EQ(variable->TypeInfo()->IndexArray(), formerArray);
    EXPECT_EQ(variable->TypeInfo()->IndexValues(), formerValues);
    EXPECT_EQ(formerValues->Count(), 2);
  }
}

}  // namespace
}  // namespace qv::testing
