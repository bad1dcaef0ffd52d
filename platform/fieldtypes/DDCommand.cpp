/*
 * Implements copying, comparison and trace text for a command that owns a transaction list and a
 * response-code list. Both list pointers stay non-null through construction, copying and the
 * setters, and the other methods rely on that. The copy constructor and TakeOverContent share
 * CopyContent, so a new content field has to be added there and in IsEqual.
 */
#include "platform/fieldtypes/DDCommand.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDResponseCodeList.h"
#include "platform/fieldtypes/DDTransactionList.h"

namespace qv {

DDCommand::DDCommand()
    : transactions_(std::make_shared<DDTransactionList>()), responseCodes_(std::make_shared<DDResponseCodeList>()) {}

DDCommand::~DDCommand() = default;

// The lists are still null when the body starts; CopyContent fills them from the source's lists.
DDCommand::DDCommand(const DDCommand& other) : DDItem(other) { CopyContent(other); }

std::int32_t DDCommand::ItemKind() const noexcept { return DDItemKind::Command; }

void DDCommand::CopyContent(const DDCommand& other) {
  number_ = other.number_;
  operation_ = other.operation_;
  // Cloned rather than assigned, so later edits to one command's lists do not show in the other.
  transactions_ = other.transactions_->Clone();
  responseCodes_ = other.responseCodes_->Clone();
  inRecursion_ = other.inRecursion_;
}

std::shared_ptr<DDItem> DDCommand::CloneItemImpl() const { return Copy(); }
std::shared_ptr<DDCommand> DDCommand::Copy() const { return std::shared_ptr<DDCommand>(new DDCommand(*this)); }
// Needs other to be a DDCommand, as the cast does not check it; the DDItem part is left as it is.
void DDCommand::TakeOverContent(const DDItem& other) { CopyContent(static_cast<const DDCommand&>(other)); }

void DDCommand::SetTransactions(std::shared_ptr<DDTransactionList> list) {
  transactions_ = list ? std::move(list) : std::make_shared<DDTransactionList>();
}

void DDCommand::SetResponseCodes(std::shared_ptr<DDResponseCodeList> list) {
  responseCodes_ = list ? std::move(list) : std::make_shared<DDResponseCodeList>();
}

bool DDCommand::IsEqual(const DDItem& other) const {
  const auto* c = dynamic_cast<const DDCommand*>(&other);
  // The class test comes first because the rest reads through c. The recursion flag counts too, so
  // two otherwise equal commands differ while only one has it set.
  return c && BaseEquals(other) && number_ == c->number_ && operation_ == c->operation_ &&
         inRecursion_ == c->inRecursion_ && transactions_->IsEqual(*c->transactions_) &&
         responseCodes_->IsEqual(*c->responseCodes_);
}

std::string DDCommand::TraceText(std::int32_t level) const {
  std::string text = Cat("Cmd:", NameText());
  if (level >= 1) text += Cat(" #", std::to_string(number_), " Op=", std::to_string(operation_));
  if (level >= 2) {
    // Levels are counted afresh for the transactions: level 2 here asks them for level 0, level 3
    // for level 1. Response codes are not traced.
    for (const auto& t : *transactions_) text += Cat(" ", t->TraceText(level - 2));
  }
  return text;
}

}  // namespace qv
