#pragma once
// Commands as text for the command tests: items by name with their qualifiers and masks, reply
// lists after the two status items, and response codes as (value, type) pairs.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "devicemodel/tests/FakeModel.h"

namespace qv::testing {

inline DDCommandPtr Compute(FakeModel& m, const std::string& name, DDCommandPtr command = nullptr) {
  if (!command) {
    command = std::make_shared<DDCommand>();
    command->SetDefinition(DDDefinition::Create(name, 1));
  }
  return m.model->ComputeCmdAttrs(m.kernel, m.components, name, command);
}

// An item as text: the variable's name, "#<value>" for a constant, "-" for an unresolved reference;
// with "/i" for INFO, "/x" for INDEX and "&<mask>" for a mask.
inline std::string ItemText(const DDDataItemPtr& item) {
  std::string text;
  if (item->Kind() == 0) {
    text = "#" + std::to_string(item->Value().ToLong());
  } else {
    text = item->Definition() ? item->Definition()->Name() : "-";
    if (item->Definition()) {
      EXPECT_EQ(item->Definition()->Kind(), 0) << text;
    }
  }
  if (item->IsInfo()) text += "/i";
  if (item->IsIndex()) text += "/x";
  if (item->Mask() != 0) text += "&" + std::to_string(item->Mask());
  return text;
}

inline std::vector<std::string> Texts(const DDDataItemListPtr& list) {
  std::vector<std::string> texts;
  for (std::int32_t i = 1; i <= list->Count(); ++i) texts.push_back(ItemText(list->Item(i)));
  return texts;
}

inline std::vector<std::string> Reply(const std::vector<std::string>& data) {
  std::vector<std::string> items = {"response_code", "device_status"};
  items.insert(items.end(), data.begin(), data.end());
  return items;
}

inline std::vector<std::pair<int, int>> Codes(const DDCommandPtr& command) {
  std::vector<std::pair<int, int>> codes;
  for (std::int32_t i = 1; i <= command->ResponseCodes()->Count(); ++i) {
    const auto& code = command->ResponseCodes()->Item(i);
    EXPECT_EQ(code->Help(), "");
    codes.emplace_back(code->Value(), code->Type());
  }
  return codes;
}

inline std::string Description(const DDCommandPtr& command, int value) {
  for (std::int32_t i = 1; i <= command->ResponseCodes()->Count(); ++i)
    if (command->ResponseCodes()->Item(i)->Value() == value) return command->ResponseCodes()->Item(i)->Description();
  return "(missing)";
}

// A one-transaction command's whole layout, checked row by row.
struct CommandLayout {
  const char* name;
  int number;
  int operation;
  std::vector<std::string> request;
  std::vector<std::string> reply;
  std::vector<std::pair<int, int>> codes;
};

inline void ExpectLayouts(FakeModel& m, const std::vector<CommandLayout>& table) {
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    const auto command = Compute(m, row.name);
    EXPECT_EQ(command->Number(), row.number);
    EXPECT_EQ(command->Operation(), row.operation);
    ASSERT_EQ(command->Transactions()->Count(), 1);
    const auto transaction = command->Transactions()->Item(1);
    EXPECT_EQ(transaction->Number(), 0);
    ASSERT_TRUE(transaction->Request());
    EXPECT_EQ(Texts(transaction->Request()), row.request);
    EXPECT_EQ(Texts(transaction->Reply()), row.reply);
    EXPECT_EQ(Codes(command), row.codes);
  }
}

}  // namespace qv::testing
