#pragma once
// The data-set state (__KVX__DATASETSTATE: 0 Default, 1 ValidModified, 2 InvalidModified,
// 3 AllDataLoaded, 4 Zombie) and the storage state (__KVX__STORAGESTATE: 0 Transient,
// 1 Persistent) of a component model, read and written in its parameter database.

#include <cstdint>

#include "interfaces/InterfacesFwd.h"

namespace qv::DataSetState {

// Stores the state as given.
void SetDataSetState(const IDDComponentsPtr& ComponentModel, std::int32_t State);
// Stores 1 for a state of 1, else 0.
void SetStorageState(const IDDComponentsPtr& ComponentModel, std::int32_t State);
// The stored state; the database's error when the variable is missing or holds no number.
std::int32_t GetDataSetState(const IDDComponentsPtr& ComponentModel);
std::int32_t GetStorageState(const IDDComponentsPtr& ComponentModel);

}  // namespace qv::DataSetState
