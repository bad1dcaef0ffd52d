#pragma once
// A run whose output is printed settles before the DTM's release and the channel's close: from
// then on a Ctrl-C changes neither its exit nor its output, whatever the close takes, and the
// output is flushed first, so that an end at once could lose none of it.

#include <iosfwd>

namespace qv {

// Settles the run (InterruptRequest::Settle) and flushes standard output, a failed write named on
// err once for the run. False when a Ctrl-C came before, which the run then judges itself.
bool SettleThePrintedOutput(std::ostream& err);

}  // namespace qv
