// The combinations of interfaces that the system's classes implement together compile without
// clashing member names, and each object answers exactly the interfaces it implements.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "interfaces/dtm/IActiveXCallBack.h"
#include "interfaces/dtm/IComponentProvider.h"
#include "interfaces/dd/IDDExternalTracer.h"
#include "interfaces/dd/IDDExternalTracerCallBack.h"
#include "interfaces/gui/IDDPrint.h"
#include "interfaces/dd/IDataModelExtension.h"
#include "interfaces/dtm/IFdtModelProvider.h"
#include "interfaces/gui/IGuiCont2.h"
#include "interfaces/gui/IGuiContainer.h"
#include "interfaces/gui/IGuiCtrl.h"
#include "interfaces/gui/IGuiCtrl2.h"
#include "interfaces/testing/MockDDDTMGUI.h"
#include "interfaces/testing/MockDDDataModel.h"
#include "interfaces/testing/MockKernelInformation.h"

namespace qv {
namespace {

using ::testing::NiceMock;
using ::testing::Return;

// The GUI container: notifications, its interface to the controls and to the GUI manager.
class FakeGuiContainer : public testing::MockDDDTMGUIListener, public IGuiContainer, public IGuiCont2,
                         public IDDDTMGUIUpdateControl, public IDDPrint {
public:
  // The override marker on these mocks makes the compiler compare each signature with the base
  // interfaces; a changed parameter or return type stops the build here.
  MOCK_METHOD(bool, SyncProcessLock, (), (override));
  MOCK_METHOD(void, SetSyncProcessLock, (bool Value), (override));
  MOCK_METHOD(IDDComponentsPtr, GetComponentModel, (bool Synchoneous), (override));
  MOCK_METHOD(bool, LockControls, (), (override));
  MOCK_METHOD(void, SetLockControls, (bool Value), (override));
  MOCK_METHOD(void, RemoveAllMenus, (), (override));
  MOCK_METHOD(void, SetExternalHelpFile, (const std::string& Value), (override));
  MOCK_METHOD(enumBottomBarStyle, BottomBarStyle, (), (override));
  MOCK_METHOD(void, SetBottomBarStyle, (enumBottomBarStyle Value), (override));
  MOCK_METHOD(std::int32_t, ThreadId, (), (override));
  MOCK_METHOD(std::intptr_t, hAppInstance, (), (override));
  // The set arrives as a const reference to its pointer: an implementation can add to the set but
  // cannot put another one in its place.
  MOCK_METHOD(void, CollectRefreshData, (const DDDataSetPtr& DynData), (override));
  MOCK_METHOD(void, CollectObservedData, (const DDDataSetPtr& ObsData), (override));
  // This and the next two methods recur in the view below, which shares the update control base
  // with this class.
  MOCK_METHOD(bool, LockUpdate, (), (override));
  MOCK_METHOD(void, SetLockUpdate, (bool Value), (override));
  MOCK_METHOD(void, RefreshView, (), (override));
  // Success is the return value, while the result itself travels through the last argument, which
  // is a non-const reference.
  MOCK_METHOD(bool, DoPrint, (const std::string& FunctionId, const std::string& PrintType, Variant& PrintResult),
              (override));
};

// A started view: notifications plus what the container asks of it.
class FakeView : public testing::MockDDDTMGUIListener, public IGuiCtrl, public IGuiCtrl2,
                 public IDDDTMGUIUpdateControl {
public:
  MOCK_METHOD(void, SetStartMenu, (const std::string& vNewValue), (override));
  MOCK_METHOD(std::string, Title, (), (override));
  MOCK_METHOD(void, SetTitle, (const std::string& Value), (override));
  MOCK_METHOD(bool, Enabled, (), (override));
  MOCK_METHOD(void, SetEnabled, (bool Value), (override));
  // A container that follows the rule of ViewGuiContainer would not call this on the view: it asks
  // for the refresh set only where the second control interface is absent, and otherwise for the
  // observed set.
  MOCK_METHOD(void, CollectRefreshData, (const DDDataSetPtr& DynData), (override));
  MOCK_METHOD(bool, QueryClose, (), (override));
  MOCK_METHOD(bool, IsOnline, (), (override));
  MOCK_METHOD(void, SetIsOnline, (bool Value), (override));
  // The value is a set of bits, so callers test it with a mask and not for equality.
  MOCK_METHOD(enumGuiActions, ActionType, (), (override));
  MOCK_METHOD(void, SetActionType, (enumGuiActions Value), (override));
  MOCK_METHOD(void, RefreshAllData, (), (override));
  MOCK_METHOD(bool, SynchronousMode, (), (override));
  MOCK_METHOD(void, SetSynchronousMode, (bool Value), (override));
  MOCK_METHOD(void, CollectObservedData, (const DDDataSetPtr& ObsData), (override));
  MOCK_METHOD(bool, LockUpdate, (), (override));
  MOCK_METHOD(void, SetLockUpdate, (bool Value), (override));
  MOCK_METHOD(void, RefreshView, (), (override));
};

// The business object's library side: model provider, component provider and ActiveX callback
// share one InformationObject.
class FakeBusinessObject : public IFdtModelProvider, public IComponentProvider, public IActiveXCallBack {
public:
  std::string Tag = "TT-101";
  // Set by the test and null until then. The single getter below overrides the one in both
  // provider interfaces, so the two cannot give different answers.
  IKernelInformationPtr Information;
  std::string systemTag() override { return Tag; }
  // The parents, the manager and the component objects all answer null, so a test that needs one
  // must replace the getter first.
  IFdtContainerPtr ParentContainer() override { return nullptr; }
  IFdtCommunicationPtr ParentComm() override { return nullptr; }
  std::string SchemaPath() override { return ""; }
  bool PrivateDialogsEnabled() override { return true; }
  std::string LocalVersion() override { return "1.4.173"; }
  IDDComponentsPtr OnlineComponentsObject() override { return nullptr; }
  IDDComponentsPtr OfflineComponentsObject() override { return nullptr; }
  IKernelInformationPtr InformationObject() override { return Information; }
  ISDKManagerPtr SdkManager() override { return nullptr; }
  IDDComponentsPtr ComponentsObject() override { return nullptr; }
  bool CheckForSynchronizedData() override { return false; }
  bool ActiveXControlInit(std::int32_t) override { return false; }
  bool ActiveXControlRelease(std::int32_t) override { return false; }
  void ActiveXControlOpened(const std::string&) override {}
  void ActiveXControlClosed(const std::string&) override {}
  // Only the id decides: 1 is accepted and 0 refused, whatever the string says. The release below
  // accepts any id and keeps no record of what was initialised.
  bool AXInitialize(std::int32_t FunctionID, const std::string&) override { return FunctionID != 0; }
  bool AXRelease(std::int32_t, const std::string&) override { return true; }
};

// The job handler listens to the GUI manager and keeps only a control lock.
class FakeJobHandler : public testing::MockDDDTMGUIListener, public IGuiContainer {
public:
  // The only state of this class; the other setters drop their value.
  bool Locked = false;
  // Stays false even after the setter was called with true, so this object never reports a
  // synchronous lock.
  bool SyncProcessLock() override { return false; }
  void SetSyncProcessLock(bool) override {}
  // Null for either argument, so a caller has to cope with a container that offers no model.
  IDDComponentsPtr GetComponentModel(bool) override { return nullptr; }
  bool LockControls() override { return Locked; }
  void SetLockControls(bool Value) override { Locked = Value; }
  void RemoveAllMenus() override {}
  void SetExternalHelpFile(const std::string&) override {}
  enumBottomBarStyle BottomBarStyle() override { return bbsNone; }
  void SetBottomBarStyle(enumBottomBarStyle) override {}
};

// The tracer connection: a filtering external tracer and the tracer's callback in one object.
class FakeTracerConnection : public IDDExternalTracer, public IDDExternalTracerCallBack {
public:
  // Counts the calls and is never reset, so a test can tell one termination from two.
  int Terminations = 0;
  // The three levels start at 1 and change only through their setters, which store any number
  // without a range check. They do not filter the trace methods here, since those ignore their
  // input.
  std::int32_t TraceFilter = 1;
  std::int32_t StackFilter = 1;
  std::int32_t InfoLevel = 1;
  void AddStack(std::int32_t, const std::string&) override {}
  void ReleaseStack(std::int32_t, const std::string&) override {}
  void TraceStack(std::int32_t, const std::string&) override {}
  // The break queries answer false, so the caller is never asked to stop at a traced point.
  bool TraceStackBreak(std::int32_t, const IDDWorkerDBPtr&) override { return false; }
  void TraceText(std::int32_t, const std::string&) override {}
  void TraceObjectError(const std::string&) override {}
  void TraceEvaluationError(const std::string&) override {}
  void TraceResponseCodeError(const std::string&) override {}
  bool TraceBreak(const IDDWorkerDBPtr&) override { return false; }
  bool WatchBreak(const DDObjectPtr&, const IDDWorkerDBPtr&) override { return false; }
  // The callback is not kept. As this object can be its own callback, storing a shared pointer to
  // it would keep the object alive for good.
  void SetCallBack(const IDDExternalTracerCallBackPtr&) override {}
  // Both interfaces declare this method, and one body overrides both, so a call through either
  // reaches the same counter.
  void Terminate() override { ++Terminations; }  // ends the connection from either side
  std::int32_t TraceLevelFilter() override { return TraceFilter; }
  void SetTraceLevelFilter(std::int32_t Level) override { TraceFilter = Level; }
  std::int32_t StackLevelFilter() override { return StackFilter; }
  void SetStackLevelFilter(std::int32_t Level) override { StackFilter = Level; }
  std::int32_t TraceInfoLevel() override { return InfoLevel; }
  void SetTraceInfoLevel(std::int32_t Level) override { InfoLevel = Level; }
  DDObjectListPtr ObjectsToBeWatched() override { return nullptr; }
};

// A data-model wrapper answers both the wrapper interface and the data model's.
class FakeDataModelWrapper : public testing::MockDDDataModel, public IDataModelExtension {
public:
  // Held as a general object pointer, so this class does not require the wrapped object to be a
  // data model.
  ObjectPtr Wrapped;
  // A balance, not a total: opening adds one and closing takes one away. An open and a close give
  // 0, and a close without an open gives -1.
  int Opened = 0;
  ObjectPtr WrappedObject() override { return Wrapped; }
  void SetWrappedObject(const ObjectPtr& Value) override { Wrapped = Value; }
  void OpenPandorra(const IFdtModelProviderPtr&) override { ++Opened; }
  void ClosePandorra() override { --Opened; }
};

TEST(LibraryInterfacesTest, GuiContainerIsFoundAsContainerByTheGuiManager) {
  auto container = std::make_shared<NiceMock<FakeGuiContainer>>();
  // From here the object is known only by its notification interface, as after a registration. The
  // casts then have to cross to sibling bases, which works at run time through the type of the
  // whole object.
  IDDDTMGUIPtr registered = container;
  IGuiCont2Ptr cont2 = std::dynamic_pointer_cast<IGuiCont2>(registered);
  // Fatal on failure, because the pointer is dereferenced further down.
  ASSERT_NE(cont2, nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<IGuiContainer>(registered), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<IDDPrint>(registered), nullptr);
  // The negative case matters as much: a container must not be taken for a view.
  EXPECT_EQ(std::dynamic_pointer_cast<IGuiCtrl>(registered), nullptr);
  // The handle needs 47 bits. Passed through a 32-bit type it would shrink to 0x1000 and the
  // comparison would fail.
  EXPECT_CALL(*container, hAppInstance()).WillOnce(Return(std::intptr_t{0x7f0000001000}));
  EXPECT_EQ(cont2->hAppInstance(), std::intptr_t{0x7f0000001000});
}

TEST(LibraryInterfacesTest, ViewsAnswerCtrlInterfacesButAreNoContainers) {
  auto view = std::make_shared<NiceMock<FakeView>>();
  IDDDTMGUIPtr registered = view;
  EXPECT_NE(std::dynamic_pointer_cast<IGuiCtrl>(registered), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<IGuiCtrl2>(registered), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<IGuiCont2>(registered), nullptr);
  // The combined action is returned on purpose: masking it with the incremental write bit must
  // leave exactly that bit, although others are set.
  EXPECT_CALL(*view, ActionType()).WillOnce(Return(gatUDW));
  IGuiCtrlPtr ctrl = view;
  EXPECT_EQ(ctrl->ActionType() & gatWriteIncremental, gatWriteIncremental);
}

TEST(LibraryInterfacesTest, GuiActionsAndBottomBarStylesHaveTheirCodes) {
  // The combined codes must be exact unions of the single ones; an extra or missing bit in one of
  // them fails here.
  EXPECT_EQ(gatUpload | gatDownload, gatUD);
  EXPECT_EQ(gatUpload | gatWriteIncremental, gatUW);
  EXPECT_EQ(gatDownload | gatWriteIncremental, gatDW);
  EXPECT_EQ(gatUpload | gatDownload | gatWriteIncremental, gatUDW);
  // The casts pin the plain numbers, so inserting a style or changing the order of the enumeration
  // is noticed.
  EXPECT_EQ(static_cast<int>(bbsNone), 0);
  EXPECT_EQ(static_cast<int>(bbsSmall), 1);
  EXPECT_EQ(static_cast<int>(bbsBig), 2);
}

TEST(LibraryInterfacesTest, BusinessObjectSharesItsKernelInformationAcrossInterfaces) {
  auto bo = std::make_shared<FakeBusinessObject>();
  auto info = std::make_shared<NiceMock<testing::MockKernelInformation>>();
  // Has to be set before the getters are compared: two null answers would also be equal.
  bo->Information = info;
  IFdtModelProviderPtr provider = bo;
  // Neither of these interfaces is reached from the provider by a plain conversion in this test;
  // each cast searches the whole object and shares its ownership.
  IComponentProviderPtr components = std::dynamic_pointer_cast<IComponentProvider>(provider);
  IActiveXCallBackPtr callback = std::dynamic_pointer_cast<IActiveXCallBack>(provider);
  ASSERT_NE(components, nullptr);
  ASSERT_NE(callback, nullptr);
  EXPECT_EQ(components->InformationObject(), provider->InformationObject());
  // The equality above shows only that both answers agree; this one shows that they are the object
  // the test put in.
  EXPECT_TRUE(SameObject(provider->InformationObject(), info));
  EXPECT_EQ(provider->systemTag(), "TT-101");
  EXPECT_TRUE(callback->AXInitialize(1, "INTERNAL-1"));
  EXPECT_FALSE(callback->AXInitialize(0, "INTERNAL-2"));
}

TEST(LibraryInterfacesTest, JobHandlerKeepsOnlyTheControlLock) {
  auto handler = std::make_shared<NiceMock<FakeJobHandler>>();
  IDDDTMGUIPtr registered = handler;
  IGuiContainerPtr container = std::dynamic_pointer_cast<IGuiContainer>(registered);
  ASSERT_NE(container, nullptr);
  // A cast to null is how a caller learns that the handler has no refresh or observed sets to
  // collect.
  EXPECT_EQ(std::dynamic_pointer_cast<IGuiCont2>(registered), nullptr);  // not asked for sets
  // Set and read through the interface, so the value has to pass through the handler's own field.
  container->SetLockControls(true);
  EXPECT_TRUE(container->LockControls());
}

TEST(LibraryInterfacesTest, TracerConnectionTerminatesFromEitherSide) {
  auto connection = std::make_shared<FakeTracerConnection>();
  IDDExternalTracerPtr tracer = connection;
  IDDExternalTracerCallBackPtr callback = std::dynamic_pointer_cast<IDDExternalTracerCallBack>(tracer);
  ASSERT_NE(callback, nullptr);
  // The level is changed from its start value of 1 to 3, so reading back an untouched default
  // would fail.
  callback->SetTraceInfoLevel(3);
  EXPECT_EQ(callback->TraceInfoLevel(), 3);
  tracer->Terminate();
  callback->Terminate();
  // The first call raises the counter from 0 to 1 and the second to 2, although they came through
  // different interfaces.
  EXPECT_EQ(connection->Terminations, 2);
}

TEST(LibraryInterfacesTest, DataModelWrapperStandsInForTheDataModel) {
  auto wrapper = std::make_shared<NiceMock<FakeDataModelWrapper>>();
  auto device = std::make_shared<NiceMock<testing::MockDDDataModel>>();
  IDataModelExtensionPtr extension = wrapper;
  // The device goes in as a general object, and the next line compares identity, so a copy would
  // not pass.
  extension->SetWrappedObject(device);
  EXPECT_TRUE(SameObject(extension->WrappedObject(), device));
  // The extension and the data model are separate bases of the wrapper, so the way from one to the
  // other is a run-time cast, in both directions.
  IDDDataModelPtr asModel = std::dynamic_pointer_cast<IDDDataModel>(extension);
  ASSERT_NE(asModel, nullptr);
  // The kernel finds the extension again on the model it holds, to close it at termination.
  EXPECT_TRUE(SameObject(std::dynamic_pointer_cast<IDataModelExtension>(asModel), wrapper));
  // The plain device model has no extension side, so the same cast gives null. This is what tells
  // a wrapper from the model it wraps.
  EXPECT_EQ(std::dynamic_pointer_cast<IDataModelExtension>(IDDDataModelPtr(device)), nullptr);
}

}  // namespace
}  // namespace qv
