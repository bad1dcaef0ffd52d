/*
 * Refuses the operations that need a device by throwing a ComError with E_NOTIMPL that names the
 * operation.
 */
#include "frame/host/OfflineComponentModel.h"

#include "platform/com/errors/ComError.h"

namespace qv {
namespace {

// Being noreturn lets DDBuiltinLib end without returning a pointer.
[[noreturn]] void NotOffline(const char* operation) {
  throw ComError(E_NOTIMPL, "dtmframe", std::string(operation) + " needs a connected component model");
}

}  // namespace

IDDBuiltinLibPtr OfflineComponentModel::DDBuiltinLib(const DDObjectPtr&, const std::string&) {
  NotOffline("DDBuiltinLib");
}
void OfflineComponentModel::Upload(DDDefinitionPtr&) { NotOffline("Upload"); }
void OfflineComponentModel::Download(DDDefinitionPtr&) { NotOffline("Download"); }
void OfflineComponentModel::WriteChanges() { NotOffline("WriteChanges"); }

}  // namespace qv
