#pragma once
// Checks shared by the tests of the device-variable blocks: a numeric member (type, formats,
// range, scaling, flags, handling, unit), a member whose entries are copied from a code table,
// and the status and information members that every block has alike.

#include <optional>
#include <string>
#include <vector>

#include "devicemodel/variables/tests/CodeTableTestSupport.h"
#include "platform/fieldtypes/DDBitEnumValue.h"
#include "platform/fieldtypes/DDEnumValue.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDOutputClassList.h"
#include "platform/fieldtypes/DDStatusClassFlags.h"

namespace qv::testing {

inline constexpr const char* kPriorText = "prior text";

// A number as the type holds it: its variant kind (2 16-bit, 3 32-bit, 5 double) and value.
struct HeldNumber {
  int varType;
  double value;
};

// A variable as a former evaluation could have left it: every class flag and both handling
// flags set, a label, help and unit, and a stale entry in its type.
inline DDVariablePtr PriorVariable(const std::string& name) {
  auto variable = NewVariable(name);
  for (std::int32_t code = 0; code < 13; ++code) variable->ClassFlags()->SetItem(code, true);
  variable->SetHandling(0, true);
  variable->SetHandling(1, true);
  variable->SetLabel(kPriorText);
  variable->SetHelp(kPriorText);
  auto stale = std::make_shared<DDEnumValue>();
  stale->SetValue(99);
  stale->SetDescription("stale");
  variable->MutableTypeInfo()->AddEnumValue(99, stale);
  return variable;
}

inline void ExpectHandling(const DDVariablePtr& variable, bool writable) {
  EXPECT_TRUE(variable->Handling(1)) << "read";
  EXPECT_EQ(variable->Handling(0), writable) << "write";
}

inline void ExpectNoActions(const DDVariablePtr& variable) {
  for (const auto& actions : {variable->PreEditActions(), variable->PostEditActions()}) {
    EXPECT_TRUE(!actions || actions->Count() == 0);
  }
}

inline void ExpectBound(const DDTypeInfo& type, bool max, const std::optional<HeldNumber>& expected) {
  SCOPED_TRACE(max ? "maximum" : "minimum");
  EXPECT_EQ(max ? type.IsMaxValueSet(0) : type.IsMinValueSet(0), expected.has_value());
  const Variant bound = max ? type.MaxValue(0) : type.MinValue(0);
  if (!expected) {
    EXPECT_TRUE(bound.IsNull());
    return;
  }
  EXPECT_EQ(bound.VarType(), expected->varType);
  EXPECT_DOUBLE_EQ(bound.ToDouble(), expected->value);
}

struct NumericMember {
  const char* name;
  const char* label;  // nullptr: not set
  const char* help;   // the English part (up to the first language tag)
  std::vector<const char*> languages;  // tags that follow the English part, in order
  std::int32_t typeCode;
  std::int32_t size;  // -1: float, size left as a new type has it
  const char* display;
  const char* edit;
  std::optional<HeldNumber> min;
  std::optional<HeldNumber> max;
  HeldNumber scaling;
  std::vector<std::int32_t> classes;
  bool writable;
  const char* unit;
};

// The English part of a multi-language text and the language tags that follow it, in order.
inline std::pair<std::string, std::vector<std::string>> SplitLanguages(const std::string& text) {
  const auto first = text.find('|');
  std::vector<std::string> tags;
  for (auto at = first; at != std::string::npos;) {
    const auto end = text.find('|', at + 1);
    if (end == std::string::npos) break;
    tags.push_back(text.substr(at, end - at + 1));
    at = text.find('|', end + 1);
  }
  return {text.substr(0, first), tags};
}

// Computes the member from a prior state with a kernel that may not be called, and checks it.
inline void ExpectNumericMember(const NumericMember& m) {
  SCOPED_TRACE(m.name);
  auto variable = PriorVariable(m.name);
  const auto heldType = variable->TypeInfo();
  auto kernel = std::make_shared<::testing::StrictMock<MockDDKernel>>();
  ASSERT_EQ(RunVarAttrs(m.name, variable, kernel), variable);

  EXPECT_EQ(variable->Label(), m.label ? m.label : kPriorText);
  const auto [english, tags] = SplitLanguages(variable->Help());
  EXPECT_EQ(english, m.help);
  EXPECT_THAT(tags, ::testing::ElementsAreArray(m.languages));
  EXPECT_THAT(ClassCodes(variable), ::testing::ElementsAreArray(m.classes));
  ExpectHandling(variable, m.writable);
  EXPECT_EQ(variable->ConstantUnit(), m.unit);
  ExpectNoActions(variable);

  const auto& type = *variable->TypeInfo();
  const bool isFloat = m.typeCode == 0;
  // Floats start from a new type at every evaluation; the others fill the one they hold.
  EXPECT_EQ(variable->TypeInfo() != heldType, isFloat);
  EXPECT_EQ(type.TypeCode(), m.typeCode);
  EXPECT_EQ(type.Size(), isFloat ? DDTypeInfo().Size() : m.size);
  EXPECT_EQ(type.DisplayFormat(), m.display);
  EXPECT_EQ(type.EditFormat(), m.edit);
  EXPECT_EQ(type.ScalingFactor().VarType(), m.scaling.varType);
  EXPECT_DOUBLE_EQ(type.ScalingFactor().ToDouble(), m.scaling.value);
  EXPECT_EQ(type.LastRangeIndex(), 0);
  ExpectBound(type, false, m.min);
  ExpectBound(type, true, m.max);
  if (isFloat) {
    EXPECT_EQ(type.EnumValues()->Count(), 0);  // nothing of the held type survives
  }
}

// A member whose entries (bits) take their descriptions from a code table.
struct CopiedMember {
  const char* name;
  const char* table;
  std::int32_t typeCode;
  std::int32_t largest;
  std::vector<std::int32_t> keys;  // in the order of adding
  std::vector<std::int32_t> classes;
  bool writable;
};

inline std::vector<std::int32_t> EntryKeys(const DDVariablePtr& variable) {
  return variable->TypeInfo()->TypeCode() == 5 ? BitMasks(variable) : EnumKeys(variable);
}

// Type, flags, entries with the table's whole descriptions and empty helps, and one read of the
// table per entry; then a second evaluation after the table changed.
inline void ExpectCopiedMember(const CopiedMember& c) {
  SCOPED_TRACE(c.name);
  CodeTableKernel kernel;
  kernel.Hold(c.table);
  auto variable = PriorVariable(c.name);
  const auto heldType = variable->TypeInfo();
  ASSERT_EQ(RunVarAttrs(c.name, variable, kernel.Kernel()), variable);

  EXPECT_THAT(ClassCodes(variable), ::testing::ElementsAreArray(c.classes));
  ExpectHandling(variable, c.writable);
  ExpectNoActions(variable);
  EXPECT_EQ(variable->TypeInfo(), heldType);
  const auto& type = *variable->TypeInfo();
  EXPECT_EQ(type.TypeCode(), c.typeCode);
  EXPECT_EQ(type.Size(), 1);
  EXPECT_EQ(c.typeCode == 5 ? type.MaxBitMask() : type.MaxEnumValue(), c.largest);
  EXPECT_THAT(EntryKeys(variable), ::testing::ElementsAreArray(c.keys));

  EXPECT_EQ(kernel.Reads(c.table), static_cast<int>(c.keys.size()));
  ASSERT_EQ(kernel.Definitions().size(), c.keys.size());
  for (const auto& definition : kernel.Definitions()) EXPECT_EQ(definition->Kind(), 0);

  const auto table = kernel.Kernel()->ReadVariable(DDDefinition::Create(c.table, 0));
  const auto texts = EntryTexts(variable);
  ASSERT_EQ(texts.size(), c.keys.size());
  for (std::size_t i = 0; i < c.keys.size(); ++i) {
    SCOPED_TRACE(c.keys[i]);
    EXPECT_EQ(texts[i].first, table->TypeInfo()->EnumValue(c.keys[i])->Description());
    EXPECT_FALSE(texts[i].first.empty());
    EXPECT_EQ(texts[i].second, "");
  }

  // The table changes: the next evaluation reads it again and shows the new text, with the
  // same entries and nothing added twice.
  table->TypeInfo()->EnumValue(c.keys.back())->SetDescription("changed");
  const int readsBefore = kernel.Reads(c.table);
  RunVarAttrs(c.name, variable, kernel.Kernel());
  EXPECT_EQ(kernel.Reads(c.table) - readsBefore, static_cast<int>(c.keys.size()));
  EXPECT_THAT(EntryKeys(variable), ::testing::ElementsAreArray(c.keys));
  const auto again = EntryTexts(variable);
  ASSERT_EQ(again.size(), texts.size());
  EXPECT_EQ(again.back().first, "changed");
  for (std::size_t i = 0; i + 1 < texts.size(); ++i) EXPECT_EQ(again[i], texts[i]);
}

// The status and information members every block has alike, prefix "<block>_", except the update
// period's label.
inline void ExpectStatusMembers(const std::string& prefix, const char* updatePeriodLabel) {
  const std::string limitHelp =
      "Limit Status- Indicates whether the device variable is limited (i.e., not responding to a process).";
  for (const CopiedMember& c : std::vector<CopiedMember>{
           {"data_quality", "process_data_status", 4, 3, {0, 1, 2, 3}, {0, 9}, false},
           {"limit_status", "limit_status", 4, 3, {0, 1, 2, 3}, {8}, false},
           {"family_status", "device_family_status", 5, 8, {8}, {0, 9}, false},
           {"classification", "device_variable_classification_codes", 4, 0, {0}, {8}, false},
       }) {
    const std::string name = prefix + c.name;
    auto named = c;
    named.name = name.c_str();
    ExpectCopiedMember(named);
  }

  struct Texts {
    const char* member;
    const char* label;
    const char* help;
  };
  const Texts texts[] = {
      {"data_quality", "Status",
       "Process Data Quality- Indicates the overall process data quality of the device variable value."},
      {"limit_status", "", limitHelp.c_str()},
      {"family_status", "",
       "Device Family Status- Indicates additional status information on a device variable for a specific device "
       "family."},
      {"classification", "",
       "Classification- Indicates the unit code expansion table used for a particular dynamic or device "
       "variable."},
  };
  CodeTableKernel kernel;
  for (const char* table :
       {"process_data_status", "limit_status", "device_family_status", "device_variable_classification_codes"}) {
    kernel.Hold(table);
  }
  for (const auto& t : texts) {
    SCOPED_TRACE(t.member);
    auto variable = PriorVariable(prefix + t.member);
    RunVarAttrs(prefix + t.member, variable, kernel.Kernel());
    EXPECT_EQ(variable->Label(), t.label);
    EXPECT_EQ(variable->Help(), t.help);
    EXPECT_EQ(variable->ConstantUnit(), "");
  }

  // The one family-status bit: status class 13 alone, a new empty output-class list, no
  // reference and no class flags.
  const auto family = Computed(prefix + "family_status", kernel.Kernel());
  const auto bit = family->TypeInfo()->BitEnumValue(8);
  EXPECT_EQ(bit->Description(), "More device family status available");
  EXPECT_EQ(bit->Reference(), nullptr);
  EXPECT_EQ(bit->ClassFlags(), nullptr);
  ASSERT_NE(bit->StatusClasses(), nullptr);
  for (std::int32_t code = 0; code < 16; ++code) EXPECT_EQ(bit->StatusClasses()->Item(code), code == 13) << code;
  const auto outputs = std::as_const(*bit->StatusClasses()).OutputClasses();
  ASSERT_NE(outputs, nullptr);
  EXPECT_EQ(outputs->Count(), 0);
  const auto classification = Computed(prefix + "classification", kernel.Kernel());
  EXPECT_EQ(SplitLanguages(classification->TypeInfo()->EnumValue(0)->Description()).first,
            "Device variable not classified");

  // The family byte and the update period read no table.
  ExpectNumericMember({(prefix + "fam_status").c_str(), nullptr, kPriorText, {}, 3, 1, "%G", "%G", {}, {},
                       {2, 1}, {2}, false, ""});
  ExpectNumericMember({(prefix + "UpdatePeriod_int").c_str(), updatePeriodLabel, "", {}, 3, 4, "%G", "%G", {}, {},
                       {5, 0.00003125}, {8}, false, "s"});
}

}  // namespace qv::testing
