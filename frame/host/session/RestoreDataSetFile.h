#pragma once
// A DTM instance started with the data set of a file.

#include <filesystem>

namespace qv {

class DtmInstance;

// Starts the DTM with the file's data set: a file too large or not starting as a data set is
// refused before it is read, a damaged one (checksum, version) with the DTM's reason; both by name.
void RestoreDataSetFile(DtmInstance& dtm, const std::filesystem::path& file);

}  // namespace qv
