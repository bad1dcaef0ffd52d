#pragma once
// One run of a method body: the builtin library object of the run, the hand-over of the locals
// before every prompt, the abort test after every abortable builtin, and the abort handling.
//
//   MethodRun run(Kernel, ComponentModel, Name, Obj, InAbort);
//   run.HandOver({{"disp_string1", disp_string1}, {"slen1", slen1}});
//   run.Lib().Acknowledge(disp_string1->Value(), run.NoVariables());
//   if (run.Aborted()) return;
//
// The builtin object is released when the run ends, also when an error leaves the body.

#include <initializer_list>
#include <string>
#include <utility>

#include "interfaces/FieldTypesFwd.h"
#include "interfaces/InterfacesFwd.h"
#include "platform/automation/Variant.h"

namespace qv {

class MethodRun {
public:
  // Takes a new builtin library object for (Obj, Name) from the component model.
  MethodRun(const IDDKernelPtr& Kernel, const IDDComponentsPtr& ComponentModel, const std::string& Name,
            DDObjectPtr& Obj, bool InAbort);
  ~MethodRun();
  MethodRun(const MethodRun&) = delete;
  MethodRun& operator=(const MethodRun&) = delete;

  IDDBuiltinLib& Lib() const { return *lib_; }
  // The variable list of a prompt that names no device variable.
  static Variant NoVariables() { return Variant(std::int16_t{0}); }

  // Hands the locals (name and current value; a character array as its object) to the builtin
  // library in a new keyed collection, as every prompt needs.
  void HandOver(std::initializer_list<std::pair<const char*, Variant>> locals);

  // The abort test after an abortable builtin: false when the body goes on (no abort, or the body
  // runs as an abort method itself). Otherwise runs the abort handling and returns true: the body
  // must end. Every abort method runs, also when one before it fails; the first failure is then
  // raised after the last one has run.
  bool Aborted();

private:
  IDDKernelPtr kernel_;
  IDDComponentsPtr componentModel_;
  DDObjectPtr& obj_;
  bool inAbort_;
  IDDBuiltinLibPtr lib_;
};

}  // namespace qv
