// The layout window opened with a data set over the HART-IP test server, with either of Qt's event
// dispatchers: a release that meets a read on the wire ends as soon as its reply came.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "frame/commdtm/testing/HartIpTestServer.h"
#include "frame/host/testing/DtmframeRun.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "frame/tests/WindowFaultCells.h"

namespace qv {
namespace {

using testing::ProgramRun;
using testing::RunDtmframe;
using testing::TempFolder;
using testing::WarningLines;

// Qt's default dispatcher (GLib's) or its own.
struct Dispatcher {
  const char* name;
  bool noGlib;  // QT_NO_GLIB set for the program
};
const Dispatcher kDispatchers[] = {{"Glib", false}, {"QtOwn", true}};

class LayoutWindowWithDataSet : public ::testing::TestWithParam<Dispatcher> {
protected:
  // The data set an upload from the simulated transmitter gives.
  void SetUp() override {
    const ProgramRun upload = RunDtmframe(folder, "upload -o '" + dataSet + "'");
    ASSERT_EQ(upload.exitCode, 0) << upload.out << upload.err;
  }

  // The program over the server, with the row's dispatcher.
  ProgramRun RunOver(const HartIpTestServer& server, const std::string& arguments) {
    const std::string command = "--hart-ip 127.0.0.1:" + std::to_string(server.Port()) + " " + arguments;
    if (!GetParam().noGlib) return RunDtmframe(folder, command);
    ::setenv("QT_NO_GLIB", "1", 1);
    const ProgramRun run = RunDtmframe(folder, command);
    ::unsetenv("QT_NO_GLIB");
    return run;
  }

  TempFolder folder;
  const std::string dataSet = folder.File("u.ds");
  const std::string picture = folder.File("p.png");
};

constexpr int kHoldMs = 1000;
// A run takes under 2 s; a release that waits out the DTM's 20 s time-out stands out. An
// instrumented build runs several times slower: its bound stays below that time-out.
#ifdef __SANITIZE_ADDRESS__
constexpr auto kEndsWithin = std::chrono::seconds(19);
#else
constexpr auto kEndsWithin = std::chrono::seconds(10);
#endif

// The device answers 15 a second late, so that the window is often released while that read or
// the next is on the wire: the release ends once their replies came, far inside the DTM's 20 s
// time-out, and no request times out.
TEST_P(LayoutWindowWithDataSet, TheReleaseEndsOnceTheReadsOnTheWireAreAnswered) {
  HartIpTestServer server(std::make_shared<SimulatedQ480>());
  server.HoldReplies(15, kHoldMs);
  server.StartThread();
  const auto start = std::chrono::steady_clock::now();
  const ProgramRun run = RunOver(server, "gui '" + dataSet + "' --function layout --screenshot '" + picture + "'");
  const auto took = std::chrono::steady_clock::now() - start;
  server.StopThread();
  const std::string cell = run.out + run.err;
  EXPECT_EQ(run.exitCode, 0) << cell;
  EXPECT_EQ(WarningLines(run.err), 0) << cell;
  EXPECT_EQ(run.err.find("timed out"), std::string::npos) << cell;
  EXPECT_LT(took, kEndsWithin) << cell;
  EXPECT_TRUE(std::filesystem::exists(picture)) << cell;
}

INSTANTIATE_TEST_SUITE_P(Dispatchers, LayoutWindowWithDataSet, ::testing::ValuesIn(kDispatchers),
                         [](const ::testing::TestParamInfo<Dispatcher>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qv
