#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDCommandRef.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDataSet.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDItemList.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDObjectList.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDValueList.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {
namespace {

using test::VbErrorOf;

std::shared_ptr<DDDataItem> Item(const char* name) {
  auto item = std::make_shared<DDDataItem>();
  item->SetKind(1);
  item->SetDefinition(DDDefinition::Create(name, 0));
  return item;
}

std::vector<std::string> Names(const DDDataItemList& list) {
  std::vector<std::string> names;
  for (const auto& item : list) names.push_back(item->Definition()->Name());
  return names;
}

TEST(DDListTest, DataItemsInsertedInFrontEndInMessageOrder) {
  DDDataItemList reply;
  // Built from the last item to the first, each in front.
  for (const char* name : {"digital_value", "digital_units", "device_status", "response_code"}) {
    reply.Add(Item(name), 1, 0);
  }
  EXPECT_EQ(Names(reply),
            (std::vector<std::string>{"response_code", "device_status", "digital_units", "digital_value"}));
  reply.Add(Item("appended"), 0, 0);
  reply.Add(Item("after_first"), 0, 1);
  reply.Add(Item("beyond"), 99, 0);
  EXPECT_EQ(Names(reply), (std::vector<std::string>{"response_code", "after_first", "device_status", "digital_units",
                                                    "digital_value", "appended", "beyond"}));
  EXPECT_EQ(reply.Item(1)->Definition()->Name(), "response_code");
  EXPECT_EQ(VbErrorOf([&] { reply.Item(0); }), 9);
  EXPECT_EQ(VbErrorOf([&] { reply.Item(8); }), 9);
  EXPECT_EQ(VbErrorOf([&] { reply.Add(Item("x"), -1, 0); }), 5);
  EXPECT_EQ(VbErrorOf([&] { reply.Add(nullptr); }), 91);
}

TEST(DDListTest, NewDataItemDefaults) {
  DDDataItem item;
  EXPECT_EQ(item.Kind(), 0);
  EXPECT_EQ(item.ItemType(), 0);
  EXPECT_EQ(item.Mask(), 0);
  EXPECT_FALSE(item.IsInfo());
  EXPECT_FALSE(item.IsIndex());
  EXPECT_EQ(item.Variable(), nullptr);
  item.SetConstantValue(Variant(std::int16_t{254}));
  EXPECT_EQ(item.Value().ToLong(), 254);
  EXPECT_EQ(item.TraceText(1), "Const=254");
}

TEST(DDListTest, TransactionListReplacesSameNumberInPlace) {
  DDTransactionList list;
  for (int n : {0, 1, 2}) {
    auto t = std::make_shared<DDTransaction>();
    t->SetNumber(n);
    list.Add(t);
  }
  auto replacement = std::make_shared<DDTransaction>();
  replacement->SetNumber(1);
  list.Add(replacement);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(2), replacement);
  EXPECT_EQ(list.Find(1), replacement);
  EXPECT_EQ(list.Transaction(7), nullptr);
  std::vector<int> order;
  for (const auto& t : list) order.push_back(t->Number());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(DDListTest, ResponseCodesFoundByValue) {
  DDResponseCodeList list;
  for (int v : {64, 16, 0}) {
    auto code = std::make_shared<DDResponseCode>();
    code->SetValue(v);
    code->SetType(v == 0 ? 0 : 4);
    list.Add(code);
  }
  EXPECT_EQ(list.Find(16)->Type(), 4);
  EXPECT_EQ(list.Find(16)->CodeType(), 4);
  EXPECT_EQ(list.Find(5), nullptr);
  EXPECT_EQ(list.Item(1)->Code(), 64);
  auto again = std::make_shared<DDResponseCode>();
  again->SetValue(16);
  again->SetType(2);
  list.Add(again);
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(2)->Type(), 2);
}

// A command reference finds a response code in its transaction's list before the command's; a
// write answered with an error type or an unlisted code was refused.
TEST(DDListTest, CommandReferenceFindsTheTransactionsResponseCodeFirst) {
  const auto code = [](std::int32_t value, std::int32_t type, const char* description) {
    auto entry = std::make_shared<DDResponseCode>();
    entry->SetValue(value);
    entry->SetType(type);
    entry->SetDescription(description);
    return entry;
  };
  auto command = std::make_shared<DDCommand>();
  command->ResponseCodes()->Add(code(7, 3, "command 7"));
  command->ResponseCodes()->Add(code(16, 1, "command 16"));
  command->ResponseCodes()->Add(code(5, -1, "command 5"));
  auto transaction = std::make_shared<DDTransaction>();
  transaction->SetNumber(1);
  transaction->ResponseCodes()->Add(code(16, 0, "transaction 16"));
  command->Transactions()->Add(transaction);
  struct Case {
    std::int32_t transaction;
    std::int32_t code;
    const char* found;
    bool refuses;
  };
  const Case cases[] = {{1, 16, "transaction 16", false},
                        {1, 7, "command 7", true},
                        {2, 16, "command 16", false},
                        {1, 5, "command 5", true},
                        {1, 9, "none", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.transaction) + "/" + std::to_string(c.code));
    const DDCommandRef reference(command, c.transaction);
    const auto listed = reference.ListedResponseCode(c.code);
    EXPECT_EQ(listed ? listed->Description() : std::string("none"), c.found);
    EXPECT_EQ(reference.RefusesWrite(c.code), c.refuses);
  }
  EXPECT_EQ(DDCommandRef().ListedResponseCode(7), nullptr);
}

TEST(DDListTest, ItemListFindRemoveAndCopy) {
  auto list = std::make_shared<DDItemList>();
  const auto a = DDDefinition::Create("rel_a", 5);
  const auto b = DDDefinition::Create("rel_b", 6);
  list->Add(a, 0, 0);
  list->Add(b, 0, 0);
  list->Add(DDDefinition::Create("REL_A", 5), 0, 0);
  list->Add(DDDefinition::Create("first", 4), 1, 0);
  EXPECT_EQ(list->Find(a), 2);
  EXPECT_EQ(list->Find(a, 3), 4);
  EXPECT_EQ(list->Find(a, 5), 0);
  EXPECT_EQ(list->Find(DDDefinition::Create("rel_a", 6)), 0);  // another kind

  auto copy = list->Copy();
  copy->Add(DDDefinition::Create("more", 1), 0, 0);
  EXPECT_EQ(list->Count(), 4);
  EXPECT_EQ(copy->Item(2), a);  // the definitions themselves

  list->Remove(list->Find(a));
  EXPECT_EQ(list->Find(a), 3);
  EXPECT_EQ(list->RemoveAll(a), 1);
  EXPECT_EQ(list->Count(), 2);
  EXPECT_EQ(list->TraceText(1), "Items(2):first,rel_b");
  EXPECT_EQ(VbErrorOf([&] { list->Remove(3); }), 9);
}

TEST(DDListTest, DataSetHoldsEachItemOnce) {
  DDDataSet set;
  EXPECT_TRUE(set.Add(DDDefinition::Create("tag", 0)));
  EXPECT_FALSE(set.Add(DDDefinition::Create("TAG", 0)));
  EXPECT_TRUE(set.AddDefinition(DDDefinition::Create("tag", 2)));  // another kind
  EXPECT_TRUE(set.Add(DDDefinition::Create("descriptor", 0)));
  EXPECT_EQ(set.Count(), 3);
  EXPECT_TRUE(set.Contains(DDDefinition::Create("Tag", 0)));
  EXPECT_TRUE(set.Contains("DESCRIPTOR", 0));
  EXPECT_FALSE(set.Contains(DDDefinition::Create("tag", 4)));
  EXPECT_TRUE(set.Remove(DDDefinition::Create("TAG", 0)));
  EXPECT_FALSE(set.Contains(DDDefinition::Create("tag", 0)));
  EXPECT_EQ(set.Item(1)->Kind(), 2);
  set.Remove(1);
  EXPECT_FALSE(set.Contains(DDDefinition::Create("tag", 2)));
  EXPECT_EQ(set.Count(), 1);
  EXPECT_TRUE(set.Add(DDDefinition::Create("tag", 0)));  // can come back
  EXPECT_EQ(VbErrorOf([&] { set.Add(nullptr); }), 91);
}

TEST(DDListTest, DefinitionListContainsAndRemovesByDefinition) {
  DDDefinitionList list;
  list.Add(DDDefinition::Create("units", 0));
  list.Add(DDDefinition::Create("trigger", 0));
  EXPECT_TRUE(list.Contains(DDDefinition::Create("UNITS", 0)));
  EXPECT_EQ(list.IndexOf(DDDefinition::Create("trigger", 0)), 2);
  EXPECT_TRUE(list.Remove(DDDefinition::Create("Units", 0)));
  EXPECT_FALSE(list.Remove(DDDefinition::Create("Units", 0)));
  EXPECT_EQ(list.Count(), 1);
}

TEST(DDListTest, ObjectListFindsEntriesByDefinition) {
  DDObjectList list;
  auto v = std::make_shared<DDVariable>();
  v->SetDefinition(DDDefinition::Create("tag", 0));
  auto entry = v->MakeObject();
  list.Add(entry->GetCopy());
  EXPECT_TRUE(list.Contains(entry));
  EXPECT_NE(list.Find(DDDefinition::Create("TAG", 0)), nullptr);
  EXPECT_EQ(list.Find(DDDefinition::Create("tag", 2)), nullptr);
  EXPECT_TRUE(list.Remove(entry));
  EXPECT_EQ(list.Count(), 0);
}

TEST(DDListTest, ValueListCountsFromOne) {
  DDValueList list;
  list.Add(Variant(std::int16_t{2}));
  list.Add(Variant(std::int16_t{3}));
  list.Add(Variant(std::int16_t{1}), 1, 0);
  EXPECT_EQ(list.Item(1).ToLong(), 1);
  EXPECT_EQ(list.Item(3).ToLong(), 3);
  EXPECT_TRUE(list.Contains(Variant(3.0)));
  EXPECT_EQ(VbErrorOf([&] { list.Item(4); }), 9);
  EXPECT_EQ(list.TraceText(1), "Values(3):1,2,3");
}

}  // namespace
}  // namespace qv
