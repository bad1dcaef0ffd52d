#pragma once
// The subcommands that ask the DTM for its diagnosis and documents, as a frame does: compare (the
// data set FILE with the device, variable by variable), status (the device status document),
// channels (the DTM's process channels) and doc (the documentation of the offline parameters).
// Each creates the DTM by ProgID, asks it through its FDT interfaces and prints the answer
// readably. Exit codes as --help lists them; a compare that finds a difference ends with
// kExitDiffers.

#include <string>

#include "frame/host/commands/DataSetCommands.h"

namespace qv {

bool IsDiagnosisCommand(HostCommand command);
int RunDiagnosisCommand(const DataSetCommandContext& context);

// The lines doc prints for a documentation document: its title and date, then each section and
// variable, indented by level, the texts escaped. A document that cannot be read fails.
std::string FormatDocumentation(const std::string& document);

}  // namespace qv
