#pragma once
// Helpers for the tests of the sensor device-variable procedures: a variable as the kernel hands
// it over again after earlier use, the code table a kernel stores, and the texts of entries.

#include <string>
#include <utility>
#include <vector>

#include "devicemodel/variables/tests/CodeTableTestSupport.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDEnumValue.h"

namespace qv::testing {

// A variable carrying what earlier evaluations or the user may have left on it: a label and a
// help, every class flag and both handling flags set, a stale entry at value 7 and a stale bit
// at mask 1.
inline DDVariablePtr UsedVariable(const std::string& name) {
  auto variable = NewVariable(name);
  variable->SetLabel("kept label");
  variable->SetHelp("kept help");
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  variable->SetHandling(0, true);
  variable->SetHandling(1, true);
  auto entry = std::make_shared<DDEnumValue>();
  entry->SetValue(7);
  entry->SetDescription("stale");
  variable->MutableTypeInfo()->AddEnumValue(7, entry);
  auto bit = std::make_shared<DDBitEnumValue>();
  bit->SetMask(1);
  bit->SetDescription("stale");
  variable->MutableTypeInfo()->AddBitEnumValue(1, bit);
  return variable;
}

// An array whose elements carry the given indices, in this order.
inline DDArrayPtr ArrayOf(const std::vector<std::int32_t>& indices) {
  auto array = std::make_shared<DDArray>();
  for (const auto index : indices) {
    auto element = std::make_shared<DDArrayElement>();
    element->SetIndex(index);
    array->Elements()->Add(element);
  }
  return array;
}

// The code table as the kernel stores it (computed on its first read).
inline DDVariablePtr StoredTable(const CodeTableKernel& kernel, const std::string& table) {
  return kernel.Kernel()->ReadVariable(DDDefinition::Create(table, 0));
}

// Read only: write cleared, read set.
inline void ExpectReadOnly(const DDVariablePtr& variable) {
  EXPECT_FALSE(variable->Handling(0));
  EXPECT_TRUE(variable->Handling(1));
}

// Only the given class flags set, read only, and the type code and size set on the type object
// the variable held before (heldType), which it still holds.
inline void ExpectReadOnlyOnHeldType(const DDVariablePtr& variable, const std::shared_ptr<const DDTypeInfo>& heldType,
                                     const std::vector<std::int32_t>& classes, std::int32_t typeCode,
                                     std::int32_t size) {
  EXPECT_EQ(ClassCodes(variable), classes);
  ExpectReadOnly(variable);
  ASSERT_EQ(variable->TypeInfo(), heldType);
  EXPECT_EQ(heldType->TypeCode(), typeCode);
  EXPECT_EQ(heldType->Size(), size);
}

}  // namespace qv::testing
