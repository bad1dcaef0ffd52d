#pragma once
// The frame host's exit codes and how a run's readings and output decide its code.

#include <string>
#include <vector>

#include "frame/host/common/ReadingRows.h"
#include "platform/cli/CommandLineTool.h"

namespace qv {

constexpr int kExitNoDevice = 3;       // the device was not found or stopped answering
constexpr int kExitWrongDevice = 4;    // the device is not the DTM's device
constexpr int kExitValuesNotRead = 5;  // connected, but values could not be read
constexpr int kExitDiffers = 6;        // compare: the data set and the device differ

// The message of a device that answered the connect and then stopped answering.
inline constexpr const char* kDeviceStoppedAnswering = "no device: the device stopped answering";

// The exit codes as --help lists them.
extern const char* const kHostExitCodesHelp;

struct RunVerdict {
  int exitCode = kExitDone;
  std::string message;  // for standard error; "" when the run succeeded
};

// "N of M values were not read": the message of a device that did not give values asked for.
std::string ValuesNotRead(std::size_t notRead, std::size_t asked);

// A run's verdict from every row it showed: the device stopped answering when a row got no answer,
// values were not read when any row failed, else done.
RunVerdict JudgeReadings(const std::vector<ReadingRow>& rows);

// "<sentence>; <clause>", the sentence's own full stop left out so that the two read as one.
std::string WithClause(std::string sentence, const std::string& clause);

// A run whose output could not be written failed, unless it already failed for a reason of its own
// (no device, wrong device).
int ExitCodeAfterOutput(int exitCode, bool outputWritten);

}  // namespace qv
