#pragma once
// The errors the online model held when a run began: those a data set kept from an earlier run
// (its online records keep each value's error), taken once and shared by the run's watches. Shown
// again unchanged after a reply the DTM judged answered without an error, such an error is a lookup
// of what the model holds, no failure of this run.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "frame/host/session/FailedValue.h"
#include "interfaces/InterfacesFwd.h"

namespace qv {

class DtmInstance;
class IChannelDiagnostics;
class ITransactionVerdictRecord;

class CarriedInErrors {
public:
  // The errors the DTM's online model holds now.
  static std::shared_ptr<CarriedInErrors> Of(const DtmInstance& dtm);

  // Whether the value's error is the result of this run's requests: any error of a value not
  // carried in, or once the link ended (the request never went out), or without a channel or an
  // offline model; a carried-in one shown again unchanged after a reply the DTM judged answered
  // without an error is none (a reply cut short is an error, whatever its response code); else one
  // only where the command the DTM judged last carries the value (as the offline model's commands,
  // which never reach the device, give it).
  bool OfThisRun(const std::string& name, const HeldError& error, const IChannelDiagnostics* channel);
  // The value was got without an error: a later error is this run's.
  void Got(const std::string& name) { errors_.erase(name); }

private:
  std::map<std::string, HeldError> errors_;
  // The offline model, whose commands are looked up without reaching the device.
  std::weak_ptr<IDDComponents> offline_;
  // The online model's record of how the DTM judged its last reply.
  std::weak_ptr<ITransactionVerdictRecord> judged_;
  std::map<std::pair<std::int32_t, std::string>, bool> carries_;  // whether a command carries a value
};

}  // namespace qv
