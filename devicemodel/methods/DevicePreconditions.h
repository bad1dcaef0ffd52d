#pragma once
// The refusals a configuring method starts with: a write-protected device (command 15) and a
// HART-locked one (command 76). Each shows its message and ends the method as refused; true when
// the body must end.

namespace qv {

class MethodRun;

bool RefuseWriteProtected(MethodRun& run);
bool RefuseLocked(MethodRun& run);
// Both, write protection first.
bool RefuseProtectedOrLocked(MethodRun& run);

}  // namespace qv
