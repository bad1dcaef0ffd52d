#pragma once
// Helpers for the tests of the unit variables whose choices follow a sensor type: a kernel that
// serves units_code and the sensor type variables, and the unit set expected for each type.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "devicemodel/variables/tests/CodeTableTestSupport.h"

namespace qv::testing {

// A kernel serving units_code through its own procedure and the named variables (the sensor types,
// and any other a procedure reads) as plain stored variables; counts the reads of each of them.
class UnitsKernel {
public:
  explicit UnitsKernel(const std::vector<std::string>& typeVariables = {"sensor_1_type", "sensor_2_type"}) {
    tables_.Hold("units_code");
    for (const auto& name : typeVariables) {
      auto variable = NewVariable(name);
      types_[name] = variable;
      EXPECT_CALL(*tables_.Mock(), ReadVariable(::testing::Truly([name](const DDDefinitionPtr& definition) {
                    return definition->Name() == name;
                  })))
          .WillRepeatedly([this, name, variable](const DDDefinitionPtr& definition) {
            EXPECT_EQ(definition->Kind(), 0);
            ++typeReads_[name];
            return variable;
          });
    }
  }

  void SetType(const std::string& name, Variant value) { types_.at(name)->SetValue(std::move(value)); }
  IDDKernelPtr Kernel() const { return tables_.Kernel(); }
  int TypeReads(const std::string& name) { return typeReads_[name]; }
  int UnitsReads() const { return tables_.Reads("units_code"); }
  // The units_code variable this kernel serves (computed on first use).
  DDVariablePtr UnitsCode() const { return Kernel()->ReadVariable(DDDefinition::Create("units_code", 0)); }

private:
  CodeTableKernel tables_;
  std::map<std::string, DDVariablePtr> types_;
  std::map<std::string, int> typeReads_;
};

struct UnitSetCase {
  const char* what;
  Variant sensorType;
  std::vector<std::int32_t> codes;
  int typeReads;  // the tests made until one holds
};

inline const std::vector<std::int32_t> kAllUnits = {32, 33, 34, 35, 36, 37, 250, 251};
inline const std::vector<std::int32_t> kRtdUnits = {32, 33, 34, 35, 37};
inline const std::vector<std::int32_t> kThermocoupleUnits = {32, 33, 34, 35, 36};

inline std::vector<UnitSetCase> UnitSetCases() {
  return {
      {"never read (counts as 0)", Variant(), {37}, 1},
      {"null passes no test", Variant::Null(), kThermocoupleUnits, 4},
      {"0 ohms", Variant(std::uint8_t{0}), {37}, 1},
      {"128 millivolts", Variant(std::uint8_t{128}), {36}, 2},
      {"250 not used", Variant(std::uint8_t{250}), kAllUnits, 3},
      {"250 as a 16-bit integer", Variant(std::int16_t{250}), kAllUnits, 3},
      {"1", Variant(std::uint8_t{1}), kRtdUnits, 4},
      {"9 special resistance", Variant(std::uint8_t{9}), kRtdUnits, 4},
      {"16", Variant(std::uint8_t{16}), kRtdUnits, 4},
      {"17", Variant(std::uint8_t{17}), kThermocoupleUnits, 4},
      {"100", Variant(std::uint8_t{100}), kThermocoupleUnits, 4},
      {"127", Variant(std::uint8_t{127}), kThermocoupleUnits, 4},
      {"129", Variant(std::uint8_t{129}), kThermocoupleUnits, 4},
      {"131", Variant(std::uint8_t{131}), kThermocoupleUnits, 4},
      {"142 special thermocouple", Variant(std::uint8_t{142}), kThermocoupleUnits, 4},
      {"143", Variant(std::uint8_t{143}), kThermocoupleUnits, 4},
      {"200", Variant(std::uint8_t{200}), kThermocoupleUnits, 4},
      {"251", Variant(std::uint8_t{251}), kThermocoupleUnits, 4},
  };
}

}  // namespace qv::testing
