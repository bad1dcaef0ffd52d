#pragma once
// Runs a transcript's commands: each "$ " line as `bash -o pipefail -c LINE` of its own in the
// page's folder, standard input the null device, its two streams caught apart; and the HART-IP test
// server a block needs, beside them.

#include <string>
#include <sys/types.h>
#include <vector>

#include "frame/tests/transcripts/TranscriptMatch.h"

namespace qv::testing {

struct StepRun {
  StepOutput output;
  std::string failure;  // set where the command could not run or did not end within its bound
};

// environment: "NAME=value" entries, the whole of the command's environment; scratch: a folder
// outside the page's for the caught streams.
StepRun RunTranscriptCommand(const std::string& folder, const std::string& scratch,
                             const std::vector<std::string>& environment, const std::string& command, int boundSeconds);

class TranscriptServer {
public:
  TranscriptServer() = default;
  ~TranscriptServer();
  TranscriptServer(const TranscriptServer&) = delete;
  TranscriptServer& operator=(const TranscriptServer&) = delete;

  // Starts `program ARGUMENTS` in folder, its standard error caught in scratch; the port it prints
  // first, or "" with *failure set.
  std::string Start(const std::string& program, const std::string& arguments, const std::string& folder,
                    const std::string& scratch, const std::vector<std::string>& environment, std::string* failure);
  // Ends it with SIGINT and waits for it, up to boundSeconds; "" where it ended 0, else what happened
  // with what it wrote on standard error.
  std::string Stop(int boundSeconds);

private:
  pid_t pid_ = -1;
  int pidfd_ = -1;
  std::string errFile_;
};

}  // namespace qv::testing
