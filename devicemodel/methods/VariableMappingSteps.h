#pragma once
// The selection loop that maps device variables into PV, SV, TV and QV: one choice and one write
// of command 51 per dynamic variable, the choices fitted to the sensors in use and to hot backup.
// The re-map method and the guided configuration run it with their own texts.

#include <array>
#include <cstdint>

#include "interfaces/FieldTypesFwd.h"

namespace qv {

class MethodRun;

// The texts of one method's choices.
struct MappingTexts {
  std::array<const char*, 4> prompts;  // PV, SV, TV, QV
  const char* primaryBothSensors;      // the five PV options with both sensors in use
  const char* primarySensor1;          // the one PV option with sensor 1 alone
  const char* primarySensor2;
  const char* hotBackupPrompt;
  const char* hotBackupOptions;  // average, first good
  const char* retryPrompt;
  // With one sensor in use the PV choice maps SV, TV and QV to Not Used.
  bool unmapWithOneSensor;
};

// The locals of the loop, as the method hands them over.
struct MappingLocals {
  std::int32_t& usrInput;
  std::int32_t& hot_backup_used;
  std::int32_t& i;
  DDLocalValuePtr status;
};

// Runs the loop for i = 0 to 3; a device variable chosen earlier in the run for another slot (Not
// Used excepted) is refused with the retry question, as a refused write is. After the PV is written
// its output and sensor information is read again. True when the body must end.
bool SelectAndWriteMapping(MethodRun& run, bool sensor1, bool sensor2, const MappingTexts& texts,
                           const MappingLocals& locals);

}  // namespace qv
