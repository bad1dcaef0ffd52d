#pragma once
// The data set's temporary file of a run that writes it: made beside it under its lock before
// anything is done (raising with the file's name and the reason where it cannot be made) and kept
// for its save; removed at every other end, one at once (a second Ctrl-C) included.

#include <filesystem>
#include <memory>

namespace qv {

class KeptFileTemporary;

class DataSetTemporary {
public:
  explicit DataSetTemporary(const std::filesystem::path& file);
  ~DataSetTemporary();
  DataSetTemporary(const DataSetTemporary&) = delete;
  DataSetTemporary& operator=(const DataSetTemporary&) = delete;
  // The file for the save (SaveDataSetFile); none once taken.
  std::unique_ptr<KeptFileTemporary> Take();

private:
  std::unique_ptr<KeptFileTemporary> made_;
};

}  // namespace qv
