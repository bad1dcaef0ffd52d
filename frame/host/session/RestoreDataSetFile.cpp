/*
 * Passes StartWithDataSetFile a callback that starts the DTM with the bytes and the check it is
 * handed.
 */
#include "frame/host/session/RestoreDataSetFile.h"

#include "frame/host/dataset/DataSetFile.h"
#include "frame/host/session/DtmInstance.h"

namespace qv {

void RestoreDataSetFile(DtmInstance& dtm, const std::filesystem::path& file) {
  StartWithDataSetFile(file, [&dtm](const std::vector<std::uint8_t>& dataSet, const DataSetCheck& checkDataSet) {
    dtm.StartRestored(dataSet, checkDataSet);
  });
}

}  // namespace qv
