#pragma once
// DDTransaction: one transaction of a command: its number, its request and reply item lists and
// its own response codes. A new transaction: number 0 and three empty lists.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/automation/Object.h"

namespace qv {

class DDDataItemList;
class DDResponseCodeList;

class DDTransaction : public Object {
public:
  DDTransaction();
  ~DDTransaction() override;
  DDTransaction(const DDTransaction&) = delete;
  DDTransaction& operator=(const DDTransaction&) = delete;

  std::int32_t Number() const noexcept { return number_; }
  void SetNumber(std::int32_t number) noexcept { number_ = number; }

  // The lists are never nullptr; setting nullptr installs an empty list.
  const std::shared_ptr<DDDataItemList>& Request() const noexcept { return request_; }
  void SetRequest(std::shared_ptr<DDDataItemList> list);
  const std::shared_ptr<DDDataItemList>& RequestItems() const noexcept { return request_; }  // alias of Request
  void SetRequestItems(std::shared_ptr<DDDataItemList> list) { SetRequest(std::move(list)); }
  const std::shared_ptr<DDDataItemList>& Reply() const noexcept { return reply_; }
  void SetReply(std::shared_ptr<DDDataItemList> list);
  const std::shared_ptr<DDDataItemList>& ReplyItems() const noexcept { return reply_; }  // alias of Reply
  void SetReplyItems(std::shared_ptr<DDDataItemList> list) { SetReply(std::move(list)); }
  const std::shared_ptr<DDResponseCodeList>& ResponseCodes() const noexcept { return responseCodes_; }
  void SetResponseCodes(std::shared_ptr<DDResponseCodeList> list);

  // Deep copy of the lists.
  std::shared_ptr<DDTransaction> Clone() const;
  bool IsEqual(const DDTransaction& other) const;
  // "Trans:<number>"; level 1 and above adds the request and reply lists with their items.
  std::string TraceText(std::int32_t level) const;

private:
  std::int32_t number_ = 0;
  std::shared_ptr<DDDataItemList> request_;
  std::shared_ptr<DDDataItemList> reply_;
  std::shared_ptr<DDResponseCodeList> responseCodes_;
};

}  // namespace qv
