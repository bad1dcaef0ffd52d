#include <gtest/gtest.h>

#include "TestSupport.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCollection.h"
#include "platform/fieldtypes/DDCollectionMember.h"
#include "platform/fieldtypes/DDCollectionMemberList.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDEditDisplay.h"
#include "platform/fieldtypes/DDMenu.h"
#include "platform/fieldtypes/DDMenuItem.h"
#include "platform/fieldtypes/DDMenuItemList.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDMethodClassFlags.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDRefreshRelation.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/fieldtypes/DDUnitRelation.h"
#include "platform/fieldtypes/DDVariable.h"
#include "platform/fieldtypes/DDWriteAsOne.h"
#include "platform/fieldtypes/Require.h"

namespace qv {
namespace {

using test::VbErrorOf;

std::shared_ptr<DDCommand> ReadPv() {
  auto cmd = std::make_shared<DDCommand>();
  cmd->SetDefinition(DDDefinition::Create("read_pv", DDItemKind::Command));
  cmd->SetNumber(1);
  cmd->SetOperation(0);
  auto t = std::make_shared<DDTransaction>();
  t->SetNumber(0);
  for (const char* name : {"digital_value", "device_status", "response_code"}) {
    auto item = std::make_shared<DDDataItem>();
    item->SetKind(DDDataItemKind::Variable);
    item->SetDefinition(DDDefinition::Create(name, 0));
    item->SetVariable(std::make_shared<DDVariable>());
    t->Reply()->Add(item, 1, 0);
  }
  cmd->Transactions()->Add(t);
  auto code = std::make_shared<DDResponseCode>();
  code->SetValue(0);
  code->SetDescription("No specific error");
  cmd->ResponseCodes()->Add(code);
  return cmd;
}

TEST(DDObjectTest, MakeObjectReturnsTheEntryThatHoldsTheItem) {
  auto variable = std::make_shared<DDVariable>();
  variable->SetDefinition(DDDefinition::Create("tag", 0));
  auto entry = variable->MakeObject();
  EXPECT_EQ(entry->UntypedObject(), variable);
  EXPECT_EQ(variable->MakeObject(), entry);
  EXPECT_EQ(variable->DatabaseObject(), entry);
  EXPECT_EQ(variable->Object(), entry);
  EXPECT_EQ(entry->MakeVariable(), variable);
  EXPECT_EQ(entry->ObjectDefinition(), variable->Definition());
  EXPECT_EQ(entry->Kind(), 0);
  EXPECT_FALSE(entry->AttributesAvailable());
  EXPECT_EQ(entry->UpdateStamp(), 0);
}

TEST(DDObjectTest, TypedAccessorsGiveNothingForAnotherKind) {
  auto entry = DDObject::Create(std::make_shared<DDMenu>());
  EXPECT_NE(entry->Menu(), nullptr);
  EXPECT_EQ(entry->MakeVariable(), nullptr);
  EXPECT_EQ(entry->Command(), nullptr);
  EXPECT_EQ(entry->Array(), nullptr);
  EXPECT_EQ(entry->MakeCollection(), nullptr);
  EXPECT_EQ(entry->RefreshRelation(), nullptr);
  // A member called on the missing variable raises 91 through Require.
  EXPECT_EQ(VbErrorOf([&] { Require(entry->MakeVariable()).Value(); }), 91);
  DDObject empty;
  EXPECT_EQ(empty.ObjectDefinition(), nullptr);
  EXPECT_EQ(empty.Kind(), -1);
  EXPECT_EQ(empty.TraceText(0), "Obj:(none)");
}

TEST(DDObjectTest, GetCopyIsDeepAndSharesDefinitions) {
  auto cmd = ReadPv();
  auto entry = cmd->MakeObject();
  entry->SetAttributesAvailable(true);
  entry->SetUpdateStamp(7);
  entry->SetChangeStamp(5);

  auto copy = entry->GetCopy();
  EXPECT_NE(copy, entry);
  EXPECT_TRUE(copy->AttributesAvailable());
  EXPECT_EQ(copy->UpdateStamp(), 7);
  EXPECT_EQ(copy->ChangeStamp(), 5);
  auto copied = copy->Command();
  ASSERT_NE(copied, nullptr);
  EXPECT_NE(copied, cmd);
  EXPECT_TRUE(copied->IsEqual(*cmd));
  EXPECT_EQ(copied->Definition(), cmd->Definition());
  EXPECT_EQ(copied->MakeObject(), copy);

  auto reply = copied->Transactions()->Find(0)->Reply();
  EXPECT_NE(reply, cmd->Transactions()->Find(0)->Reply());
  EXPECT_EQ(reply->Item(1)->Definition(), cmd->Transactions()->Find(0)->Reply()->Item(1)->Definition());
  EXPECT_NE(reply->Item(1)->Variable(), cmd->Transactions()->Find(0)->Reply()->Item(1)->Variable());
  reply->Item(1)->SetIsInfo(true);
  copied->ResponseCodes()->Find(0)->SetType(3);
  EXPECT_FALSE(cmd->Transactions()->Find(0)->Reply()->Item(1)->IsInfo());
  EXPECT_EQ(cmd->ResponseCodes()->Find(0)->Type(), 0);
}

TEST(DDObjectTest, CopyFromKeepsTheStoredItemAndIsSafeOnItself) {
  auto stored = std::make_shared<DDVariable>();
  stored->SetDefinition(DDDefinition::Create("tag", 0));
  auto entry = stored->MakeObject();

  auto work = entry->GetCopy();
  work->MakeVariable()->SetValue(Variant("new"));
  work->SetUpdateStamp(12);
  entry->CopyFrom(*work);
  EXPECT_EQ(entry->MakeVariable(), stored);  // same item object
  EXPECT_EQ(stored->Value().AsString(), "new");
  EXPECT_EQ(entry->UpdateStamp(), 12);
  work->MakeVariable()->SetValue(Variant("later"));
  EXPECT_EQ(stored->Value().AsString(), "new");  // nothing shared

  entry->CopyFrom(*entry);
  EXPECT_EQ(stored->Value().AsString(), "new");
  EXPECT_EQ(entry->MakeVariable(), stored);
}

TEST(DDObjectTest, CopyFromAnotherKindTakesACopyOfItsItem) {
  auto entry = DDObject::Create(std::make_shared<DDVariable>());
  auto menu = std::make_shared<DDMenu>();
  menu->SetLabel("Root");
  auto other = DDObject::Create(menu);
  entry->CopyFrom(*other);
  ASSERT_NE(entry->Menu(), nullptr);
  EXPECT_NE(entry->Menu(), menu);
  EXPECT_EQ(entry->Menu()->Label(), "Root");
  EXPECT_EQ(entry->Menu()->MakeObject(), entry);
  EXPECT_EQ(VbErrorOf([&] { entry->Menu()->TakeOver(*std::make_shared<DDMethod>()); }), 13);
}

TEST(DDObjectTest, ItemsCopyTheirListsDeeply) {
  // Menu: entries copied, the entries' database objects shared.
  auto menu = std::make_shared<DDMenu>();
  auto item = std::make_shared<DDMenuItem>();
  item->SetDefinition(DDDefinition::Create("tag", 0));
  item->SetQualifier(DDMenuItemQualifier::ReadOnly, true);
  auto target = DDObject::Create(std::make_shared<DDVariable>());
  item->SetObject(target);
  menu->Items()->Add(item, 0, 0);
  auto menuCopy = menu->Copy();
  EXPECT_TRUE(menuCopy->IsEqual(*menu));
  EXPECT_NE(menuCopy->Items()->Item(1), item);
  EXPECT_EQ(menuCopy->Items()->Item(1)->Object(), target);
  menuCopy->Items()->Item(1)->SetQualifier(0, true);
  EXPECT_FALSE(item->Qualifier(0));
  EXPECT_TRUE(menuCopy->Items()->Item(1)->IsReadOnly());

  // Array and collection.
  auto array = std::make_shared<DDArray>();
  auto element = std::make_shared<DDArrayElement>();
  element->SetIndex(250);
  element->SetDescription("Not used");
  element->SetHelp("help");
  array->Elements()->Add(element, 0, 0);
  auto arrayCopy = array->Copy();
  arrayCopy->Elements()->Item(1)->SetIndex(1);
  EXPECT_EQ(element->Index(), 250);
  EXPECT_EQ(array->Elements()->FindByIndex(250), element);

  auto collection = std::make_shared<DDCollection>();
  auto member = std::make_shared<DDCollectionMember>();
  member->SetName("DIGITAL_VALUE");
  collection->Members()->Add(member);
  EXPECT_EQ(collection->Members()->Find("DIGITAL_VALUE"), member);
  EXPECT_EQ(collection->Members()->Find("digital_value"), nullptr);
  EXPECT_NE(collection->Copy()->Members()->Item(1), member);

  // Relations.
  auto unit = std::make_shared<DDUnitRelation>();
  ASSERT_NE(unit->UnitVariable(), nullptr);
  EXPECT_EQ(unit->UnitVariable()->Kind(), -1);
  unit->SetUnitVariable(DDDefinition::Create("min_max_units_1", 0));
  unit->UpdateList()->Add(DDDefinition::Create("max_value_1", 0));
  auto unitCopy = unit->Copy();
  unitCopy->Dependents()->Add(DDDefinition::Create("min_value_1", 0));
  EXPECT_EQ(unit->Dependents()->Count(), 1);
  EXPECT_EQ(unitCopy->UnitVariable(), unit->UnitVariable());

  auto refresh = std::make_shared<DDRefreshRelation>();
  refresh->WatchList()->Add(DDDefinition::Create("calibrator_mode", 0));
  EXPECT_EQ(refresh->Triggers(), refresh->WatchList());
  EXPECT_TRUE(refresh->Triggers()->Contains(DDDefinition::Create("CALIBRATOR_MODE", 0)));
  auto refreshCopy = refresh->Copy();
  refreshCopy->Triggers()->Clear();
  EXPECT_EQ(refresh->Triggers()->Count(), 1);
}

TEST(DDObjectTest, MethodsCompareAndStartValid) {
  auto m = std::make_shared<DDMethod>();
  EXPECT_TRUE(m->Validity());
  m->ClassFlags()->SetItem(10, true);
  EXPECT_EQ(VbErrorOf([&] { m->ClassFlags()->SetItem(11, true); }), 9);
  auto copy = m->Copy();
  EXPECT_TRUE(copy->IsEqual(*m));
  copy->ClassFlags()->SetItem(3, true);
  EXPECT_FALSE(copy->IsEqual(*m));
  EXPECT_FALSE(m->ClassFlags()->Item(3));
}

TEST(DDObjectTest, TraceTexts) {
  auto cmd = ReadPv();
  EXPECT_EQ(cmd->TraceText(0), "Cmd:read_pv");
  EXPECT_EQ(cmd->TraceText(1), "Cmd:read_pv #1 Op=0");
  EXPECT_EQ(cmd->TraceText(2), "Cmd:read_pv #1 Op=0 Trans:0");
  EXPECT_EQ(cmd->Transactions()->Find(0)->TraceText(1),
            "Trans:0 Req=Items(0) Rep=Items(3):Var:response_code,Var:device_status,Var:digital_value");
  auto entry = cmd->MakeObject();
  EXPECT_EQ(entry->TraceText(0), "Cmd:read_pv");
  EXPECT_EQ(entry->TraceText(2), "Cmd:read_pv #1 Op=0 Trans:0 [Attr=0 Upd=0 Chg=0]");
  auto unit = std::make_shared<DDUnitRelation>();
  unit->SetDefinition(DDDefinition::Create("r", 6));
  unit->SetUnitVariable(DDDefinition::Create("u", 0));
  unit->UpdateList()->Add(DDDefinition::Create("a", 0));
  EXPECT_EQ(unit->TraceText(1), "Unit:r UnitVar=u Dependents=Defs(1):a");
  auto menu = std::make_shared<DDMenu>();
  menu->SetDefinition(DDDefinition::Create("hot_key", 2));
  EXPECT_EQ(menu->TraceText(1), "Menu:hot_key Items=0");
  auto method = std::make_shared<DDMethod>();
  method->SetDefinition(DDDefinition::Create("m", 4));
  EXPECT_EQ(method->TraceText(1), "Meth:m Valid=1");
  EXPECT_EQ(std::make_shared<DDEditDisplay>()->TraceText(1), "EdDisp: Display=0 Edit=0");
  EXPECT_EQ(std::make_shared<DDWriteAsOne>()->TraceText(0), "WaO:");
}

}  // namespace
}  // namespace qv
