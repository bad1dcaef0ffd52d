/*
 * Turns the specs of the rows into platform objects. A builder rejects a null object, sets what
 * the spec provides, attaches an empty list, fills it in the spec's order and returns the object
 * it was given. Plain names become definitions directly, while references are resolved through the
 * kernel and the component model at each call. The specs are only read, so one static spec serves
 * repeated calls.
 */
#include "devicemodel/relations/RelationBuilder.h"

#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDArrayElement.h"
#include "platform/fieldtypes/DDArrayElementList.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCollection.h"
#include "platform/fieldtypes/DDCollectionMember.h"
#include "platform/fieldtypes/DDCollectionMemberList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDDefinitionList.h"
#include "platform/fieldtypes/DDRefreshRelation.h"
#include "platform/fieldtypes/DDUnitRelation.h"

namespace qv {

// A spec holds either a name or a reference. RelationVariable looks at the reference first and
// uses the name only without one.
VariableSpec V(std::string name) { return VariableSpec{std::move(name), std::nullopt}; }
VariableSpec V(ItemReference reference) { return VariableSpec{{}, std::move(reference)}; }

CollectionMemberSpec Member(std::string member, std::string name, std::int32_t kind) {
  CollectionMemberSpec spec;
  spec.member = std::move(member);
  spec.name = std::move(name);
  spec.kind = kind;
  return spec;
}

// Name and kind keep their defaults here; BuildCollection does not read them when a reference is
// present.
CollectionMemberSpec Member(std::string member, ItemReference reference) {
  CollectionMemberSpec spec;
  spec.member = std::move(member);
  spec.reference = std::move(reference);
  return spec;
}

namespace {

template <class Item>
void RequireObject(const std::shared_ptr<Item>& Obj) {
  // Runs before any setter, so a missing object ends in the Visual Basic error for an unset object
  // and not in a null dereference.
  if (!Obj) RaiseVbError(VbErrorCode::ObjectNotSet);
}

// The definition of a variable of a relation, or nullptr when its reference yields nothing.
DDDefinitionPtr RelationVariable(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                 const VariableSpec& spec) {
  // Relations resolve with the Variables test. Collections pass None, since a member may refer to
  // a whole array element.
  if (spec.reference) return ResolveReference(Kernel, ComponentModel, *spec.reference, ReferenceKindTest::Variables);
  return NewDefinition(spec.name, DDItemKind::Variable);
}

std::shared_ptr<DDDefinitionList> NewVariableList(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                                  const std::vector<VariableSpec>& specs,
                                                  const std::shared_ptr<DDDefinitionList>& list) {
  for (const auto& spec : specs) {
    // A reference that yields nothing is left out without an error, so the list can be shorter
    // than the specs: 24 specs with two empty references give 22 entries.
    if (auto definition = RelationVariable(Kernel, ComponentModel, spec)) list->Add(std::move(definition));
  }
  return list;
}

}  // namespace

DDUnitRelationPtr BuildUnitRelation(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                    DDUnitRelationPtr& Obj, const UnitRelationSpec& spec) {
  RequireObject(Obj);
  // Without a result the unit variable is left as it was, and the update list is still built.
  if (auto unitVariable = RelationVariable(Kernel, ComponentModel, spec.unitVariable)) {
    Obj->SetUnitVariable(std::move(unitVariable));
  }
  auto updates = std::make_shared<DDDefinitionList>();
  // The list is attached while empty and filled afterwards through the shared pointer. If
  // resolving a reference throws, the object keeps the entries added so far.
  Obj->SetUpdateList(updates);
  NewVariableList(Kernel, ComponentModel, spec.updateList, updates);
  return Obj;
}

DDRefreshRelationPtr BuildRefreshRelation(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                          DDRefreshRelationPtr& Obj, const RefreshRelationSpec& spec) {
  RequireObject(Obj);
  auto updates = std::make_shared<DDDefinitionList>();
  Obj->SetUpdateList(updates);
  NewVariableList(Kernel, ComponentModel, spec.updateList, updates);
  auto watches = std::make_shared<DDDefinitionList>();
  Obj->SetWatchList(watches);
  NewVariableList(Kernel, ComponentModel, spec.watchList, watches);
  return Obj;
}

DDArrayPtr BuildArray(DDArrayPtr& Obj, const ArraySpec& spec) {
  RequireObject(Obj);
  // A null text means that the object's own text stays.
  if (spec.help) Obj->SetHelp(spec.help);
  if (spec.label) Obj->SetLabel(spec.label);
  // A spec without elements still attaches a list, an empty one; the download relies on this when
  // it has no command to send first.
  auto elements = std::make_shared<DDArrayElementList>();
  Obj->SetElements(elements);
  for (const auto& elementSpec : spec.elements) {
    auto element = std::make_shared<DDArrayElement>();
    element->SetIndex(elementSpec.index);
    element->SetDefinition(NewDefinition(elementSpec.name, elementSpec.kind));
    element->SetDescription(elementSpec.description);
    element->SetHelp(elementSpec.help);
    elements->Add(element, 0, 0);
  }
  return Obj;
}

DDCollectionPtr BuildCollection(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                DDCollectionPtr& Obj, const CollectionSpec& spec) {
  RequireObject(Obj);
  if (spec.label) Obj->SetLabel(spec.label);
  if (spec.help) Obj->SetHelp(spec.help);
  auto members = std::make_shared<DDCollectionMemberList>();
  Obj->SetMembers(members);
  for (const auto& memberSpec : spec.members) {
    auto member = std::make_shared<DDCollectionMember>();
    member->SetName(memberSpec.member);
    // Unlike in the relation lists, the result is not tested: the member is added under its name
    // whatever the reference yields.
    if (memberSpec.reference) {
      member->SetDefinition(
          ResolveReference(Kernel, ComponentModel, *memberSpec.reference, ReferenceKindTest::None));
    } else {
      member->SetDefinition(NewDefinition(memberSpec.name, memberSpec.kind));
    }
    member->SetDescription(memberSpec.description);
    member->SetHelp(memberSpec.help);
    members->Add(member);
  }
  return Obj;
}

}  // namespace qv
