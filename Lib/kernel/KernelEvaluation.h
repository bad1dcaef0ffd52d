#pragma once
// The steps of the item evaluation that differ between the kinds of items (kernel-internal).

#include <functional>
#include <memory>
#include <string>

#include "Lib/kernel/CHARTKernel.h"
#include "interfaces/dd/IDDDataModel.h"

namespace qv {

template <class T>
struct CHARTKernel::ItemEvaluation {
  const char* traceName = "";  // e.g. "IDDKernel_GetMenu"
  const char* word = "";       // e.g. "MENU "
  // The entry's item of this kind.
  std::function<std::shared_ptr<T>(const DDObjectPtr&)> take;
  // The data model's compute operation of this kind.
  std::function<std::shared_ptr<T>(IDDDataModel&, const IDDKernelPtr&, const IDDComponentsPtr&, const std::string&,
                                   std::shared_ptr<T>&)>
      compute;
  // Optional: applied to an item whose attributes were current.
  std::function<void(const std::shared_ptr<T>&)> onAvailable;
  // Optional: applied to a computed item before it is stored.
  std::function<void(const std::shared_ptr<T>&)> beforeStore;
  // Optional: after the computed entry has been stored.
  std::function<void(const DDObjectPtr&, const std::shared_ptr<T>&)> afterStore;
};

}  // namespace qv
