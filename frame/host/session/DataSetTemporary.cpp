#include "frame/host/session/DataSetTemporary.h"

#include <utility>

#include "frame/host/console/EndAtOnceFiles.h"
#include "frame/host/dataset/DataSetFile.h"
#include "platform/files/KeptFileTemporary.h"

namespace qv {

DataSetTemporary::DataSetTemporary(const std::filesystem::path& file) : made_(MakeDataSetTemporary(file)) {
  EndAtOnceFiles::RemoveTemporary(made_->Path().c_str());
}

DataSetTemporary::~DataSetTemporary() { Take(); }

std::unique_ptr<KeptFileTemporary> DataSetTemporary::Take() {
  if (made_) EndAtOnceFiles::RemoveTemporary(nullptr);
  return std::move(made_);
}

}  // namespace qv
