#pragma once
// Test helpers for the enumeration procedures: fresh variables, a small kernel that serves code
// tables computed by their own procedures (once, as the kernel stores computed attributes), and
// readers of a type's entries.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "devicemodel/framework/ItemProcedures.h"
#include "interfaces/testing/CompleteTypes.h"
#include "interfaces/testing/MockDDKernel.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDBitEnumValueList.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDEnumValueList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::testing {

// A registered-like variable: a new DDVariable carrying only its definition.
inline DDVariablePtr NewVariable(const std::string& name) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create(name, 0));
  return variable;
}

// Runs the procedure registered under name on Obj; fails the test when there is none.
inline DDVariablePtr RunVarAttrs(const std::string& name, DDVariablePtr& Obj, const IDDKernelPtr& kernel = nullptr) {
  const auto procedure = FindVarAttrs(name);
  if (!procedure) {
    ADD_FAILURE() << "no procedure for " << name;
    return nullptr;
  }
  return procedure(kernel, nullptr, Obj);
}

inline DDVariablePtr Computed(const std::string& name, const IDDKernelPtr& kernel = nullptr) {
  auto variable = NewVariable(name);
  RunVarAttrs(name, variable, kernel);
  return variable;
}

// The values of a type's enumeration, in the order of adding.
inline std::vector<std::int32_t> EnumKeys(const DDVariablePtr& variable) {
  std::vector<std::int32_t> keys;
  for (const auto& entry : *variable->TypeInfo()->EnumValues()) keys.push_back(entry->Value());
  return keys;
}

inline std::vector<std::int32_t> BitMasks(const DDVariablePtr& variable) {
  std::vector<std::int32_t> masks;
  for (const auto& bit : *variable->TypeInfo()->BitEnumValues()) masks.push_back(bit->Mask());
  return masks;
}

// The description and help of each entry (of each bit in a bit-enumeration), in order.
inline std::vector<std::pair<std::string, std::string>> EntryTexts(const DDVariablePtr& variable) {
  const auto& type = *variable->TypeInfo();
  std::vector<std::pair<std::string, std::string>> texts;
  const auto add = [&texts](const auto& list) {
    for (const auto& entry : list) texts.emplace_back(entry->Description(), entry->Help());
  };
  if (type.TypeCode() == 5) {
    add(*type.BitEnumValues());
  } else {
    add(*type.EnumValues());
  }
  return texts;
}

// The class codes set on a variable.
inline std::vector<std::int32_t> ClassCodes(const DDVariablePtr& variable) {
  std::vector<std::int32_t> codes;
  for (std::int32_t code = 0; code < 13; ++code) {
    if (variable->ClassFlags()->Item(code)) codes.push_back(code);
  }
  return codes;
}

// The status-class codes set on a bit's status classes, ascending.
inline std::vector<std::int32_t> StatusCodes(const DDStatusClassFlags& classes) {
  std::vector<std::int32_t> codes;
  for (std::int32_t code = 0; code < 16; ++code) {
    if (classes.Item(code)) codes.push_back(code);
  }
  return codes;
}

// A kernel that serves the named variables: on the first read of a variable it computes its
// attributes through its procedure, later reads return the stored variable. A name it does not
// hold raises an error, as the real kernel does. Counts the reads per name.
class CodeTableKernel {
public:
  CodeTableKernel() : kernel_(std::make_shared<::testing::StrictMock<MockDDKernel>>()) {
    EXPECT_CALL(*kernel_, ReadVariable(::testing::_))
        .WillRepeatedly([this](const DDDefinitionPtr& definition) { return Read(definition); });
  }

  void Hold(const std::string& name) { held_[name] = nullptr; }
  const std::shared_ptr<::testing::StrictMock<MockDDKernel>>& Mock() const { return kernel_; }
  IDDKernelPtr Kernel() const { return kernel_; }
  int Reads(const std::string& name) const {
    const auto found = reads_.find(name);
    return found == reads_.end() ? 0 : found->second;
  }
  const std::vector<DDDefinitionPtr>& Definitions() const { return definitions_; }

private:
  DDVariablePtr Read(const DDDefinitionPtr& definition) {
    definitions_.push_back(definition);
    ++reads_[definition->Name()];
    const auto found = held_.find(definition->Name());
    if (found == held_.end()) throw ComError(E_INVALIDARG, "CodeTableKernel", "unknown item " + definition->Name());
    if (!found->second) found->second = Computed(definition->Name(), kernel_);
    return found->second;
  }

  std::shared_ptr<::testing::StrictMock<MockDDKernel>> kernel_;
  std::map<std::string, DDVariablePtr> held_;
  std::map<std::string, int> reads_;
  std::vector<DDDefinitionPtr> definitions_;
};

}  // namespace qv::testing
