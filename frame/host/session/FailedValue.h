#pragma once
// The first value a request left failed in the DTM's online model, with the command that carries
// it and the cause, so that a subcommand ends by the rule of a failed request and names both.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "frame/host/common/ReadFailure.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

struct FailedValue {
  std::string name;           // the variable's name
  std::string caption;        // "Label (name)", the name alone without a label; a refusal naming another
                              // value of its command by its label is captioned by that value
  std::int32_t command = -1;  // the command that reads (or writes) it; -1 none found
  RequestCause cause = RequestCause::Failed;
  std::int32_t errorCode = 0;
  std::string errorText;  // in English
  bool write = false;     // the request wrote it
  bool neverSent = false;  // its request never reached the wire (the link had ended)
  std::string advice;     // what to do, where the device's own text points elsewhere; "" none
  bool namedByTheRefusal = false;  // the caption is the value a refusal's text names

  // "Label (name), command N: <cause>"; a write whose reply was cut short adds that the device
  // may have taken the value, one answered with a warning but no values that it may have taken
  // another value, and the advice follows.
  std::string Text() const;
  // "<cause>", with the same additions.
  std::string CauseText() const;
};

// The kernel a frame reads the model's values through (its error-trapping facade); nullptr none.
IDDKernelPtr KernelOf(const IDDComponentsPtr& model);
// The number of the command that writes the value; -1 none.
std::int32_t WriteCommandOf(const IDDKernelPtr& kernel, const std::string& name);

// "Label (name)" of the model's variable, its label in English; the name alone without a label.
std::string ValueCaption(const IDDComponentsPtr& model, const std::string& name);

// The value's request never reached the wire (the channel's link had ended): no command is named.
inline constexpr std::int32_t kCommandNotSent = -2;

// The command that was sent when the named value failed; -1 not known, kCommandNotSent none.
using SentCommandOf = std::function<std::int32_t(const std::string& name)>;

// The first of the named variables that the online model holds with an error (no device access),
// those of earlier left out, one whose request never reached the wire only when no other failed;
// the command is the one sentCommand says was sent when it failed, else the one that writes it
// when write is set, else the one that reads it.
std::optional<FailedValue> FirstFailedValue(const IDDComponentsPtr& online, const std::vector<std::string>& names,
                                            bool write, const std::set<std::string>& earlier = {},
                                            const SentCommandOf& sentCommand = {});
// Of the values that failed (in order), the one a message names: the first with a label that the
// command sent when it failed writes; else the first with a label that failed with the same
// command as the first; else the first the command writes; else the first; at each step a value of
// the device before a local stand-in (the trim units command 142 returns beside a sensor's values).
std::string NamedOfFailedValues(const IDDComponentsPtr& online, const std::vector<std::string>& names,
                                const SentCommandOf& sentCommand);
// "the identity check's command 0: <cause>" when the connect's check of the device's identity
// left its command 0 values failed; "" otherwise.
std::string IdentityCheckFailure(const IDDComponentsPtr& online);
// The variables the online model holds with an error now: what a later request did not fail.
std::set<std::string> FailedValueNames(const IDDComponentsPtr& online);
// The error a variable holds: its code and its text as the DTM keeps it.
struct HeldError {
  std::int32_t code = 0;
  std::string text;
  bool operator==(const HeldError&) const = default;
};
// The variables the online model holds with an error now, each with it.
std::map<std::string, HeldError> FailedValueErrors(const IDDComponentsPtr& online);
// The error a value of the command's reply carries when the device refuses the command with that
// response code, as the kernel marks it: the code the command lists, as a listed error with the
// code's text in English (its description, and help after a colon); the code alone where the
// command lists none, and for a code that is no refusal (busy, a delayed response).
HeldError RefusalError(const IDDComponentsPtr& model, std::int32_t command, std::int32_t code);
// Whether a command of that number in the model does more than read: a request of it that ended
// without a reply may have been taken.
bool CommandWrites(const IDDComponentsPtr& model, std::int32_t command);
// Whether the model's commands of that number carry the variable: it stands in a request or a
// reply, or the command is one the kernel reads or writes it with.
bool CommandCarriesValue(const IDDComponentsPtr& model, std::int32_t command, const std::string& name);
// The value of that name as it failed with that error (its text as the DTM keeps it). sentCommand
// is the command that was sent when it failed: it is named, and the value counts as written only
// when that is its write command; -1 (not known): the command that writes it when write is set,
// else the one that reads it; kCommandNotSent: none.
FailedValue FailedValueOf(const IDDComponentsPtr& online, const std::string& name, std::int32_t errorCode,
                          const std::string& errorText, bool write, std::int32_t sentCommand = -1);

}  // namespace qv
