#pragma once
// Runs a page's console blocks as transcripts, in page order, in one temporary folder of the
// page's own: a HOME of its own beside it, the hive as QUORVANE_REGISTRY=hive.reg there, the
// build's dtmframe, hartip_test_server and qvregister first on PATH. Only files carry from one step
// to the next.

#include <string>
#include <vector>

namespace qv::testing {

struct TranscriptPrograms {
  std::string dtmframe;
  std::string testServer;
  std::string registerTool;
};

struct PageRunResult {
  int stepsRun = 0;
  std::vector<std::string> failures;  // "PAGE:LINE: what differs"
};

// page: the name failures give (its path in the project); markdown: its text.
PageRunResult RunPage(const std::string& page, const std::string& markdown, const TranscriptPrograms& programs);

}  // namespace qv::testing
