#pragma once
// dtmframe download: the edited values of a data set written to the device through the DTM's
// download request, progress on the terminal, the DTM's report of what was not written printed
// line by line. The file is saved back (atomically) with what the device took, so that only the
// values not written keep their to-be-written marks; Ctrl-C (a cancel through the DTM) and a
// device lost on the way leave it as it was.

#include <functional>
#include <iosfwd>
#include <string>

namespace qv {

class DtmInstance;
class TerminalProgress;

// A message of the DTM for the console: one line each of its lines, the later ones indented.
std::string ReadableDtmMessage(const std::string& message);

class DownloadCommand {
public:
  struct Context {
    DtmInstance& dtm;  // restored from the file and given its channel
    TerminalProgress& progress;
    std::ostream& out;
    std::ostream& err;
    std::string file;
    int timeoutMs;
    // Saves the DTM's data set into the file.
    std::function<void()> keep;
  };

  explicit DownloadCommand(Context context) : context_(std::move(context)) {}
  // Runs the download and releases the DTM; the exit code.
  int Run();

private:
  Context context_;
};

}  // namespace qv
