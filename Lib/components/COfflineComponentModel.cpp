/*
 * Refuses the operations that an offline model can't carry out, through one helper that throws.
 */
#include "Lib/components/COfflineComponentModel.h"

#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

// NotOffline("Upload") gives "Upload needs a connected component model". Being noreturn, it lets
// DDBuiltinLib end without a return value.
[[noreturn]] void NotOffline(const char* operation) {
  throw ComError(E_NOTIMPL, "DtmCoreLib.COfflineComponentModel", std::string(operation) + " needs a connected component model");
}

}  // namespace

IDDBuiltinLibPtr COfflineComponentModel::DDBuiltinLib(const DDObjectPtr&, const std::string&) {
  NotOffline("DDBuiltinLib");
}
void COfflineComponentModel::Upload(DDDefinitionPtr&) { NotOffline("Upload"); }
void COfflineComponentModel::Download(DDDefinitionPtr&) { NotOffline("Download"); }
void COfflineComponentModel::WriteChanges() { NotOffline("WriteChanges"); }

}  // namespace qv
