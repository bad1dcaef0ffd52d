/*
 * Puts a re-entry buffer in front of three asynchronous kernel calls and runs the remaining kernel
 * access through the base facade's trap. Each asynchronous method asks HoldsBack first and either
 * records its argument or forwards at once. DoBufferedActions feeds the records back through the
 * same public methods, so the counter is tested again for each one.
 */
#include "Lib/components/clsSecureKernel.h"

#include <exception>
#include <utility>

#include "interfaces/dd/IDDKernel.h"
#include "platform/com/ClassRegistry.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDVariable.h"

QV_REGISTER_CLASS(qv::clsSecureKernel::kProgId, qv::clsSecureKernel::kClsid, qv::clsSecureKernel)

namespace qv {

namespace {
constexpr const char* kAsyncReadVariable = "AsyncReadVariable";
constexpr const char* kAsyncExecuteCommandStart = "AsyncExecuteCommandStart";
constexpr const char* kAsyncExecuteCommandEnd = "AsyncExecuteCommandEnd";
}  // namespace

clsSecureKernel::clsSecureKernel() : SecureKernelFacade(kProgId) {}
clsSecureKernel::~clsSecureKernel() = default;

void clsSecureKernel::SetDataModel(const IDDDataModelPtr& DataModel) {
  TrappedVoid([&] { Kernel()->SetDataModel(DataModel); });
}

IDDDataModelPtr clsSecureKernel::DataModel() {
  return Trapped(IDDDataModelPtr{}, [&] { return Kernel()->DataModel(); });
}

void clsSecureKernel::AsyncReadVariable(const DDDefinitionPtr& Definition) {
  if (HoldsBack()) {
    buffer_.push_back(BufferedCall{kAsyncReadVariable, Definition, nullptr});
    return;
  }
  ForwardAsyncReadVariable(Definition);
}

void clsSecureKernel::AsyncExecuteCommandStart(const DDCommandRefPtr& Reference) {
  if (HoldsBack()) {
    buffer_.push_back(BufferedCall{kAsyncExecuteCommandStart, nullptr, Reference});
    return;
  }
  ForwardAsyncExecuteCommandStart(Reference);
}

void clsSecureKernel::AsyncExecuteCommandEnd(DDCommandRefPtr& Reference) {
  if (HoldsBack()) {
    // The buffer keeps a copy of the pointer, so on replay the forward works on that copy and not
    // on the caller's variable.
    buffer_.push_back(BufferedCall{kAsyncExecuteCommandEnd, nullptr, Reference});
    return;
  }
  ForwardAsyncExecuteCommandEnd(Reference);
}

void clsSecureKernel::DoBufferedActions() {
  std::vector<BufferedCall> pending;
  // Emptying buffer_ before the loop lets calls held back during the replay append to a new vector
  // instead of the one being iterated.
  pending.swap(buffer_);
  // A failure of the replay itself (a report that cannot be shown) ends it; the rest is dropped.
  try {
    for (auto& call : pending) {
      if (call.Operation == kAsyncExecuteCommandEnd) {
        AsyncExecuteCommandEnd(call.Reference);
      } else if (call.Operation == kAsyncExecuteCommandStart) {
        AsyncExecuteCommandStart(call.Reference);
      } else if (call.Operation == kAsyncReadVariable) {
        AsyncReadVariable(call.Definition);
      }
    }
  } catch (const std::exception&) {
  }
}

DDVariablePtr clsSecureKernel::CalculateVariableType(const DDDefinitionPtr& Definition) {
  return GetVariable(Definition);
}

// After a trapped and reported error there is no variable or method: not valid.
bool clsSecureKernel::GetVariableValidity(const DDDefinitionPtr& Definition) {
  const auto variable = GetVariable(Definition);
  // The null test must come first, because a trapped error leaves no variable to ask.
  return variable && variable->Validity();
}

bool clsSecureKernel::GetMethodValidity(const DDDefinitionPtr& Definition) {
  const auto method = GetMethod(Definition);
  return method && method->Validity();
}

}  // namespace qv
