// Every thread of the process but the one that takes Ctrl-C is made with SIGINT blocked: this
// definition of pthread_create stands before the C library's for every caller (Qt's pool, the
// event dispatcher's helpers, std::thread), so a Ctrl-C is only ever delivered to the thread whose
// handler counts it. The new thread inherits the creator's mask, blocked for the call only.

#include <dlfcn.h>
#include <pthread.h>

#include <cerrno>
#include <csignal>

#include "frame/host/console/InterruptSignalSet.h"

namespace {

using CreateThread = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);

CreateThread NextCreateThread() noexcept {
  static const auto next = reinterpret_cast<CreateThread>(::dlsym(RTLD_NEXT, "pthread_create"));
  return next;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int pthread_create(pthread_t* thread,
                                                                     const pthread_attr_t* attributes,
                                                                     void* (*start)(void*), void* argument) noexcept {
  const CreateThread next = NextCreateThread();
  if (!next) return EAGAIN;
  const sigset_t interrupt = qv::InterruptSignalSet();
  sigset_t previous;
  pthread_sigmask(SIG_BLOCK, &interrupt, &previous);
  const int created = next(thread, attributes, start, argument);
  pthread_sigmask(SIG_SETMASK, &previous, nullptr);
  return created;
}
