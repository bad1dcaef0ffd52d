#pragma once
// clsSecureKernel: the kernel facade the business object installs. It traps like CSecureKernel
// (see SecureKernelFacade) and in addition:
// - while EntranceCounter is 2 or more, AsyncReadVariable, AsyncExecuteCommandStart and
//   AsyncExecuteCommandEnd are only recorded in a re-entry buffer; DoBufferedActions replays them,
//   oldest first (clsEntranceObj raises the counter for its lifetime and replays when the last
//   one goes);
// - DataModel is forwarded inside the trap;
// - CalculateVariableType, GetVariableValidity and GetMethodValidity are answered through this
//   facade's own GetVariable and GetMethod.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Lib/components/SecureKernelFacade.h"

namespace qv {

class clsSecureKernel final : public SecureKernelFacade {
public:
  static constexpr const char* kProgId = "DtmCoreLib.clsSecureKernel";
  static constexpr const char* kClsid = "{D3514EDA-578B-4D55-9AAE-1ADFBCDAD9C0}";

  // One held-back asynchronous call: the operation's name and its argument.
  struct BufferedCall {
    std::string Operation;  // "AsyncReadVariable", "AsyncExecuteCommandStart", "AsyncExecuteCommandEnd"
    DDDefinitionPtr Definition;  // AsyncReadVariable
    DDCommandRefPtr Reference;   // the two command calls
  };

  clsSecureKernel();
  ~clsSecureKernel() override;

  // Nesting depth; a plain value without side effects when written.
  std::int32_t EntranceCounter() const noexcept { return entranceCounter_; }
  void SetEntranceCounter(std::int32_t Value) noexcept { entranceCounter_ = Value; }
  // Replays the buffered calls in their order; calls that arrive meanwhile, or that are still
  // held back because the counter stands at 2 or more, go into a new buffer.
  void DoBufferedActions();
  // The calls held back now, oldest first.
  const std::vector<BufferedCall>& Buffer() const noexcept { return buffer_; }

  void SetDataModel(const IDDDataModelPtr& DataModel) override;
  IDDDataModelPtr DataModel() override;
  void AsyncReadVariable(const DDDefinitionPtr& Definition) override;
  void AsyncExecuteCommandStart(const DDCommandRefPtr& Reference) override;
  void AsyncExecuteCommandEnd(DDCommandRefPtr& Reference) override;
  DDVariablePtr CalculateVariableType(const DDDefinitionPtr& Definition) override;
  bool GetVariableValidity(const DDDefinitionPtr& Definition) override;
  bool GetMethodValidity(const DDDefinitionPtr& Definition) override;

private:
  bool HoldsBack() const noexcept { return entranceCounter_ >= 2; }

  std::int32_t entranceCounter_ = 0;
  std::vector<BufferedCall> buffer_;
};

using clsSecureKernelPtr = std::shared_ptr<clsSecureKernel>;

}  // namespace qv
