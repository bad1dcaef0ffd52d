/*
 * Implements copying, comparison and trace text for a collection that owns its member list. The
 * constructors and SetMembers keep members_ non-null, and the other methods dereference it without
 * a test. Copying and TakeOverContent clone the list, so two collections do not end up sharing
 * one.
 */
#include "platform/fieldtypes/DDCollection.h"

#include "platform/fieldtypes/FieldTypesUtil.h"

#include "platform/fieldtypes/DDCollectionMemberList.h"
#include "platform/fieldtypes/DDCodes.h"

namespace qv {

DDCollection::DDCollection() : members_(std::make_shared<DDCollectionMemberList>()) {}
DDCollection::~DDCollection() = default;
DDCollection::DDCollection(const DDCollection& other) : DDItem(other), members_(other.members_->Clone()) {}

std::int32_t DDCollection::ItemKind() const noexcept { return DDItemKind::Collection; }

std::shared_ptr<DDItem> DDCollection::CloneItemImpl() const { return Copy(); }
// The copy constructor is private, so make_shared could not call it; new inside the class can.
std::shared_ptr<DDCollection> DDCollection::Copy() const { return std::shared_ptr<DDCollection>(new DDCollection(*this)); }
// The cast is unchecked: other must be a DDCollection. Base-class data is not touched here.
void DDCollection::TakeOverContent(const DDItem& other) { members_ = static_cast<const DDCollection&>(other).members_->Clone(); }

void DDCollection::SetMembers(std::shared_ptr<DDCollectionMemberList> list) {
  members_ = list ? std::move(list) : std::make_shared<DDCollectionMemberList>();
}

bool DDCollection::IsEqual(const DDItem& other) const {
  // An item of another class gives a null pointer and so compares unequal.
  const auto* a = dynamic_cast<const DDCollection*>(&other);
  return a && BaseEquals(other) && members_->IsEqual(*a->members_);
}

std::string DDCollection::TraceText(std::int32_t level) const {
  std::string text = Cat("Coll:", NameText());
  if (level >= 1) text += Cat(" Members=", std::to_string(members_->Count()));
  // With members A and B, level 2 ends in " Members=2 [A,B]"; an empty list ends in " Members=0
  // []".
  if (level >= 2) {
    text += " [";
    bool first = true;
    for (const auto& m : *members_) {
      text += Cat(first ? "" : ",", m->Name());
      first = false;
    }
    text += "]";
  }
  return text;
}

}  // namespace qv
