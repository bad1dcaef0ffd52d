#pragma once
// The standard method __KVX__METHOD_REFRESH_DATASET: in the online model it marks every device
// variable not read and not to be written, so that the refresh cycle reads the data set again;
// local variables keep their values. Every variable is shown anew.

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"

namespace qv::RefreshDatasetMethod {

DDMethodPtr ComputeAttributes(const DDMethodPtr& Method);
DDMethodPtr ComputeValidity(const DDMethodPtr& Method);
void Execute(const IDDComponentsPtr& ComponentModel);

}  // namespace qv::RefreshDatasetMethod
