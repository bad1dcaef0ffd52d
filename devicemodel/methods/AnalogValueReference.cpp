#include "devicemodel/methods/AnalogValueReference.h"

#include "interfaces/dd/IDDKernel.h"
#include "platform/automation/Variant.h"
#include "platform/com/errors/ComError.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"

namespace qv {

namespace {
std::int32_t KindOf(const DDObjectPtr& object) {
  const auto definition = object ? object->ObjectDefinition() : nullptr;
  return definition ? definition->Kind() : DDItemKind::None;
}
}  // namespace

std::string ResolveAnalogValueName(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel,
                                   const AnalogValuePlace& place) {
  if (!Kernel) RaiseVbError(VbErrorCode::ObjectNotSet);
  const auto report = [&](int column, const char* text) {
    ReportEvaluationError(ComponentModel, SourcePosition{place.source, place.line, column}, text);
  };
  DDCollectionPtr collection;
  if (const auto array = Kernel->GetArray(DDDefinition::Create("dynamic_variables", DDItemKind::Array))) {
    if (const auto element = Kernel->ReadArrayElement(array, Variant(std::int16_t{1}))) {
      if (KindOf(element) == DDItemKind::Collection) {
        collection = element->Collection();
      } else {
        report(place.elementColumn, EvalText::kMustBeCollections);
      }
    }
  }
  if (collection) {
    const auto daq = Kernel->ReadCollectionMember(collection, "DAQ");
    collection = nullptr;
    if (!daq) {
      report(place.daqColumn, EvalText::kNothing);
    } else if (KindOf(daq) == DDItemKind::Collection) {
      collection = daq->Collection();
    } else {
      report(place.daqColumn, EvalText::kMustBeCollection);
    }
  }
  if (!collection) return kUnresolvedName;
  const auto value = Kernel->ReadCollectionMember(collection, "ANALOG_VALUE");
  if (!value) {
    report(place.valueColumn, EvalText::kNothing);
    return kUnresolvedName;
  }
  if (KindOf(value) != DDItemKind::Variable) {
    report(place.valueColumn, EvalText::kMustBeVariableInBody);
    return kUnresolvedName;
  }
  return value->ObjectDefinition()->Name();
}

}  // namespace qv
