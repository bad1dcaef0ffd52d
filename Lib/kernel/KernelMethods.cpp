// Methods: evaluation and running a method's body through the data models.

#include "Lib/kernel/KernelInternal.h"
#include "interfaces/gui/ObjectErrorKind.h"

namespace qv {

using namespace kernel;

// Describes to EvaluateItem how a method is taken from a stored entry and computed by a data
// model.
DDMethodPtr CHARTKernel::GetMethod(const DDDefinitionPtr& Definition) {
  ItemEvaluation<DDMethod> steps;
  steps.traceName = "IDDKernel_GetMethod";
  steps.word = "METHOD ";
  steps.take = [](const DDObjectPtr& entry) { return entry->Method(); };
  steps.compute = [](IDDDataModel& model, const IDDKernelPtr& kernel, const IDDComponentsPtr& cm,
                     const std::string& name, DDMethodPtr& item) { return model.ComputeMethodAttrs(kernel, cm, name, item); };
  steps.afterStore = [this](const DDObjectPtr& entry, const DDMethodPtr& method) {
    if (auto gui = Gui()) {
      // The GUI follows the evaluation: a valid method is shown, while an invalid or missing one
      // is hidden.
      if (method && method->Validity()) {
        gui->ShowObject(entry);
      } else {
        gui->HideObject(entry);
      }
    }
  };
  return EvaluateItem(Definition, steps);
}

// The body runs only if the evaluation yields a valid method; otherwise the GUI gets
// MethodNotValid and the call returns normally. Context and InAbort are passed by reference.
void CHARTKernel::ExecuteMethod(const DDDefinitionPtr& Mthd, DDObjectPtr& Context, bool& InAbort) {
  const auto frame = OpenTraceFrame("IDDKernel_ExecuteMethod");
  if (frame.tracer) WriteTraceLine(frame, "> Mthd: " + (Mthd ? Mthd->TraceText(frame.level) : std::string("Nothing")));
  if (frame.tracer) WriteTraceLine(frame, "> Context: " + ObjectTrace(Context, frame.level));
  if (frame.tracer) WriteTraceLine(frame, "> InAbort: " + BoolText(InAbort));
  BreakTraceStack(frame);

  const auto method = GetMethod(Mthd);
  if (method && method->Validity()) {
    if (dataModel_) dataModel_->ExecuteMethodBody(Self(), componentModel_, Mthd->Name(), Context, InAbort);
    // Not an alternative to the call above: when both models are present both are asked, one after
    // the other, with the same Context and InAbort, so the second sees what the first left there.
    if (standardDataModel_) {
      standardDataModel_->ExecuteMethodBody(Self(), componentModel_, Mthd->Name(), Context, InAbort);
    }
  } else if (auto gui = Gui()) {
    // The evaluation may give no method at all; the error is then reported with a null object.
    gui->ObjectError(method ? method->MakeObject() : nullptr, ObjectErrorKind::MethodNotValid);
  }
  CloseTraceExit(frame, 1);
}

}  // namespace qv
