/*
 * Excludes two groups of item names; other names count as values.
 */
#include "frame/host/session/ValueOfItsOwn.h"

#include "interfaces/dd/LibraryItemNames.h"

namespace qv {

bool IsValueOfItsOwn(const std::string& name) { return !IsLibraryItemName(name) && !IsReplyStatusItemName(name); }

}  // namespace qv
