// The SDK modules' calls on the DTM (IDtmSDK, IDtmSDK2): each is passed to the frame with the
// system tag; only StartFunction decides whether the function may start.

#include "Lib/businessobject/clsFDT12BusinessObject.h"
#include "Lib/common/StdCodeLibCompat.h"
#include "platform/com/errors/ComError.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IDtmDialog.h"
#include "platform/fdt/IDtmEvents.h"
#include "platform/fdt/IFdtActiveX.h"
#include "platform/fdt/IFdtBulkData.h"
#include "platform/fdt/IFdtContainer.h"

namespace qv {

namespace {

constexpr const char* kNotAvailable =
    "The function is not available.|de|Die Funktion ist nicht verfügbar.|fr|La fonction n'est pas disponible."
    "|it|La funzione non e' disponibile|es|La función no es disponible";

// The frame's container as one of its interfaces; a container without it fails as the query does.
template <class Interface>
std::shared_ptr<Interface> FrameInterface(const IFdtContainerPtr& container, const char* name) {
  auto face = std::dynamic_pointer_cast<Interface>(container);
  if (!face) throw ComError(E_NOINTERFACE, clsFDT12BusinessObject::kSource, std::string("The frame offers no ") + name + ".");
  return face;
}

}  // namespace

bool clsFDT12BusinessObject::StartFunction(std::int32_t FunctionID) {
  if (FunctionID == FdtFunctionId::Refresh)
    return InvokeInternalFunction(FdtFunctionId::Refresh, "INTERNAL_REFRESH_INVOKED_BY_SDK");
  if (FunctionID == FdtFunctionId::Reconnect)
    return InvokeInternalFunction(FdtFunctionId::Reconnect, "INTERNAL_RECONNECT_INVOKED_BY_SDK");
  if (!IsFunctionBlocked(FunctionID) && !IsHiddenInHost(FunctionID)) return InvokeInternalFunction(FunctionID, "");
  if (auto events = FrameEvents()) events->OnErrorMessage(systemTag_, LangText(kNotAvailable, Variant(languageCode_)));
  return false;
}

bool clsFDT12BusinessObject::StopFunction(std::int32_t, const std::string& strInvokeId) {
  if (!parentContainer_) return false;
  return FrameInterface<IFdtActiveX>(parentContainer_, "IFdtActiveX")->CloseActiveXControlRequest(strInvokeId);
}

std::string clsFDT12BusinessObject::GetProjectRelatedPath() {
  if (!parentContainer_) return {};
  return FrameInterface<IFdtBulkData>(parentContainer_, "IFdtBulkData")->GetProjectRelatedPath(systemTag_);
}

std::string clsFDT12BusinessObject::GetInstanceRelatedPath() {
  if (!parentContainer_) return {};
  return FrameInterface<IFdtBulkData>(parentContainer_, "IFdtBulkData")->GetInstanceRelatedPath(systemTag_);
}

void clsFDT12BusinessObject::OnErrorMessage(const std::string& bstrMessage) {
  if (!parentContainer_) return;
  FrameInterface<IDtmEvents>(parentContainer_, "IDtmEvents")->OnErrorMessage(systemTag_, bstrMessage);
}

void clsFDT12BusinessObject::OnProgress(const std::string& bstrTitle, std::int16_t sValue, bool bEnabled) {
  if (!parentContainer_) return;
  FrameInterface<IDtmEvents>(parentContainer_, "IDtmEvents")->OnProgress(systemTag_, bstrTitle, sValue, bEnabled);
}

std::string clsFDT12BusinessObject::UserDialog(const std::string& bstrXMLDoc) {
  if (!parentContainer_) return {};
  return FrameInterface<IDtmDialog>(parentContainer_, "IDtmDialog")->UserDialog(systemTag_, bstrXMLDoc);
}

}  // namespace qv
