#pragma once
// DDUnitRelation: a unit relation: the definition of the unit variable and the variables whose
// unit it gives (UpdateList, also called Dependents), and the relation's in-recursion flag. A new
// relation has a unit-variable definition object that names nothing (empty name, kind -1) and an
// empty list.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/fieldtypes/DDItem.h"

namespace qv {

class DDDefinitionList;

class DDUnitRelation final : public DDItem {
public:
  DDUnitRelation();
  ~DDUnitRelation() override;
  std::int32_t ItemKind() const noexcept override;

  const std::shared_ptr<DDDefinition>& UnitVariable() const noexcept { return unitVariable_; }
  void SetUnitVariable(std::shared_ptr<DDDefinition> definition) { unitVariable_ = std::move(definition); }
  // Never nullptr; setting nullptr installs an empty list.
  const std::shared_ptr<DDDefinitionList>& UpdateList() const noexcept { return updateList_; }
  void SetUpdateList(std::shared_ptr<DDDefinitionList> list);
  const std::shared_ptr<DDDefinitionList>& Dependents() const noexcept { return updateList_; }  // alias of UpdateList
  void SetDependents(std::shared_ptr<DDDefinitionList> list) { SetUpdateList(std::move(list)); }

  bool InRecursion() const noexcept { return inRecursion_; }
  void SetInRecursion(bool value) noexcept { inRecursion_ = value; }

  std::shared_ptr<DDUnitRelation> Copy() const;
  bool IsEqual(const DDItem& other) const override;
  // Level 0 "Unit:name"; level 1 adds the unit variable and the dependents.
  std::string TraceText(std::int32_t level) const override;

private:
  DDUnitRelation(const DDUnitRelation& other);
  std::shared_ptr<DDItem> CloneItemImpl() const override;
  void TakeOverContent(const DDItem& other) override;
  void CopyContent(const DDUnitRelation& other);

  std::shared_ptr<DDDefinition> unitVariable_;
  std::shared_ptr<DDDefinitionList> updateList_;
  bool inRecursion_ = false;
};

}  // namespace qv
