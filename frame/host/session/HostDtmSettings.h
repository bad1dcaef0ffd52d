#pragma once
// The DTM's settings of a command line.

#include "frame/host/common/HostCommandLine.h"
#include "frame/host/session/DtmInstance.h"

namespace qv {

// The DTM's settings of a command: the base's, with the user level and the language of the options.
DtmInstance::Settings HostDtmSettings(const HostOptions& options, DtmInstance::Settings base = {});

}  // namespace qv
