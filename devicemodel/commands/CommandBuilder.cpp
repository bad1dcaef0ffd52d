#include "devicemodel/commands/CommandBuilder.h"

#include "interfaces/dd/LibraryItemNames.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCommand.h"
#include "platform/fieldtypes/DDDataItem.h"
#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDResponseCode.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"

namespace qv {

DataItemSpec Const(std::int16_t value) {
  DataItemSpec item;
  item.form = DataItemSpec::Form::Constant;
  item.value = value;
  return item;
}

DataItemSpec Var(std::string name, std::int32_t mask) {
  DataItemSpec item;
  item.form = DataItemSpec::Form::Variable;
  item.name = std::move(name);
  item.mask = mask;
  return item;
}

DataItemSpec InfoVar(std::string name) {
  auto item = Var(std::move(name));
  item.info = true;
  return item;
}

DataItemSpec IndexVar(std::string name) {
  auto item = InfoVar(std::move(name));
  item.index = true;
  return item;
}

DataItemSpec RefVar(ItemReference reference, std::int32_t mask) {
  DataItemSpec item;
  item.form = DataItemSpec::Form::Reference;
  item.reference = std::move(reference);
  item.mask = mask;
  return item;
}

DataItemSpec InfoRefVar(ItemReference reference) {
  auto item = RefVar(std::move(reference));
  item.info = true;
  return item;
}

namespace {

DDDataItemPtr BuildItem(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const DataItemSpec& spec) {
  auto item = std::make_shared<DDDataItem>();
  if (spec.form == DataItemSpec::Form::Constant) {
    item->SetKind(DDDataItemKind::Constant);
    item->SetValue(Variant(spec.value));
    return item;
  }
  item->SetKind(DDDataItemKind::Variable);
  if (spec.form == DataItemSpec::Form::Variable) {
    item->SetDefinition(NewDefinition(spec.name, DDItemKind::Variable));
  } else {
    item->SetDefinition(ResolveReference(Kernel, ComponentModel, spec.reference, ReferenceKindTest::Variable));
  }
  item->SetMask(spec.mask);
  if (spec.info) item->SetIsInfo(true);
  if (spec.index) item->SetIsIndex(true);
  return item;
}

// The list in message order, built from its last item to its first.
void BuildItems(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                const std::vector<DataItemSpec>& items, const DDDataItemListPtr& list) {
  for (auto it = items.rbegin(); it != items.rend(); ++it) list->Add(BuildItem(Kernel, ComponentModel, *it), 1, 0);
}

void BuildTransactions(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const DDCommandPtr& Obj,
                       const std::vector<TransactionSpec>& transactions) {
  static const std::vector<DataItemSpec> kStatusItems = {Var(ReplyStatusItem::ResponseCode),
                                                         Var(ReplyStatusItem::DeviceStatus)};
  for (const auto& spec : transactions) {
    auto transaction = std::make_shared<DDTransaction>();
    transaction->SetNumber(spec.number);
    transaction->SetRequest(std::make_shared<DDDataItemList>());
    BuildItems(Kernel, ComponentModel, spec.request, transaction->Request());
    transaction->SetReply(std::make_shared<DDDataItemList>());
    BuildItems(Kernel, ComponentModel, spec.reply, transaction->Reply());
    BuildItems(Kernel, ComponentModel, kStatusItems, transaction->Reply());
    Obj->Transactions()->Add(transaction);
  }
}

void BuildResponseCodes(const DDCommandPtr& Obj, const std::vector<ResponseCodeSpec>& codes) {
  Obj->SetResponseCodes(std::make_shared<DDResponseCodeList>());
  for (const auto& spec : codes) {
    auto code = std::make_shared<DDResponseCode>();
    code->SetValue(spec.value);
    code->SetType(spec.type);
    code->SetDescription(spec.description);
    code->SetHelp("");
    Obj->ResponseCodes()->Add(code);
  }
}

void StartCommand(DDCommandPtr& Obj, const CommandSpec& spec) {
  if (!Obj) RaiseVbError(VbErrorCode::ObjectNotSet);
  Obj->SetNumber(spec.number);
  Obj->SetOperation(spec.operation);
  // A new run never keeps the transactions of an earlier one.
  if (Obj->Transactions()) {
    Obj->Transactions()->Clear();
  } else {
    Obj->SetTransactions(std::make_shared<DDTransactionList>());
  }
}

}  // namespace

DDCommandPtr BuildCommand(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDCommandPtr& Obj,
                          const CommandSpec& spec) {
  StartCommand(Obj, spec);
  BuildTransactions(Kernel, ComponentModel, Obj, spec.transactions);
  BuildResponseCodes(Obj, spec.responseCodes);
  return Obj;
}

void BuildCommandFirstHalf(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, DDCommandPtr& Obj,
                           const CommandSpec& spec) {
  StartCommand(Obj, spec);
  BuildTransactions(Kernel, ComponentModel, Obj, spec.transactions);
}

DDCommandPtr BuildCommandSecondHalf(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                    DDCommandPtr& Obj, const CommandSpec& spec) {
  if (!Obj) RaiseVbError(VbErrorCode::ObjectNotSet);
  BuildTransactions(Kernel, ComponentModel, Obj, spec.transactions);
  BuildResponseCodes(Obj, spec.responseCodes);
  return Obj;
}

}  // namespace qv
