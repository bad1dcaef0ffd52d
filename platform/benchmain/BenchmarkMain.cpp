// The main of every benchmark program: runs the benchmarks as Google Benchmark's own main does, and
// exits non-zero when one of them reported an error (SkipWithError), so that a broken benchmark
// fails the run that calls it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Forwards to the display reporter, noting the runs that ended in an error.
class ErrorNotingReporter : public benchmark::BenchmarkReporter {
public:
  explicit ErrorNotingReporter(std::unique_ptr<benchmark::BenchmarkReporter> display) : display_(std::move(display)) {}
  bool ReportContext(const Context& context) override { return display_->ReportContext(context); }
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const auto& run : runs)
      if (run.error_occurred) failed.push_back(run.benchmark_name() + ": " + run.error_message);
    display_->ReportRuns(runs);
  }
  void Finalize() override { display_->Finalize(); }

  std::vector<std::string> failed;

private:
  std::unique_ptr<benchmark::BenchmarkReporter> display_;
};

// The reporter --benchmark_format asks for (read before Initialize takes the flag away).
std::unique_ptr<benchmark::BenchmarkReporter> DisplayReporter(int argc, char** argv) {
  bool tabular = false;
  std::string format = "console";
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--benchmark_format=", 0) == 0) format = argument.substr(19);
    if (argument == "--benchmark_counters_tabular" || argument == "--benchmark_counters_tabular=true") tabular = true;
  }
  if (format == "json") return std::make_unique<benchmark::JSONReporter>();
  int options = isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_Color : benchmark::ConsoleReporter::OO_None;
  if (tabular) options |= benchmark::ConsoleReporter::OO_Tabular;
  return std::make_unique<benchmark::ConsoleReporter>(static_cast<benchmark::ConsoleReporter::OutputOptions>(options));
}

}  // namespace

int main(int argc, char** argv) {
  ErrorNotingReporter reporter(DisplayReporter(argc, argv));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  for (const auto& line : reporter.failed) std::fprintf(stderr, "benchmark failed: %s\n", line.c_str());
  return reporter.failed.empty() ? 0 : 1;
}
