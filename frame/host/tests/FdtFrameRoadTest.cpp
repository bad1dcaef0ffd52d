// The frame side of the FDT road against a DTM stand-in: the order of the calls, the waits for the
// DTM's answers (on the manual loop's virtual clock), the data-set lock, data-set files and the
// upload subcommand's file handling.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/commdtm/SimulatedTransport.h"
#include "frame/host/commands/DataSetCommands.h"
#include "frame/host/dataset/DataSetFile.h"
#include "platform/files/FileLock.h"
#include "frame/host/session/DtmInstance.h"
#include "frame/host/session/FdtFrame.h"
#include "frame/host/console/InterruptRequest.h"
#include "frame/host/console/TerminalProgress.h"
#include "frame/host/testing/FakeDtm.h"
#include "frame/simdevice/SimulatedQ480.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/errors/ComError.h"
#include "platform/eventloop/ManualEventLoop.h"
#include "platform/registry/tests/TempHive.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using testing::FakeDtm;

constexpr const char* kFakeProgId = "FrameHostTests.FakeDtm";

class FdtFrameRoad : public ::testing::Test {
protected:
  void SetUp() override {
    ClassRegistry::Instance().ReplaceClass(
        {kFakeProgId, "{6D1F3A52-3C1B-4F7E-9E55-1E2B7A0C4D11}", "", "", [this] { return dtm; }});
  }
  // The factory holds a pointer to this fixture, so the registration has to go before the fixture
  // does.
  void TearDown() override { ClassRegistry::Instance().UnregisterClass(kFakeProgId); }

  DtmInstance::Settings Settings() const {
    DtmInstance::Settings settings;
    settings.progId = kFakeProgId;
    // This limit also bounds the wait after an accepted cancel; the tests that expect about 5000
    // ms depend on it.
    settings.releaseTimeoutMs = 5000;
    return settings;
  }

  std::shared_ptr<ManualEventLoop> loop = std::make_shared<ManualEventLoop>();
  ScopedCurrentEventLoop scopedLoop{loop};
  std::shared_ptr<FakeDtm> dtm = std::make_shared<FakeDtm>();
  std::shared_ptr<FdtFrame> frame = std::make_shared<FdtFrame>("", "", FdtFrame::Handlers{});
};

TEST_F(FdtFrameRoad, DrivesTheDtmInTheOrderOfAFrame) {
  {
    // The inner block ends the instance before the calls are compared, because its destructor
    // makes the last three calls in the list.
    DtmInstance instance(Settings(), frame);
    instance.StartNew();
    instance.AssignCommunication(nullptr);
    EXPECT_TRUE(instance.Upload(60000));
    EXPECT_EQ(instance.DataSet(), dtm->dataSet);
  }  // released at the end of its life
  const std::vector<std::string> expected = {"Environment", "InitNew", "Config", "GetFunctions", "SetCommunication",
                                             "UploadRequest", "GetPersistentData", "PrepareToReleaseCommunication",
                                             "ReleaseCommunication", "PrepareToRelease"};
  EXPECT_EQ(dtm->calls, expected);
  // Settings() names no user level, so planningEngineer is the default that reaches the DTM.
  EXPECT_NE(dtm->userInformation.find("<FDTUserInformation userLevel=\"planningEngineer\""), std::string::npos);
  EXPECT_NE(dtm->deviceType.find("<fdt:DtmDeviceType subDeviceType=\"TxDevDesc.DDDataModel\"/>"), std::string::npos);
}

TEST_F(FdtFrameRoad, ARestoredDataSetComesBeforeTheEnvironment) {
  DtmInstance instance(Settings(), frame);
  // The stored bytes take the place of InitNew, which is missing from the expected calls, and
  // reach the DTM ahead of the environment.
  instance.StartRestored({7, 8});
  EXPECT_EQ(dtm->restored, (std::vector<std::uint8_t>{7, 8}));
  const std::vector<std::string> expected = {"SetPersistentData", "Environment", "Config", "GetFunctions"};
  EXPECT_EQ(dtm->calls, expected);
}

// A language asked for goes to the configured DTM before the functions; without one nothing is set.
TEST_F(FdtFrameRoad, TheLanguageGoesToTheConfiguredDtmAndARefusalFails) {
  auto settings = Settings();
  settings.languageId = 1031;
  {
    DtmInstance instance(settings, frame);
    instance.StartNew();
  }
  // Only the first five calls are compared, since the instance has already been released here and
  // that added more.
  EXPECT_EQ(std::vector<std::string>(dtm->calls.begin(), dtm->calls.begin() + 5),
            (std::vector<std::string>{"Environment", "InitNew", "Config", "SetLanguage 1031", "GetFunctions"}));

  dtm = std::make_shared<FakeDtm>();
  dtm->refuseLanguage = true;
  settings.languageId = 1036;
  DtmInstance refused(settings, frame);
  try {
    refused.StartRestored({1});
    FAIL() << "a language the DTM does not take must fail";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Description(), "The DTM refused the language 1036.");
  }
  // The refusal stops the start before the functions are asked for.
  EXPECT_EQ(std::count(dtm->calls.begin(), dtm->calls.end(), "GetFunctions"), 0);
}

TEST_F(FdtFrameRoad, RefusalsAndTimeOutsNameTheStep) {
  dtm->refuseConfig = true;
  auto settings = Settings();
  // The level is set to something other than the default so that the error text proves it names
  // the level really used.
  settings.userLevel = "observer";
  {
    DtmInstance instance(settings, frame);
    try {
      instance.StartNew();
      FAIL() << "a refused Config must fail";
    } catch (const ComError& error) {
      EXPECT_NE(error.Description().find("user information (user level observer)"), std::string::npos)
          << error.Description();
    }
  }

  dtm = std::make_shared<FakeDtm>();
  // requestEnds has three states: true lets the request succeed, false makes it fail, and no value
  // means the DTM never reports an end.
  dtm->requestEnds = std::nullopt;
  DtmInstance instance(Settings(), frame);
  instance.StartNew();
  const auto start = loop->Now();
  try {
    instance.Upload(2000);
    FAIL() << "an upload that never ends must time out";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Description(), "The upload did not end within 2000 ms.");
  }
  // The time is read from the manual loop, so the full 2000 ms have to pass on its clock but not
  // in real time.
  EXPECT_GE(loop->Now() - start, 2000);
  // A time-out also tells the DTM to stop, and does so once.
  EXPECT_EQ(std::count(dtm->calls.begin(), dtm->calls.end(), "CancelAction"), 1);
}

TEST_F(FdtFrameRoad, ACancelledUploadEndsThroughCancelAction) {
  dtm->requestEnds = std::nullopt;
  DtmInstance instance(Settings(), frame);
  instance.StartNew();
  int polls = 0;
  const auto start = loop->Now();
  // The callback is polled during the wait: the first three polls answer false and the fourth asks
  // for the stop. Upload then returns false instead of throwing, which sets a cancel apart from a
  // time-out.
  EXPECT_FALSE(instance.Upload(60000, [&] { return ++polls > 3; }));
  EXPECT_EQ(std::count(dtm->calls.begin(), dtm->calls.end(), "CancelAction"), 1);
  EXPECT_EQ(frame->DataSetHolder(), "") << "the wait ended when the DTM gave the data set back";
  // Far below the upload's limit of 60000 ms and the 5000 ms release limit, so it was the returned
  // data set that ended the wait.
  EXPECT_LT(loop->Now() - start, 1000);
}

// A DTM that accepted a cancel sends no finished event: the host waits for the data set to be given
// back, at most its release time-out; a second request to stop, or a cancel the DTM refused and a
// second request, end the wait at once.
TEST_F(FdtFrameRoad, AfterACancelTheWaitIsBoundedAndASecondStopEndsIt) {
  struct Case {
    const char* name;
    bool accepted;
    bool stops;
    // The callback's result is the number of stop requests so far: 1 asks for a cancel, 2 also
    // gives up waiting for its outcome.
    int stopsAsked;  // at the end of the wait
    int waitedAtLeastMs;
    int waitedAtMostMs;
  };
  // With one request and a DTM that keeps the data set, the wait runs to the release limit of 5000
  // ms, not to the upload's 600000 ms. With two requests it ends within 100 ms, whether or not the
  // DTM accepted the cancel.
  const Case cases[] = {{"accepted, never gives the data set back", true, false, 1, 5000, 5100},
                        {"accepted, asked twice", true, false, 2, 0, 100},
                        {"refused, asked twice", false, false, 2, 0, 100}};
  for (const auto& c : cases) {
    dtm = std::make_shared<FakeDtm>();
    dtm->requestEnds = std::nullopt;
    dtm->cancelAccepted = c.accepted;
    dtm->cancelStops = c.stops;
    DtmInstance instance(Settings(), frame);
    instance.StartNew();
    const auto start = loop->Now();
    EXPECT_FALSE(instance.Upload(600000, [&] { return c.stopsAsked; })) << c.name;
    EXPECT_GE(loop->Now() - start, c.waitedAtLeastMs) << c.name;
    EXPECT_LE(loop->Now() - start, c.waitedAtMostMs) << c.name;
    // The second request ends the wait only; it sends no second CancelAction.
    EXPECT_EQ(std::count(dtm->calls.begin(), dtm->calls.end(), "CancelAction"), 1) << c.name;
    frame->UnlockDataSet("tag");
  }
}

// A DTM that never ends its release: the wait ends at its time-out, or at once at a Ctrl-C heard
// during it; one heard before the release does not cut it short.
TEST_F(FdtFrameRoad, ACtrlCDuringTheReleaseEndsItsWaitAtOnce) {
  struct Case {
    const char* name;
    int ctrlCAtMs;  // into the wait; -1 before it, 0 none
    bool timedOut;
    int waitedAtLeastMs;
    int waitedAtMostMs;
  };
  const Case cases[] = {{"no Ctrl-C", 0, true, 5000, 5100},
                        {"a Ctrl-C 1 s into the wait", 1000, false, 1000, 1100},
                        {"a Ctrl-C before the release", -1, true, 5000, 5100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared ahead of the instance, so it outlives the instance's destructor, which may release
    // as well.
    const InterruptRequest interrupt;
    dtm = std::make_shared<FakeDtm>();
    dtm->releaseEnds = false;
    DtmInstance instance(Settings(), frame);
    instance.StartNew();
    // Raised before Release starts, so the wait must still run its full 5000 ms and end in the
    // time-out error.
    if (c.ctrlCAtMs < 0) InterruptRequest::Raise();
    // The timer runs on the same manual loop as the release's wait and so fires 1000 ms into it.
    // Zero stands for no timer and is tested before the timer is stopped.
    const int timer = c.ctrlCAtMs > 0 ? loop->StartTimer(c.ctrlCAtMs, [] { InterruptRequest::Raise(); }) : 0;
    const auto start = loop->Now();
    bool timedOut = false;
    try {
      instance.Release();
    } catch (const ComError& error) {
      // Only a time-out throws. A Ctrl-C during the wait makes Release return normally, so the
      // flag stays false in that case.
      timedOut = true;
      EXPECT_EQ(error.Description(), "The DTM did not finish its release within 5000 ms.");
    }
    // A timer left running could raise an interrupt in a later round.
    if (timer) loop->StopTimer(timer);
    EXPECT_EQ(timedOut, c.timedOut);
    EXPECT_GE(loop->Now() - start, c.waitedAtLeastMs);
    EXPECT_LE(loop->Now() - start, c.waitedAtMostMs);
  }
}

TEST(FdtFrame, TheDataSetLockHasOneHolder) {
  FdtFrame frame("", "", {});
  EXPECT_TRUE(frame.LockDataSet("a"));
  // The holder may lock again and is told yes, but the locks are not counted: the single unlock
  // below is enough to let "b" in.
  EXPECT_TRUE(frame.LockDataSet("a"));
  EXPECT_FALSE(frame.LockDataSet("b"));
  // Only the holder can unlock; the refused call leaves the lock with "a".
  EXPECT_FALSE(frame.UnlockDataSet("b"));
  EXPECT_TRUE(frame.UnlockDataSet("a"));
  EXPECT_TRUE(frame.LockDataSet("b"));
  // A save request without a handler is refused, and counted.
  EXPECT_FALSE(frame.SaveRequest("b"));
  EXPECT_EQ(frame.SaveRequests(), 1);
}

TEST(TerminalProgress, DrawsOneLineInPlaceOnlyOnATerminal) {
  // The bar has 30 cells, so 50 % fills 15 of them. Values above 100 are capped, as the next check
  // shows with 140.
  EXPECT_EQ(TerminalProgress::Line("Upload", 50), "Upload  [###############               ]  50 %");
  EXPECT_EQ(TerminalProgress::Line("x", 140), "x  [##############################] 100 %");
  std::ostringstream terminal;
  {
    // The block makes the destructor run before the output is compared; it ends the line with the
    // newline expected there, as nothing calls Finish.
    TerminalProgress progress(terminal, true);
    progress.Show("Upload", 10, true);
    progress.Show("Upload", 10, true);  // unchanged: not drawn again
    progress.Show("Up", 20, true);
  }
  // "Up" is four letters shorter than "Upload", so four spaces follow the second line to wipe what
  // the first one left on the screen.
  EXPECT_EQ(terminal.str(), "\r" + TerminalProgress::Line("Upload", 10) + "\r" + TerminalProgress::Line("Up", 20) +
                                "    \n");
  std::ostringstream file;
  TerminalProgress quiet(file, false);
  quiet.Show("Upload", 10, true);
  // Away from a terminal even Finish writes nothing, so a redirected output gets no stray newline.
  quiet.Finish();
  EXPECT_TRUE(file.str().empty());
}

// The DTM's last report of a finished upload stops at 99 % and hides the bar: success draws 100 %.
TEST(TerminalProgress, ASuccessEndsAt100Percent) {
  std::ostringstream terminal;
  TerminalProgress progress(terminal, true);
  progress.Show("Upload", 99, true);
  // Hiding the bar draws nothing and does not end the line, which leaves Complete free to redraw
  // it in place at 100 %.
  progress.Show("Upload", 99, false);
  progress.Complete();
  EXPECT_EQ(terminal.str(),
            "\r" + TerminalProgress::Line("Upload", 99) + "\r" + TerminalProgress::Line("Upload", 100) + "\n");
  std::ostringstream nothing;
  TerminalProgress none(nothing, true);
  none.Complete();
  EXPECT_EQ(nothing.str(), "") << "no bar drawn, none completed";
}

class DataSetFiles : public ::testing::Test {
protected:
  testing::TempFolder folder;
  fs::path File(const char* name) const { return fs::path(folder.Path()) / name; }
  // Counts what lies directly in the folder, which is how the tests notice a temporary file left
  // behind by a save.
  std::size_t Entries() const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()));
  }
};

TEST_F(DataSetFiles, SavedAtomicallyAndReadBack) {
  const auto file = File("a.ds");
  SaveDataSetFile(file, {1, 2, 3});
  EXPECT_EQ(LoadDataSetFile(file), (std::vector<std::uint8_t>{1, 2, 3}));
  // Sets permissions that differ from a usual new file's. A save that puts a new file in the old
  // one's place has to carry them over, and the check after the second save shows that it does.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  SaveDataSetFile(file, {4});
  EXPECT_EQ(LoadDataSetFile(file), (std::vector<std::uint8_t>{4}));
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Entries(), 1u) << "no temporary file is left";
}

TEST_F(DataSetFiles, ErrorsNameTheFileAndChangeNothing) {
  struct Case {
    fs::path file;
    const char* says;
  };
  fs::create_directory(File("folder"));
  std::ofstream(File("empty.ds")).close();
  // Each reason follows the path in one fixed form, "data set <path>: <reason>", and the whole
  // text is compared.
  const Case loads[] = {{File("missing.ds"), "no such file"},
                        {File("folder"), "not a regular file"},
                        {File("empty.ds"), "empty file"}};
  for (const auto& c : loads) {
    try {
      LoadDataSetFile(c.file);
      FAIL() << c.file;
    } catch (const ComError& error) {
      EXPECT_EQ(error.Description(), "data set " + c.file.string() + ": " + c.says);
    }
  }
  EXPECT_THROW(SaveDataSetFile(File("folder"), {1}), ComError);
  // A missing parent folder is an error; it is not created.
  EXPECT_THROW(SaveDataSetFile(File("no/such/folder/x.ds"), {1}), ComError);
  // The two entries are the folder and empty.ds made above, so neither the failed loads nor the
  // failed saves added anything.
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(DataSetFiles, ALinkIsWrittenThroughAndAFileThatMayNotBeWrittenIsRefused) {
  const auto target = File("target.ds");
  SaveDataSetFile(target, {1});
  // The link's target is relative and is resolved from the folder the link is in, not from the
  // working directory.
  fs::create_symlink("target.ds", File("link.ds"));
  // Moving a finished file onto the link's own path would replace the link and leave the target
  // with its old bytes, so the save has to follow the link first.
  SaveDataSetFile(File("link.ds"), {2});
  EXPECT_TRUE(fs::is_symlink(File("link.ds"))) << "the link stays a link";
  EXPECT_EQ(LoadDataSetFile(target), (std::vector<std::uint8_t>{2}));

  // No write bit at all: read-only also for the superuser, and left as it was.
  fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
  for (const auto& file : {target, File("link.ds")}) {
    try {
      SaveDataSetFile(file, {3});
      FAIL() << file;
    } catch (const ComError& error) {
      // The error names the path the caller gave, so a save through the link speaks of link.ds and
      // not of target.ds.
      EXPECT_EQ(error.Description(), "data set " + file.string() + ": permission denied");
    }
    // The check gives the same refusal without writing, so a caller can learn of it before the
    // data exist.
    EXPECT_THROW(CheckDataSetWritable(file), ComError);
  }
  EXPECT_EQ(LoadDataSetFile(target), (std::vector<std::uint8_t>{2}));
  EXPECT_NO_THROW(CheckDataSetWritable(File("new.ds"))) << "a file still to be made may be written";
}

TEST_F(DataSetFiles, OneWriterAtATime) {
  const auto file = File("a.ds");
  auto first = LockDataSetFile(file);
  try {
    // The extra "." spells the same file differently, so the lock must go by the file and not by
    // the text of its path. A wait of zero makes the second attempt fail at once.
    LockDataSetFile(fs::path(folder.Path()) / "." / "a.ds", std::chrono::milliseconds(0));
    FAIL() << "a second writer got the data set";
  } catch (const ComError& error) {
    EXPECT_NE(error.Description().find("stayed locked by another process"), std::string::npos) << error.Description();
  }
  // The lock lasts as long as the returned object; once that is gone, the next writer gets the
  // file without waiting.
  first.reset();
  EXPECT_NO_THROW(LockDataSetFile(file, std::chrono::milliseconds(0)));
}

class UploadCommand : public FdtFrameRoad {
protected:
  int Run() {
    HostOptions options;
    options.command = HostCommand::Upload;
    options.dataSetFile = file.string();
    DataSetCommandContext context{options, [] {
                                    return std::make_shared<SimulatedTransport>(std::make_shared<SimulatedQ480>());
                                  },
                                  out, err, Settings(), 60000};
    return RunDataSetCommand(context);
  }
  // A missing file reads as an empty string, so tests that care about its absence ask for the file
  // itself.
  std::string Content() const {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  testing::TempFolder folder;
  // Built from folder, which therefore has to be declared first.
  fs::path file = fs::path(folder.Path()) / "q480.ds";
  std::ostringstream out;
  std::ostringstream err;
};

TEST_F(UploadCommand, WritesTheFileOnlyWhenTheUploadSucceeded) {
  // Data sets start with their magic: an upload writes over nothing else.
  dtm->dataSet = {'Q', 'V', 'P', 'B', 'n', 'e', 'w'};
  EXPECT_EQ(Run(), 0) << err.str();
  EXPECT_EQ(Content(), "QVPBnew");

  // A failed upload leaves the file as it was.
  dtm = std::make_shared<FakeDtm>();
  // The DTM reports a failed end here. Its data set has new bytes, so a file written in spite of
  // the failure would show "bad" instead of "new".
  dtm->requestEnds = false;
  dtm->dataSet = {'Q', 'V', 'P', 'B', 'b', 'a', 'd'};
  EXPECT_EQ(Run(), 1);
  EXPECT_EQ(Content(), "QVPBnew");
  EXPECT_NE(err.str().find("the upload failed; " + file.string() + " was not written"), std::string::npos);
}

TEST_F(UploadCommand, CtrlCCancelsAndLeavesNoFile) {
  dtm->requestEnds = std::nullopt;
  // The interrupt is raised from within the upload request, after the start-up is over, so it is
  // the wait for the upload that has to notice it.
  dtm->onRequest = [] { InterruptRequest::Raise(); };
  EXPECT_EQ(Run(), 1);
  // No earlier upload made the file here, so nothing may exist at its path after the cancel.
  EXPECT_FALSE(fs::exists(file));
  EXPECT_NE(std::find(dtm->calls.begin(), dtm->calls.end(), "CancelAction"), dtm->calls.end());
  EXPECT_NE(err.str().find("upload cancelled"), std::string::npos);
}

}  // namespace
}  // namespace qv
