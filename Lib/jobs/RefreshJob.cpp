/*
 * Clears the read and write marks of the online model's variables and redraws its view. All the
 * work is done in Start; Trigger ends the job at the next step, and End reports it to the frame
 * unless the invoke identifier marks it as internal. No step waits until values have been read
 * again.
 */
#include "Lib/jobs/RefreshJob.h"

#include "Lib/database/IDDWorkerDBInternal.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "interfaces/dd/IDDComponents.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUI.h"
#include "interfaces/gui/IDDDTMGUIUpdateControl.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "platform/automation/Collection.h"
#include "platform/com/errors/IgnoreErrors.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fieldtypes/DDCodes.h"
#include "platform/fieldtypes/DDDefinition.h"
#include "platform/fieldtypes/DDObject.h"
#include "platform/fieldtypes/DDVariable.h"

namespace qv {

void RefreshJob::Start(CJobStatusClass& job) {
  job.JobStatus = JobStatus::Started;
  const auto model = handler_.OnlineModel();
  if (model) {
    // An edit still open is stopped before the marks under it are cleared.
    if (auto gui = model->DDGUI()) gui->StopCurrentEditing();
    const auto database = model->DDWorkerDB();
    if (auto own = InternalServicesOf(database)) {
      const auto definitions = own->GetDefinitionsByKind(DDItemKind::Variable);
      for (const auto& item : *definitions) {
        auto definition = std::dynamic_pointer_cast<DDDefinition>(item.AsObject());
        if (!definition) continue;
        auto entry = database->ReadObject(definition);
        auto variable = entry ? entry->Variable() : nullptr;
        // Local variables keep their marks, as they have no value in the device to fetch again.
        if (!variable || variable->IsLocal()) continue;
        database->SetVariableAvailable(definition, false);
        database->SetVariableToBeWritten(definition, false);
      }
    } else {
      // Without the internal services there is no list of definitions to walk, so the marks are
      // cleared through a null definition.
      database->SetVariableAvailable(nullptr, false);
      database->SetVariableToBeWritten(nullptr, false);
    }
    // The view is refreshed last, so that it finds the cleared marks.
    if (auto view = std::dynamic_pointer_cast<IDDDTMGUIUpdateControl>(model->DDGUI())) view->RefreshView();
  }
  job.JobStatus = JobStatus::Running;
  handler_.TraceJobStep(model, "Refresh Job: Started");
}

bool RefreshJob::Trigger(CJobStatusClass& job) {
  job.JobStatus = JobStatus::Finished;
  handler_.TraceJobStep(handler_.OnlineModel(), "Refresh Job: Trigger Status");
  return false;
}

void RefreshJob::End(CJobStatusClass& job) {
  // An identifier with INTERNAL anywhere in it, in capitals, gets no report.
  if (job.InvokeID.find("INTERNAL") == std::string::npos) {
    if (const auto& events = handler_.Events()) TryStep([&] { events->OnInvokedFunctionFinished(job.InvokeID, true); });
  }
  handler_.TraceJobStep(handler_.OnlineModel(), "Refresh Job: Finished");
}

}  // namespace qv
