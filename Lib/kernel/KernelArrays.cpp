// Arrays and collections: evaluation and the lookup of elements by index and members by name.

#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/kernel/KernelInternal.h"

namespace qv {

using namespace kernel;

namespace {

// Records the item being computed as a dependent of an array or collection.
void RecordDependent(const IDDWorkerDBInternalPtr& worker, const DDDefinitionPtr& owner,
                     const DDDefinitionPtr& definition) {
  // Without a worker database nothing is recorded and evaluation goes on.
  if (worker) worker->AddConditionalDependent(owner, definition);
}

}  // namespace

// The evaluation itself is done by EvaluateItem, shared with GetCollection; steps supplies only
// what differs, namely the trace texts, how to take an array out of a database entry and which
// data model call computes its attributes.
DDArrayPtr CHARTKernel::GetArray(const DDDefinitionPtr& Definition) {
  AdvanceEvaluationCounter();
  // Done before the evaluation, so the dependence is on record even if computing the array then
  // raises. With no current owner there is nothing to attach it to.
  if (detectConditionalObjects_ && currentOwner_) {
    RequireDatabase();
    RecordDependent(DatabaseInternal(), currentOwner_, Definition);
  }
  ItemEvaluation<DDArray> steps;
  steps.traceName = "IDDKernel_GetArray";
  steps.word = "ARRAY ";
  steps.take = [](const DDObjectPtr& entry) { return entry->Array(); };
  steps.compute = [](IDDDataModel& model, const IDDKernelPtr& kernel, const IDDComponentsPtr& cm,
                     const std::string& name, DDArrayPtr& item) { return model.ComputeArrayAttrs(kernel, cm, name, item); };
  return EvaluateItem(Definition, steps);
}

DDCollectionPtr CHARTKernel::GetCollection(const DDDefinitionPtr& Definition) {
  AdvanceEvaluationCounter();
  if (detectConditionalObjects_ && currentOwner_) {
    RequireDatabase();
    RecordDependent(DatabaseInternal(), currentOwner_, Definition);
  }
  ItemEvaluation<DDCollection> steps;
  steps.traceName = "IDDKernel_GetCollection";
  steps.word = "COLLECTION ";
  steps.take = [](const DDObjectPtr& entry) { return entry->Collection(); };
  steps.compute = [](IDDDataModel& model, const IDDKernelPtr& kernel, const IDDComponentsPtr& cm,
                     const std::string& name, DDCollectionPtr& item) {
    return model.ComputeCollectionAttrs(kernel, cm, name, item);
  };
  return EvaluateItem(Definition, steps);
}

// Last step of both lookups. It closes the trace frame the caller opened, so a caller must return
// its result directly and not close the frame again. A null definition means no match and gives
// nullptr, not an error.
DDObjectPtr CHARTKernel::FoundItemEntry(const TraceFrame& frame, const DDDefinitionPtr& found) {
  if (!found) {
    CloseTraceResult(frame, 2, [&] { return "<Result = Nothing"; });
    return nullptr;
  }
  DDObjectPtr result;
  // Arrays and collections go through their evaluation, which also counts them and records them as
  // dependents; entries of other kinds are read from the database as they are.
  if (found->Kind() == DDItemKind::Array) {
    result = GetArray(found)->MakeObject();
  } else if (found->Kind() == DDItemKind::Collection) {
    result = GetCollection(found)->MakeObject();
  } else {
    result = RequireDatabase()->ReadObject(found);
  }
  CloseTraceResult(frame, 1, [&] { return "<Result: " + ObjectTrace(result, frame.level); });
  return result;
}

DDObjectPtr CHARTKernel::ReadArrayElement(const DDArrayPtr& ArrayObject, const Variant& Index) {
  const auto frame = OpenTraceFrame("IDDKernel_ReadArrayElement");
  if (frame.tracer) WriteTraceLine(frame, "> Obj: " + (ArrayObject ? ArrayObject->TraceText(frame.level) : std::string("Nothing")));
  if (frame.tracer) WriteTraceLine(frame, "> Idx: " + ValueTrace(nullptr, Index));
  if (!ArrayObject) RaiseVbError(VbErrorCode::ObjectNotSet, "IDDKernel_ReadArrayElement");

  DDDefinitionPtr found;
  // The first match wins. Elements without a definition are skipped, so with index 1 lacking a
  // definition and index 2 having one, asking for 1 gives nullptr.
  for (const auto& element : *ArrayObject->Elements()) {
    if (element && element->Definition() && ValueEquals(Variant(element->Index()), Index)) {
      found = element->Definition();
      break;
    }
  }
  return FoundItemEntry(frame, found);
}

DDObjectPtr CHARTKernel::ReadCollectionMember(const DDCollectionPtr& CollectionObject, const Variant& Ident) {
  const auto frame = OpenTraceFrame("IDDKernel_ReadCollectionMember");
  WriteTraceLine(frame,
                 "> Obj: " + (CollectionObject ? CollectionObject->TraceText(frame.level) : std::string("Nothing")));
  if (frame.tracer) WriteTraceLine(frame, "> Idx: " + ValueTrace(nullptr, Ident));
  if (!CollectionObject) RaiseVbError(VbErrorCode::ObjectNotSet, "IDDKernel_ReadCollectionMember");

  // Converted once before the loop. Names are compared exactly, including case, so "Temp" does not
  // find a member called "TEMP".
  const std::string name = Ident.ToString();
  DDDefinitionPtr found;
  for (const auto& member : *CollectionObject->Members()) {
    if (member && member->Definition() && member->Name() == name) {
      found = member->Definition();
      break;
    }
  }
  return FoundItemEntry(frame, found);
}

}  // namespace qv
