#include "platform/fieldtypes/DDUnitRelation.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"

namespace qv {

DDUnitRelation::DDUnitRelation()
    : unitVariable_(std::make_shared<DDDefinition>()), updateList_(std::make_shared<DDDefinitionList>()) {}
DDUnitRelation::~DDUnitRelation() = default;
DDUnitRelation::DDUnitRelation(const DDUnitRelation& other) : DDItem(other) { CopyContent(other); }

std::int32_t DDUnitRelation::ItemKind() const noexcept { return DDItemKind::UnitRelation; }

void DDUnitRelation::CopyContent(const DDUnitRelation& other) {
  unitVariable_ = other.unitVariable_;
  updateList_ = other.updateList_->Copy();
  inRecursion_ = other.inRecursion_;
}

std::shared_ptr<DDItem> DDUnitRelation::CloneItemImpl() const { return Copy(); }
std::shared_ptr<DDUnitRelation> DDUnitRelation::Copy() const {
  return std::shared_ptr<DDUnitRelation>(new DDUnitRelation(*this));
}
void DDUnitRelation::TakeOverContent(const DDItem& other) { CopyContent(static_cast<const DDUnitRelation&>(other)); }

void DDUnitRelation::SetUpdateList(std::shared_ptr<DDDefinitionList> list) {
  updateList_ = list ? std::move(list) : std::make_shared<DDDefinitionList>();
}

bool DDUnitRelation::IsEqual(const DDItem& other) const {
  const auto* u = dynamic_cast<const DDUnitRelation*>(&other);
  return u && BaseEquals(other) && inRecursion_ == u->inRecursion_ &&
         DDDefinition::Same(unitVariable_, u->unitVariable_) && updateList_->IsEqual(*u->updateList_);
}

std::string DDUnitRelation::TraceText(std::int32_t level) const {
  std::string text = Cat("Unit:", NameText());
  if (level >= 1) {
    text += Cat(" UnitVar=", unitVariable_ ? unitVariable_->Name() : std::string("Nothing"), " Dependents=",
                updateList_->TraceText(1));
  }
  return text;
}

}  // namespace qv
