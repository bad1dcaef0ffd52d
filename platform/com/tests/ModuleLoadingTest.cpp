// Modules found through the hive and loaded by name. Loading by ProgID is shown in a fresh run of
// this program, where no other test has loaded the test module yet.

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <sys/wait.h>

#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModulePath.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/com/errors/ComError.h"
#include "platform/com/errors/tests/CaughtError.h"
#include "platform/com/tests/module/TestGreeter.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/tests/TempHive.h"

namespace qv {
namespace {

const std::string kModule = std::filesystem::canonical(QV_TEST_MODULE_PATH).string();
const std::string kTool = QV_REGISTER_TOOL_PATH;
const char* const kGreeter = "QvTestModule.Greeter";
const char* const kGreeterClsid = "{1B6D3A52-7C41-4E0F-9A1D-2F53C8E7B001}";
const char* const kPlainClsid = "{1B6D3A52-7C41-4E0F-9A1D-2F53C8E7B002}";
// Set in the fresh run of this program that a test asks for.
const char* const kFreshRun = "QV_MODULE_LOADING_FRESH_RUN";

using testing::CaughtError;

bool ModuleLoaded() {
  void* handle = ::dlopen(kModule.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle) ::dlclose(handle);
  return handle != nullptr;
}

class ModuleLoadingTest : public ::testing::Test {
protected:
  void SetUp() override {
    hiveFile_ = folder_.File("registry.reg");
    hive_ = RegistryHive::FromFile(hiveFile_);
    RegistryHive::SetDefault(hive_);
  }
  void TearDown() override { RegistryHive::SetDefault(nullptr); }

  // Runs the registration tool on this hive; its exit code, with its output in output (its standard
  // output goes to standardOutput when given).
  int RunTool(const std::string& arguments, std::string& output, const std::string& standardOutput = {}) {
    const std::string outputFile = folder_.File("tool.out");
    const std::string redirect = standardOutput.empty() ? " >'" + outputFile + "' 2>&1"
                                                        : " >'" + standardOutput + "' 2>'" + outputFile + "'";
    const std::string command = "'" + kTool + "' --hive '" + hiveFile_ + "' " + arguments + redirect;
    const int status = std::system(command.c_str());
    output = testing::ReadFile(outputFile);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  void Register(const std::string& progId, const std::string& clsid, const std::string& module) {
    hive_->SetString("HKCR\\" + progId + "\\CLSID", "", clsid);
    if (!module.empty()) hive_->SetString("HKCR\\CLSID\\" + clsid + "\\InprocServer32", "", module);
  }

  testing::TempFolder folder_;
  std::string hiveFile_;
  std::shared_ptr<RegistryHive> hive_;
};

TEST_F(ModuleLoadingTest, AModuleRegisteredByTheToolIsLoadedByProgId) {
  if (!std::getenv(kFreshRun)) {
    // Another test of this run may have loaded the module: this test runs alone in a new process.
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string output = folder_.File("fresh.out");
    const std::string command =
        std::string("env -u GTEST_OUTPUT ") + kFreshRun + "=1 '" + self +
        "' --gtest_repeat=1 --gtest_filter=ModuleLoadingTest.AModuleRegisteredByTheToolIsLoadedByProgId"
        " >'" +
        output + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << testing::ReadFile(output);
    return;
  }
  ASSERT_FALSE(ModuleLoaded()) << "the fresh run loaded the module before the test";
  EXPECT_EQ(CaughtError([] { CreateObject(kGreeter); }).Number(), CO_E_CLASSSTRING);

  std::string output;
  ASSERT_EQ(RunTool("'" + kModule + "'", output), 0) << output;
  EXPECT_NE(output.find("Registered " + kModule), std::string::npos) << output;
  EXPECT_NE(output.find(kGreeter), std::string::npos) << output;
  EXPECT_FALSE(ModuleLoaded());

  // The hive as the other process left it.
  EXPECT_EQ(hive_->Value("HKCR\\QvTestModule.Greeter", "").Text(), kGreeter);
  EXPECT_EQ(hive_->Value("HKCR\\QvTestModule.Greeter\\CLSID", "").Text(), kGreeterClsid);
  const std::string classKey = std::string("HKCR\\CLSID\\") + kGreeterClsid;
  EXPECT_EQ(hive_->Value(classKey, "").Text(), kGreeter);
  EXPECT_EQ(hive_->Value(classKey + "\\ProgID", "").Text(), kGreeter);
  EXPECT_EQ(hive_->Value(classKey + "\\InprocServer32", "").Text(), kModule);
  EXPECT_EQ(hive_->Value(std::string("HKCR\\CLSID\\") + kPlainClsid + "\\InprocServer32", "").Text(), kModule);

  const auto greeter = CreateObjectAs<testing::ITestGreeter>("qvtestmodule.GREETER");
  EXPECT_EQ(greeter->Greet(), "Hello from the module");
  EXPECT_TRUE(ModuleLoaded());
  EXPECT_TRUE(CreateObjectByClsid("{1b6d3a52-7c41-4e0f-9a1d-2f53c8e7b002}"));
  EXPECT_EQ(ClassRegistry::Instance().ClassesOfModule(kModule).size(), 2u);

  ASSERT_EQ(RunTool("-u '" + kModule + "'", output), 0) << output;
  EXPECT_NE(output.find("Unregistered " + kModule), std::string::npos) << output;
  EXPECT_FALSE(hive_->KeyExists("HKCR\\QvTestModule.Greeter"));
  EXPECT_FALSE(hive_->KeyExists("HKCR\\QvTestModule.Plain"));
  EXPECT_FALSE(hive_->KeyExists(classKey));
  EXPECT_TRUE(hive_->SubKeyNames("HKCR\\CLSID").empty());
}

TEST_F(ModuleLoadingTest, SelfRegistrationInThisProcess) {
  const auto registration = RegisterModuleFile(QV_TEST_MODULE_PATH);
  EXPECT_EQ(registration.modulePath, kModule);
  ASSERT_EQ(registration.classes.size(), 2u);
  EXPECT_EQ(registration.classes[0].progId, kGreeter);
  EXPECT_EQ(registration.classes[1].clsid, kPlainClsid);
  EXPECT_EQ(hive_->Value("HKCR\\QvTestModule.Plain\\CLSID", "").Text(), kPlainClsid);

  // Another module took over the class meanwhile: its entries stay.
  const std::string plainServer = std::string("HKCR\\CLSID\\") + kPlainClsid + "\\InprocServer32";
  hive_->SetString(plainServer, "", "/elsewhere/Other.so");
  RegisterModuleFile(QV_TEST_MODULE_PATH, true);
  EXPECT_FALSE(hive_->KeyExists(std::string("HKCR\\CLSID\\") + kGreeterClsid));
  EXPECT_EQ(hive_->Value(plainServer, "").Text(), "/elsewhere/Other.so");
}

TEST_F(ModuleLoadingTest, FailuresNameTheClassAndTheCause) {
  const std::string missingModule = folder_.File("Nope.so");
  Register("QvTest.NoServer", "{0A000000-0000-0000-0000-000000000001}", "");
  Register("QvTest.NoModule", "{0A000000-0000-0000-0000-000000000002}", missingModule);
  Register("QvTest.NotInModule", "{0A000000-0000-0000-0000-000000000003}", kModule);
  Register("QvTest.BadClsid", "not a guid", "");
  {
    std::ofstream text(folder_.File("Text.so"));
    text << "no library";
  }
  Register("QvTest.NoLibrary", "{0A000000-0000-0000-0000-000000000004}", folder_.File("Text.so"));

  const auto noServer = CaughtError([] { CreateObject("QvTest.NoServer"); });
  EXPECT_EQ(noServer.Number(), REGDB_E_CLASSNOTREG);
  EXPECT_NE(noServer.Description().find("\"QvTest.NoServer\""), std::string::npos) << noServer.Description();

  const auto noModule = CaughtError([] { CreateObject("QvTest.NoModule"); });
  EXPECT_EQ(noModule.Number(), HRESULT_ERROR_MOD_NOT_FOUND);
  EXPECT_EQ(noModule.Number(), static_cast<HRESULT>(0x8007007Eu));
  EXPECT_NE(noModule.Description().find(missingModule), std::string::npos) << noModule.Description();
  EXPECT_NE(noModule.Description().find("\"QvTest.NoModule\""), std::string::npos);
  EXPECT_NE(noModule.Description().find("No such file"), std::string::npos) << noModule.Description();

  const auto noLibrary = CaughtError([] { CreateObject("QvTest.NoLibrary"); });
  EXPECT_EQ(noLibrary.Number(), HRESULT_ERROR_MOD_NOT_FOUND);

  const auto notInModule = CaughtError([] { CreateObject("QvTest.NotInModule"); });
  EXPECT_EQ(notInModule.Number(), REGDB_E_CLASSNOTREG);
  EXPECT_NE(notInModule.Description().find("not provided by its module " + kModule), std::string::npos)
      << notInModule.Description();

  EXPECT_EQ(CaughtError([] { CreateObject("QvTest.BadClsid"); }).Number(), CO_E_CLASSSTRING);

  // A library without the registration exports.
  const std::string registryLibrary = ModulePath(reinterpret_cast<const void*>(&RegistryHive::Default));
  const auto noExport = CaughtError([&] { RegisterModuleFile(registryLibrary); });
  EXPECT_EQ(noExport.Number(), HRESULT_ERROR_PROC_NOT_FOUND);
  EXPECT_NE(noExport.Description().find("DllRegisterServer"), std::string::npos);
}

TEST_F(ModuleLoadingTest, AHiveThatCannotBeReadIsReportedAsSuch) {
  testing::ReplaceFile(hiveFile_, "Windows Registry Editor Version 5.00\n[HKCR\\X]\n\"broken\n");
  const auto error = CaughtError([] { CreateObject("QvTest.Anything"); });
  EXPECT_EQ(error.Number(), HRESULT_ERROR_INVALID_DATA);
  EXPECT_NE(error.Description().find(hiveFile_), std::string::npos);
}

TEST_F(ModuleLoadingTest, TheToolReportsErrorsWithItsExitCode) {
  std::string output;
  // Usage errors name what is wrong.
  EXPECT_EQ(RunTool("", output), 2);
  EXPECT_NE(output.find("qvregister: modules is required"), std::string::npos) << output;
  EXPECT_EQ(RunTool("--bogus x.so", output), 2);
  EXPECT_NE(output.find("--bogus"), std::string::npos) << output;
  // A bad option alone is named, not the modules it goes without.
  EXPECT_EQ(RunTool("--bogus", output), 2);
  EXPECT_NE(output.find("--bogus"), std::string::npos) << output;
  EXPECT_EQ(output.find("modules is required"), std::string::npos) << output;
  // A hive named with blanks alone names no hive.
  const std::string blankHive = "'" + kTool + "' --hive ' ' x.so >'" + folder_.File("tool.out") + "' 2>&1";
  const int blankStatus = std::system(blankHive.c_str());
  EXPECT_EQ(WIFEXITED(blankStatus) ? WEXITSTATUS(blankStatus) : -1, 2);
  output = testing::ReadFile(folder_.File("tool.out"));
  EXPECT_NE(output.find("qvregister: --hive needs a file name"), std::string::npos) << output;
  // A module named empty or with blanks alone names no file; nothing is registered.
  for (const char* name : {"''", "' '", "'\t'"}) {
    EXPECT_EQ(RunTool(std::string(name) + " '" + kModule + "'", output), 2) << name;
    EXPECT_EQ(output.rfind("qvregister: MODULE.so needs a file name\n", 0), 0u) << output;
    EXPECT_FALSE(hive_->KeyExists("HKCR\\QvTestModule.Greeter"));
  }
  // A hive named in a folder that does not exist is refused; the folder is not made.
  const std::string missingFolder = folder_.File("nodir");
  const std::string inMissing = "'" + kTool + "' --hive '" + missingFolder + "/x.reg' '" + kModule + "' >'" +
                                folder_.File("tool.out") + "' 2>&1";
  const int missingStatus = std::system(inMissing.c_str());
  EXPECT_EQ(WIFEXITED(missingStatus) ? WEXITSTATUS(missingStatus) : -1, 1);
  output = testing::ReadFile(folder_.File("tool.out"));
  EXPECT_EQ(output, "qvregister: registry hive " + missingFolder + "/x.reg: no such folder " + missingFolder + "\n");
  EXPECT_FALSE(std::filesystem::exists(missingFolder));
  EXPECT_EQ(RunTool("--help", output), 0);
  EXPECT_NE(output.find("--unregister"), std::string::npos) << output;
  EXPECT_NE(output.find("Exit codes"), std::string::npos) << output;
  EXPECT_NE(output.find("docs/files.md in the project's source.\n"), std::string::npos) << output;

  const std::string missing = folder_.File("Missing.so");
  EXPECT_EQ(RunTool("'" + missing + "' '" + kModule + "'", output), 1);
  EXPECT_NE(output.find("qvregister: " + missing + ": Cannot load the module"), std::string::npos) << output;
  // The good module is registered all the same.
  EXPECT_TRUE(hive_->KeyExists("HKCR\\QvTestModule.Greeter"));

  // Output that cannot be written is a failure.
  EXPECT_EQ(RunTool("'" + kModule + "'", output, "/dev/full"), 1);
  EXPECT_NE(output.find("qvregister: cannot write the output: No space left on device"), std::string::npos) << output;
}

// Registration looks before it locks: a hive that already holds it is neither locked nor written,
// so a read-only one is fine; one that would change is refused and says why.
TEST_F(ModuleLoadingTest, ARegisteredModuleLeavesTheHiveAlone) {
  RegisterModuleFile(QV_TEST_MODULE_PATH);
  const std::string lockFile = hiveFile_ + ".lock";
  std::filesystem::remove(lockFile);
  std::filesystem::permissions(hiveFile_, std::filesystem::perms::owner_read);
  const std::string registered = testing::ReadFile(hiveFile_);

  std::string output;
  EXPECT_EQ(RunTool("'" + kModule + "'", output), 0) << output;
  RegisterModuleFile(QV_TEST_MODULE_PATH);
  EXPECT_FALSE(std::filesystem::exists(lockFile));
  EXPECT_EQ(testing::ReadFile(hiveFile_), registered);

  // Another module took over a class: registering changes the hive, which may not be written.
  testing::ReplaceFile(hiveFile_, registered.substr(0, registered.find(kModule)) + "/elsewhere/Other.so\"\n");
  std::filesystem::permissions(hiveFile_, std::filesystem::perms::owner_read);
  const std::string changed = testing::ReadFile(hiveFile_);
  const auto error = CaughtError([] { RegisterModuleFile(QV_TEST_MODULE_PATH); });
  EXPECT_EQ(error.Description(), "registry hive " + hiveFile_ + ": permission denied");
  EXPECT_EQ(error.Number(), E_ACCESSDENIED);
  EXPECT_EQ(RunTool("'" + kModule + "'", output), 1);
  EXPECT_NE(output.find("qvregister: " + kModule + ": registry hive " + hiveFile_ + ": permission denied"),
            std::string::npos) << output;
  EXPECT_EQ(testing::ReadFile(hiveFile_), changed);

  // A hive that is not a file is refused at once.
  std::filesystem::remove(hiveFile_);
  ASSERT_EQ(::mkfifo(hiveFile_.c_str(), 0666), 0);
  EXPECT_EQ(RunTool("'" + kModule + "'", output), 1);
  EXPECT_NE(output.find("registry hive " + hiveFile_ + ": not a regular file"), std::string::npos) << output;
  EXPECT_TRUE(std::filesystem::is_fifo(hiveFile_));
}

}  // namespace
}  // namespace qv
