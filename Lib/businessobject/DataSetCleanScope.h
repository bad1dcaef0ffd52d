#pragma once
// Keeps a clean data set clean across the business object's own writes of standard variables
// (user information, online state, settings): only the user's changes make a data set modified.

#include <memory>

#include "interfaces/dd/IDDComponents.h"
#include "interfaces/dd/IDDWorkerDB.h"
#include "interfaces/dd/IDataBaseExtension.h"

namespace qv {

class DataSetCleanScope {
public:
  explicit DataSetCleanScope(const IDDComponentsPtr& model)
      : extension_(model ? std::dynamic_pointer_cast<IDataBaseExtension>(model->DDWorkerDB()) : nullptr),
        wasClean_(extension_ && !extension_->IsDirty()) {}
  ~DataSetCleanScope() {
    if (wasClean_ && extension_->IsDirty()) extension_->SetIsDirty(false);
  }
  DataSetCleanScope(const DataSetCleanScope&) = delete;
  DataSetCleanScope& operator=(const DataSetCleanScope&) = delete;

private:
  IDataBaseExtensionPtr extension_;
  bool wasClean_;
};

}  // namespace qv
