// The download job's end: the data set's marks follow what the device took, also for the write
// in flight when the download is cancelled or fails, and a cancel sends no finished event.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "Lib/common/CStdCodeParams.h"
#include "Lib/jobs/DownloadJob.h"
#include "Lib/jobs/tests/MockModelsFixture.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "platform/fieldtypes/DDMethod.h"
#include "platform/fieldtypes/DDTransaction.h"
#include "platform/fieldtypes/DDTransactionList.h"
#include "platform/registry/RegistryHive.h"

namespace qv::testing {
namespace {

// The DTM's settings of the registry (name, value) while the scope lasts.
class JobSettingsScope {
public:
  explicit JobSettingsScope(const std::vector<std::pair<const char*, std::uint32_t>>& values) {
    RegistryHive::SetDefault(hive_);
    for (const auto& [name, value] : values) hive_->SetDword(kDtmRegistryKey, name, value);
    StdCodeParams() = std::make_shared<CStdCodeParams>();
    StdCodeParams()->Initialize("TestDev");
  }
  ~JobSettingsScope() {
    StdCodeParams().reset();
    RegistryHive::SetDefault(nullptr);
  }

private:
  std::shared_ptr<RegistryHive> hive_ = RegistryHive::InMemory();
};

class DownloadEndTest : public MockModelsFixture {
protected:
  // The offline database keeps what is written into it.
  void KeepOfflineWrites() {
    ON_CALL(*offlineDatabase, WriteObject(::testing::_))
        .WillByDefault(::testing::Invoke([this](const DDObjectPtr& entry) {
          offlineStored[entry->ObjectDefinition()->Name()] = entry->Variable()->Copy();
        }));
  }
  // The online kernel offers the command that resets the configuration-changed flag and notes
  // when it runs.
  void OfferFlagReset() {
    auto command = std::make_shared<DDCommand>();
    command->SetDefinition(DDDefinition::Create("reset_configuration_change_flag", DDItemKind::Command));
    auto transaction = std::make_shared<DDTransaction>();
    transaction->SetNumber(0);
    command->Transactions()->Add(transaction);
    ON_CALL(*kernel, GetSafeCommand(::testing::_))
        .WillByDefault(::testing::Invoke([command](const DDDefinitionPtr& definition) {
          return definition->Name() == command->Definition()->Name() ? command : DDCommandPtr();
        }));
    ON_CALL(*kernel, ExecuteCommand(::testing::_, ::testing::_))
        .WillByDefault(::testing::Invoke(
            [this](const DDCommandPtr& executed, std::int16_t) { started.push_back(executed->Definition()->Name()); }));
  }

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

// The end by its settings: what the data set takes over (a copy of the online entries, or only
// the marks; a refused value stays to be written either way) and whether the online variables are
// to be read again.
TEST_F(DownloadEndTest, TheEndFollowsItsSettings) {
  struct Case {
    std::uint32_t dontCopyData, refresh;
    bool refuseB;
    float offlineValueOfA;
    std::optional<bool> onlineAvailable;  // after a refusal every online variable is unavailable
  };
  const Case cases[] = {
      {0, 0, false, 1.0f, true},        {1, 0, false, 7.0f, true},        {0, 1, false, 1.0f, false},
      {0, 0, true, 1.0f, std::nullopt}, {1, 0, true, 7.0f, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "copy " << c.dontCopyData << ", refresh " << c.refresh << ", b refused "
                                      << c.refuseB);
    JobSettingsScope settings({{"DontCopyDataAfterDownload", c.dontCopyData}, {"RefreshAfterDownload", c.refresh}});
    job = CJobStatusClass{};
    job.InvokeID = "D1";
    job.JobStatus = JobStatus::Started;
    job.Kind = JobKind::Download;
    Marked("a");
    Marked("b");
    stored.at("a")->SetValue(Variant(7.0f));
    offlineStored.at("a")->SetValue(Variant(1.0f));
    List({"a", "b"});
    KeepOfflineWrites();
    DownloadJob download(*handler);
    ASSERT_TRUE(download.Trigger(job));
    Completed();
    ASSERT_TRUE(download.Trigger(job));
    c.refuseB ? Refused() : Completed();
    EXPECT_FALSE(download.Trigger(job));
    download.End(job);
    EXPECT_FLOAT_EQ(static_cast<float>(offlineStored.at("a")->Value().ToDouble()), c.offlineValueOfA);
    EXPECT_FALSE(MarkedInDataSet("a"));
    EXPECT_EQ(MarkedInDataSet("b"), c.refuseB);
    if (c.onlineAvailable) {
      EXPECT_EQ(stored.at("a")->Available(), *c.onlineAvailable);
    }
  }
}

TEST_F(DownloadEndTest, OnlyACleanDownloadResetsTheConfigurationChangedFlag) {
  for (const bool refused : {false, true}) {
    SCOPED_TRACE(refused ? "refused" : "clean");
    JobSettingsScope settings({{"ResetConfigurationFlag", 1}});
    started.clear();
    job = CJobStatusClass{};
    job.InvokeID = "D1";
    job.JobStatus = JobStatus::Started;
    job.Kind = JobKind::Download;
    Marked("a");
    List({"a"});
    OfferFlagReset();
    DownloadJob download(*handler);
    ASSERT_TRUE(download.Trigger(job));
    refused ? Refused() : Completed();
    EXPECT_FALSE(download.Trigger(job));
    download.End(job);
    EXPECT_EQ(std::count(started.begin(), started.end(), "reset_configuration_change_flag"), refused ? 0 : 1);
    EXPECT_EQ(frame->Count(refused ? "OnDownloadFinished:D1:False" : "OnDownloadFinished:D1:True"), 1);
    frame->Calls.clear();
  }
}

// With the report of the values not written, a cancel names what stays to be written.
TEST_F(DownloadEndTest, ACancelReportsTheValuesNotWrittenAsCancelledByTheUser) {
  JobSettingsScope settings({{"ContinueDownloadAfterError", 1}});
  CutShortWhileWriting(JobStatus::Cancelled);
  EXPECT_TRUE(frame->Saw("Error:")) << ::testing::PrintToString(frame->Calls);
  bool named = false;
  for (const auto& call : frame->Calls) named = named || call.find("b, Cancel by User") != std::string::npos;
  EXPECT_TRUE(named) << ::testing::PrintToString(frame->Calls);
  EXPECT_FALSE(frame->Saw("OnDownloadFinished")) << ::testing::PrintToString(frame->Calls);
}

// The device description's closing method sets the abort variable: the download failed, and no
// flag is reset.
TEST_F(DownloadEndTest, AFailingPostDownloadMethodFailsTheDownload) {
  using ::testing::_;
  using ::testing::Invoke;
  using ::testing::Return;
  JobSettingsScope settings({{"ResetConfigurationFlag", 1}});
  Marked("a");
  auto abort = std::make_shared<DDVariable>();
  abort->SetDefinition(Def("__KVX__abort_process"));
  abort->SetValue(Variant(std::int32_t{0}));
  stored["__KVX__abort_process"] = abort;
  List({"a"});
  OfferFlagReset();
  auto method = std::make_shared<DDMethod>();
  method->SetDefinition(DDDefinition::Create("__KVX__post_download", DDItemKind::Method));
  const auto methodEntry = DDObject::Create(method);
  ON_CALL(*database, ReadObject(::testing::Truly([](const DDDefinitionPtr& d) {
    return d->Kind() == DDItemKind::Method;
  }))).WillByDefault(Invoke([methodEntry](const DDDefinitionPtr& d) {
    return d->Name() == "__KVX__post_download" ? methodEntry : DDObjectPtr();
  }));
  ON_CALL(*kernel, GetMethod(_)).WillByDefault(Return(method));
  ON_CALL(*kernel, ReadVariable(_)).WillByDefault(Invoke([this](const DDDefinitionPtr& d) {
    return stored.at(d->Name())->Copy();
  }));
  ON_CALL(*kernel, WriteVariable(_, _)).WillByDefault(Invoke([this](const DDDefinitionPtr& d, const Variant& value) {
    stored.at(d->Name())->SetValue(value);
  }));
  std::vector<std::string> methods;
  ON_CALL(*kernel, ExecuteMethod(_, _, _)).WillByDefault(Invoke([&](const DDDefinitionPtr& d, DDObjectPtr&, bool&) {
    methods.push_back(d->Name());
    stored.at("__KVX__abort_process")->SetValue(Variant(std::int32_t{1}));
  }));
  DownloadJob download(*handler);
  RunToTheEnd(download);
  download.End(job);
  EXPECT_NE(std::find(methods.begin(), methods.end(), "__KVX__post_download"), methods.end());
  EXPECT_EQ(frame->Count("OnDownloadFinished:D1:False"), 1) << ::testing::PrintToString(frame->Calls);
  EXPECT_EQ(std::count(started.begin(), started.end(), "reset_configuration_change_flag"), 0);
}

}  // namespace
}  // namespace qv::testing
