/*
 * Holds the thread's filter default and nesting count in function-local thread_local variables, so
 * threads never share them and no lock is needed; the loop level comes from MessagePump.
 */
#include "Lib/common/modEventDispatcher.h"

#include "platform/eventloop/MessagePump.h"

namespace qv {
namespace {

std::int32_t& Nesting() {
  thread_local std::int32_t nesting = 0;
  return nesting;
}

}  // namespace

std::int32_t& DefaultFilterMethod() {
  thread_local std::int32_t filterMethod = 0;
  return filterMethod;
}

std::int32_t GetDispatchNesting() { return Nesting(); }

void IncDispatchNesting() { ++Nesting(); }

std::int32_t DecDispatchNesting() { return --Nesting(); }

std::int32_t GetMessageLoopLevel() { return MessagePump::LoopLevel(); }

}  // namespace qv
