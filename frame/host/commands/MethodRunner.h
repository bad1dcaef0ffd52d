#pragma once
// Running a device method of a connected DTM by its DD name through the kernel facade, as a
// frame runs it from a menu, and listing the device's methods with their labels.

#include <string>
#include <utility>
#include <vector>

#include "interfaces/dd/IMethodOutcomeRecord.h"

namespace qv {

class OnlineDtm;

struct MethodEntry {
  std::string name;
  std::string label;  // in the GUI's language
  bool valid = true;
};

// The methods of the device data model, in database order (the DTM's own "__KVX__" ones left out).
std::vector<MethodEntry> ListMethods(OnlineDtm& dtm);

// Runs the method; false (with the reason in error) when the model has no method of that name.
// The method's own failures reach the console through the model's GUI manager and its console container.
bool RunMethod(OnlineDtm& dtm, const std::string& name, std::string& error);
// How the last run ended: NotRun when the model ran no body for it.
MethodOutcome LastMethodOutcome(OnlineDtm& dtm);
// The value whose failed read ended the last method run; "" for none.
std::string LastMethodFailedValue(OnlineDtm& dtm);
// The refused step of the last run: the send whose refusal ended it, the one the user ended it at
// (or, without either, the first it went on after); command -1 for none.
RefusedStep LastMethodRefusedStep(OnlineDtm& dtm);
// The last run's last send of its own: its command (-1 none) and why it failed, as one command's
// failure is named ("" when it did not).
struct MethodSendFailure {
  std::int32_t command = -1;
  std::string text;
};
MethodSendFailure LastMethodSendFailure(OnlineDtm& dtm);

}  // namespace qv
