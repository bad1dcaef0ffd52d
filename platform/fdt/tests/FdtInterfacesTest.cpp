// Every FDT interface can be implemented; one object offering several interfaces is reached from
// each of them; the reusable mocks stand in for the frame and the communication DTM.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "platform/fdt/DtmDiagnosisAdapter.h"
#include "platform/fdt/DtmOnlineDiagnosisAdapter.h"
#include "platform/fdt/FdtChannelCollection.h"
#include "platform/fdt/FdtTypes.h"
#include "platform/fdt/IDtm.h"
#include "platform/fdt/IDtmActiveXControl.h"
#include "platform/fdt/IDtmActiveXInformation.h"
#include "platform/fdt/IDtmChannel.h"
#include "platform/fdt/IDtmDocumentation.h"
#include "platform/fdt/IDtmImportExport.h"
#include "platform/fdt/IDtmInformation.h"
#include "platform/fdt/IDtmOnlineParameter.h"
#include "platform/fdt/IDtmParameter.h"
#include "platform/fdt/IFdtChannel.h"
#include "platform/fdt/IFdtEvents.h"
#include "platform/fdt/IInternalFDT12Util.h"
#include "platform/fdt/MemoryStream.h"
#include "platform/fdt/StreamConverter.h"
#include "platform/fdt/testing/MockFdtCommunication.h"
#include "platform/fdt/testing/MockFdtCommunicationEvents.h"
#include "platform/fdt/testing/MockFrameInterfaces.h"

namespace qv {
namespace {

using ::testing::_;
using ::testing::InSequence;
using ::testing::Return;
using ::testing::SaveArg;
using ::testing::StrictMock;

class FakeChannel : public IFdtChannel {
public:
  explicit FakeChannel(std::string path) : path_(std::move(path)) {}
  std::string GetChannelPath() override { return path_; }
  // Only the HART protocol id gives the path back: "PV" becomes "<FDT>PV</FDT>". Other ids get the
  // bare document, so a test can tell that the id arrived.
  std::string GetChannelParameters(const std::string&, const std::string& protocolId) override {
    return protocolId == FdtProtocol::Hart ? "<FDT>" + path_ + "</FDT>" : "<FDT/>";
  }
  bool SetChannelParameters(const std::string&, const std::string&, const std::string&) override { return false; }

private:
  std::string path_;
};

// A DTM offering every interface a device DTM implements, with just enough behaviour to show that
// calls arrive through each of them.
class FakeDtm : public IDtm,
                public IDtmInformation,
                public IDtmActiveXInformation,
                public IDtmParameter,
                public IDtmOnlineParameter,
                public DtmDiagnosisAdapter,
                public DtmOnlineDiagnosisAdapter,
                public IDtmImportExport,
                public IDtmDocumentation,
                public IDtmChannel,
                public IFdtEvents,
                public IFdtCommunicationEvents,
                public IInternalFDT12Util {
public:
  // IDtm
  bool Environment(const std::string& systemTag, const std::shared_ptr<IFdtContainer>& container) override {
    // Both values are kept for PrepareToRelease, which reports this tag to this container. The
    // shared pointer keeps the container alive until then.
    systemTag_ = systemTag;
    container_ = container;
    return true;
  }
  bool InitNew(const std::string& deviceType) override { return !deviceType.empty(); }
  bool Config(const std::string& userInfo) override { return !userInfo.empty(); }
  bool SetCommunication(const std::shared_ptr<IFdtCommunication>& communication) override {
    // A null communication is stored too, replacing an earlier one, and answered with false.
    communication_ = communication;
    return communication != nullptr;
  }
  bool PrepareToReleaseCommunication() override { return true; }
  bool ReleaseCommunication() override {
    communication_.reset();
    return true;
  }
  std::string GetFunctions(const std::string&) override { return "<FDT/>"; }
  bool InvokeFunctionRequest(const std::string&, const std::string&) override { return false; }
  bool SetLanguage(std::int32_t languageId) override { return languageId == 1033; }
  bool PrivateDialogEnabled(bool enabled) override { return enabled; }
  bool PrepareToDelete() override { return true; }
  bool PrepareToRelease() override {
    // The container is asked at run time whether it also takes DTM events. The cast gives nullptr
    // for a container without IDtmEvents, and also when no container was set, and the report is
    // then skipped.
    if (auto events = std::dynamic_pointer_cast<IDtmEvents>(container_)) {
      events->OnPreparedToRelease(systemTag_);
    }
    // Dropped only after the report, because the cast above needs the container. A second call
    // finds it empty and reports nothing.
    container_.reset();
    return true;
  }
  // IDtmInformation
  std::string GetInformation() override { return "<FDT/>"; }
  // IDtmActiveXInformation
  std::string GetActiveXGuid(const std::string&) override { return ""; }
  std::string GetActiveXProgId(const std::string&) override { return "DtmCoreCtrl.ctrlGUIContainer"; }
  // IDtmParameter
  std::string GetParameters(const std::string&) override { return parameters_; }
  bool SetParameters(const std::string&, const std::string& xmlDocument) override {
    parameters_ = xmlDocument;
    return true;
  }
  // IDtmOnlineParameter
  bool CancelAction(const std::string&) override { return false; }
  bool DownloadRequest(const std::string&, const std::string&) override { return false; }
  bool UploadRequest(const std::string&, const std::string&) override { return false; }
  // IDtmDiagnosis
  bool Verify() override { return true; }
  bool InitCompare(const std::string&) override { return false; }
  // Both diagnosis interfaces have a Compare without arguments, one returning bool and the other a
  // string. One class cannot declare two functions that differ only in return type, so each
  // adapter routes its Compare to a method with its own name.
  bool IDtmDiagnosis_Compare() override { return true; }
  bool ReleaseCompare() override { return false; }
  // IDtmOnlineDiagnosis
  std::string IDtmOnlineDiagnosis_Compare() override { return "<FDT>online</FDT>"; }
  std::string GetDeviceStatus() override { return "<FDT/>"; }
  // IDtmImportExport
  bool Import(const std::shared_ptr<IStream>& stream) override {
    // Reading starts at the stream's current position, so whoever has just written the stream must
    // seek back to the start before calling Import.
    SetPersistentData(StreamConverter().ReadAll(*stream));
    return true;
  }
  bool Export(const std::shared_ptr<IStream>& stream) override {
    // The stream receives just the bytes of the parameter text, with no header or length, so
    // Import takes everything up to the end.
    std::vector<std::uint8_t> bytes;
    GetPersistentData(bytes);
    StreamConverter().WriteAll(*stream, bytes);
    return true;
  }
  // IDtmDocumentation
  std::string GetDocumentation(const std::string&) override { return "<FDT/>"; }
  // IDtmChannel
  std::shared_ptr<IFdtChannelCollection> GetChannels() override {
    // Each call builds a new collection with a new channel, so a caller that changes the result
    // does not affect the next one.
    auto channels = std::make_shared<FdtChannelCollection>();
    channels->Add(std::make_shared<FakeChannel>("PV"), "PV");
    return channels;
  }
  // IFdtEvents
  void OnChildParameterChanged(const std::string&) override {}
  // The changed parameter document replaces the stored one whole; nothing is merged.
  void OnParameterChanged(const std::string&, const std::string& parameter) override { parameters_ = parameter; }
  void OnLockDataSet(const std::string&, const std::string&) override {}
  bool OnUnlockDataSet(const std::string&, const std::string&) override { return true; }
  // IFdtCommunicationEvents
  void OnAbort(const std::string&) override {}
  void OnConnectResponse(const std::string& invokeId, const std::string& response) override {
    // Connect and transaction answers share one map, so a later answer with the same invoke id
    // replaces the earlier one.
    responses_[invokeId] = response;
  }
  void OnDisconnectResponse(const std::string&, const std::string&) override {}
  void OnTransactionResponse(const std::string& invokeId, const std::string& response) override {
    responses_[invokeId] = response;
  }
  // IInternalFDT12Util
  void GetPersistentData(std::vector<std::uint8_t>& data) override { data.assign(parameters_.begin(), parameters_.end()); }
  // Each byte becomes one character and the reverse, without conversion, so the text survives the
  // round trip exactly.
  void SetPersistentData(const std::vector<std::uint8_t>& data) override { parameters_.assign(data.begin(), data.end()); }
  void PrepareForcedDestruction() override {}

  std::string parameters_;
  std::map<std::string, std::string> responses_;

private:
  std::string systemTag_;
  std::shared_ptr<IFdtContainer> container_;
  std::shared_ptr<IFdtCommunication> communication_;
};

class FakeControl : public IDtmActiveXControl {
public:
  // The DTM is stored even when it is null; the return value alone tells the caller that Init did
  // not get one.
  bool Init(const std::string& invokeId, const std::string&, const std::shared_ptr<IDtm>& dtm) override {
    invokeId_ = invokeId;
    dtm_ = dtm;
    return dtm != nullptr;
  }
  bool PrepareToRelease() override {
    // Lets go of the shared reference so that the control no longer keeps the DTM alive.
    dtm_.reset();
    return true;
  }

  std::string invokeId_;
  std::shared_ptr<IDtm> dtm_;
};

// Casts from one interface to another and checks that the result belongs to the expected object.
// To is named by the caller and From is deduced. The ASSERT leaves only this helper, so after a
// failed cast the calling test goes on to its next interface.
template <class To, class From>
void ExpectSameObject(const std::shared_ptr<From>& from, const std::shared_ptr<Object>& identity) {
  auto to = std::dynamic_pointer_cast<To>(from);
  ASSERT_NE(to, nullptr);
  EXPECT_TRUE(SameObject(to, identity));
}

TEST(FdtInterfaces, EveryDtmInterfaceReachesTheSameObject) {
  auto dtm = std::make_shared<FakeDtm>();
  // The identity is taken through IDtm while the casts below start from IFdtCommunicationEvents,
  // so the comparison has to recognise one object behind different base pointers.
  const std::shared_ptr<Object> identity = std::static_pointer_cast<IDtm>(dtm);
  // Most casts from here go sideways between bases that do not derive from each other. Only a
  // dynamic cast can do that, as it looks at the complete object at run time.
  const std::shared_ptr<IFdtCommunicationEvents> fromEvents = dtm;

  ExpectSameObject<IDtm>(fromEvents, identity);
  ExpectSameObject<IDtmInformation>(fromEvents, identity);
  ExpectSameObject<IDtmActiveXInformation>(fromEvents, identity);
  ExpectSameObject<IDtmParameter>(fromEvents, identity);
  ExpectSameObject<IDtmOnlineParameter>(fromEvents, identity);
  ExpectSameObject<IDtmDiagnosis>(fromEvents, identity);
  ExpectSameObject<IDtmOnlineDiagnosis>(fromEvents, identity);
  ExpectSameObject<IDtmImportExport>(fromEvents, identity);
  ExpectSameObject<IDtmDocumentation>(fromEvents, identity);
  ExpectSameObject<IDtmChannel>(fromEvents, identity);
  ExpectSameObject<IFdtEvents>(fromEvents, identity);
  ExpectSameObject<IInternalFDT12Util>(fromEvents, identity);
  // And back from any one of them.
  auto fromUtil = std::dynamic_pointer_cast<IInternalFDT12Util>(fromEvents);
  ExpectSameObject<IFdtCommunicationEvents>(fromUtil, identity);
  // What the object does not offer stays out of reach.
  EXPECT_EQ(std::dynamic_pointer_cast<IDtmActiveXControl>(fromEvents), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<IFdtContainer>(fromEvents), nullptr);
}

TEST(FdtInterfaces, BothCompareMembersAreReachedThroughTheirOwnInterface) {
  auto dtm = std::make_shared<FakeDtm>();
  // The same call text reaches two implementations: the static type of the pointer decides whether
  // the bool or the string version runs.
  EXPECT_TRUE(std::static_pointer_cast<IDtmDiagnosis>(dtm)->Compare());
  EXPECT_EQ(std::static_pointer_cast<IDtmOnlineDiagnosis>(dtm)->Compare(), "<FDT>online</FDT>");
}

TEST(FdtInterfaces, ExportThenImportRestoresTheInstanceThroughAStream) {
  auto source = std::make_shared<FakeDtm>();
  ASSERT_TRUE(source->SetParameters("FDT", "<FDT>data</FDT>"));
  auto stream = std::make_shared<MemoryStream>();
  ASSERT_TRUE(std::static_pointer_cast<IDtmImportExport>(source)->Export(stream));

  // Export leaves the position behind the last byte written. Without this rewind Import would read
  // nothing and the target would end up with empty parameters.
  stream->Seek(0);
  // A new DTM starts with empty parameters, so the text found at the end can only have come
  // through the stream.
  auto target = std::make_shared<FakeDtm>();
  ASSERT_TRUE(std::static_pointer_cast<IDtmImportExport>(target)->Import(stream));
  EXPECT_EQ(target->GetParameters("FDT"), "<FDT>data</FDT>");
}

TEST(FdtInterfaces, ChannelsComeAsACollectionOfIFdtChannel) {
  auto dtm = std::make_shared<FakeDtm>();
  auto channels = std::static_pointer_cast<IDtmChannel>(dtm)->GetChannels();
  ASSERT_NE(channels, nullptr);
  ASSERT_EQ(channels->Count(), 1);
  EXPECT_EQ(channels->Item(1)->GetChannelPath(), "PV");
  // The channel was added as "PV" and is found as "pv", since keys ignore letter case. The HART id
  // then selects the branch of FakeChannel that wraps the path.
  EXPECT_EQ(channels->Item("pv")->GetChannelParameters("", std::string(FdtProtocol::Hart)), "<FDT>PV</FDT>");
}

TEST(FdtInterfaces, ControlIsInitialisedWithTheDtmAndLetsItGo) {
  auto dtm = std::make_shared<FakeDtm>();
  auto control = std::make_shared<FakeControl>();
  // The calls go through the interface, while the concrete pointer stays at hand to look into
  // dtm_.
  std::shared_ptr<IDtmActiveXControl> asControl = control;
  ASSERT_TRUE(asControl->Init("{1}", "<FDT/>", dtm));
  EXPECT_TRUE(SameObject(control->dtm_, std::static_pointer_cast<IDtm>(dtm)));
  EXPECT_TRUE(asControl->PrepareToRelease());
  EXPECT_EQ(control->dtm_, nullptr);
}

TEST(FdtMocks, FrameContainerOffersEveryFrameInterface) {
  // StrictMock turns a call without an expectation into a failure, so the four calls at the end
  // must be exactly those announced.
  auto frame = std::make_shared<StrictMock<MockFrameContainer>>();
  // Expectations are set on the concrete mock, but the calls start from IFdtContainer, the type in
  // which a DTM receives its frame.
  const std::shared_ptr<IFdtContainer> container = frame;
  const std::shared_ptr<Object> identity = container;

  ExpectSameObject<IDtmEvents>(container, identity);
  ExpectSameObject<IFdtActiveX>(container, identity);
  ExpectSameObject<IDtmDialog>(container, identity);
  ExpectSameObject<IFdtTopology>(container, identity);
  ExpectSameObject<IFdtBulkData>(container, identity);
  ExpectSameObject<IFdtAuditTrail>(container, identity);

  EXPECT_CALL(*frame, GetXmlSchemaPath()).WillOnce(Return("/schemas"));
  // With neither an action nor a count given, gmock expects exactly one call.
  EXPECT_CALL(*frame, OnFunctionChanged("tag"));
  EXPECT_CALL(*frame, UserDialog("tag", "<question/>")).WillOnce(Return("<answer/>"));
  EXPECT_CALL(*frame, OnStartTransaction("tag")).WillOnce(Return(true));

  EXPECT_EQ(container->GetXmlSchemaPath(), "/schemas");
  std::dynamic_pointer_cast<IDtmEvents>(container)->OnFunctionChanged("tag");
  EXPECT_EQ(std::dynamic_pointer_cast<IDtmDialog>(container)->UserDialog("tag", "<question/>"), "<answer/>");
  EXPECT_TRUE(std::dynamic_pointer_cast<IFdtAuditTrail>(container)->OnStartTransaction("tag"));
}

// A frame whose container has no audit trail and no dialogs: the queries give nullptr.
class MinimalFrame : public MockFdtContainer, public MockDtmEvents {};

TEST(FdtMocks, MissingFrameInterfacesAreNotReached) {
  std::shared_ptr<IFdtContainer> container = std::make_shared<MinimalFrame>();
  // Finding IDtmEvents first shows that casting from this container works, so the two nullptr
  // results below come from interfaces the frame does not have.
  EXPECT_NE(std::dynamic_pointer_cast<IDtmEvents>(container), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<IFdtAuditTrail>(container), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<IDtmDialog>(container), nullptr);
}

TEST(FdtMocks, DtmReleaseIsReportedToTheFrameItWasGiven) {
  auto frame = std::make_shared<StrictMock<MockFrameContainer>>();
  auto dtm = std::make_shared<FakeDtm>();
  std::shared_ptr<IDtm> asDtm = dtm;
  ASSERT_TRUE(asDtm->Environment("tag", frame));
  // Has to stand before the release: a strict mock would reject the report if it came first. The
  // tag is the one stored by Environment.
  EXPECT_CALL(*frame, OnPreparedToRelease("tag"));
  // Environment made the DTM a second owner of the frame. The release reports, resets that
  // reference and brings the count back from 2 to 1.
  EXPECT_TRUE(asDtm->PrepareToRelease());
  // The DTM dropped its reference to the container.
  EXPECT_EQ(frame.use_count(), 1);
}

// The communication DTM keeps the callback of ConnectRequest and answers through it later.
TEST(FdtMocks, CommunicationAnswersThroughTheConnectCallback) {
  auto communication = std::make_shared<StrictMock<MockFdtCommunication>>();
  auto events = std::make_shared<StrictMock<MockFdtCommunicationEvents>>();
  // Declared outside the block because the action below writes to it when ConnectRequest is
  // called, long after the block has ended.
  std::shared_ptr<IFdtCommunicationEvents> callBack;
  {
    // Expectations created while this object lives must be met in the order written, across both
    // mocks. An answer that came before its request would therefore fail. The braces end the
    // ordering once the last expectation is set.
    InSequence order;
    EXPECT_CALL(*communication, GetSupportedProtocols()).WillOnce(Return("<FDT/>"));
    // The callback is matched by anything here and checked later by identity. SaveArg<0> copies
    // the first argument, the shared pointer, into callBack; Return stands last because DoAll
    // gives back the value of its last action.
    EXPECT_CALL(*communication, ConnectRequest(_, "{A}", std::string(FdtProtocol::Hart), "<connect/>"))
        .WillOnce(::testing::DoAll(SaveArg<0>(&callBack), Return(true)));
    EXPECT_CALL(*communication, TransactionRequest("{B}", "<request/>")).WillOnce(Return(true));
    EXPECT_CALL(*events, OnConnectResponse("{A}", "<connected/>"));
    EXPECT_CALL(*events, OnTransactionResponse("{B}", "<reply/>"));
    EXPECT_CALL(*communication, Abort("ref"));
    EXPECT_CALL(*events, OnAbort("ref"));
  }

  std::shared_ptr<IFdtCommunication> channel = communication;
  EXPECT_EQ(channel->GetSupportedProtocols(), "<FDT/>");
  ASSERT_TRUE(channel->ConnectRequest(events, "{A}", std::string(FdtProtocol::Hart), "<connect/>"));
  ASSERT_TRUE(channel->TransactionRequest("{B}", "<request/>"));
  // An ASSERT, since the next lines call through callBack and could not go on with a null pointer.
  ASSERT_TRUE(SameObject(callBack, events));
  // The test plays the communication DTM from here on: it sends each answer by hand through the
  // saved callback, with the invoke id of the request it belongs to.
  callBack->OnConnectResponse("{A}", "<connected/>");
  callBack->OnTransactionResponse("{B}", "<reply/>");
  // The mock does not pass an abort on, so the test makes the matching OnAbort call itself.
  channel->Abort("ref");
  callBack->OnAbort("ref");
}

}  // namespace
}  // namespace qv
