#pragma once
// dtmframe functions [FILE] and dtmframe info: the DTM's function list (GetFunctions in the state
// a frame asks for it, on a new data set or a restored one) and the main facts of its information
// document (the DTM, its device types, versions and protocols), each read through the business
// object created by ProgID and printed one line an item.

#include <iosfwd>
#include <string>

#include "frame/host/session/DtmInstance.h"
#include "frame/host/common/HostCommandLine.h"

namespace qv {

struct FunctionsCommandContext {
  const HostOptions& options;
  std::ostream& out;
  std::ostream& err;
  DtmInstance::Settings dtm = {};
};

int RunFunctionsCommand(const FunctionsCommandContext& context);
int RunInfoCommand(const FunctionsCommandContext& context);

// The functions document as lines: identifier, label, kind (standard function with its
// application id, window, no window, separator) and the flags that are not the usual ones.
std::string FormatFunctions(const std::string& document);
// The information document's main facts.
std::string FormatInformation(const std::string& document);

}  // namespace qv
