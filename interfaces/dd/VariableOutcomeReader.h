#pragma once
// VariableOutcomeReader: reads a variable with its read's own outcome through the kernel it is
// handed, as ReadVariableWithOutcome does, but casts a kernel to IVariableReadOutcome only when it
// differs from the last kernel handed: a caller that fetches its kernel at every read (the
// container hands the same one) pays the cast once.

#include <memory>

#include "interfaces/dd/IVariableReadOutcome.h"

namespace qv {

class VariableOutcomeReader {
public:
  VariableReadOutcome Read(const IDDKernelPtr& kernel, const DDDefinitionPtr& definition) {
    if (kernel_.lock() != kernel) {
      kernel_ = kernel;
      reader_ = std::dynamic_pointer_cast<IVariableReadOutcome>(kernel);
    }
    if (const auto reader = reader_.lock()) return reader->ReadVariableWithOutcome(definition);
    return {kernel->ReadVariable(definition)};
  }

private:
  // Weak, so that a reader kept beside the component model never keeps its kernel alive.
  std::weak_ptr<IDDKernel> kernel_;
  std::weak_ptr<IVariableReadOutcome> reader_;
};

}  // namespace qv
