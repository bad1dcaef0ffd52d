/*
 * Checks how CDDComponents builds its parts from class names, wires them together and takes them
 * apart again. Initialize creates kernel, facade, kernel information, database, GUI manager and
 * communication wrapper in that order, then loads the database and initialises the wrapper. Tests
 * therefore set class names, fakes and files before they call it. PrepareTermination detaches the
 * parts, which hold the container while it holds them; weak pointers and use counts show that no
 * cycle is left. The last test needs no parts and follows the list of states that may remain.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <string>

#include "Lib/components/CSecureKernel.h"
#include "Lib/components/clsSecureKernel.h"
#include "Lib/components/tests/ContainerFixture.h"
#include "Lib/database/CDDWorkerDB.h"
#include "interfaces/testing/MockDDBuiltinLib.h"

namespace qv::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::InSequence;
using ::testing::NiceMock;
using ::testing::StartsWith;

class ComponentContainerTest : public ContainerFixture {};

TEST_F(ComponentContainerTest, ClassNamesStartAtTheirDefaults) {
  // A container made here keeps anything the fixture configures out of the defaults.
  const auto fresh = std::make_shared<CDDComponents>();
  EXPECT_EQ(fresh->KernelClass(), "DtmCoreLib.CHARTKernel");
  EXPECT_EQ(fresh->KernelExtensionClass(), "DtmCoreLib.CSecureKernel");
  EXPECT_EQ(fresh->CommWrapperClass(), "");
  EXPECT_EQ(fresh->DataModelClass(), "");
  EXPECT_EQ(fresh->UpDownloadMenuName(), "");
  EXPECT_EQ(fresh->DDBuitlinLibName(), "");
  EXPECT_FALSE(fresh->IsSynchronized());
  EXPECT_EQ(fresh->DDKernel(), nullptr);
  EXPECT_EQ(fresh->DDKernelExtension(), nullptr);
  EXPECT_EQ(fresh->DDWorkerDB(), nullptr);
  EXPECT_EQ(fresh->DDGUI(), nullptr);
  EXPECT_EQ(fresh->HARTComm(), nullptr);
  EXPECT_EQ(fresh->KernelInformation(), nullptr);
}

TEST_F(ComponentContainerTest, InitializeCreatesAndAttachesEveryPartByClassName) {
  kernel->Builder = [](IDDWorkerDB& database) {
    // The entry starts as available, so the check for false further down proves that Initialize
    // changed it after the load.
    database.AddObject(MakeVariableEntry({.Name = "pv", .Available = true}));
  };
  container->Initialize(true);

  const IDDComponentsPtr self = container;
  EXPECT_EQ(container->DDKernel(), kernel);
  EXPECT_EQ(kernel->Model, self);
  const auto facade = std::dynamic_pointer_cast<CSecureKernel>(container->DDKernelExtension());
  ASSERT_NE(facade, nullptr);
  EXPECT_EQ(facade->ComponentModel(), self);
  EXPECT_EQ(container->KernelInformation(), information);
  const auto database = std::dynamic_pointer_cast<CDDWorkerDB>(container->DDWorkerDB());
  ASSERT_NE(database, nullptr);
  EXPECT_EQ(database->ComponentModel(), self);
  EXPECT_EQ(container->DDGUI(), gui);
  // Both GUI accessors must return the same object, as must the two wrapper accessors below.
  EXPECT_EQ(container->DDDTMGUI(), gui);
  EXPECT_EQ(gui->Model, self);
  // The kernel information has to be in place before the GUI manager is attached, which makes the
  // order of creation matter.
  EXPECT_TRUE(gui->SawKernelInformationWhenAttached);
  EXPECT_EQ(container->HARTComm(), comm);
  EXPECT_EQ(container->HARTCommWrapper(), comm);
  EXPECT_EQ(comm->Model, self);
  EXPECT_EQ(container->DDBuitlinLibName(), "DtmCoreLib.CDDBuiltinLib");
  EXPECT_EQ(kernel->InitializedWith, "TestDev.DDDataModel");
  EXPECT_EQ(container->UpDownloadMenuName(), "upload_variables");

  // Loaded, then every variable marked not available; the wrapper initialised after that and its
  // emulation flag re-applied.
  EXPECT_FALSE(AvailableIn(Database(), "pv"));
  EXPECT_THAT(*log, ElementsAre("InitializeDB", "Comm.Initialize", "Comm.Emulate", "Comm.SetEmulate:true"));
}

TEST_F(ComponentContainerTest, EmulationFlagIsReappliedAsRead) {
  // The previous test sees true written back; false here shows that the value comes from the
  // wrapper and is not a constant.
  comm->EmulateFlag = false;
  container->Initialize(true);
  EXPECT_THAT(*log, ::testing::Contains("Comm.SetEmulate:false"));
}

TEST_F(ComponentContainerTest, OverriddenClassNamesAreUsed) {
  // A second kernel under its own name tells the two apart: the new one must be initialised and
  // the fixture's must stay untouched.
  auto otherKernel = std::make_shared<ModelKernel>();
  classes.Provide("Test.OtherKernel", [otherKernel] { return ObjectPtr(otherKernel); });
  container->SetKernelClass("Test.OtherKernel");
  container->SetKernelExtensionClass("DtmCoreLib.clsSecureKernel");
  container->Initialize(true);

  EXPECT_EQ(container->DDKernel(), otherKernel);
  EXPECT_NE(std::dynamic_pointer_cast<clsSecureKernel>(container->DDKernelExtension()), nullptr);
  EXPECT_EQ(otherKernel->InitializedWith, "TestDev.DDDataModel");
  EXPECT_EQ(kernel->InitializedWith, "");
}

TEST_F(ComponentContainerTest, WithoutFacadeTheKernelServesAsExtension) {
  // With false no facade is created, so both accessors return the kernel itself, and termination
  // must still detach it.
  container->Initialize(false);
  EXPECT_EQ(container->DDKernelExtension(), container->DDKernel());
  container->PrepareTermination();
  EXPECT_EQ(kernel->Model, nullptr);
}

// The part before the first dot is kept and the rest replaced, so Lib.Sub.DDDataModel gives
// Lib.KernelInformation and not Lib.Sub.KernelInformation. A name without a dot is kept whole.
TEST(ComponentContainerNames, KernelInformationClassFollowsTheFirstDot) {
  EXPECT_EQ(CDDComponents::KernelInformationClass("TxDevDesc.DDDataModel"), "TxDevDesc.KernelInformation");
  EXPECT_EQ(CDDComponents::KernelInformationClass("Lib.Sub.DDDataModel"), "Lib.KernelInformation");
  EXPECT_EQ(CDDComponents::KernelInformationClass("Plain"), "Plain.KernelInformation");
  EXPECT_EQ(CDDComponents::KernelInformationClass(""), ".KernelInformation");
}

// A menu name that is present is taken as it stands; the fallback name is used only when the
// optional holds no value.
TEST_F(ComponentContainerTest, UploadMenuNameFromTheKernelInformation) {
  information->UploadMenu = std::string();
  container->Initialize(true);
  EXPECT_EQ(container->UpDownloadMenuName(), "");

  // Running the fixture's steps by hand gives the second case a newly set up container within the
  // same test.
  TearDown();
  SetUp();
  information->UploadMenu.reset();
  container->Initialize(true);
  EXPECT_EQ(container->UpDownloadMenuName(), "__KVX__upload_variables");
}

TEST_F(ComponentContainerTest, MissingOptimizationFileIsTracedOnce) {
  container->Initialize(true);
  std::vector<std::string> errors;
  for (const auto& line : gui->Tracer->Lines) {
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    if (line.rfind("TraceText|-1|", 0) == 0) errors.push_back(line);
  }
  // The missing file is reported to the tracer and does not make Initialize fail.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], StartsWith("TraceText|-1|Errors reading optimization data: \r\n"));
  EXPECT_THAT(errors[0], HasSubstr("File not found"));
}

TEST_F(ComponentContainerTest, ReadableOptimizationFileConfiguresWithoutTrace) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const auto folder =
      std::filesystem::path(::testing::TempDir()) / ("components_optdata-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder / "TestDev");
  {
    std::ofstream file(folder / "TestDev" / "OptData.Ini");
    // One name under STATICOBJECTS and one line under ARRAYCOMMANDS, matching the single static
    // object and the single array command checked below.
    file << "[STATICOBJECTS]\nstatic_var\n[ARRAYCOMMANDS]\nread_array # 0 : the_array , the_index\n";
  }
  // Must be set before Initialize, which looks for the optimization file below this path.
  information->Path = folder.string();
  container->Initialize(true);

  for (const auto& line : gui->Tracer->Lines) EXPECT_THAT(line, ::testing::Not(StartsWith("TraceText|-1|")));
  EXPECT_EQ(kernel->ArrayCommandList.size(), 1u);
  const auto database = std::dynamic_pointer_cast<CDDWorkerDB>(container->DDWorkerDB());
  EXPECT_TRUE(database->IsStaticObject(DDDefinition::Create("static_var", DDItemKind::Variable)));
  std::filesystem::remove_all(folder);
}

// Which class cannot be created, and which parts exist when Initialize fails there.
struct CreationFailure {
  // Selects the part to break in the test body and also serves as the test's name suffix.
  const char* what;
  int partsBefore;  // kernel, facade, information, database, GUI manager, wrapper
};

class ComponentCreationFailureTest : public ContainerFixture,
                                     public ::testing::WithParamInterface<CreationFailure> {};

// Breaks one part per run and checks that Initialize throws, that the parts created earlier
// remain, and that termination can still release such a half-built container.
TEST_P(ComponentCreationFailureTest, EndsInitializeWithTheErrorAndKeepsWhatExists) {
  const std::string what = GetParam().what;
  if (what == "kernel") container->SetKernelClass("Test.NoSuchKernel");
  if (what == "facade") container->SetKernelExtensionClass("Test.NoSuchFacade");
  if (what == "information") container->SetDataModelClass("NoSuchDevice.DDDataModel");
  // This class is known but its creator returns a null object, unlike the made-up names above,
  // which nothing provides.
  if (what == "gui") classes.Provide(CDDComponents::kGuiManagerClass, [] { return ObjectPtr(); });
  if (what == "comm") container->SetCommWrapperClass("");

  try {
    container->Initialize(true);
    FAIL() << "Initialize succeeded";
  } catch (const ComError& error) {
    // The cases fail in different ways, so either error number is accepted.
    EXPECT_TRUE(error.Number() == CO_E_CLASSSTRING || error.Number() == E_FAIL) << error.what();
  }
  const int parts = GetParam().partsBefore;
  // The count follows the order of creation. For "information" it is 2: kernel and facade exist,
  // while information, database and GUI manager are still null.
  EXPECT_EQ(container->DDKernel() != nullptr, parts > 0);
  EXPECT_EQ(container->DDKernelExtension() != nullptr, parts > 1);
  EXPECT_EQ(container->KernelInformation() != nullptr, parts > 2);
  EXPECT_EQ(container->DDWorkerDB() != nullptr, parts > 3);
  EXPECT_EQ(container->DDGUI() != nullptr, parts > 4);
  // The wrapper is created last, so it is missing in every one of these cases.
  EXPECT_EQ(container->HARTComm(), nullptr);
  // The load comes after all parts are created, so the kernel must not have been asked to
  // initialise.
  EXPECT_EQ(kernel->InitializedWith, "");

  // A weak pointer does not keep the container alive, so it expires only if no part still holds it
  // after the termination.
  const std::weak_ptr<CDDComponents> watch = container;
  EXPECT_NO_THROW(container->PrepareTermination());
  container.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(kernel->Model, nullptr);
  EXPECT_EQ(gui->Model, nullptr);
}

// The lambda names each run after its broken part, so a failure shows up as "kernel" or "comm" and
// not as an index.
INSTANTIATE_TEST_SUITE_P(Parts, ComponentCreationFailureTest,
                         ::testing::Values(CreationFailure{"kernel", 0}, CreationFailure{"facade", 1},
                                           CreationFailure{"information", 2}, CreationFailure{"gui", 4},
                                           CreationFailure{"comm", 5}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ComponentContainerTest, ObjectWithoutTheInterfaceFailsCreation) {
  // Creation itself succeeds here, but the object is not a communication wrapper, so the error is
  // about the interface and not the class name.
  classes.Provide(kCommClass, [] { return ObjectPtr(std::make_shared<FakeKernelInformation>()); });
  try {
    container->Initialize(true);
    FAIL() << "Initialize succeeded";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), E_NOINTERFACE);
  }
}

TEST_F(ComponentContainerTest, FailingLoadReachesTheCallerUnchanged) {
  // Number, source and description are all distinctive, so wrapping or replacing the error on its
  // way out would be noticed.
  kernel->Builder = [](IDDWorkerDB&) { throw ComError(VbError(9), "TestDev.DDDataModel", "bad item"); };
  try {
    container->Initialize(true);
    FAIL() << "Initialize succeeded";
  } catch (const ComError& error) {
    EXPECT_EQ(error.Number(), VbError(9));
    EXPECT_EQ(error.Source(), "TestDev.DDDataModel");
    EXPECT_EQ(error.Description(), "bad item");
  }
  // The wrapper already exists because creation precedes the load, but its own Initialize comes
  // after the load and must not have run.
  EXPECT_NE(container->HARTComm(), nullptr);
  EXPECT_THAT(*log, ::testing::Not(::testing::Contains("Comm.Initialize")));
}

TEST_F(ComponentContainerTest, PrepareTerminationBreaksEveryCycle) {
  container->SetKernelExtensionClass("DtmCoreLib.clsSecureKernel");
  container->Initialize(true);
  // The watchers are weak so that the test itself does not keep alive what it expects to be freed.
  const std::weak_ptr<CDDComponents> watchContainer = container;
  const std::weak_ptr<IDDWorkerDB> watchDatabase = container->DDWorkerDB();
  const std::weak_ptr<IDDKernel> watchFacade = container->DDKernelExtension();

  container->PrepareTermination();
  EXPECT_EQ(kernel->Model, nullptr);
  EXPECT_EQ(gui->Model, nullptr);
  EXPECT_EQ(comm->Model, nullptr);
  EXPECT_EQ(container->DDKernel(), nullptr);
  EXPECT_EQ(container->DDKernelExtension(), nullptr);
  EXPECT_EQ(container->DDWorkerDB(), nullptr);
  EXPECT_EQ(container->DDGUI(), nullptr);
  EXPECT_EQ(container->HARTComm(), nullptr);
  // The kernel information and the class names survive termination; only the attached parts are
  // let go.
  EXPECT_EQ(container->KernelInformation(), information);
  EXPECT_EQ(container->DataModelClass(), "TestDev.DDDataModel");
  EXPECT_TRUE(watchDatabase.expired());
  EXPECT_TRUE(watchFacade.expired());

  container.reset();
  EXPECT_TRUE(watchContainer.expired());
  // The fake kernel keeps its own pointer to the wrapper, which would otherwise raise the
  // wrapper's count to 2.
  kernel->Comm.reset();
  // A count of 1 means that the fixture's pointer is the sole owner left.
  EXPECT_EQ(kernel.use_count(), 1);
  EXPECT_EQ(gui.use_count(), 1);
  EXPECT_EQ(comm.use_count(), 1);
}

TEST_F(ComponentContainerTest, PrepareTerminationSkipsAPartThatRefuses) {
  container->Initialize(true);
  gui->RefuseDetach = true;
  // The GUI manager's refusal must neither escape nor keep the kernel and the wrapper from being
  // detached.
  EXPECT_NO_THROW(container->PrepareTermination());
  EXPECT_EQ(kernel->Model, nullptr);
  EXPECT_EQ(comm->Model, nullptr);
  // The container drops its pointer even though the part did not detach.
  EXPECT_EQ(container->DDGUI(), nullptr);
  gui->RefuseDetach = false;
  gui->Model.reset();  // the refusing part still held the container
  container->PrepareTermination();  // a second call finds nothing left
}

TEST_F(ComponentContainerTest, EveryBuiltinLibraryIsNewAndBoundToTheContainer) {
  EXPECT_THROW(container->DDBuiltinLib(nullptr, "m"), ComError);  // no class before Initialize
  container->Initialize(true);

  const IDDComponentsPtr self = container;
  const auto context = MakeMethodEntry("ctx", true);
  // Two passes with different method names, method_0 and method_1, show that nothing is carried
  // over from the first library to the second.
  for (int run = 0; run < 2; ++run) {
    // Prepared in order: attached first, then bound to the run.
    auto builtins = std::make_shared<NiceMock<MockDDBuiltinLib>>();
    {
      InSequence order;
      EXPECT_CALL(*builtins, SetComponentModel(self));
      EXPECT_CALL(*builtins, Initialize(context, "method_" + std::to_string(run)));
    }
    // Each pass provides its own mock, so a library cached from the first pass would fail the
    // comparison in the second.
    classes.Provide("DtmCoreLib.CDDBuiltinLib", [builtins] { return ObjectPtr(builtins); });
    EXPECT_EQ(container->DDBuiltinLib(context, "method_" + std::to_string(run)), builtins);
  }
}

TEST_F(ComponentContainerTest, TwoBuiltinLibrariesAreDistinct) {
  classes.Provide("DtmCoreLib.CDDBuiltinLib",
                  [] { return ObjectPtr(std::make_shared<NiceMock<MockDDBuiltinLib>>()); });
  // This creator makes a new mock on each call, so equal pointers could only come from the
  // container reusing one.
  container->Initialize(true);
  const auto first = container->DDBuiltinLib(nullptr, "m");
  const auto second = container->DDBuiltinLib(nullptr, "m");
  EXPECT_NE(first, second);
}

TEST_F(ComponentContainerTest, FailingBuiltinInitializationReachesTheCaller) {
  auto builtins = std::make_shared<NiceMock<MockDDBuiltinLib>>();
  ON_CALL(*builtins, Initialize).WillByDefault(::testing::Throw(ComError(E_FAIL, "Builtins", "cannot bind")));
  classes.Provide("DtmCoreLib.CDDBuiltinLib", [builtins] { return ObjectPtr(builtins); });
  container->Initialize(true);
  // The error arises while the new library is being bound to its run, after creation succeeded,
  // and must not be swallowed.
  EXPECT_THROW(container->DDBuiltinLib(nullptr, "m"), ComError);
}

// The states that may remain, keyed by their ids: a change on the wire is named after them unless
// among them; a state whose undo sent keeps its place, named by its sent name; the watcher hears
// each change.
TEST(ComponentContainerStates, ChangeOnTheWireAndAnUndoSentKeepTheOrder) {
  const auto container = std::make_shared<CDDComponents>();
  std::vector<std::vector<std::string>> heard;
  // Keeps a copy of every list the watcher is given, so repeated and missing notifications both
  // show.
  container->WatchStatesMayRemain([&heard](const std::vector<std::string>& lines) { heard.push_back(lines); });
  // Each state has two texts: the last one applies until its undo is sent, the middle one
  // afterwards.
  const UndoStateNames a{UndoStateId::LoopFixed, "A not confirmed.", "A not sent."};
  const UndoStateNames b{UndoStateId::CalibratorOn, "B not confirmed.", "B not sent."};
  container->SetStateMayRemain(a, true);
  container->SetStateMayRemain(a, true);  // named once: not heard again
  container->SetChangeOnTheWire(b);
  container->SetChangeOnTheWire(b);  // unchanged: not heard again
  // The text stays the same because B was already listed as the change on the wire, yet the
  // watcher is told, which gives the third entry.
  container->SetStateMayRemain(b, true);
  // A switches to its other text but stays in front of B.
  container->SetUndoSent(UndoStateId::LoopFixed);
  container->SetUndoSent(UndoStateId::Sensor1Simulated);  // not named: nothing
  // B is now named in its own right, so clearing the wire leaves it in the list; the watcher still
  // hears this as the fifth entry.
  container->SetChangeOnTheWire(std::nullopt);
  // Eight calls give five notifications: the two repeats and the undo for a state that is not
  // named are silent.
  const std::vector<std::vector<std::string>> expected = {
      {"A not sent."},
      {"A not sent.", "B not sent."},
      {"A not sent.", "B not sent."},
      {"A not confirmed.", "B not sent."},
      {"A not confirmed.", "B not sent."},
  };
  EXPECT_EQ(heard, expected);
  EXPECT_EQ(container->StatesMayRemain(), (std::vector<std::string>{"A not confirmed.", "B not sent."}));
  EXPECT_EQ(container->ChangeOnTheWire(), "");
  // Withdrawing A removes it whichever of its two texts is showing, and B moves up.
  container->SetStateMayRemain(a, false);
  EXPECT_EQ(container->StatesMayRemain(), (std::vector<std::string>{"B not sent."}));
}

}  // namespace
}  // namespace qv::testing
