/*
 * Follows a reference such as array[index].member.member through the device description and
 * returns the name of the variable at its end. The walk holds one current collection; a link of
 * the wrong kind or a missing member is reported at its own column and leaves that collection
 * null, which ends the walk with kUnresolvedName. Callers therefore compare the result with that
 * name before using it.
 */
#include "devicemodel/methods/run/AnalogValueReference.h"

#include "interfaces/dd/IDDKernel.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv {

namespace {
std::int32_t KindOf(const DDObjectPtr& object) {
  // A null object or one without a definition counts as kind None, so the kind tests below need no
  // null checks of their own.
  const auto definition = object ? object->ObjectDefinition() : nullptr;
  return definition ? definition->Kind() : DDItemKind::None;
}
}  // namespace

std::string ResolveElementMemberName(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                     DDSource source, int line, const char* array, std::int16_t index,
                                     int elementColumn, std::initializer_list<MemberLink> members) {
  if (!Kernel) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto report = [&](int column, const char* text) {
    ReportEvaluationError(ComponentModel, SourcePosition{source, line, column}, text);
  };
  DDCollectionPtr collection;
  if (const auto items = Kernel->GetArray(DDDefinition::Create(array, DDItemKind::Array))) {
    if (const auto element = Kernel->ReadArrayElement(items, Variant(index))) {
      if (KindOf(element) == DDItemKind::Collection) {
        collection = element->Collection();
      } else {
        report(elementColumn, EvalText::kMustBeCollections);
      }
    }
  }
  // The list must hold at least one member, since the last is split off here: it has to be a
  // variable, while those before it have to be collections.
  const auto last = members.end() - 1;
  for (auto link = members.begin(); link != last; ++link) {
    if (!collection) return kUnresolvedName;
    const auto member = Kernel->ReadCollectionMember(collection, link->name);
    // Cleared before the member is tested, so a broken link cannot continue with the parent
    // collection, and the next check returns without a second report.
    collection = nullptr;
    if (!member) {
      report(link->column, EvalText::kNothing);
    } else if (KindOf(member) == DDItemKind::Collection) {
      collection = member->Collection();
    } else {
      report(link->column, EvalText::kMustBeCollection);
    }
  }
  if (!collection) return kUnresolvedName;
  const auto value = Kernel->ReadCollectionMember(collection, last->name);
  if (!value) {
    report(last->column, EvalText::kNothing);
    return kUnresolvedName;
  }
  if (KindOf(value) != DDItemKind::Variable) {
    report(last->column, EvalText::kMustBeVariableInBody);
    return kUnresolvedName;
  }
  return value->ObjectDefinition()->Name();
}

std::string ResolveAnalogValueName(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                   const AnalogValuePlace& place) {
  // Element 1 must be a collection, DAQ a collection inside it and ANALOG_VALUE a variable inside
  // DAQ.
  return ResolveElementMemberName(Kernel, ComponentModel, place.source, place.line, "dynamic_variables", 1,
                                  place.elementColumn, {{"DAQ", place.daqColumn}, {"ANALOG_VALUE", place.valueColumn}});
}

}  // namespace qv
