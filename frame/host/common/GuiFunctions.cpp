#include "frame/host/common/GuiFunctions.h"

#include "platform/fdt/FdtTypes.h"

namespace qv {

namespace {

constexpr GuiFunction kGuiFunctions[] = {
    {"online", FdtFunctionId::OnlineParameterize, true},
    {"offline", FdtFunctionId::OfflineParameterize, false},
    {"about", FdtFunctionId::About, false},
    {"trend", FdtFunctionId::Trend, true},
    {"observe", FdtFunctionId::RegisteredObserve, true},
    {"simulation", FdtFunctionId::RegisteredSimulation, true},
    {"layout", FdtFunctionId::LayoutHost, true},
};

}  // namespace

std::span<const GuiFunction> GuiFunctions() { return kGuiFunctions; }

const GuiFunction* FindGuiFunction(const std::string& name) {
  for (const GuiFunction& function : kGuiFunctions)
    if (name == function.name) return &function;
  return nullptr;
}

}  // namespace qv
