// The download job's end: the data set's marks follow what the device took, also for the write
// in flight when the download is cancelled or fails, and a cancel sends no finished event.

#include <gtest/gtest.h>

#include <cstdint>

#include "Lib/jobs/DownloadJob.h"
#include "Lib/jobs/tests/MockModelsFixture.h"

namespace qv::testing {
namespace {

class DownloadEndTest : public MockModelsFixture {
protected:
  // Writes a and b in that order; while a is in flight the job gets `status`, then the device
  // takes a; the job ends.
  void CutShortWhileWriting(std::int32_t status) {
    Marked("a");
    Marked("b");
    List({"a", "b"});
    DownloadJob download(*handler);
    ASSERT_TRUE(download.Trigger(job));
    ASSERT_EQ(started, (std::vector<std::string>{"write_a"}));
    job.JobStatus = status;
    Completed();
    EXPECT_FALSE(download.Trigger(job));
    download.End(job);
    EXPECT_EQ(started, (std::vector<std::string>{"write_a"}));
  }
};

TEST_F(DownloadEndTest, TheWriteTheDeviceTookDuringACancelLosesItsMarkAndNoFinishedEventIsSent) {
  CutShortWhileWriting(JobStatus::Cancelled);
  EXPECT_FALSE(MarkedInDataSet("a"));
  EXPECT_TRUE(MarkedInDataSet("b"));
  EXPECT_FALSE(frame->Saw("OnDownloadFinished")) << ::testing::PrintToString(frame->Calls);
  EXPECT_FALSE(frame->Saw("Error:")) << ::testing::PrintToString(frame->Calls);
  EXPECT_EQ(job.JobStatus, JobStatus::Finished);
}

// The transaction's end failed the job (another variable of its reply), yet the device took a.
TEST_F(DownloadEndTest, TheWriteTheDeviceTookWhenTheJobFailedLosesItsMarkAndTheFailureIsReported) {
  CutShortWhileWriting(JobStatus::Failed);
  EXPECT_FALSE(MarkedInDataSet("a"));
  EXPECT_TRUE(MarkedInDataSet("b"));
  EXPECT_EQ(frame->Count("OnDownloadFinished:D1:False"), 1);
  EXPECT_TRUE(frame->Saw("Error:Download Failed!"));
}

TEST_F(DownloadEndTest, AValueTheDeviceRefusedKeepsItsMarkWhileTheOneItTookLosesIt) {
  Marked("a");
  Marked("b");
  List({"b", "a"});
  DownloadJob download(*handler);
  ASSERT_TRUE(download.Trigger(job));
  Completed();
  ASSERT_TRUE(download.Trigger(job));
  Refused();
  EXPECT_FALSE(download.Trigger(job));
  download.End(job);
  EXPECT_EQ(started, (std::vector<std::string>{"write_b", "write_a"}));
  EXPECT_FALSE(MarkedInDataSet("b"));
  EXPECT_TRUE(MarkedInDataSet("a"));
  EXPECT_EQ(frame->Count("OnDownloadFinished:D1:False"), 1);
}

}  // namespace
}  // namespace qv::testing
