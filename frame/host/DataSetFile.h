#pragma once
// A DTM instance's data set kept as a file: the bytes the DTM gives for its persistent data.
// Saving is atomic: the bag goes into a temporary file beside the target, which is flushed to the
// disk and then renamed over the target, so the file is either the old data set or the new one,
// never half written. Errors are ComErrors that name the file and the reason.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace qv {

std::vector<std::uint8_t> LoadDataSetFile(const std::filesystem::path& file);
void SaveDataSetFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& dataSet);

}  // namespace qv
