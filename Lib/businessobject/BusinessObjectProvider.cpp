// The business object as the model provider of the controls and library classes, and the
// communication wrapper's calls on it.

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/jobs/CAsnycDataHandler.h"
#include "platform/com/errors/ComError.h"

namespace qv {

// The library's version: major, minor and revision.
std::string clsFDT12BusinessObject::LocalVersion() { return "1.4.173"; }

IDDComponentsPtr clsFDT12BusinessObject::OnlineComponentsObject() { return OnlineComponents(); }
IDDComponentsPtr clsFDT12BusinessObject::OfflineComponentsObject() { return OfflineComponents(); }
IKernelInformationPtr clsFDT12BusinessObject::InformationObject() { return GetKernelInformation(); }

IDDComponentsPtr clsFDT12BusinessObject::ComponentsObject() {
  throw ComError(E_NOTIMPL, "clsFDT12BusinessObject", "ComponentsObject is not implemented.");
}
bool clsFDT12BusinessObject::CheckForSynchronizedData() {
  throw ComError(E_NOTIMPL, "clsFDT12BusinessObject", "CheckForSynchronizedData is not implemented.");
}

void clsFDT12BusinessObject::CancelOnlineJobs() { jobHandler_->CancelOnlineJobs(); }
void clsFDT12BusinessObject::AbortOnlineJobs() { jobHandler_->AbortOnlineJobs(); }

}  // namespace qv
