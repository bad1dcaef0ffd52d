#pragma once
// Variables and a component model for the document tests.

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "Lib/documents/clsXmlConverter.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDDTMGUI.h"
#include "interfaces/testing/MockDDKernel.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDTypeInfo.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv::testing {

inline DDVariablePtr MakeVariable(const std::string& name, std::int32_t typeCode, Variant value = {}) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create(name, 0));
  variable->MutableTypeInfo()->SetTypeCode(typeCode);
  if (!value.IsEmpty()) variable->SetValue(std::move(value));
  return variable;
}

inline void AddEnum(const DDVariablePtr& variable, std::int32_t value, const std::string& description,
                    const std::string& help = {}) {
  auto entry = std::make_shared<DDEnumValue>();
  entry->SetValue(value);
  entry->SetDescription(description);
  entry->SetHelp(help);
  variable->MutableTypeInfo()->AddEnumValue(value, entry);
}

inline void AddBit(const DDVariablePtr& variable, std::int32_t mask, const std::string& description) {
  auto entry = std::make_shared<DDBitEnumValue>();
  entry->SetMask(mask);
  entry->SetDescription(description);
  variable->MutableTypeInfo()->AddBitEnumValue(mask, entry);
}

class ConverterFixture : public ::testing::Test {
protected:
  ConverterFixture() {
    model->Gui = gui;
    model->Kernel = kernel;
    ON_CALL(*gui, LanguageID()).WillByDefault(::testing::Return(std::string("en")));
    converter.SetComponentModel(model);
  }

  std::shared_ptr<FakeDDComponents> model = std::make_shared<FakeDDComponents>();
  std::shared_ptr<::testing::NiceMock<MockDDDTMGUI>> gui = std::make_shared<::testing::NiceMock<MockDDDTMGUI>>();
  std::shared_ptr<::testing::NiceMock<MockDDKernel>> kernel = std::make_shared<::testing::NiceMock<MockDDKernel>>();
  clsXmlConverter converter;
};

}  // namespace qv::testing
