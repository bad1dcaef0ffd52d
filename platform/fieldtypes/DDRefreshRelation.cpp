#include "platform/fieldtypes/DDRefreshRelation.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinitionList.h"

namespace qv {

DDRefreshRelation::DDRefreshRelation()
    : updateList_(std::make_shared<DDDefinitionList>()), watchList_(std::make_shared<DDDefinitionList>()) {}
DDRefreshRelation::~DDRefreshRelation() = default;
DDRefreshRelation::DDRefreshRelation(const DDRefreshRelation& other) : DDItem(other) { CopyContent(other); }

std::int32_t DDRefreshRelation::ItemKind() const noexcept { return DDItemKind::RefreshRelation; }

void DDRefreshRelation::CopyContent(const DDRefreshRelation& other) {
  updateList_ = other.updateList_->Copy();
  watchList_ = other.watchList_->Copy();
  inRecursion_ = other.inRecursion_;
}

std::shared_ptr<DDItem> DDRefreshRelation::CloneItemImpl() const { return Copy(); }
std::shared_ptr<DDRefreshRelation> DDRefreshRelation::Copy() const {
  return std::shared_ptr<DDRefreshRelation>(new DDRefreshRelation(*this));
}
void DDRefreshRelation::TakeOverContent(const DDItem& other) {
  CopyContent(static_cast<const DDRefreshRelation&>(other));
}

void DDRefreshRelation::SetUpdateList(std::shared_ptr<DDDefinitionList> list) {
  updateList_ = list ? std::move(list) : std::make_shared<DDDefinitionList>();
}
void DDRefreshRelation::SetWatchList(std::shared_ptr<DDDefinitionList> list) {
  watchList_ = list ? std::move(list) : std::make_shared<DDDefinitionList>();
}

bool DDRefreshRelation::IsEqual(const DDItem& other) const {
  const auto* r = dynamic_cast<const DDRefreshRelation*>(&other);
  return r && BaseEquals(other) && inRecursion_ == r->inRecursion_ && updateList_->IsEqual(*r->updateList_) &&
         watchList_->IsEqual(*r->watchList_);
}

std::string DDRefreshRelation::TraceText(std::int32_t level) const {
  std::string text = Cat("Refresh:", NameText());
  if (level >= 1) text += Cat(" Update=", updateList_->TraceText(1), " Watch=", watchList_->TraceText(1));
  return text;
}

}  // namespace qv
