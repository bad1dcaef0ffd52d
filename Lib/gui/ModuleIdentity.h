#pragma once
// The identity of this module and thread as a GUI container reports its own (IGuiCont2):
// the module's instance handle (its load address) and the thread's identifier.

#include <cstdint>

namespace qv {

std::intptr_t LibraryInstanceHandle() noexcept;
std::int32_t CurrentThreadId() noexcept;

}  // namespace qv
