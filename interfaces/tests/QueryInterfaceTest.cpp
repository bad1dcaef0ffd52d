// Every interface can be implemented, and the interfaces of one object reach each other through
// QueryInterface (dynamic_pointer_cast), with one identity.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "interfaces/testing/MockDDBuiltinLib.h"
#include "interfaces/testing/MockDDCommWrapper.h"
#include "interfaces/testing/MockDDComponents.h"
#include "interfaces/testing/MockDDDTMGUI.h"
#include "interfaces/testing/MockDDDataModel.h"
#include "interfaces/testing/MockDDDebugTracer.h"
#include "interfaces/testing/MockDDErrorHandler.h"
#include "interfaces/testing/MockDDKernel.h"
#include "interfaces/testing/MockDDWorkerDB.h"
#include "interfaces/testing/MockKernelInformation.h"
#include "interfaces/testing/RecordingDebugTracer.h"

namespace qv {
namespace {

using ::testing::NiceMock;

// To must be named, From is deduced. The result shares ownership with the source, so each
// successful query keeps the whole object alive. A null source, or an object without the asked
// interface, gives null instead of an exception.
template <class To, class From>
std::shared_ptr<To> Query(const std::shared_ptr<From>& from) {
  return std::dynamic_pointer_cast<To>(from);
}

TEST(QueryInterfaceTest, KernelAnswersBothKernelInterfacesWithOneIdentity) {
  // The mock is held only by its base interface, so what Query finds below depends on the dynamic
  // type. NiceMock keeps calls without an expectation from printing warnings.
  IDDKernelPtr kernel = std::make_shared<NiceMock<testing::MockDDKernel>>();
  IDDKernel2Ptr kernel2 = Query<IDDKernel2>(kernel);
  // ASSERT stops the test here, as the identity checks that follow need a real second pointer.
  ASSERT_NE(kernel2, nullptr);
  // The two pointers differ in type and, with several base classes, may differ in address, so
  // identity is asked of SameObject. After the cast back, both sides have one type and plain
  // equality will do.
  EXPECT_TRUE(SameObject(kernel, kernel2));
  EXPECT_EQ(Query<IDDKernel>(kernel2), kernel);
  // A kernel is none of the other parts of a model.
  EXPECT_EQ(Query<IDDWorkerDB>(kernel), nullptr);
  EXPECT_EQ(Query<IDDDTMGUI>(kernel), nullptr);
  EXPECT_EQ(Query<IDDCommWrapper>(kernel), nullptr);
}

TEST(QueryInterfaceTest, DatabaseAnswersItsExtension) {
  IDDWorkerDBPtr db = std::make_shared<NiceMock<testing::MockDDWorkerDB>>();
  IDataBaseExtensionPtr ext = Query<IDataBaseExtension>(db);
  ASSERT_NE(ext, nullptr);
  EXPECT_TRUE(SameObject(db, ext));
  EXPECT_EQ(Query<IDDWorkerDB>(ext), db);
}

TEST(QueryInterfaceTest, CommWrapperAnswersItsFdtSide) {
  IDDCommWrapperPtr comm = std::make_shared<NiceMock<testing::MockDDCommWrapper>>();
  IFDTCommWrapperPtr fdt = Query<IFDTCommWrapper>(comm);
  ASSERT_NE(fdt, nullptr);
  EXPECT_TRUE(SameObject(comm, fdt));
  EXPECT_EQ(Query<IDDCommWrapper>(fdt), comm);
}

TEST(QueryInterfaceTest, GuiManagerAnswersUpdateControlAndGuiManager) {
  IDDDTMGUIPtr gui = std::make_shared<NiceMock<testing::MockDDDTMGUI>>();
  // These checks use EXPECT throughout, so one missing interface does not hide the result for the
  // other.
  EXPECT_TRUE(SameObject(gui, Query<IDDDTMGUIUpdateControl>(gui)));
  EXPECT_TRUE(SameObject(gui, Query<IGuiManager>(gui)));
  EXPECT_NE(Query<IDDDTMGUIUpdateControl>(gui), nullptr);
  EXPECT_NE(Query<IGuiManager>(gui), nullptr);
  // A plain listener offers only the notification interface.
  IDDDTMGUIPtr listener = std::make_shared<NiceMock<testing::MockDDDTMGUIListener>>();
  // The listener sits behind the same pointer type as the full manager above. Only the object's
  // dynamic type makes these answers null.
  EXPECT_EQ(Query<IDDDTMGUIUpdateControl>(listener), nullptr);
  EXPECT_EQ(Query<IGuiCont2>(listener), nullptr);
}

TEST(QueryInterfaceTest, BuiltinLibraryAnswersBothBuiltinInterfaces) {
  IDDBuiltinLibPtr lib = std::make_shared<NiceMock<testing::MockDDBuiltinLib>>();
  IDDBuiltinLib2Ptr lib2 = Query<IDDBuiltinLib2>(lib);
  ASSERT_NE(lib2, nullptr);
  EXPECT_TRUE(SameObject(lib, lib2));
}

TEST(QueryInterfaceTest, AnyObjectReferenceReachesItsInterfaces) {
  // A part created by ProgID arrives as a plain object reference.
  auto concrete = std::make_shared<NiceMock<testing::MockDDKernel>>();
  // The concrete pointer is kept beside the plain reference: static casts from it give the exact
  // base addresses that the queries through the reference must reproduce.
  ObjectPtr object = concrete;
  EXPECT_EQ(Query<IDDKernel>(object).get(), static_cast<IDDKernel*>(concrete.get()));
  EXPECT_EQ(Query<IDDKernel2>(object).get(), static_cast<IDDKernel2*>(concrete.get()));
  EXPECT_EQ(Query<IDDDataModel>(object), nullptr);
  ObjectPtr none;
  EXPECT_EQ(Query<IDDKernel>(none), nullptr);
}

TEST(QueryInterfaceTest, SingleInterfaceFakesAreNotOtherParts) {
  // Each fake is converted to the plain reference, so the loop can ask every part the same six
  // questions without knowing its type.
  std::vector<ObjectPtr> parts = {
      std::make_shared<NiceMock<testing::MockDDDataModel>>(),
      std::make_shared<NiceMock<testing::MockKernelInformation>>(),
      std::make_shared<NiceMock<testing::MockDDErrorHandler>>(),
      std::make_shared<NiceMock<testing::MockDDDebugTracer>>(),
      std::make_shared<testing::RecordingDebugTracer>(),
      std::make_shared<NiceMock<testing::MockDDComponents>>(),
      std::make_shared<testing::FakeDDComponents>(),
  };
  int kernels = 0;
  int models = 0;
  int infos = 0;
  int handlers = 0;
  int tracers = 0;
  int containers = 0;
  for (const auto& part : parts) {
    // The comparison binds tighter than the addition, so a found interface adds 1 and a null adds
    // 0.
    kernels += Query<IDDKernel>(part) != nullptr;
    models += Query<IDDDataModel>(part) != nullptr;
    infos += Query<IKernelInformation>(part) != nullptr;
    handlers += Query<IDDErrorHandler>(part) != nullptr;
    tracers += Query<IDDDebugTracer>(part) != nullptr;
    containers += Query<IDDComponents>(part) != nullptr;
  }
  EXPECT_EQ(kernels, 0);
  EXPECT_EQ(models, 1);
  EXPECT_EQ(infos, 1);
  EXPECT_EQ(handlers, 1);
  // Two tracers come from the mock and the recording one, two containers from the mock and the
  // fake. The expected totals, 0+1+1+1+2+2, equal the seven parts, so a part that answered for a
  // second interface would push a count too high.
  EXPECT_EQ(tracers, 2);
  EXPECT_EQ(containers, 2);
}

}  // namespace
}  // namespace qv
