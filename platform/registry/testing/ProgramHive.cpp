// Built into every test program: before the first test the process's registry hive becomes a file
// in a temporary folder of the program's own (QUORVANE_REGISTRY), removed when the program ends.
// No test reads or writes the user's hive, two programs (or two build trees) never share one, and
// a program a test starts (dtmframe, qvregister) inherits the same private hive. A test that needs
// a hive of its own still sets one.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

class ProgramHive {
public:
  ProgramHive() : owner_(::getpid()) {
    std::string pattern = (std::filesystem::temp_directory_path() / "qvtest-hive.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
      std::perror("test program: no temporary folder for its registry hive");
      std::abort();
    }
    folder_ = pattern;
    ::setenv("QUORVANE_REGISTRY", (folder_ / "registry.reg").c_str(), 1);
  }
  ~ProgramHive() {
    // A child forked by a test ends without taking the folder from its parent.
    if (::getpid() != owner_) return;
    std::error_code error;
    std::filesystem::remove_all(folder_, error);
  }
  ProgramHive(const ProgramHive&) = delete;
  ProgramHive& operator=(const ProgramHive&) = delete;

private:
  pid_t owner_;
  std::filesystem::path folder_;
};

const ProgramHive programHive;

}  // namespace
