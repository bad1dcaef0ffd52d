/*
 * Defines the interface's destructor out of line, in one place.
 */
#include "Lib/gui/IExternalTraceState.h"

namespace qv {

IExternalTraceState::~IExternalTraceState() = default;

}  // namespace qv
