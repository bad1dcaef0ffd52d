/*
 * Passes a print request to the frame in Start; Trigger and End only close the job, so no step
 * waits for the printing itself.
 */
#include "Lib/jobs/PrintJob.h"

#include "Lib/common/StdCodeLibCompat.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtContainer.h"

namespace qv {

void PrintJob::Start(CJobStatusClass& job) {
  const auto offline = handler_.OfflineModel();
  handler_.TraceJobStep(offline, "Internal Print: Started");
  job.JobStatus = JobStatus::Started;
  // A missing frame, a frame without the event interface and a failing OnPrint all meet in the one
  // handler below, which turns them into a message and the status Failed.
  try {
    const auto provider = handler_.ModelProvider();
    if (!provider) throw ComError(E_FAIL, "PrintJob", "The DTM has no frame.");
    const auto events = std::dynamic_pointer_cast<IDtmEvents>(provider->ParentContainer());
    if (!events) throw ComError(E_NOINTERFACE, "PrintJob", "The frame takes no print requests.");
    events->OnPrint(provider->systemTag(), job.InvokeID);
    job.JobStatus = JobStatus::Running;
  } catch (const ComError& error) {
    std::string description = error.Description();
    const std::string text = "Error On Printing: " + FilterCtrlChars(description);
    if (offline) {
      // Showing the message is optional: without an offline model or GUI, or if the display fails,
      // the job still becomes Failed.
      TryStep([&] {
        if (auto gui = offline->DDGUI()) gui->EvaluationError(text);
      });
    }
    job.JobStatus = JobStatus::Failed;
  }
}

bool PrintJob::Trigger(CJobStatusClass& job) {
  // Replaces Running and Failed alike; returning false lets the pump go on to End.
  job.JobStatus = JobStatus::Finished;
  handler_.TraceJobStep(handler_.OfflineModel(), "Internal Print: Trigger");
  return false;
}

void PrintJob::End(CJobStatusClass&) { handler_.TraceJobStep(handler_.OfflineModel(), "Internal Print: Finished"); }

}  // namespace qv
