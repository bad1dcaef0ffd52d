#pragma once
// What an end at once (a second Ctrl-C) does with the run's files, in the one function
// InterruptRequest::BeforeEndingAtOnce holds: the state file written (by the function its holder
// gives) and a data set's temporary file removed, neither in place of the other. Each holder sets
// its part and takes it back (nullptr).

#include "frame/host/console/InterruptRequest.h"

namespace qv::EndAtOnceFiles {

// The state file's writer, with only what a signal handler may call.
void WriteStateWith(InterruptRequest::LastWords write) noexcept;
// The temporary file to remove; the text lives until it is taken back.
void RemoveTemporary(const char* path) noexcept;

}  // namespace qv::EndAtOnceFiles
