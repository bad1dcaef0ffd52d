#pragma once
// The files a layout folder must hold before the layout model reads it: the layout, its texts and
// the two schemas, each a regular file that may be read.

#include <string>

namespace qv::display {

// "" when the layout file, the texts file and the two schemas in the folder can all be read; else
// the first that cannot, "PATH: REASON" (the system's reason, or "not a regular file").
std::string UnreadableLayoutFile(const std::string& folder, const std::string& layoutFile,
                                 const std::string& textsFile);

}  // namespace qv::display
