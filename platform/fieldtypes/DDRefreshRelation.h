#pragma once
// DDRefreshRelation: a refresh relation: the variables to read again (UpdateList, also called
// Dependents) when a watched variable (WatchList, also called Triggers) changes, and the
// relation's in-recursion flag. A new relation has two empty lists.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDItem.h"

namespace qv {

class DDDefinitionList;

class DDRefreshRelation final : public DDItem {
public:
  DDRefreshRelation();
  ~DDRefreshRelation() override;
  std::int32_t ItemKind() const noexcept override;

  // Never nullptr; setting nullptr installs an empty list.
  const std::shared_ptr<DDDefinitionList>& UpdateList() const noexcept { return updateList_; }
  void SetUpdateList(std::shared_ptr<DDDefinitionList> list);
  const std::shared_ptr<DDDefinitionList>& Dependents() const noexcept { return updateList_; }  // alias of UpdateList
  void SetDependents(std::shared_ptr<DDDefinitionList> list) { SetUpdateList(std::move(list)); }
  const std::shared_ptr<DDDefinitionList>& WatchList() const noexcept { return watchList_; }
  void SetWatchList(std::shared_ptr<DDDefinitionList> list);
  const std::shared_ptr<DDDefinitionList>& Triggers() const noexcept { return watchList_; }  // alias of WatchList
  void SetTriggers(std::shared_ptr<DDDefinitionList> list) { SetWatchList(std::move(list)); }

  bool InRecursion() const noexcept { return inRecursion_; }
  void SetInRecursion(bool value) noexcept { inRecursion_ = value; }

  std::shared_ptr<DDRefreshRelation> Copy() const;
  bool IsEqual(const DDItem& other) const override;
  // Level 0 "Refresh:name"; level 1 adds both lists.
  std::string TraceText(std::int32_t level) const override;

private:
  DDRefreshRelation(const DDRefreshRelation& other);
  std::shared_ptr<DDItem> CloneItemImpl() const override;
  void TakeOverContent(const DDItem& other) override;
  void CopyContent(const DDRefreshRelation& other);

  std::shared_ptr<DDDefinitionList> updateList_;
  std::shared_ptr<DDDefinitionList> watchList_;
  bool inRecursion_ = false;
};

}  // namespace qv
