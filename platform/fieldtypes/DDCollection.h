#pragma once
// DDCollection: a DD collection: label, help and its named members in DD order. A new collection has no label, help
// or members (an empty list).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDItem.h"

namespace qv {

class DDCollectionMemberList;

class DDCollection final : public DDItem {
public:
  DDCollection();
  ~DDCollection() override;
  std::int32_t ItemKind() const noexcept override;

  // Never nullptr; setting nullptr installs an empty list.
  const std::shared_ptr<DDCollectionMemberList>& Members() const noexcept { return members_; }
  void SetMembers(std::shared_ptr<DDCollectionMemberList> list);

  std::shared_ptr<DDCollection> Copy() const;
  bool IsEqual(const DDItem& other) const override;
  // Level 0 "Coll:name"; level 1 adds the member count; level 2 the member names.
  std::string TraceText(std::int32_t level) const override;

private:
  DDCollection(const DDCollection& other);
  std::shared_ptr<DDItem> CloneItemImpl() const override;
  void TakeOverContent(const DDItem& other) override;

  std::shared_ptr<DDCollectionMemberList> members_;
};

}  // namespace qv
