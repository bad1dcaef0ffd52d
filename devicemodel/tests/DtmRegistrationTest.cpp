#include <gtest/gtest.h>

#include "devicemodel/framework/DtmRegistration.h"
#include "interfaces/dtm/DtmRegistryKeys.h"
#include "platform/registry/RegistryHive.h"
#include "platform/registry/RegistryValue.h"

namespace qv {
namespace {

TEST(DtmRegistrationTest, TheObserveViewIsARegisteredOnlineFunction) {
  const auto hive = RegistryHive::InMemory();
  RegisterDtmDeviceKey(*hive);
  const std::string key = std::string(kDtmRegistryKey) + "\\TxDevDesc.DDDataModel\\Functions\\Observe";
  const auto id = hive->Value(key, "FUNCTIONID").Number();
  EXPECT_TRUE(id > 4096 && (id < 20000 || id > 23000));
  EXPECT_EQ(hive->Value(key, "ONLINEUSE").Number(), 1u);
  EXPECT_EQ(hive->Value(key, "STARTCONTROL").Text(), "DtmCoreCtrl.ctrlObserve");
  EXPECT_EQ(hive->Value(key, "STARTOBJECT").Text(), "__KVX__process_variables");
  EXPECT_EQ(hive->Value(key, "LABEL").Text(), "Observe|de|Beobachten");
  // Registering again changes nothing; unregistering removes the function.
  const std::string before = hive->Text();
  RegisterDtmDeviceKey(*hive);
  EXPECT_EQ(hive->Text(), before);
  UnregisterDtmDeviceKey(*hive);
  EXPECT_TRUE(hive->SubKeyNames(std::string(kDtmRegistryKey) + "\\TxDevDesc.DDDataModel\\Functions").empty());
}

}  // namespace
}  // namespace qv
