// The frame's communication channel: SetCommunication, PrepareToReleaseCommunication and
// ReleaseCommunication; and the function list and function requests.

#include "Lib/businessobject/clsFDT12BusinessObject.h"

namespace qv {

bool clsFDT12BusinessObject::SetCommunication(const std::shared_ptr<IFdtCommunication>&) { return false; }
bool clsFDT12BusinessObject::PrepareToReleaseCommunication() { return false; }
bool clsFDT12BusinessObject::ReleaseCommunication() { return false; }
std::string clsFDT12BusinessObject::GetFunctions(const std::string&) { return {}; }
bool clsFDT12BusinessObject::InvokeFunctionRequest(const std::string&, const std::string&) { return false; }

}  // namespace qv
