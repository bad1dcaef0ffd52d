/*
 * Keeps two independent parts, a state writer and a path, behind the single hook InterruptRequest
 * offers.
 */
#include "frame/host/console/EndAtOnceFiles.h"

#include <unistd.h>

#include <atomic>

namespace qv::EndAtOnceFiles {
namespace {

std::atomic<InterruptRequest::LastWords> stateWriter{nullptr};
std::atomic<const char*> temporary{nullptr};

void AtOnce() noexcept {
  if (const auto write = stateWriter.load()) write();
  if (const char* path = temporary.load()) ::unlink(path);
}

void Install() noexcept {
  // Taking one part back leaves the hook in place while the other is still set; only with both
  // gone is it cleared.
  const bool any = stateWriter.load() != nullptr || temporary.load() != nullptr;
  InterruptRequest::BeforeEndingAtOnce(any ? AtOnce : nullptr);
}

}  // namespace

void WriteStateWith(InterruptRequest::LastWords write) noexcept {
  stateWriter.store(write);
  Install();
}

void RemoveTemporary(const char* path) noexcept {
  temporary.store(path);
  Install();
}

}  // namespace qv::EndAtOnceFiles
