#include "Lib/stdmodel/StandardCommand.h"

#include "interfaces/dd/LibraryItemNames.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"

namespace qv::StandardCommand {

namespace {

struct ResponseCodeRow {
  std::int32_t value;
  std::int32_t type;
  const char* description;
};

constexpr ResponseCodeRow kResponseCodes[] = {
    {0, 0, "No specific error|fr|Pas d'erreur sp\xC3\xA9" "cifique|de|Kein spez.Fehler|kt|tokuteino era-ha arimasenn"},
    {6, 2, "Field device specific error|fr|Erreur sp\xC3\xA9" "cifique instrument|de|Feldger\xC3\xA4te-spez.Fehler|kt|fwi-rudodebaisu era-"},
    {7, 2, "In write protect mode|fr|En mode protection d'\xC3\xA9" "criture|de|Schreibschutz aktiv|kt|kakikomikinnsi mo-do"},
    {16, 2, "Access restricted|fr|Acc\xC3\xA8s limit\xC3\xA9|de|Zugriff eingeschr|kt|siyouseigennsareteimasu"},
};

std::shared_ptr<DDDataItem> VariableItem(const char* name) {
  auto item = std::make_shared<DDDataItem>();
  item->SetItemType(1);
  item->SetDefinition(DDDefinition::Create(name, DDItemKind::Variable));
  item->SetMask(0);
  return item;
}

}  // namespace

DDCommandPtr Compute(const DDCommandPtr& Command) {
  Command->SetNumber(38);
  Command->SetOperation(2);
  auto transaction = std::make_shared<DDTransaction>();
  transaction->SetNumber(0);
  transaction->SetRequest(std::make_shared<DDDataItemList>());
  auto reply = std::make_shared<DDDataItemList>();
  reply->Add(VariableItem(ReplyStatusItem::DeviceStatus), 1);
  reply->Add(VariableItem(ReplyStatusItem::ResponseCode), 1);
  transaction->SetReply(reply);
  Command->Transactions()->Add(transaction);
  auto codes = std::make_shared<DDResponseCodeList>();
  for (const auto& row : kResponseCodes) {
    auto code = std::make_shared<DDResponseCode>();
    code->SetValue(row.value);
    code->SetType(row.type);
    code->SetDescription(row.description);
    code->SetHelp("");
    codes->Add(code);
  }
  Command->SetResponseCodes(codes);
  return Command;
}

}  // namespace qv::StandardCommand
