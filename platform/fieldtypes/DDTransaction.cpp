#include "platform/fieldtypes/DDTransaction.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDDataItemList.h"
#include "platform/fieldtypes/DDResponseCodeList.h"

namespace qv {

DDTransaction::DDTransaction()
    : request_(std::make_shared<DDDataItemList>()), reply_(std::make_shared<DDDataItemList>()),
      responseCodes_(std::make_shared<DDResponseCodeList>()) {}

DDTransaction::~DDTransaction() = default;

void DDTransaction::SetRequest(std::shared_ptr<DDDataItemList> list) {
  request_ = list ? std::move(list) : std::make_shared<DDDataItemList>();
}

void DDTransaction::SetReply(std::shared_ptr<DDDataItemList> list) {
  reply_ = list ? std::move(list) : std::make_shared<DDDataItemList>();
}

void DDTransaction::SetResponseCodes(std::shared_ptr<DDResponseCodeList> list) {
  responseCodes_ = list ? std::move(list) : std::make_shared<DDResponseCodeList>();
}

std::shared_ptr<DDTransaction> DDTransaction::Clone() const {
  auto copy = std::make_shared<DDTransaction>();
  copy->number_ = number_;
  copy->request_ = request_->Clone();
  copy->reply_ = reply_->Clone();
  copy->responseCodes_ = responseCodes_->Clone();
  return copy;
}

bool DDTransaction::IsEqual(const DDTransaction& other) const {
  return number_ == other.number_ && request_->IsEqual(*other.request_) && reply_->IsEqual(*other.reply_) &&
         responseCodes_->IsEqual(*other.responseCodes_);
}

std::string DDTransaction::TraceText(std::int32_t level) const {
  std::string text = Cat("Trans:", std::to_string(number_));
  if (level >= 1) text += Cat(" Req=", request_->TraceText(level), " Rep=", reply_->TraceText(level));
  return text;
}

}  // namespace qv
