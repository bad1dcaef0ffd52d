#pragma once
// The FDT protocol identifier of a component model's bus category.

#include <string>

#include "interfaces/InterfacesFwd.h"
#include "platform/fdt/FdtTypes.h"

namespace qv {

// The HART protocol identifier, used when the model names no bus category.
inline constexpr const char* kDefaultBusCategoryId = FdtProtocol::Hart.data();

// The description of the enumeration entry of the current value of "__KVX__BUSCATEGORY", read
// through the model's kernel; the HART identifier when anything on the way fails. Never raises.
std::string GetBusCategoryId(const IDDComponentsPtr& componentModel);

}  // namespace qv
