// The built module registered into a temporary hive and created by ProgID, in a program that does
// not link it: the classes come from loading the library file the hive names.

#include <gtest/gtest.h>

#include <cstdlib>

#include <dlfcn.h>
#include <filesystem>

#include "interfaces/dd/IDDDataModel.h"
#include "interfaces/dd/IKernelInformation.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/CreateObject.h"
#include "platform/com/ModuleRegistration.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/tests/TempHive.h"

namespace qv {
namespace {

const std::string kModule = std::filesystem::canonical(QV_TXDEVDESC_PATH).string();

TEST(ModuleLoadingTest, TheModelAndTheKernelInformationAreCreatedByProgIdAfterRegistration) {
  testing::TempFolder folder;
  const std::string hiveFile = folder.File("registry.reg");
  auto hive = RegistryHive::FromFile(hiveFile);
  RegistryHive::SetDefault(hive);

  // Register the module in another process, so that this one has not loaded it yet.
  const std::string tool = QV_REGISTER_TOOL_PATH;
  const std::string command = "'" + tool + "' --hive '" + hiveFile + "' '" + kModule + "' >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  void* handle = ::dlopen(kModule.c_str(), RTLD_NOW | RTLD_NOLOAD);
  EXPECT_FALSE(handle) << "the module is loaded before its first creation";
  if (handle) ::dlclose(handle);

  EXPECT_EQ(hive->Value("HKCR\\TxDevDesc.DDDataModel\\CLSID", "").Text(), "{9E130CEF-D293-45E2-8175-B630FC303190}");
  EXPECT_EQ(hive->Value("HKCR\\TxDevDesc.KernelInformation\\CLSID", "").Text(),
            "{D78C4FA3-EC1D-4BB2-9D0C-B87606C41EFA}");
  EXPECT_EQ(hive->Value("HKCR\\CLSID\\{9E130CEF-D293-45E2-8175-B630FC303190}\\InprocServer32", "").Text(), kModule);

  const auto model = CreateObjectAs<IDDDataModel>("TxDevDesc.DDDataModel");
  ASSERT_TRUE(model);
  EXPECT_NE(CreateObjectAs<IDDDataModel>("TxDevDesc.DDDataModel"), model) << "a new object per creation";
  EXPECT_TRUE(model->GetCompilerAttrs());

  const auto info = CreateObjectAs<IKernelInformation>("TxDevDesc.KernelInformation");
  EXPECT_EQ(info->ServerPath() + "/" + info->ServerName(), kModule);
  EXPECT_EQ(info->StdMenuEntry(3), "root_menu");
  EXPECT_TRUE(CreateObjectByClsid("{d78c4fa3-ec1d-4bb2-9d0c-b87606c41efa}"));

  // The module's own classes, and nothing else of it, are in the class registry.
  const auto classes = ClassRegistry::Instance().ClassesOfModule(kModule);
  ASSERT_EQ(classes.size(), 2u);
  EXPECT_EQ(classes[0].progId, "TxDevDesc.DDDataModel");
  EXPECT_EQ(classes[1].progId, "TxDevDesc.KernelInformation");
  RegistryHive::SetDefault(nullptr);
}

// The hive lies in a folder of the test's own, removed with its lock: another build tree running
// the same test at once has its own.
TEST(ModuleLoadingTest, RegistrationWritesTheDevicesDtmKeyAndUnregistrationRemovesItsValues) {
  testing::TempFolder folder;
  const std::string hivePath = folder.File("registry.reg");
  const std::string tool = "'" + std::string(QV_REGISTER_TOOL_PATH) + "' --hive '" + hivePath + "' ";
  ASSERT_EQ(std::system((tool + "'" + kModule + "' >/dev/null").c_str()), 0);
  const auto key =
      RegistryKeyPath::Parse("\\HKEY_LOCAL_MACHINE\\SOFTWARE\\Quorvane\\HART\\DTMs\\ZUVL__000\\TxDevDesc.DDDataModel");
  struct Written {
    const char* name;
    RegistryValue value;
  };
  const Written written[] = {{"Description", RegistryValue::String("Description", "Q480 V06.02")},
                             {"DDVersion", RegistryValue::String("DDVersion", "HART-249-23422-06-02")},
                             {"ManufacturerID", RegistryValue::Dword("ManufacturerID", 249)},
                             {"DeviceID", RegistryValue::Dword("DeviceID", 23422)}};
  for (const auto& value : written) {
    const auto found = RegistryHive::FromFile(hivePath)->FindValue(key, value.name);
    ASSERT_TRUE(found) << value.name;
    EXPECT_EQ(*found, value.value) << value.name;
  }
  ASSERT_EQ(std::system((tool + "-u '" + kModule + "' >/dev/null").c_str()), 0);
  for (const auto& value : written)
    EXPECT_FALSE(RegistryHive::FromFile(hivePath)->FindValue(key, value.name)) << value.name;
}

}  // namespace
}  // namespace qv
