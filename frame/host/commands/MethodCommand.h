#pragma once
// "dtmframe method NAME": runs a device method against the device through the DTM, answering its
// messages on the console or from a file of answers (one a line); "dtmframe method --list" lists
// the device's methods with their labels.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "frame/host/common/MethodCommandOptions.h"
#include "frame/host/session/DtmInstance.h"

namespace qv {

class IHartTransport;

// Connects the DTM (of the settings) through the transport it makes, once Ctrl-C is heard, and
// lists or runs. Exit codes: 0 done, 1 error, 2 bad usage, 3 no device, 4 wrong device. With
// `verbose`, a request of the connect a Ctrl-C cut on the wire is named there.
int RunMethodCommand(const MethodCommandOptions& options,
                     const std::function<std::shared_ptr<IHartTransport>()>& makeTransport,
                     const DtmInstance::Settings& dtm = {}, std::ostream* verbose = nullptr);

}  // namespace qv
