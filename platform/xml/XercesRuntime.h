#pragma once
// The XML library is initialised once per process, on first use, from any thread. It is never
// terminated: documents held by static objects may outlive every other static, and the library's
// own initialisation count keeps nested Initialize/Terminate pairs of other code harmless.

namespace qv {

// Initialises the XML library if that has not happened yet; raises ComError when it fails.
void EnsureXercesInitialized();

}  // namespace qv
