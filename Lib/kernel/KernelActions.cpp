// Pre- and post-actions: the action methods of variables around reads, writes and edits.

#include "Lib/kernel/KernelInternal.h"

namespace qv {

using namespace kernel;

// Runs the methods in list order. A null list runs nothing, yet the trace frame is still opened
// and closed, so the log shows the call.
void CHARTKernel::ExecuteActions(const DDItemListPtr& Actions, const DDObjectPtr& Context) {
  const auto frame = OpenTraceFrame("IDDKernel_ExecuteActions");
  if (frame.tracer) WriteTraceLine(frame, "> Req: " + (Actions ? Actions->TraceText(frame.level) : std::string("Nothing")));
  if (frame.tracer) WriteTraceLine(frame, "> Obj: " + ObjectTrace(Context, frame.level));
  BreakTraceStack(frame);
  if (Actions) {
    const auto methods = Actions->Items();  // an action may change the list it came from
    for (const auto& method : methods) {
      if (!method) continue;
      // Each method starts from the caller's Context and a false flag, so nothing one run leaves
      // in these locals reaches the next.
      DDObjectPtr context = Context;
      bool inAbort = false;
      ExecuteMethod(method, context, inAbort);
    }
  }
  CloseTraceExit(frame, 1);
}

// The four public wrappers differ only in trace name and in which: 0 pre-read, 1 post-read, 2
// pre-write, and anything else post-write.
void CHARTKernel::RunVariableActions(const DDDataItemListPtr& items, const char* traceName, int which) {
  const auto frame = OpenTraceFrame(traceName);
  if (frame.tracer) WriteTraceLine(frame, "> Req: " + (items ? items->TraceText(frame.level) : std::string("Nothing")));
  BreakTraceStack(frame);
  if (items) {
    // A copy is walked, so an action that edits the data item list does not disturb this loop.
    const auto list = items->Items();
    for (const auto& item : list) {
      // Constants and info items are passed over: for variable A, a constant and info variable B,
      // only A's actions run.
      if (!item || !item->IsVariable() || item->IsInfo() || !item->Variable()) continue;
      const auto& variable = item->Variable();
      const DDItemListPtr* actions = nullptr;
      switch (which) {
        case 0: actions = &variable->PreReadActions(); break;
        case 1: actions = &variable->PostReadActions(); break;
        case 2: actions = &variable->PreWriteActions(); break;
        default: actions = &variable->PostWriteActions(); break;
      }
      // The variable itself becomes the context object its actions run against.
      ExecuteActions(*actions, variable->MakeObject());
    }
  }
  CloseTraceExit(frame, 1);
}

void CHARTKernel::ExecutePreReads(const DDDataItemListPtr& DataItems) {
  RunVariableActions(DataItems, "IDDKernel_ExecutePreReads", 0);
}

void CHARTKernel::ExecutePostReads(const DDDataItemListPtr& DataItems) {
  RunVariableActions(DataItems, "IDDKernel_ExecutePostReads", 1);
}

void CHARTKernel::ExecutePreWrites(const DDDataItemListPtr& DataItems) {
  RunVariableActions(DataItems, "IDDKernel_ExecutePreWrites", 2);
}

void CHARTKernel::ExecutePostWrites(const DDDataItemListPtr& DataItems) {
  RunVariableActions(DataItems, "IDDKernel_ExecutePostWrites", 3);
}

}  // namespace qv
