#include "devicemodel/framework/ItemReference.h"

#include "interfaces/dd/IDDKernel.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDArray.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDCollection.h"
#include "platform/fieldtypes/DDCollectionMember.h"
#include "platform/fieldtypes/DDCollectionMemberList.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

DDDefinitionPtr NewDefinition(const std::string& name, std::int32_t kind) {
  auto definition = std::make_shared<DDDefinition>();
  definition->Init(name, kind);
  return definition;
}

Variant ReadValue(const IDDKernelPtr& Kernel, const std::string& name) {
  if (!Kernel) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto variable = Kernel->ReadVariable(NewDefinition(name, DDItemKind::Variable));
  if (!variable) RaiseVbError(VbErrorCode::ObjectNotSet);
  return variable->Value();
}

namespace {

std::vector<ReferenceStep> Members(std::vector<std::string> members) {
  std::vector<ReferenceStep> steps;
  for (auto& member : members) steps.push_back({std::move(member), 0});
  return steps;
}

bool KindAccepted(ReferenceKindTest test, std::int32_t kind) {
  switch (test) {
    case ReferenceKindTest::None:
      return true;
    case ReferenceKindTest::Variable:
    case ReferenceKindTest::Variables:
      return kind == DDItemKind::Variable;
    case ReferenceKindTest::MenuEntry:
      return kind == DDItemKind::Variable || kind == DDItemKind::Menu || kind == DDItemKind::EditDisplay ||
             kind == DDItemKind::Method;
  }
  return false;
}

const char* KindText(ReferenceKindTest test) {
  switch (test) {
    case ReferenceKindTest::Variable:
      return EvalText::kMustBeVariable;
    case ReferenceKindTest::Variables:
      return EvalText::kMustBeVariables;
    case ReferenceKindTest::MenuEntry:
      return EvalText::kMustBeMenuEntry;
    case ReferenceKindTest::None:
      break;
  }
  return "";
}

// A link through an item that is no collection, or to a member whose own reference did not
// resolve (a dynamic variable whose code has no device variable), yields nothing: reported like any
// missing link, never an error that ends the procedure.
bool MemberCanResolve(const DDCollectionPtr& collection, const std::string& member) {
  if (!collection) return false;
  const auto& members = collection->Members();
  if (!members) return false;
  for (const auto& candidate : *members)
    if (candidate && candidate->Name() == member && candidate->Definition()) return true;
  return false;
}

}  // namespace

ItemReference Ref(std::string array, std::string indexVariable, std::vector<std::string> members,
                  SourcePosition position) {
  return ItemReference{std::move(array), std::move(indexVariable), 0, Members(std::move(members)), position, position};
}

ItemReference Ref(std::string array, std::int16_t index, std::vector<std::string> members, SourcePosition position) {
  return ItemReference{std::move(array), {}, index, Members(std::move(members)), position, position};
}

ItemReference Ref(std::string array, std::int16_t index, std::vector<std::string> members,
                  SourcePosition elementPosition, SourcePosition position) {
  return ItemReference{std::move(array), {}, index, Members(std::move(members)), elementPosition, position};
}

DDDefinitionPtr ResolveReference(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                 const ItemReference& reference, ReferenceKindTest kindTest,
                                 ReferenceReports reports) {
  if (!Kernel) RaiseVbError(VbErrorCode::ObjectNotSet);
  // The array and its entry.
  const auto array = Kernel->GetArray(NewDefinition(reference.array, DDItemKind::Array));
  if (!array) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto arrayEntry = array->MakeObject();
  // The index, then the element.
  const Variant index =
      reference.indexVariable.empty() ? Variant(reference.index) : ReadValue(Kernel, reference.indexVariable);
  DDObjectPtr current = Kernel->ReadArrayElement(arrayEntry->Array(), index);
  if (!current) ReportEvaluationError(ComponentModel, reference.elementPosition, EvalText::kNothing);
  bool failed = !current;
  // Every further link, each with its test.
  for (const auto& step : reference.steps) {
    if (current) {
      if (!step.member.empty()) {
        const auto collection = current->Collection();
        current = MemberCanResolve(collection, step.member)
                      ? Kernel->ReadCollectionMember(collection, Variant(step.member))
                      : nullptr;
      } else {
        const auto array = current->Array();
        current = array ? Kernel->ReadArrayElement(array, Variant(step.index)) : nullptr;
      }
    }
    if (!current && (reports == ReferenceReports::EveryLink || !failed))
      ReportEvaluationError(ComponentModel, reference.position, EvalText::kNothing);
    failed = failed || !current;
  }
  if (!current) return nullptr;
  const auto definition = current->ObjectDefinition();
  if (!definition) RaiseVbError(VbErrorCode::ObjectNotSet);
  if (!KindAccepted(kindTest, definition->Kind())) {
    ReportEvaluationError(ComponentModel, reference.position, KindText(kindTest));
    return nullptr;
  }
  return definition;
}

}  // namespace qv
