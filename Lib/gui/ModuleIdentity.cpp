/*
 * Asks the dynamic loader and the kernel for the two identifiers.
 */
#include "Lib/gui/ModuleIdentity.h"

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace qv {

std::intptr_t LibraryInstanceHandle() noexcept {
  Dl_info info{};
  // The function's own address leads to the module that contains it; a failed lookup gives 0.
  if (dladdr(reinterpret_cast<const void*>(&LibraryInstanceHandle), &info) == 0) return 0;
  return reinterpret_cast<std::intptr_t>(info.dli_fbase);
}

std::int32_t CurrentThreadId() noexcept { return static_cast<std::int32_t>(syscall(SYS_gettid)); }

}  // namespace qv
