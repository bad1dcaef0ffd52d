/*
 * Hands out the kernel information of the online model last set, or null while there is none.
 */
#include "frame/host/HostModelProvider.h"

#include "interfaces/IDDComponents.h"

namespace qv {

HostModelProvider::HostModelProvider(std::string systemTag) : systemTag_(std::move(systemTag)) {}

IKernelInformationPtr HostModelProvider::InformationObject() {
  return online_ ? online_->KernelInformation() : nullptr;
}

}  // namespace qv
