// The download job's choice of the next variable in list order: a marked variable waits for the
// marked variables it depends on, unless nothing else is left to write.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Lib/common/CStdCodeParams.h"
#include "Lib/jobs/tests/MockModelsFixture.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "interfaces/testing/MockDDDTMGUI.h"
#include "interfaces/testing/RecordingDebugTracer.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {
namespace {

using ::testing::NiceMock;
using ::testing::Return;

class DownloadOrderTest : public MockModelsFixture {};

TEST_F(DownloadOrderTest, AVariableWaitsForTheMarkedVariableItDependsOn) {
  Marked("a", {"b"});
  Marked("b");
  List({"a", "b"});
  DownloadJob download(*handler);
  RunToTheEnd(download);
  EXPECT_EQ(started, (std::vector<std::string>{"write_b", "write_a"}));
  EXPECT_TRUE(download.WriteList().WasWritten(Def("a")));
  EXPECT_TRUE(download.WriteList().WasWritten(Def("b")));
}

TEST_F(DownloadOrderTest, ADependencyThatIsNotListedDelaysNothingForLong) {
  Marked("a", {"outside"});
  Marked("outside");  // marked, but not in the download list: never written
  List({"a"});
  DownloadJob download(*handler);
  ASSERT_TRUE(download.Trigger(job));  // the second pass of the same step writes it
  EXPECT_EQ(started, (std::vector<std::string>{"write_a"}));
}

TEST_F(DownloadOrderTest, AWriteTheDeviceRefusedIsNotWrittenAndStopsTheWriting) {
  Marked("a");
  Marked("b");
  List({"a", "b"});
  DownloadJob download(*handler);
  ASSERT_TRUE(download.Trigger(job));
  // The device refused: the kernel took the mark away and left the error.
  stored.at("a")->SetToBeWritten(false);
  stored.at("a")->SetErrorCode(7);
  stored.at("a")->SetErrorText("In write protect mode");
  job.TransactionDone = true;
  EXPECT_FALSE(download.Trigger(job));
  EXPECT_EQ(started, (std::vector<std::string>{"write_a"}));
  EXPECT_TRUE(job.JobErrors);
  EXPECT_FALSE(download.WriteList().WasWritten(Def("a")));
}

// With the menu download order the list order stands: a dependency written later is only traced.
TEST_F(DownloadOrderTest, TheMenuOrderWritesInListOrderAndTracesTheDependency) {
  const auto hive = RegistryHive::InMemory();
  RegistryHive::SetDefault(hive);
  hive->SetDword(kDtmRegistryKey, "UseMenuDownloadOrder", 1);
  StdCodeParams() = std::make_shared<CStdCodeParams>();
  StdCodeParams()->Initialize("TestDev");
  auto gui = std::make_shared<NiceMock<MockDDDTMGUI>>();
  auto tracer = std::make_shared<RecordingDebugTracer>();
  ON_CALL(*gui, TraceObject()).WillByDefault(Return(tracer));
  ON_CALL(*std::dynamic_pointer_cast<NiceMock<MockDDComponents>>(owner->Online), DDGUI()).WillByDefault(Return(gui));
  Marked("a", {"b"});
  Marked("b");
  List({"a", "b"});
  DownloadJob download(*handler);
  RunToTheEnd(download);
  EXPECT_EQ(started, (std::vector<std::string>{"write_a", "write_b"}));
  EXPECT_NE(std::find(tracer->Lines.begin(), tracer->Lines.end(),
                      "TraceText|-1|Potential wrong download sort order detected: a depends on b that was not yet "
                      "written."),
            tracer->Lines.end());
  StdCodeParams().reset();
  RegistryHive::SetDefault(nullptr);
}

}  // namespace
}  // namespace qv::testing
